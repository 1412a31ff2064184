// Menus: record set-up, drawing, the menu loop, help tips and colours.
#include "ui/menu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/cursor.h"
#include "ui/keybd.h"
#include "ui/mouse.h"
#include "ui/strutils.h"
#include "ui/video.h"

uint8_t MENU_mbar_wa = 0x47;
uint8_t MENU_mbar_ba = 0x47;
uint8_t MENU_user_wa = 0x2F;
uint8_t MENU_user_ba = 0x0E;
uint8_t MENU_mbar_y0 = 1;
uint8_t MENU_mbar_y1 = 3;
uint8_t MENU_user_y0 = 4;
uint8_t MENU_mbar_border = 4;
uint8_t MENU_user_border = 1;
uint8_t MENU_hilite = 0x3F;
uint8_t MENU_htip_attrib = 0x4F;

uint8_t MENU_htip_x = 0;
uint8_t MENU_htip_y = 0;

namespace {

// CP437 characters of the menu.
constexpr uint8_t CH_CHECK = 251;
constexpr uint8_t CH_ARROW = 16;
constexpr char SEPARATOR_TEXT[] = "<separator>";
constexpr char DIALOG_TAIL[] = " ...";

constexpr uint8_t NO_HOTKEY = 0xFF;
constexpr int NO_ITEM = -1;  // no item found

uint8_t upper(uint8_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

uint8_t clamp8(long v) { return v < 0 ? 0 : v > 0xFF ? 0xFF : static_cast<uint8_t>(v); }

bool selectable(const menu_frame *m, int i) { return (m->flags[i] & (MI_DISABLED | MI_SEPARATOR)) == 0; }

// Flags the item as a separator or a dialog item by its text.
void mark_item(char *text, uint8_t *flag)
{
    size_t n = strlen(text);
    size_t tail = sizeof DIALOG_TAIL - 1;
    if (strcmp(text, SEPARATOR_TEXT) == 0)
        *flag |= MI_SEPARATOR;
    if (n > 3 && n >= tail && strcmp(text + n - tail, DIALOG_TAIL) == 0)
        *flag |= MI_DIALOG;
}

// Removes the markers of a label in place; the marked character, or the
// first one when there is none.
char *take_hotkey(char *text)
{
    char *hot = del_amptok(text);
    return hot ? hot : text;
}

int build_hotkeys(menu_frame *m)
{
    m->hotkeys = static_cast<uint8_t *>(malloc(m->count + 1u));
    m->hotpos = static_cast<uint8_t *>(malloc(m->count));
    if (!m->hotkeys || !m->hotpos) {
        free_menu_frame(m);
        return MENU_NOMEM;
    }
    for (int i = 0; i < m->count; ++i) {
        char *text = m->items[i];
        mark_item(text, &m->flags[i]);
        char *hot = take_hotkey(text);
        if (selectable(m, i)) {
            m->hotkeys[i] = upper(static_cast<uint8_t>(*hot));
            m->hotpos[i] = clamp8(hot - text + 1);
        } else {
            m->hotkeys[i] = NO_HOTKEY;
            m->hotpos[i] = NO_HOTKEY;
        }
    }
    m->hotkeys[m->count] = 0;
    return MENU_OK;
}

// Whether the cells for the menu's background could be had at all. A menu
// too large for any screen passes here and fails when it is placed.
bool background_fits_memory(const menu_frame *m)
{
    windim w;
    menu_windim(m, 1, 1, &w);
    if (w.x1 < w.x0 || w.y1 < w.y0)
        return true;
    int s = w.shadow ? 1 : 0;
    size_t cells = size_t(w.x1 - w.x0 + 1 + s) * size_t(w.y1 - w.y0 + 1 + s);
    void *block = malloc(cells * 2);
    free(block);
    return block != nullptr;
}

// The characters that join a menu's top corners to a double-line frame
// under them; 0 leaves a corner as drawn.
void junctions(uint8_t border, uint8_t under_left, uint8_t under_right, uint8_t *left, uint8_t *right)
{
    struct row {
        uint8_t under, single_left, single_right, double_left, double_right;
    };
    static constexpr row table[] = {
        {188, 198, 185, 204, 185},
        {200, 204, 209, 204, 204},
        {205, 209, 209, 203, 203},
    };
    *left = *right = 0;
    if (border < 1 || border > 4)
        return;
    bool doubled = border >= 3;
    for (const row &r : table) {
        if (under_left == r.under)
            *left = doubled ? r.double_left : r.single_left;
        if (under_right == r.under)
            *right = doubled ? r.double_right : r.single_right;
    }
}

void unhilite_row(const menu_frame *m, int x, int y, int width, int i)
{
    unhilitea(x, y + i, width, m->hotpos[i], menu_hot_attr());
}

void hilite_row(int x, int y, int width, int i) { hilitea(x, y + i, width, *hilite_attr); }

void draw_items(const menu_frame *m, const windim *w, int x, int y, int width)
{
    for (int i = 0; i < m->count; ++i) {
        if (m->flags[i] & MI_SEPARATOR) {
            for (int k = 0; k < width; ++k)
                putcharxy(w->hline, w->wa, x + k, y + i);
        } else {
            putstrxy(m->items[i], w->wa, x + 1, y + i);
        }
        if (m->flags[i] & MI_CHECKED)
            putcharxy(CH_CHECK, MENU_mbar_wa, x + width - 2, y + i);
        if (m->flags[i] & MI_DIALOG)
            putcharxy(CH_ARROW, MENU_mbar_wa, x + width - 1, y + i);
        unhilite_row(m, x, y, width, i);
    }
}

// The next selectable item from i in direction dir, i itself first, with
// wrap-around; NO_ITEM when there is none.
int next_selectable(const menu_frame *m, int i, int dir)
{
    for (int n = 0; n < m->count; ++n) {
        if (selectable(m, i))
            return i;
        i = (i + dir + m->count) % m->count;
    }
    return NO_ITEM;
}

// The selectable item whose hot key is c, or NO_ITEM.
int hotkey_item(const menu_frame *m, uint8_t c)
{
    uint8_t key = upper(c);
    for (int i = 0; i < m->count; ++i)
        if (m->hotkeys[i] == key)
            return selectable(m, i) ? i : NO_ITEM;
    return NO_ITEM;
}

bool on_title(const menu_frame *m, int mx, int my)
{
    if (!m->title)
        return false;
    int len = static_cast<int>(strlen(m->title));
    return my == m->ty && mx >= m->tx && mx < m->tx + len;
}

struct loop_area {
    int x, y, width, rows;
    bool contains(int mx, int my) const { return mx >= x && mx < x + width && my >= y && my < y + rows; }
};

// Where a key moves the current item: the candidate and the direction in
// which an unselectable candidate is passed over. Other keys move nothing.
void key_move(uint16_t key, int cur, int count, int lr_mode, int *cand, int *dir)
{
    if (lr_mode == MENU_LR_MOVE) {
        if (key == KEY_LEFT)
            key = KEY_UP;
        if (key == KEY_RIGHT)
            key = KEY_DOWN;
    }
    switch (key) {
    case KEY_HOME:
    case KEY_PGUP:
        *cand = 0;
        *dir = 1;
        break;
    case KEY_END:
    case KEY_PGDN:
        *cand = count - 1;
        *dir = -1;
        break;
    case KEY_UP:
        *cand = cur - 1;
        *dir = -1;
        break;
    case KEY_DOWN:
    case KEY_SPACE:
        *cand = cur + 1;
        *dir = 1;
        break;
    default: break;
    }
}

// One event of the menu loop: true with *result set when it ends the loop;
// *cand and *dir say where the current item moves.
bool menu_event(menu_frame *m, const loop_area &a, int lr_mode, uint16_t key, int mx, int my, int cur, int *cand,
                int *dir, int *result)
{
    if (key & 0xFF) {
        if (key == KEY_LCLICK) {
            if (m->count == 0 && on_title(m, mx, my)) {
                *result = 0;
                return true;
            }
            if (m->count > 0 && a.contains(mx, my) && selectable(m, my - a.y)) {
                *cand = *result = my - a.y;
                return true;
            }
            return false;
        }
        int hit = m->count > 0 ? hotkey_item(m, key & 0xFF) : NO_ITEM;
        if (hit != NO_ITEM) {
            *cand = *result = hit;
            return true;
        }
        if (key == KEY_ENTER) {
            *result = cur;
            return true;
        }
        if (key == KEY_ESC) {
            *result = MENU_ESC;
            return true;
        }
        if (key == KEY_SPACE && m->count > 0)
            key_move(key, cur, m->count, lr_mode, cand, dir);
        return false;
    }
    if (key == KEY_F1) {
        *result = m->count > 0 ? m->count + cur : 1;
        return true;
    }
    if (lr_mode == MENU_LR_LEAVE && (key == KEY_LEFT || key == KEY_RIGHT)) {
        *result = key;
        return true;
    }
    if (m->count > 0)
        key_move(key, cur, m->count, lr_mode, cand, dir);
    return false;
}

// The menu loop over the rows at (x, y), width cells wide.
int menu_loop(menu_frame *m, int x, int y, int width, int lr_mode)
{
    cursor(0);
    cursor(4);
    loop_area a{x, y, width, m->count};
    int cur = 0;
    if (m->count > 0) {
        cur = m->current < m->count ? m->current : 0;
        if (!selectable(m, cur))
            cur = next_selectable(m, 0, 1);
        if (cur == NO_ITEM) {
            cursor(1);
            return MENU_NONE;
        }
        hilite_row(x, y, width, cur);
    }
    int result = 0;
    bool done = false;
    while (!done) {
        int prev = cur;
        if (m->tips && m->count > 0)
            disp_helptip(m->tips[cur]);
        uint16_t key = readkeyw();
        if (key == KEY_RESIZE) {
            result = MENU_RESIZED;
            break;
        }
        int mx = mousex, my = mousey;
        int cand = cur, dir = 0;
        done = menu_event(m, a, lr_mode, key, mx, my, cur, &cand, &dir, &result);
        if (m->count == 0 || (done && result == MENU_ESC))
            continue;
        // A motion of the pointer takes the highlight to its row; a key moves
        // from the current item wherever the pointer rests, since on today's
        // screens it is the desktop's and rests anywhere. An item just chosen
        // stays current, so that a pull-down reopens on it.
        if (!done && key == 0 && a.contains(mx, my) && my - y != prev) {
            cand = my - y;
            dir = 0;
        }
        if (cand >= m->count)
            cand = 0;
        if (cand < 0)
            cand = m->count - 1;
        if (!selectable(m, cand)) {
            if (dir == 0)
                dir = cand > prev ? 1 : -1;
            cand = next_selectable(m, cand, dir);
        }
        cur = cand;
        if (cur != prev) {
            unhilite_row(m, x, y, width, prev);
            hilite_row(x, y, width, cur);
        }
    }
    m->current = static_cast<uint16_t>(cur);
    if (result == MENU_ESC && m->tips)
        disp_helptip(" ");
    cursor(1);
    return result;
}

}  // namespace

void startup_menu()
{
    if (get_vidmode() == 7) {
        MENU_mbar_wa = MENU_mbar_ba = MENU_user_wa = MENU_user_ba = 0x07;
        MENU_hilite = MENU_htip_attrib = 0x7F;
    }
    hilite_attr = &MENU_hilite;
    unhilite_attr = &MENU_mbar_wa;
}

namespace {
[[maybe_unused]] const bool menu_started = (startup_menu(), true);
}

int init_menu_frame(menu_frame *m, char *title, char **items, int count, uint8_t *flags, const char *const *tips,
                    const windim *w)
{
    if (!m || !items || !w || count < 0 || count > 0xFFFF)
        return MENU_RANGE;
    if (!flags)
        return MENU_NONE;
    for (int i = 0; i < count; ++i)
        if (!items[i])
            return MENU_RANGE;
    *m = {};
    m->title = title;
    if (title) {
        char *hot = take_hotkey(title);
        m->hot = upper(static_cast<uint8_t>(*hot));
        m->hot_pos = clamp8(hot - title);
    }
    m->count = static_cast<uint16_t>(count);
    m->flags = flags;
    m->items = items;
    m->tips = tips;
    m->wa = w->wa;
    m->x0 = m->tx = w->x0;
    m->y0 = m->ty = w->y0;
    m->border = w->border;
    m->ba = w->ba;
    m->shadow = w->shadow;
    if (count == 0)
        return MENU_OK;
    int r = build_hotkeys(m);
    if (r < 0)
        return r;
    if (!background_fits_memory(m)) {
        free_menu_frame(m);
        return MENU_NOMEM;
    }
    return MENU_OK;
}

void free_menu_frame(menu_frame *m)
{
    free(m->hotkeys);
    free(m->hotpos);
    m->hotkeys = m->hotpos = nullptr;
}

uint8_t menu_hot_attr() { return (*unhilite_attr & 0x70) | 0x0F; }

int menu_bar_width(const menu_frame *m)
{
    size_t longest = 0;
    bool marks = false;
    for (int i = 0; i < m->count; ++i) {
        longest = std::max(longest, strlen(m->items[i]));
        if (m->flags[i] & (MI_CHECKED | MI_DIALOG))
            marks = true;
    }
    return static_cast<int>(std::min<size_t>(longest, 0xFFFF)) + (marks ? 3 : 0) + 2;
}

void menu_windim(const menu_frame *m, int x0, int y0, windim *w)
{
    init_windim(w, {x0, y0, 0, 0, m->border, m->ba, m->wa, m->shadow, -1});
    int width = menu_bar_width(m);
    int b = m->border ? 1 : 0;
    // A menu wider or taller than any screen is left with corners that fail
    // validation, rather than wrapped round to a size that fits.
    if (x0 + width - 1 + 2 * b > 0xFF || y0 + m->count - 1 + 2 * b > 0xFF)
        return;
    calc_widlen(w, m->count, width - 2);
}

int show_menu(menu_frame *m, const char *title, int lr_mode)
{
    close_menu(m);
    if (m->count == 0)
        return menu_loop(m, 0, 0, 0, lr_mode);
    windim w;
    menu_windim(m, m->x0, m->y0, &w);
    if (!valid_windim(&w))
        return MENU_RANGE;
    uint8_t jl, jr;
    junctions(w.border, getcharxy(w.x0, w.y0), getcharxy(w.x1, w.y0), &jl, &jr);
    int status = 0;
    saved_video *sv = create_window(title, WIN_SAVE, &status, &w);
    if (!sv)
        return status;
    if (jl)
        putcharxy(jl, w.ba, w.x0, w.y0);
    if (jr)
        putcharxy(jr, w.ba, w.x1, w.y0);
    int b = w.border ? 1 : 0;
    int width = menu_bar_width(m);
    draw_items(m, &w, w.x0 + b, w.y0 + b, width);
    m->save = sv;
    return menu_loop(m, w.x0 + b, w.y0 + b, width, lr_mode);
}

void close_menu(menu_frame *m)
{
    restore_video(m->save);
    m->save = nullptr;
}

int popup(char **items, int count, const char *title, const windim *w, const char *const *tips, uint8_t *flags)
{
    // The title is shown without its markers; a copy spares the caller's text.
    char *title_copy = nullptr;
    if (title && !(title_copy = strdup(title)))
        return MENU_NOMEM;
    menu_frame m;
    int r = init_menu_frame(&m, title_copy, items, count, flags, tips, w);
    if (r == 0) {
        r = show_menu(&m, m.title, MENU_LR_MOVE);
        close_menu(&m);
        free_menu_frame(&m);
    }
    free(title_copy);
    return r;
}

std::string menu_literal(std::string_view text)
{
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}

void disp_helptip(const char *text)
{
    if (!text || MENU_htip_x == 0 || MENU_htip_y == 0)
        return;
    int len = std::min<int>(SCR_max_cols, 80) - 2 * (MENU_htip_x - 1);
    if (len <= 0)
        return;
    char line[81];
    snprintf(line, sizeof line, "%-*.*s", len, len, text);
    putstrxy(line, MENU_htip_attrib, MENU_htip_x, MENU_htip_y);
}

void menu_errmsg(int code)
{
    static const char *const messages[] = {
        "Escape abort.",
        "Range error.",
        "Out of memory.",
        "No selectable menu options.",
        "No selection made (l/r arrow escape).",
    };
    if (code <= -1 && code >= -5)
        fprintf(stderr, "\n\a%s\n", messages[-code - 1]);
    else
        fprintf(stderr, "\n\aUnknown error #%d.\n", code);
}
