// A base laid out, renamed and restocked in a real terminal (tmux) on a demo
// game: after the save BASE.DAT differs only in the cleared cell, the name
// and the count typed, the cleared cell carries the game's 255 days, and
// BASE.BAK holds the old file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gamedata/base.h"
#include "gamedata/store.h"
#include "support/editor_terminal.h"
#include "support/fixture.h"

namespace {

TEST(BasesTerminal, ClearingRenamingAndRestockingChangeThoseBytesOnly)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    fixture::temp_dir tmp;
    const std::string game = make_demo_game(tmp.path + "/demo");
    ASSERT_FALSE(game.empty());
    const std::vector<uint8_t> before = fixture::read_file(game, base_dat);
    const fixture::saved_game g = fixture::read_game(game);
    // The first one-cell facility of the first base.
    int cell = 0;
    while (cell < grid_cells && g.bases[0].layout(cell) >= cell_upper_left)
        cell++;
    ASSERT_LT(cell, grid_cells);

    tmux_session s;
    ASSERT_TRUE(open_editor(s, game));
    tmux_send_keys(s, "b");
    ASSERT_TRUE(tmux_wait_for(s, "<Clear>")) << tmux_capture(s);
    EXPECT_NE(tmux_capture(s).find("  1 of "), std::string::npos);
    tmux_send_keys(s, "End Tab Home");
    for (int i = 0; i < cell / grid_side; i++)
        tmux_send_keys(s, "Down");
    for (int i = 0; i < cell % grid_side; i++)
        tmux_send_keys(s, "Right");
    tmux_send_keys(s, "Space Tab M-n Home C-End Zulu Enter");
    ASSERT_TRUE(tmux_wait_for(s, "Zulu            ")) << tmux_capture(s);
    tmux_send_keys(s, "M-i");
    ASSERT_TRUE(tmux_wait_for(s, "Inventory for Zulu")) << tmux_capture(s);
    tmux_send_keys(s, "Down Space Home C-End 4321 Enter");
    ASSERT_TRUE(tmux_wait_for(s, "4321")) << tmux_capture(s);
    tmux_send_keys(s, "Enter");
    ASSERT_TRUE(tmux_wait_for(s, "<Clear>")) << tmux_capture(s);
    ASSERT_TRUE(accept_save_and_quit(s));

    base_rec expect;
    std::memcpy(expect.bytes, before.data(), sizeof expect);
    expect.set_layout(cell, cell_empty);
    expect.set_build_days(cell, empty_cell_days);
    expect.set_name("Zulu");
    expect.set_store(1, 4321);
    std::vector<uint8_t> image = before;
    std::memcpy(image.data(), expect.bytes, sizeof expect);
    EXPECT_EQ(fixture::differing_bytes(fixture::read_file(game, base_dat), image), std::vector<size_t>{});
    EXPECT_EQ(fixture::backup_of(game, base_dat), before);
}

}  // namespace
