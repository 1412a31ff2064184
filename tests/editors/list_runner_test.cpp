// The scrolling-list runner over the 250 soldier slots of a small invented
// game: one line a slot with the soldier's name and two editable counters.
#include "editors/list_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/store.h"
#include "support/editor_screen.h"
#include "support/fixture.h"

namespace {

class list_runner_test : public two_base_game {
protected:
    list_runner_test() : two_base_game(31) {}
    void SetUp() override
    {
        two_base_game::SetUp();
        for (const char *name : {"Ada", "Bela", "Bo", "Carl"})
            fixture::add_soldier(game, name, 1, alpha);
    }

    soldier_rec &slot(int row) { return store.records<soldier_rec>()[size_t(row)]; }
    // Every slot a line: the name, the missions and the kills, the kills
    // editable only for living soldiers; Alt-Z zeroes the line's missions.
    list_spec spec()
    {
        list_spec l{" Soldiers ", " The soldiers' help. ", soldier_records, {}, {}, {soldier_dat}};
        l.columns.push_back({"Name", 22, [this](int row) { return std::string(slot(row).name()); }});
        l.columns.push_back({"Missions",
                             8,
                             [this](int row) { return std::to_string(slot(row).missions()); },
                             [this](int row) { return long(slot(row).missions()); },
                             [this](int row, long v) { slot(row).set_missions(int(v)); },
                             [](int) { return 500L; },
                             nullptr,
                             soldier_dat});
        l.columns.push_back({"Kills",
                             6,
                             [this](int row) { return std::to_string(slot(row).kills()); },
                             [this](int row) { return long(slot(row).kills()); },
                             [this](int row, long v) { slot(row).set_kills(int(v)); },
                             [](int) { return 99L; },
                             [this](int row) { return slot(row).rank() != soldier_rank_dead; },
                             soldier_dat});
        l.commands.push_back({'Z', [this](int row) {
                                  slot(row).set_missions(0);
                                  store.mark_changed(soldier_dat);
                                  return list_step::go_on;
                              }});
        return l;
    }
    int run()
    {
        return run_editor([this](record_store &s) { return edit_list(s, spec()); });
    }
    // The row of the screen that shows text, from 1; 0 when none does.
    static int row_of(const screen_copy &sc, const std::string &text)
    {
        for (int y = 1; y <= 25; y++)
            if (sc.row(y).find(text) != std::string::npos)
                return y;
        return 0;
    }
};

TEST_F(list_runner_test, TypingJumpsToANameAndSpaceEditsItsColumnsWithTab)
{
    load();
    const std::vector<uint8_t> before = fixture::all_bytes(store.records<soldier_rec>());
    keys({'b', 'o', KEY_SPACE});
    retype("17");
    keys({KEY_TAB});
    retype("3");
    keys({KEY_ENTER});
    const int edited = mark();
    keys({KEY_ENTER});
    EXPECT_EQ(run(), list_changed);
    EXPECT_EQ(slot(2).missions(), 17);
    EXPECT_EQ(slot(2).kills(), 3);
    EXPECT_NE(at(edited).line_with("Bo"), "");
    EXPECT_TRUE(store.changed(soldier_dat));
    // Nothing but the line's two counters moved.
    for (size_t at : fixture::differing_bytes(before, fixture::all_bytes(store.records<soldier_rec>())))
        EXPECT_EQ(at / soldier_rec::size, 2u) << at;
}

TEST_F(list_runner_test, EnterWithoutAChangeAndEscLeaveTheFileAsItWas)
{
    load();
    const std::vector<uint8_t> before = fixture::all_bytes(store.records<soldier_rec>());
    struct ending {
        std::vector<uint16_t> keys;
        int result;
    };
    const ending cases[] = {
        {{KEY_SPACE, KEY_ESC, KEY_ENTER}, list_unchanged},                            // a line edit left with Esc
        {{KEY_SPACE, '4', KEY_ENTER, KEY_ESC}, list_esc},                             // an edit, then Esc
        {{uint16_t(alt('Z')), KEY_ESC}, list_esc},                                    // a command, then Esc
        {{KEY_SPACE, KEY_HOME, KEY_CTRL_END, KEY_ENTER, KEY_ENTER}, list_unchanged},  // emptied: not taken
    };
    for (const ending &c : cases) {
        for (uint16_t k : c.keys)
            keys({k});
        EXPECT_EQ(run(), c.result);
        EXPECT_EQ(fixture::all_bytes(store.records<soldier_rec>()), before);
        EXPECT_FALSE(store.changed(soldier_dat));
    }
}

TEST_F(list_runner_test, ACommandThatChangesARecordIsAChangeAndOneThatDoesNotIsNone)
{
    load();
    slot(0).set_missions(0);
    slot(1).set_missions(9);
    struct {
        std::vector<uint16_t> keys;
        int result;
    } cases[] = {
        {{uint16_t(alt('Z')), KEY_ENTER}, list_unchanged},          // the first line has none to zero
        {{KEY_DOWN, uint16_t(alt('Z')), KEY_ENTER}, list_changed},  // the second has 9
    };
    for (const auto &c : cases) {
        store.set_changed(soldier_dat, false);
        for (uint16_t k : c.keys)
            keys({k});
        EXPECT_EQ(run(), c.result);
        if (c.result == list_changed) {
            EXPECT_TRUE(store.changed(soldier_dat));
        }
    }
    EXPECT_EQ(slot(1).missions(), 0);
}

TEST_F(list_runner_test, PagesScrollByAScreenAndTheEndsAreReached)
{
    load();
    // 80 x 25: a frame, the headings and 22 lines.
    keys({KEY_PGDN});
    const int one_page = mark();
    keys({KEY_END});
    const int end = mark();
    keys({KEY_PGUP});
    const int back = mark();
    keys({KEY_HOME});
    const int home = mark();
    keys({KEY_UP, KEY_ENTER});
    EXPECT_EQ(run(), list_unchanged);
    // A page down from the first line highlights the last row, and so does
    // End; a page up from the end the first.
    EXPECT_EQ(at(one_page).attr(3, 24), *hilite_attr);
    EXPECT_EQ(at(end).attr(3, 24), *hilite_attr);
    EXPECT_EQ(at(back).attr(3, 3), *hilite_attr);
    EXPECT_EQ(row_of(at(home), "Ada"), 3);
    EXPECT_EQ(at(home).attr(3, 3), *hilite_attr);
    EXPECT_NE(at(home).line_with("Missions"), "");
}

TEST(type_ahead, FindsThePrefixInAnyCase)
{
    const std::vector<std::string> names = {"Alien Origins", "alloys", "Laser Weapons", "2nd"};
    EXPECT_EQ(type_ahead(names, "al"), 0);
    EXPECT_EQ(type_ahead(names, "ALL"), 1);
    EXPECT_EQ(type_ahead(names, "l"), 2);
    EXPECT_EQ(type_ahead(names, "2"), 3);
    EXPECT_EQ(type_ahead(names, "x"), -1);
    EXPECT_EQ(type_ahead(names, "Alien Origins and more"), -1);
}

}  // namespace
