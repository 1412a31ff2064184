// Forms. The controls of the open form make a circular, doubly linked
// ring in field order; the ring is rebuilt on every call and freed before
// every return, while the window itself stays open across paging results.
#include "ui/forms.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sysutil/fatalerr.h"
#include "ui/conio.h"
#include "ui/cursor.h"
#include "ui/keybd.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/strutils.h"
#include "ui/video.h"

const char *user_fcn_hkeys = nullptr;
user_fcn_t user_fcn[DLG_MAX_USER_FCN] = {};

namespace {

constexpr int MOVE_PREV = KEY_LEFT;
constexpr int MOVE_NEXT = KEY_RIGHT;
constexpr int TEXT_CONTROL = 2;
constexpr uint8_t NO_HOT_POS = 255;
constexpr uint8_t UP_ARROW = 24;
constexpr uint8_t DOWN_ARROW = 25;

struct dlg_control;
using handler_t = int (*)(dlg_control *);

struct dlg_control {
    int kind;
    dlg_field field;   // col, row: the value's screen cell
    windim window;     // x0, y0: the prompt inside the window
    uint8_t x, y;      // the prompt's screen cell
    int bar_width;     // prompt length without '&' marks
    uint8_t hot_char;  // 0: never selected
    uint8_t hot_pos;
    int items;
    handler_t handler;
    dlg_control *prev, *next;
};

dlg_control *current_ctl = nullptr;
dlg_control *ring_head = nullptr;
int changed_flag = 0;
int new_window = 1;
int paging_mode = KB_FORM;
saved_video *saved_bg = nullptr;
user_fcn_t pending_fcn = nullptr;
int mark_col = 0, mark_up_row = 0, mark_down_row = 0;

bool selectable(const dlg_control *c) { return c->hot_char != 0; }

// How many of n cells from column x lie on the screen (0 when x is off it).
int on_screen(int x, int n)
{
    if (x < 1 || x > SCR_max_cols)
        return 0;
    return std::min(n, SCR_max_cols - x + 1);
}

void hilite_prompt(const dlg_control *c)
{
    hilitea(c->x, c->y, (uint8_t)on_screen(c->x, c->bar_width), menu_hot_attr());
}

void unhilite_prompt(const dlg_control *c)
{
    unhilitea(c->x, c->y, (uint8_t)on_screen(c->x, c->bar_width), c->hot_pos, menu_hot_attr());
}

// Writes at most n characters of s, none past the screen's right edge.
void put_clipped(const char *s, uint8_t attr, int x, int y, int n)
{
    if (y < 1 || y > SCR_max_rows)
        return;
    char row[256];
    int len = (int)strnlen(s, on_screen(x, n));
    std::memcpy(row, s, len);
    row[len] = '\0';
    putstrxy(row, attr, x, y);
}

void *need_memory(size_t bytes)
{
    void *p = std::malloc(bytes);
    if (!p)
        fatal_perror("FORMS");
    return p;
}

// The value in its cells: blanks in the frame's colour on the window's
// background, then the text (blanks for a hidden field) in wa.
void draw_value(dlg_control *c)
{
    edit_field &f = c->field.field;
    if (f.width == 0)
        f.width = (uint16_t)std::min<size_t>(std::strlen(f.buffer), EF_MAX_WIDTH);
    const windim &w = c->window;
    char *cells = static_cast<char *>(need_memory(f.width + 1u));
    std::memset(cells, ' ', f.width);
    cells[f.width] = '\0';
    put_clipped(cells, (w.wa & 0x70) | (w.ba & 0x0F), f.col, f.row, f.width);
    const char *text = f.buffer;
    if (selectable(c) && (f.flags & EF_HIDDEN)) {
        cells[strnlen(f.buffer, f.width)] = '\0';
        text = cells;
    }
    put_clipped(text, w.wa, f.col, f.row, f.width);
    std::free(cells);
}

// The control whose prompt spans the cell, if it is selectable.
dlg_control *control_at(int x, int y)
{
    dlg_control *c = ring_head;
    do {
        if (selectable(c) && c->y == y && x >= c->x && x <= c->x + c->bar_width)
            return c;
        c = c->next;
    } while (c != ring_head);
    return nullptr;
}

// The selectable control whose hot key is Alt letter i.
dlg_control *control_for_letter(int i)
{
    dlg_control *c = ring_head;
    do {
        int hot = c->hot_char;
        if (hot >= 'a' && hot <= 'z')
            hot -= 'a' - 'A';
        if (selectable(c) && hot >= 'A' && hot <= 'Z' && kb_alt_alpha[hot - 'A'] == kb_alt_alpha[i])
            return c;
        c = c->next;
    } while (c != ring_head);
    return nullptr;
}

// Where an edit ended by a left click goes: -7 after making the control
// before a clicked prompt current, a page mark's result, or 0 (refused).
int click_target(const edit_field &e)
{
    if (dlg_control *t = control_at(e.click_x, e.click_y)) {
        current_ctl = t->prev;
        return KB_NEXT_FIELD;
    }
    return paging_mode == KB_PAGING ? valid_updn_msel(e.click_x, e.click_y) : 0;
}

// Where an Alt+letter goes: -7 towards the field with that hot key, a
// pending user function (result unchanged), or 0 (refused).
int letter_target(int r)
{
    int i = r - KB_ALT_BASE;
    if (i > 25)
        return 0;
    if (dlg_control *t = control_for_letter(i)) {
        current_ctl = t->prev;
        return KB_NEXT_FIELD;
    }
    if (user_fcn_hkeys)
        if (const char *p = std::strchr(user_fcn_hkeys, 'A' + i); p && p - user_fcn_hkeys < DLG_MAX_USER_FCN)
            if ((pending_fcn = user_fcn[p - user_fcn_hkeys]))
                return r;
    return 0;
}

bool same_text(const char *work, const char *value, int width)
{
    size_t n = strnlen(value, width);
    return std::strlen(work) == n && std::memcmp(work, value, n) == 0;
}

// Edits one field: the line editor on a working copy of the value, until
// an ending key that the form acts on.
int text_handler(dlg_control *c)
{
    edit_field &f = c->field.field;
    char *value = f.buffer;
    size_t room = f.width ? f.width + 1u : std::strlen(value) + 1;
    char *work = static_cast<char *>(std::malloc(room));
    if (!work)
        return KB_NOMEM;
    size_t len = strnlen(value, room - 1);
    std::memcpy(work, value, len);
    work[len] = '\0';

    edit_field e = f;
    e.buffer = work;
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
        r = kb_input(&e, paging_mode);
        pending_fcn = nullptr;
        if (!changed_flag && !same_text(work, value, room - 1))
            changed_flag = 1;
        if (r == KB_BADGEOM || r == KB_NOMEM)
            break;
        if (e.click_x || e.click_y) {
            r = click_target(e);
            if (r == 0) {
                errtone();
                continue;
            }
        }
        if (r <= 80)
            break;
        r = letter_target(r);
        if (r != 0)
            break;
        errtone();
    }

    std::memcpy(value, work, std::strlen(work) + 1);
    std::free(work);
    draw_value(c);

    switch (r) {
    case KB_PREV_REC:
    case KB_NEXT_REC:
    case KB_ESC: return r;
    case KB_NEXT_FIELD: return MOVE_NEXT;
    case KB_PREV_FIELD: return MOVE_PREV;
    default: return 0;
    }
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

void free_ring()
{
    if (!ring_head)
        return;
    dlg_control *c = ring_head;
    do {
        dlg_control *next = c->next;
        std::free(c);
        c = next;
    } while (c != ring_head);
    ring_head = current_ctl = nullptr;
}

// Builds the control of field i at the end of the ring and draws it.
bool add_control(const windim *w, dlg_field *field)
{
    dlg_control *c = static_cast<dlg_control *>(std::calloc(1, sizeof(dlg_control)));
    if (!c)
        return false;
    c->kind = TEXT_CONTROL;
    c->field = *field;
    c->window = *w;
    c->window.x0 = field->field.col;
    c->window.y0 = field->field.row;
    c->items = 1;
    c->handler = text_handler;

    char *hot = nullptr;
    char *prompt = strip_amptok(field->prompt ? field->prompt : "", &hot);
    if (!prompt)
        fatal_perror("FORMS");
    bool display_only = field->field.flags == DLG_DISPLAY_ONLY;
    c->bar_width = (int)std::strlen(prompt);
    c->hot_char = display_only || !*hot ? 0 : (uint8_t)*hot;
    c->hot_pos = display_only ? NO_HOT_POS : (uint8_t)(hot - prompt);

    if (ring_head) {
        c->prev = ring_head->prev;
        c->next = ring_head;
        ring_head->prev->next = c;
        ring_head->prev = c;
    } else {
        ring_head = c->prev = c->next = c;
    }

    int dx = con_win_left() - 1, dy = con_win_top() - 1;
    c->x = (uint8_t)(field->field.col + dx);
    c->y = (uint8_t)(field->field.row + dy);
    c->field.field.col = (uint8_t)(field->field.col + c->bar_width + 3 + dx);
    c->field.field.row = (uint8_t)(field->field.row + dy);

    uint8_t prompt_attr = display_only ? (w->wa & 0x70) | (w->ba & 0x0F) : w->wa;
    put_clipped(prompt, prompt_attr, c->x, c->y, c->bar_width);
    std::free(prompt);
    if (selectable(c))
        unhilite_prompt(c);
    draw_value(c);
    return true;
}

dlg_control *next_selectable(dlg_control *c, bool forward)
{
    dlg_control *start = c;
    do {
        c = forward ? c->next : c->prev;
    } while (!selectable(c) && c != start);
    return c;
}

// The form's loop: handlers and user functions until a result that is not
// a move between fields.
int run_controls(dlg_field *fields, char **values, int count)
{
    current_ctl = ring_head;
    if (!selectable(current_ctl))
        current_ctl = next_selectable(current_ctl, true);
    if (!selectable(current_ctl))
        return DLG_NOTHING_SELECTABLE;
    int r;
    do {
        // A hot key or a click moves current_ctl inside the handler: the
        // prompt lit is the one put out.
        dlg_control *editing = current_ctl;
        hilite_prompt(editing);
        r = editing->handler(editing);
        unhilite_prompt(editing);
        if (user_fcn_t fn = pending_fcn) {
            pending_fcn = nullptr;
            r = fn(fields, values, count);
        } else if (r == MOVE_PREV) {
            current_ctl = next_selectable(current_ctl, false);
        } else if (r == MOVE_NEXT) {
            current_ctl = next_selectable(current_ctl, true);
        }
    } while (r == MOVE_PREV || r == MOVE_NEXT);
    return r;
}

}  // namespace

int dlg_textentry(windim *w, const char *title, dlg_field *fields, char **values, int count, int paging)
{
    if (!w || !fields || !values || count <= 0)
        return DLG_NOMEM;
    for (int i = 0; i < count; ++i)
        if (!values[i])
            return DLG_NOMEM;
    size_window(w, fields, values, count);
    unhilite_attr = &w->wa;
    paging_mode = paging == 1 ? KB_PAGING : KB_FORM;

    if (new_window) {
        int status = 0;
        saved_bg = create_window(title, WIN_SAVE, &status, w);
        if (!saved_bg) {
            unhilite_attr = &MENU_mbar_wa;
            return DLG_NOMEM;
        }
        changed_flag = 0;
        if (paging_mode == KB_PAGING)
            pgupdn_msg(w);
        new_window = 0;
    }

    for (int i = 0; i < count; ++i) {
        if (!add_control(w, &fields[i])) {
            free_ring();
            unhilite_attr = &MENU_mbar_wa;
            return DLG_NOMEM;
        }
    }

    int r = run_controls(fields, values, count);
    unhilite_attr = &MENU_mbar_wa;
    if (r != DLG_PREV_REC && r != DLG_NEXT_REC) {
        restore_video(saved_bg);
        saved_bg = nullptr;
        user_fcn_hkeys = nullptr;
        new_window = 1;
        if (r != DLG_ESC && r != DLG_NOTHING_SELECTABLE)
            r = changed_flag;
    }
    free_ring();
    return r;
}

int dlg_shown_fields(dlg_shown_field *out, int max)
{
    if (!ring_head)
        return 0;
    int n = 0;
    const dlg_control *c = ring_head;
    do {
        const edit_field &f = c->field.field;
        out[n++] = {c->field.prompt, c->x, c->y, f.col, f.row, f.width, selectable(c)};
        c = c->next;
    } while (c != ring_head && n < max);
    return n;
}

void post_changes() { changed_flag = 1; }

void refresh_display()
{
    if (!current_ctl || current_ctl->kind != TEXT_CONTROL)
        return;
    dlg_control *c = ring_head;
    do {
        draw_value(c);
        c = c->next;
    } while (c != ring_head);
}

void pgupdn_msg(const windim *w)
{
    if (!w)
        return;
    mark_col = w->x1;
    mark_up_row = w->y0 + 1;
    mark_down_row = w->y1 - 1;
    put_clipped("PgUp/PgDn=prev/next page", w->ba, w->x0 + 2, w->y1, SCR_max_cols);
    putcharxy(UP_ARROW, w->ba, mark_col, mark_up_row);
    putcharxy(DOWN_ARROW, w->ba, mark_col, mark_down_row);
}

int valid_updn_msel(int x, int y)
{
    if (x != mark_col)
        return 0;
    if (y == mark_up_row)
        return DLG_PREV_REC;
    if (y == mark_down_row)
        return DLG_NEXT_REC;
    return 0;
}

// The colour selection dialog: an item list and two palettes, each in a
// box of its own, and a sample of the current item's attribute.
namespace {

enum { ITEM_LIST, FORE_PALETTE, BACK_PALETTE, COLOR_CONTROLS };

constexpr int LIST_ROWS_MAX = 16;
constexpr int LIST_TEXT = 25;
constexpr int SWATCH = 5;  // "[", three cells of colour, "]"

struct color_dialog {
    const char *const *names;
    uint8_t **attrs;
    int count;
    int current;  // current item
    int top;      // first item shown
    int focus;    // ITEM_LIST, FORE_PALETTE or BACK_PALETTE
    windim box[COLOR_CONTROLS];
    windim sample;
    uint8_t wa, ba;
};

int colors_of(int control) { return control == FORE_PALETTE ? 16 : 8; }

int chosen_color(const color_dialog &d, int control)
{
    uint8_t a = *d.attrs[d.current];
    return control == FORE_PALETTE ? a & 0x0F : (a >> 4) & 7;
}

void set_color(color_dialog &d, int control, int c)
{
    uint8_t &a = *d.attrs[d.current];
    a = control == FORE_PALETTE ? (a & 0xF0) | c : (a & 0x8F) | (c << 4);
}

// The box titles, "Menu Options", "Foreground" and "Background", lie at
// the top left of their frames; the focused one is highlighted, the
// others show their hot letter.
void draw_focus(const color_dialog &d)
{
    static const char *const titles[] = {"Menu Options", "Foreground", "Background"};
    for (int i = 0; i < COLOR_CONTROLS; ++i) {
        const windim &b = d.box[i];
        int len = (int)std::strlen(titles[i]) + 4;
        if (i == d.focus) {
            hilitea(b.x0 + 1, b.y0, len, *hilite_attr);
        } else {
            hilitea(b.x0 + 1, b.y0, len, b.ba);
            hilitea(b.x0 + 3, b.y0, 1, (b.ba & 0x70) | 0x0F);
        }
    }
}

void draw_items(const color_dialog &d)
{
    const windim &b = d.box[ITEM_LIST];
    int rows = b.y1 - b.y0 - 1;
    char line[LIST_TEXT + 3];
    for (int r = 0; r < rows; ++r) {
        int i = d.top + r;
        std::snprintf(line, sizeof line, " %-*.*s ", LIST_TEXT, LIST_TEXT, d.names[i] ? d.names[i] : "");
        putstrxy(line, d.wa, b.x0 + 1, b.y0 + 1 + r);
        if (i == d.current)
            hilitea(b.x0 + 1, b.y0 + 1 + r, LIST_TEXT + 2, *hilite_attr);
    }
}

void draw_palette(const color_dialog &d, int control)
{
    const windim &b = d.box[control];
    int chosen = chosen_color(d, control);
    for (int c = 0; c < colors_of(control); ++c) {
        int x = b.x0 + 1 + (c % 4) * SWATCH, y = b.y0 + 1 + c / 4;
        bool mark = c == chosen;
        putcharxy(mark ? '[' : ' ', d.wa, x, y);
        for (int k = 1; k <= 3; ++k)
            putcharxy(control == FORE_PALETTE ? 219 : ' ', control == FORE_PALETTE ? c : c << 4, x + k, y);
        putcharxy(mark ? ']' : ' ', d.wa, x + 4, y);
    }
}

void draw_sample(const color_dialog &d)
{
    const windim &b = d.sample;
    char line[32];
    int inner = b.x1 - b.x0 - 1;
    std::snprintf(line, sizeof line, "%*s%-*s", (inner - 9) / 2, "", inner - (inner - 9) / 2, "TEXT TEXT");
    for (int r = 1; r <= 2; ++r)
        putstrxy(line, *d.attrs[d.current], b.x0 + 1, b.y0 + r);
}

void draw_state(color_dialog &d)
{
    int rows = d.box[ITEM_LIST].y1 - d.box[ITEM_LIST].y0 - 1;
    if (d.current < d.top)
        d.top = d.current;
    if (d.current >= d.top + rows)
        d.top = d.current - rows + 1;
    draw_items(d);
    draw_palette(d, FORE_PALETTE);
    draw_palette(d, BACK_PALETTE);
    draw_sample(d);
    draw_focus(d);
}

void open_boxes(color_dialog &d, const windim &win)
{
    int x = win.x0 + 1, y = win.y0 + 1;
    int rows = std::min(d.count, LIST_ROWS_MAX);
    int px = x + LIST_TEXT + 6, px1 = px + 4 * SWATCH + 1;
    windim *b = d.box;
    init_windim(&b[ITEM_LIST], {x + 1, y, x + LIST_TEXT + 4, y + rows + 1, 1, d.ba, d.wa});
    init_windim(&b[FORE_PALETTE], {px, y, px1, y + 5, 1, d.ba, d.wa});
    init_windim(&b[BACK_PALETTE], {px, y + 6, px1, y + 9, 1, d.ba, d.wa});
    init_windim(&d.sample, {px, y + 10, px1, y + 13, 1, d.ba, d.wa});
    char title[16];
    uint8_t style = SCR_title_style;
    SCR_title_style = 1;
    draw_box("Menu Options", &b[ITEM_LIST]);
    std::snprintf(title, sizeof title, "%sground", "Fore");
    draw_box(title, &b[FORE_PALETTE]);
    std::snprintf(title, sizeof title, "%sground", "Back");
    draw_box(title, &b[BACK_PALETTE]);
    SCR_title_style = style;
    draw_box("Item Color", &d.sample);
    hcenterstr("Enter=done  Esc=abort  Tab/Shift-Tab=next/prev dialog", win.y1 - win.y0 - 2);
    hcenterstr("Spacebar/arrows=select options", win.y1 - win.y0 - 1);
}

int wrap(int i, int n) { return ((i % n) + n) % n; }

// A left click on an item or a swatch selects it and focuses its control.
void color_click(color_dialog &d)
{
    const windim &l = d.box[ITEM_LIST];
    if (mousex > l.x0 && mousex < l.x1 && mousey > l.y0 && mousey < l.y1) {
        d.focus = ITEM_LIST;
        d.current = d.top + mousey - l.y0 - 1;
        return;
    }
    for (int p = FORE_PALETTE; p <= BACK_PALETTE; ++p) {
        const windim &b = d.box[p];
        int col = mousex - b.x0 - 1, row = mousey - b.y0 - 1;
        if (col < 0 || row < 0 || col >= 4 * SWATCH || row >= colors_of(p) / 4)
            continue;
        d.focus = p;
        set_color(d, p, row * 4 + col / SWATCH);
    }
}

// Moves within the focused control; false when the key means nothing there.
bool color_move(color_dialog &d, int k)
{
    bool list = d.focus == ITEM_LIST;
    int n = list ? d.count : colors_of(d.focus);
    int i = list ? d.current : chosen_color(d, d.focus);
    int row = list ? 1 : 4;
    switch (k) {
    case KEY_SPACE: ++i; break;
    case KEY_HOME:
    case KEY_PGUP: i = 0; break;
    case KEY_END:
    case KEY_PGDN: i = n - 1; break;
    case KEY_UP: i -= row; break;
    case KEY_DOWN: i += row; break;
    case KEY_LEFT:
        if (list)
            return false;
        --i;
        break;
    case KEY_RIGHT:
        if (list)
            return false;
        ++i;
        break;
    default: return false;
    }
    if (list)
        d.current = wrap(i, n);
    else
        set_color(d, d.focus, wrap(i, n));
    return true;
}

// Runs the dialog's keys; true after Enter, false after Esc.
bool color_loop(color_dialog &d)
{
    for (;;) {
        draw_state(d);
        int k = readkeyw();
        if (k == KEY_ENTER)
            return true;
        if (k == KEY_ESC)
            return false;
        if (k == KEY_LCLICK) {
            color_click(d);
            continue;
        }
        int letter = kb_isaltletter(k);
        if (letter == 'M' - 'A')
            d.focus = ITEM_LIST;
        else if (letter == 'F' - 'A')
            d.focus = FORE_PALETTE;
        else if (letter == 'B' - 'A')
            d.focus = BACK_PALETTE;
        else if (color_move(d, k))
            continue;
        else if (k == KEY_TAB || (k == KEY_RIGHT && d.focus == ITEM_LIST))
            d.focus = wrap(d.focus + 1, COLOR_CONTROLS);
        else if (k == KEY_SHIFT_TAB || k == KEY_LEFT)
            d.focus = wrap(d.focus - 1, COLOR_CONTROLS);
    }
}

}  // namespace

int dlg_color_sel(windim *w, const char *const *names, uint8_t **attrs, int count)
{
    if (!w || !names || !attrs || count <= 0)
        return -2;
    uint8_t *saved = static_cast<uint8_t *>(std::malloc(count));
    if (!saved)
        return -3;
    for (int i = 0; i < count; ++i)
        saved[i] = *attrs[i];
    unhilite_attr = &w->wa;

    windim win{};
    init_windim(&win, {w->x0, w->y0, w->x0 + 58, w->y0 + 21, 4, w->ba, w->wa, 1});
    int status = 0;
    saved_video *bg = create_window("Color Selections", WIN_SAVE, &status, &win);
    if (!bg) {
        std::free(saved);
        unhilite_attr = &MENU_mbar_wa;
        return status;
    }
    color_dialog d{};
    d.names = names;
    d.attrs = attrs;
    d.count = count;
    d.wa = win.wa;
    d.ba = win.ba;
    open_boxes(d, win);
    cursor(0);
    cursor(4);
    bool done = color_loop(d);
    cursor(1);

    int r = 0;
    for (int i = 0; i < count; ++i) {
        if (!done)
            *attrs[i] = saved[i];
        else if (*attrs[i] != saved[i])
            r = 1;
    }
    restore_video(bg);
    std::free(saved);
    unhilite_attr = &MENU_mbar_wa;
    return done ? r : -1;
}
