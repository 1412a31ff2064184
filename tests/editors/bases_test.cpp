// The base layout editor worked with scripted keys and clicks on the
// headless screen, over small invented games.
#include "editors/bases.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "support/editor_screen.h"
#include "support/fixture.h"

namespace {

using fixture::saved_game;

// The grid's top-left corner and the list's first entry on the screen.
constexpr int gx = 5, gy = 4, list_x = 57, list_y = 5;
// Cells are 8 columns wide and 3 rows high, one frame line included, and the extra 1 steps past
// that line. Column 3 gives 5 + 24 + 1 = 30.
int label_x(int col) { return gx + 8 * col + 1; }
// The row of the facility's short label; the days still to build are on the row below it. Row 1
// gives 4 + 3 + 1 = 8, with its days on 9.
int label_y(int row) { return gy + 3 * row + 1; }

// The entries lab and decoder double as layout codes, so the tests compare cells with the same
// constants. Entry 16 places four codes at once, and 17 stands for no facility at all: it empties
// the cell.
constexpr int lab = 2, decoder = 15, block = 16, clear = 17;  // list entries

// One grid cell with its layout code and its days left to build; used both for what a test expects
// and for grids it sets up.
struct cell_state {
    int row, col, code, days;
};

// The fixture works in a fixed order. A test shapes the game with put and put_block, load hands it
// to the store, keys and clicks are queued, and run plays them all. A mark put between the keys
// names a screen that at returns after the run. Changes to game after load no longer reach the
// store, so results are read from store.
class base_editor_test : public two_base_game {
protected:
    base_editor_test() : two_base_game(31) {}
    // Writes to the game in memory, so it must come before load. The default of 0 days makes a
    // finished facility.
    void put(int base, int row, int col, int code, int days = 0)
    {
        game.bases[size_t(base)].set_layout(grid_index(row, col), code);
        game.bases[size_t(base)].set_build_days(grid_index(row, col), days);
    }
    // The four quarters go row by row with rising codes: q = 2 lands at row + 1, col + 0 with
    // cell_upper_left + 2. All four get the same days.
    void put_block(int base, int row, int col, int days = 0)
    {
        for (int q = 0; q < 4; q++)
            put(base, row + q / 2, col + q % 2, cell_upper_left + q, days);
    }

    // The tests rely on three results: -1 after Esc, 1 when Enter leaves a changed base file, 0
    // when nothing was changed or no editor could open.
    int run() { return run_editor(edit_bases); }
    // In the list: the entry; in the grid: the cell.
    void choose(int entry)
    {
        // Home first, so that the count of Downs holds wherever an earlier step left the
        // selection.
        keys({KEY_HOME});
        for (int i = 0; i < entry; i++)
            keys({KEY_DOWN});
    }
    // Call it with the list active: its Tab is what moves to the grid, and from the grid the same
    // key would lead back to the list.
    void to_cell(int row, int col)
    {
        // Home brings the cursor to cell (0, 0), from which the Downs and Rights are counted.
        keys({KEY_TAB, KEY_HOME});
        for (int i = 0; i < row; i++)
            keys({KEY_DOWN});
        for (int i = 0; i < col; i++)
            keys({KEY_RIGHT});
    }
    // From the list: places the entry at the cell and goes back to the list.
    void place(int entry, int row, int col)
    {
        // The entry has to be chosen first, while the keys still go to the list.
        choose(entry);
        to_cell(row, col);
        // Space puts the chosen entry into the cell; the Tab returns to the list so that another
        // place or choose can follow directly.
        keys({KEY_SPACE, KEY_TAB});
    }
    // Looks at the records in the store after a run. Only the listed cells are compared; a test
    // that cares about the rest of the base compares whole records itself.
    void expect_cells(int base, const std::vector<cell_state> &cells)
    {
        for (const cell_state &c : cells) {
            EXPECT_EQ(store.records<base_rec>()[size_t(base)].layout(grid_index(c.row, c.col)), c.code)
                << "cell " << c.row << "," << c.col;
            EXPECT_EQ(store.records<base_rec>()[size_t(base)].build_days(grid_index(c.row, c.col)), c.days)
                << "cell " << c.row << "," << c.col;
        }
    }
};

// Alpha gets one cell of each kind the grid draws: a finished block, a facility being built, a
// code without a name and empty cells with different day counts.
TEST_F(base_editor_test, ShowsTheGridTheListTheTitleAndTheCounter)
{
    put_block(alpha, 0, 0);
    put(alpha, 1, 3, lab, 12);
    put(alpha, 3, 3, 40, 7);  // no code the game knows
    put(alpha, 4, 0, cell_empty, empty_cell_days);
    put(alpha, 5, 5, cell_empty, 9);
    load();
    // The screen as it opens, with the list active; the second mark, after Tab, has the grid
    // active.
    const int list = mark();
    keys({KEY_TAB});
    const int grid = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), -1);

    const screen_copy sc = at(list);
    EXPECT_NE(sc.row(2).find("Alpha          "), std::string::npos) << sc.row(2);
    EXPECT_EQ(sc.text(60, 3, 17), "  1 of 2   (#1)  ");
    EXPECT_EQ(sc.attr(60, 3), input_ba);
    // The picture's corners and crossings.
    EXPECT_EQ(uint8_t(sc.text(gx, gy, 1)[0]), 218);
    // The first inner crossing is one cell, 8 columns and 3 rows, from the corner; the far corner
    // is six cells away, at 48 and 18. The cast is needed because these characters are above 127
    // and a plain char may be negative.
    EXPECT_EQ(uint8_t(sc.text(gx + 8, gy + 3, 1)[0]), 197);
    EXPECT_EQ(uint8_t(sc.text(gx + 48, gy + 18, 1)[0]), 217);
    const std::string big = edition::facil_code[cell_upper_left];
    // Both checks are on the same block: its quarters (0, 0) and (1, 1) carry the same label.
    EXPECT_EQ(sc.text(label_x(0), label_y(0), 6), big);
    EXPECT_EQ(sc.text(label_x(1), label_y(1), 6), big);
    EXPECT_EQ(sc.text(label_x(3), label_y(1), 6), edition::facil_code[lab]);
    // Days are shown only while something is being built: 12 for the laboratory, blanks for the
    // finished block below.
    EXPECT_EQ(sc.text(label_x(3), label_y(1) + 1, 7), "  12   ");
    EXPECT_EQ(sc.text(label_x(0), label_y(0) + 1, 7), "       ");
    EXPECT_EQ(sc.text(label_x(2), label_y(2), 6), edition::facil_code[0]);  // the access lift
    // Only the places matter here. An unknown code and an empty cell are both drawn blank, and so
    // are their days, even the 7 and the 9 set above.
    for (cell_state c : {cell_state{3, 3, 0, 0}, cell_state{4, 0, 0, 0}, cell_state{5, 5, 0, 0}}) {
        EXPECT_EQ(sc.text(label_x(c.col), label_y(c.row), 7), "       ") << c.row << "," << c.col;
        EXPECT_EQ(sc.text(label_x(c.col), label_y(c.row) + 1, 7), "       ") << c.row << "," << c.col;
    }
    EXPECT_EQ(sc.text(list_x, list_y, int(std::strlen(edition::facil_name[0]))), edition::facil_name[0]);
    // Entries are on consecutive rows, so the row of an entry is list_y plus its number: the block
    // at 16 and the clearing at 17.
    EXPECT_EQ(sc.text(list_x, list_y + 16, int(std::strlen(edition::hangar_label))), edition::hangar_label);
    EXPECT_EQ(sc.text(list_x, list_y + 17, 7), "<Clear>");
    EXPECT_EQ(sc.attr(list_x, list_y), *hilite_attr);

    // The cursor on the block marks the whole block.
    const screen_copy g = at(grid);
    // A block is two cells wide, so its marks stand at gx and gx + 16 on both label rows, while
    // the line between its halves at gx + 8 stays a plain line.
    for (int y : {label_y(0), label_y(1)}) {
        EXPECT_EQ(g.text(gx, y, 1)[0], 16) << y;
        EXPECT_EQ(g.text(gx + 16, y, 1)[0], 17) << y;
        EXPECT_EQ(uint8_t(g.text(gx + 8, y, 1)[0]), 179) << y;
    }
    // The cursor keeps the background of input_wa (bits 4 to 6) and takes colour 15 for its text:
    // an attribute of 0x17 would become 0x1F.
    const uint8_t cursor = uint8_t(((input_wa >> 4) & 7) * 16 + 15);
    EXPECT_EQ(g.attr(label_x(1), label_y(1)), cursor);
    // The chosen entry stays marked while the grid is active, in another attribute than the list's
    // own highlight, since it is what Space will place.
    EXPECT_EQ(g.attr(list_x, list_y), 0x4F);
    EXPECT_EQ(g.text(gx, gy - 1, 28).substr(0, std::strlen(edition::facil_long_names[cell_upper_left])),
              edition::facil_long_names[cell_upper_left]);
    // Looking changes nothing.
    EXPECT_EQ(store.records<base_rec>()[alpha].layout(grid_index(3, 3)), 40);
    EXPECT_EQ(store.records<base_rec>()[alpha].build_days(grid_index(3, 3)), 7);
}

// The cursor is put on a facility and then moved one cell right, so that the second screen shows
// whether everything drawn for the first position was taken away.
TEST_F(base_editor_test, OneCellCursorMarksAndTheCellName)
{
    put(alpha, 1, 3, lab, 12);
    load();
    to_cell(1, 3);
    const int on = mark();
    keys({KEY_RIGHT});
    const int off = mark();
    keys({KEY_ESC});
    run();
    // Column 3 lies between the lines at gx + 24 and gx + 32; the marks replace both.
    EXPECT_EQ(at(on).text(gx + 24, label_y(1), 1)[0], 16);
    EXPECT_EQ(at(on).text(gx + 32, label_y(1), 1)[0], 17);
    EXPECT_EQ(at(on).text(gx, gy - 1, 10), std::string(edition::facil_long_names[lab]).substr(0, 10));
    // Only the left line is checked for its return: the one at gx + 32 now borders the cursor's
    // new cell and carries a mark again.
    EXPECT_EQ(uint8_t(at(off).text(gx + 24, label_y(1), 1)[0]), 179);
    EXPECT_EQ(at(off).attr(gx + 24, label_y(1)), input_ba);
    EXPECT_EQ(at(off).attr(label_x(3), label_y(1)), input_wa);
    EXPECT_EQ(at(off).text(gx, gy - 1, 28), std::string(28, ' '));  // an empty cell has no name
}

// Before Space the cursor covers one cell and its right mark is at gx + 24. Afterwards it covers a
// two-cell block, and that column is the block's middle, so the mark must be turned back into a
// line with the line's attribute.
TEST_F(base_editor_test, ABlockPlacedUnderTheCursorKeepsNoMarkInside)
{
    load();
    choose(block);
    to_cell(2, 2);
    keys({KEY_SPACE});
    const int placed = mark();
    keys({KEY_ESC});
    run();
    // Both rows of the block are checked, because the one-cell cursor had drawn marks on the first
    // of them only.
    for (int y : {label_y(2), label_y(3)}) {
        EXPECT_EQ(at(placed).text(gx + 16, y, 1)[0], 16) << y;
        EXPECT_EQ(uint8_t(at(placed).text(gx + 24, y, 1)[0]), 179) << y;
        EXPECT_EQ(at(placed).attr(gx + 24, y), input_ba) << y;
        EXPECT_EQ(at(placed).text(gx + 32, y, 1)[0], 17) << y;
    }
}

// One placement on Alpha. A refused one must ring the bell and leave the record alone; an accepted
// one rings nothing.
struct placement_case {
    const char *what;
    // Prepares the grid before the game is loaded; null keeps the fixture's grid. It takes the
    // base fixture because the parameterised one is declared only after this struct.
    void (*grid)(base_editor_test &, int base);
    int entry, row, col;
    bool refused;
    // The cells worth checking afterwards, not the whole grid.
    std::vector<cell_state> after;
};

// Makes the two protected helpers public, so that the free functions which prepare the grids can
// call them.
class base_placement_test : public base_editor_test, public ::testing::WithParamInterface<placement_case> {
public:
    using base_editor_test::put;
    using base_editor_test::put_block;
};

TEST_P(base_placement_test, PlacesByTheRules)
{
    const placement_case &c = GetParam();
    SCOPED_TRACE(c.what);
    if (c.grid)
        c.grid(*this, alpha);
    load();
    // A copy, not a reference: the editor works on the store's records, and the old bytes are
    // needed after the run.
    const base_rec kept = store.records<base_rec>()[alpha];
    place(c.entry, c.row, c.col);
    keys({KEY_ENTER});
    // The bell count keeps growing, so it is taken just before the keys are played and compared as
    // a difference.
    const int bells = headless_bells();
    // Enter after a refused placement gives 0: an attempt alone does not count as a change,
    // neither in the result nor in the file's flag.
    EXPECT_EQ(run(), c.refused ? 0 : 1);
    EXPECT_EQ(headless_bells() > bells, c.refused);
    EXPECT_EQ(store.changed(base_dat), c.refused ? 0 : 1);
    if (c.refused) {
        // The whole record is compared, so a refusal may not touch the name or the stores either.
        EXPECT_EQ(std::memcmp(store.records<base_rec>()[alpha].bytes, kept.bytes, sizeof kept), 0);
    }
    expect_cells(alpha, c.after);
}

// An emptied cell needs both values. The code alone would not do: a cell left empty with 0 days
// fails these cases.
constexpr int E = cell_empty, D = empty_cell_days;
// The 5 days let the case that places a block over itself show that placing sets them to 0.
void block_at_0_0(base_editor_test &t, int b) { static_cast<base_placement_test &>(t).put_block(b, 0, 0, 5); }
// The two blocks fill columns 0 to 3 of the first two rows, so a block placed at (0, 1) cuts both
// of them.
void blocks_at_0_0_and_0_2(base_editor_test &t, int b)
{
    static_cast<base_placement_test &>(t).put_block(b, 0, 0);
    static_cast<base_placement_test &>(t).put_block(b, 0, 2);
}
void lab_building(base_editor_test &t, int b) { static_cast<base_placement_test &>(t).put(b, 3, 3, lab, 12); }
// Code 20 lies just past the block's quarters 16 to 19. Both cells are far from (0, 0), where the
// case edits, to show that one edit empties unknown codes anywhere in the grid.
void unknown_codes(base_editor_test &t, int b)
{
    static_cast<base_placement_test &>(t).put(b, 5, 5, 20, 0);
    static_cast<base_placement_test &>(t).put(b, 5, 4, 254, 3);
}

// A block needs its row and column at 4 or less, as it also takes the next ones; from row 5 it
// would reach row 6. Touching one quarter of an existing block removes that whole block: placed at
// (0, 1) across two blocks, the new one covers columns 1 and 2, and the cells left over in columns
// 0 and 3 are emptied. A placed facility is finished at once, with 0 days, except the decoder,
// which keeps 1.
INSTANTIATE_TEST_SUITE_P(
    Rules, base_placement_test,
    ::testing::Values(
        placement_case{"block in the last row", nullptr, block, 5, 0, true, {{5, 0, E, D}, {5, 1, E, D}}},
        placement_case{"block in the last column", nullptr, block, 0, 5, true, {{0, 5, E, D}}},
        placement_case{"block on the last cell", nullptr, block, 5, 5, true, {{5, 5, E, D}}},
        placement_case{"block in the corner",
                       nullptr,
                       block,
                       4,
                       4,
                       false,
                       {{4, 4, 16, 0}, {4, 5, 17, 0}, {5, 4, 18, 0}, {5, 5, 19, 0}}},
        placement_case{"block one column right of a block",
                       block_at_0_0,
                       block,
                       0,
                       1,
                       false,
                       {{0, 0, E, D}, {1, 0, E, D}, {0, 1, 16, 0}, {0, 2, 17, 0}, {1, 1, 18, 0}, {1, 2, 19, 0}}},
        placement_case{"block across two blocks",
                       blocks_at_0_0_and_0_2,
                       block,
                       0,
                       1,
                       false,
                       {{0, 0, E, D}, {1, 0, E, D}, {0, 3, E, D}, {1, 3, E, D}, {0, 1, 16, 0}, {1, 2, 19, 0}}},
        placement_case{"block over itself finishes it",
                       block_at_0_0,
                       block,
                       0,
                       0,
                       false,
                       {{0, 0, 16, 0}, {0, 1, 17, 0}, {1, 0, 18, 0}, {1, 1, 19, 0}}},
        placement_case{"laboratory on a quarter",
                       block_at_0_0,
                       lab,
                       1,
                       1,
                       false,
                       {{0, 0, E, D}, {0, 1, E, D}, {1, 0, E, D}, {1, 1, lab, 0}}},
        placement_case{"decoder keeps one day", nullptr, decoder, 3, 4, false, {{3, 4, decoder, 1}}},
        placement_case{"laboratory over one being built", lab_building, lab, 3, 3, false, {{3, 3, lab, 0}}},
        placement_case{"clear a facility", nullptr, clear, 2, 2, false, {{2, 2, E, D}}},
        placement_case{"clear a quarter",
                       block_at_0_0,
                       clear,
                       0,
                       1,
                       false,
                       {{0, 0, E, D}, {0, 1, E, D}, {1, 0, E, D}, {1, 1, E, D}}},
        placement_case{"unknown codes emptied by an edit",
                       unknown_codes,
                       lab,
                       0,
                       0,
                       false,
                       {{0, 0, lab, 0}, {5, 5, E, D}, {5, 4, E, D}}}),
    [](const ::testing::TestParamInfo<placement_case> &info) {
        // Test names may hold only letters, digits and underscores, so the spaces of the
        // description are replaced. Two descriptions must not become the same name.
        std::string name = info.param.what;
        for (char &ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(base_editor_test, ClickOnACellPlacesAndOnALineIsRefused)
{
    load();
    choose(lab);
    keys({KEY_TAB});
    // Column 5 + 32 + 1 + 2 = 40 and row 4 + 9 + 1 + 1 = 15, the days row of the cell: a click
    // counts anywhere inside, not just on the label.
    click(label_x(4) + 2, label_y(3) + 1);  // inside cell (3, 4)
    // This column belongs to neither (0, 0) nor (0, 1), and both are checked to be still empty.
    click(gx + 8, label_y(0));              // a vertical line
    keys({KEY_ENTER});
    const int bells = headless_bells();
    // The refused click does not take back the placement before it, so the result is still a
    // change.
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(headless_bells(), bells + 1);
    expect_cells(alpha, {{3, 4, lab, 0}, {0, 0, E, D}, {0, 1, E, D}});
}

// A new name is taken only for a base that exists and only when it is not empty. The last column
// tells whether a message box must come up in its place.
TEST_F(base_editor_test, RenamesAnExistingBaseOnly)
{
    struct rename_case {
        const char *typed;
        bool show_unused;
        int slot;
        const char *name_after;
        bool refused;
    } cases[] = {
        {"Gamma Station", false, 0, "Gamma Station", false},
        {"", false, 0, "Alpha", true},
        {"Alpha", false, 0, "Alpha", false},  // as it was: no change
        {"Delta", true, 2, "", true},         // an empty slot stays empty
    };
    for (const rename_case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Every pass starts from the same unedited game; the names changed by the pass before are
        // dropped with the store's contents.
        fixture::unload_game(store);
        load();
        // Unused slots can be reached by paging only with this set; two PgDn then lead from slot 0
        // to slot 2.
        store.show_dead = c.show_unused;
        for (int i = 0; i < c.slot; i++)
            keys({KEY_PGDN});
        keys({alt('N')});
        // In an unused slot Alt-N brings the message at once, so there is no field to type in.
        if (!c.show_unused) {
            retype(c.typed);
            keys({KEY_ENTER});
        }
        // For the refused cases this screen holds the message box, which the Esc below closes
        // before the last Enter can reach the editor.
        const int box = mark();
        if (c.refused)
            keys({KEY_ESC});
        const int title = mark();
        keys({KEY_ENTER});
        // Typing the name the base already has is accepted, but does not count as a change.
        const bool changed = !c.refused && std::strcmp(c.typed, "Alpha") != 0;
        EXPECT_EQ(run(), changed ? 1 : 0);
        EXPECT_EQ(std::string(store.records<base_rec>()[c.slot].name()), c.name_after);
        // Renaming neither creates a base nor removes one.
        EXPECT_EQ(store.count_valid(base_dat), 2);
        if (c.refused)
            EXPECT_NE(at(box).line_with("Bases are built in the game").size(), 0u);
        else
            EXPECT_NE(at(title).row(2).find(c.typed), std::string::npos) << at(title).row(2);
        // The store is shared by the passes, so the setting must not carry over into the next.
        store.show_dead = 0;
    }
}

// Alpha is given a block being built, an unknown code and stores, so that the copy has something
// to carry in each part of the record. Gamma is there to show that a base not chosen stays as it
// is.
TEST_F(base_editor_test, CopiesABaseWithItsStoresOverAnother)
{
    put_block(alpha, 2, 2, 4);
    put(alpha, 0, 5, 99, 1);  // unknown: the copy has an empty cell
    set_stores_entry(game.bases[size_t(alpha)], 3, 1234);
    set_stores_entry(game.bases[size_t(alpha)], stores_list_scientists, 17);
    fixture::add_base(game, "Gamma");
    load();
    // Both records are copied before the run, as the store's own are edited in place.
    const base_rec source = store.records<base_rec>()[alpha];
    const base_rec gamma = store.records<base_rec>()[2];
    // The first Down lands on (All bases), so the third one reaches Beta.
    keys({alt('C'), KEY_DOWN, KEY_DOWN, KEY_DOWN});  // the list: (All bases), Alpha, Beta
    const int list = mark();
    // The first Enter chooses the target and copies, the second leaves the editor.
    keys({KEY_ENTER, KEY_ENTER});
    EXPECT_EQ(run(), 1);

    EXPECT_NE(at(list).line_with("Copy Alpha to").size(), 0u);
    EXPECT_EQ(std::string(store.records<base_rec>()[alpha].name()), "Alpha");
    // Only the copy is tidied: the source still has its unknown code 99 afterwards.
    EXPECT_EQ(std::memcmp(store.records<base_rec>()[alpha].bytes, source.bytes, sizeof source), 0);
    EXPECT_EQ(std::string(store.records<base_rec>()[beta].name()), "Alpha-1");
    // The expected copy is the source with a new name and one emptied cell. Comparing all the
    // bytes therefore covers the stores and the days of the block too.
    base_rec expect = source;
    expect.set_name("Alpha-1");
    expect.set_layout(grid_index(0, 5), cell_empty);
    expect.set_build_days(grid_index(0, 5), empty_cell_days);
    EXPECT_EQ(std::memcmp(store.records<base_rec>()[beta].bytes, expect.bytes, sizeof expect), 0);
    EXPECT_EQ(std::memcmp(store.records<base_rec>()[2].bytes, gamma.bytes, sizeof gamma), 0);
}

// The source sits in the middle slot, so the copies go to the slots before and after it, and the
// numbering runs on across the one that is skipped.
TEST_F(base_editor_test, CopyToAllNamesTheCopiesInSlotOrder)
{
    // A source that ends in a number is counted on from there: Base-9 gives 10 and 11. The
    // 14-letter name loses its last letter to make room for the two characters added.
    struct copy_case {
        const char *source;
        std::vector<std::string> copies;
    } cases[] = {
        {"Base", {"Base-1", "Base-2"}},
        {"Base-9", {"Base-10", "Base-11"}},
        {"ABCDEFGHIJKLMN", {"ABCDEFGHIJKLM-1", "ABCDEFGHIJKLM-2"}},
    };
    for (const copy_case &c : cases) {
        SCOPED_TRACE(c.source);
        saved_game g = fixture::blank_game(5);
        fixture::add_base(g, "One");
        fixture::add_base(g, c.source);
        fixture::add_base(g, "Three");
        fixture::unload_game(store);
        // The base class's load is called with this local game; the fixture's own load would take
        // the member game.
        ASSERT_FALSE(editor_screen::load(g).empty());
        // PgDn moves to the source in slot 1. One Down in the list of targets means all bases.
        keys({KEY_PGDN, alt('C'), KEY_DOWN, KEY_ENTER, KEY_ENTER});
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(std::string(store.records<base_rec>()[0].name()), c.copies[0]);
        EXPECT_EQ(std::string(store.records<base_rec>()[1].name()), c.source);
        EXPECT_EQ(std::string(store.records<base_rec>()[2].name()), c.copies[1]);
    }
}

// A counter of 0 takes the number from the name's end, or starts at 1; another value is simply
// counted on. Digits after the last dash are replaced, other text there is kept as part of the
// name. The result holds at most 15 characters: ABCDEFGHIJKL-99 becomes 100, the ending -100 takes
// four, and so the letters are cut to 11.
TEST(copy_name, NumbersAndCuts)
{
    struct {
        const char *name;
        int counter;
        const char *copy;
        int counter_after;
    } cases[] = {
        {"Base", 0, "Base-1", 1},
        {"Base-1", 0, "Base-2", 2},
        {"", 0, "Base-1", 1},
        {"Base", 4, "Base-5", 5},
        {"Base-9", 0, "Base-10", 10},
        {"Sub-Station", 0, "Sub-Station-1", 1},
        {"Base-", 0, "Base--1", 1},
        {"ABCDEFGHIJKLMNO", 0, "ABCDEFGHIJKLM-1", 1},
        {"ABCDEFGHIJK-12", 0, "ABCDEFGHIJK-13", 13},
        {"ABCDEFGHIJKL-99", 0, "ABCDEFGHIJK-100", 100},
    };
    for (const auto &c : cases) {
        // The function writes the number it used back through the pointer, so it gets a variable
        // of its own instead of the constant table entry.
        int counter = c.counter;
        EXPECT_EQ(make_copy_name(c.name, &counter), c.copy) << c.name;
        EXPECT_EQ(counter, c.counter_after) << c.name;
    }
}

TEST_F(base_editor_test, CopyNeedsTwoBases)
{
    saved_game g = fixture::blank_game(5);
    fixture::add_base(g, "Lonely");
    ASSERT_FALSE(editor_screen::load(g).empty());
    // With one base there is no target, so a message comes up instead of the list; Esc closes it
    // and Enter leaves the editor unchanged.
    keys({alt('C')});
    const int box = mark();
    keys({KEY_ESC, KEY_ENTER});
    EXPECT_EQ(run(), 0);
    EXPECT_NE(at(box).line_with("at least two existing bases").size(), 0u);
}

// Paging wraps at both ends: PgDn on the last base shows the first, PgUp on the first shows the
// last.
TEST_F(base_editor_test, PagesThroughTheBasesWithTheCounter)
{
    load();
    keys({KEY_PGDN});
    const int second = mark();
    keys({KEY_PGDN});
    const int wrapped = mark();
    keys({KEY_PGUP});
    const int back = mark();
    keys({KEY_ESC});
    run();
    EXPECT_EQ(at(second).text(60, 3, 17), "  2 of 2   (#2)  ");
    EXPECT_NE(at(second).row(2).find("Beta           "), std::string::npos);
    EXPECT_EQ(at(wrapped).text(60, 3, 17), "  1 of 2   (#1)  ");
    EXPECT_EQ(at(back).text(60, 3, 17), "  2 of 2   (#2)  ");

    // With the unused slots included the counter runs over all 8. The second run starts at the
    // first base again, so a single PgUp reaches the last slot.
    store.show_dead = 1;
    keys({KEY_PGUP});
    const int last = mark();
    keys({KEY_ESC});
    run();
    EXPECT_EQ(at(last).text(60, 3, 17), "  8 of 8   (#8)  ");
    EXPECT_NE(at(last).row(2).find("(None)         "), std::string::npos);
}

TEST_F(base_editor_test, NoBaseNoEditor)
{
    // Replaces the fixture's two bases by a game without one.
    game = fixture::blank_game(3);
    load();
    keys({KEY_ESC});
    // The result is 0 although the key was Esc, which gives -1 in an open editor.
    EXPECT_EQ(run(), 0);
}

// Each kind of edit is made once, a placement, the stores, a name and a copy over another base,
// before the final Esc has to undo them together.
TEST_F(base_editor_test, EscPutsEveryBaseBackNestedStoresIncluded)
{
    load();
    // The bytes of all the records in one piece: the end is one record past the start plus the
    // remaining base_records - 1.
    const std::vector<uint8_t> kept(reinterpret_cast<uint8_t *>(store.records<base_rec>().data()),
                                    reinterpret_cast<uint8_t *>(store.records<base_rec>().data() + 1) +
                                        (base_records - 1) * sizeof(base_rec));
    place(lab, 0, 0);
    keys({alt('I'), alt('X'), KEY_ENTER});  // the stores left with Enter mark the file
    keys({alt('N')});
    retype("Renamed");
    // After PgDn the current base is Beta, and two Downs choose Alpha, so the copy overwrites the
    // base that was edited just before.
    keys({KEY_ENTER, KEY_PGDN, alt('C'), KEY_DOWN, KEY_DOWN, KEY_ENTER});
    keys({KEY_ESC});
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(std::memcmp(store.records<base_rec>().data(), kept.data(), kept.size()), 0);
    // The nested stores editor had already marked the file, so Esc must take back the mark as well
    // as the bytes.
    EXPECT_EQ(store.changed(base_dat), 0);
}

TEST_F(base_editor_test, StoresChangedInsideMakeEnterReportAChange)
{
    load();
    keys({alt('I'), KEY_SPACE});
    retype("9");
    // The first Enter takes the count, the second leaves the stores; the mark then shows the base
    // editor again, on the same base.
    keys({KEY_ENTER, KEY_ENTER});
    const int back = mark();
    keys({KEY_ENTER});
    // Nothing was placed or renamed here: the change made in the stores is enough for the result.
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(store.records<base_rec>()[alpha].store(0), 9);
    EXPECT_EQ(at(back).text(60, 3, 17), "  1 of 2   (#1)  ");
}

// On the real game every base is shown with store.show_dead set (the lost and
// never used slots too) and one placement in the first base changes only
// its cell.
TEST_F(base_editor_test, RealSavedGameComesBackAsItWasButThePlacement)
{
    const std::string real = fixture::real_saved_game();
    if (real.empty() || edition::is_tftd)
        GTEST_SKIP() << "no saved game of the UFO game here";
    game = fixture::read_game(real);
    load();
    const std::vector<uint8_t> original = fixture::read_file(dir, base_dat);
    store.show_dead = 1;
    // Paging wraps, so as many steps as there are slots end on the first base, where the placement
    // goes.
    for (int i = 0; i < base_records; i++)
        keys({KEY_PGDN});  // every slot shown once, and back to the first
    place(lab, 0, 0);
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    // The file is compared as a whole, so the other slots, used or not, are checked along with the
    // first base.
    const std::vector<uint8_t> after = saved(base_dat);
    ASSERT_EQ(after.size(), original.size());
    for (size_t i = 0; i < after.size(); i++) {
        // Offsets within the first record are file offsets too. Cell (0, 0) is the first byte of
        // both tables, so these two bytes are all that may differ.
        if (i == size_t(base_ofs::layout) || i == size_t(base_ofs::build_days))
            continue;
        EXPECT_EQ(after[i], original[i]) << "byte " << i << " of record " << i / sizeof(base_rec);
    }
    EXPECT_EQ(after[base_ofs::layout], lab);
    EXPECT_EQ(after[base_ofs::build_days], 0);
}

// After a save only the bytes of what was changed differ in BASE.DAT, and
// BASE.BAK holds the old file.
TEST_F(base_editor_test, SavedFileDiffersOnlyWhereTheUserChangedIt)
{
    game = fixture::plausible_game(9);
    load();
    const std::vector<uint8_t> before = fixture::read_file(dir, base_dat);
    // The first cell of the first base that holds a one-cell facility.
    int cell = 0;
    // Codes from cell_upper_left up, a block's quarters among them, are passed over: clearing a
    // quarter would empty four cells, and the expected image below changes only one.
    while (store.records<base_rec>()[0].layout(cell) >= cell_upper_left)
        cell++;
    // Back from the cell number to row and column: with six cells to a side, cell 8 is row 1,
    // column 2.
    place(clear, cell / grid_side, cell % grid_side);
    keys({alt('N')});
    retype("Zulu");
    keys({KEY_ENTER, alt('I'), KEY_DOWN, KEY_SPACE});
    retype("4321");
    // Three levels are left in turn: the count being typed, the stores and the base editor.
    keys({KEY_ENTER, KEY_ENTER, KEY_ENTER});
    EXPECT_EQ(run(), 1);
    // The answers for close_files are queued before it is called, as it reads them while it runs.
    keys({'y', KEY_SPACE});
    close_files(store);

    // The expected file is built from the old one with the record's own setters. The first base is
    // at the file's start, so its record is copied over the front of the image.
    base_rec expect;
    std::memcpy(expect.bytes, before.data(), sizeof expect);
    expect.set_layout(cell, cell_empty);
    expect.set_build_days(cell, empty_cell_days);
    expect.set_name("Zulu");
    expect.set_store(1, 4321);
    std::vector<uint8_t> image = before;
    std::memcpy(image.data(), expect.bytes, sizeof expect);
    // Comparing lists of offsets, not the two files, makes a failure show which bytes differ.
    EXPECT_EQ(fixture::differing_bytes(fixture::read_file(dir, base_dat), image), std::vector<size_t>{});
    EXPECT_EQ(fixture::backup_of(dir, base_dat), before);
}

}  // namespace

namespace {

// Radars and the decoder: an edit keeps the detection words as the game
// computes them, where they followed its rule before; otherwise it leaves
// them and says so. TFTD bases keep every byte outside the grid.
TEST_F(base_editor_test, RadarEditsKeepTheDetectionWordsWhereTheyFollowedTheGrid)
{
    // These types serve both as list entries to choose and as the codes in the grid.
    constexpr int small = small_radar_type, large = large_radar_type;
    // The words follow the rule when they equal what the grid gives before the edit. A finished
    // small radar gives 10; a finished large one adds 20 to that and 20 to the second word, so
    // both give 30, 20. A small radar with 9 days left gives nothing until placing finishes it.
    // Words of 7 on an empty grid do not follow, so they stay; the user is told only when the edit
    // concerns a radar, not for a laboratory.
    struct {
        const char *what;
        std::vector<cell_state> grid;  // before the edit
        base_detection words;          // before the edit
        int entry, row, col;
        base_detection after;
        bool told;
    } cases[] = {
        {"a small radar", {}, {0, 0, 0}, small, 0, 0, {10, 0, 0}, false},
        {"a large radar beside a small one", {{0, 0, small, 0}}, {10, 0, 0}, large, 0, 1, {30, 20, 0}, false},
        {"a second small radar", {{0, 0, small, 0}}, {10, 0, 0}, small, 0, 1, {10, 0, 0}, false},
        {"a small radar finished over one being built", {{0, 0, small, 9}}, {0, 0, 0}, small, 0, 0, {10, 0, 0}, false},
        {"the decoder cleared", {{1, 1, decoder, 0}}, {0, 0, 100}, clear, 1, 1, {0, 0, 0}, false},
        {"a decoder placed, one day to go", {}, {0, 0, 0}, decoder, 1, 1, {0, 0, 0}, false},
        {"words of their own", {}, {7, 7, 7}, small, 0, 0, {7, 7, 7}, true},
        {"a laboratory over words of their own", {}, {7, 7, 7}, lab, 0, 0, {7, 7, 7}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new game with one base for each case, so that no radar or words of an earlier case
        // remain.
        game = fixture::blank_game(31);
        alpha = fixture::add_base(game, "Alpha");
        for (const cell_state &g : c.grid)
            put(alpha, g.row, g.col, g.code, g.days);
        set_detection(game.bases[size_t(alpha)], c.words);
        load();
        const base_rec before = store.records<base_rec>()[size_t(alpha)];
        choose(c.entry);
        to_cell(c.row, c.col);
        keys({KEY_SPACE});
        const int shown = mark();
        // The message has to be closed before Enter can leave the editor. It comes only where the
        // words are known; otherwise this Esc would cancel the edit.
        if (c.told && detection_known)
            keys({KEY_ESC});
        keys({KEY_ENTER});
        EXPECT_EQ(run(), 1);
        const base_rec &b = store.records<base_rec>()[size_t(alpha)];
        // The record is checked byte by byte, leaving out the two grid tables and, where they are
        // known, the three words of two bytes each. Where they are not known, those six bytes must
        // be unchanged like the rest.
        for (int i = 0; i < base_rec::size; i++) {
            const bool grid = (i >= base_ofs::layout && i < base_ofs::layout + grid_cells) ||
                              (i >= base_ofs::build_days && i < base_ofs::build_days + grid_cells);
            const bool words = detection_known && i >= detection_ofs && i < detection_ofs + 6;
            if (!grid && !words) {
                EXPECT_EQ(b.bytes[i], before.bytes[i]) << "byte " << i;
            }
        }
        if (detection_known) {
            EXPECT_EQ(stored_detection(b), c.after);
            // The text must be found in the cases that tell and be absent in the others.
            EXPECT_EQ(at(shown).line_with("do not follow its radars") != "", c.told);
        }
        fixture::unload_game(store);
    }
}

// Finished radars and decoders only, a second radar of a kind adding nothing.
TEST(base_detection, TheGridGivesTheGamesValues)
{
    base_rec b = fixture::blank_game(5).bases[0];
    // The grid is emptied first, so the values below come only from the facilities set here.
    for (int cell = 0; cell < grid_cells; cell++) {
        b.set_layout(cell, cell_empty);
        b.set_build_days(cell, empty_cell_days);
    }
    EXPECT_EQ(grid_detection(b), (base_detection{0, 0, 0}));
    b.set_layout(0, small_radar_type);
    b.set_build_days(0, 0);
    EXPECT_EQ(grid_detection(b), (base_detection{10, 0, 0}));
    b.set_layout(1, large_radar_type);
    // A radar with days left adds nothing: the values stay those of the small one alone.
    b.set_build_days(1, 3);  // not finished
    EXPECT_EQ(grid_detection(b), (base_detection{10, 0, 0}));
    b.set_build_days(1, 0);
    EXPECT_EQ(grid_detection(b), (base_detection{30, 20, 0}));
    // The days of this cell stay 0, which must not count as a finished radar once the code is
    // gone. What remains is the large radar's 20 and 20 and the decoder's 100.
    b.set_layout(0, cell_empty);
    b.set_layout(2, decoder_facility_type);
    b.set_build_days(2, 0);
    EXPECT_EQ(grid_detection(b), (base_detection{20, 20, 100}));
}

}  // namespace
