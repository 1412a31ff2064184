// Forms. The controls of the running form make a ring in field order; the
// ring is rebuilt on every call and emptied before every return, while the
// dialog's window stays open across paging results.
#include "ui/forms.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sysutil/fatalerr.h"
#include "ui/conio.h"
#include "ui/keybd.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/strutils.h"
#include "ui/video.h"

struct dlg_control {
    dlg_field field;   // col, row: the value's screen cell
    windim window;     // x0, y0: the prompt inside the window
    uint8_t x, y;      // the prompt's screen cell
    int bar_width;     // prompt length without '&' marks
    uint8_t hot_char;  // 0: never selected
    uint8_t hot_pos;
};

namespace {

// What a field's edit ends with, besides the record and Esc results.
constexpr int MOVE_PREV = KEY_LEFT;
constexpr int MOVE_NEXT = KEY_RIGHT;
constexpr int FIELD_LEFT = 0;  // any other ending: the form ends
// Where a click or an Alt+letter goes when the form takes neither.
constexpr int REFUSED = 0;
constexpr uint8_t NO_HOT_POS = 255;
constexpr uint8_t UP_ARROW = 24;
constexpr uint8_t DOWN_ARROW = 25;

// The dialog whose form is being edited now, for dlg_shown_fields.
const form_dialog *shown_dialog = nullptr;

bool selectable(const dlg_control &c) { return c.hot_char != 0; }

// How many of n cells from column x lie on the screen (0 when x is off it).
int on_screen(int x, int n)
{
    if (x < 1 || x > SCR_max_cols)
        return 0;
    return std::min(n, SCR_max_cols - x + 1);
}

void hilite_prompt(const dlg_control &c) { hilitea(c.x, c.y, (uint8_t)on_screen(c.x, c.bar_width), menu_hot_attr()); }

void unhilite_prompt(const dlg_control &c)
{
    unhilitea(c.x, c.y, (uint8_t)on_screen(c.x, c.bar_width), c.hot_pos, menu_hot_attr());
}

// Writes at most n characters of s, none past the screen's right edge.
void put_clipped(const char *s, uint8_t attr, int x, int y, int n)
{
    if (y < 1 || y > SCR_max_rows)
        return;
    const std::string row(s, strnlen(s, on_screen(x, n)));
    putstrxy(row.c_str(), attr, x, y);
}

// The cells a display-only value owns: up to the window's right edge or the
// next control of the ring on its row, at least its width. Such a value is
// drawn whole where there is room; an edited one fits its width.
int value_room(const dlg_control &c, const std::vector<dlg_control> &ring)
{
    const edit_field &f = c.field.field;
    if (f.flags != DLG_DISPLAY_ONLY)
        return f.width;
    int room = std::min<int>(con_win_right() - f.col + 1, EF_MAX_WIDTH);
    for (const dlg_control &o : ring)
        if (&o != &c && o.y == f.row && o.x > f.col)
            room = std::min(room, o.x - f.col);
    return std::max<int>(f.width, room);
}

// The cells the value's text takes: a blank stays before what follows.
int value_cells(const dlg_control &c, const std::vector<dlg_control> &ring)
{
    const edit_field &f = c.field.field;
    return std::max<int>(f.width, std::min<int>((int)strnlen(f.buffer, EF_MAX_WIDTH), value_room(c, ring) - 1));
}

// The value in its cells: blanks in the frame's colour on the window's
// background, then the text (blanks for a hidden field) in wa.
void draw_value(dlg_control &c, const std::vector<dlg_control> &ring)
{
    edit_field &f = c.field.field;
    if (f.width == 0)
        f.width = (uint16_t)std::min<size_t>(std::strlen(f.buffer), EF_MAX_WIDTH);
    const windim &w = c.window;
    const int room = value_room(c, ring);
    const std::string blanks(size_t(room), ' ');
    put_clipped(blanks.c_str(), (w.wa & 0x70) | (w.ba & 0x0F), f.col, f.row, room);
    std::string text = f.buffer;
    if (selectable(c) && (f.flags & EF_HIDDEN))
        text = blanks.substr(0, strnlen(f.buffer, f.width));
    put_clipped(text.c_str(), w.wa, f.col, f.row, value_cells(c, ring));
}

// Whether the cell lies on the control's prompt or on its value.
bool control_covers(const dlg_control &c, const std::vector<dlg_control> &ring, int x, int y)
{
    const edit_field &f = c.field.field;
    return (c.y == y && x >= c.x && x < c.x + c.bar_width) ||
           (f.row == y && x >= f.col && x < f.col + value_cells(c, ring));
}

bool same_text(const char *work, const char *value, int width)
{
    size_t n = strnlen(value, width);
    return std::strlen(work) == n && std::memcmp(work, value, n) == 0;
}

// Sizes the window to the fields and points their buffers at the values.
void size_window(windim *w, dlg_field *fields, char **values, int count)
{
    int x1 = 0, y1 = 0;
    for (int i = 0; i < count; ++i) {
        edit_field &f = fields[i].field;
        f.buffer = values[i];
        int plen = fields[i].prompt ? (int)std::strlen(fields[i].prompt) : 0;
        int width = f.width ? f.width : (int)std::strlen(values[i]);
        int n = w->x0 + f.col + plen + 1 + width;
        if (n > x1)
            x1 = n;
        if (w->y0 + f.row > y1)
            y1 = w->y0 + f.row;
    }
    x1 += 2;
    y1 += 1;
    // Past 255 the window can fit no screen: make that plain to create_window.
    w->x1 = (uint8_t)std::min(x1, 255);
    w->y1 = (uint8_t)std::min(y1, 255);
    w->flags = 1;
}

// Makes dlg the one dlg_shown_fields reports while it lives, and the one
// before it again afterwards.
class shown_scope {
public:
    explicit shown_scope(const form_dialog &dlg) : outer_(shown_dialog) { shown_dialog = &dlg; }
    shown_scope(const shown_scope &) = delete;
    shown_scope &operator=(const shown_scope &) = delete;
    ~shown_scope() { shown_dialog = outer_; }

private:
    const form_dialog *outer_;
};

}  // namespace

form_dialog::form_dialog() = default;

form_dialog::~form_dialog() { close_window(); }

void form_dialog::set_commands(const char *keys, std::vector<user_fcn_t> commands)
{
    fcn_hkeys_ = keys;
    fcn_ = std::move(commands);
}

void form_dialog::close_window()
{
    if (saved_bg_)
        restore_video(saved_bg_);
    saved_bg_ = nullptr;
    fcn_hkeys_ = nullptr;
    fcn_.clear();
}

// The selectable control whose prompt or value holds the cell, or NONE.
int form_dialog::control_at(int x, int y) const
{
    for (size_t i = 0; i < ring_.size(); ++i) {
        const dlg_control &c = ring_[i];
        if (selectable(c) && control_covers(c, ring_, x, y))
            return int(i);
    }
    return NONE;
}

// The selectable control whose hot key is Alt letter i, or NONE.
int form_dialog::control_for_letter(int i) const
{
    for (size_t k = 0; k < ring_.size(); ++k) {
        const dlg_control &c = ring_[k];
        int hot = c.hot_char;
        if (hot >= 'a' && hot <= 'z')
            hot -= 'a' - 'A';
        if (selectable(c) && hot >= 'A' && hot <= 'Z' && kb_alt_alpha[hot - 'A'] == kb_alt_alpha[i])
            return int(k);
    }
    return NONE;
}

int form_dialog::next_selectable(int c, bool forward) const
{
    const int n = int(ring_.size()), start = c;
    do {
        c = (c + (forward ? 1 : n - 1)) % n;
    } while (!selectable(ring_[size_t(c)]) && c != start);
    return c;
}

// Where an edit ended by a left click goes: KB_NEXT_FIELD after making the
// control before a clicked prompt current, a page mark's result, or
// REFUSED.
int form_dialog::click_target(const edit_field &e)
{
    if (int t = control_at(e.click_x, e.click_y); t != NONE) {
        current_ = (t + int(ring_.size()) - 1) % int(ring_.size());
        return KB_NEXT_FIELD;
    }
    return paging_ ? valid_updn_msel(marks_, e.click_x, e.click_y) : REFUSED;
}

// Where an Alt+letter goes: KB_NEXT_FIELD towards the field with that hot
// key, a pending user function (result unchanged), or REFUSED.
int form_dialog::letter_target(int r)
{
    int i = r - KB_ALT_BASE;
    if (i > 25)
        return REFUSED;
    if (int t = control_for_letter(i); t != NONE) {
        current_ = (t + int(ring_.size()) - 1) % int(ring_.size());
        return KB_NEXT_FIELD;
    }
    if (fcn_hkeys_)
        if (const char *p = std::strchr(fcn_hkeys_, 'A' + i); p && p - fcn_hkeys_ < DLG_MAX_USER_FCN)
            if (size_t k = size_t(p - fcn_hkeys_); k < fcn_.size() && fcn_[k]) {
                pending_fcn_ = int(k);
                return r;
            }
    return REFUSED;
}

// Edits one field: the line editor on a working copy of the value, until
// an ending key that the form acts on.
int form_dialog::text_handler(dlg_control &c)
{
    edit_field &f = c.field.field;
    char *value = f.buffer;
    size_t room = f.width ? f.width + 1u : std::strlen(value) + 1;
    std::vector<char> work(room);
    std::memcpy(work.data(), value, strnlen(value, room - 1));

    edit_field e = f;
    e.buffer = work.data();
    e.attr = 0;
    if (f.flags == EF_PICKLIST) {
        e.col = f.col - 1;
        e.row = f.row - 1;
    } else {
        e.col = f.col - con_win_left() + 1;
        e.row = f.row - con_win_top() + 1;
    }

    int r;
    for (;;) {
        r = kb_input(&e, paging_ ? KB_PAGING : KB_FORM);
        pending_fcn_ = NONE;
        if (!changed_ && !same_text(work.data(), value, room - 1))
            changed_ = true;
        if (r == KB_BADGEOM || r == KB_NOMEM)
            break;
        if (e.click_x || e.click_y) {
            r = click_target(e);
            if (r == REFUSED) {
                errtone();
                continue;
            }
        }
        if (r < KB_ALT_BASE)
            break;
        r = letter_target(r);
        if (r != REFUSED)
            break;
        errtone();
    }

    std::memcpy(value, work.data(), std::strlen(work.data()) + 1);
    draw_value(c, ring_);

    switch (r) {
    case KB_PREV_REC:
    case KB_NEXT_REC:
    case KB_ESC: return r;
    case KB_NEXT_FIELD: return MOVE_NEXT;
    case KB_PREV_FIELD: return MOVE_PREV;
    default: return FIELD_LEFT;
    }
}

// Builds the control of a field at the end of the ring and draws it.
void form_dialog::add_control(const windim *w, dlg_field *field)
{
    dlg_control c{};
    c.field = *field;
    c.window = *w;
    c.window.x0 = field->field.col;
    c.window.y0 = field->field.row;

    char *hot = nullptr;
    char *prompt = strip_amptok(field->prompt ? field->prompt : "", &hot);
    if (!prompt)
        fatal_perror("FORMS");
    bool display_only = field->field.flags == DLG_DISPLAY_ONLY;
    c.bar_width = (int)std::strlen(prompt);
    c.hot_char = display_only || !*hot ? 0 : (uint8_t)*hot;
    c.hot_pos = display_only ? NO_HOT_POS : (uint8_t)(hot - prompt);

    int dx = con_win_left() - 1, dy = con_win_top() - 1;
    c.x = (uint8_t)(field->field.col + dx);
    c.y = (uint8_t)(field->field.row + dy);
    c.field.field.col = (uint8_t)(field->field.col + c.bar_width + 3 + dx);
    c.field.field.row = (uint8_t)(field->field.row + dy);

    uint8_t prompt_attr = display_only ? (w->wa & 0x70) | (w->ba & 0x0F) : w->wa;
    put_clipped(prompt, prompt_attr, c.x, c.y, c.bar_width);
    std::free(prompt);
    if (selectable(c))
        unhilite_prompt(c);
    draw_value(c, ring_);
    ring_.push_back(c);
}

// The form's loop: handlers and user functions until a result that is not
// a move between fields.
int form_dialog::run_controls()
{
    current_ = 0;
    if (!selectable(ring_[0]))
        current_ = next_selectable(current_, true);
    if (!selectable(ring_[size_t(current_)]))
        return DLG_NOTHING_SELECTABLE;
    int r;
    do {
        // A hot key or a click moves current_ inside the handler: the
        // prompt lit is the one put out.
        dlg_control &editing = ring_[size_t(current_)];
        hilite_prompt(editing);
        r = text_handler(editing);
        unhilite_prompt(editing);
        if (pending_fcn_ != NONE) {
            // A copy: the command may set the dialog's commands anew.
            const user_fcn_t fn = fcn_[size_t(pending_fcn_)];
            pending_fcn_ = NONE;
            r = fn(*this);
        } else if (r == MOVE_PREV) {
            current_ = next_selectable(current_, false);
        } else if (r == MOVE_NEXT) {
            current_ = next_selectable(current_, true);
        }
    } while (r == MOVE_PREV || r == MOVE_NEXT);
    return r;
}

void form_dialog::refresh_display()
{
    if (current_ == NONE)
        return;
    for (dlg_control &c : ring_)
        draw_value(c, ring_);
}

int dlg_textentry(form_dialog &dlg, windim *w, const char *title, dlg_field *fields, char **values, int count,
                  int paging)
{
    if (!w || !fields || !values || count <= 0)
        return DLG_NOMEM;
    for (int i = 0; i < count; ++i)
        if (!values[i])
            return DLG_NOMEM;
    size_window(w, fields, values, count);
    unhilite_attr = &w->wa;
    dlg.paging_ = paging == 1;

    if (!dlg.saved_bg_) {
        int status = 0;
        dlg.saved_bg_ = create_window(title, WIN_SAVE, &status, w);
        if (!dlg.saved_bg_) {
            unhilite_attr = &MENU_mbar_wa;
            return DLG_NOMEM;
        }
        dlg.changed_ = false;
        if (dlg.paging_)
            dlg.marks_ = pgupdn_msg(w);
    }

    int r;
    {
        const shown_scope shown(dlg);
        dlg.values_ = values;
        dlg.ring_.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            dlg.add_control(w, &fields[i]);
        // A value drawn whole meets the controls placed after it only now.
        for (dlg_control &c : dlg.ring_)
            draw_value(c, dlg.ring_);
        r = dlg.run_controls();
        dlg.ring_.clear();
        dlg.current_ = form_dialog::NONE;
    }
    unhilite_attr = &MENU_mbar_wa;
    if (r != DLG_PREV_REC && r != DLG_NEXT_REC) {
        dlg.close_window();
        if (r != DLG_ESC && r != DLG_NOTHING_SELECTABLE)
            r = dlg.changed_ ? DLG_CHANGED : DLG_UNCHANGED;
    }
    return r;
}

int dlg_shown_fields(dlg_shown_field *out, int max)
{
    if (!shown_dialog)
        return 0;
    int n = 0;
    for (const dlg_control &c : shown_dialog->ring_) {
        if (n >= max)
            break;
        const edit_field &f = c.field.field;
        out[n++] = {c.field.prompt, c.x, c.y, f.col, f.row, f.width, selectable(c)};
    }
    return n;
}

page_marks pgupdn_msg(const windim *w)
{
    if (!w)
        return {};
    const page_marks marks{w->x1, w->y0 + 1, w->y1 - 1};
    put_clipped("PgUp/PgDn=prev/next page", w->ba, w->x0 + 2, w->y1, SCR_max_cols);
    putcharxy(UP_ARROW, w->ba, marks.col, marks.up_row);
    putcharxy(DOWN_ARROW, w->ba, marks.col, marks.down_row);
    return marks;
}

int valid_updn_msel(const page_marks &marks, int x, int y)
{
    if (x != marks.col)
        return DLG_NO_MARK;
    if (y == marks.up_row)
        return DLG_PREV_REC;
    if (y == marks.down_row)
        return DLG_NEXT_REC;
    return DLG_NO_MARK;
}
