// The import in a real terminal (tmux), on the demo installs of both games
// side by side: pick the UFO game's first saved game, mark two soldiers,
// import them, leave with backups, and find only the two slots that took
// them changed, the UFO file as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "gamedata/soldier.h"
#include "gamedata/store.h"
#include "platform/tmux_harness.h"
#include "support/fixture.h"

namespace {

std::string bin(const char *name)
{
    const char *dir = std::getenv("VANTO_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

bool make_demo(const char *edition, const std::string &dir)
{
    return std::system((bin("mkdemo") + " " + edition + " '" + dir + "' >/dev/null").c_str()) == 0;
}

TEST(ImportTerminal, TwoMarkedUfoSoldiersTakeTheFirstTwoFreeSlots)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    fixture::temp_dir tmp;
    ASSERT_TRUE(make_demo("tftd", tmp.path + "/tftd"));
    ASSERT_TRUE(make_demo("ufo", tmp.path + "/ufo"));
    const std::string game = tmp.path + "/tftd/GAME_1/", ufo_game = tmp.path + "/ufo/GAME_1/";
    const std::vector<uint8_t> before = fixture::read_file(game, soldier_dat);
    const std::vector<uint8_t> ufo_before = fixture::read_file(ufo_game, soldier_dat);
    const fixture::saved_game g = fixture::read_game(game);
    std::set<size_t> free_slots;
    for (size_t i = 0; i < soldier_records && free_slots.size() < 2; i++)
        if (g.soldiers[i].rank() == soldier_rank_dead)
            free_slots.insert(i);
    ASSERT_EQ(free_slots.size(), 2u);

    tmux_session s;
    ASSERT_TRUE(tmux_start(s, tmux_quote(bin("vantosea")) + " " + tmux_quote(game), 80, 25, "ESCDELAY=10"));
    ASSERT_TRUE(tmux_wait_for(s, "Edit Options"));
    tmux_send_keys(s, "x");
    ASSERT_TRUE(tmux_wait_for(s, "/.../ufo/*.*")) << tmux_capture(s);
    tmux_send_keys(s, "G A M E _ 1 Enter");
    ASSERT_TRUE(tmux_wait_for(s, "/.../GAME_1/*.*")) << tmux_capture(s);
    tmux_send_keys(s, "S O L Enter");
    ASSERT_TRUE(tmux_wait_for(s, "UFO Soldiers")) << tmux_capture(s);
    tmux_send_keys(s, "Space Space Enter");
    ASSERT_TRUE(tmux_wait_for(s, "Imported 2 of 2 selected UFO soldiers.")) << tmux_capture(s);
    tmux_send_keys(s, "Space");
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

    const std::vector<uint8_t> after = fixture::read_file(game, soldier_dat);
    ASSERT_EQ(after.size(), before.size());
    std::set<size_t> changed;
    for (size_t i = 0; i < after.size(); i++)
        if (after[i] != before[i])
            changed.insert(i / sizeof(soldier_rec));
    EXPECT_EQ(changed, free_slots);
    EXPECT_EQ(fixture::read_file(ufo_game, soldier_dat), ufo_before);
}

}  // namespace
