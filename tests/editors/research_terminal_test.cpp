// The research and manufacture editors in a real terminal (tmux), on a
// demo game: open each from the edit options menu, make one change, see it
// on the screen, accept, leave the game with backups, and find the files
// as the tie writes them beside their backups.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gamedata/research_ties.h"
#include "support/editor_terminal.h"
#include "support/research_fixture.h"

namespace {

// The demo game with its research files in the model's state.
std::string demo_with(const fixture::temp_dir &tmp, const fixture::research_game &model)
{
    const std::string game = make_demo_game(tmp.path + "/demo");
    return !game.empty() && fixture::write_research(model, game) ? game : "";
}

// Down arrows to line row of a list from its first line.
std::string downs(int row)
{
    std::string keys;
    for (int i = 0; i < row; i++)
        keys += " Down";
    return keys;
}

void expect_saved(const std::string &game, const fixture::research_game &before, const fixture::research_game &want)
{
    for (int pos = 0; pos < fixture::research_dat_count; pos++) {
        const char *name = fixture::research_file_name(pos);
        const std::vector<uint8_t> was = fixture::research_image(before, pos);
        const std::vector<uint8_t> now = fixture::research_image(want, pos);
        EXPECT_EQ(fixture::read_bytes(game, name), now) << name;
        const std::vector<uint8_t> backup =
            fixture::read_bytes(game, (std::string(name, std::strlen(name) - 4) + ".BAK").c_str());
        EXPECT_EQ(backup, was == now ? std::vector<uint8_t>{} : was) << name;
    }
}

TEST(ResearchTerminal, AltRMarksATopicResearchedAndOpensWhatItOpens)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    constexpr int topic = 29;  // needs topic 0, researched from the start
    fixture::research_game model = fixture::fresh_research(5, fixture::filler::zero);
    ASSERT_EQ(mark_researched(model.files(), 0), tie_result::done);
    fixture::research_game want = model;
    ASSERT_EQ(mark_researched(want.files(), topic), tie_result::done);
    fixture::temp_dir tmp;
    const std::string game = demo_with(tmp, model);
    ASSERT_FALSE(game.empty());

    tmux_session s;
    ASSERT_TRUE(open_editor(s, game));
    tmux_send_keys(s, "r");
    ASSERT_TRUE(tmux_wait_for(s, "Topic                        State       Cost")) << tmux_capture(s);
    std::string line = edition::research_topic[topic].name;
    line.resize(29, ' ');
    tmux_send_keys(s, downs(topic));
    ASSERT_TRUE(tmux_wait_for(s, line + "available")) << tmux_capture(s);
    tmux_send_keys(s, "M-r");
    ASSERT_TRUE(tmux_wait_for(s, line + "researched")) << tmux_capture(s);
    ASSERT_TRUE(accept_save_and_quit(s));
    expect_saved(game, model, want);
}

TEST(ProductionTerminal, ATotalStartsAnEntryResearchHasOpened)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    constexpr int entry = 11;  // opened by topic 1
    fixture::research_game model = fixture::fresh_research(6, fixture::filler::zero);
    ASSERT_EQ(mark_researched(model.files(), 1), tie_result::done);
    fixture::temp_dir tmp;
    const std::string game = demo_with(tmp, model);
    ASSERT_FALSE(game.empty());
    fixture::research_game want = model;
    const fixture::saved_game demo = fixture::read_game(game);
    ASSERT_EQ(set_production_total(want.products, want.production, demo.bases, 0, entry, 4), tie_result::done);

    tmux_session s;
    ASSERT_TRUE(open_editor(s, game));
    tmux_send_keys(s, "p");
    ASSERT_TRUE(tmux_wait_for(s, "Entry                        Unit h")) << tmux_capture(s);
    tmux_send_keys(s, downs(entry) + " Space Home C-End 4 Enter");
    const std::string hours = std::to_string(model.products[entry].hours());
    std::string line = edition::product[entry].name;
    line.resize(29, ' ');
    ASSERT_TRUE(tmux_wait_for(s, line + hours)) << tmux_capture(s);
    ASSERT_TRUE(accept_save_and_quit(s));
    expect_saved(game, model, want);
}

}  // namespace
