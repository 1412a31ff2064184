// The line editor. One call edits one field; the working text lives in a
// static buffer, so the editor is not re-entrant (help boxes opened from it
// do not edit).
#include "ui/lineedit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/backend.h"
#include "sysutil/co_info.h"
#include "ui/conio.h"
#include "ui/cursor.h"
#include "ui/keybd.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/strutils.h"
#include "ui/video.h"

namespace {

constexpr uint8_t DOWN_ARROW = 25;

const char editkeys_help[] = " The standard IBM Technical Reference editing keys are:\n\n\r"
                             "   Ctrl-Left/Right arrow     Move cursor left/right one word.\n\r"
                             "   Left/Right arrow          Move cursor left/right one character.\n\r"
                             "   Ctrl-Home                 Restore default string.\n\r"
                             "   Ctrl-End                  Delete from cursor to end of line.\n\r"
                             "   Home                      Move cursor to start of line.\n\r"
                             "   End                       Move cursor to end of line.\n\r"
                             "   Backspace                 Delete character to left of cursor.\n\r"
                             "   Del                       Delete character at cursor position.\n\r"
                             "   Insert                    Toggles insert/overwrite mode.\n\r"
                             "   Esc                       Exit; discard changes.\n\r"
                             "   Enter                     Exit; save modified string.\n\n\r"
                             " Mouse users may also click the left mouse button for Enter and\n\r"
                             " the right mouse button for Esc.";

// The working text of the field being edited.
char work[EF_MAX_WIDTH + 1];

struct edit_state {
    edit_field *f;
    uint32_t type;  // the field type in force (0 for hidden entry)
    uint32_t opts;  // the options in force
    int w;          // width in force
    int x, y;       // screen cell of the field's first character
    int n;          // length of the working text
    int pos;        // cursor, 0 .. w - 1 and never beyond n
    bool insert;
    char *entry;  // the text as it was on entry
    char *row;    // scratch row for drawing, w + 1 bytes
};

bool is_upper(int c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(int c) { return c >= 'a' && c <= 'z'; }
int to_upper(int c) { return is_lower(c) ? c - 'a' + 'A' : c; }
int to_lower(int c) { return is_upper(c) ? c - 'A' + 'a' : c; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Word separators: what the C locale classes as space or punctuation.
bool is_separator(int c)
{
    return c == ' ' || (c >= 9 && c <= 13) || (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
           (c >= 123 && c <= 126);
}

bool is_hidden(const edit_state &st) { return st.opts & EF_HIDDEN; }

// The character shown in the field at position i.
int shown(const edit_state &st, int i) { return is_hidden(st) ? '*' : (uint8_t)work[i]; }

uint8_t derived_attr() { return ((con_getattr() >> 4) & 7) | 0x70; }

void set_shape(bool insert) { cursor(insert ? 7 : 6); }

// The field as the working text stands: its characters (or '*'s) followed
// by blanks up to the width.
void draw_field(edit_state &st)
{
    for (int i = 0; i < st.w; ++i)
        st.row[i] = i < st.n ? (char)shown(st, i) : ' ';
    st.row[st.w] = '\0';
    putstrxy(st.row, st.f->attr, st.x, st.y);
}

void blank_field(edit_state &st)
{
    std::memset(st.row, ' ', st.w);
    st.row[st.w] = '\0';
    putstrxy(st.row, st.f->attr, st.x, st.y);
}

// Blocks until the next non-zero code.
int next_key()
{
    for (;;) {
        if (int k = readkeym())
            return k;
        kb_wait(-1);
    }
}

void show_help(const edit_field *f)
{
    if (!f->help) {
        errtone();
        return;
    }
    windim fallback{};
    windim *hw = f->help_win;
    if (!hw) {
        init_windim(&fallback, {0, 0, 0, 0, 1, 0, 0, 1});
        hw = &fallback;
    }
    hw->x0 = hw->y0 = 0;
    if (msgbox(f->help, hw) == KEY_F1) {
        hw->x0 = hw->y0 = 0;
        msgbox(editkeys_help, hw);
    }
}

// The type's character filter.
bool accepted(const edit_state &st, int ch)
{
    switch (st.type) {
    case EF_ANY: return ch >= 1 && ch <= 255;
    case EF_ALPHA: return is_upper(ch) || is_lower(ch);
    case EF_PRINT: return ch >= 32 && ch <= 126;
    case EF_YESNO: return to_upper(ch) == 'Y' || to_upper(ch) == 'N';
    case EF_NUMBER: return std::strchr("-+.0123456789", ch) != nullptr;
    case EF_PHONE: return is_digit(ch) || std::strchr("(-) ", ch) != nullptr;
    case EF_DATE: return is_digit(ch) || (co_info.date_sep[0] && ch == co_info.date_sep[0]);
    case EF_TIME: return is_digit(ch) || (co_info.time_sep[0] && ch == co_info.time_sep[0]);
    case EF_CHOICE:
        for (const char *v = st.f->valid_chars; *v; ++v)
            if (to_upper((uint8_t)*v) == to_upper(ch))
                return true;
        return false;
    default: return false;
    }
}

int convert_case(const edit_state &st, int ch)
{
    if (is_hidden(st))
        return ch;
    if (st.opts & EF_UPPER)
        return to_upper(ch);
    if (st.opts & EF_LOWER)
        return to_lower(ch);
    if (st.opts & EF_CAPS)
        return st.pos == 0 || is_separator(shown(st, st.pos - 1)) ? to_upper(ch) : to_lower(ch);
    return ch;
}

void type_char(edit_state &st, int ch)
{
    if (st.type == EF_NUMBER && (st.opts & EF_NOMINUS) && ch == '-')
        return errtone();
    if (st.insert && !(st.n < st.w && st.w >= 2))
        return errtone();
    if (!accepted(st, ch))
        return errtone();
    ch = convert_case(st, ch);
    if (st.insert && st.pos < st.n) {
        std::memmove(work + st.pos + 1, work + st.pos, st.n - st.pos);
        ++st.n;
    } else if (st.pos == st.n) {
        ++st.n;
    }
    work[st.pos] = (char)ch;
    work[st.n] = '\0';
    draw_field(st);
    if (st.pos < st.w - 1)
        ++st.pos;
}

// A paste typed in: the characters the field takes, up to its width; one
// tone when some were left out.
void paste_text(edit_state &st, const std::string &text)
{
    bool left_out = false, full = false;
    for (char c : text) {
        const int ch = (uint8_t)c;
        full = full || (st.insert && !(st.n < st.w && st.w >= 2));
        if (full || !accepted(st, ch) || (st.type == EF_NUMBER && (st.opts & EF_NOMINUS) && ch == '-')) {
            left_out = true;
            continue;
        }
        const bool last = st.pos == st.w - 1;
        type_char(st, ch);
        full = !st.insert && last;
    }
    if (left_out)
        errtone();
}

void word_left(edit_state &st)
{
    int i = st.pos;
    while (i > 0 && is_separator(shown(st, i - 1)))
        --i;
    while (i > 0 && !is_separator(shown(st, i - 1)))
        --i;
    st.pos = i;
}

void word_right(edit_state &st)
{
    if (st.pos >= st.n - 1)
        return;
    int i = st.pos;
    while (i < st.n && !is_separator(shown(st, i)))
        ++i;
    while (i < st.n && is_separator(shown(st, i)))
        ++i;
    st.pos = i < st.n - 1 ? i : st.n - 1;
}

void remove_at(edit_state &st, int i)
{
    std::memmove(work + i, work + i + 1, st.n - i);
    --st.n;
    draw_field(st);
}

// The text read as an unsigned decimal number lies in min..max. A minus
// sign or a number past 32 bits is refused rather than wrapped around.
bool range_ok(const edit_state &st)
{
    if (st.type != EF_NUMBER || !(st.opts & EF_RANGE))
        return true;
    const char *p = work;
    while (*p == ' ' || (*p >= 9 && *p <= 13))
        ++p;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    uint64_t v = 0;
    for (; is_digit(*p); ++p) {
        v = v * 10 + (*p - '0');
        if (v > UINT32_MAX)
            return false;
    }
    if (negative || *p == '-')
        return false;
    return v >= st.f->min && v <= st.f->max;
}

void copy_to_buffer(const edit_state &st, const char *text) { std::memcpy(st.f->buffer, text, std::strlen(text) + 1); }

// What the working text stores when the field is left: an untouched
// hidden entry keeps the value it had.
const char *leaving_text(const edit_state &st) { return is_hidden(st) && st.n == 0 ? st.entry : work; }

constexpr int KEEP_EDITING = -100;

// Enter, or a key that leaves a form field with result r.
int accept(edit_state &st, bool enter, int r)
{
    copy_to_buffer(st, enter ? work : leaving_text(st));
    if (enter && st.n == 0 && (st.type == EF_YESNO || st.type == EF_CHOICE)) {
        errtone();
        return KEEP_EDITING;
    }
    // A value left as it came is no entry: the field may be left with it,
    // whatever it holds, and what was typed is checked.
    if (!range_ok(st) && std::strcmp(work, st.entry) != 0) {
        errtone();
        return KEEP_EDITING;
    }
    return enter ? st.n : r;
}

// Applies one key; KEEP_EDITING or the edit's result.
int edit_key(edit_state &st, int k, int mode)
{
    const int n = st.n, w = st.w;
    switch (k) {
    case KEY_LEFT: st.pos > 0 ? (void)--st.pos : errtone(); break;
    case KEY_RIGHT: st.pos < n - 1 ? (void)++st.pos : errtone(); break;
    case KEY_HOME: st.pos = 0; break;
    case KEY_END: st.pos = n < w ? n : w - 1; break;
    case KEY_CTRL_LEFT: word_left(st); break;
    case KEY_CTRL_RIGHT: word_right(st); break;
    case KEY_BACKSPACE:
        if (st.pos == 0)
            return errtone(), KEEP_EDITING;
        remove_at(st, --st.pos);
        break;
    case KEY_DEL:
        if (n == 0)
            break;
        if (st.pos >= n)
            return errtone(), KEEP_EDITING;
        remove_at(st, st.pos);
        break;
    case KEY_CTRL_END:
        st.n = st.pos;
        work[st.n] = '\0';
        draw_field(st);
        break;
    case KEY_CTRL_HOME:
        if (is_hidden(st))
            return errtone(), KEEP_EDITING;
        std::memcpy(work, st.entry, std::strlen(st.entry) + 1);
        st.n = (int)std::strlen(work);
        st.pos = 0;
        draw_field(st);
        break;
    case KEY_INS:
        st.insert = !st.insert;
        kb_toggle(KB_INSERT, st.insert);
        set_shape(st.insert);
        break;
    case KEY_F1: show_help(st.f); break;
    case KEY_PASTE: paste_text(st, kb_pasted_text()); break;
    case KEY_ENTER: return accept(st, true, 0);
    case KEY_ESC:
        blank_field(st);
        copy_to_buffer(st, st.entry);
        if (!is_hidden(st)) {
            std::memcpy(work, st.entry, std::strlen(st.entry) + 1);
            st.n = (int)std::strlen(work);
            draw_field(st);
        }
        return KB_ESC;
    case KEY_TAB:
    case KEY_DOWN:
        if (mode == KB_ALONE)
            return errtone(), KEEP_EDITING;
        return accept(st, false, KB_NEXT_FIELD);
    case KEY_SHIFT_TAB:
    case KEY_UP:
        if (mode == KB_ALONE)
            return errtone(), KEEP_EDITING;
        return accept(st, false, KB_PREV_FIELD);
    case KEY_PGUP:
    case KEY_PGDN:
        if (mode != KB_PAGING)
            return errtone(), KEEP_EDITING;
        return accept(st, false, k == KEY_PGUP ? KB_PREV_REC : KB_NEXT_REC);
    case 0: break;
    default:
        if (k >= 256)
            return errtone(), KEEP_EDITING;
        type_char(st, k);
    }
    return KEEP_EDITING;
}

// Reads one key for the field: a left click stands for Enter and records
// its cell, any other key clears it.
int read_field_key(edit_field *f)
{
    int k = next_key();
    if (k == KEY_LCLICK_ENTER) {
        f->click_x = (int16_t)mousex;
        f->click_y = (int16_t)mousey;
        return KEY_ENTER;
    }
    f->click_x = f->click_y = 0;
    return k;
}

// Only white space in the buffer.
bool blank_text(const char *s)
{
    char copy[EF_MAX_WIDTH + 1];
    std::snprintf(copy, sizeof copy, "%s", s);
    return *strip_whitespace(copy) == '\0';
}

int text_field(edit_field *f, int mode)
{
    edit_state st{};
    st.f = f;
    st.type = f->flags & EF_TYPE_MASK;
    st.opts = f->flags & ~EF_TYPE_MASK;
    st.w = f->width;
    // Width 0 promises no room in the buffer, not even for the one character
    // that a Y/N or choice field is forced to.
    if (st.w == 0)
        return KB_BADGEOM;
    if (st.type == EF_YESNO || st.type == EF_CHOICE) {
        st.opts |= EF_UPPER;
        st.w = 1;
    }
    if (st.type == EF_CHOICE && (!f->valid_chars || !*f->valid_chars))
        return KB_BADARGS;

    st.x = con_win_left() - 1 + f->col;
    st.y = con_win_top() - 1 + f->row;
    if (st.w > EF_MAX_WIDTH || f->col == 0 || f->row == 0 || st.x + st.w > SCR_max_cols || st.y > SCR_max_rows)
        return KB_BADGEOM;

    std::unique_ptr<char[]> entry(new (std::nothrow) char[st.w + 1]);
    std::unique_ptr<char[]> row(new (std::nothrow) char[st.w + 1]);
    if (!entry || !row)
        return KB_NOMEM;
    st.entry = entry.get();
    st.row = row.get();

    cursor(0);
    int len = (int)strnlen(f->buffer, st.w);
    f->buffer[len] = '\0';
    std::memcpy(st.entry, f->buffer, len + 1);
    if (st.opts & EF_HIDDEN) {
        f->buffer[0] = '\0';
        st.type = EF_ANY;
        st.opts = EF_HIDDEN;
        len = 0;
    }
    std::memcpy(work, f->buffer, len + 1);
    st.n = len;
    draw_field(st);
    st.pos = 0;
    st.insert = st.w >= 2 && kb_chktoggle(KB_INSERT);
    set_shape(st.insert);

    int result = KEEP_EDITING;
    while (result == KEEP_EDITING) {
        host_set_cursor_pos((uint8_t)(st.x + st.pos), (uint8_t)st.y);
        kb_take_pastes(true);
        int k = read_field_key(f);
        kb_take_pastes(false);
        int letter = kb_isaltletter(k);
        if (mode != KB_ALONE && letter >= 0) {
            // Leaving by a hot key is leaving too: the range holds.
            result = accept(st, false, KB_ALT_BASE + letter);
        } else {
            result = edit_key(st, k, mode);
        }
    }

    if (st.type == EF_NUMBER && blank_text(f->buffer))
        std::memcpy(f->buffer, "0", 2);
    cursor(1);
    return result;
}

// The value of a pick-list field, with the blinking down arrow after it.
void draw_pick_value(const edit_field *f, char *row)
{
    int w = f->width;
    int len = (int)strnlen(f->buffer, w);
    std::memset(row, ' ', w);
    std::memcpy(row, f->buffer, len);
    row[w] = '\0';
    putstrxy(row, f->attr, f->col + 1, f->row + 1);
    putcharxy(DOWN_ARROW, f->attr | 0x80, f->col + 1 + w, f->row + 1);
}

// Copies of the choices for the pop-up, which removes '&' markers from its
// item texts in place: one block holding the pointers and the texts.
char **dup_choices(const edit_field *f)
{
    size_t bytes = f->list_count * sizeof(char *);
    for (int i = 0; i < f->list_count; ++i)
        bytes += std::strlen(f->list[i] ? f->list[i] : "") + 1;
    char **items = static_cast<char **>(std::malloc(bytes));
    if (!items)
        return nullptr;
    char *p = reinterpret_cast<char *>(items + f->list_count);
    for (int i = 0; i < f->list_count; ++i) {
        const char *s = f->list[i] ? f->list[i] : "";
        size_t len = std::strlen(s) + 1;
        std::memcpy(p, s, len);
        items[i] = p;
        p += len;
    }
    return items;
}

// Drops the list down over the value; −7 after a choice or Esc in the
// list, the pop-up's error otherwise.
int drop_list(edit_field *f, windim *lw, uint8_t *flags)
{
    for (;;) {
        char **items = dup_choices(f);
        if (!items)
            return KB_NOMEM;
        std::memset(flags, 0, f->list_count);
        windim w = *lw;
        int r = popup(items, f->list_count, nullptr, &w, nullptr, flags);
        std::free(items);
        if (r >= f->list_count) {
            if (f->help)
                show_help(f);
            continue;
        }
        if (r >= 0) {
            const char *s = f->list[r] ? f->list[r] : "";
            int len = (int)strnlen(s, f->width);
            std::memcpy(f->buffer, s, len);
            f->buffer[len] = '\0';
            return KB_NEXT_FIELD;
        }
        return r == KB_ESC ? KB_NEXT_FIELD : r;
    }
}

// The key's result for a pick-list field, or KEEP_EDITING; alt tells an
// Alt+letter result from an accepted text of that length.
int pick_key(edit_field *f, int k, int mode, windim *lw, uint8_t *flags, bool *alt)
{
    int letter = kb_isaltletter(k);
    *alt = letter >= 0;
    if (*alt)
        return KB_ALT_BASE + letter;
    if (k == KEY_ENTER && f->click_x == f->col + f->width + 1 && f->click_y == f->row + 1) {
        // The click opens the list; it is no click away from the field.
        f->click_x = f->click_y = 0;
        k = KEY_DOWN;
    }
    switch (k) {
    case KEY_TAB:
    case KEY_RIGHT: return KB_NEXT_FIELD;
    case KEY_SHIFT_TAB:
    case KEY_UP:
    case KEY_LEFT: return KB_PREV_FIELD;
    case KEY_ESC: return KB_ESC;
    case KEY_ENTER: return (int)std::strlen(f->buffer);
    case KEY_PGUP:
    case KEY_PGDN:
        if (mode == KB_PAGING)
            return k == KEY_PGUP ? KB_PREV_REC : KB_NEXT_REC;
        errtone();
        return KEEP_EDITING;
    case KEY_F1: show_help(f); return KEEP_EDITING;
    case KEY_DOWN:
        if (!f->list || f->list_count == 0) {
            errtone();
            return KEEP_EDITING;
        }
        return drop_list(f, lw, flags);
    default: return KEEP_EDITING;
    }
}

int pick_field(edit_field *f, int mode)
{
    int w = f->width;
    if (w == 0 || w > EF_MAX_WIDTH || f->col == 0 || f->row == 0 || f->col + w + 1 > SCR_max_cols ||
        f->row + 1 > SCR_max_rows)
        return KB_BADGEOM;
    windim lw{};
    init_windim(&lw, {f->col, f->row, 0, 0, 1, 0, 0, 1});
    std::unique_ptr<uint8_t[]> flags(new (std::nothrow) uint8_t[f->list_count + 1]());
    std::unique_ptr<char[]> row(new (std::nothrow) char[w + 1]);
    if (!flags || !row)
        return KB_NOMEM;

    int len = (int)strnlen(f->buffer, w);
    f->buffer[len] = '\0';
    cursor(0);
    cursor(4);
    draw_pick_value(f, row.get());
    int result = KEEP_EDITING;
    bool alt = false;
    while (result == KEEP_EDITING) {
        result = pick_key(f, read_field_key(f), mode, &lw, flags.get(), &alt);
        if (result == KB_NEXT_FIELD)
            draw_pick_value(f, row.get());
    }
    uint8_t under = SCR_vid_address[((f->row - 1) * SCR_max_cols + (f->col - 1)) * 2 + 1];
    putcharxy(' ', under, f->col + 1 + w, f->row + 1);
    cursor(1);

    if (mode != KB_ALONE)
        return result;
    bool popup_failed = result < 0 && result != KB_ESC && result != KB_PREV_FIELD && result != KB_NEXT_FIELD;
    return alt || popup_failed ? 0 : (int)std::strlen(f->buffer);
}

}  // namespace

int kb_input(edit_field *field, int mode)
{
    if (!field || !field->buffer)
        return KB_BADARGS;
    if (field->attr == 0)
        field->attr = derived_attr();
    if (field->flags == EF_PICKLIST)
        return pick_field(field, mode);
    return text_field(field, mode);
}
