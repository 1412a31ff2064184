// A base laid out, renamed and restocked in a real terminal (tmux) on a demo
// game: after the save BASE.DAT differs only in the cleared cell, the name
// and the count typed, the cleared cell carries the game's 255 days, and
// BASE.BAK holds the old file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "gamedata/base.h"
#include "gamedata/store.h"
#include "platform/tmux_harness.h"
#include "support/fixture.h"

namespace {

std::string bin(const char *name)
{
    const char *dir = std::getenv("VANTO_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

TEST(BasesTerminal, ClearingRenamingAndRestockingChangeThoseBytesOnly)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    fixture::temp_dir tmp;
    const std::string demo = tmp.path + "/demo";
    ASSERT_EQ(std::system((bin("mkdemo") + (edition::is_tftd ? " tftd '" : " ufo '") + demo + "' >/dev/null").c_str()),
              0);
    const std::string game = demo + "/GAME_1/";
    const std::vector<uint8_t> before = fixture::read_file(game, base_dat);
    const fixture::saved_game g = fixture::read_game(game);
    // The first one-cell facility of the first base.
    int cell = 0;
    while (cell < grid_cells && g.bases[0].layout(cell) >= cell_upper_left)
        cell++;
    ASSERT_LT(cell, grid_cells);

    tmux_session s;
    const std::string program = edition::is_tftd ? "vantosea" : "vantosky";
    ASSERT_TRUE(tmux_start(s, tmux_quote(bin(program.c_str())) + " " + tmux_quote(game), 80, 25, "ESCDELAY=10"));
    ASSERT_TRUE(tmux_wait_for(s, "Edit Options"));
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

    base_rec expect;
    std::memcpy(expect.bytes, before.data(), sizeof expect);
    expect.set_layout(cell, cell_empty);
    expect.set_build_days(cell, empty_cell_days);
    expect.set_name("Zulu");
    expect.set_store(1, 4321);
    std::vector<uint8_t> image = before;
    std::memcpy(image.data(), expect.bytes, sizeof expect);
    const std::vector<uint8_t> after = fixture::read_file(game, base_dat);
    ASSERT_EQ(after.size(), image.size());
    std::vector<size_t> differ;
    for (size_t i = 0; i < after.size(); i++)
        if (after[i] != image[i])
            differ.push_back(i);
    EXPECT_EQ(differ, std::vector<size_t>{});
    std::ifstream bak(game + "BASE.BAK", std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(bak), {}), before);
}

}  // namespace
