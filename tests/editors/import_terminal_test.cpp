// The import in a real terminal (tmux), on the demo installs of both games
// side by side: pick the UFO game's first saved game, mark two soldiers,
// import them, leave with backups, and find only the two slots that took
// them changed, the UFO file as it was.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gamedata/soldier.h"
#include "gamedata/store.h"
#include "support/editor_terminal.h"
#include "support/fixture.h"

namespace {

TEST(ImportTerminal, TwoMarkedUfoSoldiersTakeTheFirstTwoFreeSlots)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    fixture::temp_dir tmp;
    const std::string game = make_demo_game(tmp.path + "/tftd", "tftd");
    const std::string ufo_game = make_demo_game(tmp.path + "/ufo", "ufo");
    ASSERT_FALSE(game.empty() || ufo_game.empty());
    const std::vector<uint8_t> before = fixture::read_file(game, soldier_dat);
    const std::vector<uint8_t> ufo_before = fixture::read_file(ufo_game, soldier_dat);
    const fixture::saved_game g = fixture::read_game(game);
    std::set<size_t> free_slots;
    for (size_t i = 0; i < soldier_records && free_slots.size() < 2; i++)
        if (g.soldiers[i].rank() == soldier_rank_dead)
            free_slots.insert(i);
    ASSERT_EQ(free_slots.size(), 2u);

    tmux_session s;
    ASSERT_TRUE(open_editor(s, game));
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
    ASSERT_TRUE(save_and_quit(s));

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
