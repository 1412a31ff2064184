// The soldier editor worked with scripted keys on the headless screen, over
// small invented games.
#include "editors/soldiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "editors/navigate.h"
#include "gamedata/store.h"
#include "gamedata/xref.h"
#include "support/editor_screen.h"
#include "support/fixture.h"

namespace {

using fixture::saved_game;

// The screen columns in the checks below count from here, so one set of offsets serves both
// editions: x0 + 48, where the counter starts, is column 54 in one and 56 in the other.
constexpr int x0 = edition::is_tftd ? 6 : 8;  // the form's left frame column
constexpr int y0 = 2;

// Each test fills game, calls load(), queues keys and marks, and then calls run(). Queued keys
// take effect during run(), so a screen is read back with at() after it, even where mark() stands
// far above.
class soldier_editor_test : public two_base_game {
protected:
    int triton = -1;

    soldier_editor_test() : two_base_game(11) {}
    void SetUp() override
    {
        // The base fixture goes first: add_craft needs its game and its alpha.
        two_base_game::SetUp();
        triton = fixture::add_craft(game, 0, alpha);
    }

    // Adds a soldier to the invented game and hands back his record for further setting. That has
    // to be done before load(), since the editor and slot() work on the store and not on game.
    // Rank -1 makes a dead soldier, craft -1 one without a ship.
    soldier_rec &soldier(const char *name, int rank = 2, int base = 0, int craft = -1)
    {
        const int slot = fixture::add_soldier(game, name, rank, base, craft);
        return game.soldiers[size_t(slot)];
    }

    // Gives -1 when the editor is left with Esc, 1 when it is left with Enter after a change, and
    // 0 when nothing was changed or there was no soldier to show.
    int run() { return run_editor(edit_soldiers); }
    // Refers to the record inside the store, so it follows later edits. A test that needs the
    // state before a run has to copy it.
    const soldier_rec &slot(int i) { return store.records<soldier_rec>()[size_t(i)]; }
    // A name as long as the game allows, longer than the editor writes.
    static void set_long_name(soldier_rec &s)
    {
        s.set_text(soldier_rec::L::name, soldier_rec::L::name_area, "Alexandra Konstantinopoul");
    }
};

// Field rows of the form on the screen.
constexpr int name_row = y0 + 2, rank_row = y0 + 4, base_row = y0 + 5, ship_row = y0 + 6, armour_row = y0 + 7;
constexpr int counter_row = y0 + 1;
// Row of a statistic, counted from 0 for Time Units: Bravery is 3 and Strength 7, which puts them
// on rows y0 + 16 and y0 + 20.
int stat_row(int row) { return y0 + 13 + row; }
constexpr int impr_from = x0 + 32;  // the improvement prompts start here

TEST_F(soldier_editor_test, ShowsEveryFieldOfAKnownSoldier)
{
    // The values differ from one another where they can, so that a field drawn in another's place
    // is noticed.
    soldier_rec &s = soldier("Ann Smith", 3, alpha, triton);
    s.set_kill_penalty(45);
    s.set_missions(12);
    s.set_kills(7);
    s.set_days_wounded(3);
    s.set_psi_strength(66);
    s.set_psi_skill(21);
    s.set_psi_training(1);
    s.set_armour(2);
    s.set_gender(1);
    s.set_appearance(3);
    s.set_base_tu(55);
    s.set_impr_tu(10);
    s.set_base_bravery(7);  // 40 %
    s.set_impr_bravery(2);  // + 20 %
    s.set_base_strength(30);
    s.set_impr_strength(4);
    s.set_base_melee(33);
    s.set_impr_melee(4);
    s.set_psi_impr(9);
    soldier("Bob Jones");
    load();
    // The mark is queued ahead of Esc, so it catches the form as it opens, with nothing typed yet.
    const int open = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), -1);

    const screen_copy sc = at(open);
    EXPECT_NE(sc.row(y0).find(" Edit Soldier Data "), std::string::npos);
    // Position among the soldiers shown, their number, and in brackets the slot in the file
    // counted from 1.
    EXPECT_EQ(sc.text(x0 + 48, counter_row, 17), "  1 of 2   (#1)  ");
    EXPECT_EQ(sc.value(name_row, "Soldier Name", 21), "Ann Smith            ");
    // Compares as many cells as text has, so it says nothing about what follows a shorter name.
    const auto shows = [&](int y, const char *prompt, const char *text) {
        EXPECT_EQ(sc.value(y, prompt, int(std::strlen(text))), text) << prompt;
    };
    // The rank names start with the one for the dead, rank -1, so rank 3 is found at index 4.
    shows(rank_row, "Rank    ", edition::soldier_rank[4]);
    shows(base_row, "Base    ", "Alpha");
    shows(ship_row, "Ship    ", edition::ship_name[0]);
    // Armour 0 means none and has no item name. Armour n is item armour_item_first + n - 1, so 2
    // gives armour_item_first + 1.
    shows(armour_row, "Armour  ", edition::inv_name[edition::armour_item_first + 1]);
    shows(rank_row, "Gender        ", "F");
    shows(y0 + 5, "Appearance    ", edition::soldier_race[3]);
    // The numbers are compared over the whole width of their fields, blanks included, so a digit
    // left behind by a longer value would show.
    EXPECT_EQ(sc.value(y0 + 6, "Killed Penalty", 6), "45    ");
    EXPECT_EQ(sc.value(y0 + 9, "No. of Missions    ", 6), "12    ");
    EXPECT_EQ(sc.value(y0 + 10, "No. of Kills       ", 6), "7     ");
    EXPECT_EQ(sc.value(y0 + 11, "Days Until Healed  ", 6), "3     ");
    EXPECT_EQ(sc.value(y0 + 9, "Psi Strength       ", 3), "66 ");
    EXPECT_EQ(sc.value(y0 + 10, "Psi Skill          ", 3), "21 ");
    EXPECT_EQ(sc.value(y0 + 11, "In Psi Training?   ", 1), "Y");
    EXPECT_EQ(sc.value(y0 + 8, "Psi Improvement    ", 3), "9  ");
    EXPECT_EQ(sc.text(x0 + 2, y0 + 12, 15), "Base Statistics");
    EXPECT_EQ(sc.text(x0 + 32, y0 + 12, 19), "Improved Statistics");
    EXPECT_EQ(sc.text(x0 + 58, y0 + 12, 5), "Total");
    // The row is the statistic's place in the block. Base and improvement stand left-aligned in
    // their fields, the total right-aligned: 55 and 10 give " 65". Bravery is added up in percent,
    // 40 + 20 = 60. Stamina is not set above, so its 50 is what add_soldier gives.
    struct {
        int row;
        const char *base_prompt, *impr_prompt, *base, *impr, *total;
    } rows[] = {
        {0, "Time Units         ", "Time Units       ", "55 ", "10 ", " 65"},
        {1, "Stamina            ", "Stamina          ", "50 ", "0  ", " 50"},
        {3, "Bravery %          ", "Bravery %        ", "40 ", "20 ", " 60"},
        {7, "Strength           ", "Strength         ", "30 ", "4  ", " 34"},
        {8, "Melee Accuracy     ", "Melee Accuracy   ", "33 ", "4  ", " 37"},
    };
    for (auto r : rows) {
        EXPECT_EQ(sc.value(stat_row(r.row), r.base_prompt, 3), r.base) << r.base_prompt;
        // Both halves of a row carry prompts with the same words, so the search for the second one
        // has to start at impr_from.
        EXPECT_EQ(sc.value(stat_row(r.row), r.impr_prompt, 3, impr_from), r.impr) << r.impr_prompt;
        EXPECT_EQ(sc.text(x0 + 60, stat_row(r.row), 3), r.total) << r.base_prompt;
    }
    // Display-only prompts in the frame's colour, the others in the text's.
    ASSERT_NE((input_wa & 0x70) | (input_ba & 0x0F), input_wa);
    // The expected colour joins the background of input_wa with the foreground of input_ba. The
    // ship can't be edited here and has it, while the armour, which can, has plain input_wa.
    EXPECT_EQ(sc.attr(x0 + 2, ship_row), (input_wa & 0x70) | (input_ba & 0x0F));
    EXPECT_EQ(sc.attr(x0 + 3, armour_row), input_wa);
}

// Walks through the four pick lists in one session. Down opens a list on its first choice whatever
// the field holds, so the number of further Downs is the index of the entry taken.
TEST_F(soldier_editor_test, PickListsOfferTheirChoicesAndStoreThePosition)
{
    soldier("Ann Smith", 1, alpha, triton);
    load();
    // Rank: Alt-R; the list lies over the field, its first choice on the value.
    keys({alt('R'), KEY_DOWN});
    const int rank_list = mark();
    // Index 0 is the dead rank -1, so three Downs reach index 3, which is rank 2. Had the list
    // opened on the present rank 1, the same keys would end elsewhere.
    keys({KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER});  // the fourth entry: rank 2
    // Armour: Alt-A.
    keys({alt('A'), KEY_DOWN});
    const int armour_list = mark();
    keys({KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER});  // the last armour
    // Appearance follows gender.
    keys({alt('G'), KEY_TAB, KEY_DOWN});
    const int race_list = mark();
    keys({KEY_DOWN, KEY_DOWN, KEY_ENTER});
    // Base: Alt-B; Beta is the second choice.
    keys({alt('B'), KEY_DOWN});
    const int base_list = mark();
    // The first Enter takes Beta from the list, the second closes the editor and keeps the
    // changes.
    keys({KEY_DOWN, KEY_ENTER, KEY_ENTER});
    EXPECT_EQ(run(), 1);

    // The choices of a list start one column into its bar, which covers the value.
    const int value_x = x0 + 2 + 8 + 3 + 1;  // after "Rank    ", "Base    " and so on
    const screen_copy ranks = at(rank_list);
    // Each choice must stand on its own row from the field downwards, which also proves that the
    // list is in the order of the edition's table.
    for (int i = 0; i < edition::soldier_ranks; i++) {
        const char *name = edition::soldier_rank[i];
        EXPECT_EQ(ranks.text(value_x, rank_row + i, int(std::strlen(name))), name);
    }
    const screen_copy armours = at(armour_list);
    EXPECT_EQ(armours.text(value_x, armour_row, 6), "(None)");
    for (int i = 0; i < edition::armour_types; i++) {
        const char *name = edition::inv_name[edition::armour_item_first + i];
        EXPECT_EQ(armours.text(value_x, armour_row + 1 + i, int(std::strlen(name))), name);
    }
    const screen_copy races = at(race_list);
    // The second column of prompts starts at x0 + 35, and "Appearance    " is 14 cells wide. The 3
    // and the 1 are the same steps as in value_x.
    const int race_x = x0 + 35 + 14 + 3 + 1;
    for (int i = 0; i < edition::soldier_races; i++) {
        const char *name = edition::soldier_race[i];
        EXPECT_EQ(races.text(race_x, y0 + 5 + i, int(std::strlen(name))), name);
    }
    const screen_copy base_names = at(base_list);
    EXPECT_EQ(base_names.text(value_x, base_row, 5), "Alpha");
    EXPECT_EQ(base_names.text(value_x, base_row + 1, 4), "Beta");

    EXPECT_EQ(slot(0).rank(), 2);
    EXPECT_EQ(slot(0).armour(), 3);
    EXPECT_EQ(slot(0).appearance(), 2);
    // The record holds the base's location and not its place in the list, so the expected value is
    // looked up in game.
    EXPECT_EQ(slot(0).base_ref(), fixture::base_loc(game, beta));
    EXPECT_EQ(slot(0).craft_ref(), -1);  // a soldier moved to another base leaves his ship
    EXPECT_EQ(store.changed(soldier_dat), 1);
}

TEST_F(soldier_editor_test, GenderTakesMOrFAndTrainingYOrN)
{
    // One letter is enough for these fields. A letter that doesn't fit rings the bell and leaves
    // the field waiting, so the f after the x still lands in Gender.
    soldier("Ann Smith");
    load();
    keys({alt('G')});
    type("xf");
    keys({alt('T')});
    type("q");
    const int typed = mark();
    type("y");
    keys({KEY_ENTER});
    // Nothing has rung for the queued keys yet, so the count taken just before run() is the right
    // one to subtract.
    const int before = headless_bells();
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(headless_bells() - before, 2);  // x and q refused
    EXPECT_EQ(at(typed).value(rank_row, "Gender        ", 1), "F");
    EXPECT_EQ(slot(0).gender(), 1);
    EXPECT_EQ(slot(0).psi_training(), 1);
}

TEST_F(soldier_editor_test, RefusesValuesAboveTheirLimits)
{
    // A field is reached by its hot key and a number of Tabs. Alt-U lands on the base Time Units,
    // row 0, so 7 Tabs lead to Strength on row 7. Alt-E lands on the improved Health, row 2, so
    // Strength is 5 Tabs away. Base bravery is typed in percent but stored as a code, so 110
    // becomes 0.
    struct {
        uint16_t hot;
        int tabs;  // from the hot key's field
        const char *refused, *accepted;
        int (soldier_rec::*value)() const;
        int stored;
    } cases[] = {
        {alt('U'), 7, "151", "150", &soldier_rec::base_strength, 150},
        {alt('E'), 5, "151", "150", &soldier_rec::impr_strength, 150},
        {alt('U'), 3, "111", "110", &soldier_rec::base_bravery, 0},
        {alt('P'), 1, "161", "160", &soldier_rec::psi_skill, 160},
        {alt('P'), 0, "151", "150", &soldier_rec::psi_strength, 150},
        {alt('U'), 0, "161", "160", &soldier_rec::base_tu, 160},
        {alt('D'), 0, "32768", "32767", &soldier_rec::days_wounded, 32767},
    };
    // All cases share this soldier and this load, so each one finds the values stored by those
    // before it.
    soldier("Ann Smith");
    load();
    for (auto c : cases) {
        keys({c.hot});
        for (int i = 0; i < c.tabs; i++)
            keys({KEY_TAB});
        retype(c.refused);
        // Every way out is refused, a hot key and paging too: the edit goes on.
        keys({KEY_ENTER, KEY_TAB, alt('N'), KEY_PGDN});
        retype(c.accepted);
        keys({KEY_ENTER});
        const int before = headless_bells();
        EXPECT_EQ(run(), 1) << c.refused;
        // One bell for each of Enter, Tab, Alt-N and PgDn. If one of them got through, the count
        // would fall short and the accepted number would go into some other field.
        EXPECT_EQ(headless_bells() - before, 4) << c.refused;
        // The accessor is held as a pointer to member, which lets one loop check seven different
        // fields.
        EXPECT_EQ((slot(0).*c.value)(), c.stored) << c.accepted;
    }
}

// Base bravery is stored as a code that falls as the percentage rises: 110 - 10 * code, so 4 shows
// as 70 and 6 as 50. The improvement counts plain tens. With base code c the improvement has room
// for c tens before the total reaches 110.
TEST_F(soldier_editor_test, BraveryIsShownInPercentOfItsCode)
{
    soldier_rec &s = soldier("Ann Smith");
    s.set_base_bravery(15);  // 15 mod 12 = 3: 80 %
    s.set_impr_bravery(9);   // cut to at most 3
    soldier("Bob Jones").set_base_bravery(4);
    load();
    const int first = mark();
    keys({KEY_PGDN});
    const int second = mark();
    // Base 50 % is code 6, an improvement of 30 % code 3.
    keys({alt('U'), KEY_TAB, KEY_TAB, KEY_TAB});
    retype("50");
    keys({alt('E'), KEY_TAB});
    // Not a multiple of ten on purpose: 35 is cut down to code 3, not rounded up to 4.
    retype("35");
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    const screen_copy a = at(first), b = at(second);
    EXPECT_EQ(a.value(stat_row(3), "Bravery %          ", 3), "80 ");
    EXPECT_EQ(a.value(stat_row(3), "Bravery %        ", 3, impr_from), "10 ");  // 9 mod 4 = 1
    EXPECT_EQ(b.value(stat_row(3), "Bravery %          ", 3), "70 ");
    // Shown within range, kept as it was unless edited.
    EXPECT_EQ(slot(0).base_bravery(), 15);
    EXPECT_EQ(slot(0).impr_bravery(), 9);
    EXPECT_EQ(slot(1).base_bravery(), 6);
    EXPECT_EQ(slot(1).impr_bravery(), 3);
}

// The dead soldier in the second slot is passed over and not counted. That is why Bob is 2 of 3
// but #3: the first number counts soldiers shown, the last one slots.
TEST_F(soldier_editor_test, PagesWithTheCounterAndWrapsAround)
{
    soldier("Ann Smith");
    soldier("Dan Dead", -1);
    soldier("Bob Jones");
    soldier("Cy Young");
    load();
    const int first = mark();
    keys({KEY_PGDN});
    const int second = mark();
    // From Bob, the first PgUp goes back to Ann and the second wraps round to Cy, the last one.
    keys({KEY_PGUP, KEY_PGUP});
    const int wrapped = mark();
    keys({KEY_PGDN});
    const int back = mark();
    keys({KEY_ENTER});
    // Left with Enter, but nothing was edited, so the answer is 0 and not 1.
    EXPECT_EQ(run(), 0);
    struct {
        int place;
        const char *counter, *name;
    } shown[] = {
        {first, "  1 of 3   (#1)  ", "Ann Smith"},
        {second, "  2 of 3   (#3)  ", "Bob Jones"},
        {wrapped, "  3 of 3   (#4)  ", "Cy Young "},
        {back, "  1 of 3   (#1)  ", "Ann Smith"},
    };
    for (auto e : shown) {
        EXPECT_EQ(at(e.place).text(x0 + 48, counter_row, 17), e.counter);
        EXPECT_EQ(at(e.place).value(name_row, "Soldier Name", 9), e.name) << e.counter;
    }
    EXPECT_EQ(store.changed(soldier_dat), 0);  // paging alone changes nothing
}

TEST_F(soldier_editor_test, DeadSoldiersAreShownOnlyWithUnusedRecords)
{
    soldier("Ann Smith");
    soldier("Dan Dead", -1);
    load();
    // With this switch on, the dead slot takes part in paging and counting, so there are two
    // soldiers to show where the default would give one.
    store.show_dead = 1;
    keys({KEY_PGDN});
    const int dead = mark();
    keys({KEY_PGDN});
    const int again = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(at(dead).text(x0 + 48, counter_row, 17), "  2 of 2   (#2)  ");
    EXPECT_EQ(at(dead).value(rank_row, "Rank    ", 8), "DECEASED");
    // The second PgDn wraps from the dead soldier, now the last one, to the first.
    EXPECT_EQ(at(again).value(name_row, "Soldier Name", 9), "Ann Smith");
}

TEST_F(soldier_editor_test, TheCounterFollowsASoldierKilledInTheEditor)
{
    soldier("Ann Smith");
    soldier("Bob Jones");
    load();
    // Down opens the rank list on its first entry, one Enter takes it and the other closes the
    // editor.
    keys({alt('R'), KEY_DOWN, KEY_ENTER, KEY_ENTER});  // the first rank: deceased
    EXPECT_EQ(run(), 1);
    // The rest of the test means nothing unless Ann is really dead, hence an assertion that stops
    // here.
    ASSERT_EQ(slot(0).rank(), -1);
    const int reopened = mark();
    keys({KEY_PGDN});
    const int paged = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(at(reopened).text(x0 + 48, counter_row, 17), "  1 of 1   (#2)  ");
    // With a single soldier left, PgDn has nowhere else to go and comes back to him.
    EXPECT_EQ(at(paged).text(x0 + 48, counter_row, 17), "  1 of 1   (#2)  ");
}

TEST_F(soldier_editor_test, OnlyDeadSoldiersAreNoRecordsToShow)
{
    soldier("Dan Dead", -1);
    load();
    const int box = mark();
    keys({KEY_ESC});
    // Esc answers the message box here. No form was opened, so the result is 0 and not the -1 of a
    // cancelled session.
    EXPECT_EQ(run(), 0);
    EXPECT_NE(at(box).line_with(" No valid soldier records!"), "");
}

TEST_F(soldier_editor_test, BaseIsDisplayOnlyWhenItsBasesCannotBeTold)
{
    game.present[fixture::loc_dat] = false;  // the bases are inferred from the soldiers
    soldier("Ann Smith", 2, beta);           // nobody at Alpha
    load();
    // Confirms the setup: without a soldier at Alpha, its location can't be inferred, so the
    // lookup of bases has to be invalid.
    ASSERT_EQ(isvalid_lookup(store, 0), 0);
    const int open = mark();
    // Tab from the rank passes over the base, as that field can't be entered. The first Down then
    // opens the armour list and the second moves to entry 1.
    keys({alt('R'), KEY_TAB, KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_ENTER});  // Tab goes to the armour
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(at(open).attr(x0 + 2, base_row), (input_wa & 0x70) | (input_ba & 0x0F));
    EXPECT_EQ(slot(0).armour(), 1);
    EXPECT_EQ(slot(0).base_ref(), fixture::base_loc(game, beta));
}

TEST_F(soldier_editor_test, KeepingTheBaseKeepsTheShip)
{
    soldier("Ann Smith", 2, alpha, triton);
    soldier("Bob Jones", 2, alpha, triton);
    load();
    // The list opens on Alpha, so Enter at once picks the base the soldier already has. That must
    // not count as a move, or he would lose his ship.
    keys({alt('B'), KEY_DOWN, KEY_ENTER});  // Alpha again
    keys({alt('K'), KEY_TAB, KEY_TAB});     // the kills
    // Changes something else in the same record, so Ann's record is written back with an edit in
    // it and still has to keep her ship.
    retype("9");
    keys({KEY_PGDN, alt('B'), KEY_DOWN, KEY_DOWN, KEY_ENTER, KEY_ENTER});  // Bob to Beta
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(slot(0).kills(), 9);
    EXPECT_EQ(slot(0).base_ref(), fixture::base_loc(game, alpha));
    EXPECT_EQ(slot(0).craft_ref(), fixture::craft_loc(game, triton));
    EXPECT_EQ(slot(1).base_ref(), fixture::base_loc(game, beta));
    EXPECT_EQ(slot(1).craft_ref(), -1);
}

// Two bases share a name: the list tells them apart, and the choice is
// stored as the base chosen, not as the first of that name.
TEST_F(soldier_editor_test, ChoosingOneOfTwoSameNamedBasesStoresThatBase)
{
    // The same steps are played twice, because the bases are found in two different ways and the
    // choice has to lead to the same record in both.
    for (const bool exact : {true, false}) {
        SCOPED_TRACE(exact ? "bases located by LOC.DAT" : "bases inferred from the soldiers");
        // Starts from an empty game, since the fixture's own has just two bases. The indexes
        // alpha, beta and triton belong to one game and are taken anew with it.
        game = fixture::blank_game(11);
        game.present[fixture::loc_dat] = exact;
        alpha = fixture::add_base(game, "Alpha");
        beta = fixture::add_base(game, "Beta");
        const int second_alpha = fixture::add_base(game, "Alpha");
        triton = fixture::add_craft(game, 0, alpha);
        const int barracuda = fixture::add_craft(game, 0, second_alpha);
        soldier("Ann Smith", 2, alpha, triton);
        soldier("Bob Jones", 2, second_alpha, barracuda);
        soldier("Cy Young", 2, beta);  // every base has a soldier
        load();
        ASSERT_EQ(isvalid_lookup(store, 0), 1);
        // A copy, not a reference, because it has to keep the state from before the run.
        const soldier_rec bob = slot(1);

        keys({alt('B'), KEY_DOWN});
        const int list = mark();
        // The list has the bases in the order they were added, so two Downs from the first Alpha
        // pass Beta and reach the second.
        keys({KEY_DOWN, KEY_DOWN, KEY_ENTER});  // Ann to the second Alpha
        keys({KEY_PGDN});
        const int second = mark();
        // Esc inside an open list closes that list and no more. The session goes on, as the later
        // PgDn keys and the result 1 show.
        keys({alt('B'), KEY_DOWN, KEY_ESC});  // Bob: the list, and nothing chosen
        keys({KEY_PGDN, KEY_PGDN, KEY_ENTER});
        EXPECT_EQ(run(), 1);  // the change made while paging counts

        const int value_x = x0 + 2 + 8 + 3 + 1;
        EXPECT_EQ(at(list).text(value_x, base_row, 6), "Alpha ");
        EXPECT_EQ(at(list).text(value_x, base_row + 2, 9), "Alpha (2)");
        EXPECT_EQ(at(second).value(base_row, "Base    ", 10), "Alpha (2) ");
        EXPECT_EQ(slot(0).base_ref(), fixture::base_loc(game, second_alpha));
        EXPECT_EQ(slot(0).craft_ref(), -1);
        // Bob has been shown, and his list opened, under the name Alpha (2). His whole record must
        // still be the same, with neither base nor ship changed to those of the first Alpha.
        EXPECT_EQ(slot(1), bob);
        // The next turn of the loop loads another game into the same store.
        fixture::unload_game(store);
    }
}

// Three soldiers hold something the form can't show in full. Paging leaves each of them in turn,
// and a form that wrote back all it displays would shorten the name, lose the base reference or
// turn the odd codes into 0.
TEST_F(soldier_editor_test, PagingPastWhatTheFormCannotHoldKeepsIt)
{
    set_long_name(soldier("Alexandra", 2, alpha, triton));
    ASSERT_EQ(game.soldiers[0].name().size(), 25u);
    soldier_rec &lost = soldier("Bob Jones", 2, alpha, triton);
    lost.set_base_ref(77);  // names no base: "IN TRANSIT"
    soldier("Cy Young", 2, beta);
    // Codes no list holds: shown as the list's first entry, never written.
    soldier_rec &odd = soldier("Dee Odd", 2, beta);
    odd.set_armour(99);
    odd.set_gender(7);
    odd.set_appearance(200);
    load();
    // The third copy is of slot 3. Slot 2 is left out because it is the one edited below.
    const soldier_rec before[] = {slot(0), slot(1), slot(3)};
    keys({KEY_PGDN});
    const int transit = mark();
    keys({KEY_PGDN, alt('K'), KEY_TAB, KEY_TAB});
    // An edit of Cy, so the session ends with a real change while his neighbours must stay as they
    // were.
    retype("4");
    keys({KEY_PGDN});
    const int unknown = mark();
    // One more PgDn wraps to the first soldier, so Dee, the last one, is left by paging as well.
    keys({KEY_PGDN, KEY_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(at(transit).value(base_row, "Base    ", 10), "IN TRANSIT");
    const screen_copy u = at(unknown);
    EXPECT_EQ(u.value(armour_row, "Armour  ", 6), "(None)");
    EXPECT_EQ(u.value(rank_row, "Gender        ", 1), "M");
    EXPECT_EQ(u.value(y0 + 5, "Appearance    ", int(std::strlen(edition::soldier_race[0]))), edition::soldier_race[0]);
    EXPECT_EQ(slot(0), before[0]);
    EXPECT_EQ(slot(1), before[1]);
    EXPECT_EQ(slot(3), before[2]);
    EXPECT_EQ(slot(2).kills(), 4);
}

TEST_F(soldier_editor_test, AValueAboveItsRangeAsReadCanBeLeftAsItIs)
{
    soldier("Ann Smith").set_kill_penalty(40000);  // a word above the field's 32767
    load();
    go_to("Killed Penalty");
    const int shown = mark();
    // Leaving a field checks what was typed into it. An untouched 40000 passes, while in another
    // test a typed 32768 is refused for exceeding 32767.
    keys({KEY_TAB});  // left unchanged: no refusal
    type_into("No. of Kills", "9");
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(at(shown).field("Killed Penalty"), "40000 ");
    // 40000 doesn't fit a signed 16-bit number, so both sides are compared as an unsigned word.
    EXPECT_EQ(uint16_t(slot(0).kill_penalty()), 40000);
    EXPECT_EQ(slot(0).kills(), 9);
    EXPECT_EQ(headless_bells(), 0);
}

TEST_F(soldier_editor_test, AnEditedNameStaysWithinItsField)
{
    set_long_name(soldier("Alexandra"));
    load();
    const soldier_rec before = slot(0);
    // No hot key is needed first: the form opens with the cursor in the name.
    retype("Konstantin Alexandrov");  // 21 characters
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(slot(0).name(), "Konstantin Alexandrov");
    // The NUL after them; what lies beyond stays as it was.
    const int end = soldier_rec::L::name + soldier_name_max;
    EXPECT_EQ(slot(0).bytes[end], 0);
    // The old name has its p at index 21, just where the new 21-character name ends. Finding 0
    // there afterwards proves that the end mark was written and not there by chance.
    EXPECT_EQ(before.bytes[end], 'p');
    // Starts one byte past the NUL and runs to the end of the name area, so the tail of the old
    // name must still be there.
    EXPECT_TRUE(std::equal(slot(0).bytes + end + 1,
                           slot(0).bytes + soldier_rec::L::name + soldier_rec::L::name_area,
                           before.bytes + end + 1));
}

// The improvement becomes the cap less the base: strength 150 - 40 = 110, melee 160 - 40 = 120.
// Bravery adds up to 110 percent, so 30 needs 80, stored as 8. Psi strength and skill have no
// improvement part here and are set to 150 and 160 themselves.
TEST_F(soldier_editor_test, MaximisingRaisesEachTotalToItsCap)
{
    soldier_rec &s = soldier("Ann Smith");
    s.set_base_strength(40);
    s.set_base_bravery(8);  // 30 %
    // The improvement can't be negative, so it becomes 0 and the old 5 is dropped. The total stays
    // at 170, above the cap.
    s.set_base_tu(170);     // above the cap: nothing to add
    s.set_impr_tu(5);
    s.set_base_melee(40);
    load();
    keys({alt('M')});
    const int maximised = mark();
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    const screen_copy sc = at(maximised);
    struct {
        int row;
        const char *prompt, *impr, *total;
    } rows[] = {
        {0, "Time Units       ", "0  ", "170"},
        {2, "Health           ", "125", "160"},
        {3, "Bravery %        ", "80 ", "110"},
        {7, "Strength         ", "110", "150"},
        {8, "Melee Accuracy   ", "120", "160"},
    };
    for (auto r : rows) {
        EXPECT_EQ(sc.value(stat_row(r.row), r.prompt, 3, impr_from), r.impr) << r.prompt;
        EXPECT_EQ(sc.text(x0 + 60, stat_row(r.row), 3), r.total) << r.prompt;
    }
    EXPECT_EQ(sc.value(y0 + 9, "Psi Strength       ", 3), "150");
    EXPECT_EQ(sc.value(y0 + 10, "Psi Skill          ", 3), "160");
    EXPECT_EQ(slot(0).impr_strength(), 110);
    EXPECT_EQ(slot(0).impr_bravery(), 8);
    EXPECT_EQ(slot(0).impr_tu(), 0);
    EXPECT_EQ(slot(0).impr_health(), 125);
    EXPECT_EQ(slot(0).impr_melee(), 120);
    EXPECT_EQ(slot(0).psi_strength(), 150);
    EXPECT_EQ(slot(0).psi_skill(), 160);
    EXPECT_EQ(store.changed(soldier_dat), 1);
}

TEST_F(soldier_editor_test, MaximisingAllReachesEveryValidSlot)
{
    soldier("Ann Smith").set_base_reactions(200);
    soldier("Dan Dead", -1).set_base_bravery(3);
    soldier("Bob Jones", 5).set_base_firing(61);
    // The hex escape ends before the u, which is no hex digit. The slot must fail isvalid_soldier,
    // which lets the loop below prove that such a slot is left alone.
    game.soldiers[10].set_name("\x80unused");  // rank -1 and an unprintable name
    load();
    // Copies every slot. Validity is judged on these copies, so the editor's own changes can't
    // influence which slots the loop expects to be touched.
    const std::vector<soldier_rec> before(store.records<soldier_rec>().data(),
                                          store.records<soldier_rec>().data() + soldier_records);
    keys({alt('X'), KEY_ENTER});
    EXPECT_EQ(run(), 1);
    int maximised = 0;
    for (int i = 0; i < soldier_records; i++) {
        const soldier_rec &s = slot(i);
        if (!isvalid_soldier(&before[size_t(i)])) {
            EXPECT_EQ(s, before[size_t(i)]) << "slot " << i;
            continue;
        }
        maximised++;
        EXPECT_EQ(s.psi_strength(), 150);
        EXPECT_EQ(s.psi_skill(), 160);
        EXPECT_EQ(s.base_tu() + s.impr_tu(), 160);
        EXPECT_EQ(s.base_firing() + s.impr_firing(), 160);
        EXPECT_EQ(s.base_strength() + s.impr_strength(), 150);
        // The total is 160, or the base alone where that is higher, since the improvement doesn't
        // go below 0.
        EXPECT_EQ(s.base_melee() + s.impr_melee(), std::max(s.base_melee(), 160));
        EXPECT_EQ(s.bravery_total_pct(), 110);
        EXPECT_EQ(s.impr_reactions(), s.base_reactions() > 160 ? 0 : 160 - s.base_reactions());
    }
    // Ann, Bob and also the dead Dan: a dead soldier's slot is valid although paging leaves it out
    // by default.
    EXPECT_EQ(maximised, 3);
    EXPECT_EQ(slot(0).impr_reactions(), 0);
}

// The search starts behind the soldier on the form and wraps at the end. From Ann, "smi" finds Bob
// although her own name matches too. From Bob it passes Cy and finds Dee.
TEST_F(soldier_editor_test, SearchFindsNamesByTheCaseRuleOfThePattern)
{
    soldier("Ann SMITH");
    soldier("Bob Smith");
    soldier("Cy Young");
    soldier("Dee smithers");
    load();
    keys({alt('J')});
    retype("smi");  // lower-case letters only: any case
    keys({KEY_ENTER});
    const int bob = mark();
    keys({alt('J')});
    const int proposal = mark();
    keys({KEY_ENTER});  // "smi" again
    const int dee = mark();
    keys({alt('J')});
    // The capital makes the search exact. From Dee it wraps to the first soldier, passes over "Ann
    // SMITH" and stops at Bob.
    retype("Smith");  // exactly as written
    keys({KEY_ENTER});
    const int bob_again = mark();
    keys({alt('J')});
    retype("smith jones");  // the blank makes it exact as well
    keys({KEY_ENTER});
    const int not_found = mark();
    // The space dismisses the message box before the next search begins.
    keys({KEY_SPACE, alt('J')});
    retype("50%%");  // shown as typed, not read as a format
    keys({KEY_ENTER});
    const int percent = mark();
    keys({KEY_SPACE, KEY_ENTER});
    // Searching moves through the soldiers without changing them, so Enter gives 0.
    EXPECT_EQ(run(), 0);

    const struct {
        int place;
        const char *counter, *name;
    } found[] = {
        {bob, "  2 of 4   (#2)  ", "Bob Smith"},
        {dee, "  4 of 4   (#4)  ", "Dee smithers"},
        {bob_again, "  2 of 4   (#2)  ", "Bob Smith"},
    };
    for (auto f : found) {
        EXPECT_EQ(at(f.place).text(x0 + 48, counter_row, 17), f.counter) << f.name;
        EXPECT_EQ(at(f.place).value(name_row, "Soldier Name", int(std::strlen(f.name))), f.name);
    }
    EXPECT_NE(at(proposal).line_with("Search string"), "");
    // The second prompt comes up with the last pattern already in it, which is why Enter alone
    // repeats the search. The blank after it shows that nothing else was left in the field.
    EXPECT_NE(at(proposal).line_with("smi "), "");
    EXPECT_NE(at(not_found).line_with(" \"smith jones\" not found."), "");
    EXPECT_NE(at(percent).line_with(" \"50%%\" not found."), "");
}

TEST_F(soldier_editor_test, RandomisingStaysWithinHalfOfEachCap)
{
    soldier("Ann Smith");
    load();
    std::vector<soldier_rec> results;
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        // Set before run(), because the values are drawn while the queued Alt-Z is played.
        std::srand(seed);
        keys({alt('Z'), KEY_ENTER});
        EXPECT_EQ(run(), 1);
        const soldier_rec &s = slot(0);
        // The cap is 160 for these seven statistics, and base and improvement each stay below half
        // of it. Their total therefore can't exceed 158.
        for (int v : {s.base_tu(),
                      s.impr_tu(),
                      s.base_health(),
                      s.impr_health(),
                      s.base_firing(),
                      s.impr_firing(),
                      s.base_throwing(),
                      s.impr_throwing(),
                      s.base_stamina(),
                      s.impr_stamina(),
                      s.base_reactions(),
                      s.impr_reactions(),
                      s.base_melee(),
                      s.impr_melee()})
            EXPECT_LT(v, 80);
        EXPECT_LT(s.base_strength(), 75);
        EXPECT_LT(s.impr_strength(), 75);
        // The code runs against the percentage, so a lower bound on the code is an upper bound on
        // bravery. With at most 5 tens of improvement the total is 100 at the most.
        EXPECT_GE(s.base_bravery(), 6);  // at most 50 %
        EXPECT_LE(s.impr_bravery(), 5);
        // Both psi values are single numbers without an improvement, so they range up to the full
        // cap.
        EXPECT_LT(s.psi_strength(), 150);
        EXPECT_LT(s.psi_skill(), 160);
        results.push_back(s);
    }
    // Guards against values that come out the same for every seed, which the range checks alone
    // would let pass.
    EXPECT_NE(results[0], results[1]);
}

TEST_F(soldier_editor_test, EscPutsBackEveryChangeOfTheSession)
{
    soldier("Ann Smith");
    soldier("Bob Jones");
    load();
    const std::vector<soldier_rec> before(store.records<soldier_rec>().data(),
                                          store.records<soldier_rec>().data() + soldier_records);
    // Esc has to put back the change flag as well as the records. Both starting values are tried,
    // since an editor that just cleared the flag would pass with 0 alone.
    for (int marked : {0, 1}) {
        store.set_changed(soldier_dat, marked);
        keys({alt('K'), KEY_TAB, KEY_TAB});
        retype("12");
        // One edit to a single soldier, then the commands for all, for random values and for one
        // soldier, with paging in between. The undo therefore can't be limited to the record on
        // the form.
        keys({KEY_PGDN, alt('X'), alt('Z'), alt('M'), KEY_PGDN, KEY_ESC});
        EXPECT_EQ(run(), -1);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), store.records<soldier_rec>().begin()))
            << "marked " << marked;
        EXPECT_EQ(store.changed(soldier_dat), marked);
    }
    // Enter keeps them.
    keys({alt('K'), KEY_TAB, KEY_TAB});
    retype("12");
    keys({KEY_PGDN, KEY_ENTER});
    // The loop leaves the flag at 1. It is cleared here so that the last check proves that this
    // run raised it.
    store.set_changed(soldier_dat, 0);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(slot(0).kills(), 12);
    EXPECT_EQ(store.changed(soldier_dat), 1);
}

TEST_F(soldier_editor_test, SavedFileDiffersOnlyInTheEditedFields)
{
    game = fixture::plausible_game(5);
    load();
    const std::vector<uint8_t> original = fixture::read_file(dir, soldier_dat);
    int second = -1;
    // Finds the slot of the second living soldier, the one the keys below come to rest on. The
    // condition on second ends the loop at the first hit.
    for (int i = 0, living = 0; i < soldier_records && second < 0; i++)
        if (is_living_soldier(&store.records<soldier_rec>()[i]) && ++living == 2)
            second = i;
    ASSERT_GE(second, 0);
    // Two forward and one back ends on the second living soldier, with records on either side
    // loaded and left before the edit.
    keys({KEY_PGDN, KEY_PGDN, KEY_PGUP});
    type_into("Strength", "77");
    go_to("In Psi Training?");
    type("y");
    keys({KEY_PGDN, KEY_PGDN, KEY_ENTER});
    EXPECT_EQ(run(), 1);
    const std::vector<uint8_t> after = saved(soldier_dat);
    ASSERT_EQ(after.size(), original.size());
    const size_t rec = size_t(second) * sizeof(soldier_rec);
    std::vector<size_t> expected = {rec + soldier_rec::L::base_strength};
    // If training was on already, typing y changes no byte, so its offset is expected only where
    // the file had 0.
    if (original[rec + soldier_rec::L::psi_training] == 0)
        expected.push_back(rec + soldier_rec::L::psi_training);
    std::sort(expected.begin(), expected.end());
    // Compares the list of all differing offsets, so a stray byte anywhere in the file fails the
    // test, as does an edit that was not written.
    EXPECT_EQ(fixture::differing_bytes(after, original), expected);
    EXPECT_EQ(after[rec + soldier_rec::L::base_strength], 77);
}

TEST_F(soldier_editor_test, RealSavedGameComesBackAsItWasButTheEdit)
{
    const std::string real = fixture::real_saved_game();
    if (real.empty() || edition::is_tftd)
        GTEST_SKIP() << "no after game of the UFO game here";
    game = fixture::read_game(real);
    load();
    const std::vector<uint8_t> original = fixture::read_file(dir, soldier_dat);
    record_pager p;
    // Opens a pager of the test's own to learn how many soldiers the editor will show and the slot
    // of the first, which the form starts on.
    const int count = open_pager(&p, store, soldier_dat);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; i++)
        keys({KEY_PGDN});  // every soldier shown once, and back to the first
    keys({alt('K'), KEY_TAB, KEY_TAB});
    // Picks a number that differs from the present one, or the run would report no change.
    const int kills = slot(p.index).kills() == 1 ? 2 : 1;
    retype(std::to_string(kills).c_str());
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    const std::vector<uint8_t> after = saved(soldier_dat);
    ASSERT_EQ(after.size(), original.size());
    const size_t at = size_t(p.index) * sizeof(soldier_rec) + soldier_rec::L::kills;
    for (size_t i = 0; i < after.size(); i++) {
        // The count takes two bytes, and both may change: going from 300 to 1 clears the high one
        // too.
        if (i == at || i == at + 1)
            continue;
        EXPECT_EQ(after[i], original[i]) << "byte " << i << " of record " << i / sizeof(soldier_rec);
    }
    // Low byte first. The shift binds tighter than the bitwise or, so no brackets are needed.
    EXPECT_EQ(after[at] | after[at + 1] << 8, kills);
}

}  // namespace
