// The transfers editor and the difficulty screen in a real terminal (tmux),
// on a demo game: one edit each, saved with backups, and exactly the bytes
// meant changed beside the backup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/iglob.h"
#include "gamedata/transfer.h"
#include "support/editor_terminal.h"
#include "support/fixture.h"

namespace {

TEST(LogisticsTerminal, ATransferMadeToArriveHasHoursOneAndNothingElseChanges)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    fixture::temp_dir tmp;
    const std::string game = make_demo_game(tmp.path + "/demo");
    ASSERT_FALSE(game.empty());
    const std::vector<uint8_t> before = fixture::read_file(game, transfer_dat);
    fixture::saved_game g = fixture::read_game(game);
    int first = 0;
    // The first transfer under way can sit in any slot, so the loop looks for it. The bound is
    // tested before the slot is indexed, which keeps a file with none under way from being read
    // past its end.
    while (first < transfer_records && !is_transfer_under_way(fixture::transfers(g)[size_t(first)]))
        first++;
    ASSERT_LT(first, transfer_records);
    // With the hours already at 1 the edit would change no byte, and the comparison below expects
    // exactly one.
    ASSERT_GT(fixture::transfers(g)[size_t(first)].hours(), 1);

    tmux_session s;
    ASSERT_TRUE(open_editor(s, game));
    tmux_send_keys(s, "e");
    ASSERT_TRUE(tmux_wait_for(s, "Alt-A=arrive next hour")) << tmux_capture(s);
    tmux_send_keys(s, "M-a");
    ASSERT_TRUE(tmux_wait_for(s, "(purchase)")) << tmux_capture(s);
    ASSERT_TRUE(accept_save_and_quit(s));

    const std::vector<uint8_t> after = fixture::read_file(game, transfer_dat);
    const size_t at = size_t(first) * transfer_rec_size + transfer_ofs::hours;
    // Comparing with a one-element list proves two things at once: the hours byte did change, and
    // no other byte of the file did.
    EXPECT_EQ(fixture::differing_bytes(after, before), std::vector<size_t>{at});
    EXPECT_EQ(after[at], 1);
    EXPECT_EQ(fixture::backup_of(game, transfer_dat), before);
}

TEST(LogisticsTerminal, AnotherDifficultyChangesTheLevelWordOnly)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    fixture::temp_dir tmp;
    const std::string game = make_demo_game(tmp.path + "/demo");
    ASSERT_FALSE(game.empty());
    const std::vector<uint8_t> before = fixture::read_file(game, iglob_dat);
    // The exact size makes sure the offset worked out next is counted in words of the expected
    // width.
    ASSERT_EQ(before.size(), size_t(iglob_words) * iglob_word_size);
    const size_t at = size_t(iglob_difficulty_word) * iglob_word_size;
    const int level = difficulty_level(before[at]);
    // The level indexes difficulty_name below, so a negative one must stop the test here.
    ASSERT_GE(level, 0);
    // The modulo turns the last level into level 0, so next stays a valid index.
    const int next = (level + 1) % difficulty_levels;

    tmux_session s;
    ASSERT_TRUE(open_editor(s, game));
    tmux_send_keys(s, "g");
    ASSERT_TRUE(tmux_wait_for(s, "Game Date and Difficulty")) << tmux_capture(s);
    EXPECT_NE(tmux_capture(s).find(difficulty_name[level]), std::string::npos) << tmux_capture(s);
    tmux_send_keys(s, "M-d Down");
    // The presses number next itself, not its distance from the present level; after the last
    // level that is none.
    for (int i = 0; i < next; i++)
        tmux_send_keys(s, "Down");
    tmux_send_keys(s, "Enter");
    ASSERT_TRUE(tmux_wait_for(s, difficulty_name[next])) << tmux_capture(s);
    ASSERT_TRUE(accept_save_and_quit(s));

    const std::vector<uint8_t> after = fixture::read_file(game, iglob_dat);
    EXPECT_EQ(fixture::differing_bytes(after, before), std::vector<size_t>{at});
    EXPECT_EQ(after[at], difficulty_code[next]);
    EXPECT_EQ(fixture::backup_of(game, iglob_dat), before);
}

}  // namespace
