// The record-editor kit: how each kind of field shows and reads its value,
// that only edited fields reach the record, the one-page runner's Enter,
// Esc and Alt-commands over the facility table, and the paging runner over
// two craft, of small invented games.
#include "editors/record_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "editors/form_runner.h"
#include "gamedata/records.h"
#include "gamedata/store.h"
#include "support/editor_screen.h"
#include "support/fixture.h"
#include "ui/screen.h"

namespace {

// The codes 0 to 2 have a name here. The tests also use 3, the first code past the list.
const char *const colours[] = {"Red", "Green", "Blue"};

// Four bytes with no named fields. Each test gives them a meaning through the getters and setters
// it hands to the form.
struct toy_rec : rec_image<4> {};

// A number field of byte ofs of the record.
int byte_field(record_form<toy_rec> &f, const char *prompt, int ofs, int row)
{
    // Both lambdas capture ofs by value, because the form calls them long after this function has
    // returned. The limit of 255 is the largest value one byte holds.
    return f.number(
        {prompt, 3, 1, row, 0},
        255,
        [ofs](const toy_rec &r) { return r.u8(ofs); },
        [ofs](toy_rec &r, long v) { r.set_u8(ofs, int(v)); });
}

TEST(FormValues, EachKindShowsAndReadsItsValue)
{
    record_form<toy_rec> f;
    // No record is shown or stored in this test. Values go in through put_value, so the getter can
    // return a constant and the setter can drop what it gets.
    const auto none = [](const toy_rec &) { return 0L; };
    const auto keep = [](toy_rec &, long) {};
    const int left = f.number({"Left", 5, 1, 1, 0}, 99999, none, keep);
    // No setter is given here, and that is what makes the field display-only, as the read_only
    // checks at the end confirm. The same holds for Total.
    const int right =
        f.number({.prompt = "Right", .width = 5, .col = 1, .row = 2, .help = 0, .right_aligned = true}, 99999, none);
    const int sign = f.signed_number({"Signed", 6, 1, 3, 0}, none, keep);
    const int total = f.signed_number({"Total", 9, 1, 7, 0}, none);
    const int colour = f.pick({"Colour", 5, 1, 4, 0}, colours, 3, none, keep);
    const int yes = f.yes_no({"Yes", 1, 1, 5, 0}, none, keep);
    const int gender = f.choice({"Gender", 1, 1, 6, 0}, "MF", none, keep);
    // The read column is what value_of makes of the text, not the value put in: 1234567 is cut to
    // "12345" and reads back as 12345. A code with no entry gives an empty text and no value at
    // all.
    struct {
        int field;
        long value;
        const char *text;
        std::optional<long> read;
    } cases[] = {
        {left, 42, "42   ", 42},
        {left, 1234567, "12345", 12345},  // cut to the field, as the line editor cuts it
        {left, -12345, "-1234", -1234},   // a value the field cannot take keeps its sign
        {right, -7, "   -7", -7},
        {right, 42, "   42", 42},
        {sign, -5, "    -5", -5},
        {sign, 7, "    +7", 7},
        {total, -5000, "    -5000", -5000},
        {colour, 1, "Green", 1},
        {colour, 3, "", std::nullopt},  // past the list
        {yes, 1, "Y", 1},
        {yes, 0, "N", 0},
        {gender, 1, "F", 1},
        {gender, 2, "", std::nullopt},
    };
    for (const auto &c : cases) {
        f.put_value(c.field, c.value);
        EXPECT_STREQ(f.text_of(c.field), c.text) << c.value;
        EXPECT_EQ(f.value_of(c.field), c.read) << c.text;
    }
    // The selectable kinds and the display-only ones.
    EXPECT_FALSE(f.spec(left).read_only);
    EXPECT_TRUE(f.spec(right).read_only);
    EXPECT_FALSE(f.spec(sign).read_only);
    EXPECT_TRUE(f.spec(total).read_only);
}

TEST(FormValues, OnlyEditedFieldsAreStored)
{
    record_form<toy_rec> f;
    const int a = byte_field(f, "A", 0, 1);
    // A code the list cannot show is shown by the fallback text.
    const int b = f.pick(
        {"B", 5, 1, 2, 0},
        colours,
        3,
        [](const toy_rec &r) { return r.u8(1) < 3 ? long(r.u8(1)) : -1L; },
        [](toy_rec &r, long v) { r.set_u8(1, int(v)); },
        [](const toy_rec &) { return "?"; });
    // The text covers bytes 2 and 3, next to the two one-byte fields, so the three fields together
    // fill the record without overlapping.
    const int c = f.text(
        {"C", 2, 1, 3, 0},
        [](const toy_rec &r) { return std::string(r.text(2, 2)); },
        [](toy_rec &r, std::string_view v) { r.set_text(2, 2, v); });
    // The 9 in byte 1 is past the three colours. Its getter turns it into -1, which no entry has,
    // and the fallback shows "?".
    toy_rec rec{{200, 9, 'x', 'y'}};
    f.show(rec);
    EXPECT_STREQ(f.text_of(a), "200");
    EXPECT_STREQ(f.text_of(b), "?");
    EXPECT_STREQ(f.text_of(c), "xy");

    // Byte 1 must still be 9 after this store. Writing back every field would replace it with
    // whatever "?" reads as.
    toy_rec stored = rec;
    f.store(stored);
    EXPECT_EQ(stored, rec) << "nothing edited, nothing stored";

    // put_value counts as an edit, so the next store writes bytes 0 and 1 as 7 and 2 and leaves
    // the text in bytes 2 and 3 alone.
    f.put_value(a, 7);
    f.put_value(b, 2);
    f.store(stored);
    EXPECT_EQ(stored, (toy_rec{{7, 2, 'x', 'y'}}));
    EXPECT_TRUE(f.edited(a));
    EXPECT_FALSE(f.edited(c));
}

TEST(FormValues, AFieldCanBeReadOnlyForSomeRecords)
{
    record_form<toy_rec> f;
    const int a = byte_field(f, "A", 0, 1);
    const int b = byte_field(f, "B", 1, 2);
    // The rule for A looks at byte 1, which belongs to B, so whether a field is locked can depend
    // on any part of the record shown.
    f.read_only_when(a, [](const toy_rec &r) { return r.u8(1) == 255; });
    // Locked, open and locked again: each show must work the rule out anew, both setting and
    // lifting the lock.
    for (const int locked : {1, 0, 1}) {
        f.show(toy_rec{{5, uint8_t(locked ? 255 : 0), 0, 0}});
        EXPECT_EQ(f.spec(a).read_only, bool(locked)) << locked;
        EXPECT_FALSE(f.spec(b).read_only) << locked;
    }
}

// The cost and days of the first three facility types in a one-page table.
class table_runner_test : public editor_screen {
protected:
    fixture::saved_game game = fixture::blank_game(21);
    // The form's record is the whole facility table, so every getter and setter takes the array
    // and picks its own row.
    record_form<facil_rec[facil_records]> form;
    windim w{};

    void SetUp() override
    {
        editor_screen::SetUp();
        for (int row = 0; row < 3; row++) {
            // The form is handed a pointer into this string. Kept as a member, the string outlives
            // SetUp and is still there when the form runs.
            labels[row] = "Cost " + std::to_string(row);
            // The field is four characters wide while its limit of 32767 has five digits, so a
            // stored cost can be wider than what is shown.
            form.number(
                {labels[row].c_str(), 4, 2, 2 + row, 0},
                32767,
                [row](const facil_rec(&t)[facil_records]) { return long(t[row].build_cost()); },
                [row](facil_rec(&t)[facil_records], long v) { t[row].set_build_cost(int(v)); });
            form.number(
                {" ", 3, 20, 2 + row, 0},
                255,
                [row](const facil_rec(&t)[facil_records]) { return long(t[row].build_time()); },
                [row](facil_rec(&t)[facil_records], long v) { t[row].set_build_time(int(v)); });
        }
        init_windim(&w, {4, 3, 0, 0, 1, 0x1F, 0x17, 0, -1});
    }
    int run()
    {
        load(game);
        // Read back from the files on disk after loading, as the reference the tests compare the
        // table with once the form has run.
        before = fixture::read_game(dir).facils;
        return edit_table(store, form, &w, " Facilities ");
    }
    static bool same(const facil_rec &a, const facil_rec &b) { return a == b; }

    std::string labels[3];
    std::array<facil_rec, facil_records> before;
};

TEST_F(table_runner_test, EnterStoresTheEditedValuesAndMarksTheFile)
{
    // The field can show only the first four digits, 1234. If a visit alone caused a store, the
    // cost would come back as 1234 instead of 12345.
    game.facils[1].set_build_cost(12345);  // wider than its field
    type_into("Cost 0", "321");
    go_to("Cost 1");  // visited, left as it was
    // Tab goes from the cost to the build time in the same row, so the 12 lands in facility 1.
    keys({KEY_TAB});
    retype("12");
    // Marked before Enter, so the screen checked below still shows the form with the typed 321,
    // padded to the field's four characters.
    const int edited = mark();
    keys({KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    EXPECT_EQ(at(edited).field("Cost 0"), "321 ");
    EXPECT_EQ(store.records<facil_rec>()[0].build_cost(), 321);
    EXPECT_EQ(store.records<facil_rec>()[1].build_cost(), 12345);
    EXPECT_EQ(store.records<facil_rec>()[1].build_time(), 12);
    // Facility 2 has fields on the form that nobody edited, and those from 3 on have none. Both
    // must match the files.
    for (int i = 2; i < facil_records; i++)
        EXPECT_TRUE(same(store.records<facil_rec>()[i], before[size_t(i)])) << i;
    EXPECT_EQ(store.changed(facil_dat), 1);
}

TEST_F(table_runner_test, EscPutsTheTableAndItsFlagBack)
{
    // A command that changes the table while the form runs.
    form.set_commands("Z", {[this](form_dialog &) {
                          // The record is cleared directly in the store, behind the form's back,
                          // so leaving out the form's own store on Esc is not enough to undo it:
                          // the runner has to restore the table as well as the flag set below.
                          store.records<facil_rec>()[2] = {};
                          store.mark_changed(facil_dat);
                          return DLG_STAY;
                      }});
    type_into("Cost 2", "999");
    // An Alt key comes as its scan code in the high byte over a zero low byte. The table runs from
    // A, so Z is entry 25.
    keys({uint16_t(kb_alt_alpha['Z' - 'A'] << 8), KEY_ESC});
    EXPECT_EQ(run(), DLG_ESC);
    for (int i = 0; i < facil_records; i++)
        EXPECT_TRUE(same(store.records<facil_rec>()[i], before[size_t(i)])) << i;
    EXPECT_EQ(store.changed(facil_dat), 0);
}

}  // namespace

TEST_F(table_runner_test, ACommandReachesItsEditorsStateThroughWhatItCaptures)
{
    // The editor's own state: what the command saw and how often it ran.
    struct {
        std::string seen;
        int runs = 0;
    } editor;
    form.set_commands("Z", {[&editor, this](form_dialog &dlg) {
                          // The command sees the text typed so far, "321", before Enter has stored
                          // anything in the record.
                          editor.seen = form.text_of(0);
                          editor.runs++;
                          // Doubling 321 gives 642, and the Enter that follows stores it like a
                          // typed value. value_or covers a field whose text gives no value.
                          form.put_number(0, 2 * form.value_of(0).value_or(0));
                          dlg.refresh_display();
                          return DLG_STAY;
                      }});
    type_into("Cost 0", "321");
    keys({uint16_t(kb_alt_alpha['Z' - 'A'] << 8), KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    EXPECT_EQ(editor.runs, 1);
    EXPECT_EQ(editor.seen, "321");
    EXPECT_EQ(store.records<facil_rec>()[0].build_cost(), 642);
}

// The fuel of two craft, paged through one at a time.
class page_runner_test : public editor_screen {
protected:
    fixture::saved_game game = fixture::blank_game(22);
    record_form<craft_rec> form;
    record_pager pager{};
    windim w{};
    int first = -1, second = -1;

    void SetUp() override
    {
        editor_screen::SetUp();
        const int base = fixture::add_base(game, "Alpha");
        first = fixture::add_craft(game, 0, base);
        second = fixture::add_craft(game, 1, base);
        game.ships[size_t(first)].set_fuel(10);
        game.ships[size_t(second)].set_fuel(20);
        form.number(
            {"&Fuel", 5, 2, 2, 0},
            9999,
            [](const craft_rec &c) { return long(c.fuel()); },
            [](craft_rec &c, long v) { c.set_fuel(int(v)); });
        form.counter({nullptr, 0, 2, 1, 0});
        init_windim(&w, {4, 3, 0, 0, 1, 0x1F, 0x17, 0, -1});
    }
    int run()
    {
        // The pager counts the records the store holds, so the game has to be loaded before it is
        // opened. The 2 are the craft added in SetUp.
        load(game);
        EXPECT_EQ(open_pager(&pager, store, craft_dat), 2);
        return edit_pages(form, pager, &w, " Craft ");
    }
};

TEST_F(page_runner_test, AChangeBeforePagingCountsWhenTheNextRecordIsAccepted)
{
    // The edit is made on the first craft and Enter is pressed on the second, which is untouched.
    // DLG_CHANGED can therefore come only from the change made before paging.
    type_into("Fuel", "123");
    keys({KEY_PGDN, KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    EXPECT_EQ(store.records<craft_rec>()[size_t(first)].fuel(), 123);
    // Still 20, so the 123 was not carried over into the next page's field.
    EXPECT_EQ(store.records<craft_rec>()[size_t(second)].fuel(), 20);
    EXPECT_EQ(store.changed(craft_dat), 1);
}
