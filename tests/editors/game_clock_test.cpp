// The game's date and difficulty: the level by name in a file that keeps
// one, a code of no level kept, and files that keep none left alone.
#include "editors/game_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "support/editor_screen.h"
#include "support/fixture.h"
#include "ui/forms.h"

namespace {

// Scripts the date and difficulty form against IGLOB.DAT files of several kinds: with a known
// level, with a code that names no level, of a wrong length, and missing. The tests set up the
// game, load it, queue keys, run the editor and compare the records or the file's bytes with what
// was there before. Choosing another level may change one byte, at the offset computed here; in
// the other cases the level must stay as it was.
constexpr size_t level_byte = size_t(iglob_difficulty_word) * iglob_word_size;

class game_clock_test : public two_base_game {
protected:
    game_clock_test() : two_base_game(71) {}
    void SetUp() override
    {
        two_base_game::SetUp();
        fixture::set_date(game.saveinfo, edition::is_tftd ? 2040 : 1999, 3, 10, 15, 48);
    }
    int run() { return run_editor(edit_game_clock); }
    std::vector<uint8_t> iglob() { return fixture::read_file(dir, iglob_dat); }
};

TEST_F(game_clock_test, EachLevelShowsByNameAndAnotherIsStoredAsTheEditionsCode)
{
    const char *const names[] = {"Beginner", "Experienced", "Veteran", "Genius", "Superhuman"};
    // The position in the list is not the code: Genius, at position 3, is stored as 4 in TFTD and
    // 3 in UFO, Superhuman as 6 and 4. pick() gets the position, the file the code.
    const int codes[] = {0, 1, 2, edition::is_tftd ? 4 : 3, edition::is_tftd ? 6 : 4};
    for (int level = 0; level < difficulty_levels; level++) {
        const int next = (level + 1) % difficulty_levels;
        fixture::difficulty_word(game).set_value(codes[level]);
        load();
        const std::vector<uint8_t> before = iglob();
        const int shown = mark();
        pick('D', next);
        keys({KEY_ENTER});
        EXPECT_EQ(run(), DLG_CHANGED) << names[level];
        EXPECT_NE(at(shown).line_with(names[level]), "") << names[level];
        EXPECT_NE(at(shown).line_with("Game Date"), "");
        std::vector<uint8_t> expected = before;
        // The codes are all below 256, so only the low byte of the word changes. From the last
        // level, next wraps round to 0.
        expected[level_byte] = uint8_t(codes[next]);
        EXPECT_EQ(saved(iglob_dat), expected) << names[next];
    }
}

TEST_F(game_clock_test, ACodeOfNoLevelShowsAsANumberAndIsKept)
{
    // In TFTD 3 and 5 fall into the gaps between the codes 2, 4 and 6; in the UFO game 5 is the
    // first code past the last level.
    for (int code : {edition::is_tftd ? 3 : 5, 5, 200}) {
        fixture::difficulty_word(game).set_value(code);
        load();
        const std::vector<uint8_t> before = iglob();
        const int shown = mark();
        keys({KEY_ENTER});
        EXPECT_EQ(run(), DLG_UNCHANGED) << code;
        const std::string line = at(shown).line_with("\xB3 Difficulty");
        // The blanks around the number keep 5 from matching inside a longer number such as 15.
        EXPECT_NE(line.find(" " + std::to_string(code) + " "), std::string::npos) << "[" << line << "]";
        EXPECT_FALSE(store.changed(iglob_dat));
        EXPECT_EQ(saved(iglob_dat), before);
    }
}

TEST_F(game_clock_test, EscKeepsTheLevel)
{
    fixture::difficulty_word(game).set_value(1);
    load();
    pick('D', 4);
    keys({KEY_ESC});
    EXPECT_EQ(run(), DLG_ESC);
    EXPECT_EQ(store.records<iglob_word>()[iglob_difficulty_word].value(), 1);
    EXPECT_FALSE(store.changed(iglob_dat));
}

TEST_F(game_clock_test, AFileWithoutTheLevelIsToldAndLeftAsItIs)
{
    struct {
        const char *what;
        int length;  // -1: the file is missing
        const char *says;
    } cases[] = {
        {"missing", -1, "has no IGLOB.DAT"},
        {"60 bytes", 60, edition::is_tftd ? "keeps no" : "comes back at Beginner"},
        {"62 bytes", 62, "62 bytes long, neither 60 nor"},
        {"68 bytes", 68, "68 bytes long"},
    };
    for (const auto &c : cases) {
        game.present[iglob_dat] = c.length >= 0;
        game.length[iglob_dat] = c.length;
        load();
        const std::vector<uint8_t> before = iglob();
        const int said = mark();
        keys({KEY_ESC});
        // A file of these lengths is not edited: the run returns 0, and a message gives the reason
        // together with the game's date.
        EXPECT_EQ(run(), 0) << c.what;
        EXPECT_NE(at(said).line_with(c.says), "") << c.what;
        EXPECT_NE(at(said).line_with("Game date:"), "") << c.what;
        EXPECT_FALSE(store.changed(iglob_dat)) << c.what;
        EXPECT_EQ(iglob(), before) << c.what;
        fixture::unload_game(store);
    }
}

TEST(game_clock_refusal, OnlyAFileOf64BytesIsEdited)
{
    // An empty string means the size is accepted. Of the sizes refused below, 63 and 65 lie one
    // byte to either side, and 128 shows that a multiple is not enough.
    EXPECT_EQ(game_clock_refusal(64), "");
    for (long size : {-1L, 0L, 4L, 60L, 63L, 65L, 128L})
        EXPECT_NE(game_clock_refusal(size), "") << size;
    EXPECT_NE(game_clock_refusal(60).find("60 bytes"), std::string::npos);
}

TEST_F(game_clock_test, RealSavedGameKeepsNoLevelAndItsFileStaysAsItWas)
{
    const std::string real = fixture::real_saved_game();
    if (real.empty() || edition::is_tftd)
        GTEST_SKIP() << "no saved game of the UFO game here";
    game = fixture::read_game(real);
    load();
    const std::vector<uint8_t> before = iglob();
    ASSERT_EQ(before.size(), 60u);
    const int said = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), 0);
    EXPECT_NE(at(said).line_with("comes back at Beginner"), "");
    EXPECT_NE(at(said).line_with("1999"), "");
    EXPECT_EQ(saved(iglob_dat), before);
}

}  // namespace
