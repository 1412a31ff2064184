// The typical request in a real terminal (tmux), on a demo game: open the
// soldier editor, raise the first soldier's strength, accept, leave the game
// with backups, and find exactly that byte changed beside the backup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "gamedata/soldier.h"
#include "platform/tmux_harness.h"
#include "support/fixture.h"

namespace {

std::string bin(const char *name)
{
    const char *dir = std::getenv("VANTO_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

TEST(SoldiersTerminal, RaisingAStrengthChangesThatByteOnly)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    fixture::temp_dir tmp;
    const std::string demo = tmp.path + "/demo";
    ASSERT_EQ(std::system((bin("mkdemo") + (edition::is_tftd ? " tftd '" : " ufo '") + demo + "' >/dev/null").c_str()),
              0);
    const std::string game = demo + "/GAME_1/";
    const std::vector<uint8_t> before = fixture::read_file(game, soldier_dat);
    const fixture::saved_game g = fixture::read_game(game);
    int first = 0;
    while (first < soldier_records && !is_living_soldier(&g.soldiers[size_t(first)]))
        first++;
    ASSERT_LT(first, soldier_records);
    const int old_strength = g.soldiers[size_t(first)].base_strength();
    const std::string strength = old_strength == 99 ? "98" : "99";

    tmux_session s;
    const std::string program = edition::is_tftd ? "vantosea" : "vantosky";
    ASSERT_TRUE(tmux_start(s, tmux_quote(bin(program.c_str())) + " " + tmux_quote(game), 80, 25, "ESCDELAY=10"));
    ASSERT_TRUE(tmux_wait_for(s, "Edit Options"));
    tmux_send_keys(s, "s");
    ASSERT_TRUE(tmux_wait_for(s, "Edit Soldier Data")) << tmux_capture(s);
    EXPECT_NE(tmux_capture(s).find("  1 of "), std::string::npos);
    tmux_send_keys(s, "M-u");  // time units, then down to the strength
    for (int i = 0; i < 7; i++)
        tmux_send_keys(s, "Tab");
    tmux_send_keys(s, "Home C-End " + strength);
    ASSERT_TRUE(tmux_wait_for(s, "Strength              " + strength)) << tmux_capture(s);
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

    const std::vector<uint8_t> after = fixture::read_file(game, soldier_dat);
    ASSERT_EQ(after.size(), before.size());
    std::vector<size_t> differ;
    for (size_t i = 0; i < after.size(); i++)
        if (after[i] != before[i])
            differ.push_back(i);
    const size_t at = size_t(first) * sizeof(soldier_rec) + soldier_rec::L::base_strength;
    EXPECT_EQ(differ, std::vector<size_t>{at});
    EXPECT_EQ(after[at], std::stoi(strength));
    std::ifstream bak(game + "SOLDIER.BAK", std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(bak), {}), before);
}

}  // namespace
