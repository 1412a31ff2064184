/*
 * Checks the editor's options menu, its status line, its notice of unsaved changes and the boxes
 * its items open, all on a headless screen. A test loads a sample game into the store, queues
 * keys, and then calls the function that will read them; the keys must come first, because a wait
 * with nothing queued ends the test. mark() notes a place in the queue, and at() later gives the
 * screen as it stood when that place was reached. Results are checked in three places: the return
 * value, the store and the screen, and for discarding also the files on disk.
 */
#include "shell/edititems.h"
#include "shell/editmenu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/store.h"
#include "support/editor_screen.h"
#include "support/ordinary_user.h"

namespace fs = std::filesystem;

namespace {

// Both helpers read through the store, so they give the game in memory, with its unsaved changes,
// and not what the disk holds.
class edit_menu : public editor_screen {
protected:
    int32_t funds()
    {
        int32_t money = 0;
        store.get_money(&money);
        return money;
    }
    std::string game_name()
    {
        saveinfo_rec rec{};
        store.get_saveinfo(&rec, nullptr);
        return std::string(rec.name());
    }
};

// What sample_game() must show: a name of 19 characters, five blanks, the date, three blanks and
// the funds, 59 characters in all.
constexpr char status_text[] = "Base in the Pacific     Mar 15 2040 09:05 PM   ($1,250,000)";

// Where a line centred on the main window's interior starts.
int centred_column(const std::string &s) { return 78 / 2 - static_cast<int>(s.size()) / 2 + 2; }

}  // namespace

TEST_F(edit_menu, status_line_is_centred_on_row_3_in_the_frame_colour)
{
    load(sample_game());
    show_status_line(store);
    std::string line = status_text;
    // For 59 characters this is 39 - 29 + 2 = 12: half the 78 inner columns, less half the text,
    // plus 2 because the interior starts at column 2.
    int col = centred_column(line);
    EXPECT_EQ(headless_text(static_cast<uint8_t>(col), 3, static_cast<int>(line.size())), line);
    EXPECT_EQ(headless_attr(static_cast<uint8_t>(col), 3), MENU_mbar_ba);
    // The ten cells from column 2 to 11 are background shading, which pins the text's left end.
    EXPECT_EQ(headless_text(2, 3, col - 2), std::string(col - 2, '\xB0'));
    EXPECT_EQ(headless_attr(2, 3), MENU_mbar_wa);
    EXPECT_EQ(headless_text(79, 3, 1), "\xB0");
}

TEST_F(edit_menu, changed_notice_blinks_on_row_22_from_column_30_and_ends_a_discard)
{
    load(sample_game());
    // Three rows above the bottom while the menu (from row 5, framed) ends
    // above them, else above the status line.
    const int row = 5 + edit_item::count + 2 <= 22 ? 22 : 2;
    // Nothing has changed yet, so the notice's place must hold plain shading. With the 17 items of
    // the UFO edition 5 + 17 + 2 is 24, beyond 22, and the place is row 2.
    show_changed_flag(store);
    EXPECT_EQ(headless_text(30, row, 22), std::string(22, '\xB0'));
    int32_t money = 5;
    store.put_money(&money);
    // Set by hand, to see that drawing the notice for changed data puts it back to 0.
    shell.discard_changes = 1;
    show_changed_flag(store);
    // One cell more on each side than the 22 of the notice, so a shift by one column fails. The
    // literal is split because the D of "Data" is a hex digit and would otherwise be read as part
    // of the escape.
    EXPECT_EQ(headless_text(29, row, 24),
              "\xB0"
              "Data has been changed."
              "\xB0");
    // The bit 0x80 in a text attribute is the blink bit.
    EXPECT_EQ(headless_attr(30, row), MENU_mbar_wa | 0x80);
    EXPECT_EQ(shell.discard_changes, 0);
}

TEST_F(edit_menu, name_edit_takes_25_characters_and_ignores_esc_and_the_same_name)
{
    fixture::saved_game g = sample_game();
    load(g);
    keys({KEY_ESC});
    EXPECT_EQ(edit_game_name(store), -1);
    keys({KEY_ENTER});
    // Enter on the untouched name returns its length, 19 for "Base in the Pacific". The return
    // value alone therefore does not tell whether anything changed; the store does.
    EXPECT_EQ(edit_game_name(store), 19);
    EXPECT_FALSE(store.dirty_data());

    int bells = headless_bells();
    // Ctrl-End removes the old name first, so the 25 letters from A to y fill the field exactly.
    keys({KEY_CTRL_END});
    type("Abcdefghijklmnopqrstuvwxy");
    keys({KEY_INS, 'z', KEY_ENTER});  // a 26th character is refused
    EXPECT_EQ(edit_game_name(store), 25);
    // The refused z costs one bell, and the Enter after it still accepts the 25 letters.
    EXPECT_EQ(headless_bells(), bells + 1);
    EXPECT_EQ(game_name(), "Abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(store.changed(saveinfo_dat), 1);
    // Only the name's bytes differ from the record on disk.
    saveinfo_rec expect = g.saveinfo;
    // The whole record is compared with the one from disk under its new name, so an edit that
    // disturbed another field would fail here.
    expect.set_name("Abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(store.records<saveinfo_rec>()[0], expect);
    std::string line = "Abcdefghijklmnopqrstuvwxy     Mar 15 2040 09:05 PM   ($1,250,000)";
    EXPECT_EQ(headless_text(static_cast<uint8_t>(centred_column(line)), 3, static_cast<int>(line.size())), line);
}

TEST_F(edit_menu, funds_edit_converts_as_strtol_and_refuses_what_does_not_fit)
{
    struct funds_case {
        const char *typed;  // null: Esc
        int32_t stored;
        bool changed;
    };
    // The conversion stops at the first character that is no digit, so "12.5" stores 12. The last
    // two rows are the ends of the int32_t range, which are still accepted. Typing the old amount
    // again must not mark the data as changed.
    const funds_case cases[] = {
        {nullptr, 1250000, false},
        {"1250000", 1250000, false},
        {"-5", -5, true},
        {"12.5", 12, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", INT32_MIN, true},
    };
    for (const funds_case &c : cases) {
        load(sample_game());
        if (c.typed) {
            keys({KEY_CTRL_END});
            type(c.typed);
            keys({KEY_ENTER});
        } else {
            keys({KEY_ESC});
        }
        int r = edit_funds(store);
        // The result is the length of the text and not the amount: 4 for "12.5", 2 for "-5", and
        // -1 for Esc.
        EXPECT_EQ(r, c.typed ? static_cast<int>(std::strlen(c.typed)) : -1) << c.typed;
        EXPECT_EQ(funds(), c.stored) << c.typed;
        EXPECT_EQ(store.dirty_data(), c.changed) << c.typed;
        // Unloading lets the next round start again from the sample's 1,250,000.
        fixture::unload_game(store);
    }

    // -5 shows on the status line with the country's conventions.
    load(sample_game());
    keys({KEY_CTRL_END});
    type("-1234567");
    keys({KEY_ENTER});
    edit_funds(store);
    // The minus sign stands between the dollar sign and the digits, and the commas still group by
    // three.
    std::string line = "Base in the Pacific     Mar 15 2040 09:05 PM   ($-1,234,567)";
    EXPECT_EQ(headless_text(static_cast<uint8_t>(centred_column(line)), 3, static_cast<int>(line.size())), line);
}

TEST_F(edit_menu, funds_beyond_32_bits_are_refused_with_an_error_box)
{
    load(sample_game());
    int bells = headless_bells();
    keys({KEY_CTRL_END});
    // Ten nines are more than 2147483647, the largest value the field can hold.
    type("9999999999");
    keys({KEY_ENTER, KEY_SPACE});  // the error box, closed by a key
    keys({KEY_ESC});               // the input box again, left
    // The -1 comes from the Esc in the second input box: the refusal itself does not end the edit
    // but asks again.
    EXPECT_EQ(edit_funds(store), -1);
    EXPECT_GT(headless_bells(), bells);
    EXPECT_EQ(funds(), 1250000);
    EXPECT_FALSE(store.dirty_data());
}

TEST_F(edit_menu, funds_not_in_the_file_are_not_shown_and_not_edited)
{
    struct no_funds_case {
        const char *how;
        int length;       // -1: not written by the fixture
        const char *put;  // what stands in its place then: "fifo", "dir" or none
        const char *told;
    };
    const no_funds_case cases[] = {
        {"empty", 0, nullptr, "LIGLOB.DAT is shorter than its records"},
        {"3 bytes", 3, nullptr, "LIGLOB.DAT is shorter than its records"},
        {"missing", -1, nullptr, "LIGLOB.DAT does not exist"},
        {"a named pipe", -1, "fifo", "LIGLOB.DAT is not a regular file"},
        {"a directory", -1, "dir", "LIGLOB.DAT is not a regular file"},
    };
    for (const no_funds_case &c : cases) {
        fixture::saved_game g = sample_game();
        // A length of -1 makes the fixture leave the file out, so whatever was put in its place
        // beforehand is what the editor meets.
        g.present[liglob_dat] = c.length != -1;
        g.length[liglob_dat] = c.length;
        const std::string in_place = tmp.path + "/GAME_1/LIGLOB.DAT";
        // The folder must exist before load(), since the pipe or directory is placed in it first.
        fs::create_directories(tmp.path + "/GAME_1");
        if (c.put && std::string(c.put) == "fifo") {
            // A plain blocking open of a pipe without a writer would hang, so this case also shows
            // that the editor gets past it and reports the file's type.
            ASSERT_EQ(mkfifo(in_place.c_str(), 0644), 0);
        } else if (c.put) {
            fs::create_directory(in_place);
        }
        load(g);
        EXPECT_NE(screen_text().find("09:05 PM   (no funds)"), std::string::npos) << c.how;
        const int box = mark();
        // One key is enough: the error box takes it and edit_funds returns. If an input box
        // followed, it would find no key waiting.
        keys({KEY_SPACE});  // the error box
        int bells = headless_bells();
        EXPECT_EQ(edit_funds(store), -1) << c.how;
        EXPECT_EQ(headless_bells(), bells + 1) << c.how;
        EXPECT_NE(at(box).line_with(c.told), "") << c.how;
        EXPECT_FALSE(store.dirty_data()) << c.how;
        fixture::unload_game(store);
        // Clears away the pipe or directory, which would stand in the way of the next case.
        fs::remove_all(tmp.path + "/GAME_1");
    }
    // A file the user may not read says so, with the system's reason.
    fixture::saved_game g = sample_game();
    fixture::write_game(g, tmp.path + "/GAME_1");
    // Permission bits do not stop root, so the check below runs as an ordinary user.
    chmod((tmp.path + "/GAME_1/LIGLOB.DAT").c_str(), 0);
    // The block runs in a child process, so the change of user does not reach the other tests. It
    // exits with 0 when the message was shown, 2 when the user could not be changed and 3 when the
    // message was missing.
    EXPECT_EXIT(
        {
            if (!become_ordinary_user(tmp.path))
                std::_Exit(2);
            fixture::saved_game kept = g;
            kept.present[liglob_dat] = false;  // written already
            load(kept);
            const int box = mark();
            keys({KEY_SPACE});
            edit_funds(store);
            std::_Exit(at(box).line_with("LIGLOB.DAT cannot be read: Permission denied").empty() ? 3 : 0);
        },
        ::testing::ExitedWithCode(0),
        "");
}

TEST_F(edit_menu, control_bytes_of_the_name_show_as_their_characters)
{
    fixture::saved_game g = sample_game();
    // Line feed, carriage return, backspace and bell: if the screen obeyed them, the line would
    // break, jump back or ring instead of taking 18 cells.
    const std::string name = "Up\nand\rback\b\aagain";
    g.saveinfo.set_name(name);
    // Counted before load(), because loading already draws the status line with the name in it.
    int bells = headless_bells();
    load(g);
    std::string line = name + "     Mar 15 2040 09:05 PM   ($1,250,000)";
    EXPECT_EQ(headless_text(static_cast<uint8_t>(centred_column(line)), 3, static_cast<int>(line.size())), line);
    EXPECT_EQ(headless_text(2, 4, 78), std::string(78, '\xB0'));  // nothing spilt onto the next row
    keys({KEY_ESC});
    edit_game_name(store);
    // Place 0 is the first wait of the test, the name box.
    EXPECT_NE(at(0).line_with("Current name   : " + name), "");
    EXPECT_EQ(headless_bells(), bells);
}

TEST_F(edit_menu, f1_shows_help_and_the_menu_again_from_its_first_item)
{
    load(sample_game());
    // Two steps down lead to the third item, so F1 must open the help for "Bases and Stores".
    keys({KEY_DOWN, KEY_DOWN, KEY_F1});
    int help = mark();
    // Esc closes the help. Enter without another arrow key then returns item 0, which shows that
    // the bar went back to the top.
    keys({KEY_ESC, KEY_ENTER});
    EXPECT_EQ(edit_options_menu(store), edit_item::game_name);
    EXPECT_NE(at(help).line_with(" Bases and Stores:     Edit the facilities"), "");
    keys({KEY_ESC});
    EXPECT_EQ(edit_options_menu(store), -1);
    // A hot key chooses at once; no Enter follows it.
    keys({'u'});
    EXPECT_EQ(edit_options_menu(store), edit_item::unused_records);
    keys({'x'});
    if constexpr (edition::is_tftd) {
        EXPECT_EQ(edit_options_menu(store), edit_item::import_soldiers);
    } else {
        keys({KEY_ESC});  // no such item: the key does nothing
        EXPECT_EQ(edit_options_menu(store), -1);
    }
    // "About" is the last entry, so its number plus one is the number of entries.
    EXPECT_EQ(edit_item::about + 1, edit_item::count);
}

TEST_F(edit_menu, each_item_opens_its_own_box_or_editor)
{
    load(sample_game());
    const struct {
        int item;
        const char *shown;
    } cases[] = {
        {edit_item::game_name, "Enter new name"},
        {edit_item::money, "Enter new amount"},
        {edit_item::soldiers, "Soldier Name"},
        {edit_item::containment, "Edit Alien Containment Data"},
        {edit_item::ships, "Edit Ship Data"},
        {edit_item::facilities, "COST/$k"},
        {edit_item::diplomacy, "FUNDING COUNTRY"},
        {edit_item::about, "THE saved game editor"},
    };
    for (const auto &c : cases) {
        int place = mark();
        // A single Esc must be enough to leave each of these; one that asked for more would run
        // out of keys.
        keys({KEY_ESC});
        run_edit_option(store, c.item);
        EXPECT_NE(at(place).line_with(c.shown), "") << c.item;
    }
    EXPECT_FALSE(store.dirty_data());
}

TEST_F(edit_menu, items_without_an_action_do_nothing)
{
    load(sample_game());
    const std::string before = screen_text(1, 80, 1, 25);
    // The UFO edition has no import: its item number (-1) does nothing there.
    const int idle[] = {edit_item::discard - 1, edit_item::about - 1, -1, edit_item::count};
    // The count of presents catches a box that was drawn and taken away again, which would leave
    // the text of the screen as it was.
    const int presents = headless_presents();
    for (int item : idle) {
        run_edit_option(store, item);  // nothing is scripted: a box or an editor would end the test at its wait
        EXPECT_EQ(screen_text(1, 80, 1, 25), before) << item;
        EXPECT_EQ(headless_presents(), presents) << item;  // a box that closes by itself waits too
    }
    EXPECT_EQ(store.show_dead, 0);
    EXPECT_EQ(shell.discard_changes, 0);
    EXPECT_FALSE(store.dirty_data());
}

TEST_F(edit_menu, unused_records_item_toggles_show_dead)
{
    load(sample_game());
    run_edit_option(store, edit_item::unused_records);
    EXPECT_EQ(store.show_dead, 1);
    run_edit_option(store, edit_item::unused_records);
    EXPECT_EQ(store.show_dead, 0);
}

TEST_F(edit_menu, discard_changes_rereads_the_disk_and_writes_nothing)
{
    fixture::saved_game g = sample_game();
    load(g);
    int32_t money = 77;
    store.put_money(&money);
    // The record is edited in place, without a store call such as put_money, so its file has to be
    // marked as changed by hand. With the funds, two files now have changes to lose.
    store.records<soldier_rec>()[0].set_name("Changed Name");
    store.mark_changed(soldier_dat);
    const int asked = mark();
    keys({'y'});
    run_edit_option(store, edit_item::discard);
    EXPECT_NE(at(asked).line_with("Discard all changes and reload the saved game from disk? (Yes/No)"), "");
    EXPECT_FALSE(store.dirty_data());
    EXPECT_EQ(funds(), 1250000);
    // The soldier is compared with the fixture's own record, which the edit in the store did not
    // touch.
    EXPECT_EQ(store.records<soldier_rec>()[0], g.soldiers[0]);
    show_changed_flag(store);
    EXPECT_EQ(headless_text(30, 22, 22), std::string(22, '\xB0'));
    close_files(store);  // nothing to ask, nothing to write
    // Every file must still match the fixture byte for byte after closing.
    for (int f = 0; f < fixture::file_count; f++)
        EXPECT_EQ(fixture::read_file(dir, f), fixture::file_image(g, f)) << fixture::file_name(f);
}

TEST_F(edit_menu, discard_changes_keeps_them_unless_the_answer_is_yes)
{
    // Enter is among the refusals: the question does not take yes as its default.
    for (uint16_t key : {uint16_t('n'), KEY_ENTER, KEY_ESC, KEY_SPACE}) {
        fixture::saved_game g = sample_game();
        load(g);
        int32_t money = 77;
        store.put_money(&money);
        keys({key});
        run_edit_option(store, edit_item::discard);
        EXPECT_TRUE(store.dirty_data()) << key;
        EXPECT_EQ(funds(), 77) << key;
        fixture::unload_game(store);
    }
}

TEST_F(edit_menu, discard_with_nothing_changed_rereads_without_asking)
{
    fixture::saved_game g = sample_game();
    load(g);
    // The new amount goes to the disk alone, behind the store's back. Reading 555 afterwards
    // proves that the files were read again even though nothing was marked as changed.
    g.money = 555;
    fixture::write_game(g, dir);
    const int presents = headless_presents();
    run_edit_option(store, edit_item::discard);  // a question would end the test at its wait
    EXPECT_EQ(funds(), 555);
    EXPECT_EQ(headless_presents(), presents);
}

namespace {

// An item as the menu shows it: its text, hot key and what F1 on it opens
// with.
struct item_seen {
    // For a separator the text is empty, hot is 0 and help is null; the tests below tell
    // separators by hot.
    const char *text;
    char hot;
    const char *help;
};

// The items of the edition being built, in menu order, separators as "".
std::vector<item_seen> items_of_the_edition()
{
    // The help strings are only the beginnings of lines, enough to tell one item's help from
    // another's.
    std::vector<item_seen> items = {
        {"Saved Game Name", 'n', " Saved Game Name:      Rename the saved game."},
        {"Money", 'm', " Money:                Change the funds of X-COM."},
        {"Bases and Stores", 'b', " Bases and Stores:     Edit the facilities, name and stores"},
        {"Soldiers",
         's',
         edition::is_tftd ? " Soldiers:             Edit aquanaut statistics."
                          : " Soldiers:             Edit soldier statistics."},
        {"Alien Containment", 'c', " Alien Containment:    Need a "},
        {"Transport and Attack Ships", 't', " Ships:                Edit the type, weapons"},
        {"Base Facilities", 'f', " Base Facilities:      Edit the cost"},
        {"Diplomacy", 'i', " Diplomacy:            Edit the standing and funding"},
        {"Research", 'r', " Research:             Mark topics researched or available"},
        {"Production", 'p', " Production:           Start, change or cancel"},
        {"Transfers", 'e', " Transfers:            See the transfers under way"},
        {"Game Date and Difficulty", 'g', " Game Date and          See the game's date"},
    };
    if constexpr (edition::is_tftd)
        items.push_back({"Import X-COM:UFO Soldiers", 'x', " Import UFO Soldiers:  Revive soldiers"});
    // Separators take up numbers too, so an index in this list equals the item's number. The first
    // separator is 12 in the UFO edition, and 13 where the import item comes before it.
    items.push_back({"", 0, nullptr});
    items.push_back({"Discard Changes", 'd', " Discard Changes:      Discard all changes"});
    items.push_back({"Show Unused Records", 'u', " Show/Hide Unused      While set"});
    items.push_back({"", 0, nullptr});
    items.push_back(
        {edition::is_tftd ? "About VANTOSEA" : "About VANTOSKY", 'a', " About:                The version"});
    return items;
}

// The text of the menu's row y (its interior, columns 26 to 53), blanks cut.
std::string menu_row_text(const screen_copy &s, int y)
{
    std::string t = s.text(26, y, 28);
    // A blank row is handled as well: npos as the count erases everything, and in the next line
    // npos + 1 wraps to 0, which is valid on the empty string.
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

}  // namespace

TEST_F(edit_menu, items_numbers_and_hot_keys_are_the_editions_own)
{
    load(sample_game());
    const std::vector<item_seen> items = items_of_the_edition();
    int shown = mark();
    keys({KEY_ESC});
    EXPECT_EQ(edit_options_menu(store), -1);
    EXPECT_EQ(edit_item::count, static_cast<int>(items.size()));
    // The frame's top: row 5 while the menu fits there, else higher.
    int top = 0;
    // The scan goes upwards and the last match wins, so top ends as the highest row with a corner
    // in column 25.
    for (int y = 25; y >= 1; y--)
        if (at(shown).text(25, y, 1) == "\xDA")
            top = y;
    // Row 3 holds the status line, which the frame must leave free.
    ASSERT_GT(top, 3);
    for (size_t i = 0; i < items.size(); i++) {
        // Item i stands i + 1 rows below the frame's top edge.
        const std::string row = menu_row_text(at(shown), top + 1 + static_cast<int>(i));
        if (items[i].hot) {
            EXPECT_EQ(row, items[i].text) << i;
        } else {
            // A separator row must consist of the horizontal line character alone.
            EXPECT_EQ(row.find_first_not_of('\xC4'), std::string::npos) << "separator " << i << ": " << row;
        }
    }
    EXPECT_EQ(at(shown).text(25, top + 1 + static_cast<int>(items.size()), 1), "\xC0");  // the frame ends there
    for (size_t i = 0; i < items.size(); i++) {
        if (!items[i].hot)
            continue;
        // One key and one call per item, so an item with a wrong number or hot key is named in the
        // failure.
        keys({static_cast<uint16_t>(items[i].hot)});
        EXPECT_EQ(edit_options_menu(store), static_cast<int>(i)) << items[i].text;
    }
}

TEST_F(edit_menu, f1_on_an_item_shows_that_items_help_alone)
{
    load(sample_game());
    const std::vector<item_seen> items = items_of_the_edition();
    // Counts the items passed, leaving out separators, because the Down key skips them: "Discard
    // Changes" is number 13 in the UFO edition but 12 steps away.
    int downs = 0;
    for (const item_seen &item : items) {
        if (!item.hot)
            continue;
        for (int i = 0; i < downs; i++)
            keys({KEY_DOWN});
        keys({KEY_F1});
        int help = mark();
        // The first Esc closes the help, the second leaves the menu with -1.
        keys({KEY_ESC, KEY_ESC});
        EXPECT_EQ(edit_options_menu(store), -1) << item.text;
        EXPECT_NE(at(help).line_with(item.help), "") << item.text;
        for (const item_seen &other : items) {
            if (other.hot && &other != &item) {
                EXPECT_EQ(at(help).line_with(other.help), "") << item.text << " shows " << other.text;
            }
        }
        downs++;
    }
}

TEST_F(edit_menu, item_help_texts_are_box_texts_in_the_editions_words)
{
    int helped = 0;
    for (const edit_entry &e : edit_items) {
        // Entries of the other edition are passed over, and so are separators, which have no help
        // text.
        if (!e.in_this_edition() || !e.help.text())
            continue;
        helped++;
        const std::string_view text = e.help.text();
        EXPECT_TRUE(text.starts_with(' ')) << e.text;
        size_t line = 0;
        // The loop runs one step past the text so that the last line, which has no newline after
        // it, is measured too.
        for (size_t i = 0; i <= text.size(); i++) {
            if (i == text.size() || text[i] == '\n') {
                EXPECT_LE(i - line, 74u) << e.text;  // framed and centred on 80 columns
                if (i < text.size()) {
                    // Lines are parted by the pair "\n\r", in that order, so the next one starts
                    // two characters on: in "ab\n\rcd" the break is at 2 and the next line at 4.
                    EXPECT_EQ(text.substr(i, 2), "\n\r") << e.text;
                    line = i + 2;
                }
            }
        }
        // Leaving out the first letter finds the word with a capital or a small a.
        if constexpr (!edition::is_tftd) {
            EXPECT_EQ(text.find("quanaut"), text.npos) << e.text;
        }
        EXPECT_EQ(text.find("Sectiod"), text.npos) << e.text;
        EXPECT_EQ(text.find("Aquatiod"), text.npos) << e.text;
    }
    EXPECT_EQ(helped, edit_item::count - 2) << "every item but the separators has help";
}

TEST_F(edit_menu, four_more_items_fit_80_by_25_with_the_notice_and_the_key_line)
{
    // The longer menu is a copy; edit_items itself stays as it is for the other tests.
    std::vector<edit_entry> longer(std::begin(edit_items), std::end(edit_items));
    // The items still to come, after those the menu has already.
    const edit_entry more[] = {
        {.text = "Transf&ers", .help = in_both(" Transfers:   Under way.")},
        {.text = "&Game Date and Difficulty", .help = in_both(" Game Date and Difficulty:   The level.")},
    };
    // The items the table does not hold yet go after the diplomacy.
    auto after = longer.begin() + edit_item::diplomacy + 1;
    // Entries the table already has are not added twice, so the expected height below is count
    // plus added, whichever of them are present.
    int added = 0;
    for (const edit_entry &e : more)
        if (std::none_of(std::begin(edit_items), std::end(edit_items), [&e](const edit_entry &x) {
                // Wrapped in string_view to compare the characters; two plain pointers would
                // compare addresses.
                return std::string_view(x.text) == e.text;
            })) {
            // Inserting may move the vector's storage, so the position is taken anew from
            // insert(). The + 1 keeps the entries in their order.
            after = longer.insert(after, e) + 1;
            added++;
        }
    load(sample_game());
    int32_t money = 5;
    store.put_money(&money);
    show_changed_flag(store, longer);
    int shown = mark();
    // Two calls share these keys: g ends the first and Esc the second.
    keys({'g', KEY_ESC});
    // Research, production, transfers and the date follow diplomacy, which puts the date four
    // places on.
    EXPECT_EQ(edit_options_menu(store, longer), edit_item::diplomacy + 4);
    EXPECT_EQ(longer[size_t(edit_item::diplomacy + 4)].text, std::string_view("&Game Date and Difficulty"));
    EXPECT_EQ(edit_options_menu(store, longer), -1);
    const screen_copy s = at(shown);

    int top = 0, bottom = 0;
    for (int y = 1; y <= 25; y++) {
        if (s.text(25, y, 1) == "\xDA")
            top = y;
        if (s.text(25, y, 1) == "\xC0")
            bottom = y;
    }
    ASSERT_GT(top, 3) << "the status line stays above the menu";
    EXPECT_NE(s.row(3).find(status_text), std::string::npos);
    EXPECT_LT(bottom, 24) << "the key line stays below the menu";
    EXPECT_NE(s.row(24).find("F1=help   Enter=done   Esc=abort"), std::string::npos);
    // The rows strictly between the two corners must number the same as the entries.
    EXPECT_EQ(bottom - top - 1, edit_item::count + added);
    for (const char *text : {"Diplomacy", "Research", "Production", "Transfers", "Game Date and Difficulty"})
        EXPECT_NE(s.line_with(text), "") << text;

    int notice = 0;
    for (int y = 1; y <= 25; y++)
        if (s.row(y).find("Data has been changed.") != std::string::npos)
            notice = y;
    ASSERT_NE(notice, 0) << "the notice shows";
    // The notice may stand above or below the frame, but not across it, nor on the rows of the
    // status line and the key line.
    EXPECT_TRUE(notice < top || notice > bottom) << notice;
    EXPECT_NE(notice, 3);
    EXPECT_LT(notice, 24);
    EXPECT_EQ(s.attr(30, notice), MENU_mbar_wa | 0x80);
}

TEST_F(edit_menu, the_status_line_is_hidden_while_an_item_runs)
{
    // The size is set before load(), which draws the status line for it.
    host_use_headless(132, 30);
    load(sample_game());
    ASSERT_NE(screen_text(1, 132, 3, 3).find(status_text), std::string::npos);
    const int open = mark();
    keys({KEY_ESC});
    run_edit_option(store, edit_item::about);
    // Looked at while the box is open; the next check, after the item has returned, finds the line
    // drawn again.
    EXPECT_EQ(at(open).row(3).find("($1,250,000)"), std::string::npos) << at(open).row(3);
    EXPECT_NE(screen_text(1, 132, 3, 3).find(status_text), std::string::npos);
}
