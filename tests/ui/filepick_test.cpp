// The file picker over a small directory tree on the headless screen:
// the lines and their order, entering directories and going up, the
// home and root keys, long and unprintable names, marks and modes.
#include "ui/filepick.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/editor_screen.h"
#include "ui/picklist.h"

namespace {

namespace fs = std::filesystem;

constexpr int x0 = 3, y0 = 5;
// The list's text starts two columns in from the window's left edge and one row below its top.
constexpr int line_x = x0 + 2, first_row = y0 + 1;

// Builds the directory tree and a request for it before each test. A test queues its keys first
// and then calls run(), which plays them. mark() notes a point between the keys, and at() gives
// the screen as it stood there once the picker has returned.
class file_picker_test : public editor_screen {
protected:
    char spec[path_size] = "";
    fnames req{};
    ffblk found{};
    windim w{};
    std::string home_before;

    void SetUp() override
    {
        editor_screen::SetUp();
        std::strcpy(co_info.date_sep, "/");
        const char *home = std::getenv("HOME");
        // An unset HOME is kept as an empty string, which TearDown takes as the sign to unset it
        // again.
        home_before = home ? home : "";
        make_dir("UFO/GAME_1");
        make_dir("Alpha");
        make_dir("beta");
        make_file("UFO/GAME_1/SOLDIER.DAT", 17000);
        make_file("UFO/GAME_1/BASE.DAT", 10);
        make_file("zeta.txt", 1234567);
        make_file("Notes.txt", 5);
        make_file(".hidden", 1);
        dated("zeta.txt", 2040, 3, 15, 21, 5);
        dated("Alpha", 1999, 12, 31, 0, 30);
        // Taking away write permission is what gives this file its R in the list.
        chmod(path("Notes.txt").c_str(), 0444);
        request(tmp.path + "/");
    }
    void TearDown() override
    {
        // The names belong to the request, so they are released here whatever the test did.
        free_fnames(&req);
        if (home_before.empty())
            unsetenv("HOME");
        else
            setenv("HOME", home_before.c_str(), 1);
        editor_screen::TearDown();
    }

    std::string path(const std::string &name) const { return tmp.path + "/" + name; }
    void make_dir(const std::string &name) const { fs::create_directories(path(name)); }
    void make_file(const std::string &name, size_t size) const
    {
        // The temporary stream is closed at the end of the statement, so the file has its full
        // size before the picker lists it.
        std::ofstream(path(name), std::ios::binary) << std::string(size, 'x');
    }
    void dated(const std::string &name, int year, int month, int day, int hour, int minute) const
    {
        struct tm t {};
        // struct tm counts years from 1900 and months from 0. With tm_isdst at -1 mktime works out
        // daylight saving itself, so the list shows the hour given here.
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_isdst = -1;
        const time_t when = mktime(&t);
        const struct utimbuf times = {when, when};
        utime(path(name).c_str(), &times);
    }
    // Replaces the whole request, so a test that adds to attrib must do so afterwards. The picker
    // writes the place it ends in back through req.spec, which points to the member spec.
    void request(const std::string &where, int mode = 0, int multi = 0)
    {
        std::snprintf(spec, sizeof spec, "%s", where.c_str());
        req = {spec, 0x35, 1, mode, 15, multi, 0, nullptr, &helpwin, nullptr};
    }
    int run()
    {
        // The picker fills in the window's final corners, so each run starts from a fresh
        // description.
        init_windim(&w, {x0, y0, 0, 0, 1, 0x57, 0x5E, 1, -1});
        const int r = pickfile(&req, &found, &w);
        EXPECT_EQ(headless_pending(), 0) << "keys left over";
        return r;
    }
    // Puts the key's scan code in the high byte and zero in the low one. The letter is an index
    // into the table and must be a capital.
    static uint16_t alt(char letter) { return uint16_t(kb_alt_alpha[letter - 'A'] << 8); }
    // Line r (from 0) of the list, up to the end of the name column.
    static std::string name_at(const screen_copy &sc, int r, int width = 12)
    {
        std::string s = sc.text(line_x, first_row + r, width);
        // For a blank line find_last_not_of gives npos, and adding 1 wraps it to 0, so the result
        // is empty.
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    static std::string title(const screen_copy &sc)
    {
        const std::string row = sc.row(y0);
        const size_t from = row.find('/');
        // The title runs from the first slash to the next blank, so a path with a blank in it
        // would be cut there.
        return from == std::string::npos ? "<no title>" : row.substr(from, row.find(' ', from) - from);
    }
};

TEST_F(file_picker_test, ListsDirectoriesFirstEachGroupByNameWithItsDetails)
{
    const int open = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), PICK_ESC);
    const screen_copy sc = at(open);
    // Names sort by character code, capitals before small letters, which puts "UFO" ahead of
    // "beta".
    const char *order[] = {".", "..", "Alpha", "UFO", "beta", "Notes.txt", "zeta.txt"};
    for (int r = 0; r < 7; r++)
        EXPECT_EQ(name_at(sc, r), order[r]) << r;
    // The rows between the top and bottom frame are the lines of the list.
    EXPECT_EQ(w.y1 - w.y0 - 1, 7);  // the hidden file is not listed
    // Half past midnight shows as 12:30a, and 21:05 below as 09:05p.
    EXPECT_EQ(sc.text(line_x, first_row + 2, 55), "Alpha                   <DIR>           12/31/99 12:30a");
    EXPECT_EQ(sc.text(line_x, first_row + 6, 55), "zeta.txt       A---       1,234,567     03/15/40 09:05p");
    EXPECT_EQ(sc.text(line_x + 15, first_row + 5, 4), "A-R-");
    // The directories above the last one are shortened to dots in the title.
    EXPECT_EQ(title(sc), "/.../" + fs::path(tmp.path).filename().string() + "/*.*");
}

TEST_F(file_picker_test, HiddenEntriesAskedForAreListedWithTheirMark)
{
    make_dir(".local/share");
    dated(".local", 1999, 12, 31, 0, 30);
    req.attrib |= FA_HIDDEN;
    const int open = mark();
    // Typed characters move the bar to the entry that begins with them, here ".local".
    type(".l");
    keys({KEY_ENTER});
    const int inside = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), PICK_ESC);
    const screen_copy sc = at(open);
    EXPECT_EQ(sc.text(line_x, first_row + 2, 55), ".local          H       <DIR>           12/31/99 12:30a");
    EXPECT_EQ(sc.text(line_x, first_row + 3, 55), "Alpha                   <DIR>           12/31/99 12:30a");
    EXPECT_EQ(name_at(at(inside), 2), "share");
}

TEST_F(file_picker_test, EntersDirectoriesGoesUpAndReturnsTheFileChosen)
{
    type("UFO");
    keys({KEY_ENTER});
    const int in_ufo = mark();
    type("GAME");
    keys({KEY_ENTER});
    const int in_game = mark();
    // Home goes to "." and Down to "..", so Enter goes up one level.
    keys({KEY_HOME, KEY_DOWN, KEY_ENTER});  // ".."
    const int back = mark();
    type("GAME");
    keys({KEY_ENTER});
    type("SOL");
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_STREQ(found.ff_name, "SOLDIER.DAT");
    EXPECT_EQ(found.ff_fsize, 17000);
    // The name found has no path; the directory it lies in is read from the request.
    EXPECT_EQ(std::string(req.spec), tmp.path + "/UFO/GAME_1/*.*");
    EXPECT_EQ(title(at(in_ufo)), "/.../UFO/*.*");
    EXPECT_EQ(name_at(at(in_ufo), 2), "GAME_1");
    EXPECT_EQ(title(at(in_game)), "/.../GAME_1/*.*");
    EXPECT_EQ(name_at(at(in_game), 2), "BASE.DAT");
    EXPECT_EQ(title(at(back)), "/.../UFO/*.*");
}

TEST_F(file_picker_test, AltHGoesHomeAndOtherLettersToTheRoot)
{
    setenv("HOME", path("beta").c_str(), 1);
    keys({alt('H')});
    const int home = mark();
    keys({alt('D')});
    const int root = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), PICK_ESC);
    EXPECT_EQ(title(at(home)), "/.../beta/*.*");
    EXPECT_EQ(title(at(root)), "/*.*");
    EXPECT_EQ(std::string(req.spec), "/*.*");
    EXPECT_NE(name_at(at(root), 0), ".");  // the root has no way up
}

TEST_F(file_picker_test, APlaceThatListsNothingIsRefusedAndThePickerStays)
{
    // With this mask the empty directory beta has no line to show, so going there sounds the bell
    // and leaves both the list and the spec as they were.
    request(path("*.txt"));
    setenv("HOME", path("beta").c_str(), 1);
    keys({alt('H')});
    const int after = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), PICK_ESC);
    EXPECT_EQ(headless_bells(), 1);
    EXPECT_EQ(name_at(at(after), 0), "Notes.txt");
    EXPECT_EQ(std::string(req.spec), path("*.txt"));

    request(path("nothing_here/"));
    // When the starting place itself lists nothing the picker returns at once, so no key is
    // queued.
    EXPECT_EQ(run(), PICK_NONE);
}

TEST_F(file_picker_test, HiddenEntriesShowWhenTheMaskAsksForThem)
{
    request(tmp.path + "/");
    req.attrib |= FA_HIDDEN;
    const int open = mark();
    keys({KEY_ESC});
    run();
    // The five directory lines come first, and the dot sorts before the 'N' of "Notes.txt".
    EXPECT_EQ(name_at(at(open), 5), ".hidden");
    EXPECT_EQ(at(open).text(line_x + 15, first_row + 5, 4), "AH--");
}

TEST_F(file_picker_test, LongAndUnprintableNamesShowAsMuchAsFitsAndOpenWhole)
{
    const std::string long_name = "a_saved_game_with_a_very_long_name_indeed.dat";
    make_file(long_name, 1);
    // The two bytes C3 A9 are one UTF-8 letter, shown as character 0x82 of code page 437. FF
    // cannot occur in UTF-8 and shows as a question mark.
    make_file("caf\xC3\xA9\xFF.txt", 1);
    const int open = mark();
    keys({KEY_END, KEY_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(std::string(found.ff_name), "zeta.txt");
    // The name column widens to what the screen leaves: 80 columns less the
    // window's frame, margins, shadow and the details.
    const screen_copy sc = at(open);
    // The column is 28 wide: 27 characters of the name and the '~' that marks the cut.
    EXPECT_EQ(name_at(sc, 6, 28), "a_saved_game_with_a_very_lo~");
    EXPECT_EQ(name_at(sc, 7, 28), "caf\x82?.txt");

    SetUp();
    make_file(long_name, 1);
    type("a_");
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    // The cut is for display only; the name returned is complete.
    EXPECT_EQ(std::string(found.ff_name), long_name);
}

TEST_F(file_picker_test, MultiModeReturnsTheMarkedNames)
{
    request(path("UFO/GAME_1/"), 2, 1);
    // Two Downs pass "." and "..". Space marks a line and moves to the next, so the second one
    // marks SOLDIER.DAT, and Enter returns the number of marks.
    keys({KEY_DOWN, KEY_DOWN, KEY_SPACE, KEY_SPACE, KEY_ENTER});
    EXPECT_EQ(run(), 2);
    ASSERT_EQ(req.count, 2);
    EXPECT_STREQ(req.names[0], "BASE.DAT");
    EXPECT_STREQ(req.names[1], "SOLDIER.DAT");
    // The found entry describes the first of the marked files.
    EXPECT_STREQ(found.ff_name, "BASE.DAT");
    free_fnames(&req);
    // The count and pointer are cleared as well, so the second call in TearDown finds nothing to
    // release.
    EXPECT_EQ(req.count, 0);
    EXPECT_EQ(req.names, nullptr);
}

TEST_F(file_picker_test, ModeOneEndsOnlyOnADirectory)
{
    request(tmp.path + "/", 1);
    // End reaches zeta.txt, the last line, and Enter on it does not end the picker.
    keys({KEY_END, KEY_ENTER});  // a file: the list again
    const int again = mark();
    type("Alpha");
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    // In this mode Enter on a directory returns its name instead of entering it.
    EXPECT_STREQ(found.ff_name, "Alpha");
    EXPECT_EQ(name_at(at(again), 0), ".");
}

}  // namespace
