// The facility statistics table worked with scripted keys on the headless
// screen, over invented games.
#include "editors/facilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "gamedata/records.h"
#include "gamedata/store.h"
#include "support/editor_screen.h"
#include "support/fixture.h"

namespace {

// Drives the facility editor by script: the tests prepare a game, load it into the store, queue
// keys and clicks, and then call run(), which must use them all up. mark() notes a point in the
// queued script, and at() fetches the screen of that point once run() has returned. Results are
// read from the return code, the bell count, the store's records and changed flag, and in one test
// from the bytes of the written file. The corner here and the column table turn a facility type
// and column into screen cells.
constexpr int x0 = 4, y0 = 3;  // the form's frame corner
constexpr int rows = facil_records;

// Where each column's value is drawn, and how wide.
struct column_place {
    int x, width;
};
// The widths fit the largest values accepted, five digits for 32767 and three for 255. With x0 at
// 4 the days value covers screen columns 47 to 49. The enum below indexes this table, and both
// keep the order in which Tab walks the cells.
constexpr column_place places[] = {{x0 + 33, 5}, {x0 + 43, 3}, {x0 + 50, 3}, {x0 + 59, 5}, {x0 + 68, 3}};
enum : int { cost, days, maint, defence, hit };

// Title, headings and dashes take the lines above, so type 0 is drawn at y 7 and type 16, the
// last, at y 23.
int row_y(int type) { return y0 + 4 + type; }

class facility_editor_test : public editor_screen {
protected:
    fixture::saved_game game = fixture::plausible_game(3);

    void load() { ASSERT_FALSE(editor_screen::load(game).empty()); }
    int run()
    {
        // A script has to be used up completely: a key left in the queue would be read by the next
        // run of the same test and shift its script.
        const int r = edit_facils(store);
        EXPECT_EQ(headless_pending(), 0) << "keys left over";
        return r;
    }

    // The editor fills the full names; a test that looks at its labels
    // asks for them only after it ran.
    static std::string label(int type)
    {
        edition::set_fac_long_names();
        return type == rows - 1 ? (edition::is_tftd ? "Sub Pen" : "Hangar") : edition::facil_long_names[type];
    }
    // Goes to a column of a facility type's row.
    void go_to_cell(int type, int column)
    {
        // go_to has to land on the cost, since the column number is the number of Tabs: none for
        // cost, four for hit. label() fills the long names before the editor has run, so the test
        // of the labels does not come through here.
        go_to(label(type));
        for (int i = 0; i < column; i++)
            keys({KEY_TAB});
    }
    static std::string cell(const screen_copy &sc, int type, int column)
    {
        return sc.text(places[column].x, row_y(type), places[column].width);
    }
};

TEST_F(facility_editor_test, ShowsTheHeadingsAndOneLabelledRowPerFacilityType)
{
    facil_rec &f = game.facils[9];
    f.set_build_cost(32767);
    f.set_build_time(255);
    f.set_maint_cost(0);
    f.set_defense(1234);
    f.set_hit_pct(7);
    load();
    const int open = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), DLG_ESC);

    const screen_copy sc = at(open);
    EXPECT_NE(sc.row(y0).find(" Edit Base Facilities "), std::string::npos);
    // One percent sign after HIT, then the frame's blank margin.
    EXPECT_EQ(sc.text(x0 + 2, y0 + 2, 71),
              "FACILITY" + std::string(20, ' ') + "   COST/$k  DAYS  MAINT/$k  DEFENSE  HIT%  ");
    EXPECT_EQ(sc.text(x0 + 2, y0 + 3, 69),
              "--------" + std::string(20, ' ') + "   -------  ----  --------  -------  ----");
    for (int type = 0; type < rows; type++) {
        std::string padded = label(type);
        padded.resize(28, ' ');
        EXPECT_EQ(sc.text(x0 + 2, row_y(type), 28), padded) << type;
    }
    // The loop above takes its names from the table the editor fills, so literal texts are checked
    // here as well. The TFTD name is 28 characters long and fills the label column exactly.
    EXPECT_EQ(sc.text(x0 + 2, row_y(14), 28),
              edition::is_tftd ? "Molecular Control Laboratory" : "Psionic Laboratory          ");
    EXPECT_EQ(sc.text(x0 + 2, row_y(16), 8), edition::is_tftd ? "Sub Pen " : "Hangar  ");
    const char *shown[] = {"32767", "255", "0  ", "1234 ", "7  "};
    for (int column = cost; column <= hit; column++)
        EXPECT_EQ(cell(sc, 9, column), shown[column]) << column;
    EXPECT_EQ(sc.text(places[hit].x + 3, row_y(9), 2), "  ");
}

TEST_F(facility_editor_test, AClickOnAValueEditsThatCellAndBesideItNothing)
{
    game.facils[2].set_build_time(5);
    game.facils[2].set_maint_cost(9);
    load();
    click(places[days].x + 1, row_y(2));
    retype("77");
    keys({KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    EXPECT_EQ(store.records<facil_rec>()[2].build_time(), 77);
    EXPECT_EQ(store.records<facil_rec>()[2].maint_cost(), 9);

    // The blank between the days and the maintenance cost is no cell.
    const int bells = headless_bells();
    // This is x0 + 47, past the days cell, which ends at x0 + 45. Such a click rings the bell once
    // and leaves the table open, so Esc is still needed to end the run.
    click(places[maint].x - 3, row_y(2));
    keys({KEY_ESC});
    EXPECT_EQ(run(), DLG_ESC);
    EXPECT_EQ(headless_bells(), bells + 1);
}

TEST_F(facility_editor_test, RefusesValuesOutsideTheirRange)
{
    struct {
        int type, column;
        const char *refused, *accepted;
        int (facil_rec::*value)() const;
        int stored;
    } cases[] = {
        {0, days, "300", "255", &facil_rec::build_time, 255},
        {3, cost, "32768", "32767", &facil_rec::build_cost, 32767},
        {5, maint, "256", "255", &facil_rec::maint_cost, 255},
        {9, defence, "40000", "32767", &facil_rec::defense, 32767},
        {16, hit, "256", "100", &facil_rec::hit_pct, 100},
    };
    load();
    for (const auto &c : cases) {
        go_to_cell(c.type, c.column);
        retype(c.refused);
        // Each of the two keys rings the bell once and leaves the cell open, so the accepted value
        // is typed over the refused one.
        keys({KEY_ENTER, KEY_TAB});  // both refused: the edit goes on
        retype(c.accepted);
        keys({KEY_ENTER});
        const int before = headless_bells();
        EXPECT_EQ(run(), DLG_CHANGED) << c.refused;
        EXPECT_EQ(headless_bells() - before, 2) << c.refused;
        EXPECT_EQ((store.records<facil_rec>()[c.type].*c.value)(), c.stored) << c.accepted;
    }
    // A minus sign is refused as it is typed, in every column.
    for (int column = cost; column <= hit; column++) {
        // Only the minus sign is lost: the 7 after it is taken, with one bell. Edits of earlier
        // rounds stay in the store, so all five fields of type 2 read 7 at the end.
        go_to_cell(2, column);
        retype("-7");
        keys({KEY_ENTER});
        const int before = headless_bells();
        EXPECT_EQ(run(), DLG_CHANGED) << column;
        EXPECT_EQ(headless_bells() - before, 1) << column;
    }
    const facil_rec &f = store.records<facil_rec>()[2];
    EXPECT_EQ(std::vector<int>({f.build_cost(), f.build_time(), f.maint_cost(), f.defense(), f.hit_pct()}),
              std::vector<int>(5, 7));
}

TEST_F(facility_editor_test, ValuesTheFieldsCannotShowStayAsTheyWere)
{
    // The cell shows just the first five characters, -1234, so storing what is on the screen would
    // damage the record even though nobody edited it.
    game.facils[1].set_build_cost(-12345);  // wider than five columns, and below 0
    game.facils[2].set_defense(-1);         // 65535 written by another tool
    load();
    const facil_rec kept[] = {store.records<facil_rec>()[1], store.records<facil_rec>()[2]};
    go_to_cell(3, days);
    retype("9");
    const int edited = mark();
    keys({KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    EXPECT_EQ(cell(at(edited), 1, cost), "-1234");
    EXPECT_EQ(cell(at(edited), 2, defence), "-1   ");
    EXPECT_EQ(store.records<facil_rec>()[1], kept[0]);
    EXPECT_EQ(store.records<facil_rec>()[2], kept[1]);
    EXPECT_EQ(store.records<facil_rec>()[3].build_time(), 9);
}

TEST_F(facility_editor_test, EscLeavesTheTableAndItsFlagAsTheyWere)
{
    load();
    const std::vector<facil_rec> before(store.records<facil_rec>().data(), store.records<facil_rec>().data() + rows);
    // Both flag values are tried because Esc must neither set the flag nor clear one left by an
    // earlier edit.
    for (int marked : {0, 1}) {
        store.set_changed(facil_dat, marked);
        go_to_cell(0, cost);
        retype("1");
        go_to_cell(16, hit);
        retype("2");
        keys({KEY_TAB, KEY_ESC});
        EXPECT_EQ(run(), DLG_ESC);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), store.records<facil_rec>().begin()))
            << "marked " << marked;
        EXPECT_EQ(store.changed(facil_dat), marked);
    }
    // Enter without a change marks nothing either.
    store.set_changed(facil_dat, 0);
    go_to_cell(4, maint);
    keys({KEY_ENTER});
    EXPECT_EQ(run(), DLG_UNCHANGED);
    EXPECT_EQ(store.changed(facil_dat), 0);
}

TEST_F(facility_editor_test, SavedFileDiffersOnlyInTheEditedFields)
{
    load();
    const std::vector<uint8_t> original = fixture::read_file(dir, facil_dat);
    ASSERT_EQ(original.size(), size_t(rows * facil_rec_size));
    go_to_cell(0, cost);
    retype("1234");
    go_to_cell(6, hit);
    retype("75");
    go_to_cell(9, defence);
    retype("32767");
    go_to_cell(16, days);
    retype("99");
    keys({KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    ASSERT_EQ(store.write_game_file(facil_dat), 1);
    fixture::unload_game(store);

    std::vector<uint8_t> expected = original;
    // Hides the screen lookup at() within this test. It returns a reference into expected, which
    // must keep its size while bytes are patched.
    const auto at = [&](int type, int ofs) -> uint8_t & { return expected[size_t(type * facil_rec_size + ofs)]; };
    // Words are stored low byte first: 1234 is 0x04D2, so 0xD2 comes before 0x04, and 32767
    // further down becomes 0xFF, 0x7F.
    at(0, facil_ofs::build_cost) = 1234 & 0xFF;
    at(0, facil_ofs::build_cost + 1) = 1234 >> 8;
    at(6, facil_ofs::hit_pct) = 75;
    at(9, facil_ofs::defense) = 0xFF;
    at(9, facil_ofs::defense + 1) = 0x7F;
    at(16, facil_ofs::build_time) = 99;
    EXPECT_EQ(fixture::read_file(dir, facil_dat), expected);
}

}  // namespace

// A table shows only records the file holds: a short or missing file is
// named at once and the table does not open.
TEST_F(facility_editor_test, AShortOrMissingFileIsToldAtOnceAndNotShown)
{
    // Ten whole records are still too few to open the table. The full length is the counter-case:
    // the same checks then expect an edit and no message.
    for (int length : {10 * facil_rec_size, 0, -2, facil_records * facil_rec_size}) {  // -2: no file
        game.present[facil_dat] = length != -2;
        game.length[facil_dat] = length;
        load();
        const bool whole = length == facil_records * facil_rec_size;
        if (whole) {
            go_to_cell(0, cost);
            retype("123");
            keys({KEY_ENTER});
        }
        // For a bad file this is the screen with the message, before Space closes it. For a whole
        // file it is the screen after the edit was confirmed, where the message texts must be
        // absent.
        const int box = mark();
        if (!whole)
            keys({KEY_SPACE});
        const int before = headless_bells();
        EXPECT_EQ(run(), whole ? DLG_CHANGED : DLG_ESC) << length;
        EXPECT_EQ(headless_bells() - before, whole ? 0 : 1) << length;
        const char *told = length == -2 ? "FACIL.DAT does not exist" : "FACIL.DAT is shorter than its records";
        EXPECT_EQ(at(box).line_with(told).empty(), whole) << length;
        EXPECT_EQ(at(box).line_with("it cannot be edited").empty(), whole) << length;
        EXPECT_EQ(store.changed(facil_dat), whole) << length;
        fixture::unload_game(store);
        // The next game is written afresh: no file of this one stays.
        std::filesystem::remove_all(dir);
    }
}
