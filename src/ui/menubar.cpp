// The pull-down menu bar over the menu records and the menu loop.
#include "ui/menubar.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ui/keybd.h"
#include "ui/mouse.h"
#include "ui/video.h"

// Builds a pull-down menu bar and polls it for one choice at a time. make_pdmenu must succeed
// first: it sets up the caller's records, opens the two screen areas, spreads the names, places
// each pull-down and only then publishes the records in the shared globals. pdmenu turns a click
// or Alt key into a menu index, then opens and closes pull-downs as Left and Right move between
// them. A choice leaves its pull-down open, with curr_frame telling the caller which record to
// close.
menu_frame *head_frame = nullptr;
menu_frame *curr_frame = nullptr;
uint8_t pd_count = 0;

namespace {

constexpr int NO_MENU = -1;  // no menu found

// A bar less than three rows high has no room for a frame.
int bar_border() { return MENU_mbar_y1 - MENU_mbar_y0 < 2 ? 0 : MENU_mbar_border; }

// Counts screen cells only once init_menu_frame has removed the '&' markers from the title.
int name_len(const menu_frame *m) { return static_cast<int>(strlen(m->title)); }

void paint_name(const menu_frame *m) { unhilitea(m->tx, m->ty, name_len(m), m->hot_pos, menu_hot_attr()); }

void free_frames(menu_frame *frames, int n)
{
    for (int i = 0; i < n; ++i)
        free_menu_frame(&frames[i]);
}

// Reads the caller's record array during exit, so that array must still exist then.
void free_bar_at_exit()
{
    if (head_frame)
        free_frames(head_frame, pd_count);
    head_frame = curr_frame = nullptr;
    pd_count = 0;
}

// Opens a full-width area without saving what it covers; the status.
int open_area(int y0, int y1, int border, uint8_t ba, uint8_t wa)
{
    windim w;
    init_windim(&w, {1, y0, SCR_max_cols, y1, border, ba, wa, 0, -1});
    int status = 0;
    create_window(nullptr, 0, &status, &w);
    return status;
}

int setup_frames(menu_frame *frames, pd_menu_def *defs, int n, uint8_t *flags, const char *const *tips, const windim *w)
{
    for (int i = 0; i < n; ++i) {
        const pd_menu_def &d = defs[i];
        // Only the length counts: "xxxx" means four items. A null text leaves r at MENU_RANGE and
        // the setup fails.
        size_t items = d.count_text ? strlen(d.count_text) : 0;
        int r = MENU_RANGE;
        if (d.name && d.count_text && items <= PD_MAX_ITEMS)
            r = init_menu_frame(&frames[i],
                                d.name,
                                defs[i].items,
                                static_cast<int>(items),
                                flags + PD_STRIDE * i,
                                tips ? tips + PD_STRIDE * i : nullptr,
                                w);
        if (r < 0) {
            // Record i holds nothing after a failed setup, so only the i records before it are
            // freed.
            free_frames(frames, i);
            return r;
        }
    }
    return MENU_OK;
}

// Spreads the names evenly over the bar and draws them.
int layout_names(menu_frame *frames, int n)
{
    if (n < 2)
        return MENU_RANGE;
    int total = 0;
    for (int i = 0; i < n; ++i)
        total += name_len(&frames[i]);
    // Names start at column 3 and the division rounds down, so the last one ends at SCR_max_cols -
    // 3 or earlier. With 80 columns and three names of 4 letters the gap is (80 - 12 - 5) / 2 =
    // 31, giving columns 3, 38 and 73.
    int gap = (SCR_max_cols - total - 5) / (n - 1);
    if (gap < 1)
        return MENU_RANGE;
    int row = MENU_mbar_y0 + (bar_border() ? 1 : 0);
    int x = 3, prev_end = 0;
    for (int i = 0; i < n; ++i) {
        menu_frame *m = &frames[i];
        int len = name_len(m);
        if (x <= prev_end || x + len - 1 >= SCR_max_cols - 1)
            return MENU_RANGE;
        putstrxy(m->title, MENU_mbar_wa, x, row);
        m->tx = static_cast<uint8_t>(x);
        m->ty = static_cast<uint8_t>(row);
        paint_name(m);
        prev_end = x + len - 1;
        x += len + gap;
    }
    return MENU_OK;
}

// Puts each pull-down's items under its name, its top edge on the bar's
// bottom edge, moved left where it would pass the right edge.
void place_pulldowns(menu_frame *frames, int n, const windim *w)
{
    for (int i = 0; i < n; ++i) {
        menu_frame *m = &frames[i];
        m->border = bar_border() ? w->border : 0;
        m->shadow = 0;
        int b = m->border ? 1 : 0;
        // The window starts one column left of the name, and one more when framed: a name at
        // column 3 gives x0 = 1. A framed window also shares the bar's bottom row, while an
        // unframed one starts on the row below it.
        int x0 = m->tx - 1 - b;
        int y0 = MENU_mbar_y1 + 1 - b;
        windim pw;
        menu_windim(m, x0, y0, &pw);
        // A right edge at column 84 of an 80-column screen moves the window 4 columns left.
        if (pw.x1 >= pw.x0 && pw.x1 > SCR_max_cols)
            x0 -= pw.x1 - SCR_max_cols;
        m->x0 = static_cast<uint8_t>(std::max(x0, 0));
        m->y0 = static_cast<uint8_t>(y0);
    }
}

// Sets the attributes of a full-width area: frame cells ba, the rest wa.
void paint_area(int y0, int y1, int border, uint8_t ba, uint8_t wa)
{
    int cols = SCR_max_cols;
    for (int y = y0; y <= y1; ++y) {
        bool edge = border && (y == y0 || y == y1);
        hilitea(1, y, cols, edge ? ba : wa);
        // The side cells come after the whole row is filled, or the fill would overwrite their
        // frame colour.
        if (border && !edge) {
            hilitea(1, y, 1, ba);
            hilitea(cols, y, 1, ba);
        }
    }
}

int menu_at(const menu_frame *frames, int mx, int my)
{
    for (int j = 0; j < pd_count; ++j) {
        const menu_frame *m = &frames[j];
        if (my == m->ty && mx >= m->tx && mx < m->tx + name_len(m))
            return j;
    }
    return NO_MENU;
}

int menu_of_alt_key(const menu_frame *frames, uint16_t key)
{
    int letter = kb_isaltletter(key);
    if (letter < 0)
        return NO_MENU;
    // hot is stored upper-cased, so letter 5 matches a name whose hot key is 'F'. With duplicate
    // hot keys the leftmost menu wins.
    for (int j = 0; j < pd_count; ++j)
        if (frames[j].hot == 'A' + letter)
            return j;
    return NO_MENU;
}

}  // namespace

int make_pdmenu(menu_frame *frames, pd_menu_def *defs, uint8_t count, uint8_t *flags, const char *const *tips,
                windim *w)
{
    if (!frames || !defs || !w)
        return MENU_RANGE;
    if (!flags)
        return MENU_NONE;
    static bool exit_routine = false;
    // Registers the exit routine once; if atexit fails, the next call tries again.
    if (!exit_routine)
        exit_routine = atexit(free_bar_at_exit) == 0;
    w->wa = MENU_mbar_wa;
    w->ba = MENU_mbar_ba;
    // Runs before anything is drawn, so bad definitions leave the screen as it was.
    int r = setup_frames(frames, defs, count, flags, tips, w);
    if (r < 0)
        return r;
    r = MENU_RANGE;
    if (open_area(MENU_mbar_y0, MENU_mbar_y1, bar_border(), MENU_mbar_ba, MENU_mbar_wa) == WIN_OPENED &&
        open_area(MENU_user_y0, SCR_max_rows, MENU_user_border, MENU_user_ba, MENU_user_wa) == WIN_OPENED)
        r = layout_names(frames, count);
    if (r < 0) {
        free_frames(frames, count);
        return r;
    }
    head_frame = frames;
    curr_frame = nullptr;
    pd_count = count;
    place_pulldowns(frames, count, w);
    MENU_htip_x = MENU_user_border ? 2 : 1;
    MENU_htip_y = static_cast<uint8_t>(MENU_user_border ? SCR_max_rows - 1 : SCR_max_rows);
    disp_helptip(" ");
    return MENU_BAR_READY;
}

int pdmenu(menu_frame *frames, uint16_t *key)
{
    *key = 0;
    int j;
    if (lb_pressed()) {
        // The position is read after the wait, so the name under the pointer at release counts,
        // not the one first pressed.
        mouse_wait(1);
        j = menu_at(frames, mousex, mousey);
    } else {
        uint16_t k = kb_readkey();
        if (k == 0)
            return MENU_NOSEL;
        *key = k;
        if (k == KEY_ESC)
            return MENU_ESC;
        // A nonzero low byte is an ordinary character, which the caller finds in *key.
        if (k & 0xFF)
            return MENU_NOSEL;
        j = menu_of_alt_key(frames, k);
    }
    if (j == NO_MENU)
        return MENU_NOSEL;
    for (;;) {
        menu_frame *m = &frames[j];
        hilitea(m->tx, m->ty, name_len(m), *hilite_attr);
        int r = pdpopup(m);
        curr_frame = m;
        // Item 2 of menu 1 returns 2 + 256 = 258. With at most 10 items, even the F1 report stays
        // below 256, so the remainder and quotient by 256 give back both parts.
        if (r != KEY_LEFT && r != KEY_RIGHT && r != MENU_ESC)
            return r < 0 ? r : r + 256 * j;
        restore_pdvideo(m);
        paint_name(m);
        if (r == MENU_ESC)
            return MENU_NOSEL;
        // Adding pd_count - 1 steps left without going negative: with three menus, Left from 0
        // gives 2.
        j = (j + (r == KEY_LEFT ? pd_count - 1 : 1)) % pd_count;
    }
}

int pdpopup(menu_frame *m) { return show_menu(m, nullptr, MENU_LR_LEAVE); }

int restore_pdvideo(menu_frame *m)
{
    close_menu(m);
    return MENU_OK;
}

void repaint_menu()
{
    paint_area(MENU_mbar_y0, MENU_mbar_y1, bar_border(), MENU_mbar_ba, MENU_mbar_wa);
    for (int j = 0; j < pd_count; ++j) {
        // The records hold their own copies of the colours, so pull-downs opened later need them
        // updated too. The names follow the bar's fill, which wipes out their hot-key colour.
        head_frame[j].wa = MENU_mbar_wa;
        head_frame[j].ba = MENU_mbar_ba;
        paint_name(&head_frame[j]);
    }
    paint_area(MENU_user_y0, SCR_max_rows, MENU_user_border, MENU_user_ba, MENU_user_wa);
    disp_helptip(" ");
}
