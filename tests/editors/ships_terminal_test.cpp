// The ship and containment editors in a real terminal (tmux), on an invented
// game whose craft file also holds an alien craft: one value changed in
// each, accepted, the game left with backups, and exactly those bytes
// changed beside the backup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "support/editor_terminal.h"
#include "support/fixture.h"

namespace {

// A plausible game with an alien craft in flight and, in the TFTD edition,
// the 300 containment slots of its later releases.
fixture::saved_game terminal_game()
{
    fixture::saved_game g = fixture::plausible_game(5, fixture::filler::zero);
    fixture::add_alien_craft(g, first_alien_craft + 2);
    if (edition::is_tftd)
        g.astore_records = acont_records_long;
    return g;
}

// Starts the editor on the game, opens the edit menu's item with key, runs
// keys in the editor, accepts, and leaves with backups.
void edit_and_save(const std::string &game, const std::string &item_key, const std::string &title,
                   const std::vector<std::string> &keys, const std::string &shown)
{
    tmux_session s;
    ASSERT_TRUE(open_editor(s, game));
    tmux_send_keys(s, item_key);
    ASSERT_TRUE(tmux_wait_for(s, title)) << tmux_capture(s);
    for (const std::string &k : keys)
        tmux_send_keys(s, k);
    ASSERT_TRUE(tmux_wait_for(s, shown)) << tmux_capture(s);
    ASSERT_TRUE(accept_save_and_quit(s));
}

TEST(ShipsTerminal, RefuellingACraftChangesItsFuelOnly)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    fixture::temp_dir tmp;
    const std::string game = fixture::write_game(terminal_game(), tmp.path + "/GAME_1");
    ASSERT_FALSE(game.empty());
    const std::vector<uint8_t> before = fixture::read_file(game, craft_dat);
    const std::vector<std::string> keys = {"M-f", "Home C-End 123"};
    edit_and_save(game, "t", "Edit Ship Data", keys, "Fuel     123");

    const std::vector<uint8_t> after = fixture::read_file(game, craft_dat);
    ASSERT_EQ(after.size(), before.size());
    const size_t fuel = craft_ofs::fuel;
    std::vector<size_t> expect = {fuel, fuel + 1};
    std::erase_if(expect, [&](size_t at) { return before[at] == (at == fuel ? 123 : 0); });
    EXPECT_EQ(fixture::differing_bytes(before, after), expect);
    EXPECT_EQ(after[fuel] | after[fuel + 1] << 8, 123);
    EXPECT_EQ(fixture::backup_of(game, craft_dat), before);
}

TEST(ShipsTerminal, PromotingAnAlienChangesItsRankOnly)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    fixture::temp_dir tmp;
    fixture::saved_game g = terminal_game();
    g.astores[0].set_rank_code(3);
    const std::string game = fixture::write_game(g, tmp.path + "/GAME_1");
    ASSERT_FALSE(game.empty());
    const std::vector<uint8_t> before = fixture::read_file(game, astore_dat);
    // The rank list opens on its first entry, the commander.
    const std::vector<std::string> keys = {"M-a", "Down", "Enter"};
    edit_and_save(game, "c", "Edit Alien Containment Data", keys, std::string("Rank   ") + edition::alien_rank[0]);

    const std::vector<uint8_t> after = fixture::read_file(game, astore_dat);
    ASSERT_EQ(after.size(), size_t(g.astore_records) * acont_rec_size);
    EXPECT_EQ(fixture::differing_bytes(before, after), std::vector<size_t>{acont_ofs::rank_code});
    EXPECT_EQ(after[acont_ofs::rank_code], 1);
    EXPECT_EQ(fixture::backup_of(game, astore_dat), before);
}

}  // namespace
