/*
 * Edits bases on a screen that pairs a facility list with a map of the base, writing each change
 * straight into the record store. edit_bases opens the pager and gives a base_screen to the page
 * runner; draw sets the slot and the coordinates that the other methods rely on, so it has to come
 * before them. act sends a key to the pane that has the focus, and show_cursor and leave put that
 * pane's highlight on and take it off. The list choice and the grid cursor are shared by all
 * bases, while edits report themselves through the changed flag.
 */
#include "editors/bases.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "editions/edition.h"
#include "editors/base_choice.h"
#include "editors/form_runner.h"
#include "editors/navigate.h"
#include "editors/research_kit.h"
#include "editors/screen_runner.h"
#include "editors/stores.h"
#include "gamedata/store.h"
#include "ui/conio.h"
#include "ui/dialogs.h"
#include "ui/forms.h"
#include "ui/keybd.h"
#include "ui/lineedit.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/video.h"

namespace {

using namespace edition;

constexpr int list_entries = 18;  // facility types 0 to 15, the 2 x 2 one, <Clear>
// Doubles as the cell code of the block's origin, because entry_code returns it unconverted and
// place_facility compares it with cell_upper_left.
constexpr int block_entry = 16;
constexpr int clear_entry = 17;
// A leading space and 20 characters of text; the highlight bar has the same width.
constexpr int list_cells = 21;
constexpr int name_cells = 28;
constexpr int title_width = base_name_size - 1;
constexpr int cell_width = 8;   // between two vertical lines, one of them included
constexpr int cell_height = 3;  // between two horizontal lines, one of them included
// The extra column closes the right edge, since each cell counts just its left line.
constexpr int grid_cols = grid_side * cell_width + 1;
constexpr int grid_rows = grid_side * cell_height + 1;
constexpr uint8_t selection_kept_attr = 0x4F;  // the list's choice while the grid is active

// Kept from one call to the next, as the user left them.
int list_index = 0;
int cursor_row = 0, cursor_col = 0;

// The screen of one base: the facility list beside the grid, one of them
// taking the keys.
class base_screen final : public screen_editor {
public:
    explicit base_screen(record_store &s) : store(s) {}

    std::string title(int index) override;
    void draw(int index, const windim &w) override;
    void show_cursor() override;
    screen_step act(uint16_t key) override;
    void leave() override;

private:
    record_store &store;
    windim w{};
    int index = 0;  // slot shown
    bool in_grid_pane = false;
    int grid_left = 0, grid_top = 0, list_left = 0, list_top = 0;

    // Looked up by index at each call and returned by reference, so setters called on it change
    // the stored record at once.
    base_rec &base() { return store.records<base_rec>()[size_t(index)]; }
    int cell_x(int col) const { return grid_left + cell_width * col; }  // its left line
    int cell_y(int row) const { return grid_top + cell_height * row; }  // its top line
    void draw_grid_picture();
    void draw_cell(int row, int col, uint8_t attr);
    void draw_marks(int row, int col, int span, bool on);
    void show_cell(int row, int col, bool on);
    void show_cell_name(bool clear);
    void draw_grid();
    void draw_list();
    void mark_list_entry(uint8_t attr);
    void rename_base();
    void copy_record(int target, int *counter);
    void copy_base();
    void open_stores();
    bool run_command(uint16_t key);
    bool in_list(int x, int y) const;
    bool in_grid(int x, int y) const;
    bool clicked_cell(int x, int y, int *row, int *col) const;
    void place_at_cursor();
    void act_in_list(uint16_t key);
    void act_in_grid(uint16_t key);
};

// Keeps the background bits of input_wa, drops its top bit and sets the foreground to 15: 0x1E
// becomes 1 * 16 + 15 = 0x1F.
uint8_t cursor_attr() { return uint8_t(((input_wa >> 4) & 7) * 16 + 15); }

// A code the grid does not know shows, and is stored once the grid is
// edited, as an empty cell.
bool is_unknown(int code) { return code > cell_lower_right && code != cell_empty; }
int shown_code(int code) { return is_unknown(code) ? cell_empty : code; }

void set_cell(base_rec &b, int row, int col, int code, int days)
{
    // Code and days are written together so that no count from an earlier facility stays behind in
    // the cell.
    b.set_layout(grid_index(row, col), code);
    b.set_build_days(grid_index(row, col), days);
}

// Unknown codes become empty cells as the game writes them.
void sanitize_layout(base_rec &b)
{
    for (int cell = 0; cell < grid_cells; cell++)
        if (is_unknown(b.layout(cell)))
            set_cell(b, cell / grid_side, cell % grid_side, cell_empty, empty_cell_days);
}

// Empties the whole 2 x 2 facility the cell belongs to, if it does.
void clear_block(base_rec &b, int row, int col)
{
    int r0, c0;
    // Any quarter leads to the origin, so the caller may pass whichever cell it has; a cell
    // outside a block leaves the layout alone.
    if (!find_block_origin(b, row, col, &r0, &c0))
        return;
    // q counts the quarters row by row: 0 to 3 give the offsets (0,0), (0,1), (1,0) and (1,1).
    for (int q = 0; q < 4; q++)
        set_cell(b, r0 + q / 2, c0 + q % 2, cell_empty, empty_cell_days);
}

// The cell code list entry k places (the origin's code for the 2 x 2
// facility).
int entry_code(int k) { return k == clear_entry ? cell_empty : k; }

// The 2 x 2 facility needs its origin off the last row and column.
bool can_place(int code, int row, int col)
{
    return code != cell_upper_left || (row < grid_side - 1 && col < grid_side - 1);
}

// Places code at (row, col): finished, except the decoder, which keeps one
// day so that it is completed in game time; whatever 2 x 2 facility it
// covers goes whole.
void place_facility(base_rec &b, int code, int row, int col)
{
    // Done for the whole layout, not just the target cell, so that the stored grid agrees with
    // what the screen already shows.
    sanitize_layout(b);
    const int days = code == cell_empty ? empty_cell_days : code == decoder_facility_type ? 1 : 0;
    if (code != cell_upper_left) {
        clear_block(b, row, col);
        set_cell(b, row, col, code, days);
        return;
    }
    // A new block can cut into four old ones. Placed at (1,1), it covers a quarter of each block
    // with its origin at (0,0), (0,2), (2,0) and (2,2), and all four are emptied whole before the
    // new codes go in.
    for (int q = 0; q < 4; q++)
        clear_block(b, row + q / 2, col + q % 2);
    // Adding q relies on the four quarter codes being consecutive, in the order upper left, upper
    // right, lower left, lower right.
    for (int q = 0; q < 4; q++)
        set_cell(b, row + q / 2, col + q % 2, cell_upper_left + q, days);
}

// --- the screen

// Line characters of the grid: corners and crossings, then the lines.
struct grid_chars {
    // Both tables below are filled by position, so a change of the order here has to be made in
    // them too.
    uint8_t ul, top, ur, left, cross, right, ll, bottom, lr, h, v, mark_l, mark_r;
};
// Code page 437 line characters; 16 and 17 are the solid triangles that point right and left.
constexpr grid_chars line_chars = {218, 194, 191, 195, 197, 180, 192, 193, 217, 196, 179, 16, 17};
constexpr grid_chars plain_chars = {'+', '+', '+', '+', '+', '+', '+', '+', '+', '-', '|', '>', '<'};
const grid_chars &chars() { return SCR_plain_frames ? plain_chars : line_chars; }

void base_screen::draw_grid_picture()
{
    const grid_chars &g = chars();
    char line[grid_cols + 1];
    for (int y = 0; y < grid_rows; y++) {
        const bool across = y % cell_height == 0;
        const int band = y == 0 ? 0 : y == grid_rows - 1 ? 2 : 1;
        for (int x = 0; x < grid_cols; x++) {
            const int pos = x == 0 ? 0 : x == grid_cols - 1 ? 2 : 1;
            const bool down = x % cell_width == 0;
            // Indexed by band (top, middle, bottom) and pos (left, middle, right). At x = 8, y = 3
            // both are 1, which gives the crossing; at x = 8, y = 4 the row is not a line, so the
            // plain vertical is used.
            const uint8_t crossings[3][3] = {{g.ul, g.top, g.ur}, {g.left, g.cross, g.right}, {g.ll, g.bottom, g.lr}};
            line[x] = char(across ? (down ? crossings[band][pos] : g.h) : (down ? g.v : ' '));
        }
        line[grid_cols] = '\0';
        putstrxy(line, input_ba, uint8_t(grid_left), uint8_t(grid_top + y));
    }
}

void base_screen::draw_cell(int row, int col, uint8_t attr)
{
    const int cell = grid_index(row, col);
    const int code = shown_code(base().layout(cell));
    char label[16];
    // Six characters and a space fill the seven columns between the vertical lines, so a longer
    // code shown before is overwritten.
    std::snprintf(label, sizeof label, "%-6s ", code == cell_empty ? "" : facil_code[code]);
    putstrxy(label, attr, uint8_t(cell_x(col) + 1), uint8_t(cell_y(row) + 1));
    // The days row is blanked first, because nothing else would remove the digits of a finished or
    // emptied facility.
    putstrxy("       ", input_ba, uint8_t(cell_x(col) + 1), uint8_t(cell_y(row) + 2));
    const int days = base().build_days(cell);
    if (code != cell_empty && days != 0) {
        char text[8];
        const int n = std::snprintf(text, sizeof text, "%u", unsigned(days));
        // Centres the number in the seven columns: one digit starts at offset 3, two or three
        // digits at offset 2.
        putstrxy(text, input_ba, uint8_t(cell_x(col) + 1 + 3 - n / 2), uint8_t(cell_y(row) + 2));
    }
}

// The marks replace the vertical lines on both sides, and switching them off draws those lines
// again. Neighbouring cells share a line, so the old cursor must be taken off before the new one
// is drawn, or it would wipe the new mark.
void base_screen::draw_marks(int row, int col, int span, bool on)
{
    const grid_chars &g = chars();
    const uint8_t attr = on ? cursor_attr() : input_ba;
    const int y = cell_y(row) + 1;
    putcharxy(on ? g.mark_l : g.v, attr, uint8_t(cell_x(col)), uint8_t(y));
    putcharxy(on ? g.mark_r : g.v, attr, uint8_t(cell_x(col + span)), uint8_t(y));
    // The lines inside a block carry no mark, also none a single cell left there.
    for (int i = 1; i < span; i++)
        putcharxy(g.v, input_ba, uint8_t(cell_x(col + i)), uint8_t(y));
}

// The cell drawn with or without the cursor; a cell of a 2 x 2 facility
// draws the whole block, a quarter that is no part of one gets no marks.
void base_screen::show_cell(int row, int col, bool on)
{
    const uint8_t attr = on ? cursor_attr() : input_wa;
    int r0, c0;
    if (find_block_origin(base(), row, col, &r0, &c0)) {
        for (int q = 0; q < 4; q++)
            draw_cell(r0 + q / 2, c0 + q % 2, attr);
        // Both rows of the block are marked with a span of 2, which puts the marks at the block's
        // outer edges.
        draw_marks(r0, c0, 2, on);
        draw_marks(r0 + 1, c0, 2, on);
        return;
    }
    draw_cell(row, col, attr);
    if (cell_facility_type(base().layout(grid_index(row, col))) != big_facility_type)
        draw_marks(row, col, 1, on);
}

void base_screen::show_cell_name(bool clear)
{
    const int code = shown_code(base().layout(grid_index(cursor_row, cursor_col)));
    char text[name_cells + 1];
    // Padding to name_cells erases a longer name shown before. The names come from
    // facil_long_names, so set_fac_long_names has to run first.
    std::snprintf(text, sizeof text, "%-*s", name_cells, clear || code == cell_empty ? "" : facil_long_names[code]);
    putstrxy(text, input_ba, uint8_t(grid_left), uint8_t(grid_top - 1));
}

// Paints every cell without the cursor; show_cursor has to follow to bring it back.
void base_screen::draw_grid()
{
    for (int row = 0; row < grid_side; row++)
        for (int col = 0; col < grid_side; col++)
            show_cell(row, col, false);
}

const char *list_text(int k) { return k == block_entry ? hangar_label : k == clear_entry ? "<Clear>" : facil_name[k]; }

void base_screen::draw_list()
{
    for (int k = 0; k < list_entries; k++) {
        char text[list_cells + 1];
        // Drawn from one column left of list_left, so that the leading space falls under the
        // highlight bar.
        std::snprintf(text, sizeof text, " %-*s", list_cells - 1, list_text(k));
        putstrxy(text, input_wa, uint8_t(list_left - 1), uint8_t(list_top + k));
    }
}

void base_screen::mark_list_entry(uint8_t attr)
{
    hilitea(uint8_t(list_left - 1), uint8_t(list_top + list_index), list_cells, attr);
}

// The base's name as the window's title: the title keeps one width.
std::string base_title(const base_rec &b)
{
    char title[base_name_size];
    const std::string_view name = b.name();
    // The precision limits the read to the view's own length, so the name needs no terminator; the
    // width pads it so that a shorter title covers a longer one.
    if (isvalid_base(b))
        std::snprintf(title, sizeof title, "%-*.*s", title_width, int(name.size()), name.data());
    else
        std::snprintf(title, sizeof title, "%-*s", title_width, "(None)");
    return title;
}

std::string base_screen::title(int slot) { return base_title(store.records<base_rec>()[size_t(slot)]); }

void base_screen::draw(int slot, const windim &frame)
{
    index = slot;
    w = frame;
    grid_left = w.x0 + 2;
    grid_top = w.y0 + 2;
    // With the right edge x1 at 77, list_left is 57 and the 21-cell bar runs from 56 to 76, just
    // inside it.
    list_left = w.x1 - 20;
    list_top = w.y0 + 3;
    // Each base drawn starts with the keys in the list, even if the grid had them on the base
    // before.
    in_grid_pane = false;
    draw_grid_picture();
    draw_list();
    draw_grid();
}

// --- the commands

void refuse(const char *text) { dispbox(text, DISPBOX_ERROR, err_ba, err_wa); }

constexpr char no_new_base[] = " Bases are built in the game: the game keeps more than a name for a\n\r"
                               " base (its place on the globe, among others), so a slot without a\n\r"
                               " base cannot be named here, nor a base left without a name.";

void base_screen::rename_base()
{
    if (!isvalid_base(base())) {
        refuse(no_new_base);
        return;
    }
    // The input field uses the row that shows the facility name, so that row is cleared before
    // typing and again after it.
    show_cell_name(true);
    char buffer[base_name_size];
    std::snprintf(buffer, sizeof buffer, "%.*s", int(base().name().size()), base().name().data());
    edit_field f{};
    f.flags = EF_PRINT;
    f.buffer = buffer;
    f.width = title_width;
    // Turns screen coordinates into ones counted from 1 within the current text window: the
    // window's own left column gives 1.
    f.col = uint8_t(grid_left - con_win_left() + 1);
    f.row = uint8_t(grid_top - 1 - con_win_top() + 1);
    f.help = helpmsg[help_base_name];
    f.help_win = &helpwin;
    const int r = kb_input(&f, KB_ALONE);
    show_cell_name(true);
    if (r < 0)
        return;
    if (buffer[0] == '\0') {
        refuse(no_new_base);
        return;
    }
    // An unchanged name returns before changed is set, so confirming the old text does not count
    // as an edit.
    if (base().name() == buffer)
        return;
    base().set_name(buffer);
    changed = true;
    draw_title(base_title(base()).c_str(), &w);
}

// Overwrites the whole target record, staff and stores included, then cleans the layout and
// renames the copy. The source stays as it is, unknown cell codes included.
void base_screen::copy_record(int target, int *counter)
{
    base_rec &copy = store.records<base_rec>()[size_t(target)];
    copy = base();
    sanitize_layout(copy);
    copy.set_name(make_copy_name(base().name(), counter));
}

void base_screen::copy_base()
{
    base_choices named;
    // Targets are slots to write to, so bases without a reference are listed as well.
    named.build_named(store);
    if (named.count() < 2) {
        refuse(" There must be at least two existing bases\n\r in order to copy one of them.");
        return;
    }
    // Entry 0 stands for all bases, which moves the base at position pos to entry pos + 1 in this
    // list.
    const char *targets[base_records + 1] = {"(All bases)"};
    set_picklist(targets + 1, named.count(), named.list(), nullptr);
    const int here = named.position_of_slot(index);
    char buffer[base_name_size];
    // Prefilled from the list rather than from the record, because a repeated name carries a mark
    // such as " (2)" there and the text must match an entry.
    std::snprintf(buffer, sizeof buffer, "%s", here >= 0 ? named.list()[here] : "");
    char prompt[48];
    std::snprintf(prompt, sizeof prompt, " Copy %.*s to ... ", int(base().name().size()), base().name().data());
    edit_field f{};
    f.flags = EF_PICKLIST;
    f.buffer = buffer;
    f.width = title_width;
    f.list = targets;
    f.list_count = uint16_t(named.count() + 1);
    f.help = helpmsg[help_base_copy];
    f.help_win = &helpwin;
    // A separate window for the prompt; it hides the member w, which keeps describing the base's
    // frame.
    windim w;
    init_windim(&w, {10, 8, 0, 0, 1, input_ba, input_wa, 1, 1});
    if (input_box(prompt, nullptr, &f, &w) <= 0)
        return;
    // The chosen text is turned back into a position, which works because the list's texts are
    // unique.
    const int k = get_picklist(targets, named.count() + 1, buffer);
    // A copy never leaves a base fewer staff than it has at work.
    for (int pos = 0; pos < named.count(); pos++) {
        const int target = named.slot_at(pos);
        // Every target is checked before the first one is written, so a refusal leaves all bases
        // unchanged rather than some of them copied.
        if ((k == 0 || k == pos + 1) && target != index) {
            const std::string why = staff_refusal(store, target, base().scientists(), base().engineers());
            if (!why.empty())
                return refuse(why.c_str());
        }
    }
    // Shared by all copies of one command, so the numbers run on: "Alpha-2" copied to three bases
    // gives "Alpha-3", "Alpha-4" and "Alpha-5".
    int counter = 0;
    if (k == 0) {
        for (int pos = 0; pos < named.count(); pos++)
            if (named.slot_at(pos) != index)
                copy_record(named.slot_at(pos), &counter);
        changed = true;
    } else if (k > 0 && named.slot_at(k - 1) != index) {
        // Picking the shown base itself copies nothing and leaves changed alone. The shown base is
        // never a target, so the screen needs no redraw.
        copy_record(named.slot_at(k - 1), &counter);
        changed = true;
    }
}

void base_screen::open_stores()
{
    // The stores' window had page marks of its own; the screen under it
    // comes back whole.
    if (edit_stores(store, base()) == 1)
        changed = true;
}

// Alt-N, Alt-C, Alt-I; false for another key.
bool base_screen::run_command(uint16_t key)
{
    // Letters count from 0 for A, so Alt-N is 13. A command that ends in a refusal still returns
    // true, which keeps the caller from sounding the error tone as well.
    switch (kb_isaltletter(key)) {
    case 'N' - 'A': rename_base(); return true;
    case 'C' - 'A': copy_base(); return true;
    case 'I' - 'A': open_stores(); return true;
    }
    return false;
}

bool base_screen::in_list(int x, int y) const
{
    // Starts one column left of list_left to cover the same cells as the highlight bar.
    return x >= list_left - 1 && x < list_left - 1 + list_cells && y >= list_top && y < list_top + list_entries;
}
bool base_screen::in_grid(int x, int y) const
{
    // The lines count as part of the grid here; clicked_cell sorts them out afterwards.
    return x >= grid_left && x < grid_left + grid_cols && y >= grid_top && y < grid_top + grid_rows;
}

// Meant for single steps past an end, not as a modulo: with n = 18, -1 gives 17 and 18 gives 0.
int wrap(int v, int n) { return v < 0 ? n - 1 : v >= n ? 0 : v; }

void base_screen::act_in_list(uint16_t key)
{
    const int was = list_index;
    // The highlight follows the pointer over the list.
    if ((key == 0 || key == KEY_LCLICK) && in_list(mousex, mousey))
        list_index = mousey - list_top;
    bool to_grid = false;
    switch (key) {
    case 0: break;
    case KEY_LCLICK:
        // A click in the list has already moved the choice above. A click in the grid just hands
        // over the keys here; it takes another click or Space there to place something.
        if (in_list(mousex, mousey) || in_grid(mousex, mousey))
            to_grid = true;
        else
            errtone();
        break;
    case KEY_TAB:
    case KEY_SHIFT_TAB:
    case KEY_LEFT:
    case KEY_RIGHT: to_grid = true; break;
    case KEY_UP: list_index--; break;
    case KEY_DOWN:
    case KEY_SPACE: list_index++; break;
    case KEY_HOME: list_index = 0; break;
    case KEY_END: list_index = list_entries - 1; break;
    default:
        if (!run_command(key))
            errtone();
    }
    // Wrapped before the comparison, so that the old line is reset just when the choice really
    // moved; show_cursor highlights the new one.
    list_index = wrap(list_index, list_entries);
    if (list_index != was)
        hilitea(uint8_t(list_left - 1), uint8_t(list_top + was), list_cells, input_wa);
    if (to_grid) {
        // Leaves the chosen facility visible in its own colour while the grid has the keys, since
        // that is what will be placed.
        mark_list_entry(selection_kept_attr);
        in_grid_pane = true;
    }
}

// A click on a cell's inside gives its row and column; a click on the
// lines between the cells gives none.
bool base_screen::clicked_cell(int x, int y, int *row, int *col) const
{
    // The point must already be inside the grid, which keeps dx and dy from being negative. dx =
    // 9, dy = 4 gives row 1, column 1, while dx = 8 is a line. On false, row and col keep their
    // values.
    const int dx = x - grid_left, dy = y - grid_top;
    if (dx % cell_width == 0 || dy % cell_height == 0)
        return false;
    *row = dy / cell_height;
    *col = dx / cell_width;
    return true;
}

// The game recomputes the detection words when a build completes; an
// edit of the radars or the decoder does the same, but only where the words
// followed that rule before it: words set otherwise are left as they are.
void follow_detection(base_rec &b, const base_detection &before, bool followed)
{
    // Compares what the grid gives before and after the edit. A change that leaves those values
    // equal ends here without a message, even if the stored words differ from them.
    if (!detection_known || grid_detection(b) == before)
        return;
    if (followed)
        set_detection(b, grid_detection(b));
    else
        refuse(" This base's detection values do not follow its radars and\n\r"
               " decoder: they are left as they are.");
}

void base_screen::place_at_cursor()
{
    const int code = entry_code(list_index);
    if (!can_place(code, cursor_row, cursor_col)) {
        errtone();
        return;
    }
    base_rec &b = base();
    // Both values must be taken before place_facility changes the layout they are computed from.
    const base_detection before = grid_detection(b);
    const bool followed = stored_detection(b) == before;
    place_facility(b, code, cursor_row, cursor_col);
    changed = true;
    // The whole grid is redrawn because a placement can empty cells away from the cursor, such as
    // the other quarters of a covered block.
    draw_grid();
    follow_detection(b, before, followed);
}

void base_screen::act_in_grid(uint16_t key)
{
    int row = cursor_row, col = cursor_col;
    bool to_list = false;
    switch (key) {
    case 0: break;
    case KEY_LCLICK:
        if (in_grid(mousex, mousey) && clicked_cell(mousex, mousey, &row, &col)) {
            // The cursor is moved here, before placing, because place_at_cursor works on
            // cursor_row and cursor_col. The comparison after the switch then finds no move left
            // to do.
            show_cell(cursor_row, cursor_col, false);
            cursor_row = row, cursor_col = col;
            place_at_cursor();
        } else if (in_list(mousex, mousey)) {
            to_list = true;
        } else {
            errtone();
        }
        break;
    case KEY_SPACE: place_at_cursor(); break;
    case KEY_TAB:
    case KEY_SHIFT_TAB: to_list = true; break;
    case KEY_UP: row--; break;
    case KEY_DOWN: row++; break;
    case KEY_LEFT: col--; break;
    case KEY_RIGHT: col++; break;
    case KEY_HOME: row = col = 0; break;
    case KEY_END: row = col = grid_side - 1; break;
    default:
        if (!run_command(key))
            errtone();
    }
    // Row and column wrap separately, so going left from column 0 lands on the last column of the
    // same row.
    row = wrap(row, grid_side);
    col = wrap(col, grid_side);
    if (row != cursor_row || col != cursor_col) {
        show_cell(cursor_row, cursor_col, false);
        cursor_row = row;
        cursor_col = col;
    }
    if (to_list) {
        // Must run while in_grid_pane is still true, because leave uses that flag to decide which
        // pane to tidy.
        leave();
        in_grid_pane = false;
    }
}

void base_screen::show_cursor()
{
    if (in_grid_pane) {
        show_cell(cursor_row, cursor_col, true);
        show_cell_name(false);
    } else {
        // The attribute is read through the pointer at each call, so the bar takes whatever
        // highlight colour is set at that moment.
        mark_list_entry(*hilite_attr);
    }
}

screen_step base_screen::act(uint16_t key)
{
    if (in_grid_pane)
        act_in_grid(key);
    else
        act_in_list(key);
    return screen_step::go_on;
}

void base_screen::leave()
{
    // In the grid, the cell is redrawn plain and the facility name cleared; in the list, the
    // choice stays marked in the colour of an inactive pane.
    if (in_grid_pane) {
        show_cell(cursor_row, cursor_col, false);
        show_cell_name(true);
    } else {
        mark_list_entry(selection_kept_attr);
    }
}

}  // namespace

std::string make_copy_name(std::string_view name, int *counter)
{
    if (name.empty())
        name = "Base";
    const size_t dash = name.rfind('-');
    int suffix = 0;
    // Just a dash followed by digits up to the end counts as a number: "Alpha-2" splits into
    // "Alpha" and 2, while "X-Ray" stays whole and becomes "X-Ray-1".
    if (dash != std::string_view::npos && dash + 1 < name.size() &&
        name.find_first_not_of("0123456789", dash + 1) == std::string_view::npos) {
        // Reading stops once the value reaches 100000, so it never exceeds 999999 and a long run
        // of digits cannot overflow the int.
        for (size_t i = dash + 1; i < name.size() && suffix < 100000; i++)
            suffix = suffix * 10 + (name[i] - '0');
        name = name.substr(0, dash);
    }
    // The name's own number matters for the first copy alone; after that the counter, which is
    // then no longer 0, sets the number.
    const int n = *counter == 0 ? suffix + 1 : *counter + 1;
    *counter = n;
    char digits[16];
    const int len = std::snprintf(digits, sizeof digits, "-%d", n);
    // A long name is cut so that the number stays whole; a cut number could make two copies look
    // alike.
    const size_t keep = std::min(name.size(), size_t(title_width - len));
    return std::string(name.substr(0, keep)) + digits;
}

int edit_bases(record_store &s)
{
    record_pager pager;
    if (open_pager(&pager, s, base_dat) == 0) {
        refuse(" No valid base records!");
        return 0;
    }
    // Has to come before the screen runs, since show_cell_name reads these names.
    set_fac_long_names();
    base_screen screen(s);
    screen_frame frame{{}, helpmsg[help_base_keys]};
    init_windim(&frame.w, {3, 2, 77, 24, 1, input_ba, input_wa, 1, -1});
    const int r = edit_screen_pages(screen, pager, frame);
    // Running out of memory is reported as 0, the same result as having no base to show.
    return r == DLG_NOMEM ? 0 : r;
}
