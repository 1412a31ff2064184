// The message and input boxes every editor uses, their colours and the help
// window. The shell sets the colours and the help window at start-up
// (init_box_colours).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/screen.h"

// Kinds of message box.
inline constexpr int DISPBOX_ERROR = 0;  // error colours, tone, closes by itself
inline constexpr int DISPBOX_HELP = 1;   // the help window, waits for a key
inline constexpr int DISPBOX_INFO = 2;   // as an error box without the tone

// Text and frame attributes of the information, error, input and help boxes.
extern uint8_t info_wa, info_ba;
extern uint8_t err_wa, err_ba;
extern uint8_t input_wa, input_ba;
extern uint8_t help_wa, help_ba;
// Geometry and colours of every help box.
extern windim helpwin;

// The editor's colours of the boxes, and the help window in its own.
void init_box_colours();

// Shows text ("%%" shows as '%', lines end "\n\r") in a box of the mode:
// mode 0 and 2 in the given frame and text attributes, mode 1 in the help
// window. The key that closed it, MSGBOX_TIMED_OUT, or msgbox's failure.
int dispbox(const char *text, int mode, uint8_t ba, uint8_t wa);

// text as a box shows it literally: every '%' doubled.
std::string box_literal(std::string_view text);

// One-field input box: prompt, then buffer (initial value, edited text
// afterwards; max_len + 1 bytes at least) edited as a field of the line
// editor's type and options in flags, with help for F1. The length of the
// text accepted with Enter, KB_ESC for Esc, or input_box's failure
// (WIN_BADGEOM, WIN_NOMEM).
int get_input(const char *prompt, char *buffer, int max_len, const char *help, uint32_t flags);
