/*
 * Fills chosen slots of a blank game, loads it into a record store and checks which slot a search
 * lands on, whether it found a record, and the count and ordinal the pager keeps. Tests that need
 * records put them into game first and then call load(), because the searches read the store. The
 * show_dead switch lives in the store and may be turned on between two searches; TearDown puts it
 * back. The count text and the pick lists are tested on plain arrays, with no game at all.
 */
#include "editors/navigate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "ui/lineedit.h"

namespace {

using fixture::saved_game;

// The in-memory arrays of a game whose only records are in the given
// slots; store.show_dead as given.
class navigate_test : public ::testing::Test {
protected:
    record_store store;
    fixture::temp_dir dir;
    saved_game game = fixture::blank_game(7);

    void TearDown() override
    {
        fixture::unload_game(store);
        store.show_dead = 0;
    }
    void load() { ASSERT_FALSE(fixture::load_game(store, game, dir.path).empty()); }
    // A named base in each slot of bases and a craft of type 0 in each slot
    // of ships; an alien in each slot of aliens.
    void fill(std::vector<int> base_slots, std::vector<int> ship_slots, std::vector<int> alien_slots)
    {
        for (int i : base_slots)
            game.bases[size_t(i)].set_name("Base " + std::to_string(i));
        // Type 0 is a real craft, so a blank ship slot is not one whose type is 0.
        for (int i : ship_slots)
            game.ships[size_t(i)].set_craft_type(0);
        for (int i : alien_slots)
            game.astores[size_t(i)].set_race_code(1);
    }
    void soldier(int slot, int rank, const char *name)
    {
        game.soldiers[size_t(slot)].set_rank(rank);
        game.soldiers[size_t(slot)].set_name(name);
    }
    // Where nextprev_record goes from index, and its result.
    std::pair<int, int> step(int kind, int index, int direction)
    {
        // The search moves the index through the pointer, so it gets a local copy, and the pair
        // returns the slot reached even when nothing was found. Comparing found with 0 reduces any
        // nonzero result to 1 for the tables.
        int16_t i = int16_t(index);
        const int found = nextprev_record(store, kind, &i, direction);
        return {i, found != 0};
    }
};

TEST_F(navigate_test, StepsToTheNeighbouringRecordWrappingAtBothEnds)
{
    fill({0, 3, 7}, {0, 20, 49}, {5, 30});
    load();
    // Zero counts as forward: from craft 20 it reaches 49, where a step back would reach 0. A step
    // of -7 from alien slot 5 runs back past slot 0 and round to 30.
    struct {
        int kind, index, direction, to, found;
    } cases[] = {
        {base_dat, 0, 1, 3, 1},
        {base_dat, 3, -1, 0, 1},
        {base_dat, 7, 1, 0, 1},
        {base_dat, 0, -1, 7, 1},
        {craft_dat, 0, -1, 49, 1},
        {craft_dat, 49, 1, 0, 1},
        {craft_dat, 20, 0, 49, 1},
        {astore_dat, 5, 1, 30, 1},
        {astore_dat, 30, 1, 5, 1},
        {astore_dat, 5, -7, 30, 1},
    };
    for (auto c : cases)
        EXPECT_EQ(step(c.kind, c.index, c.direction), std::make_pair(c.to, c.found))
            << "kind " << c.kind << " from " << c.index << " direction " << c.direction;
}

TEST_F(navigate_test, AloneARecordKeepsItsPlaceAndWithNoneTheSearchFails)
{
    fill({4}, {}, {});
    load();
    // The search goes right round and accepts the slot it began on, so a lone record is found
    // again from either direction.
    EXPECT_EQ(step(base_dat, 4, 1), std::make_pair(4, 1));
    EXPECT_EQ(step(base_dat, 4, -1), std::make_pair(4, 1));
    // An empty start slot with nothing else: no record, the index stays.
    EXPECT_EQ(step(craft_dat, 10, 1), std::make_pair(10, 0));
    EXPECT_EQ(step(astore_dat, 0, -1), std::make_pair(0, 0));
}

TEST_F(navigate_test, ShowingUnusedRecordsVisitsEverySlotButUnusedSoldierSlots)
{
    fill({2}, {}, {});
    soldier(0, 3, "Ann Living");
    soldier(1, -1, "Bob Dead");
    soldier(2, -1, "");  // unused
    soldier(3, 1, "Cy Living");
    load();
    EXPECT_EQ(step(soldier_dat, 0, 1), std::make_pair(3, 1));
    EXPECT_EQ(step(soldier_dat, 3, -1), std::make_pair(0, 1));
    EXPECT_EQ(step(soldier_dat, 0, -1), std::make_pair(3, 1));
    // From here the dead soldier in slot 1 is a stop, while slot 2, dead but nameless, is still
    // passed over.
    store.show_dead = 1;
    EXPECT_EQ(step(soldier_dat, 0, 1), std::make_pair(1, 1));
    EXPECT_EQ(step(soldier_dat, 1, 1), std::make_pair(3, 1));
    EXPECT_EQ(step(soldier_dat, 0, -1), std::make_pair(3, 1));
    // Bases, craft and aliens have no such exception: blank base slot 3 follows slot 2, and going
    // back from slot 0 gives the last slot, 7 for bases and 49 for craft.
    EXPECT_EQ(step(base_dat, 2, 1), std::make_pair(3, 1));
    EXPECT_EQ(step(base_dat, 0, -1), std::make_pair(7, 1));
    EXPECT_EQ(step(craft_dat, 0, -1), std::make_pair(49, 1));
    EXPECT_EQ(step(astore_dat, 49, 1), std::make_pair(0, 1));
}

TEST_F(navigate_test, ADeadSoldierIsSkippedUnlessTheSearchStartsOnHim)
{
    soldier(5, -1, "Dee Dead");
    soldier(9, -1, "\x7f");  // unused: unprintable name
    load();
    EXPECT_EQ(step(soldier_dat, 5, 1), std::make_pair(5, 1));
    // The way round from slot 9 passes the dead soldier in slot 5, who does not count because the
    // search did not start on him. Slot 9 itself is unused, so nothing is found and the index
    // stays.
    EXPECT_EQ(step(soldier_dat, 9, 1), std::make_pair(9, 0));
    store.show_dead = 1;
    EXPECT_EQ(step(soldier_dat, 9, -1), std::make_pair(5, 1));
}

TEST(ShowDead, UnusedRecordsAreHiddenAtStart) { EXPECT_EQ(record_store{}.show_dead, 0); }

TEST(RecCntstr, FillsSeventeenCells)
{
    struct {
        int position, count, index;
        const char *text;
    } cases[] = {
        {2, 5, 3, "  2 of 5   (#4)  "},
        {12, 250, 249, " 12 of 250 (#250)"},
        {1, 1, 0, "  1 of 1   (#1)  "},
        {1234, 5678, 9998, "1234 of 5678 (#99"},
    };
    for (auto c : cases) {
        // Seventeen characters and the closing zero.
        char buf[18];
        // The x filling would show up in the text wherever a cell was left unwritten.
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(rec_cntstr(buf, c.position, c.count, c.index), 17);
        // The number after # is the index plus one. In the last case 9998 gives #9999, which is
        // cut after "#99" to keep to the 17 cells.
        EXPECT_STREQ(buf, c.text);
    }
}

TEST(Picklist, CopiesPointersAndFindsTheFirstExactText)
{
    const char *const source[] = {"Rookie", "Squaddie", "rookie", "Rookie"};
    const char *dest[5] = {"(None)"};
    edit_field field{};
    // Writing from dest + 1 leaves the "(None)" entry in front alone, and the field's list then
    // starts after that entry.
    set_picklist(dest + 1, 4, source, &field);
    EXPECT_EQ(field.list, dest + 1);
    EXPECT_STREQ(dest[0], "(None)");
    // EXPECT_EQ on two char pointers compares addresses, so this shows that the pointer was
    // copied, not the text.
    EXPECT_EQ(dest[2], source[1]);
    // The field may be null when only the array is wanted.
    set_picklist(dest, 1, source + 1, nullptr);
    EXPECT_EQ(dest[0], source[1]);

    // "Rookie" stands at 0 and 3 and the first wins; the lower-case entry at 2 matches only its
    // own spelling.
    EXPECT_EQ(get_picklist(source, 4, "Rookie"), 0);
    EXPECT_EQ(get_picklist(source, 4, "rookie"), 2);
    EXPECT_EQ(get_picklist(source, 4, "Sergeant"), -1);
    EXPECT_EQ(get_picklist(source, 0, "Rookie"), -1);
}

TEST_F(navigate_test, PagingCountsTheShownRecordsAndWrapsTheOrdinal)
{
    for (const char *name : {"North", "South", "East"})
        fixture::add_base(game, name);
    soldier(0, -1, "Eve Dead");
    for (const char *name : {"Al", "Bo", "Cid"})
        fixture::add_soldier(game, name, 2, 1);  // slots 1 to 3
    load();

    record_pager p;
    // The dead soldier in slot 0 is neither counted nor opened on, so the pager starts at slot 1
    // with ordinal 1.
    ASSERT_EQ(open_pager(&p, store, soldier_dat), 3);
    EXPECT_EQ(p.index, 1);
    EXPECT_EQ(p.ordinal, 1);
    // Here -8 steps back, from ordinal 1 round to 3, and -9 steps forward, from 3 round to 1. Zero
    // returns false yet still moves, from 1 back to 3.
    EXPECT_TRUE(page_step(&p, -8));
    EXPECT_EQ(p.index, 3);
    EXPECT_EQ(p.ordinal, 3);
    EXPECT_TRUE(page_step(&p, -9));
    EXPECT_EQ(p.index, 1);
    EXPECT_EQ(p.ordinal, 1);
    EXPECT_FALSE(page_step(&p, 0));  // the last step goes back as well
    EXPECT_EQ(p.ordinal, 3);

    ASSERT_EQ(open_pager(&p, store, base_dat), 3);
    EXPECT_EQ(p.index, 0);
    store.show_dead = 1;
    ASSERT_EQ(open_pager(&p, store, soldier_dat), 4);
    EXPECT_EQ(p.index, 0);
    // With unused records shown, the count for craft and bases is the number of slots, 50 and 8,
    // though no craft was added.
    EXPECT_EQ(open_pager(&p, store, craft_dat), 50);
    EXPECT_EQ(p.index, 0);
    EXPECT_EQ(open_pager(&p, store, base_dat), 8);
}

TEST_F(navigate_test, NothingToPageThrough)
{
    soldier(0, -1, "Only Dead");
    load();
    record_pager p;
    EXPECT_EQ(open_pager(&p, store, soldier_dat), 0);
    EXPECT_EQ(open_pager(&p, store, craft_dat), 0);
    EXPECT_EQ(open_pager(&p, store, astore_dat), 0);
    store.show_dead = 1;
    // Only the named dead soldier is added to the count; the blank soldier slots stay out even
    // now.
    EXPECT_EQ(open_pager(&p, store, soldier_dat), 1);
}

}  // namespace

namespace {

// The aliens' craft share CRAFT.DAT with X-COM's: they are never records of
// the ship editor, unused or not.
TEST_F(navigate_test, AlienCraftAreNeverShownNorCounted)
{
    fill({}, {0, 2}, {});
    game.ships[1].set_craft_type(first_alien_craft);
    game.ships[3].set_craft_type(last_alien_craft);
    game.ships[49].set_craft_type(200);  // no type the games know
    load();
    record_pager p;
    EXPECT_EQ(open_pager(&p, store, craft_dat), 2);
    EXPECT_EQ(step(craft_dat, 0, 1), std::make_pair(2, 1));
    EXPECT_EQ(step(craft_dat, 2, 1), std::make_pair(0, 1));
    store.show_dead = 1;
    // Slots 1, 3 and 49 stay out, the unknown type 200 included, while blank slots now count. So
    // the step from 2 skips 3 and lands on blank slot 4, and the step back from 0 skips 49 and
    // lands on 48.
    EXPECT_EQ(open_pager(&p, store, craft_dat), 50 - 3);
    EXPECT_EQ(step(craft_dat, 0, 1), std::make_pair(2, 1));
    EXPECT_EQ(step(craft_dat, 2, 1), std::make_pair(4, 1));
    EXPECT_EQ(step(craft_dat, 0, -1), std::make_pair(48, 1));
}

}  // namespace
