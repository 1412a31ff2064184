// The pull-down menu bar: a framed bar across the top of the screen with the
// menus' names spread over it, a framed user area below that takes the
// console output, and the help-tip line at the bottom. The application
// polls the bar; Alt with a name's hot key, or a click on a name, drops
// that menu down, and Left and Right move to the neighbouring menus.
#pragma once

#include <cstdint>

#include "ui/menu.h"

inline constexpr int PD_MAX_ITEMS = 10;  // items of one pull-down
inline constexpr int PD_STRIDE = 12;     // item flags and tips per menu

// What make_pdmenu returns once the bar is drawn.
inline constexpr int MENU_BAR_READY = 1;

// One pull-down as the application defines it.
struct pd_menu_def {
    char *name;              // its name on the bar, with an optional '&' hot key
    const char *count_text;  // only measured: its length is the item count
    char *items[PD_MAX_ITEMS];
};

extern menu_frame *head_frame;  // the first bar record
extern menu_frame *curr_frame;  // the record of the pull-down opened last
extern uint8_t pd_count;        // number of menus on the bar

// Sets up one record per menu (flags and tips, when given, PD_STRIDE per
// menu), draws the bar and the user area, which becomes the console window,
// and places the pull-downs under their names (w gives the frame style;
// pull-downs take the bar's colours and have no shadow). MENU_BAR_READY,
// or a menu result code: MENU_RANGE also when the names do not fit or there are
// fewer than two menus.
int make_pdmenu(menu_frame *frames, pd_menu_def *defs, uint8_t count, uint8_t *flags, const char *const *tips,
                windim *w);

// One poll of the bar, without waiting. *key receives the key read (0 for
// a click or none). MENU_NOSEL when no menu was chosen or it was left with
// Esc; MENU_ESC for Esc on the bar; another negative menu result as it is;
// otherwise the chosen item (or the F1 report) plus 256 times the menu's
// index, with its pull-down still open (close it with restore_pdvideo on
// curr_frame).
int pdmenu(menu_frame *frames, uint16_t *key);

// Drops the record's menu down and runs it; the menu loop's result, with
// Left and Right ending it.
int pdpopup(menu_frame *m);

// Closes the record's pull-down if one is open; MENU_OK.
int restore_pdvideo(menu_frame *m);

// Recolours the bar, its names and the user area with the current menu
// colours and clears the help-tip line.
void repaint_menu();
