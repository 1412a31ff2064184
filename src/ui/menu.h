// Menus: a vertical list of item texts in a framed window with a moving
// highlight bar, '&' hot keys, separators, disabled, checked and dialog
// items and a one-line help tip per item. popup runs one as a modal pop-up;
// the menu bar runs the same records as pull-downs. Also the menu colours,
// the help-tip line and the menu error messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/screen.h"

// Item flag bits. The caller passes one byte per item; the menu code sets
// MI_SEPARATOR and MI_DIALOG itself. An item is selectable when neither
// MI_DISABLED nor MI_SEPARATOR is set.
inline constexpr uint8_t MI_DISABLED = 0x01;   // drawn, never current or chosen
inline constexpr uint8_t MI_CHECKED = 0x02;    // check mark near the right end
inline constexpr uint8_t MI_SEPARATOR = 0x04;  // a line; text "<separator>"
inline constexpr uint8_t MI_DIALOG = 0x08;     // arrow at the right end; text
                                               // ends in " ..."

// What init_menu_frame returns once the record is set up.
inline constexpr int MENU_OK = 0;

// Results besides a chosen index (0 or more) and the F1 report (count +
// index of the current item, 1 for a menu without items).
inline constexpr int MENU_ESC = -1;      // Esc or the right button
inline constexpr int MENU_RANGE = -2;    // bad arguments or no room on screen
inline constexpr int MENU_NOMEM = -3;    // out of memory
inline constexpr int MENU_NONE = -4;     // nothing selectable, or no flags
inline constexpr int MENU_NOSEL = -5;    // nothing chosen (menu bar)
inline constexpr int MENU_RESIZED = -6;  // the screen took a new size: draw it all anew

// Left/right modes of the menu loop: Left and Right move like Up and Down,
// or end the loop with their key code (pull-downs of the menu bar).
inline constexpr int MENU_LR_MOVE = 0;
inline constexpr int MENU_LR_LEAVE = 1;

// One menu while it is set up and shown.
struct menu_frame {
    saved_video *save;           // the background of the open window, null while closed
    uint8_t x0, y0;              // the window's top-left corner
    uint8_t wa;                  // the window's attribute
    char *title;                 // '&' markers removed in place
    uint8_t hot;                 // the title's hot key, upper-cased
    uint8_t hot_pos;             // its offset in the title
    uint8_t tx, ty;              // the title's column and row
    uint16_t count;              // number of items
    uint16_t current;            // index of the current item
    uint8_t *hotkeys;            // heap, count + 1: upper-cased hot keys, 0FFh for an
                                 // unselectable item, zero-terminated
    uint8_t *hotpos;             // heap, count: hot-key column within the bar
    uint8_t *flags;              // the caller's item flags (MI_SEPARATOR, MI_DIALOG
                                 // added in place)
    char **items;                // the caller's item texts ('&' removed in place)
    const char *const *tips;     // one help tip per item, or null
    uint8_t border, ba, shadow;  // frame style, border attribute, shadow
};

// Menu colours and places.
extern uint8_t MENU_mbar_wa;      // menu rows and marks; the menu bar
extern uint8_t MENU_mbar_ba;      // the menu bar's frame
extern uint8_t MENU_user_wa;      // the area below the bar
extern uint8_t MENU_user_ba;      // its frame
extern uint8_t MENU_mbar_y0;      // top row of the bar window
extern uint8_t MENU_mbar_y1;      // bottom row of the bar window
extern uint8_t MENU_user_y0;      // top row of the area below the bar
extern uint8_t MENU_mbar_border;  // frame style of the bar
extern uint8_t MENU_user_border;  // frame style of the area below the bar
extern uint8_t MENU_hilite;       // the highlight bar
extern uint8_t MENU_htip_attrib;  // the help-tip line

// The help-tip line's column and row; 0 (no line) until the menu bar sets
// them.
extern uint8_t MENU_htip_x;
extern uint8_t MENU_htip_y;

// Start-up: monochrome colours on a monochrome display, and hilite_attr
// and unhilite_attr pointed at MENU_hilite and MENU_mbar_wa. Runs before
// main, when the display is not yet measured; run it again once
// reinit_video has measured it, before setting colours of one's own.
void startup_menu();

// Sets up m for title (may be null), items, flags and tips (may be null),
// taking the window attribute, frame style, border attribute and shadow
// from w and its x0, y0 as both the window's and the title's position.
// Removes the '&' markers of title and items in place and flags separators
// and dialog items. MENU_OK, or MENU_RANGE (no record, items or descriptor),
// MENU_NONE (no flags), MENU_NOMEM (nothing left allocated).
int init_menu_frame(menu_frame *m, char *title, char **items, int count, uint8_t *flags, const char *const *tips,
                    const windim *w);
// Frees the hot-key arrays of a set-up record.
void free_menu_frame(menu_frame *m);

// The attribute of a hot-key letter on a normal row: bright white on the
// background of *unhilite_attr.
uint8_t menu_hot_attr();

// The highlight bar's width: the longest item text (a separator counts as
// its text), 3 more when any item is checked or leads to a dialog, plus 2.
int menu_bar_width(const menu_frame *m);
// Fills w with m's window at column x0, row y0: frame style, attributes,
// shadow and the corners of an interior of bar width by count rows.
void menu_windim(const menu_frame *m, int x0, int y0, windim *w);

// Draws m at x0, y0 with title (may be null) and runs the menu loop in
// lr_mode. The window stays open, its background in save (a menu without
// items opens none), until close_menu; a window still open from before is
// closed first. The loop's result, or MENU_RANGE or MENU_NOMEM when the
// window could not be opened.
int show_menu(menu_frame *m, const char *title, int lr_mode);
// Closes m's window if it is open.
void close_menu(menu_frame *m);

// A pop-up menu of count items at w's x0, y0 (border, ba, wa and shadow
// from w as well), with a title (may be null), tips (may be null) and one
// flag byte per item. The items' '&' markers are removed in place and the
// flags gain MI_SEPARATOR and MI_DIALOG, so a menu shown again needs fresh
// copies. Returns the chosen index, count + the current index for F1 (1
// without items), or MENU_ESC, MENU_RANGE, MENU_NOMEM, MENU_NONE.
int popup(char **items, int count, const char *title, const windim *w, const char *const *tips, uint8_t *flags);

// text as a menu item shows it literally: every '&' doubled.
std::string menu_literal(std::string_view text);

// Writes text on the help-tip line in MENU_htip_attrib, padded with blanks
// or cut to the line; nothing for null or while there is no line.
void disp_helptip(const char *text);

// Writes a newline, a bell, the message for a menu result code and a
// newline to the standard error stream.
void menu_errmsg(int code);
