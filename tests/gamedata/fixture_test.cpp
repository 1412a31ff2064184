/*
 * Checks the saved games that the fixture library makes for other tests. Generated games must pass
 * its fault rules, and games spoiled in one place must fail them, so the rules are shown to work
 * both ways. Games are then written to temporary folders and read back, through the fixture's own
 * reader and through the record store. The rest covers odd file lengths, blank games, the
 * functions that add bases, craft, soldiers and aliens, and the removal of temporary folders.
 */
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "gamedata/xref.h"
#include "shell/startup.h"

namespace {

using fixture::saved_game;

// Matches part of a message, so the cases need to give only a telling fragment of it.
bool has_fault(const saved_game &g, const std::string &text)
{
    for (const std::string &fault : fixture::game_faults(g))
        if (fault.find(text) != std::string::npos)
            return true;
    return false;
}

TEST(Fixture, FilesHaveTheEditionsSizes)
{
    const int tftd = edition::is_tftd;
    struct {
        // Record files are the record size times the slots: 2368 is 8 bases of 296 bytes in TFTD,
        // 2336 is 8 of 292 in UFO.
        int file, tftd_size, ufo_size;
    } sizes[] = {{base_dat, 2368, 2336},
                 {saveinfo_dat, 40, 40},
                 {liglob_dat, 148, 148},
                 {soldier_dat, 17500, 17000},
                 {craft_dat, 5500, 5200},
                 {facil_dat, 272, 272},
                 {diplom_dat, 576, 576},
                 {astore_dat, 600, 600},
                 {fixture::loc_dat, 1000, 1000}};
    for (auto s : sizes)
        EXPECT_EQ(fixture::file_size(s.file), tftd ? s.tftd_size : s.ufo_size) << fixture::file_name(s.file);
    EXPECT_STREQ(fixture::file_name(fixture::loc_dat), "LOC.DAT");
}

TEST(Fixture, PlausibleGamesPassEveryRuleAndHoldAWholeCampaign)
{
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        // Both fillers are tried, so the rules are seen to hold whatever the bytes outside the
        // known fields contain.
        for (auto fill : {fixture::filler::random, fixture::filler::zero}) {
            const saved_game g = fixture::plausible_game(seed, fill);
            // Comparing with an empty list, rather than testing for emptiness, makes a failure
            // print the faults themselves.
            EXPECT_EQ(fixture::game_faults(g), std::vector<std::string>{}) << "seed " << seed;

            int bases = 0, living = 0, dead = 0, crewed = 0, transports = 0, interceptors = 0, aliens = 0;
            std::set<int> ranks;
            for (const base_rec &b : g.bases)
                bases += isvalid_base(b);
            for (const soldier_rec &s : g.soldiers) {
                if (!isvalid_soldier(&s))
                    continue;
                if (s.rank() == soldier_rank_dead) {
                    ++dead;
                } else {
                    ++living;
                    ranks.insert(s.rank());
                    // A craft reference of -1 means that the soldier is aboard no craft.
                    crewed += s.craft_ref() != -1;
                }
            }
            for (const craft_rec &c : g.ships) {
                // isvalid_craft rejects alien craft, which share these records, so they count
                // neither as transports nor as interceptors.
                transports += isvalid_craft(c) && is_transport(c.craft_type());
                interceptors += isvalid_craft(c) && !is_transport(c.craft_type());
            }
            for (const acont_rec &a : g.astores)
                aliens += isvalid_alien_cont(a);
            EXPECT_GE(bases, 3);
            EXPECT_GE(living, 24);
            EXPECT_GE(dead, 3);
            EXPECT_GE(ranks.size(), 4u);
            EXPECT_GT(crewed, 0);
            EXPECT_GT(transports, 0);
            EXPECT_GT(interceptors, 0);
            EXPECT_GT(aliens, 0);
        }
    }
    // Guards against a seed that is ignored, which would make the loop above test the same game
    // six times.
    EXPECT_NE(fixture::plausible_game(1).saveinfo, fixture::plausible_game(2).saveinfo);
}

TEST(Fixture, FaultsAreFound)
{
    struct {
        const char *fault;
        void (*spoil)(saved_game &);
    } cases[] = {
        {"base grid", [](saved_game &g) { g.bases[1].set_layout(0, cell_lower_right); }},
        {"base grid", [](saved_game &g) { g.bases[1].set_layout(0, 20); }},
        {"after an empty base", [](saved_game &g) { g.bases[0].bytes[0] = 0; }},
        {"soldier rank", [](saved_game &g) { g.soldiers[0].set_rank(6); }},
        {"strength",
         [](saved_game &g) {
             // Both parts are set, to 140 and 11 or 151 together, so the outcome does not hang on
             // what the seed gave this soldier.
             g.soldiers[0].set_base_strength(140);
             g.soldiers[0].set_impr_strength(11);
         }},
        {"bravery",
         [](saved_game &g) {
             g.soldiers[0].set_base_bravery(2);
             g.soldiers[0].set_impr_bravery(3);
         }},
        {"soldier's base", [](saved_game &g) { g.soldiers[0].set_base_ref(49); }},
        {"craft type", [](saved_game &g) { g.ships[0].set_craft_type(13); }},
        {"alien craft not located", [](saved_game &g) { g.ships[0].set_craft_type(7); }},
        {"ammunition",
         [](saved_game &g) {
             // Rounds without a weapon are the fault here, so the weapon is removed before the 5
             // rounds are set.
             g.ships[0].set_left_weapon(weapon_none);
             g.ships[0].set_left_ammo(5);
         }},
        {"capacity", [](saved_game &g) { g.ships[0].set_fuel(32000); }},
        {"LOC.DAT base", [](saved_game &g) { g.locs[49] = g.locs[fixture::base_loc(g, 0)]; }},
        {"not located", [](saved_game &g) { g.locs[fixture::craft_loc(g, 0)].set_object_type(0); }},
        {"without containment", [](saved_game &g) { g.astores[0].set_held_at(fixture::base_loc(g, 2)); }},
        {"date", [](saved_game &g) { fixture::set_date(g.saveinfo, 1999, 12, 1, 0, 0); }},
        {"battle flag", [](saved_game &g) { g.saveinfo.set_i16(saveinfo_ofs::battle, 2); }},
        {"wrong length", [](saved_game &g) { g.length[diplom_dat] = 10; }},
        {"missing", [](saved_game &g) { g.present[fixture::loc_dat] = false; }},
    };
    for (auto &c : cases) {
        // Each case spoils a fresh copy, so no fault carries over to the next. The cases rely on
        // what seed 1 gives: a soldier and a craft in their first slots, and a third base without
        // containment.
        saved_game g = fixture::plausible_game(1);
        c.spoil(g);
        EXPECT_TRUE(has_fault(g, c.fault)) << c.fault;
    }
}

TEST(Fixture, WrittenGameReadsBackByteForByte)
{
    fixture::temp_dir tmp;
    ASSERT_FALSE(tmp.path.empty());
    const saved_game g = fixture::plausible_game(3);
    const std::string dir = fixture::write_game(g, tmp.path + "/GAME_1");
    // The returned folder ends in a slash, which the file names below are appended to directly.
    ASSERT_EQ(dir, tmp.path + "/GAME_1/");
    for (int file = 0; file < fixture::file_count; ++file) {
        EXPECT_EQ(std::filesystem::file_size(dir + fixture::file_name(file)), uintmax_t(fixture::file_size(file)));
        EXPECT_EQ(fixture::read_file(dir, file), fixture::file_image(g, file)) << fixture::file_name(file);
    }
    // The bytes on disk were compared above; this checks that the reader puts them back into the
    // same records.
    const saved_game back = fixture::read_game(dir);
    EXPECT_EQ(back.money, g.money);
    EXPECT_EQ(back.bases, g.bases);
    EXPECT_EQ(back.soldiers, g.soldiers);
    EXPECT_EQ(back.ships, g.ships);
    EXPECT_EQ(back.locs, g.locs);
    EXPECT_EQ(back.liglob_rest, g.liglob_rest);
    EXPECT_EQ(fixture::game_faults(back), std::vector<std::string>{});
    // The funds are little-endian at the start of LIGLOB.DAT.
    const auto liglob = fixture::read_file(dir, liglob_dat);
    // The cast to unsigned before the shift keeps negative funds from being shifted as a signed
    // number.
    EXPECT_EQ(liglob[0], uint8_t(g.money));
    EXPECT_EQ(liglob[3], uint8_t(uint32_t(g.money) >> 24));
}

// The store loads a fixture as the game wrote it, and its LOC.DAT makes
// every reference exact.
TEST(Fixture, PlausibleGameLoadsThroughTheStoreWithExactReferences)
{
    record_store store;
    fixture::temp_dir tmp;
    const saved_game g = fixture::plausible_game(2);
    // The game must be loaded before the store is asked anything, hence an assertion that ends the
    // test on failure.
    ASSERT_EQ(fixture::load_game(store, g, tmp.path), tmp.path + "/");
    EXPECT_STREQ(store.gamepath, (tmp.path + "/").c_str());
    EXPECT_EQ(refs_are_exact(store), 1);
    EXPECT_EQ(store.count_valid(base_dat), 3);
    // The valid bases fill the first slots without a gap, so the count can serve as the limit of
    // the index. Here the first three slots are compared.
    for (int i = 0; i < store.count_valid(base_dat); ++i) {
        EXPECT_EQ(store.records<base_rec>()[i], g.bases[i]);
        const std::string name(g.bases[i].name());
        // A base's name leads to its LOC.DAT entry, not to its slot in BASE.DAT.
        EXPECT_EQ(xlate_base_number(store, name.c_str()), fixture::base_loc(g, i));
    }
    int living = 0;
    for (int i = 0; i < soldier_records; ++i) {
        const soldier_rec &s = g.soldiers[i];
        // The dead are left out because count_live_soldiers, compared below, does not count them
        // either.
        if (!isvalid_soldier(&s) || s.rank() == soldier_rank_dead)
            continue;
        ++living;
        const base_rec *home = xlate_base_name(store, int16_t(s.base_ref()));
        // The pointer is used in a subtraction next, so a failed lookup must stop the test here.
        ASSERT_NE(home, nullptr);
        // The soldier's reference is an index into LOC.DAT, and that entry names the base's slot.
        // The pointer's distance from the first base gives the slot the store found, and the two
        // must agree.
        EXPECT_EQ(home - store.records<base_rec>().data(), g.locs[s.base_ref()].object_rec());
    }
    EXPECT_EQ(store.count_live_soldiers(), living);
    // Marking a file changed first makes the later check mean something: dirty_data is 0 because
    // unloading cleared the mark, not because there was none.
    store.mark_changed(base_dat);
    fixture::unload_game(store);
    EXPECT_EQ(store.dirty_data(), 0);
    EXPECT_EQ(store.stream(base_dat), nullptr);
}

// The rules the fixtures and the demo are held to are those of a real
// saved game: the one real UFO game passes them all.
TEST(Fixture, RealSavedGamePassesTheSameRules)
{
    const std::string real = fixture::real_saved_game();
    if (edition::is_tftd || real.empty())
        GTEST_SKIP() << "no real saved game of this edition";
    fixture::temp_dir tmp;
    std::error_code ec;
    // The rules are run on a copy in the temporary folder, so the real game is only read.
    std::filesystem::copy(real, tmp.path + "/GAME_1", ec);
    ASSERT_FALSE(ec) << ec.message();
    const saved_game g = fixture::read_game(tmp.path + "/GAME_1");
    EXPECT_EQ(fixture::game_faults(g), std::vector<std::string>{});
    int bases = 0, craft = 0;
    for (const base_rec &b : g.bases)
        bases += isvalid_base(b);
    for (const craft_rec &c : g.ships)
        craft += isvalid_craft(c);
    // A folder with no bases or craft could pass the rules without testing much, so some of each
    // are required.
    EXPECT_GT(bases, 0);
    EXPECT_GT(craft, 0);
}

TEST(Fixture, FilesCanBeLeftOutCutOrPadded)
{
    fixture::temp_dir tmp;
    saved_game g = fixture::blank_game(5);
    // The three ways a file can differ: craft missing, soldiers cut to 100 bytes, which ends
    // inside the second record, and bases five bytes longer than normal.
    g.present[craft_dat] = false;
    g.length[soldier_dat] = 100;
    g.length[base_dat] = fixture::file_size(base_dat) + 5;
    const std::string dir = fixture::write_game(g, tmp.path);
    EXPECT_FALSE(std::filesystem::exists(dir + "CRAFT.DAT"));
    const auto soldier = fixture::read_file(dir, soldier_dat);
    ASSERT_EQ(soldier.size(), 100u);
    EXPECT_TRUE(std::equal(soldier.begin(), soldier.end(), g.soldiers[0].bytes));
    EXPECT_EQ(fixture::read_file(dir, base_dat).size(), size_t(fixture::file_size(base_dat) + 5));

    const saved_game back = fixture::read_game(dir);
    EXPECT_FALSE(back.present[craft_dat]);
    EXPECT_EQ(back.length[soldier_dat], 100);
    // A length of -1 stands for the normal size; only a file of another size has its length
    // recorded, as the 100 above.
    EXPECT_EQ(back.length[saveinfo_dat], -1);
    // The five bytes of padding lie after the last record, so the bases themselves come back
    // unchanged.
    EXPECT_EQ(back.bases, g.bases);
}

TEST(Fixture, ContainmentOfALaterTftdReleaseHasItsLength)
{
    if (!edition::is_tftd)
        GTEST_SKIP() << "only TFTD writes the longer file";
    fixture::temp_dir tmp;
    saved_game g = fixture::plausible_game(4);
    g.astore_records = acont_records_long;
    // A value in the last record of the longer file shows that the records are read to the very
    // end.
    g.astores[acont_records_long - 1].set_race_code(2);
    const std::string dir = fixture::write_game(g, tmp.path);
    EXPECT_EQ(fixture::read_file(dir, astore_dat).size(), size_t(acont_records_long) * acont_rec_size);
    const saved_game back = fixture::read_game(dir);
    // The record count is found again from the file's length. That length counts as normal, so it
    // is -1 below and not noted as a cut or padded file.
    EXPECT_EQ(back.astore_records, acont_records_long);
    EXPECT_EQ(back.length[astore_dat], -1);
    EXPECT_EQ(back.astores, g.astores);
}

TEST(Fixture, BlankGameHoldsOnlyFillerAndEmptySlots)
{
    const saved_game a = fixture::blank_game(1), b = fixture::blank_game(2);
    const saved_game zero = fixture::blank_game(1, fixture::filler::zero);
    // Bytes no field covers: random and seed-dependent, or zero.
    const int kept = edition::is_tftd ? 210 : 16;
    // Six bytes that no field covers are compared, from 210 in TFTD and 16 in UFO. Seeds 1 and 2
    // must fill them differently.
    EXPECT_NE(std::vector<uint8_t>(a.bases[0].bytes + kept, a.bases[0].bytes + kept + 6),
              std::vector<uint8_t>(b.bases[0].bytes + kept, b.bases[0].bytes + kept + 6));
    EXPECT_EQ(zero.bases[0].bytes[kept], 0);
    // Offset 4 lies between the left ammunition and the right weapon in both editions, so it too
    // is filler.
    EXPECT_EQ(zero.ships[4].bytes[4], 0);
    // The known fields must be blank under either filler; random bytes left in a name or craft
    // type would make a slot look used.
    for (const saved_game *g : {&a, &zero}) {
        EXPECT_EQ(g->saveinfo.name(), "Blank Game");
        EXPECT_FALSE(g->saveinfo.in_battle());
        for (const base_rec &base : g->bases)
            EXPECT_FALSE(isvalid_base(base));
        for (const soldier_rec &s : g->soldiers)
            EXPECT_FALSE(isvalid_soldier(&s));
        for (const craft_rec &c : g->ships)
            EXPECT_EQ(c.craft_type(), craft_none);
        for (const acont_rec &al : g->astores)
            EXPECT_FALSE(isvalid_alien_cont(al));
    }
}

TEST(Fixture, AddersGiveConsistentReferences)
{
    saved_game g = fixture::blank_game(9);
    // The adders return the slot in the object's own file. Bases come first because the craft,
    // soldier and alien are given a base's slot, and the soldier a craft's.
    const int north = fixture::add_base(g, "North", 100, -200);
    const int south = fixture::add_base(g, "South");
    const int ship = fixture::add_craft(g, 0, south);
    const int man = fixture::add_soldier(g, "Ann Example", 2, south, ship);
    const int alien = fixture::add_alien(g, 3, 6, north);
    ASSERT_EQ(north, 0);
    ASSERT_EQ(south, 1);
    EXPECT_EQ(g.bases[south].layout(grid_index(2, 2)), 0);
    EXPECT_EQ(g.bases[south].layout(grid_index(5, 5)), cell_empty);
    EXPECT_EQ(g.bases[south].build_days(grid_index(5, 5)), empty_cell_days);
    // The adders take slots but store LOC.DAT indexes, so the references are compared with
    // base_loc and craft_loc rather than with the slots.
    EXPECT_EQ(g.ships[ship].base_ref(), fixture::base_loc(g, south));
    EXPECT_EQ(g.soldiers[man].base_ref(), fixture::base_loc(g, south));
    EXPECT_EQ(g.soldiers[man].craft_ref(), fixture::craft_loc(g, ship));
    EXPECT_EQ(g.astores[alien].held_at(), fixture::base_loc(g, north));
    EXPECT_EQ(g.locs[fixture::base_loc(g, north)].longitude(), 100);
    EXPECT_EQ(g.ships[ship].fuel(), edition::craft_stats[0].max_fuel);
    // The alien craft takes the next craft slot and the next LOC.DAT entry. The checks below
    // expect it right after the ship, so nothing may be added between the two.
    const int ufo = fixture::add_alien_craft(g, 9);
    EXPECT_EQ(ufo, ship + 1);
    EXPECT_EQ(g.ships[ufo].craft_type(), 9);
    EXPECT_EQ(g.locs[fixture::craft_loc(g, ship) + 1].object_type(), loc_alien_craft);
    EXPECT_EQ(g.locs[fixture::craft_loc(g, ship) + 1].object_rec(), ufo);
    // A full campaign is used here because the game above is only partly built; adding an alien
    // craft must leave all the rules kept.
    saved_game campaign = fixture::plausible_game(2);
    ASSERT_GE(fixture::add_alien_craft(campaign, 12), 0);
    EXPECT_EQ(fixture::game_faults(campaign), std::vector<std::string>{});
    // A lost base leaves a gap in BASE.DAT and LOC.DAT that the next base
    // fills.
    fixture::remove_base(g, north);
    EXPECT_FALSE(isvalid_base(g.bases[north]));
    EXPECT_EQ(fixture::base_loc(g, north), -1);
    // The new base must take slot 0, the gap, and not slot 2 after the southern base.
    EXPECT_EQ(fixture::add_base(g, "Rebuilt"), north);
    EXPECT_EQ(g.bases[north].name(), "Rebuilt");
}

TEST(Fixture, TempDirGoesWithItsContent)
{
    std::string path;
    {
        // The inner block ends the folder's life while the test still runs; the path is copied out
        // because the object is gone by the final check.
        fixture::temp_dir tmp;
        path = tmp.path;
        // A subfolder with files in it makes sure that removal reaches below the top level.
        fixture::write_game(fixture::blank_game(1), tmp.path + "/GAME_2");
        EXPECT_TRUE(std::filesystem::is_directory(path + "/GAME_2"));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
