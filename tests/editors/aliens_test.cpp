// The alien containment editor worked with scripted keys on the headless
// screen, over small invented games.
#include "editors/aliens.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "support/editor_screen.h"
#include "support/fixture.h"

namespace {

using fixture::saved_game;

std::string trimmed(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

class alien_editor_test : public two_base_game {
protected:
    alien_editor_test() : two_base_game(31) {}
    void SetUp() override
    {
        two_base_game::SetUp();
        fixture::add_soldier(game, "Ann Alpha", 2, alpha);
        fixture::add_soldier(game, "Bo Beta", 2, beta);
    }
    acont_rec &alien(int race, int rank, int base)
    {
        return game.astores[size_t(fixture::add_alien(game, race, rank, base))];
    }
    int run() { return run_editor(edit_astores); }
    static size_t offset(int slot, int ofs) { return size_t(slot) * acont_rec_size + size_t(ofs); }
};

TEST_F(alien_editor_test, ShowsRaceRankAndBase)
{
    alien(3, 2, beta);
    alien(edition::alien_races, edition::alien_ranks, alpha);
    load();
    const int first = mark();
    keys({KEY_PGDN});
    const int second = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), -1);
    EXPECT_NE(at(first).line_with(" Edit Alien Containment Data "), "");
    EXPECT_EQ(trimmed(at(first).field("Race")), edition::alien_race[2]);
    EXPECT_EQ(trimmed(at(first).field("Rank")), edition::alien_rank[1]);
    EXPECT_EQ(trimmed(at(first).field("Base")), "Beta");
    EXPECT_EQ(at(first).field(""), "  1 of 2   (#1)  ");
    EXPECT_EQ(trimmed(at(second).field("Race")), "Zombie");
    EXPECT_EQ(trimmed(at(second).field("Rank")), "Terrorist");
    EXPECT_EQ(trimmed(at(second).field("Base")), "Alpha");
    EXPECT_EQ(find_field(at(first).fields, "Rank")->width, edition::is_tftd ? 12 : 9);
    EXPECT_TRUE(find_field(at(first).fields, "Base")->selectable);
    EXPECT_EQ(store.changed(astore_dat), 0);
}

// The race list is "(None)" and the races in code order, the base list the
// bases: each choice stores its code, the base as its LOC.DAT record.
TEST_F(alien_editor_test, ChoicesStoreTheirCodes)
{
    alien(1, 1, alpha);
    load();
    const std::vector<uint8_t> before = fixture::read_file(dir, astore_dat);
    keys({alt('B'), KEY_DOWN});
    const int bases = mark();
    keys({KEY_DOWN, KEY_ENTER});
    pick('R', game_alien_races);  // the last race the games use
    pick('A', 3);
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    const screen_copy list = at(bases);
    EXPECT_NE(list.line_with("Alpha"), "");
    EXPECT_NE(list.line_with("Beta"), "");
    std::vector<uint8_t> expect = before;
    expect[offset(0, acont_ofs::race_code)] = uint8_t(game_alien_races);
    expect[offset(0, acont_ofs::rank_code)] = 4;
    expect[offset(0, acont_ofs::held_at)] = uint8_t(fixture::base_loc(game, beta));
    EXPECT_EQ(saved(astore_dat), expect);
}

TEST_F(alien_editor_test, RaceNoneEmptiesTheSlotWhichPagingThenSkips)
{
    alien(2, 3, alpha);
    alien(4, 5, alpha);
    load();
    const std::vector<uint8_t> before = fixture::read_file(dir, astore_dat);
    pick('R', 0);
    keys({KEY_PGDN, KEY_PGDN});
    const int wrapped = mark();
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(at(wrapped).field("").substr(0, 16), "  1 of 2   (#2) ");
    std::vector<uint8_t> expect = before;
    expect[offset(0, acont_ofs::race_code)] = 0;
    EXPECT_EQ(saved(astore_dat), expect);
}

// A rank the list does not hold is shown as a soldier and stays as it is
// while another field is edited, unless another rank is chosen; a race
// past the list shows as "(None)".
TEST_F(alien_editor_test, UnknownCodesShowNormalisedAndStayUnlessEdited)
{
    struct {
        int race, rank;
        int pick_rank;  // -1: none
        const char *race_shown;
        int rank_after;
    } cases[] = {
        {3, 0, -1, edition::alien_race[2], 0},
        {3, 8, -1, edition::alien_race[2], 8},
        {20, 8, 5, "(None)", 8},  // "Soldier" chosen on "Soldier" is no change
        {3, 0, 0, edition::alien_race[2], 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "race " << c.race << " rank " << c.rank);
        game.astores[0].set_race_code(c.race);
        game.astores[0].set_rank_code(c.rank);
        game.astores[0].set_held_at(fixture::base_loc(game, alpha));
        load();
        const std::vector<uint8_t> before = fixture::read_file(dir, astore_dat);
        const int open = mark();
        pick('R', 1);
        if (c.pick_rank >= 0)
            pick('A', c.pick_rank);
        keys({KEY_ENTER});
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(trimmed(at(open).field("Rank")), "Soldier");
        EXPECT_EQ(trimmed(at(open).field("Race")), c.race_shown);
        std::vector<uint8_t> expect = before;
        expect[offset(0, acont_ofs::race_code)] = 1;
        expect[offset(0, acont_ofs::rank_code)] = uint8_t(c.rank_after);
        EXPECT_EQ(saved(astore_dat), expect);
    }
}

// Only the races the games use are offered; a code past them that the
// edition names shows that name and stays unless another race is chosen.
TEST_F(alien_editor_test, OnlyTheGamesRacesAreOfferedAndOthersAreKept)
{
    for (int code : {12, 13, 14}) {
        SCOPED_TRACE(code);
        game.astores[0].set_race_code(code);
        game.astores[0].set_rank_code(2);
        game.astores[0].set_held_at(fixture::base_loc(game, alpha));
        load();
        const std::vector<uint8_t> before = fixture::read_file(dir, astore_dat);
        const int open = mark();
        keys({alt('R'), KEY_DOWN});
        const int list = mark();
        keys({KEY_ESC});
        pick('A', 0);  // another field edited: the race stays
        keys({KEY_ENTER});
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(trimmed(at(open).field("Race")), edition::alien_race[code - 1]);
        EXPECT_NE(at(list).line_with(edition::alien_race[game_alien_races - 1]), "");
        for (int other = game_alien_races; other < edition::alien_races; other++)
            if (other != code - 1) {
                EXPECT_EQ(at(list).line_with(edition::alien_race[other]), "") << edition::alien_race[other];
            }
        std::vector<uint8_t> expect = before;
        expect[offset(0, acont_ofs::rank_code)] = 1;
        EXPECT_EQ(saved(astore_dat), expect);
    }
}

// A pending transfer names the slot of an alien on its way: its race, like
// its base, cannot be changed.
TEST_F(alien_editor_test, TheRaceOfAnAlienInTransitIsDisplayOnly)
{
    struct {
        int held_at;  // -1: Alpha's LOC.DAT record
        int transit;
        bool selectable;
    } cases[] = {{255, 1, false}, {255, 2, false}, {255, 0, true}, {-1, 1, true}, {-1, 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "held at " << c.held_at << " transit " << c.transit);
        game.astores[0].set_race_code(4);
        game.astores[0].set_rank_code(2);
        game.astores[0].set_held_at(c.held_at < 0 ? fixture::base_loc(game, alpha) : c.held_at);
        game.astores[0].set_u8(acont_ofs::transit, c.transit);
        load();
        const int open = mark();
        keys({KEY_ESC});
        EXPECT_EQ(run(), -1);
        EXPECT_EQ(trimmed(at(open).field("Race")), edition::alien_race[3]);
        EXPECT_EQ(find_field(at(open).fields, "Race")->selectable, c.selectable);
    }
}

// The base is display-only when the bases cannot be told (no LOC.DAT and
// a base without a soldier) and for an alien on its way to a base.
TEST_F(alien_editor_test, BaseIsDisplayOnlyWhenItCannotBeChosen)
{
    struct {
        bool loc_dat, soldier_at_beta;
        int held_at;  // -1: Alpha's LOC.DAT record
        const char *shown;
        bool selectable;
    } cases[] = {
        {false, true, -1, "Alpha", true},
        {false, false, -1, "Beta", false},  // the one reference found sorts after the missing one
        {true, true, -1, "Alpha", true},
        {true, true, 255, "(In transit)", false},
        {true, true, 40, "(None)", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "LOC.DAT " << c.loc_dat << " held at " << c.held_at);
        game.present[fixture::loc_dat] = c.loc_dat;
        std::filesystem::remove(tmp.path + "/GAME_1/LOC.DAT");
        game.soldiers[1].set_rank(c.soldier_at_beta ? 2 : soldier_rank_dead);
        game.astores[0].set_race_code(1);
        game.astores[0].set_rank_code(2);
        game.astores[0].set_held_at(c.held_at < 0 ? fixture::base_loc(game, alpha) : c.held_at);
        load();
        const std::vector<uint8_t> before = fixture::read_file(dir, astore_dat);
        const int open = mark();
        pick('A', 0);  // another field edited: the base stays as it was
        keys({KEY_ENTER});
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(trimmed(at(open).field("Base")), c.shown);
        EXPECT_EQ(find_field(at(open).fields, "Base")->selectable, c.selectable);
        std::vector<uint8_t> expect = before;
        expect[offset(0, acont_ofs::rank_code)] = 1;
        EXPECT_EQ(saved(astore_dat), expect);
    }
}

// Later releases of TFTD write 300 slots: every one is paged and the file
// is written back whole.
TEST_F(alien_editor_test, ThreeHundredSlotsArePagedAndSavedWhole)
{
    if (!edition::is_tftd)
        GTEST_SKIP() << "only TFTD writes the longer file";
    game.astore_records = acont_records_long;
    game.astores[acont_records_long - 1].set_race_code(5);
    game.astores[acont_records_long - 1].set_rank_code(2);
    game.astores[acont_records_long - 1].set_held_at(fixture::base_loc(game, alpha));
    store.show_dead = 1;
    load();
    const std::vector<uint8_t> before = fixture::read_file(dir, astore_dat);
    ASSERT_EQ(before.size(), size_t(acont_records_long) * acont_rec_size);
    keys({KEY_PGUP});
    const int last = mark();
    pick('A', 6);
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(at(last).field(""), "300 of 300 (#300)");
    EXPECT_EQ(trimmed(at(last).field("Race")), edition::alien_race[4]);
    std::vector<uint8_t> expect = before;
    expect[offset(acont_records_long - 1, acont_ofs::rank_code)] = 7;
    EXPECT_EQ(saved(astore_dat), expect);
}

TEST_F(alien_editor_test, EscPutsEverySlotAndTheFlagBack)
{
    alien(1, 1, alpha);
    alien(2, 2, beta);
    load();
    const std::vector<uint8_t> before = fixture::all_bytes(store.records<acont_rec>());
    pick('A', 4);
    keys({KEY_PGDN});
    pick('R', 0);
    keys({KEY_ESC});
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(fixture::all_bytes(store.records<acont_rec>()), before);
    EXPECT_EQ(store.changed(astore_dat), 0);
}

TEST_F(alien_editor_test, NoAlienToShow)
{
    load();
    const int open = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), 0);
    EXPECT_NE(at(open).line_with("No valid alien containment records!"), "");
}

}  // namespace
