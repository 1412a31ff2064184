// Each one-page table in a real terminal (tmux), on a demo game: open it
// from the edit options menu, change one number, accept, leave the game
// with backups, and find exactly that number changed beside the backup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "gamedata/records.h"
#include "platform/tmux_harness.h"
#include "support/fixture.h"

namespace {

std::string bin(const char *name)
{
    const char *dir = std::getenv("VANTO_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

struct table_run {
    const char *menu_key, *title;
    int file;
    const char *keys;     // from the first field
    const char *typed;    // on the screen once typed
    // The file's bytes as they should be saved.
    std::function<void(std::vector<uint8_t> &, const fixture::saved_game &)> edit;
};

TEST(TablesTerminal, ChangingOneNumberChangesThoseBytesOnly)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    const table_run runs[] = {
        {"f", "Edit Base Facilities", facil_dat, "Tab Home C-End 7", "300       7",
         [](std::vector<uint8_t> &b, const fixture::saved_game &) { b[facil_ofs::build_time] = 7; }},
        {"i", "Edit Funding/Diplomacy Data", diplom_dat, "Tab Home C-End 777", "777  ",
         [](std::vector<uint8_t> &b, const fixture::saved_game &g) {
             const size_t word = size_t(diplom_ofs::funding + 2 * g.saveinfo.month());
             b[word] = 777 & 0xFF;
             b[word + 1] = 777 >> 8;
         }},
    };
    for (const table_run &run : runs) {
        SCOPED_TRACE(run.title);
        fixture::temp_dir tmp;
        const std::string demo = tmp.path + "/demo";
        ASSERT_EQ(
            std::system((bin("mkdemo") + (edition::is_tftd ? " tftd '" : " ufo '") + demo + "' >/dev/null").c_str()),
            0);
        const std::string game = demo + "/GAME_1/";
        const std::vector<uint8_t> before = fixture::read_file(game, run.file);
        std::vector<uint8_t> expected = before;
        run.edit(expected, fixture::read_game(game));
        ASSERT_NE(expected, before) << "the demo already holds the new value";

        tmux_session s;
        const std::string program = edition::is_tftd ? "vantosea" : "vantosky";
        ASSERT_TRUE(tmux_start(s, tmux_quote(bin(program.c_str())) + " " + tmux_quote(game), 80, 25, "ESCDELAY=10"));
        ASSERT_TRUE(tmux_wait_for(s, "Edit Options"));
        tmux_send_keys(s, run.menu_key);
        ASSERT_TRUE(tmux_wait_for(s, run.title)) << tmux_capture(s);
        tmux_send_keys(s, run.keys);
        ASSERT_TRUE(tmux_wait_for(s, run.typed)) << tmux_capture(s);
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

        EXPECT_EQ(fixture::read_file(game, run.file), expected);
        std::string bak = fixture::file_name(run.file);
        bak.replace(bak.size() - 3, 3, "BAK");
        std::ifstream backup(game + bak, std::ios::binary);
        EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(backup), {}), before);
    }
}

}  // namespace
