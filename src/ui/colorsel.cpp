/*
 * Runs a dialog that sets the foreground and background colours of a list of attribute bytes. The
 * bytes are changed in place through attrs, so the sample and palettes are drawn straight from
 * them. color_loop redraws, reads one key and hands it to the click, focus or move code until
 * Enter or Esc. dlg_color_sel copies the bytes beforehand: Esc puts the copy back, and Enter
 * compares with it to tell whether anything changed.
 */
#include "ui/colorsel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/conio.h"
#include "ui/cursor.h"
#include "ui/forms.h"
#include "ui/keybd.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/video.h"

// The dialog: an item list and two palettes, each in a box of its own, and
// a sample of the current item's attribute.
namespace {

// The values index the boxes and their titles, and their order is the Tab order; COLOR_CONTROLS is
// the count.
enum { ITEM_LIST, FORE_PALETTE, BACK_PALETTE, COLOR_CONTROLS };

// A longer list scrolls within this many rows.
constexpr int LIST_ROWS_MAX = 16;
constexpr int LIST_TEXT = 25;
constexpr int SWATCH = 5;  // "[", three cells of colour, "]"

struct color_dialog {
    const char *const *names;
    // The caller's own bytes, one pointer for each item; set_color writes through them at once.
    uint8_t **attrs;
    int count;
    int current;  // current item
    int top;      // first item shown
    int focus;    // ITEM_LIST, FORE_PALETTE or BACK_PALETTE
    windim box[COLOR_CONTROLS];
    windim sample;
    uint8_t wa, ba;
};

// The background has three bits, so eight colours; the foreground has four.
int colors_of(int control) { return control == FORE_PALETTE ? 16 : 8; }

int chosen_color(const color_dialog &d, int control)
{
    uint8_t a = *d.attrs[d.current];
    // 0x9E gives foreground 14 and background 1; bit 7 is left out of the background.
    return control == FORE_PALETTE ? a & 0x0F : (a >> 4) & 7;
}

void set_color(color_dialog &d, int control, int c)
{
    uint8_t &a = *d.attrs[d.current];
    // Bit 7 survives a background change: colour 4 on 0x9E gives 0xCE.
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
        // The title has two cells on either side within the frame, so its first letter, the hot
        // one, lies at x0 + 3.
        int len = (int)std::strlen(titles[i]) + 4;
        if (i == d.focus) {
            hilitea(b.x0 + 1, b.y0, len, *hilite_attr);
        } else {
            hilitea(b.x0 + 1, b.y0, len, b.ba);
            // The frame's background is kept and the letter turned bright white.
            hilitea(b.x0 + 3, b.y0, 1, (b.ba & 0x70) | 0x0F);
        }
    }
}

void draw_items(const color_dialog &d)
{
    const windim &b = d.box[ITEM_LIST];
    int rows = b.y1 - b.y0 - 1;
    // Room for a blank, 25 characters of name, a blank and the terminator.
    char line[LIST_TEXT + 3];
    for (int r = 0; r < rows; ++r) {
        // No range check is needed: the box has no more rows than there are items, and draw_state
        // keeps top low enough for the last row to be an item.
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
        // Four swatches to a row: colour 6 is in column 2 of row 1, ten cells in from the first.
        int x = b.x0 + 1 + (c % 4) * SWATCH, y = b.y0 + 1 + c / 4;
        bool mark = c == chosen;
        putcharxy(mark ? '[' : ' ', d.wa, x, y);
        // The foreground shows as character 219 drawn in the colour, the background as blanks on
        // it.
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
    // The box is 20 cells wide inside, so five blanks come first and the nine letters are padded
    // to 15.
    std::snprintf(line, sizeof line, "%*s%-*s", (inner - 9) / 2, "", inner - (inner - 9) / 2, "TEXT TEXT");
    for (int r = 1; r <= 2; ++r)
        putstrxy(line, *d.attrs[d.current], b.x0 + 1, b.y0 + r);
}

void draw_state(color_dialog &d)
{
    // Scrolls just far enough to show the current item: with 16 rows and top at 0, moving to item
    // 16 sets top to 1. This must come before draw_items, which relies on it.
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
    // The palettes and the sample share one column to the right of the list, each as wide as four
    // swatches plus the frame.
    int px = x + LIST_TEXT + 6, px1 = px + 4 * SWATCH + 1;
    windim *b = d.box;
    init_windim(&b[ITEM_LIST], {x + 1, y, x + LIST_TEXT + 4, y + rows + 1, 1, d.ba, d.wa});
    init_windim(&b[FORE_PALETTE], {px, y, px1, y + 5, 1, d.ba, d.wa});
    init_windim(&b[BACK_PALETTE], {px, y + 6, px1, y + 9, 1, d.ba, d.wa});
    init_windim(&d.sample, {px, y + 10, px1, y + 13, 1, d.ba, d.wa});
    char title[16];
    // The title style is shared by all boxes, so it is changed for these three and put back before
    // the sample box is drawn.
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

// The remainder of a negative number is negative in C++, so n is added and the remainder taken
// again: wrap(-1, 8) is 7.
int wrap(int i, int n) { return ((i % n) + n) % n; }

// A left click on an item or a swatch selects it and focuses its control.
void color_click(color_dialog &d)
{
    const windim &l = d.box[ITEM_LIST];
    // The strict comparisons leave out the frame, so a row hit here holds a drawn item.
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
        // Column 12 of row 1 is 1 * 4 + 12 / 5 = 6, the inverse of the layout in draw_palette. The
        // brackets count as part of the swatch.
        set_color(d, p, row * 4 + col / SWATCH);
    }
}

// Moves within the focused control; false when the key means nothing there.
bool color_move(color_dialog &d, int k)
{
    bool list = d.focus == ITEM_LIST;
    int n = list ? d.count : colors_of(d.focus);
    int i = list ? d.current : chosen_color(d, d.focus);
    // Up and Down move by a whole palette row. Both palettes hold a multiple of four colours, so
    // wrapping keeps the column: 13 + 4 wraps to 1 in the foreground.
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
        // The list has one column, so Left and Right are refused here and color_loop uses them to
        // change the focus.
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
        // Redrawing before each key lets the branches below change the state and draw nothing
        // themselves.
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
        // Letters count from 0 for A. color_move is tried before the focus keys, so Left and Right
        // move within a palette but leave the list; Left from the list wraps to the background
        // palette.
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
        return COLOR_NO_ITEMS;
    uint8_t *saved = static_cast<uint8_t *>(std::malloc(count));
    if (!saved)
        return DLG_NOMEM;
    // The copy must be complete before the dialog runs, as every edit goes straight into the
    // caller's bytes.
    for (int i = 0; i < count; ++i)
        saved[i] = *attrs[i];
    // Points into w while the dialog is up, so each way out below has to set it back to the menu's
    // attribute.
    unhilite_attr = &w->wa;

    windim win{};
    // Only the top left corner and the colours come from w; the size is fixed by the dialog.
    init_windim(&win, {w->x0, w->y0, w->x0 + 58, w->y0 + 21, 4, w->ba, w->wa, 1});
    int status = 0;
    saved_video *bg = create_window("Color Selections", WIN_SAVE, &status, &win);
    if (!bg) {
        std::free(saved);
        unhilite_attr = &MENU_mbar_wa;
        return status;
    }
    // Zeroed, so the dialog opens on the first item with the list focused.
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

    // Final values are compared, so a colour changed and then changed back counts as unchanged.
    int r = DLG_UNCHANGED;
    for (int i = 0; i < count; ++i) {
        if (!done)
            *attrs[i] = saved[i];
        else if (*attrs[i] != saved[i])
            r = DLG_CHANGED;
    }
    restore_video(bg);
    std::free(saved);
    unhilite_attr = &MENU_mbar_wa;
    return done ? r : DLG_ESC;
}
