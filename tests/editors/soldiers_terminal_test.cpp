// The typical request in a real terminal (tmux), on a demo game: open the
// soldier editor, raise the first soldier's strength, accept, leave the game
// with backups, and find exactly that byte changed beside the backup.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "editions/edition.h"
#include "gamedata/soldier.h"
#include "support/editor_terminal.h"
#include "support/fixture.h"

namespace {

// The slot of the first living soldier of g, soldier_records without one.
int first_living(const fixture::saved_game &g)
{
    int first = 0;
    while (first < soldier_records && !is_living_soldier(&g.soldiers[size_t(first)]))
        first++;
    return first;
}

TEST(SoldiersTerminal, RaisingAStrengthChangesThatByteOnly)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    fixture::temp_dir tmp;
    const std::string game = make_demo_game(tmp.path + "/demo");
    ASSERT_FALSE(game.empty());
    const std::vector<uint8_t> before = fixture::read_file(game, soldier_dat);
    const fixture::saved_game g = fixture::read_game(game);
    const int first = first_living(g);
    ASSERT_LT(first, soldier_records);
    const int old_strength = g.soldiers[size_t(first)].base_strength();
    const std::string strength = old_strength == 99 ? "98" : "99";

    tmux_session s;
    ASSERT_TRUE(open_editor(s, game));
    tmux_send_keys(s, "s");
    ASSERT_TRUE(tmux_wait_for(s, "Edit Soldier Data")) << tmux_capture(s);
    EXPECT_NE(tmux_capture(s).find("  1 of "), std::string::npos);
    tmux_send_keys(s, "M-u");  // time units, then down to the strength
    for (int i = 0; i < 7; i++)
        tmux_send_keys(s, "Tab");
    tmux_send_keys(s, "Home C-End " + strength);
    ASSERT_TRUE(tmux_wait_for(s, "Strength              " + strength)) << tmux_capture(s);
    ASSERT_TRUE(accept_save_and_quit(s));

    const std::vector<uint8_t> after = fixture::read_file(game, soldier_dat);
    const size_t at = size_t(first) * sizeof(soldier_rec) + soldier_rec::L::base_strength;
    EXPECT_EQ(fixture::differing_bytes(after, before), std::vector<size_t>{at});
    EXPECT_EQ(after[at], std::stoi(strength));
    EXPECT_EQ(fixture::backup_of(game, soldier_dat), before);
}

// A paragraph pasted with line ends and the menus' hot keys in it: at the
// edit options menu it does nothing; into the soldier's name it lands in
// that name only, cut at the field's width.
TEST(SoldiersTerminal, APasteChangesTheFieldItIsPastedIntoOnly)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    fixture::temp_dir tmp;
    const std::string game = make_demo_game(tmp.path + "/demo");
    ASSERT_FALSE(game.empty());
    std::vector<std::vector<uint8_t>> before;
    for (int f = 0; f < fixture::file_count; f++)
        before.push_back(fixture::read_file(game, f));
    const fixture::saved_game g = fixture::read_game(game);
    const int first = first_living(g);
    ASSERT_LT(first, soldier_records);
    std::string text;
    while (text.size() < 2000)
        text += "d1.\nAl q ";

    tmux_session s;
    ASSERT_TRUE(open_editor(s, game));
    tmux_paste(s, text);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string shown = tmux_capture(s);
    EXPECT_NE(shown.find("Show Unused Records"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Data has been changed."), std::string::npos) << shown;
    tmux_send_keys(s, "s");
    ASSERT_TRUE(tmux_wait_for(s, "Edit Soldier Data")) << tmux_capture(s);
    tmux_send_keys(s, "M-n Home C-End");
    tmux_paste(s, text);
    ASSERT_TRUE(tmux_wait_for(s, "d1.Al q d1.Al q")) << tmux_capture(s);
    ASSERT_TRUE(accept_save_and_quit(s));

    const size_t name_at = size_t(first) * sizeof(soldier_rec) + soldier_rec::L::name;
    const std::vector<uint8_t> after = fixture::read_file(game, soldier_dat);
    for (size_t at : fixture::differing_bytes(after, before[soldier_dat])) {
        EXPECT_GE(at, name_at);
        EXPECT_LT(at, name_at + soldier_rec::L::name_area);
    }
    const fixture::saved_game changed = fixture::read_game(game);
    EXPECT_EQ(std::string(changed.soldiers[size_t(first)].name()).substr(0, 15), "d1.Al q d1.Al q");
    for (int f = 0; f < fixture::file_count; f++) {
        if (f != soldier_dat) {
            EXPECT_EQ(fixture::read_file(game, f), before[size_t(f)]) << fixture::file_name(f);
        }
    }
}

}  // namespace
