// The ship and containment editors in a real terminal (tmux), on an invented
// game whose craft file also holds an alien craft: one value changed in
// each, accepted, the game left with backups, and exactly those bytes
// changed beside the backup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "platform/tmux_harness.h"
#include "support/fixture.h"

namespace {

std::string bin(const char *name)
{
    const char *dir = std::getenv("VANTO_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

std::vector<size_t> differences(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    std::vector<size_t> at;
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        if (a[i] != b[i])
            at.push_back(i);
    return at;
}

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

// Starts the editor on the game in dir, opens the edit menu's item with
// key, runs keys in the editor, accepts, and leaves with backups.
void edit_and_save(const std::string &game, const std::string &item_key, const std::string &title,
                   const std::vector<std::string> &keys, const std::string &shown)
{
    tmux_session s;
    const std::string program = edition::is_tftd ? "vantosea" : "vantosky";
    ASSERT_TRUE(tmux_start(s, tmux_quote(bin(program.c_str())) + " " + tmux_quote(game), 80, 25, "ESCDELAY=10"));
    ASSERT_TRUE(tmux_wait_for(s, "Edit Options")) << tmux_capture(s);
    tmux_send_keys(s, item_key);
    ASSERT_TRUE(tmux_wait_for(s, title)) << tmux_capture(s);
    for (const std::string &k : keys)
        tmux_send_keys(s, k);
    ASSERT_TRUE(tmux_wait_for(s, shown)) << tmux_capture(s);
    tmux_send_keys(s, "Enter");
    ASSERT_TRUE(tmux_wait_for(s, "Data has been changed.")) << tmux_capture(s);
    tmux_send_keys(s, "Escape");
    ASSERT_TRUE(tmux_wait_for(s, "Make backups of all changed files?")) << tmux_capture(s);
    tmux_send_keys(s, "y");
    ASSERT_TRUE(tmux_wait_for(s, "-- Pause --")) << tmux_capture(s);
    tmux_send_keys(s, "Space");
    ASSERT_TRUE(tmux_wait_for(s, "Saved Games Selection")) << tmux_capture(s);
    tmux_send_keys(s, "Escape");
    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tmux_modes(s), TMUX_MODES_NORMAL);
}

std::vector<uint8_t> backup_of(const std::string &game, const char *name)
{
    std::ifstream bak(game + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(bak), {});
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
    EXPECT_EQ(differences(before, after), expect);
    EXPECT_EQ(after[fuel] | after[fuel + 1] << 8, 123);
    EXPECT_EQ(backup_of(game, "CRAFT.BAK"), before);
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
    EXPECT_EQ(differences(before, after), std::vector<size_t>{acont_ofs::rank_code});
    EXPECT_EQ(after[acont_ofs::rank_code], 1);
    EXPECT_EQ(backup_of(game, "ASTORE.BAK"), before);
}

}  // namespace
