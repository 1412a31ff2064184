// Scrolling pick lists: drawing the page, the highlight bar, marks and the
// type-ahead text, and the list loop over keys and mouse events.
#include "ui/picklist.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/cursor.h"
#include "ui/keybd.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/strutils.h"
#include "ui/video.h"

int16_t *picklist = nullptr;

void free_picklist()
{
    std::free(picklist);
    picklist = nullptr;
}

namespace {

constexpr uint8_t CH_UP = 24, CH_DOWN = 25, CH_CHECK = 251;
constexpr uint16_t KEY_F5 = 0x3F00;

// A list on the screen: its window, where its rows start, the page and the
// highlight, and the text typed so far.
struct popup_state {
    scroll_list *l;
    windim w;
    int x, y;  // first inside column and row
    int bar;   // cells of the highlight bar
    int top = 0, sel = 0;
    std::string typed;

    int shown() const { return std::min(l->rows, l->count - top); }
    bool in_columns(int mx) const { return mx >= x && mx < x + bar; }
};

void draw_page(const popup_state &s)
{
    for (int r = 0; r < s.l->rows; r++) {
        const int y = s.y + r;
        for (int i = 0; i < s.bar; i++)
            putcharxy(' ', s.w.wa, s.x + i, y);
        const int item = s.top + r;
        if (item >= s.l->count)
            continue;
        putstrxy(s.l->items[item], s.w.wa, s.x + 1, y);
        if (picklist[item])
            putcharxy(CH_CHECK, s.w.wa, s.x + s.l->width, y);
    }
}

void light_row(const popup_state &s, int row, bool on) { hilitea(s.x, s.y + row, s.bar, on ? *hilite_attr : s.w.wa); }

// The type-ahead text on the bottom frame, or the frame again where a
// longer text stood.
void draw_typed(const popup_state &s, size_t erase)
{
    if (!s.w.border)
        return;
    for (size_t i = 0; i < erase; i++)
        putcharxy(s.w.hline, s.w.ba, s.w.x0 + 1 + i, s.w.y1);
    putstrxy(s.typed.c_str(), s.w.ba, s.w.x0 + 1, s.w.y1);
}

void clear_typed(popup_state &s)
{
    const size_t n = s.typed.size();
    s.typed.clear();
    draw_typed(s, n);
}

bool starts_with_nocase(const char *item, const std::string &text)
{
    for (size_t i = 0; i < text.size(); i++) {
        if (!item[i])
            return false;
        if (std::tolower(static_cast<unsigned char>(item[i])) != std::tolower(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// The first item that starts with the text, whatever the letter case, or -1.
int find_typed(const scroll_list *l, const std::string &text)
{
    for (int i = 0; i < l->count; i++)
        if (starts_with_nocase(l->items[i], text))
            return i;
    return -1;
}

// Where an event moves the page and the highlight.
struct step {
    int top, sel;
    bool keep = false;  // a new page keeps this row lit, not the first
};

// Spacebar on a row: toggles its mark, then one row down.
void space(popup_state &s, int row, step *m)
{
    if (s.l->multi) {
        picklist[s.top + row] ^= 1;
        draw_page(s);
    }
    m->sel = row + 1;
}

int marked(const scroll_list *l)
{
    int n = 0;
    for (int i = 0; i < l->count; i++)
        n += picklist[i] != 0;
    return n;
}

// Enter on a row: the number marked, or the row's item marked alone.
int accept(const popup_state &s, int row)
{
    const int n = marked(s.l);
    if (n > 0)
        return n;
    picklist[s.top + row] = 1;
    return 1;
}

// A left click: 0 to go on, or the list's result.
int click(popup_state &s, int mx, int my, step *m)
{
    const bool scrolls = s.l->rows < s.l->count && s.w.border;
    if (scrolls && mx == s.w.x1 && (my == s.w.y0 + 1 || my == s.w.y1 - 1)) {
        m->sel = my == s.w.y0 + 1 ? s.sel - s.l->rows : s.sel + s.l->rows;
        if (m->sel + s.top < 0)
            *m = {0, 0};
        return 0;
    }
    if (!s.in_columns(mx) || my < s.y || my >= s.y + s.shown()) {
        errtone();
        return 0;
    }
    const int row = my - s.y;
    if (!s.l->multi)
        return accept(s, row);
    space(s, row, m);
    return 0;
}

// A character: 0 to go on, or the list's result.
int character(popup_state &s, uint16_t key, int mx, int my, step *m)
{
    const uint8_t c = static_cast<uint8_t>(key & 0xFF);
    if (key == KEY_LCLICK)
        return click(s, mx, my, m);
    if (c == KEY_BACKSPACE) {
        clear_typed(s);
    } else if (c == KEY_ENTER) {
        return accept(s, s.sel);
    } else if (c == KEY_ESC) {
        return PICK_ESC;
    } else if (c == KEY_SPACE) {
        space(s, s.sel, m);
    } else if (s.typed.size() < static_cast<size_t>(s.l->width)) {
        s.typed += static_cast<char>(c);
        const int found = find_typed(s.l, s.typed);
        if (found >= 0) {
            // The item found comes to the top, as far as a full page allows.
            const int top = std::min(found, s.l->count - s.l->rows);
            *m = {top, found - top, true};
            draw_typed(s, 0);
        } else {
            s.typed.pop_back();
        }
    }
    return 0;
}

// An extended key or a mouse movement.
void extended(popup_state &s, uint16_t key, step *m)
{
    clear_typed(s);
    const int rows = s.l->rows;
    switch (key) {
    case KEY_F1:
        if (s.l->help && s.l->help_win) {
            s.l->help_win->x0 = s.l->help_win->y0 = 0;
            msgbox(s.l->help, s.l->help_win);
        }
        break;
    case KEY_F5:
        if (!s.l->multi)
            break;
        for (int i = 0; i < s.l->count; i++)
            picklist[i] ^= 1;
        draw_page(s);
        break;
    case KEY_UP:
    case KEY_LEFT: m->sel = s.sel - 1; break;
    case KEY_DOWN:
    case KEY_RIGHT: m->sel = s.sel + 1; break;
    case KEY_PGUP:
        m->sel = s.sel - rows;
        if (s.top + m->sel < 0)
            *m = {0, 0};
        break;
    case KEY_HOME: *m = {0, 0}; break;
    case KEY_END: *m = {s.l->count - rows, rows - 1, true}; break;
    case KEY_PGDN: m->sel = s.sel + rows; break;
    default: break;
    }
}

// The pointer resting over the list moves the highlight: onto its row, or
// up one from the frame above the first row.
void follow_pointer(const popup_state &s, int mx, int my, step *m)
{
    if (!s.in_columns(mx) || my >= s.y + s.shown() || my < s.w.y0)
        return;
    m->sel = my < s.y ? s.sel - 1 : my - s.y;
}

// Takes the move: a highlight that would leave the list stays; one that
// leaves the page scrolls it.
void apply(popup_state &s, step m)
{
    if (m.top + m.sel < 0 || m.top + m.sel >= s.l->count)
        m.sel = s.sel;
    if (m.sel < 0 || m.sel > s.l->rows - 1) {
        m.top += m.sel;
        m.sel = 0;
    }
    if (m.top != s.top) {
        s.top = m.top;
        draw_page(s);
        if (!m.keep)
            m.sel = 0;
    }
    light_row(s, s.sel, false);
    s.sel = m.sel;
    light_row(s, s.sel, true);
}

int run_list(popup_state &s)
{
    light_row(s, 0, true);
    for (;;) {
        const uint16_t key = readkeyw();
        const int mx = mousex, my = mousey;
        if (s.l->alt_letters && (key & 0xFF) == 0 && kb_isaltletter(key) >= 0) {
            s.l->alt_letter = kb_isaltletter(key);
            return PICK_LETTER;
        }
        step m{s.top, s.sel};
        if (key & 0xFF) {
            const int r = character(s, key, mx, my, &m);
            if (r != 0)
                return r;
        } else {
            extended(s, key, &m);
            if (key == 0)
                follow_pointer(s, mx, my, &m);
        }
        apply(s, m);
    }
}

// Places a window the caller left unplaced in the middle of the screen.
void centre(windim *w)
{
    const int width = w->x1 - w->x0 + 1, height = w->y1 - w->y0 + 1;
    const int x0 = std::max(1, (SCR_max_cols - width) / 2 + 1), y0 = std::max(1, (SCR_max_rows - height) / 2 + 1);
    w->x1 = static_cast<uint8_t>(w->x1 - w->x0 + x0);
    w->y1 = static_cast<uint8_t>(w->y1 - w->y0 + y0);
    w->x0 = static_cast<uint8_t>(x0);
    w->y0 = static_cast<uint8_t>(y0);
}

}  // namespace

int scroll_popup(scroll_list *list, const char *title, windim *w)
{
    list->alt_letter = -1;
    if (list->count <= 0)
        return PICK_NONE;
    if (list->rows > list->count || list->rows <= 0)
        list->rows = list->count;
    if (list->sorted)
        std::sort(
            list->items, list->items + list->count, [](const char *a, const char *b) { return std::strcmp(a, b) < 0; });
    list->width = max_strlen(list->items, list->count) + 2;

    const bool unplaced = w->x0 == 0 || w->y0 == 0;
    if (unplaced)
        w->x0 = w->y0 = 1;
    calc_widlen(w, list->rows, list->width);
    if (unplaced)
        centre(w);
    int status = 0;
    saved_video *bg = create_window(title, WIN_SAVE, &status, w);
    if (!bg)
        return status;
    if (w->border && list->rows < list->count) {
        putcharxy(CH_UP, w->ba, w->x1, w->y0 + 1);
        putcharxy(CH_DOWN, w->ba, w->x1, w->y1 - 1);
    }
    free_picklist();
    picklist = static_cast<int16_t *>(std::calloc(static_cast<size_t>(list->count), sizeof *picklist));
    if (!picklist) {
        std::fprintf(stderr, "Failed picklist alloc!\n");
        restore_video(bg);
        return PICK_NOMEM;
    }
    const int b = w->border ? 1 : 0;
    popup_state s{list, *w, w->x0 + b, w->y0 + b, list->width + 2, 0, 0, {}};
    cursor(0);
    cursor(4);
    draw_page(s);
    const int r = run_list(s);
    cursor(1);
    restore_video(bg);
    return r;
}
