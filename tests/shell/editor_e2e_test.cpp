// The editor run as a user runs it, in a real terminal: open a game given
// on the command line, change it, leave with backups; quit on a signal;
// end on a fatal error after the screen was set up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/tmux_harness.h"
#include "support/fixture.h"

namespace {

// Runs the real program in a tmux session, one temporary directory to a test. SetUp writes a game
// and a configuration that points to it, start() launches the program, and the tests then send
// keys, wait for text to appear and compare the files left on disk. Every key that depends on a
// new screen needs a wait before it, because the program runs on its own time.
class editor_in_terminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test's body from running.
        if (!tmux_available())
            GTEST_SKIP() << "tmux is not installed";
        game = fixture::plausible_game(11);
        // Name and funds are fixed here because the tests look for them on the screen.
        game.saveinfo.set_name("Terminal Game");
        game.money = 1250000;
        dir = fixture::write_game(game, tmp.path + "/GAME_1");
        // The default game path: GAME_1 of the temporary directory.
        std::ofstream(tmp.path + "/" + edition::config_name) << tmp.path << "/GAME_1\n";
    }

    // The edition's program, started in the temporary directory with the
    // given arguments and no configuration but what the test writes.
    bool start(const std::string &args, int cols = 80, int rows = 25)
    {
        std::string program = edition::program_name;
        // The executable has the edition's program name in lower case. The cast matters because
        // tolower is undefined for negative char values.
        for (char &c : program)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const char *bin = std::getenv("VANTO_BINARY_DIR");
        std::string exe = std::string(bin ? bin : ".") + "/" + program;
        // HOME is the temporary directory and XDG_CONFIG_HOME is empty, so the user's own settings
        // stay out. exec puts the program in the place of the shell, so signals and the exit
        // status are its own. args goes in unquoted; a caller quotes a path itself.
        std::string script = "cd " + tmux_quote(tmp.path) + " && HOME=" + tmux_quote(tmp.path) +
                             " XDG_CONFIG_HOME= exec " + tmux_quote(exe) + " " + args;
        return tmux_start(s, "sh -c " + tmux_quote(script), cols, rows, "ESCDELAY=10");
    }

    std::vector<uint8_t> file(const char *name)
    {
        // A file that cannot be opened gives an empty vector, which is how the tests see that no
        // backup was made. dir ends in a slash, so the name is simply appended.
        std::ifstream in(dir + name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    fixture::saved_game with_funds(int32_t money)
    {
        // Everything but the funds stays as in the game written at the start, so comparing a whole
        // file also catches stray changes.
        fixture::saved_game g = game;
        g.money = money;
        return g;
    }
    // Opens the funds box and types a new amount over the old one.
    void change_funds(const char *amount)
    {
        // An ASSERT that fails in here leaves this helper but not the test, so callers go on to
        // wait for the new amount on the status line.
        tmux_send_keys(s, "m");
        ASSERT_TRUE(tmux_wait_for(s, "Enter new amount")) << tmux_capture(s);
        tmux_send_keys(s, "C-End");
        std::string hex;
        // Each byte becomes two hex digits, and 0d at the end is Enter: "77" is sent as 37370d.
        // The cast keeps a byte above 7f from being widened to a negative number.
        for (const char *p = amount; *p; p++) {
            char byte[3];
            std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(*p));
            hex += byte;
        }
        tmux_send_hex(s, hex + "0d");
    }

    // From the selection menu: Esc ends the program with status 0.
    ::testing::AssertionResult esc_ends_the_program()
    {
        tmux_send_keys(s, "Escape");
        // Starts at -1 so that a status that was not filled in cannot pass for 0.
        int status = -1;
        if (!tmux_wait_exit(s, &status))
            return ::testing::AssertionFailure() << tmux_capture(s);
        if (status != 0)
            return ::testing::AssertionFailure() << "exit status " << status;
        return ::testing::AssertionSuccess();
    }

    void resize(int cols, int rows)
    {
        // Returns without waiting for the program to redraw; the caller has to wait for that.
        std::system(
            tmux_cmd(s, "resize-window -t t -x " + std::to_string(cols) + " -y " + std::to_string(rows)).c_str());
    }
    // The row of the screen that holds text, or -1.
    int row_with(const std::string &text)
    {
        // Rows count from 1: a text with 41 line ends before it is on row 42.
        const std::string screen = tmux_capture(s);
        const size_t at = screen.find(text);
        return at == std::string::npos ? -1 : int(std::count(screen.begin(), screen.begin() + long(at), '\n')) + 1;
    }
    // Members are destroyed in reverse order, so the session goes before the directory its program
    // works in.
    fixture::temp_dir tmp;
    fixture::saved_game game;
    std::string dir;
    tmux_session s;
};

// Whether a process that is not our child still runs (a zombie has ended).
bool running(int pid)
{
    // The state letter comes two places after the parenthesis that closes the program's name, as
    // the S in "12 (name) S". The search runs from the end because the name may contain a
    // parenthesis itself. Without one, as when nothing could be read, the process counts as ended.
    std::string stat = tmux_read_file("/proc/" + std::to_string(pid) + "/stat");
    size_t paren = stat.rfind(')');
    return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] != 'Z';
}

}  // namespace

TEST_F(editor_in_terminal, change_the_funds_leave_with_backups_and_esc_out)
{
    ASSERT_TRUE(start(tmux_quote(dir)));
    ASSERT_TRUE(tmux_wait_for(s, "Show Unused Records")) << tmux_capture(s);
    EXPECT_NE(tmux_capture(s).find("Terminal Game"), std::string::npos);
    // The item's own text turns from Show to Hide, which tells that the key has been handled.
    tmux_send_keys(s, "u");
    ASSERT_TRUE(tmux_wait_for(s, "Hide Unused Records")) << tmux_capture(s);
    change_funds("4321");
    ASSERT_TRUE(tmux_wait_for(s, "($4,321)")) << tmux_capture(s);
    ASSERT_TRUE(tmux_wait_for(s, "Data has been changed.")) << tmux_capture(s);
    tmux_send_keys(s, "Escape");
    ASSERT_TRUE(tmux_wait_for(s, "([Y]es/No/Abort, Esc goes back)")) << tmux_capture(s);
    // The question is about backups: y saves the change and keeps the old file as well.
    tmux_send_keys(s, "y");
    ASSERT_TRUE(tmux_wait_for(s, "-- Pause --")) << tmux_capture(s);
    std::string shown = tmux_capture(s);
    EXPECT_NE(shown.find("Saving  "), std::string::npos) << shown;
    tmux_send_keys(s, "Enter");
    // After the game, the selection menu, even for a game named on the command line.
    ASSERT_TRUE(tmux_wait_for(s, "Saved Games Selection")) << tmux_capture(s);
    EXPECT_NE(tmux_capture(s).find("1.  Terminal Game"), std::string::npos);
    tmux_send_keys(s, "Escape");
    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status)) << tmux_capture(s);
    EXPECT_EQ(status, 0);
    // The terminal must be back in its normal modes with its old settings once the program has
    // ended.
    EXPECT_EQ(tmux_modes(s), TMUX_MODES_NORMAL);
    EXPECT_TRUE(tmux_termios_restored(s));

    // The new funds are in the DAT file and the old ones in the BAK file.
    EXPECT_EQ(file("LIGLOB.DAT"), fixture::file_image(with_funds(4321), liglob_dat));
    EXPECT_EQ(file("LIGLOB.BAK"), fixture::file_image(game, liglob_dat));
    for (int f = 0; f < fixture::file_count; f++) {
        // No other file may differ, since only the funds were edited.
        if (f != liglob_dat) {
            EXPECT_EQ(fixture::read_file(dir, f), fixture::file_image(game, f)) << fixture::file_name(f);
        }
    }
}

TEST_F(editor_in_terminal, esc_pressed_again_and_again_from_an_editor_writes_nothing)
{
    ASSERT_TRUE(start(tmux_quote(dir)));
    ASSERT_TRUE(tmux_wait_for(s, "Show Unused Records")) << tmux_capture(s);
    change_funds("4321");
    ASSERT_TRUE(tmux_wait_for(s, "($4,321)")) << tmux_capture(s);
    tmux_send_keys(s, "s");
    ASSERT_TRUE(tmux_wait_for(s, "Edit Soldier Data")) << tmux_capture(s);
    // Ten presses are more than it takes to get out of the editor, so some of them land on the
    // save question. Esc there must go back and not count as an answer.
    for (int i = 0; i < 10; i++) {
        tmux_send_keys(s, "Escape");
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    // Gives the last press time to take effect before the files are compared.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int f = 0; f < fixture::file_count; f++)
        EXPECT_EQ(fixture::read_file(dir, f), fixture::file_image(game, f)) << fixture::file_name(f);
    EXPECT_TRUE(file("LIGLOB.BAK").empty());
    // Wherever the presses ended, the question or the game's menu, one
    // more leads back to the game's menu.
    if (tmux_capture(s).find("Esc goes back)") != std::string::npos)
        tmux_send_keys(s, "Escape");
    ASSERT_TRUE(tmux_wait_for(s, "Data has been changed.")) << tmux_capture(s);
    EXPECT_NE(tmux_capture(s).find("Show Unused Records"), std::string::npos) << tmux_capture(s);
    // The change is still there to be saved.
    tmux_send_keys(s, "Escape");
    ASSERT_TRUE(tmux_wait_for(s, "Esc goes back)")) << tmux_capture(s);
    // With n the change is still written, as the file check at the end shows.
    tmux_send_keys(s, "n");
    ASSERT_TRUE(tmux_wait_for(s, "-- Pause --")) << tmux_capture(s);
    tmux_send_keys(s, "Enter");
    ASSERT_TRUE(tmux_wait_for(s, "Saved Games Selection")) << tmux_capture(s);
    ASSERT_TRUE(esc_ends_the_program());
    EXPECT_EQ(file("LIGLOB.DAT"), fixture::file_image(with_funds(4321), liglob_dat));
}

TEST_F(editor_in_terminal, a_file_another_program_replaced_is_kept_until_the_changes_are_discarded)
{
    ASSERT_TRUE(start(tmux_quote(dir)));
    ASSERT_TRUE(tmux_wait_for(s, "Show Unused Records")) << tmux_capture(s);
    change_funds("4321");
    ASSERT_TRUE(tmux_wait_for(s, "($4,321)")) << tmux_capture(s);
    // The game saves again meanwhile: a new LIGLOB.DAT in place of the old.
    const fixture::saved_game theirs = with_funds(777);
    const std::vector<uint8_t> image = fixture::file_image(theirs, liglob_dat);
    // The stream is a temporary and closes at the end of this statement, so all bytes are written
    // before the rename. Renaming puts a different file under the old name, while one already open
    // keeps its old contents.
    std::ofstream(dir + "LIGLOB.NEW", std::ios::binary)
        .write(reinterpret_cast<const char *>(image.data()), image.size());
    ASSERT_EQ(std::rename((dir + "LIGLOB.NEW").c_str(), (dir + "LIGLOB.DAT").c_str()), 0);
    tmux_send_keys(s, "Escape");
    ASSERT_TRUE(tmux_wait_for(s, "([Y]es/No/Abort, Esc goes back)")) << tmux_capture(s);
    tmux_send_keys(s, "y");
    ASSERT_TRUE(tmux_wait_for(s, "was changed by another program")) << tmux_capture(s);
    tmux_send_keys(s, "Enter");
    ASSERT_TRUE(tmux_wait_for(s, "0 of 1 changed files saved; not saved: LIGLOB.DAT.")) << tmux_capture(s);
    tmux_send_keys(s, "Enter");
    // Back in the game's menu with the change still in memory.
    ASSERT_TRUE(tmux_wait_for(s, "Data has been changed.")) << tmux_capture(s);
    EXPECT_NE(tmux_capture(s).find("($4,321)"), std::string::npos) << tmux_capture(s);
    // The refused save must leave the other program's bytes as they are.
    EXPECT_EQ(file("LIGLOB.DAT"), image);
    tmux_send_keys(s, "d");
    ASSERT_TRUE(tmux_wait_for(s, "(Yes/No)")) << tmux_capture(s);
    tmux_send_keys(s, "y");
    // Discarding reads the replaced file, so its 777 appears.
    ASSERT_TRUE(tmux_wait_for(s, "($777)")) << tmux_capture(s);
    // Nothing is changed any more, so Esc leads straight to the selection without a question.
    tmux_send_keys(s, "Escape");
    ASSERT_TRUE(tmux_wait_for(s, "Saved Games Selection")) << tmux_capture(s);
    ASSERT_TRUE(esc_ends_the_program());
    EXPECT_EQ(file("LIGLOB.DAT"), image);
    EXPECT_TRUE(file("LIGLOB.BAK").empty());
}

TEST_F(editor_in_terminal, a_signal_to_quit_writes_back_with_backups_without_asking)
{
    struct signal_case {
        int sig;
        bool at_question;  // sent while the backup question waits for its answer
    };
    for (signal_case c : {signal_case{SIGTERM, false}, {SIGHUP, false}, {SIGTERM, true}}) {
        int sig = c.sig;
        // Each round rewrites the game and removes the backup, because the round before saved -5
        // and left a BAK file.
        dir = fixture::write_game(game, tmp.path + "/GAME_1");
        std::remove((dir + "LIGLOB.BAK").c_str());
        ASSERT_TRUE(start("1"));  // game 1 beside the configured path
        ASSERT_TRUE(tmux_wait_for(s, "Show Unused Records")) << tmux_capture(s);
        change_funds("-5");
        ASSERT_TRUE(tmux_wait_for(s, "($-5)")) << tmux_capture(s);
        if (c.at_question) {
            tmux_send_keys(s, "Escape");
            ASSERT_TRUE(tmux_wait_for(s, "([Y]es/No/Abort, Esc goes back)")) << tmux_capture(s);
        }
        ASSERT_TRUE(tmux_signal_program(s, sig)) << sig;
        int status = -1;
        ASSERT_TRUE(tmux_wait_exit(s, &status)) << tmux_capture(s);
        // The usual shell convention of 128 plus the signal's number: 143 for SIGTERM, 129 for
        // SIGHUP.
        EXPECT_EQ(status, 128 + sig);
        EXPECT_EQ(tmux_modes(s), TMUX_MODES_NORMAL);
        EXPECT_TRUE(tmux_termios_restored(s));
        EXPECT_EQ(file("LIGLOB.DAT"), fixture::file_image(with_funds(-5), liglob_dat)) << sig;
        // A backup is made although nobody answered the question, even when the signal arrives
        // while it is showing.
        EXPECT_EQ(file("LIGLOB.BAK"), fixture::file_image(game, liglob_dat)) << sig;
        // The next round starts a new program in the same session object.
        tmux_stop(s);
    }
}

TEST_F(editor_in_terminal, a_terminal_that_goes_away_is_a_signal_to_quit)
{
    ASSERT_TRUE(start("1"));
    ASSERT_TRUE(tmux_wait_for(s, "Show Unused Records")) << tmux_capture(s);
    change_funds("77");
    ASSERT_TRUE(tmux_wait_for(s, "($77)")) << tmux_capture(s);
    // Asked for while the session still exists; after tmux_stop there is nothing left to ask.
    int pid = tmux_program_pid(s);
    ASSERT_GT(pid, 0);
    tmux_stop(s);  // the terminal closes
    // Waits up to 250 times 20 ms, five seconds. The files are compared after that, since the
    // program writes them on its way out.
    for (int i = 0; i < 250 && running(pid); i++)
        usleep(20000);
    EXPECT_FALSE(running(pid));
    EXPECT_EQ(file("LIGLOB.DAT"), fixture::file_image(with_funds(77), liglob_dat));
    EXPECT_EQ(file("LIGLOB.BAK"), fixture::file_image(game, liglob_dat));
}

TEST_F(editor_in_terminal, a_game_another_program_holds_is_said_to_be_in_use)
{
    std::string two = fixture::write_game(game, tmp.path + "/GAME_2");
    const int fd = open((two + "SAVEINFO.DAT").c_str(), O_RDWR);
    // A flock lock belongs to the open file, so it shuts out the editor's own open of
    // SAVEINFO.DAT. LOCK_NB makes a lock held elsewhere fail the test at once instead of blocking
    // it.
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);  // as a second editor holds it
    ASSERT_TRUE(start("2"));
    ASSERT_TRUE(tmux_wait_for(s, "is in use by another program.")) << tmux_capture(s);
    // A game in use must not be reported as damaged or unreadable.
    EXPECT_EQ(tmux_capture(s).find("cannot be read"), std::string::npos) << tmux_capture(s);
    tmux_send_keys(s, "Space");
    ASSERT_TRUE(tmux_wait_for(s, "Saved Games Selection")) << tmux_capture(s);
    EXPECT_NE(tmux_capture(s).find("2.  <in use by another program>"), std::string::npos) << tmux_capture(s);
    tmux_send_keys(s, "Escape");
    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status)) << tmux_capture(s);
    EXPECT_EQ(status, 0);
    // Closing gives up the lock, so it waits until the program has ended and the menu has been
    // checked.
    close(fd);
}

TEST_F(editor_in_terminal, a_game_that_cannot_be_read_leads_to_the_selection_menu)
{
    // GAME_2 passes the start-up check but has no header.
    std::string two = fixture::write_game(game, tmp.path + "/GAME_2");
    std::remove((two + "SAVEINFO.DAT").c_str());
    ASSERT_TRUE(start("2"));
    ASSERT_TRUE(tmux_wait_for(s, "cannot be read.")) << tmux_capture(s);
    tmux_send_keys(s, "Space");
    ASSERT_TRUE(tmux_wait_for(s, "Saved Games Selection")) << tmux_capture(s);
    EXPECT_NE(tmux_capture(s).find("2.  <no saved game found>"), std::string::npos) << tmux_capture(s);
    tmux_send_keys(s, "Escape");
    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status)) << tmux_capture(s);
    EXPECT_EQ(status, 0);
}

TEST_F(editor_in_terminal, no_valid_game_after_set_up_ends_with_the_message_shown)
{
    // GAME_1 loses its header, the other slots are empty.
    std::remove((dir + "SAVEINFO.DAT").c_str());
    ASSERT_TRUE(start(""));
    int status = -1;
    // No key is sent: the program has to end by itself.
    ASSERT_TRUE(tmux_wait_exit(s, &status)) << tmux_capture(s);
    EXPECT_EQ(status, 1);
    // The message is looked for after the exit, so it must outlast the return to the normal
    // screen.
    EXPECT_NE(tmux_capture(s).find("No saved games found in " + tmp.path), std::string::npos) << tmux_capture(s);
    EXPECT_EQ(tmux_modes(s), TMUX_MODES_NORMAL);
    EXPECT_TRUE(tmux_termios_restored(s));
}

TEST_F(editor_in_terminal, the_menus_take_a_new_size_and_an_editor_asks_for_room)
{
    ASSERT_TRUE(start(tmux_quote(dir), 132, 43));
    ASSERT_TRUE(tmux_wait_for(s, "Show Unused Records")) << tmux_capture(s);
    // The key line is on the last row but one: 42 of 43 here, then 24 of 25 and 29 of 30.
    EXPECT_EQ(row_with("F1=help"), 42);
    // At the edit options menu the screen follows the terminal, down to 80 x 25.
    resize(80, 25);
    ASSERT_TRUE(tmux_wait_for(s, "F1=help")) << tmux_capture(s);
    // The text waited for was on the screen before the resize too, so that wait may return at
    // once; the pause leaves time for the redraw.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(tmux_capture(s).find("Please make the window"), std::string::npos) << tmux_capture(s);
    EXPECT_EQ(row_with("F1=help"), 24) << tmux_capture(s);
    EXPECT_NE(tmux_capture(s).find("Terminal Game"), std::string::npos) << tmux_capture(s);
    resize(100, 30);
    // Asks for the row and not just the text, which is already there on row 24. It gives up after
    // about five seconds.
    for (int tries = 0; tries < 50 && row_with("F1=help") != 29; tries++)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(row_with("F1=help"), 29) << tmux_capture(s);
    // Inside an editor the size stays; the editor needs 80 x 25 of it and
    // comes back at any size that holds that much.
    tmux_send_keys(s, "s");
    ASSERT_TRUE(tmux_wait_for(s, "Edit Soldier Data")) << tmux_capture(s);
    // One column short of what the editor needs.
    resize(79, 25);
    EXPECT_TRUE(tmux_wait_for(s, "Please make the window at least 80 x 25.")) << tmux_capture(s);
    resize(80, 25);
    ASSERT_TRUE(tmux_wait_for(s, "Edit Soldier Data")) << tmux_capture(s);
    EXPECT_EQ(tmux_capture(s).find("Please make"), std::string::npos) << tmux_capture(s);
    // A key after the resize, to see that the editor is still there and taking input.
    tmux_send_keys(s, "Tab");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_NE(tmux_capture(s).find("Edit Soldier Data"), std::string::npos) << tmux_capture(s);
    resize(100, 30);
    ASSERT_TRUE(tmux_wait_for(s, "Edit Soldier Data")) << tmux_capture(s);
    tmux_send_keys(s, "Escape");
    ASSERT_TRUE(tmux_wait_for(s, "Show Unused Records")) << tmux_capture(s);
    tmux_send_keys(s, "Escape");
    ASSERT_TRUE(tmux_wait_for(s, "Saved Games Selection")) << tmux_capture(s);
    tmux_send_keys(s, "Escape");
    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status));
    EXPECT_EQ(status, 0);
}

TEST_F(editor_in_terminal, without_configuration_the_games_found_in_the_home_are_offered)
{
    // Without its configuration file the program has to search the home directory, which start()
    // sets to tmp.
    std::remove((tmp.path + "/" + edition::config_name).c_str());
    std::string steam = tmp.path + "/.local/share/Steam/" +
                        (edition::is_tftd ? "steamapps/common/X-COM Terror from the Deep/TFD"
                                          : "steamapps/common/XCom UFO Defense/XCOM");
    fixture::write_game(game, steam + "/GAME_2");
    // One folder found: its selection menu.
    ASSERT_TRUE(start(""));
    ASSERT_TRUE(tmux_wait_for(s, "Saved Games Selection")) << tmux_capture(s);
    EXPECT_NE(tmux_capture(s).find("2.  Terminal Game"), std::string::npos) << tmux_capture(s);
    tmux_send_keys(s, "Escape");
    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status)) << tmux_capture(s);
    EXPECT_EQ(status, 0);
    // Ends the first session so that start() can be used again with a second folder in place.
    tmux_stop(s);

    // Two found: the folder chosen in the first menu gives the second.
    fixture::saved_game other = game;
    // A name of its own shows which folder's game the second menu lists.
    other.saveinfo.set_name("In the GOG Folder");
    std::string gog_name =
        std::string("GOG Games/") + (edition::is_tftd ? "X-COM Terror from the Deep" : "X-COM UFO Defense");
    fixture::write_game(other, tmp.path + "/" + gog_name + "/GAME_5");
    ASSERT_TRUE(start(""));
    ASSERT_TRUE(tmux_wait_for(s, "Game Folders Found")) << tmux_capture(s);
    std::string menu = tmux_capture(s);
    size_t at = menu.find(gog_name);
    ASSERT_NE(at, std::string::npos) << menu;
    // Cuts out the whole row around the match: with line ends at 80 and 161 it takes 80 characters
    // from 81. On the first row rfind gives npos, and adding 1 wraps to 0.
    std::string row = menu.substr(menu.rfind('\n', at) + 1, menu.find('\n', at) - menu.rfind('\n', at) - 1);
    // The GOG folder is listed second, after the Steam one, which is why the key below is 2.
    EXPECT_NE(row.find("2.  "), std::string::npos) << row;
    EXPECT_NE(row.find(" 1 saved game "), std::string::npos) << row;
    tmux_send_keys(s, "2");
    ASSERT_TRUE(tmux_wait_for(s, "Saved Games Selection")) << tmux_capture(s);
    // The number in the menu comes from the folder's name, GAME_5, and not from the order of the
    // games found.
    EXPECT_NE(tmux_capture(s).find("5.  In the GOG Folder"), std::string::npos) << tmux_capture(s);
    tmux_send_keys(s, "Escape");
    ASSERT_TRUE(tmux_wait_exit(s, &status)) << tmux_capture(s);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tmux_modes(s), TMUX_MODES_NORMAL);
}
