#include "editors/stores.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "editions/edition.h"
#include "editors/form_runner.h"
#include "editors/navigate.h"
#include "gamedata/store.h"
#include "ui/conio.h"
#include "ui/dialogs.h"
#include "ui/keybd.h"
#include "ui/lineedit.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/video.h"

namespace {

using namespace edition;

constexpr int item_max = 32000;  // a base's count of one item
constexpr int byte_max = 255;    // a staff count, a ship's cargo count
constexpr int name_width = 21;
constexpr int count_offset = 30;  // from an entry's first cell to its count
constexpr int mark_cells = 28;    // number, colon and name
constexpr int column_x[2] = {2, 43};
constexpr int first_row = 2;

// The entries of one record: a base's items and staff, or a ship's cargo.
struct stores_list {
    base_rec *base = nullptr;
    craft_rec *ship = nullptr;

    int entries() const { return base ? stores_list_entries : last_cargo_item - first_cargo_item + 1; }
    bool is_staff(int j) const { return base && j >= base_store_items; }
    const char *name(int j) const
    {
        if (!is_staff(j))
            return inv_name[base ? j : first_cargo_item + j];
        return j == stores_list_scientists ? "Scientists" : engineers_label;
    }
    bool greyed(int j) const { return !is_staff(j) && name(j)[0] == '<'; }
    int count(int j) const { return base ? stores_entry(*base, j) : ship->cargo(first_cargo_item + j); }
    void set_count(int j, int v) const
    {
        if (base)
            set_stores_entry(*base, j, v);
        else
            ship->set_cargo(first_cargo_item + j, v);
    }
    int max(int j) const { return base && !is_staff(j) ? item_max : byte_max; }
    int width(int j) const { return max(j) == item_max ? 6 : 3; }
};

// One call of the editor: the list, the page and the highlighted entry.
struct stores_screen {
    stores_list list;
    int rows = 0;  // entries in one column
    int top = 0;   // entry of the left column's first row
    int col = 0;   // 0 left, 1 right
    int row = 0;   // from 0
    bool changed = false;
    page_marks marks;

    int per_page() const { return 2 * rows; }
    int entry_at(int c, int r) const { return top + c * rows + r; }
    int selected() const { return entry_at(col, row); }
    bool holds(int c, int r) const { return entry_at(c, r) < list.entries(); }
    int x(int c) const { return column_x[c]; }
    int y(int r) const { return first_row + r; }
};

stores_screen screen;

void draw_entry(int c, int r)
{
    const int j = screen.entry_at(c, r);
    if (j >= screen.list.entries())
        return;
    char line[64];
    std::snprintf(line,
                  sizeof line,
                  "%3d:  %-*.*s   %-*d",
                  j + 1,
                  name_width,
                  name_width,
                  screen.list.name(j),
                  screen.list.width(j),
                  screen.list.count(j));
    putstrxy(line, screen.list.greyed(j) ? input_ba : input_wa, uint8_t(screen.x(c)), uint8_t(screen.y(r)));
}

void draw_page()
{
    con_clrscr();
    for (int c = 0; c < 2; c++)
        for (int r = 0; r < screen.rows; r++)
            draw_entry(c, r);
}

void mark_selected(bool on)
{
    draw_entry(screen.col, screen.row);
    if (on)
        hilitea(uint8_t(screen.x(screen.col)), uint8_t(screen.y(screen.row)), mark_cells, *hilite_attr);
}

// The last entry of the page.
void select_last()
{
    screen.col = screen.holds(1, 0) ? 1 : 0;
    screen.row = screen.rows - 1;
    while (screen.row > 0 && !screen.holds(screen.col, screen.row))
        screen.row--;
}

// A page forward (+1) or back (-1), wrapping at both ends; the first entry
// of the new page is selected.
void turn_page(int direction)
{
    const int last_page = (screen.list.entries() - 1) / screen.per_page() * screen.per_page();
    screen.top += direction * screen.per_page();
    if (screen.top < 0)
        screen.top = last_page;
    else if (screen.top > last_page)
        screen.top = 0;
    screen.col = screen.row = 0;
    draw_page();
}

// Up or down one entry: down the left column into the right one, past the
// page's last entry to the next page, above its first to the previous one.
void move_selection(int direction)
{
    screen.row += direction;
    if (screen.row < 0) {
        if (screen.col == 0)
            return turn_page(-1);
        screen.col = 0;
        screen.row = screen.rows - 1;
    } else if (screen.row >= screen.rows) {
        if (screen.col == 1)
            return turn_page(1);
        screen.col = 1;
        screen.row = 0;
    }
    if (!screen.holds(screen.col, screen.row))
        turn_page(1);
}

void switch_column()
{
    if (screen.holds(1 - screen.col, screen.row))
        screen.col = 1 - screen.col;
}

bool set_count(int j, int value)
{
    if (value == screen.list.count(j))
        return false;
    screen.list.set_count(j, value);
    return screen.changed = true;
}

// Alt-M: the highlighted count to its maximum; Alt-X: every count. Other
// letters mean nothing here.
void max_command(int letter)
{
    if (letter == 'M' - 'A') {
        set_count(screen.selected(), screen.list.max(screen.selected()));
    } else if (letter == 'X' - 'A') {
        for (int j = 0; j < screen.list.entries(); j++)
            set_count(j, screen.list.max(j));
    } else {
        errtone();
        return;
    }
    draw_page();
}

// Edits the highlighted count with the line editor; its result. A count
// is taken only when it lies in range: an Alt-letter leaves the field
// without the editor's range check.
int edit_entry()
{
    const int j = screen.selected();
    const int width = screen.list.width(j);
    char help[64];
    std::snprintf(help, sizeof help, " Enter any positive integer between %d and %d.", 0, screen.list.max(j));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%-*d", width, screen.list.count(j));
    edit_field f{};
    f.flags = EF_NUMBER | EF_NOMINUS | EF_RANGE;
    f.buffer = buffer;
    f.width = uint16_t(width);
    f.col = uint8_t(screen.x(screen.col) + count_offset - con_win_left() + 1);
    f.row = uint8_t(screen.y(screen.row) - con_win_top() + 1);
    f.min = 0;
    f.max = uint32_t(screen.list.max(j));
    f.help = help;
    f.help_win = &helpwin;
    const int r = kb_input(&f, KB_FORM);
    char *end = nullptr;
    const long value = std::strtol(buffer, &end, 10);
    if (end != buffer && value >= 0 && value <= screen.list.max(j))
        set_count(j, int(value));
    return r;
}

// The entry under a click, when there is one: selects it.
bool select_clicked(int x, int y)
{
    const int r = y - first_row;
    for (int c = 0; c < 2; c++)
        if (x >= screen.x(c) && x < screen.x(c) + mark_cells && r >= 0 && r < screen.rows && screen.holds(c, r)) {
            screen.col = c;
            screen.row = r;
            return true;
        }
    return false;
}

// Acts on one key; the end code, or 2 to go on.
constexpr int go_on = 2;
int act_on(uint16_t key)
{
    if (key == KEY_LCLICK) {
        const int was_col = screen.col, was_row = screen.row;
        if (!select_clicked(mousex, mousey)) {
            errtone();
            return go_on;
        }
        draw_entry(was_col, was_row);
        mark_selected(true);
        key = KEY_SPACE;
    }
    if (const int letter = kb_isaltletter(key); letter >= 0) {
        max_command(letter);
        return go_on;
    }
    switch (key) {
    case KEY_ESC: return -1;
    case KEY_ENTER: return screen.changed ? 1 : 0;
    case KEY_SPACE: {
        const int r = edit_entry();
        if (r >= KB_ALT_BASE)
            max_command(r - KB_ALT_BASE);
        else if (r == KB_PREV_FIELD || r == KB_NEXT_FIELD)
            move_selection(r == KB_PREV_FIELD ? -1 : 1);
        break;
    }
    case KEY_TAB:
    case KEY_SHIFT_TAB:
    case KEY_LEFT:
    case KEY_RIGHT: switch_column(); break;
    case KEY_UP: move_selection(-1); break;
    case KEY_DOWN: move_selection(1); break;
    case KEY_HOME: screen.col = screen.row = 0; break;
    case KEY_END: select_last(); break;
    case KEY_PGUP: turn_page(-1); break;
    case KEY_PGDN: turn_page(1); break;
    case KEY_F1: dispbox(helpmsg[help_stores_keys], DISPBOX_HELP, help_ba, help_wa); break;
    case 0: break;
    default: errtone();
    }
    return go_on;
}

int run_pane()
{
    for (;;) {
        mark_selected(true);
        const int was_col = screen.col, was_row = screen.row, was_top = screen.top;
        uint16_t key = readkeyw();
        chk_arrow_click(screen.marks, mousex, mousey, &key);
        const int r = act_on(key);
        if (r != go_on)
            return r;
        if (screen.top == was_top && (screen.col != was_col || screen.row != was_row))
            draw_entry(was_col, was_row);
    }
}

int run_editor(const stores_list &list, const char *title_name, int title_width, void *record, size_t size, int file,
               void (*mark_changed)())
{
    const edit_snapshot kept(record, size, file);
    screen = {};
    screen.list = list;
    char title[40];
    std::snprintf(title, sizeof title, "Inventory for %-*s", title_width, title_name);
    windim w;
    init_windim(&w, {1, 1, SCR_max_cols, SCR_max_rows, 1, input_ba, input_wa, 0, -1});
    int status = 0;
    saved_video *bg = create_window(title, WIN_SAVE, &status, &w);
    if (!bg) {
        dispbox(" Could not create inventory window!", DISPBOX_ERROR, err_ba, err_wa);
        return 0;
    }
    screen.rows = con_win_bottom() - con_win_top() + 1;
    screen.marks = pgupdn_msg(&w);
    draw_page();
    const int r = run_pane();
    restore_video(bg);
    if (r == 1)
        mark_changed();
    else if (r == -1)
        kept.restore();
    return r;
}

}  // namespace

int edit_stores(base_rec &base)
{
    const std::string_view name = base.name();
    char shown[base_name_size];
    std::snprintf(shown, sizeof shown, "%.*s", int(name.size()), name.data());
    return run_editor(
        {&base, nullptr}, isvalid_base(base) ? shown : "(None)", base_name_size - 1, &base, sizeof base, base_dat, [] {
            put_base(1, store.bases);
        });
}

int edit_stores(craft_rec &ship)
{
    const int type = craft_type_index(ship);
    return run_editor({nullptr, &ship},
                      type >= 0 ? ship_name[type] : "(None)",
                      per_edition(10, 11),
                      &ship,
                      sizeof ship,
                      craft_dat,
                      [] { put_ship(1, store.ships); });
}
