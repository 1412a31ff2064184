#include "editors/stores.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "editions/edition.h"
#include "editors/form_runner.h"
#include "editors/navigate.h"
#include "editors/research_kit.h"
#include "editors/screen_runner.h"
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
    record_store *store = nullptr;
    int slot = 0;

    int entries() const { return base ? stores_list_entries : last_cargo_item - first_cargo_item + 1; }
    bool is_staff(int j) const { return base && j >= base_store_items; }
    static const char *staff_name(int j) { return j == stores_list_scientists ? "Scientists" : engineers_label; }
    const char *name(int j) const { return is_staff(j) ? staff_name(j) : inv_name[base ? j : first_cargo_item + j]; }
    // A staff entry's name, with how many of them are at work on projects.
    std::string staff_label(int j) const
    {
        const staff_at_work busy = at_work(*store, slot);
        const int n = j == stores_list_scientists ? busy.scientists : busy.engineers;
        const std::string label = staff_name(j);
        return n > 0 ? label + ", " + std::to_string(n) + " busy" : label;
    }
    // Why a base may not hold value at entry j; empty when it may.
    std::string refusal(int j, int value) const
    {
        if (!is_staff(j))
            return {};
        const bool scientists = j == stores_list_scientists;
        return staff_refusal(
            *store, slot, scientists ? value : base->scientists(), scientists ? base->engineers() : value);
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
class stores_screen final : public screen_editor {
public:
    stores_screen(const stores_list &entries, std::string title) : list(entries), title_(std::move(title)) {}

    std::string title(int) override { return title_; }
    void draw(int, const windim &) override;
    void show_cursor() override;
    screen_step act(uint16_t key) override;

private:
    stores_list list;
    std::string title_;
    int rows = 0;  // entries in one column
    int top = 0;   // entry of the left column's first row
    int col = 0;   // 0 left, 1 right
    int row = 0;   // from 0

    int per_page() const { return 2 * rows; }
    int entry_at(int c, int r) const { return top + c * rows + r; }
    int selected() const { return entry_at(col, row); }
    bool holds(int c, int r) const { return entry_at(c, r) < list.entries(); }
    int x(int c) const { return column_x[c]; }
    int y(int r) const { return first_row + r; }

    void draw_entry(int c, int r);
    void draw_page();
    void mark_selected(bool on);
    void select_last();
    void turn_page(int direction);
    void move_selection(int direction);
    void switch_column();
    bool set_count(int j, int value);
    void max_command(int letter);
    int edit_entry();
    bool select_clicked(int px, int py);
};

void stores_screen::draw_entry(int c, int r)
{
    const int j = entry_at(c, r);
    if (j >= list.entries())
        return;
    const std::string staff = list.is_staff(j) ? list.staff_label(j) : std::string();
    char line[64];
    std::snprintf(line,
                  sizeof line,
                  "%3d:  %-*.*s   %-*d",
                  j + 1,
                  name_width,
                  name_width,
                  list.is_staff(j) ? staff.c_str() : list.name(j),
                  list.width(j),
                  list.count(j));
    putstrxy(line, list.greyed(j) ? input_ba : input_wa, uint8_t(x(c)), uint8_t(y(r)));
}

void stores_screen::draw_page()
{
    con_clrscr();
    for (int c = 0; c < 2; c++)
        for (int r = 0; r < rows; r++)
            draw_entry(c, r);
}

void stores_screen::mark_selected(bool on)
{
    draw_entry(col, row);
    if (on)
        hilitea(uint8_t(x(col)), uint8_t(y(row)), mark_cells, *hilite_attr);
}

// The last entry of the page.
void stores_screen::select_last()
{
    col = holds(1, 0) ? 1 : 0;
    row = rows - 1;
    while (row > 0 && !holds(col, row))
        row--;
}

// A page forward (+1) or back (-1), wrapping at both ends; the first entry
// of the new page is selected.
void stores_screen::turn_page(int direction)
{
    const int last_page = (list.entries() - 1) / per_page() * per_page();
    top += direction * per_page();
    if (top < 0)
        top = last_page;
    else if (top > last_page)
        top = 0;
    col = row = 0;
    draw_page();
}

// Up or down one entry: down the left column into the right one, past the
// page's last entry to the next page, above its first to the previous one.
void stores_screen::move_selection(int direction)
{
    row += direction;
    if (row < 0) {
        if (col == 0)
            return turn_page(-1);
        col = 0;
        row = rows - 1;
    } else if (row >= rows) {
        if (col == 1)
            return turn_page(1);
        col = 1;
        row = 0;
    }
    if (!holds(col, row))
        turn_page(1);
}

void stores_screen::switch_column()
{
    if (holds(1 - col, row))
        col = 1 - col;
}

bool stores_screen::set_count(int j, int value)
{
    if (value == list.count(j))
        return false;
    if (const std::string why = list.refusal(j, value); !why.empty()) {
        refuse(why);
        return false;
    }
    list.set_count(j, value);
    return changed = true;
}

// Alt-M: the highlighted count to its maximum; Alt-X: every count. Other
// letters mean nothing here.
void stores_screen::max_command(int letter)
{
    if (letter == 'M' - 'A') {
        set_count(selected(), list.max(selected()));
    } else if (letter == 'X' - 'A') {
        for (int j = 0; j < list.entries(); j++)
            set_count(j, list.max(j));
    } else {
        errtone();
        return;
    }
    draw_page();
}

// Edits the highlighted count with the line editor; its result. A count
// is taken only when it lies in range: an Alt-letter leaves the field
// without the editor's range check.
int stores_screen::edit_entry()
{
    const int j = selected();
    const int width = list.width(j);
    char help[64];
    std::snprintf(help, sizeof help, " Enter any positive integer between %d and %d.", 0, list.max(j));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%-*d", width, list.count(j));
    edit_field f{};
    f.flags = EF_NUMBER | EF_NOMINUS | EF_RANGE;
    f.buffer = buffer;
    f.width = uint16_t(width);
    f.col = uint8_t(x(col) + count_offset - con_win_left() + 1);
    f.row = uint8_t(y(row) - con_win_top() + 1);
    f.min = 0;
    f.max = uint32_t(list.max(j));
    f.help = help;
    f.help_win = &helpwin;
    const int r = kb_input(&f, KB_FORM);
    char *end = nullptr;
    const long value = std::strtol(buffer, &end, 10);
    if (end != buffer && value >= 0 && value <= list.max(j))
        set_count(j, int(value));
    return r;
}

// The entry under a click, when there is one: selects it.
bool stores_screen::select_clicked(int px, int py)
{
    const int r = py - first_row;
    for (int c = 0; c < 2; c++)
        if (px >= x(c) && px < x(c) + mark_cells && r >= 0 && r < rows && holds(c, r)) {
            col = c;
            row = r;
            return true;
        }
    return false;
}

void stores_screen::draw(int, const windim &)
{
    rows = con_win_bottom() - con_win_top() + 1;
    draw_page();
}

void stores_screen::show_cursor() { mark_selected(true); }

screen_step stores_screen::act(uint16_t key)
{
    const int was_col = col, was_row = row, was_top = top;
    if (key == KEY_LCLICK) {
        if (!select_clicked(mousex, mousey)) {
            errtone();
            return screen_step::go_on;
        }
        draw_entry(was_col, was_row);
        mark_selected(true);
        key = KEY_SPACE;
    }
    if (const int letter = kb_isaltletter(key); letter >= 0) {
        max_command(letter);
        return screen_step::go_on;
    }
    switch (key) {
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
    case KEY_HOME: col = row = 0; break;
    case KEY_END: select_last(); break;
    case KEY_PGUP: turn_page(-1); break;
    case KEY_PGDN: turn_page(1); break;
    case 0: break;
    default: errtone();
    }
    // A move within the page takes the mark off the entry left.
    if (top == was_top && (col != was_col || row != was_row))
        draw_entry(was_col, was_row);
    return screen_step::go_on;
}

// The editor over one record of the file; 0 when its window cannot open.
int run_editor(record_store &s, int file, int slot, const stores_list &list, const char *title_name, int title_width)
{
    char title[40];
    std::snprintf(title, sizeof title, "Inventory for %-*s", title_width, title_name);
    stores_screen screen(list, title);
    screen_frame frame{{}, helpmsg[help_stores_keys]};
    init_windim(&frame.w, {1, 1, SCR_max_cols, SCR_max_rows, 1, input_ba, input_wa, 0, -1});
    const int r = edit_screen(screen, s, file, slot, frame);
    if (r != DLG_NOMEM)
        return r;
    dispbox(" Could not create inventory window!", DISPBOX_ERROR, err_ba, err_wa);
    return 0;
}

}  // namespace

int edit_stores(record_store &s, base_rec &base)
{
    const std::string_view name = base.name();
    char shown[base_name_size];
    std::snprintf(shown, sizeof shown, "%.*s", int(name.size()), name.data());
    const int slot = int(&base - s.records<base_rec>().data());
    return run_editor(
        s, base_dat, slot, {&base, nullptr, &s, slot}, isvalid_base(base) ? shown : "(None)", base_name_size - 1);
}

int edit_stores(record_store &s, craft_rec &ship)
{
    const int type = craft_type_index(ship);
    const int slot = int(&ship - s.records<craft_rec>().data());
    return run_editor(
        s, craft_dat, slot, {nullptr, &ship}, type >= 0 ? ship_name[type] : "(None)", per_edition(10, 11));
}
