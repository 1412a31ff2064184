// The stores editor worked with scripted keys and clicks on the headless
// screen, over a base and a ship of a small invented game.
#include "editors/stores.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "support/editor_screen.h"
#include "support/fixture.h"

namespace {

using fixture::saved_game;

// Both ends of the cargo range are included, hence the 1. Entry 0 of a ship's list is item
// first_cargo_item.
constexpr int ship_entries = last_cargo_item - first_cargo_item + 1;
// Labels of the two entries that follow the items in a base's list. They have no place in
// inv_name.
const char *const staff_label[2] = {"Scientists", edition::is_tftd ? "Technicians" : "Engineers"};

// Each entry's count in the game: its number plus 100.
int planted(int entry) { return 100 + entry; }

// Plants a different count in each entry of the base and of its ship before anything is loaded. An
// entry drawn or edited in the wrong place then gives itself away by its number.
class stores_editor_test : public two_base_game {
protected:
    int ship = -1;

    stores_editor_test() : two_base_game(23) {}
    void SetUp() override
    {
        two_base_game::SetUp();
        ship = fixture::add_craft(game, 0, alpha);
        for (int j = 0; j < stores_list_entries; j++)
            set_stores_entry(game.bases[size_t(alpha)], j, planted(j));
        for (int item = first_cargo_item; item <= last_cargo_item; item++)
            game.ships[size_t(ship)].set_cargo(item, planted(item - first_cargo_item));
    }

    int run_base()
    {
        // The record is looked up inside the callback, when the store is loaded and the editor
        // starts, and is passed by reference so that edits land in the store.
        return run_editor([this](record_store &s) { return edit_stores(s, s.records<base_rec>()[size_t(alpha)]); });
    }
    int run_ship()
    {
        return run_editor([this](record_store &s) { return edit_stores(s, s.records<craft_rec>()[size_t(ship)]); });
    }
    // Space on the highlighted entry, its field emptied, text typed, Enter.
    void enter_count(const char *text)
    {
        // Leaves the entry highlighted and the editor open, so a test adds one more Enter to
        // finish the session.
        keys({KEY_SPACE});
        retype(text);
        keys({KEY_ENTER});
    }
};

// Where an entry stands on the screen: its first cell.
struct entry_place {
    int x, y;
};

// The number, the name cut or padded to 21 and the count of the entry
// drawn at p.
void expect_entry(const screen_copy &sc, entry_place p, int number, const char *name, const char *count)
{
    // The number takes three cells, then a colon and two blanks, six in all. The name follows at x
    // + 6 and the count at x + 30.
    char head[16];
    std::snprintf(head, sizeof head, "%3d:  ", number);
    std::string padded(name);
    padded.resize(21, ' ');
    EXPECT_EQ(sc.text(p.x, p.y, 6), head) << "entry " << number;
    EXPECT_EQ(sc.text(p.x + 6, p.y, 21), padded) << "entry " << number;
    // Only the cells of count are compared. The caller pads it to the field's width to have the
    // blanks checked too.
    EXPECT_EQ(sc.text(p.x + 30, p.y, int(std::strlen(count))), count) << "entry " << number;
}

std::string count_text(int value, int width)
{
    char t[16];
    // Left-aligned and padded to width: 146 in 6 cells becomes "146   ".
    std::snprintf(t, sizeof t, "%-*d", width, value);
    return t;
}

struct page_case {
    bool ship;
    int rows;   // of the screen
    int turns;  // PgDn (positive) or PgUp (negative) presses
    int entry;  // from 0
    entry_place at;
};

class stores_pages_test : public stores_editor_test, public ::testing::WithParamInterface<page_case> {};

TEST_P(stores_pages_test, EntriesStandInTwoColumnsPagedWithWrap)
{
    const page_case c = GetParam();
    // The size has to be set before the editor runs, as it decides the rows in a column: 25 rows
    // hold 23 entries in each, 46 to a page.
    use_screen(80, uint8_t(c.rows));
    load();
    for (int i = 0; i < (c.turns < 0 ? -c.turns : c.turns); i++)
        keys({c.turns < 0 ? KEY_PGUP : KEY_PGDN});
    const int seen = mark();
    keys({KEY_ESC});
    EXPECT_EQ(c.ship ? run_ship() : run_base(), -1);

    const screen_copy sc = at(seen);
    const bool staff = !c.ship && c.entry >= base_store_items;
    // In a base the entry is the item number itself; in a ship it counts from the first cargo
    // item; the staff entries take their names from staff_label.
    const char *name = staff ? staff_label[c.entry - base_store_items]
                             : edition::inv_name[c.ship ? first_cargo_item + c.entry : c.entry];
    // Staff and cargo counts are bytes and need 3 cells. A base's items go up to 32000 and have 6.
    const int width = c.ship || staff ? 3 : 6;
    expect_entry(sc, c.at, c.entry + 1, name, count_text(planted(c.entry), width).c_str());
    const std::string title =
        c.ship ? std::string("Inventory for ") + edition::ship_name[0] : "Inventory for Alpha          ";
    EXPECT_NE(sc.row(1).find(title), std::string::npos) << sc.row(1);
}

// Positions that depend on it are written as sums, because it differs between editions. In general
// a page holds twice the rows less 4, and an entry's place on it gives the column and row: on 25
// rows, entry 45 is 23 + 22, so the right column, row 24.
constexpr int sci = base_store_items;  // the scientists' entry
// The last page of a base on 25 rows starts at entry 92 (number 93).
INSTANTIATE_TEST_SUITE_P(
    Layouts, stores_pages_test,
    ::testing::Values(
        page_case{false, 25, 0, 0, {2, 2}}, page_case{false, 25, 0, 22, {2, 24}}, page_case{false, 25, 0, 23, {43, 2}},
        page_case{false, 25, 0, 45, {43, 24}}, page_case{false, 25, 1, 46, {2, 2}}, page_case{false, 25, 2, 92, {2, 2}},
        page_case{false, 25, -1, 92, {2, 2}}, page_case{false, 25, 3, 0, {2, 2}},
        page_case{false, 25, 2, sci, {2, 2 + sci - 92}}, page_case{false, 25, 2, sci + 1, {2, 3 + sci - 92}},
        page_case{false, 50, 0, 48, {43, 2}}, page_case{false, 50, 0, 95, {43, 49}},
        page_case{false, 50, 1, sci, {2, 2 + sci - 96}}, page_case{false, 50, 2, 0, {2, 2}},
        page_case{false, 60, 0, sci, {43, 2 + sci - 58}}, page_case{false, 60, 0, sci + 1, {43, 3 + sci - 58}},
        page_case{false, 60, 1, 0, {2, 2}}, page_case{true, 25, 0, 0, {2, 2}}, page_case{true, 25, 0, 45, {43, 24}},
        page_case{true, 25, 1, ship_entries - 1, {2, 2 + ship_entries - 1 - 46}}, page_case{true, 25, -1, 46, {2, 2}},
        page_case{true, 25, 2, 0, {2, 2}}, page_case{true, 50, 0, ship_entries - 1, {43, 2 + ship_entries - 1 - 48}}),
    [](const ::testing::TestParamInfo<page_case> &info) {
        // A test name may hold letters, digits and no sign, so a negative number of turns is spelt
        // "Back". The case with -1 turns and entry 92 becomes Base25RowsBack1Entry93.
        const page_case &c = info.param;
        return std::string(c.ship ? "Ship" : "Base") + std::to_string(c.rows) + "Rows" +
               (c.turns < 0 ? "Back" + std::to_string(-c.turns) : "Forward" + std::to_string(c.turns)) + "Entry" +
               std::to_string(c.entry + 1);
    });

TEST_F(stores_editor_test, NothingIsDrawnPastTheLastEntry)
{
    load();
    keys({KEY_PGUP});
    const int last = mark();
    keys({KEY_ESC});
    run_base();
    // The last page starts at entry 92, so this is how many rows of its left column are in use.
    // The row below them and the top of the right column must be blank over an entry's full 36
    // cells.
    const int on_last_page = stores_list_entries - 92;
    EXPECT_EQ(at(last).text(2, 2 + on_last_page, 36), std::string(36, ' '));
    EXPECT_EQ(at(last).text(43, 2, 36), std::string(36, ' '));
}

TEST_F(stores_editor_test, CountsAreEditedWithinTheirRanges)
{
    // Covers both sides of each limit: 32000 and 32001 for items, 255 and 256 for staff. A case is
    // taken to be refused when expect differs from the number typed, which the loop uses to decide
    // on the Esc and on the results.
    struct edit_case {
        int downs;          // from the first entry
        const char *typed;  // then Enter; a refused text is left with Esc
        int expect;         // the count afterwards
    } cases[] = {
        {0, "77", 77},
        {1, "32000", 32000},
        {2, "32001", planted(2)},
        {3, "0", 0},
        {sci, "255", 255},
        {sci + 1, "256", planted(sci + 1)},
    };
    for (const edit_case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from the planted counts again, so a refused text must leave
        // planted(entry) behind.
        fixture::unload_game(store);
        load();
        for (int i = 0; i < c.downs; i++)
            keys({KEY_DOWN});
        enter_count(c.typed);
        // A refused text keeps the field open. Esc leaves just the field, so the Enter after it
        // closes the editor with nothing changed.
        if (c.expect != std::atoi(c.typed))
            keys({KEY_ESC});
        keys({KEY_ENTER});
        const int bells = headless_bells();
        const bool taken = c.expect == std::atoi(c.typed);
        EXPECT_EQ(run_base(), taken ? 1 : 0);
        EXPECT_EQ(stores_entry(store.records<base_rec>()[alpha], c.downs), c.expect);
        EXPECT_EQ(store.changed(base_dat), taken ? 1 : 0);
        // The tone must sound for a refused text and must not for one that is taken, so both
        // directions are checked.
        EXPECT_EQ(headless_bells() > bells, !taken) << "the refusal tone";
    }
}

TEST_F(stores_editor_test, ShipCountsAreBytesUpTo255)
{
    load();
    keys({KEY_DOWN});
    // One above a byte. If it were stored regardless it would wrap to 0.
    enter_count("256");
    keys({KEY_ESC});
    enter_count("255");
    keys({KEY_ENTER});
    const std::vector<uint8_t> before(store.records<craft_rec>()[ship].bytes,
                                      store.records<craft_rec>()[ship].bytes + sizeof(craft_rec));
    EXPECT_EQ(run_ship(), 1);
    EXPECT_EQ(store.records<craft_rec>()[ship].cargo(first_cargo_item + 1), 255);
    EXPECT_EQ(store.changed(craft_dat), 1);
    EXPECT_EQ(store.changed(base_dat), 0);
    int differ = 0;
    // Counts the differing bytes of the whole ship record, which catches a write that spills into
    // the next count.
    for (size_t i = 0; i < sizeof(craft_rec); i++)
        differ += before[i] != store.records<craft_rec>()[ship].bytes[i];
    EXPECT_EQ(differ, 1) << "the one count typed";
}

TEST_F(stores_editor_test, MaximumCommandsSetOneOrEveryCount)
{
    load();
    // Alt-M acts on the highlighted entry. Entry 0, just above it, has to keep its planted count.
    keys({KEY_DOWN, alt('M'), KEY_ENTER});
    EXPECT_EQ(run_base(), 1);
    EXPECT_EQ(stores_entry(store.records<base_rec>()[alpha], 0), planted(0));
    EXPECT_EQ(stores_entry(store.records<base_rec>()[alpha], 1), 32000);

    keys({alt('X'), KEY_ENTER});
    EXPECT_EQ(run_base(), 1);
    for (int j = 0; j < stores_list_entries; j++)
        EXPECT_EQ(stores_entry(store.records<base_rec>()[alpha], j), j < base_store_items ? 32000 : 255) << j;

    keys({alt('X'), KEY_ENTER});
    EXPECT_EQ(run_ship(), 1);
    for (int item = first_cargo_item; item <= last_cargo_item; item++)
        EXPECT_EQ(store.records<craft_rec>()[ship].cargo(item), 255) << item;
}

TEST_F(stores_editor_test, MaximumFromInsideTheFieldDropsWhatWasTyped)
{
    load();
    keys({KEY_SPACE});
    retype("99999");
    const int bells = headless_bells();
    // The command first has to leave the field, and 99999 won't let it. The 7 typed next is in
    // range, so the second Alt-M goes through and its maximum replaces the 7.
    keys({alt('M')});  // refused: a count out of range leaves the field by no key
    retype("7");
    keys({alt('M'), KEY_ENTER});
    EXPECT_EQ(run_base(), 1);
    EXPECT_EQ(headless_bells() - bells, 1);
    EXPECT_EQ(stores_entry(store.records<base_rec>()[alpha], 0), 32000);
}

TEST_F(stores_editor_test, ChangedMeansChangedInThisCall)
{
    load();
    enter_count("5");
    keys({KEY_ENTER});
    EXPECT_EQ(run_base(), 1);
    store.set_changed(base_dat, 0);
    // Another call: a count typed as it was, a letter without a command.
    keys({KEY_DOWN});
    // The planted number typed over itself: the entry goes through the field and ends as it was,
    // which is not a change.
    enter_count(std::to_string(planted(1)).c_str());
    keys({alt('Q'), KEY_ENTER});
    EXPECT_EQ(run_base(), 0);
    EXPECT_EQ(store.changed(base_dat), 0);
    // The same count typed again after another change still counts.
    enter_count("6");
    keys({KEY_DOWN});
    // Entry 0 was really changed just before. This later edit without effect must not reset the
    // result to 0.
    enter_count(std::to_string(planted(1)).c_str());
    keys({KEY_ENTER});
    EXPECT_EQ(run_base(), 1);
}

TEST_F(stores_editor_test, EscPutsTheRecordAndTheChangeFlagBack)
{
    load();
    // Copies of both records, taken once: each turn of the loop has to come back to exactly this
    // state, or the next one fails.
    const base_rec kept = store.records<base_rec>()[alpha];
    const craft_rec kept_ship = store.records<craft_rec>()[ship];
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        store.set_changed(base_dat, flag);
        store.set_changed(craft_dat, flag);
        enter_count("9");
        keys({alt('X'), KEY_ESC});
        EXPECT_EQ(run_base(), -1);
        EXPECT_EQ(std::memcmp(store.records<base_rec>()[alpha].bytes, kept.bytes, sizeof kept), 0);
        EXPECT_EQ(store.changed(base_dat), flag);
        keys({alt('X'), KEY_ESC});
        EXPECT_EQ(run_ship(), -1);
        EXPECT_EQ(std::memcmp(store.records<craft_rec>()[ship].bytes, kept_ship.bytes, sizeof kept_ship), 0);
        EXPECT_EQ(store.changed(craft_dat), flag);
    }
}

TEST_F(stores_editor_test, SelectionRunsDownTheColumnsAndWrapsAtTheEnds)
{
    load();
    const int hi = *hilite_attr;
    // Down the left column into the right one.
    for (int i = 0; i < 23; i++)
        keys({KEY_DOWN});
    const int right_top = mark();
    // Up from there, back to the left column's last row.
    keys({KEY_UP});
    const int left_bottom = mark();
    // Tab to the right column, End, Home.
    keys({KEY_TAB});
    // Tab keeps the row and changes the column, so it goes from row 24 on the left to row 24 on
    // the right.
    const int tabbed = mark();
    keys({KEY_END});
    const int end = mark();
    keys({KEY_HOME});
    const int home = mark();
    // Up on the first entry: the last page; End there, Down: the first page.
    keys({KEY_UP});
    const int up_first = mark();
    // Up on the first entry lands on the first entry of the last page, not on its last. End is
    // therefore needed before Down can wrap round to entry 1.
    keys({KEY_END, KEY_DOWN});
    const int wrapped = mark();
    keys({KEY_ESC});
    run_base();

    const auto lit = [&](int place, int x, int y) {
        // Checks the first cell of the number and the cell right after the 21 of the name, so the
        // bar has to cover the whole stretch between them.
        return at(place).attr(x, y) == hi && at(place).attr(x + 27, y) == hi;
    };
    EXPECT_TRUE(lit(right_top, 43, 2));
    EXPECT_FALSE(lit(right_top, 2, 24));
    EXPECT_TRUE(lit(left_bottom, 2, 24));
    EXPECT_TRUE(lit(tabbed, 43, 24));
    EXPECT_TRUE(lit(end, 43, 24));
    EXPECT_TRUE(lit(home, 2, 2));
    EXPECT_FALSE(lit(home, 43, 24));
    EXPECT_EQ(at(up_first).text(2, 2, 4), " 93:");
    EXPECT_TRUE(lit(up_first, 2, 2));
    EXPECT_EQ(at(wrapped).text(2, 2, 4), "  1:");
    EXPECT_TRUE(lit(wrapped, 2, 2));
}

TEST_F(stores_editor_test, GreyedItemsStayGreyedAfterTheHighlight)
{
    int grey = 0;
    // Greyed items are told by a name that starts with <. The first one is looked up, as its
    // number depends on the edition.
    while (grey < base_store_items && edition::inv_name[grey][0] != '<')
        grey++;
    ASSERT_LT(grey, base_store_items);
    load();
    // Whole pages of 46 first, then single steps. With grey at 50 this would be one PgDn and 4
    // Downs.
    for (int i = 0; i < grey / 46; i++)
        keys({KEY_PGDN});
    for (int i = 0; i < grey % 46; i++)
        keys({KEY_DOWN});
    const int on = mark();
    keys({KEY_DOWN});
    const int off = mark();
    keys({KEY_ESC});
    run_base();
    // The same split gives the place on the screen: below 23 the left column, otherwise the right
    // one, with the rows starting at 2.
    const int r = grey % 46, x = r < 23 ? 2 : 43, y = 2 + r % 23;
    ASSERT_NE(input_ba, input_wa);
    EXPECT_EQ(at(on).attr(x, y), *hilite_attr);
    for (int i = 0; i < 36; i++)
        EXPECT_EQ(at(off).attr(x + i, y), input_ba) << i;
    // The highlight is now one row below, so the next entry to show its own colour is two rows
    // down. It may be greyed itself.
    EXPECT_EQ(at(off).attr(x, y + 2), edition::inv_name[grey + 2][0] == '<' ? input_ba : input_wa);
}

TEST_F(stores_editor_test, ClicksEditAnEntryOrTurnThePage)
{
    load();
    // Entry 25 is the second of the right column, on row 3, and its name starts at 43 + 6. The
    // click opens its field at once, with no Space needed.
    click(43 + 8, 3);  // the name of entry 25
    retype("12");
    keys({KEY_ENTER});
    click(80, 24);  // the page-down mark
    const int next = mark();
    // Counts start at 43 + 30, so this is past the name. Such a click is answered with a bell and
    // opens nothing, which leaves Enter free to close the editor.
    click(75, 2);  // on a count, beside the names
    keys({KEY_ENTER});
    const int bells = headless_bells();
    EXPECT_EQ(run_base(), 1);
    EXPECT_EQ(stores_entry(store.records<base_rec>()[alpha], 24), 12);
    EXPECT_EQ(at(next).text(2, 2, 4), " 47:");
    EXPECT_GT(headless_bells(), bells) << "the click beside the names";
}

TEST_F(stores_editor_test, F1ShowsTheKeys)
{
    load();
    keys({KEY_F1});
    const int help = mark();
    // The first Esc closes the help, the second the editor.
    keys({KEY_ESC, KEY_ESC});
    run_base();
    EXPECT_NE(at(help).line_with("Set all items to their maximum").size(), 0u);
}

}  // namespace

namespace {

// Entries that fill their pages exactly (a UFO base on 51 rows, a UFO ship
// on 28): PgDn after the last page comes back to the first, End takes the
// last entry of the last page's right column.
TEST_F(stores_editor_test, EntriesThatFillThePagesExactlyWrapAfterTheLastPage)
{
    int tried = 0;
    for (const bool ship : {false, true}) {
        // An odd number of entries can't fill two equal columns, so such a list is passed over.
        const int entries = ship ? ship_entries : stores_list_entries;
        if (entries % 2 != 0)
            continue;
        const int rows = entries / 2 + 2;  // a column of half the entries, and the frame
        SCOPED_TRACE(std::string(ship ? "ship" : "base") + " on " + std::to_string(rows) + " rows");
        // The whole list fits one page on a screen of this height. A page count that came out one
        // too high would show here as an empty page after PgDn.
        use_screen(80, uint8_t(rows));
        load();
        keys({KEY_END});
        const int end = mark();
        keys({KEY_PGDN});
        const int wrapped = mark();
        keys({KEY_ESC});
        EXPECT_EQ(ship ? run_ship() : run_base(), -1);
        char last[8];
        std::snprintf(last, sizeof last, "%3d:", entries);
        // The rows of a column run from 2 to rows - 1, so the last entry has to stand in the
        // bottom cell of the right column.
        EXPECT_EQ(at(end).text(43, rows - 1, 4), last);
        EXPECT_EQ(at(end).attr(43, rows - 1), *hilite_attr);
        EXPECT_EQ(at(wrapped).text(2, 2, 4), "  1:");
        EXPECT_EQ(at(wrapped).attr(2, 2), *hilite_attr);
        fixture::unload_game(store);
        tried++;
    }
    // Without this, an edition with two odd lists would pass although nothing was tested.
    if (tried == 0)
        GTEST_SKIP() << "no stores list of this edition fills its pages exactly";
}

}  // namespace
