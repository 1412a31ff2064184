// The funding and diplomacy table worked with scripted keys on the headless
// screen, over invented games and the real one when it is here.
#include "editors/diplomacy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "gamedata/records.h"
#include "gamedata/saveinfo.h"
#include "gamedata/store.h"
#include "support/editor_screen.h"
#include "support/fixture.h"

namespace {

constexpr int x0 = 4, y0 = 2;  // the form's frame corner
constexpr int countries = diplom_records;
// Country 15 is on row 21 and the line of dashes on 22, so the totals come on 23.
constexpr int totals_y = y0 + 21;

// Where a column's value starts on the screen and how many characters of it are read.
struct column_place {
    int x, width;
};
// In the order of the enum below. The last place lies just right of the status and holds the word
// shown for a signed pact.
constexpr column_place places[] = {{x0 + 29, 1}, {x0 + 39, 5}, {x0 + 51, 6}, {x0 + 61, 5}, {x0 + 70, 1}, {x0 + 31, 4}};
// The values index places and are also the number of Tabs from a country's status to the field, so
// their order must be that of the form's fields.
enum : int { status, funds, change, cap, pending, pact_word };  // the last is no field

int row_y(int q) { return y0 + 4 + q; }

// Word ofs of country q in a DIPLOM.DAT image set to v.
void put_word(std::vector<uint8_t> &image, int q, int ofs, int v)
{
    // Low byte first, as in the file: -123 is 0xFF85 and is stored as 0x85, 0xFF. The cast to
    // unsigned below makes the shift of a negative value well defined.
    image[size_t(q * diplom_rec_size + ofs)] = uint8_t(v);
    image[size_t(q * diplom_rec_size + ofs + 1)] = uint8_t(unsigned(v) >> 8);
}

// Tests change game first, then load it into the store, queue the keys and let run play them. The
// form is reached by country name and Tabs, and results are read from the store or from the
// written file.
class diplomacy_editor_test : public editor_screen {
protected:
    fixture::saved_game game = fixture::plausible_game(4);

    // A pact's status is display-only: the Tabs of go_to_cell would miss.
    void no_pacts()
    {
        // Status 1 stands in for the pact, so that the field can be selected again and the Tabs
        // count right.
        for (diplom_rec &d : game.diploms)
            if (d.relation() == relation_pact)
                d.set_relation(1);
    }

    // The month decides which of a country's funding words the table shows and edits, so it must
    // be set before load.
    void set_month(int month) { game.saveinfo.set_i16(saveinfo_ofs::month, month); }
    void load() { ASSERT_FALSE(editor_screen::load(game).empty()); }
    int run()
    {
        const int r = edit_diploms(store);
        // Keys left over mean that the editor closed earlier than the script expected, and the
        // checks that follow would judge the wrong edit.
        EXPECT_EQ(headless_pending(), 0) << "keys left over";
        return r;
    }
    void go_to_cell(int q, int column)
    {
        // The name leads to the country's first field, the status; each Tab then moves one column
        // to the right.
        go_to(edition::country_name[q]);
        for (int i = 0; i < column; i++)
            keys({KEY_TAB});
    }
    static std::string cell(const screen_copy &sc, int q, int column)
    {
        return sc.text(places[column].x, row_y(q), places[column].width);
    }
};

// The other months hold 7000 and the current one 0, so a value taken from the wrong month shows at
// once.
TEST_F(diplomacy_editor_test, ShowsTheCurrentMonthsFundingAndItsTotals)
{
    set_month(3);
    for (diplom_rec &d : game.diploms) {
        for (int m = 0; m < funding_months; m++)
            d.set_funding(m, 7000);
        d.set_funding(3, 0);
        d.set_funding_change(0);
        d.set_relation(2);
    }
    // Single values in otherwise empty columns: the totals can then come only from these.
    game.diploms[5].set_funding(3, 100);
    game.diploms[2].set_funding_change(-5);
    game.diploms[9].set_relation(0);
    load();
    const int open = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), DLG_ESC);

    const screen_copy sc = at(open);
    EXPECT_NE(sc.row(y0).find(" Edit Funding/Diplomacy Data "), std::string::npos);
    const std::string dashes = "---------------" + std::string(9, ' ') + " ------    --------    ---------";
    EXPECT_EQ(sc.text(x0 + 2, y0 + 2, 56),
              "FUNDING COUNTRY" + std::string(9, ' ') + " STATUS    FUNDS/$k    CHANGE/$k");
    EXPECT_EQ(sc.text(x0 + 2, y0 + 3, 56), dashes);
    EXPECT_EQ(sc.text(x0 + 2, totals_y - 1, 56), dashes);
    // Names are padded to the column's 24 characters, so leftovers behind a short name would be
    // noticed.
    for (int q = 0; q < countries; q++) {
        std::string padded = edition::country_name[q];
        padded.resize(24, ' ');
        EXPECT_EQ(sc.text(x0 + 2, row_y(q), 24), padded) << q;
    }
    struct {
        int q, column;
        const char *shown;
    } cells[] = {
        {5, funds, "  100"},
        {0, funds, "    0"},
        {2, change, "    -5"},
        {0, change, "    +0"},
        {9, status, "0"},
        {10, status, "2"},
    };
    for (const auto &c : cells)
        EXPECT_EQ(cell(sc, c.q, c.column), c.shown) << c.q << " " << c.column;
    // The totals in dollars, right-aligned under the columns they sum.
    EXPECT_EQ(sc.text(x0 + 2, totals_y, 24), "TOTALS ($):" + std::string(13, ' '));
    // The table is in thousands: 100 gives +100000 and -5 gives -5000. Both totals end in the same
    // screen column as the values above them, at x0 + 43 and x0 + 56.
    EXPECT_EQ(sc.text(x0 + 34, totals_y, 10), "   +100000");
    EXPECT_EQ(sc.text(x0 + 48, totals_y, 9), "    -5000");
}

// A value out of range keeps the user in its field until it is corrected.
TEST_F(diplomacy_editor_test, RefusesValuesOutsideTheirRange)
{
    // Each refused value is one past the highest allowed, 3 for the status and 32767 for the
    // amounts.
    struct {
        int q, column;
        const char *refused, *accepted;
        int stored;
    } cases[] = {
        {0, status, "4", "3", 3},
        {4, funds, "32768", "32767", 32767},
        {5, cap, "32768", "9000", 9000},
    };
    set_month(6);
    // Without this a country with a pact would have no status field to go to.
    no_pacts();
    load();
    for (const auto &c : cases) {
        go_to_cell(c.q, c.column);
        retype(c.refused);
        keys({KEY_ENTER, KEY_TAB});  // both refused: the edit goes on
        retype(c.accepted);
        keys({KEY_ENTER});
        // Counted around the run, because the keys are only queued until then; one bell for Enter
        // and one for Tab makes 2.
        const int before = headless_bells();
        EXPECT_EQ(run(), DLG_CHANGED) << c.refused;
        EXPECT_EQ(headless_bells() - before, 2) << c.refused;
    }
    EXPECT_EQ(store.records<diplom_rec>()[0].relation(), 3);
    EXPECT_EQ(store.records<diplom_rec>()[4].funding(6), 32767);

    // The minus sign: refused as it is typed in the funding, taken in the
    // change, which keeps a value beyond its word at the word's end.
    struct {
        int q, column;
        const char *typed;
        int bells;
        // Reads back the field the case is about, so that one loop can check both columns.
        int (*value)(const diplom_rec &);
        int stored;
    } signs[] = {
        {1, funds, "-5", 1, [](const diplom_rec &d) { return d.funding(6); }, 5},
        {1, change, "-5", 0, [](const diplom_rec &d) { return d.funding_change(); }, -5},
        {2, change, "+99999", 0, [](const diplom_rec &d) { return d.funding_change(); }, 32767},
        {3, change, "-99999", 0, [](const diplom_rec &d) { return d.funding_change(); }, -32768},
    };
    for (const auto &c : signs) {
        go_to_cell(c.q, c.column);
        retype(c.typed);
        keys({KEY_ENTER});
        const int before = headless_bells();
        EXPECT_EQ(run(), DLG_CHANGED) << c.typed;
        EXPECT_EQ(headless_bells() - before, c.bells) << c.typed;
        EXPECT_EQ(c.value(store.records<diplom_rec>()[c.q]), c.stored) << c.typed;
    }
}

TEST_F(diplomacy_editor_test, ValuesTheFieldsCannotShowStayAsTheyWere)
{
    set_month(0);
    // Read as a signed word, 40000 is 40000 - 65536 = -25536, of which the five columns show
    // -2553. Storing what is shown would damage the value.
    game.diploms[1].set_funding(0, 40000);  // a word above 32767, from another tool
    game.diploms[2].set_relation(9);
    load();
    const diplom_rec kept[] = {store.records<diplom_rec>()[1], store.records<diplom_rec>()[2]};
    // The edit is on another country: Enter then goes through the whole table, and the two odd
    // records must come out of that unchanged.
    go_to_cell(4, status);
    retype("1");
    const int edited = mark();
    keys({KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    EXPECT_EQ(cell(at(edited), 1, funds), "-2553");
    EXPECT_EQ(cell(at(edited), 2, status), "9");
    // Whole records are compared, so no other field of these countries may change either.
    EXPECT_EQ(store.records<diplom_rec>()[1], kept[0]);
    EXPECT_EQ(store.records<diplom_rec>()[2], kept[1]);
    EXPECT_EQ(store.records<diplom_rec>()[4].relation(), 1);
}

TEST_F(diplomacy_editor_test, EscLeavesTheTableAndItsFlagAsTheyWere)
{
    load();
    const std::vector<diplom_rec> before(store.records<diplom_rec>().data(),
                                         store.records<diplom_rec>().data() + countries);
    // Esc must put back the mark the file had, not just clear it: changes made before this editor
    // was opened still have to be saved.
    for (int marked : {0, 1}) {
        store.set_changed(diplom_dat, marked);
        go_to_cell(0, funds);
        retype("1");
        go_to_cell(15, change);
        retype("-2");
        // The Tab leaves the last field first, so that its value has been taken when Esc comes.
        keys({KEY_TAB, KEY_ESC});
        EXPECT_EQ(run(), DLG_ESC);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), store.records<diplom_rec>().begin()))
            << "marked " << marked;
        EXPECT_EQ(store.changed(diplom_dat), marked);
    }
}

TEST_F(diplomacy_editor_test, AMonthOutsideTheYearIsRefusedAndNothingChanges)
{
    // The nearest values on both sides of the valid months 0 to 11. Using one as an index would
    // reach outside the funding words.
    for (const int month : {12, -1}) {
        set_month(month);
        load();
        const std::vector<diplom_rec> before(store.records<diplom_rec>().data(),
                                             store.records<diplom_rec>().data() + countries);
        const int box = mark();
        // Esc closes the message; the table itself must not have been drawn.
        keys({KEY_ESC});
        EXPECT_EQ(run(), 0) << month;
        const std::string text = " The saved game's month (" + std::to_string(month) + ") is invalid.";
        EXPECT_NE(at(box).line_with(text), "") << month;
        EXPECT_EQ(at(box).line_with("Edit Funding/Diplomacy Data"), "") << month;
        EXPECT_TRUE(std::equal(before.begin(), before.end(), store.records<diplom_rec>().begin())) << month;
        EXPECT_EQ(store.changed(diplom_dat), 0) << month;
        // The next pass loads a game again, so this one is released first.
        fixture::unload_game(store);
    }
}

// A signed pact shows as such and its status stays; a pending one shows Y
// and can be stopped, not made; the cap is a number up to 32767; a status
// of 0 is set only when the user says so.
TEST_F(diplomacy_editor_test, PactsAndCapsShowAndOnlyTheirSafeEditsAreTaken)
{
    set_month(2);
    no_pacts();
    // Set after no_pacts, which would have replaced it. The countries edited below keep a status
    // field.
    game.diploms[9].set_relation(relation_pact);
    game.diploms[2].set_pact_pending(1);
    game.diploms[3].set_pact_pending(0);
    game.diploms[1].set_funding_cap(4500);
    load();
    // Taken before the edits; the expected file is made from these bytes.
    const std::vector<uint8_t> original = fixture::read_file(dir, diplom_dat);
    const int open = mark();
    go_to_cell(2, pending);
    retype("N");
    go_to_cell(1, cap);
    retype("6000");
    go_to_cell(4, status);
    retype("0");
    go_to_cell(5, status);
    retype("0");
    // The two answers go to the countries whose status was set to 0, in table order, not in the
    // order typed. A wrong order would give the pact to country 4.
    keys({KEY_ENTER, 'n', 'y'});  // Enter stores the rows in order: 4 is refused, 5 taken
    EXPECT_EQ(run(), DLG_CHANGED);
    const screen_copy sc = at(open);
    EXPECT_EQ(cell(sc, 9, pact_word), "pact");
    EXPECT_EQ(cell(sc, 8, pact_word), "    ");
    EXPECT_EQ(cell(sc, 2, pending), "Y");
    EXPECT_EQ(cell(sc, 3, pending), "N");
    EXPECT_EQ(cell(sc, 1, cap), " 4500") << "[" << sc.row(row_y(1)) << "]";
    EXPECT_NE(sc.line_with("CAP/$k  PACT"), "");
    // Finds a field by its place on the screen. A missing field is reported as a failure and not
    // just as one that cannot be selected, so a shifted layout does not pass the checks for false.
    const auto selectable = [&sc](int q, int column) {
        for (const field_seen &f : sc.fields)
            if (f.value_x == places[column].x && f.value_y == row_y(q))
                return f.selectable;
        ADD_FAILURE() << "no field at " << q << " " << column;
        return false;
    };
    EXPECT_FALSE(selectable(9, status));
    EXPECT_TRUE(selectable(8, status));
    EXPECT_TRUE(selectable(2, pending));
    // A pending pact can be stopped, so country 2 has a field to select; country 3 has none
    // pending and offers nothing to change.
    EXPECT_FALSE(selectable(3, pending));

    ASSERT_EQ(store.write_game_file(diplom_dat), 1);
    fixture::unload_game(store);
    std::vector<uint8_t> expected = original;
    // Exactly three words change. Country 4 is left out, as its answer was no.
    put_word(expected, 2, diplom_ofs::pact_pending, 0);
    put_word(expected, 1, diplom_ofs::funding_cap, 6000);
    put_word(expected, 5, diplom_ofs::relation, relation_pact);
    EXPECT_EQ(fixture::read_file(dir, diplom_dat), expected);
}

// The bytes a save gives: the edited fields, of the current month only.
TEST_F(diplomacy_editor_test, SavedFileDiffersOnlyInTheEditedFields)
{
    set_month(5);
    no_pacts();
    load();
    const std::vector<uint8_t> original = fixture::read_file(dir, diplom_dat);
    ASSERT_EQ(original.size(), size_t(countries * diplom_rec_size));
    // A valid status that differs from the old one: 1 gives 2, 2 gives 3 and 3 gives 1. The edit
    // is thus a real change for any starting value.
    const int status_0 = store.records<diplom_rec>()[0].relation() % 3 + 1;
    go_to_cell(0, status);
    retype(std::to_string(status_0).c_str());
    go_to_cell(7, funds);
    retype("4321");
    go_to_cell(15, change);
    retype("-123");
    keys({KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    ASSERT_EQ(store.write_game_file(diplom_dat), 1);
    fixture::unload_game(store);

    std::vector<uint8_t> expected = original;
    put_word(expected, 0, diplom_ofs::relation, status_0);
    // Month 5 is the sixth word of the funding, 10 bytes in; the eleven other months must stay as
    // they were.
    put_word(expected, 7, diplom_ofs::funding + 2 * 5, 4321);
    put_word(expected, 15, diplom_ofs::funding_change, -123);
    EXPECT_EQ(fixture::read_file(dir, diplom_dat), expected);
}

TEST_F(diplomacy_editor_test, RealSavedGameComesBackAsItWasButTheEdit)
{
    const std::string real = fixture::real_saved_game();
    if (real.empty() || edition::is_tftd)
        GTEST_SKIP() << "no saved game of the UFO game here";
    game = fixture::read_game(real);
    const int month = game.saveinfo.month();
    // The month is used below as an index and in a file offset, so the test stops here if it is
    // out of range.
    ASSERT_GE(month, 0);
    ASSERT_LT(month, funding_months);
    load();
    const std::vector<uint8_t> original = fixture::read_file(dir, diplom_dat);
    // Either value differs from the one stored, so Enter has a change to report.
    const int funding = store.records<diplom_rec>()[0].funding(month) == 123 ? 124 : 123;
    go_to_cell(0, funds);
    retype(std::to_string(funding).c_str());
    keys({KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    ASSERT_EQ(store.write_game_file(diplom_dat), 1);
    fixture::unload_game(store);
    std::vector<uint8_t> expected = original;
    // Both possible values fit in one byte, so the high byte is simply 0.
    expected[size_t(diplom_ofs::funding + 2 * month)] = uint8_t(funding);
    expected[size_t(diplom_ofs::funding + 2 * month + 1)] = 0;
    EXPECT_EQ(fixture::read_file(dir, diplom_dat), expected);
}

}  // namespace
