// Data-entry forms: a framed window sized to its fields, each a prompt and
// a value edited by the line editor, with Tab/Shift-Tab, Alt+letter hot
// keys and mouse selection between fields, user Alt-commands, and paging
// through records that keeps the window open between them. Also the page
// marks that other screens put on their frames, and a colour selection
// dialog. One form is active at a time.
#pragma once

#include <cstdint>

#include "ui/lineedit.h"

struct windim;

// A form field: the prompt ('&' before the hot-key letter, "&&" for a
// literal '&'; null for none) and the line editor's field block. Its col
// and row place the prompt inside the window (1 = first inside column or
// row); width 0 takes the initial value's length.
struct dlg_field {
    const char *prompt;
    edit_field field;
};

// The whole flags value of a field that is drawn but never selected.
inline constexpr uint32_t DLG_DISPLAY_ONLY = 188;

// Results of dlg_textentry besides those of user functions.
inline constexpr int DLG_ESC = -1;
inline constexpr int DLG_UNCHANGED = 0;
inline constexpr int DLG_CHANGED = 1;
inline constexpr int DLG_NOMEM = -3;
inline constexpr int DLG_NOTHING_SELECTABLE = -4;
inline constexpr int DLG_PREV_REC = -8;
inline constexpr int DLG_NEXT_REC = -9;

// What a user function returns to keep the form open on the same field
// (0x4D00 does the same).
inline constexpr int DLG_STAY = 0x4B00;

// A user Alt-command: runs while the form is open, with the caller's
// fields, value strings and count; DLG_STAY keeps the form open, any other
// code ends it.
using user_fcn_t = int (*)(dlg_field *fields, char **values, int count);
inline constexpr int DLG_MAX_USER_FCN = 5;

// Upper-case letters; Alt with letter k runs user_fcn[k]. Set before
// dlg_textentry, cleared when the form's window closes.
extern const char *user_fcn_hkeys;
extern user_fcn_t user_fcn[DLG_MAX_USER_FCN];

// Runs the form in a window at w's x0, y0 (border, ba, wa and shadow set by
// the caller; x1, y1 computed). values[i] is field i's value, with room for
// its width + 1 characters. paging 1: PgUp/PgDn end the form with -8/-9 and
// leave the window open for the next call with the next record. Returns
// -1 (Esc), 0 (accepted, nothing changed), 1 (accepted after changes, over
// every record shown in the window), -8/-9, -3 (no window, no field or no
// memory), -4 (no selectable field), or a user function's code.
int dlg_textentry(windim *w, const char *title, dlg_field *fields, char **values, int count, int paging);

// A field of the running form as it is drawn.
struct dlg_shown_field {
    const char *prompt;        // as the caller gave it, '&' marks included; may be null
    uint8_t x, y;              // the prompt's first cell
    uint8_t value_x, value_y;  // the value's first cell
    uint16_t width;
    bool selectable;
};
// The fields of the running form in field order, at most max of them:
// the number written, 0 while no form runs. Lets a caller (a test, say)
// find a field by its prompt instead of by its place.
int dlg_shown_fields(dlg_shown_field *out, int max);

// Makes the running (or next ending) form report a change.
void post_changes();
// Redraws every value of the open form from its value string.
void refresh_display();

// Draws the paging marks on w's frame and remembers where they are;
// nothing for null.
void pgupdn_msg(const windim *w);
// -8 for the up mark's cell, -9 for the down mark's, 0 otherwise.
int valid_updn_msel(int x, int y);

// Edits count attribute bytes in a colour dialog at w's x0, y0: -1 after
// Esc (every byte restored), 1 when any changed, 0 otherwise, -2 for count
// 0, -3 out of memory, or the window's failure status.
int dlg_color_sel(windim *w, const char *const *names, uint8_t **attrs, int count);
