// Windows: framed, titled and shadowed rectangles opened over a saved
// background and closed by restoring it, the message box with its optional
// count-down, the one-field input box and the centring of console text.
#pragma once

#include <cstdint>
#include <initializer_list>

struct edit_field;  // the line editor's field block (ui/lineedit.h)

// The window descriptor. Fields 10-17 (the frame characters) are filled by
// draw_box from border and the display; callers set fields 1-9.
struct windim {
    uint8_t x0, y0, x1, y1;  // frame corners, inclusive, 1-based
    uint8_t border;          // 0 none, 1 single, 2 double top/bottom, 3 double sides,
                             // 4 double, 5-31 solid block, 32-255 that character
    uint8_t ba;              // frame and title attribute; 0: light grey on wa's background
    uint8_t wa;              // interior attribute; 0: the console's text attribute
    uint8_t shadow;          // non-zero: one-cell shadow right and below
    uint8_t flags;           // dialog options (msgbox: MSGBOX_ESC_ONLY, MSGBOX_TIMED;
                             // input_box: non-zero lets Esc abort)
    uint8_t hline, vline, ul, ur, ll, lr, tleft, tright;
};

// A saved screen rectangle with the console state of the moment; owned by
// whoever holds it until restore_video frees it.
struct saved_video {
    uint8_t *cells;  // character and attribute bytes, row by row
    uint8_t winleft, wintop, winright, winbottom;
    uint8_t curx, cury;  // window-relative console cursor
    uint8_t attr;
    uint8_t x0, y0, x1, y1;
};

// create_window option bits.
inline constexpr int WIN_SAVE = 1;     // save the background (and the shadow's cells)
inline constexpr int WIN_NOCLEAR = 2;  // leave the interior as it is

// Statuses of create_window, and failures of msgbox and input_box.
inline constexpr int WIN_OPENED = 0;
inline constexpr int WIN_BADGEOM = -2;  // no descriptor, or the window does not fit
inline constexpr int WIN_NOMEM = -3;    // out of memory
inline constexpr int WIN_NOTEXT = -5;   // msgbox: no text

// What msgbox returns when its count-down ran out.
inline constexpr int MSGBOX_TIMED_OUT = 0;

// msgbox flag bits (windim::flags).
inline constexpr int MSGBOX_ESC_ONLY = 1;  // only Esc closes; "Esc=close" shown
inline constexpr int MSGBOX_TIMED = 2;     // closes after SCR_timeout seconds

// Where draw_box puts titles: 0 centred on the top edge, 1 top left,
// 2 top right, 3 centred on the bottom edge, 4 bottom left, 5 bottom right;
// any other value acts as 0.
extern uint8_t SCR_title_style;
// Seconds after which a timed message box closes; 0 disables the count-down.
extern uint8_t SCR_timeout;

// Clears all 17 fields, then stores the values into fields 1, 2, 3 ... in
// order until the first negative value, which is returned (0 when the list
// holds none). Values past the 17th field are ignored.
int init_windim(windim *w, std::initializer_list<int> values);
// As init_windim without clearing first: only the leading fields change.
int set_windim(windim *w, std::initializer_list<int> values);

// Sets x1 and y1 so that rows x cols of text fit inside the frame with one
// blank column on each side; returns 1 when there is a frame, else 0.
int calc_widlen(windim *w, int rows, int cols);

// 1 when the frame, and the shadow if any, fit on the screen.
bool valid_windim(const windim *w);

// Draws frame, title and shadow; writes derived wa and ba back into w.
// Returns 1 when a frame was drawn, 0 without a frame or for a descriptor
// that does not fit.
int draw_box(const char *title, windim *w);
// Writes a title on the frame of a drawn box at SCR_title_style's place;
// nothing when it is null, empty, or does not fit between the corners.
void draw_title(const char *title, const windim *w);

// Opens a window: status WIN_OPENED and the saved background (null without
// WIN_SAVE), or null with status WIN_BADGEOM or WIN_NOMEM.
// The console window becomes the interior, its attribute wa.
saved_video *create_window(const char *title, int options, int *status, windim *w);

// Saves the rectangle and the console state; null when memory runs out.
saved_video *save_video(int x0, int y0, int x1, int y1);
// Puts the cells and the console state back and frees sv; 1, or 0 for null.
int restore_video(saved_video *sv);

// Saves the whole screen (taking over the terminal's alternate screen) and
// returns the save, which restore_screen gives back.
saved_video *save_screen();
// Restores and frees the whole-screen save (leaving the alternate screen);
// what restore_video returned, or 0 when there is none.
int restore_screen();

// Shows text in a box sized to it ("%%" shows as '%', lines end "\n\r")
// and waits; centres the box (writing the position back into w) when x0 or
// y0 is 0. Returns the closing key (27 for Esc or a right click, taken once
// the button is up; the box keeps every click made on it),
// MSGBOX_TIMED_OUT when the count-down ran out, WIN_BADGEOM when the box
// does not fit, WIN_NOMEM, or WIN_NOTEXT for a null text.
int msgbox(const char *text, windim *w);

// One-field entry dialog below or after the prompt; returns the line
// editor's result (kb_input's) or a failure status.
int input_box(const char *prompt, const char *title, edit_field *field, windim *w);

// What the centring functions return when they write nothing.
inline constexpr int CENTER_REFUSED = -1;

// Writes s on row of the console window, centred; returns the column, or
// CENTER_REFUSED (nothing written) when s is wider than the window.
int hcenterstr(const char *s, int row);
// Writes s from column on the row that centres its lines; returns the row.
int vcenterstr(const char *s, int col);
// Centres s both ways; returns the row, or CENTER_REFUSED when hcenterstr
// refused.
int centerstr(const char *s);
