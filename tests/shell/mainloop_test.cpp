/*
 * Checks what the main window draws, which colours the set-up leaves, and what reaches the disk
 * when the program ends early. Drawing is read back from a headless screen as code page bytes and
 * attributes. The endings run as death tests, so the child's change to the store never reaches the
 * parent, which can only compare the data file and its backup with images built from the sample
 * game. Each child sets up the screen before it edits or ends.
 */
#include "shell/mainloop.h"
#include "shell/mainwindow.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gamedata/store.h"
#include "support/editor_screen.h"
#include "sysutil/fatalerr.h"

namespace {

class main_window : public editor_screen {};

}  // namespace

TEST_F(main_window, title_window_fills_the_screen_with_its_key_line)
{
    draw_title_window();
    std::string title = edition::main_title;
    EXPECT_EQ(headless_text(1, 1, 1), "\xD6");  // double sides, single top
    EXPECT_NE(headless_text(1, 1, 80).find(title), std::string::npos);
    EXPECT_EQ(headless_attr(1, 1), MENU_mbar_ba);
    EXPECT_EQ(headless_text(2, 2, 78), std::string(78, '\xB0'));
    EXPECT_EQ(headless_attr(40, 12), MENU_mbar_wa);
    std::string keys_line = "F1=help   Enter=done   Esc=abort   Spacebar/arrows=select options";
    int len = static_cast<int>(keys_line.size());
    // The 65 characters give 39 - 32 + 2 = 9, so the text takes columns 9 to 73 and seven fill
    // cells, columns 2 to 8, stand before it.
    int col = 78 / 2 - len / 2 + 2;  // centred on the interior
    EXPECT_EQ(headless_text(static_cast<uint8_t>(col), 24, len), keys_line);
    EXPECT_EQ(headless_text(2, 24, col - 2), std::string(col - 2, '\xB0'));
    EXPECT_EQ(headless_text(1, 25, 1), "\xD3");
}

TEST_F(main_window, colours_are_those_of_the_editor)
{
    // An attribute holds the background in its high digit and the text colour in its low one: 0x5E
    // is yellow on magenta.
    EXPECT_EQ(input_wa, 0x5E);
    EXPECT_EQ(input_ba, 0x57);
    EXPECT_EQ(help_wa, 0x7F);
    EXPECT_EQ(help_ba, 0x70);
    EXPECT_EQ(err_wa, 0x4E);
    EXPECT_EQ(err_ba, 0x4E);
    EXPECT_EQ(info_wa, 0x1B);
    EXPECT_EQ(info_ba, 0x17);
    EXPECT_EQ(MENU_mbar_ba, 0x1E);
    EXPECT_EQ(MENU_mbar_wa, 0x13);
    EXPECT_EQ(helpwin.ba, help_ba);
    EXPECT_EQ(helpwin.wa, help_wa);
    EXPECT_EQ(helpwin.shadow, 1);
    EXPECT_TRUE(scr_blinking());
}

TEST_F(main_window, a_fatal_error_after_set_up_still_writes_back_with_the_question)
{
    // g stays as loaded, since it is also what the backup must hold at the end.
    fixture::saved_game g = sample_game();
    load(g);
    // The program's end runs in a child; the files tell what it did.
    EXPECT_EXIT(
        {
            init_screen(store);
            draw_title_window();
            int32_t money = 99;
            store.put_money(&money);
            keys({'y', KEY_SPACE});
            fatal_error("Something broke.");
        },
        ::testing::ExitedWithCode(1),
        "Something broke.");
    // Only the money differs, so a change to any other byte of the file fails too.
    fixture::saved_game expect = g;
    expect.money = 99;
    EXPECT_EQ(fixture::read_file(dir, liglob_dat), fixture::file_image(expect, liglob_dat));
    std::ifstream bak(dir + "LIGLOB.BAK", std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(bak), {}), fixture::file_image(g, liglob_dat));
}

// The monochrome screen is chosen inside the child, so the tests that follow keep the colour one.
TEST_F(main_window, a_monochrome_screen_keeps_the_menus_monochrome_colours)
{
    // The menus' own colours after the set-up, told on standard error.
    EXPECT_EXIT(
        {
            host_use_headless(80, 25, true);
            init_screen(store);
            std::fprintf(stderr,
                         "bar %02X/%02X highlight %02X tip %02X area %02X/%02X",
                         MENU_mbar_ba,
                         MENU_mbar_wa,
                         MENU_hilite,
                         MENU_htip_attrib,
                         MENU_user_wa,
                         MENU_user_ba);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        "bar 1E/13 highlight 7F tip 7F area 07/07");
}

// No key is queued here, so nothing could answer a question. The child must die of the signal
// itself; an ordinary exit code fails the test.
TEST_F(main_window, a_request_to_quit_writes_back_with_backups_without_asking)
{
    fixture::saved_game g = sample_game();
    for (bool at_question : {false, true}) {
        // The first pass leaves 99 in the file and a backup beside it. Loading g again and
        // removing the backup keep the second pass from succeeding on those leftovers.
        fixture::unload_game(store);
        load(g);
        std::remove((dir + "LIGLOB.BAK").c_str());
        // As a SIGTERM in the edit options menu, or at the backup question.
        EXPECT_EXIT(
            {
                init_screen(store);
                draw_title_window();
                int32_t money = 99;
                store.put_money(&money);
                host_request_quit(SIGTERM);
                if (at_question)
                    close_files(store);
                else
                    edit_options_menu(store);
            },
            ::testing::KilledBySignal(SIGTERM),
            "");
        fixture::saved_game expect = g;
        expect.money = 99;
        EXPECT_EQ(fixture::read_file(dir, liglob_dat), fixture::file_image(expect, liglob_dat)) << at_question;
        std::ifstream bak(dir + "LIGLOB.BAK", std::ios::binary);
        EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(bak), {}), fixture::file_image(g, liglob_dat))
            << at_question;
    }
}
