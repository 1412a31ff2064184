/*
 * Drives the saved game menu and the opening of the chosen game with queued keys, on slot
 * directories written to a temporary folder. select_saved_game scans the slots beside the one in
 * store.gamepath, fills slot_text and slot_disabled, and returns a line index from 0, or -1 for
 * Esc. choose_game takes a slot number from 1, or opens the menu for 0, then sets the path and
 * loads the game. A test therefore has to set the path and queue its keys before the call, and
 * unload a game before it opens the next.
 */
#include "shell/selectgame.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/editor_screen.h"

namespace fs = std::filesystem;

namespace {

// Slots are written as GAME_n directly under tmp.path, so that one game path leads the scan to all
// of them.
class select_game : public editor_screen {
protected:
    // Saved game n named name beside the others in the temporary directory.
    std::string slot(int n, const char *name, int year = 2040)
    {
        fixture::saved_game g = sample_game();
        g.saveinfo.set_name(name);
        // Months count from 0 and hours run to 23, so 2, 15, 21, 5 is shown as "Mar 15 2040 09:05
        // PM".
        fixture::set_date(g.saveinfo, year, 2, 15, 21, 5);
        // The returned directory ends in a slash, so callers append a file name to it directly.
        return fixture::write_game(g, tmp.path + "/GAME_" + std::to_string(n));
    }
    // A saved game whose header holds flag in its battle word.
    std::string battle_slot(int n, const char *name, int flag)
    {
        fixture::saved_game g = sample_game();
        g.saveinfo.set_name(name);
        g.saveinfo.set_i16(saveinfo_ofs::battle, flag);
        return fixture::write_game(g, tmp.path + "/GAME_" + std::to_string(n));
    }
    // The menu looks for slots beside the directory named here, so GAME_1 itself need not exist.
    void point_at_slot_1() { std::snprintf(store.gamepath, sizeof store.gamepath, "%s/GAME_1/", tmp.path.c_str()); }
};

}  // namespace

TEST_F(select_game, lines_mark_invalid_and_missing_games_and_slot_10_is_key_0)
{
    slot(1, "Base in the Pacific");
    std::string two = slot(2, "Short Soldiers");
    // One byte short is enough to make a game invalid, as the size must match exactly.
    fs::resize_file(two + "SOLDIER.DAT", edition::soldier_dat_size - 1);
    fs::create_directories(tmp.path + "/GAME_3");  // empty
    // A header whose date cannot be written out makes the line read as no game found, not as an
    // invalid one.
    slot(4, "Bad Date", 10000);                    // no date text
    slot(10, "The Tenth");
    point_at_slot_1();

    // F1 and back, a disabled slot's key does nothing, 0 is slot 10.
    keys({KEY_F1});
    // Marked between F1 and Esc, so the copy shows the screen while the help is still open.
    int help = mark();
    keys({KEY_ESC, '2', '3', '0'});
    // The keys 2 and 3 leave the menu open; 0 picks the tenth line, which has index 9.
    EXPECT_EQ(select_saved_game(store), 9);
    EXPECT_NE(at(help).line_with("to select the game you wish to edit"), "");
    // Names are padded to 28 characters: 19 letters and spaces here, then 9 blanks, so the dates
    // line up.
    EXPECT_STREQ(slot_text[0], "1.  Base in the Pacific         Mar 15 2040 09:05 PM");
    EXPECT_STREQ(slot_text[1], "2.  <invalid saved game>");
    EXPECT_STREQ(slot_text[2], "3.  <no saved game found>");
    EXPECT_STREQ(slot_text[3], "4.  <no saved game found>");
    EXPECT_STREQ(slot_text[4], "5.  <no saved game found>");
    EXPECT_STREQ(slot_text[9], "0.  The Tenth                   Mar 15 2040 09:05 PM");
    const uint8_t disabled[10] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(slot_disabled[i], disabled[i]) << i;
    // The scan leaves the game path as it was and no file open.
    EXPECT_EQ(std::string(store.gamepath), tmp.path + "/GAME_1/");
    for (int i = 0; i < game_file_count; i++)
        EXPECT_EQ(store.stream(i), nullptr);

    // The lines show the games as they are now; Esc leaves.
    slot(1, "Renamed Meanwhile");
    fs::remove_all(tmp.path + "/GAME_10");
    slot(3, "Third");
    keys({KEY_DOWN, KEY_ESC});
    EXPECT_EQ(select_saved_game(store), -1);
    EXPECT_STREQ(slot_text[0], "1.  Renamed Meanwhile           Mar 15 2040 09:05 PM");
    EXPECT_STREQ(slot_text[2], "3.  Third                       Mar 15 2040 09:05 PM");
    EXPECT_STREQ(slot_text[9], "0.  <no saved game found>");
    EXPECT_EQ(slot_disabled[2], 0);
    EXPECT_EQ(slot_disabled[9], 1);
}

TEST_F(select_game, a_new_size_draws_the_screen_anew_and_keeps_the_menu)
{
    slot(1, "Base in the Pacific");
    slot(2, "Second Game");
    point_at_slot_1();
    resize_to(100, 30);
    keys({KEY_DOWN});
    const int grown = mark();
    keys({KEY_ENTER});
    // Down moves from the first line to the second, whose index is 1, and the redrawing must not
    // lose that choice.
    EXPECT_EQ(select_saved_game(store), 1);
    EXPECT_EQ(SCR_max_cols, 100);
    EXPECT_EQ(SCR_max_rows, 30);
    const screen_copy sc = at(grown);
    EXPECT_NE(sc.row(1).find(edition::main_title), std::string::npos);
    EXPECT_EQ(sc.text(100, 1, 1), "\xB7");  // the title window's corners at the new size
    EXPECT_EQ(sc.text(100, 30, 1), "\xBD");
    EXPECT_NE(sc.line_with("2.  Second Game"), "");
}

TEST_F(select_game, a_game_another_program_holds_keeps_its_line)
{
    slot(1, "Base in the Pacific");
    const std::string two = slot(2, "Held Elsewhere");
    point_at_slot_1();
    // Another holder of the lock, as a second editor on the game would be.
    const auto hold = [&] {
        // A flock lock belongs to the open file description, so a second open conflicts with the
        // editor's own even within one process. The caller must close the descriptor to release
        // the lock.
        const int fd = open((two + "SAVEINFO.DAT").c_str(), O_RDWR);
        EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
        return fd;
    };
    int fd = hold();
    keys({KEY_ESC});
    EXPECT_EQ(select_saved_game(store), -1);
    // The name has not been read yet, so the line can only tell that the game is held. It still
    // can be chosen.
    EXPECT_STREQ(slot_text[1], "2.  <in use by another program>");
    EXPECT_EQ(slot_disabled[1], 0);
    close(fd);
    keys({KEY_ESC});
    EXPECT_EQ(select_saved_game(store), -1);
    // A copy, because the next scan writes slot_text again.
    const std::string shown = slot_text[1];
    EXPECT_EQ(shown, "2.  Held Elsewhere              Mar 15 2040 09:05 PM");
    fd = hold();
    keys({KEY_ESC});
    EXPECT_EQ(select_saved_game(store), -1);
    EXPECT_EQ(std::string(slot_text[1]), shown);  // as it was shown before
    // Chosen, it is not read, and says why.
    int selector = 2;
    saveinfo_rec rec;
    char date[game_date_size];
    EXPECT_EQ(choose_game(store, &selector, &rec, date), 0);
    // The return value 0 also stands for Esc, so errno is what tells a held game apart.
    EXPECT_EQ(errno, file_in_use_error);
    close(fd);
    // So is a game of which another program holds any file it would write.
    for (const char *name : {"SOLDIER.DAT", "ASTORE.DAT"}) {
        // SAVEINFO.DAT is free by now, so a refusal has to come from the lock on this one file.
        const int other = open((two + name).c_str(), O_RDWR);
        ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
        selector = 2;
        EXPECT_EQ(choose_game(store, &selector, &rec, date), 0) << name;
        EXPECT_EQ(errno, file_in_use_error) << name;
        close_files(store);
        close(other);
    }
    selector = 2;
    // With every lock released the same call succeeds, which shows that the locks alone caused the
    // refusals.
    EXPECT_EQ(choose_game(store, &selector, &rec, date), 1);
}

TEST_F(select_game, a_path_without_a_slot_directory_offers_its_game_alone)
{
    fixture::saved_game g = sample_game();
    std::string only = fixture::write_game(g, tmp.path + "/saves");
    std::snprintf(store.gamepath, sizeof store.gamepath, "%s", only.c_str());
    const int shown = mark();
    keys({'6', KEY_END, KEY_ENTER});  // no line 6: the one line stays chosen
    // A selector of 0 asks for the menu, even when it has a single line.
    int selector = 0;
    saveinfo_rec rec;
    char date[game_date_size];
    EXPECT_EQ(choose_game(store, &selector, &rec, date), 1);
    EXPECT_EQ(std::string(store.gamepath), only);
    EXPECT_EQ(rec.name(), "Base in the Pacific");
    const screen_copy sc = at(shown);
    EXPECT_NE(sc.line_with("1.  Base in the Pacific         Mar 15 2040 09:05 PM"), "");
    for (const char *other : {"2.  ", "0.  "})
        EXPECT_EQ(sc.line_with(other), "") << other;
    // Esc from the menu leaves it.
    fixture::unload_game(store);
    keys({KEY_ESC});
    selector = 0;
    EXPECT_EQ(choose_game(store, &selector, &rec, date), 0);
    EXPECT_EQ(selector, -1);
}

TEST_F(select_game, names_with_ampersands_are_shown_as_they_are)
{
    slot(1, "Salt & Pepper");
    point_at_slot_1();
    keys({'1'});
    EXPECT_EQ(select_saved_game(store), 0);
    // The ampersand must come through once and count as one character: 13 for the name and 15
    // blanks make the usual 28.
    EXPECT_STREQ(slot_text[0], "1.  Salt & Pepper               Mar 15 2040 09:05 PM");
}

TEST_F(select_game, choose_game_turns_the_selector_into_the_game_path)
{
    slot(3, "Third");
    saveinfo_rec rec;
    char date[game_date_size];

    struct selector_case {
        const char *path;  // under the temporary directory
        int selector, after, ok;
    };
    // Going in, -1 means that the slot number is to be read from the path. GAME_3 gives 3, while
    // GAME_x gives 0 and the call fails without opening a menu.
    const selector_case cases[] = {
        {"/GAME_1/", 3, 3, 1},   // a game number
        {"/GAME_3/", -1, 3, 1},  // the directory given names its slot
        {"/GAME_x/", -1, 0, 0},  // an underscore without a number
        {"/none/", -1, -1, 0},   // no underscore: the selector stays
    };
    for (const selector_case &c : cases) {
        std::snprintf(store.gamepath, sizeof store.gamepath, "%s%s", tmp.path.c_str(), c.path);
        int selector = c.selector;
        EXPECT_EQ(choose_game(store, &selector, &rec, date), c.ok) << c.path;
        EXPECT_EQ(selector, c.after) << c.path;
        if (c.ok) {
            // Both good cases end in GAME_3: a selector given by number replaces the slot in the
            // path.
            EXPECT_EQ(std::string(store.gamepath), tmp.path + "/GAME_3/");
            EXPECT_EQ(rec.name(), "Third");
            EXPECT_STREQ(date, "Mar 15 2040 09:05 PM");
        }
        fixture::unload_game(store);
    }

    // From the menu: Esc gives 0 and the selector -1.
    point_at_slot_1();
    keys({KEY_ESC});
    int selector = 0;
    EXPECT_EQ(choose_game(store, &selector, &rec, date), 0);
    // Coming back from the menu, -1 means that the user left it, unlike the -1 passed in above.
    EXPECT_EQ(selector, -1);
}

TEST_F(select_game, no_valid_game_ends_the_program_naming_the_directory)
{
    // Empty directories count as no games at all. One game of the wrong size, added below, changes
    // the message to "No valid saved games".
    for (int n = 1; n <= 10; n++)
        fs::create_directories(tmp.path + "/GAME_" + std::to_string(n));
    point_at_slot_1();
    EXPECT_EXIT(
        select_saved_game(store), ::testing::ExitedWithCode(1), "^\n\aNo saved games found in " + tmp.path + "\n$");
    std::string two = slot(2, "Short Soldiers");
    fs::resize_file(two + "SOLDIER.DAT", edition::soldier_dat_size + 1);
    EXPECT_EXIT(select_saved_game(store),
                ::testing::ExitedWithCode(1),
                "^\n\aNo valid saved games found in " + tmp.path + "\n$");
}

TEST_F(select_game, saves_of_the_other_game_and_battle_saves_are_named_in_their_lines)
{
    slot(1, "On the Globe");
    // Only the exact size used by the other game earns its own message; one byte more is simply
    // invalid.
    const int sizes[] = {edition::other_soldier_dat_size, edition::other_soldier_dat_size + 1};
    fs::resize_file(slot(2, "Other Game") + "SOLDIER.DAT", sizes[0]);
    fs::resize_file(slot(3, "Odd Size") + "SOLDIER.DAT", sizes[1]);
    battle_slot(4, "Mid Battle", 1);
    // 0x100 has a low byte of zero, so a test of that byte alone would miss this battle.
    battle_slot(5, "Odd Flag", 0x100);
    point_at_slot_1();
    keys({'2'});
    // The mark comes after the key 2, which must have left the menu open because that line is
    // disabled.
    int menu = mark();
    keys({'4'});
    EXPECT_EQ(select_saved_game(store), 3);
    std::string other =
        edition::is_tftd ? "UFO Defense saved game: use vantosky>" : "Terror From The Deep saved game: use vantosea>";
    EXPECT_EQ(std::string(slot_text[1]), "2.  <" + other);
    EXPECT_STREQ(slot_text[2], "3.  <invalid saved game>");
    EXPECT_STREQ(slot_text[3], "4.  Mid Battle                  Mar 15 2040 09:05 PM  (battle)");
    EXPECT_STREQ(slot_text[4], "5.  Odd Flag                    Mar 15 2040 09:05 PM  (battle)");
    EXPECT_STREQ(slot_text[0], "1.  On the Globe                Mar 15 2040 09:05 PM");
    // Battle saves stay open to choice; only the other game's save and the odd size are disabled.
    const uint8_t disabled[5] = {0, 1, 1, 0, 0};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(slot_disabled[i], disabled[i]) << i;
    EXPECT_NE(at(menu).line_with("4.  Mid Battle"), "");
    keys({KEY_ESC});
    EXPECT_EQ(select_saved_game(store), -1);
}

TEST_F(select_game, opening_a_battle_save_warns_first_and_goes_on)
{
    battle_slot(4, "Mid Battle", 1);
    slot(5, "On the Globe");
    saveinfo_rec rec;
    char date[game_date_size];
    for (int n : {4, 5}) {
        // Opening slot 4 rewrites the game path, so each pass starts again from GAME_1.
        std::snprintf(store.gamepath, sizeof store.gamepath, "%s/GAME_1/", tmp.path.c_str());
        int selector = n;
        // Enter is queued for the battle save only. Slot 5 must open without waiting for a key,
        // and its copy of the screen must lack the warning.
        int warning = mark();
        if (n == 4)
            keys({KEY_ENTER});
        EXPECT_EQ(choose_game(store, &selector, &rec, date), 1);
        EXPECT_EQ(rec.in_battle(), n == 4);
        std::string box = at(warning).line_with("copies of the soldiers taking part");
        EXPECT_EQ(box.empty(), n != 4) << n;
        fixture::unload_game(store);
    }
    // The box is gone once the key was read.
    EXPECT_EQ(screen_text().find("middle of a battle"), std::string::npos);
}
