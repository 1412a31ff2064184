// Data-entry forms: a framed window sized to its fields, each a prompt and
// a value edited by the line editor, with Tab/Shift-Tab, Alt+letter hot
// keys and mouse selection between fields, user Alt-commands, and paging
// through records that keeps the window open between them. Also the page
// marks that other screens put on their frames.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/lineedit.h"

struct windim;
struct saved_video;
struct dlg_shown_field;
struct dlg_control;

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

// What valid_updn_msel returns for a cell that is no page mark.
inline constexpr int DLG_NO_MARK = 0;

// What a user function returns to keep the form open on the same field
// (0x4D00 does the same).
inline constexpr int DLG_STAY = 0x4B00;

class form_dialog;

// A user Alt-command: runs while the form is open, with the running
// dialog (its value strings, post_changes, refresh_display);
// DLG_STAY keeps the form open, any other code ends it.
using user_fcn_t = std::function<int(form_dialog &)>;
inline constexpr int DLG_MAX_USER_FCN = 5;

// The screen cells of a frame's page marks.
struct page_marks {
    int col = 0, up_row = 0, down_row = 0;
};

// One form from the call that opens its window until a result other than
// PgUp's or PgDn's closes it: the window, the changed flag and the user
// functions outlive each paging return, so a paging caller holds the
// dialog across its records. A window still open when the dialog goes is
// closed with it.
class form_dialog {
public:
    form_dialog();
    form_dialog(const form_dialog &) = delete;
    form_dialog &operator=(const form_dialog &) = delete;
    ~form_dialog();

    // Upper-case letters; Alt with letter keys[k] runs commands[k] (at most
    // DLG_MAX_USER_FCN). Set before dlg_textentry, cleared when the form's
    // window closes.
    void set_commands(const char *keys, std::vector<user_fcn_t> commands);
    const char *command_keys() const { return fcn_hkeys_; }

    // The running form's value strings, in field order.
    char **values() const { return values_; }

    // Makes the running (or next ending) form report a change.
    void post_changes() { changed_ = true; }
    // Redraws every value of the open form from its value string.
    void refresh_display();

    friend int dlg_textentry(form_dialog &dlg, windim *w, const char *title, dlg_field *fields, char **values,
                             int count, int paging);
    friend int dlg_shown_fields(dlg_shown_field *out, int max);

private:
    static constexpr int NONE = -1;  // no control, no user function
    std::vector<dlg_control> ring_;  // in field order; the last one's next is the first
    int current_ = NONE;             // the control being edited, NONE while no form runs
    bool changed_ = false;
    bool paging_ = false;
    saved_video *saved_bg_ = nullptr;  // the open window's background
    page_marks marks_;
    const char *fcn_hkeys_ = nullptr;
    std::vector<user_fcn_t> fcn_;
    int pending_fcn_ = NONE;
    char **values_ = nullptr;

    void close_window();
    void add_control(const windim *w, dlg_field *field);
    int control_at(int x, int y) const;
    int control_for_letter(int i) const;
    int next_selectable(int c, bool forward) const;
    int click_target(const edit_field &e);
    int letter_target(int r);
    int text_handler(dlg_control &c);
    int run_controls();
};

// Runs the form in dlg, its window at w's x0, y0 (border, ba, wa and
// shadow set by the caller; x1, y1 computed). values[i] is field i's
// value, with room for its width + 1 characters. paging 1: PgUp/PgDn end
// the form with DLG_PREV_REC/DLG_NEXT_REC and leave the window open for
// the next call on the same dialog with the next record. Returns DLG_ESC,
// DLG_UNCHANGED, DLG_CHANGED (over every record shown in the window),
// DLG_PREV_REC, DLG_NEXT_REC, DLG_NOMEM (no window, no field or no
// memory), DLG_NOTHING_SELECTABLE, or a user function's code.
int dlg_textentry(form_dialog &dlg, windim *w, const char *title, dlg_field *fields, char **values, int count,
                  int paging);

// A field of the running form as it is drawn.
struct dlg_shown_field {
    const char *prompt;        // as the caller gave it, '&' marks included; may be null
    uint8_t x, y;              // the prompt's first cell
    uint8_t value_x, value_y;  // the value's first cell
    uint16_t width;
    bool selectable;
};
// The fields of the form being edited now (the innermost, when a user
// function runs another) in field order, at most max of them: the number
// written, 0 while no form runs. Lets a caller (a test, say) find a field
// by its prompt instead of by its place.
int dlg_shown_fields(dlg_shown_field *out, int max);

// Draws the paging marks on w's frame; the cells they are drawn in, none
// for null.
page_marks pgupdn_msg(const windim *w);
// DLG_PREV_REC for the up mark's cell, DLG_NEXT_REC for the down mark's,
// DLG_NO_MARK otherwise.
int valid_updn_msel(const page_marks &marks, int x, int y);
