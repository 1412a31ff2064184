// Each one-page table in a real terminal (tmux), on a demo game: open it
// from the edit options menu, change one number, accept, leave the game
// with backups, and find exactly that number changed beside the backup.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamedata/records.h"
#include "support/editor_terminal.h"
#include "support/fixture.h"

namespace {

struct table_run {
    const char *menu_key, *title;
    int file;
    const char *keys;   // from the first field
    const char *typed;  // on the screen once typed
    // The file's bytes as they should be saved.
    std::function<void(std::vector<uint8_t> &, const fixture::saved_game &)> edit;
};

TEST(TablesTerminal, ChangingOneNumberChangesThoseBytesOnly)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    const table_run runs[] = {
        {"f",
         "Edit Base Facilities",
         facil_dat,
         "Tab Home C-End 7",
         "300       7",
         [](std::vector<uint8_t> &b, const fixture::saved_game &) { b[facil_ofs::build_time] = 7; }},
        {"i",
         "Edit Funding/Diplomacy Data",
         diplom_dat,
         "Tab Home C-End 777",
         "777  ",
         [](std::vector<uint8_t> &b, const fixture::saved_game &g) {
             const size_t word = size_t(diplom_ofs::funding + 2 * g.saveinfo.month());
             b[word] = 777 & 0xFF;
             b[word + 1] = 777 >> 8;
         }},
    };
    for (const table_run &run : runs) {
        SCOPED_TRACE(run.title);
        fixture::temp_dir tmp;
        const std::string game = make_demo_game(tmp.path + "/demo");
        ASSERT_FALSE(game.empty());
        const std::vector<uint8_t> before = fixture::read_file(game, run.file);
        std::vector<uint8_t> expected = before;
        run.edit(expected, fixture::read_game(game));
        ASSERT_NE(expected, before) << "the demo already holds the new value";

        tmux_session s;
        ASSERT_TRUE(open_editor(s, game));
        tmux_send_keys(s, run.menu_key);
        ASSERT_TRUE(tmux_wait_for(s, run.title)) << tmux_capture(s);
        tmux_send_keys(s, run.keys);
        ASSERT_TRUE(tmux_wait_for(s, run.typed)) << tmux_capture(s);
        ASSERT_TRUE(accept_save_and_quit(s));

        EXPECT_EQ(fixture::read_file(game, run.file), expected);
        EXPECT_EQ(fixture::backup_of(game, run.file), before);
    }
}

}  // namespace
