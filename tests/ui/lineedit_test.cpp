// The line editor driven through the headless screen with key and mouse
// scripts: results, the edited buffer and the cells of the field.
#include "ui/lineedit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "script.h"
#include "sysutil/co_info.h"
#include "ui/conio.h"
#include "ui/cursor.h"
#include "ui/keybd.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/video.h"

using namespace script;

namespace {

// A key without a character carries its scan code in the high byte and zero in the low one. The
// editor reports an Alt letter as KB_ALT_BASE plus its place in the alphabet, so Alt-A gives + 0
// and Alt-C gives + 2.
constexpr uint16_t ALT_A = 0x1E00, ALT_C = 0x2E00;

// Holds the edited buffer and the field that points to it, so both outlive a call of edit() and
// can be examined afterwards. A test calls field(), sets any extra members, scripts the input and
// then calls edit(). The script has to come first, since edit() returns only when something in it
// ends the entry.
class LineEdit : public ::testing::Test {
protected:
    char buf[100];
    edit_field f{};

    // Loops over cases also call this by hand: the tone count and the Insert state must start
    // afresh, and input that a previous case left unread must not reach the next one.
    void SetUp() override { fresh_screen(0x1E); }

    // A field at (col, row) of the console window holding text.
    edit_field &field(uint32_t flags, const char *text, int width, int col = 5, int row = 3)
    {
        // Filling with 'Z' first makes a result stored without its terminator show up, as the
        // string comparison would read on into the filler instead of meeting a chance zero.
        std::memset(buf, 'Z', sizeof buf);
        std::snprintf(buf, sizeof buf, "%s", text);
        // Clears what an earlier run left in the structure, such as the derived colour, the click
        // position, the list or the range limits. Members like min, help or valid_chars must
        // therefore be set after this call.
        f = edit_field{};
        f.flags = flags;
        f.buffer = buf;
        f.width = static_cast<uint16_t>(width);
        f.col = static_cast<uint8_t>(col);
        f.row = static_cast<uint8_t>(row);
        return f;
    }

    int edit(int mode = KB_ALONE) { return kb_input(&f, mode); }
    // Takes the field's position as screen coordinates, which holds only while the console window
    // starts at the top left corner. With a shifted window the test has to work out the cell
    // itself.
    std::string cells(int n) { return text(f.col, f.row, n); }
};

TEST_F(LineEdit, YesNoFieldTakesOnlyYOrNUpperCasedAndRefusesEmptyEnter)
{
    field(EF_YESNO, "", 5);
    // The two tones come from the 'x' and from the first Enter, which finds the field still empty.
    // The 'y' is then stored as a capital and the second Enter returns the length, 1.
    keys({'x', KEY_ENTER, 'y', KEY_ENTER});
    EXPECT_EQ(edit(), 1);
    EXPECT_STREQ(buf, "Y");
    EXPECT_EQ(cells(2), "Y ");  // one wide, whatever the caller said
    EXPECT_EQ(headless_bells(), 2);
    // The window was set up with 0x1E, so its background 1 becomes the foreground and 7 the
    // background: 0x71.
    EXPECT_EQ(f.attr, 0x71);  // derived: the window's background on light grey
}

TEST_F(LineEdit, FullFieldInOverwriteAndInsertMode)
{
    field(EF_PRINT, "abcde", 5);
    // In a full field End puts the cursor on the last cell rather than behind it. 'X' replaces the
    // 'e' and the cursor stays, so 'Y' replaces the 'X'.
    keys({KEY_END, 'X', 'Y', KEY_ENTER});
    EXPECT_EQ(edit(), 5);
    EXPECT_STREQ(buf, "abcdY");  // the cursor stays on the last cell
    EXPECT_EQ(cells(5), "abcdY");

    field(EF_PRINT, "abcde", 5);
    // The insert mode lives in the keyboard's flags, not in the field, so it is switched on there
    // before the edit starts.
    kb_toggle(KB_INSERT, 1);
    keys({KEY_END, 'X', KEY_HOME, 'Y', KEY_ENTER});
    EXPECT_EQ(edit(), 5);
    EXPECT_STREQ(buf, "abcde");
    // Both tones belong to the second edit: a full field has no room for an inserted character,
    // whether at the end or at the start. The first edit gave none, and the count runs on because
    // SetUp is not called in between.
    EXPECT_EQ(headless_bells(), 2);
}

TEST_F(LineEdit, CursorMovesAndDeletions)
{
    struct Case {
        const char *start;
        std::vector<uint16_t> keys;
        const char *result;
        int bells;
    };
    // Enter is appended to each script. Some rules the cases fix: Ctrl-Right stops on the last
    // character without a tone once there is no further word; Ctrl-Left goes to the start when
    // just blanks lie before the cursor; Ctrl-End cuts from the cursor on; Ctrl-Home brings back
    // the entry value with the cursor at its start, so "abc" turned into "xyc" is "abc" again and
    // Right, 'Q' make it "aQc".
    const Case cases[] = {
        {"ab cd", {KEY_END, KEY_LEFT, KEY_CTRL_LEFT, 'X'}, "ab Xd", 0},
        {"ab cd", {KEY_END, KEY_LEFT, KEY_CTRL_LEFT, KEY_CTRL_LEFT, 'X'}, "Xb cd", 0},
        {"ab cd", {KEY_CTRL_RIGHT, 'X'}, "ab Xd", 0},
        {"ab cd", {KEY_CTRL_RIGHT, KEY_CTRL_RIGHT, 'X'}, "ab cX", 0},
        {"ab cd", {KEY_CTRL_RIGHT, KEY_CTRL_RIGHT, KEY_CTRL_RIGHT, 'X'}, "ab cX", 0},
        {"  ab", {KEY_END, KEY_LEFT, KEY_LEFT, KEY_CTRL_LEFT, 'X'}, "X ab", 0},
        {"ab cd", {KEY_END, KEY_LEFT, KEY_RIGHT, KEY_END, 'X'}, "ab cdX", 1},
        {"ab", {KEY_LEFT, KEY_BACKSPACE, 'X'}, "Xb", 2},
        {"abc", {KEY_RIGHT, KEY_DEL, KEY_END, KEY_DEL}, "ac", 1},
        {"", {KEY_DEL}, "", 0},
        {"abcd", {KEY_RIGHT, KEY_CTRL_END}, "a", 0},
        {"abcd", {KEY_RIGHT, KEY_BACKSPACE, KEY_BACKSPACE}, "bcd", 1},
        {"abc", {'x', 'y', KEY_CTRL_HOME, KEY_RIGHT, 'Q'}, "aQc", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        SetUp();
        field(EF_PRINT, c.start, 8);
        for (uint16_t k : c.keys)
            headless_key(k);
        headless_key(KEY_ENTER);
        EXPECT_EQ(edit(), static_cast<int>(std::strlen(c.result)));
        EXPECT_STREQ(buf, c.result);
        // The expected text is padded to the field's eight cells, so characters left on screen
        // after a deletion fail the test: "bcd" must be followed by five blanks.
        EXPECT_EQ(cells(8), (c.result + std::string(8, ' ')).substr(0, 8));
        EXPECT_EQ(headless_bells(), c.bells);
    }
}

TEST_F(LineEdit, InsertBeforeTheOnlyCharacter)
{
    field(EF_PRINT, "a", 5);
    kb_toggle(KB_INSERT, 1);
    // 'b' goes in at position 0 and gives "ba" with the cursor on the 'a'; 'c' then goes in before
    // that 'a'.
    keys({'b', 'c', KEY_ENTER});
    EXPECT_EQ(edit(), 3);
    EXPECT_STREQ(buf, "bca");  // the cursor moved onto the old character
}

TEST_F(LineEdit, InsTogglesTheModeThatTheNextFieldStartsIn)
{
    field(EF_PRINT, "abc", 5);
    keys({KEY_INS, 'x', KEY_ENTER});
    EXPECT_EQ(edit(), 4);
    EXPECT_STREQ(buf, "xabc");
    // SetUp is left out here because it would switch Insert off again. The second field must
    // insert its 'y' with no Ins key of its own, giving four characters instead of "ybc".
    field(EF_PRINT, "abc", 5);
    keys({'y', KEY_ENTER});
    EXPECT_EQ(edit(), 4);
    EXPECT_STREQ(buf, "yabc");
    EXPECT_NE(kb_chktoggle(KB_INSERT), 0);
}

TEST_F(LineEdit, CaseOptions)
{
    struct Case {
        uint32_t opts;
        const char *typed, *result;
    };
    // EF_CAPS raises a letter at the start, after a blank and after a comma, and lowers the
    // others. When EF_UPPER and EF_LOWER are both set, EF_UPPER wins.
    for (Case c : {Case{EF_UPPER, "ab-c", "AB-C"},
                   Case{EF_LOWER, "AbC", "abc"},
                   Case{EF_CAPS, "hELLO wORLD,x", "Hello World,X"},
                   Case{EF_UPPER | EF_LOWER, "ab", "AB"}}) {
        SetUp();
        field(EF_PRINT | c.opts, "", 20);
        type(c.typed);
        headless_key(KEY_ENTER);
        edit();
        EXPECT_STREQ(buf, c.result) << c.typed;
    }
}

TEST_F(LineEdit, CharacterFilters)
{
    // The country settings are global, so they are copied here and put back after the loop;
    // otherwise later tests would run with the separators set below. The EXPECT macros do not
    // leave the function, so a failing case still reaches the restore.
    const auto country = co_info;
    struct Case {
        uint32_t flags;
        const char *typed, *result;
    };
    // Refused characters are dropped and typing goes on. With '/' as the date separator "1.2/3:4"
    // keeps just the slash, and with ':' as the time separator just the colon. The last two flag
    // values name no type that accepts a character, so the buffer stays empty.
    for (Case c : {Case{EF_ANY, "a\x01\xE1", "a\x01\xE1"},
                   Case{EF_ALPHA, "a1B ", "aB"},
                   Case{EF_PRINT, "a\xE1~", "a~"},
                   Case{EF_NUMBER, "1a-+.x9", "1-+.9"},
                   Case{EF_NUMBER | EF_NOMINUS, "-1-2", "12"},
                   Case{EF_PHONE, "(5) 1-x", "(5) 1-"},
                   Case{EF_CHOICE, "xf", "F"},
                   Case{EF_DATE, "1.2/3:4", "12/34"},
                   Case{EF_TIME, "1.2/3:4", "123:4"},
                   Case{9 | EF_UPPER, "ab", ""},
                   Case{42, "ab", ""}}) {
        SetUp();
        std::strcpy(co_info.date_sep, "/");  // the country's separators
        std::strcpy(co_info.time_sep, ":");
        field(c.flags, "", 10);
        // Set for every case, though it restricts just EF_CHOICE: there 'x' is refused and 'f' is
        // matched and stored as "F".
        f.valid_chars = "mf";
        type(c.typed);
        headless_key(KEY_ENTER);
        edit();
        EXPECT_STREQ(buf, c.result) << c.typed;
    }
    co_info = country;
}

TEST_F(LineEdit, HiddenEntry)
{
    // A hidden field shows blanks for its old text and starts the entry empty. What happens to the
    // old text depends on the way out: Tab and Alt keys with nothing typed keep it, while Enter
    // replaces it.
    field(EF_PRINT | EF_HIDDEN, "secret", 8);
    keys({KEY_TAB});
    EXPECT_EQ(edit(KB_FORM), KB_NEXT_FIELD);
    EXPECT_STREQ(buf, "secret");  // untouched: kept
    EXPECT_EQ(cells(8), std::string(8, ' '));

    field(EF_PRINT | EF_HIDDEN, "secret", 8);
    keys({ALT_C});
    EXPECT_EQ(edit(KB_FORM), KB_ALT_BASE + 2);
    EXPECT_STREQ(buf, "secret");

    field(EF_PRINT | EF_HIDDEN, "secret", 8);
    keys({KEY_ENTER});
    EXPECT_EQ(edit(KB_FORM), 0);
    EXPECT_STREQ(buf, "");  // Enter stores what was typed: nothing

    field(EF_NUMBER | EF_HIDDEN, "secret", 8);
    keys({'a', 'b', KEY_CTRL_HOME, KEY_ENTER});
    EXPECT_EQ(edit(), 2);
    EXPECT_STREQ(buf, "ab");  // any character, no numeric rules
    EXPECT_EQ(cells(8), "**      ");
    EXPECT_EQ(headless_bells(), 1);  // Ctrl-Home is refused

    field(EF_PRINT | EF_HIDDEN, "secret", 8);
    keys({'a', KEY_ESC});
    EXPECT_EQ(edit(), KB_ESC);
    EXPECT_STREQ(buf, "secret");
    EXPECT_EQ(cells(8), std::string(8, ' '));  // not shown again
}

TEST_F(LineEdit, RangeCheckRefusesAndEditingContinues)
{
    field(EF_NUMBER | EF_RANGE, "5", 3);
    f.min = 1;
    f.max = 10;
    // Ctrl-End empties the field, as the cursor starts at its first cell. 12 is above the maximum
    // of 10, so Enter sounds the tone and the edit goes on; Backspace leaves "1", which passes.
    keys({KEY_CTRL_END, '1', '2', KEY_ENTER, KEY_BACKSPACE, KEY_ENTER});
    EXPECT_EQ(edit(), 1);
    EXPECT_STREQ(buf, "1");
    EXPECT_EQ(headless_bells(), 1);

    // Below the minimum twice, above the maximum once, and once not a proper number although
    // EF_NUMBER accepts every character of it.
    for (const char *typed : {"-3", "0", "11", "5-"}) {
        SetUp();
        field(EF_NUMBER | EF_RANGE, "50", 3);
        f.min = 1;
        f.max = 10;
        headless_key(KEY_CTRL_END);
        type(typed);
        keys({KEY_ENTER, KEY_TAB, ALT_A, KEY_ESC});  // no way out keeps the text
        EXPECT_EQ(edit(KB_FORM), KB_ESC) << typed;
        EXPECT_STREQ(buf, "50");  // the entry value, out of range as it is
        // One tone each for Enter, Tab and Alt-A; Esc leaves without a range check.
        EXPECT_EQ(headless_bells(), 3);
    }

    // A value out of range as it came may leave as it is; typed back after
    // a change it is no longer refused either.
    SetUp();
    field(EF_NUMBER | EF_RANGE, "500", 3);
    f.max = 10;
    keys({KEY_TAB});
    EXPECT_EQ(edit(KB_FORM), KB_NEXT_FIELD);
    // The second edit starts from the same "500", still above the maximum of 10. Retyping it digit
    // by digit makes the text equal to the entry value again, and that is what lets Alt-A through.
    keys({KEY_CTRL_END, '5', '0', '0', ALT_A});
    EXPECT_EQ(edit(KB_FORM), KB_ALT_BASE);
    EXPECT_STREQ(buf, "500");
    EXPECT_EQ(headless_bells(), 0);

    // Numbers past 32 bits are refused, not wrapped around into the range.
    for (const char *typed : {"4294967296", "18446744073709551617"}) {
        SetUp();
        field(EF_NUMBER | EF_RANGE, "", 20);
        // With this maximum any 32-bit value is in range, so a wrapped number would be accepted:
        // 4294967296 is 2^32 and would become 0, and 18446744073709551617 is 2^64 + 1 and would
        // become 1 even in 64 bits.
        f.max = UINT32_MAX;
        type(typed);
        keys({KEY_ENTER, KEY_ESC});
        EXPECT_EQ(edit(), KB_ESC) << typed;
        EXPECT_EQ(headless_bells(), 1);
    }
    field(EF_NUMBER | EF_RANGE, "", 20);
    f.max = UINT32_MAX;
    // The largest value that still fits, 2^32 - 1, is accepted; the result is its length of ten
    // digits.
    type("4294967295");
    keys({KEY_ENTER});
    EXPECT_EQ(edit(), 10);
}

TEST_F(LineEdit, BlankNumberBecomesZero)
{
    field(EF_NUMBER, "  ", 4);
    keys({KEY_ENTER});
    // The returned length counts the two blanks as they were entered, while the buffer already
    // holds the "0" that replaced them.
    EXPECT_EQ(edit(), 2);
    EXPECT_STREQ(buf, "0");
    field(EF_NUMBER, "12", 4);
    keys({KEY_CTRL_END, KEY_TAB});
    EXPECT_EQ(edit(KB_FORM), KB_NEXT_FIELD);
    EXPECT_STREQ(buf, "0");
}

TEST_F(LineEdit, NavigationKeysByMode)
{
    struct Case {
        int mode;
        uint16_t key;
        int result;  // 100: refused with the tone
    };
    const Case cases[] = {
        {KB_ALONE, KEY_TAB, 100},
        {KB_ALONE, KEY_SHIFT_TAB, 100},
        {KB_ALONE, KEY_UP, 100},
        {KB_ALONE, KEY_DOWN, 100},
        {KB_ALONE, KEY_PGUP, 100},
        {KB_ALONE, KEY_PGDN, 100},
        {KB_ALONE, ALT_A, 100},
        {KB_ALONE, KEY_F1, 100},
        {KB_FORM, KEY_PGUP, 100},
        {KB_FORM, KEY_PGDN, 100},
        {KB_FORM, KEY_TAB, KB_NEXT_FIELD},
        {KB_FORM, KEY_DOWN, KB_NEXT_FIELD},
        {KB_FORM, KEY_UP, KB_PREV_FIELD},
        {KB_FORM, KEY_SHIFT_TAB, KB_PREV_FIELD},
        {KB_FORM, ALT_C, KB_ALT_BASE + 2},
        {KB_PAGING, KEY_PGUP, KB_PREV_REC},
        {KB_PAGING, KEY_PGDN, KB_NEXT_REC},
        {KB_PAGING, 0x2C00, KB_ALT_BASE + 25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " key " << std::hex << c.key);
        SetUp();
        field(EF_PRINT, "ab", 4);
        // The 'x' makes a change that must survive either way. If the key is refused, the Enter
        // behind it ends the edit with length 2; if the key leaves the field, that Enter stays
        // unread until the next SetUp.
        keys({'x', c.key, KEY_ENTER});
        int r = edit(c.mode);
        if (c.result == 100) {
            EXPECT_EQ(r, 2);
            EXPECT_EQ(headless_bells(), 1);
        } else {
            EXPECT_EQ(r, c.result);
            EXPECT_EQ(headless_bells(), 0);
        }
        EXPECT_STREQ(buf, "xb");
    }
}

TEST_F(LineEdit, EscRestoresTheEntryValueOnScreenToo)
{
    field(EF_PRINT, "abcdefgh", 4);  // longer than the field: cut
    keys({KEY_CTRL_END, 'x', KEY_ESC});
    EXPECT_EQ(edit(), KB_ESC);
    // Esc restores the text as cut to the width of 4, not the eight characters the caller passed.
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(cells(5), "abcd ");
}

TEST_F(LineEdit, F1ShowsHelpThenTheEditingKeys)
{
    windim hw{};
    init_windim(&hw, {0, 0, 0, 0, 1, 0, 0, 0, -1});
    field(EF_PRINT, "", 5);
    f.help = "Some help.";
    f.help_win = &hw;
    // The key that closes a help box is swallowed by it, so just the 'b' reaches the field and the
    // length is 1.
    keys({KEY_F1, 'a', 'b', KEY_ENTER});  // 'a' closes the help box
    EXPECT_EQ(edit(), 1);
    EXPECT_STREQ(buf, "b");
    // The box writes the position it chose back into the caller's window, so the second run below
    // starts with a window that is already placed.
    EXPECT_NE(hw.x0, 0);  // centred by the message box

    field(EF_PRINT, "", 5);
    f.help = "Some help.";
    f.help_win = &hw;
    // The second F1 is read by the help box and leads on to the box with the editing keys, which
    // the 'a' then closes.
    keys({KEY_F1, KEY_F1, 'a', 'b', KEY_ENTER});  // 'a' closes the keys box
    EXPECT_EQ(edit(), 1);
    EXPECT_STREQ(buf, "b");
    EXPECT_EQ(cells(5), "b    ");  // the boxes gave the field back
    EXPECT_EQ(headless_bells(), 0);
}

TEST_F(LineEdit, MouseClicks)
{
    field(EF_PRINT, "ab", 4);
    keys({'x'});
    click(40, 12);
    // A left click elsewhere accepts the text like Enter, returning its length, and leaves the
    // clicked cell in click_x and click_y so that the caller can tell which field was meant.
    EXPECT_EQ(edit(KB_FORM), 2);
    EXPECT_EQ(f.click_x, 40);
    EXPECT_EQ(f.click_y, 12);

    field(EF_PRINT, "ab", 4);
    // A stale value, to show that the editor clears the click position itself; a right click
    // counts as Esc and reports no cell.
    f.click_x = 7;
    keys({'x'});
    click(3, 3, HOST_RIGHT);
    EXPECT_EQ(edit(KB_FORM), KB_ESC);
    EXPECT_EQ(f.click_x, 0);
    EXPECT_STREQ(buf, "ab");
}

TEST_F(LineEdit, RefusesWhatCannotBeEditedBeforeDrawing)
{
    con_window(50, 5, 80, 20);
    struct Case {
        uint32_t flags;
        int width, col, row;
        bool null_buffer;
        const char *valid;
        int result;
    };
    // Positions count from the window's corner at (50, 5), yet must also fit the screen: row 22 of
    // the window would be screen row 5 + 22 - 1 = 26 of 25.
    for (Case c : {Case{EF_PRINT, 5, 1, 1, true, nullptr, KB_BADARGS},
                   Case{EF_CHOICE, 1, 1, 1, false, nullptr, KB_BADARGS},
                   Case{EF_CHOICE, 1, 1, 1, false, "", KB_BADARGS},
                   Case{EF_PRINT, 0, 1, 1, false, nullptr, KB_BADGEOM},
                   Case{EF_PRINT, 82, 1, 1, false, nullptr, KB_BADGEOM},
                   Case{EF_PRINT, 5, 0, 1, false, nullptr, KB_BADGEOM},
                   Case{EF_PRINT, 5, 1, 0, false, nullptr, KB_BADGEOM},
                   Case{EF_PRINT, 10, 22, 1, false, nullptr, KB_BADGEOM},  // past column 80
                   Case{EF_PRINT, 5, 1, 22, false, nullptr, KB_BADGEOM},
                   Case{EF_PICKLIST, 5, 75, 1, false, nullptr, KB_BADGEOM}}) {
        field(c.flags, "abc", c.width, c.col, c.row);
        f.valid_chars = c.valid;
        if (c.null_buffer)
            f.buffer = nullptr;
        // A copy of the whole screen, two bytes for each cell (character and colour), so that even
        // a single cell drawn before the refusal is noticed.
        std::vector<uint8_t> before(SCR_vid_address, SCR_vid_address + 80 * 25 * 2);
        EXPECT_EQ(edit(), c.result) << c.width << " " << c.col << " " << c.row;
        EXPECT_EQ(std::vector<uint8_t>(SCR_vid_address, SCR_vid_address + 80 * 25 * 2), before);
    }
    EXPECT_EQ(headless_pending(), 0);
}

TEST_F(LineEdit, FieldInsideAWindowAndTheCursorOnIt)
{
    con_window(11, 6, 60, 20);
    field(EF_PRINT, "abc", 6, 2, 3);
    host_set_cursor_pos(1, 1);
    keys({KEY_RIGHT, KEY_ENTER});
    EXPECT_EQ(edit(), 3);
    // Window column 2 is screen column 11 + 2 - 1 = 12, and window row 3 is 6 + 3 - 1 = 8.
    EXPECT_EQ(text(12, 8, 6), "abc   ");
    EXPECT_EQ(script::attr(12, 8), 0x71);
    uint8_t x, y;
    host_get_cursor_pos(&x, &y);
    // Checks both coordinates in one comparison: column 1, row 1 gives 1 * 100 + 1.
    EXPECT_EQ(x * 100 + y, 101);  // the cursor is back where it was
    EXPECT_EQ(cursor(1), nullptr) << "the editor's own save was left on the stack";
}

class PickList : public LineEdit {
protected:
    // The '&' marks a hot letter for the menu, which strips such markers from its item texts in
    // place. The choices here are constant strings, so the editor must not hand them over to be
    // changed.
    const char *choices[3] = {"Alpha", "Be&ta", "Gamma"};

    // A pick-list field whose list frame has its corner at (10, 5).
    edit_field &pick(const char *value)
    {
        // For a pick list, col and row name the corner of the list's frame. The value stands one
        // cell right and one below, at columns 11 to 18 of row 6 for a width of 8, and the arrow
        // follows at column 19.
        field(EF_PICKLIST, value, 8, 10, 5);
        f.list = choices;
        f.list_count = 3;
        return f;
    }
};

TEST_F(PickList, ValueWithItsArrowOverTheFrame)
{
    pick("Gamma");
    // The first Down opens the list and the second moves within it. The highlight starts on the
    // first choice, not on the current value: from "Gamma" the move would have wrapped round to
    // "Alpha".
    keys({KEY_DOWN, KEY_DOWN, KEY_ENTER});
    EXPECT_EQ(edit(KB_FORM), KB_NEXT_FIELD);
    EXPECT_STREQ(buf, "Be&ta");  // the choice as the caller spelled it
    EXPECT_STREQ(choices[1], "Be&ta");
    EXPECT_EQ(text(11, 6, 9), "Be&ta    ");  // the arrow erased again
    EXPECT_EQ(script::attr(19, 6), 0x1E);
}

TEST_F(PickList, EscAndKeysThatLeave)
{
    struct Case {
        int mode;
        std::vector<uint16_t> keys;
        int result;
    };
    // Esc has two levels: in an open list it closes the list and keeps the value, in the closed
    // field of a form it returns KB_ESC. On its own the field has no abort, so Esc returns the
    // length of "Gamma", 5.
    const Case cases[] = {
        {KB_FORM, {KEY_DOWN, KEY_ESC}, KB_NEXT_FIELD},
        {KB_FORM, {KEY_ESC}, KB_ESC},
        {KB_FORM, {'x', KEY_TAB}, KB_NEXT_FIELD},
        {KB_FORM, {KEY_RIGHT}, KB_NEXT_FIELD},
        {KB_FORM, {KEY_LEFT}, KB_PREV_FIELD},
        {KB_FORM, {KEY_SHIFT_TAB}, KB_PREV_FIELD},
        {KB_FORM, {KEY_ENTER}, 5},
        {KB_FORM, {ALT_C}, KB_ALT_BASE + 2},
        {KB_FORM, {KEY_PGDN, KEY_UP}, KB_PREV_FIELD},
        {KB_PAGING, {KEY_PGDN}, KB_NEXT_REC},
        {KB_ALONE, {KEY_ESC}, 5},
        {KB_ALONE, {ALT_A}, 0},
        {KB_ALONE, {KEY_DOWN, KEY_ESC}, 5},
    };
    for (const Case &c : cases) {
        SetUp();
        pick("Gamma");
        for (uint16_t k : c.keys)
            headless_key(k);
        EXPECT_EQ(edit(c.mode), c.result) << c.mode << " " << std::hex << c.keys[0];
        EXPECT_STREQ(buf, "Gamma");
        // Keys that do nothing, such as 'x' or PgDn in a form, must still have been read, and no
        // key may be left for the next field.
        EXPECT_EQ(headless_pending(), 0);
    }
}

TEST_F(PickList, ClickOnTheArrowOpensTheList)
{
    pick("Alpha");
    // Column 19 is the arrow's cell, just right of the eight cells of the value.
    click(19, 6);
    keys({KEY_END, KEY_ENTER});
    EXPECT_EQ(edit(KB_FORM), KB_NEXT_FIELD);
    EXPECT_STREQ(buf, "Gamma");
    EXPECT_EQ(f.click_x, 0);  // the click was the list's, not a click away

    pick("Alpha");
    click(12, 6);
    EXPECT_EQ(edit(KB_FORM), 5);  // anywhere else: Enter
    EXPECT_EQ(f.click_x, 12);
}

TEST_F(PickList, F1InTheListShowsHelpAndOpensItAgain)
{
    windim hw{};
    init_windim(&hw, {0, 0, 0, 0, 1, 0, 0, 0, -1});
    pick("Alpha");
    f.help = "Pick one.";
    f.help_win = &hw;
    // F1 closes the list to show the help and 'x' closes the help. End and Enter can pick "Gamma"
    // only if the list is open again by then; otherwise "Alpha" would stay.
    keys({KEY_DOWN, KEY_F1, 'x', KEY_END, KEY_ENTER});
    EXPECT_EQ(edit(KB_FORM), KB_NEXT_FIELD);
    EXPECT_STREQ(buf, "Gamma");
}

TEST_F(LineEdit, InputBoxEditsItsField)
{
    windim w{};
    init_windim(&w, {10, 8, 0, 0, 1, 0x1F, 0x1E, 1, 0, -1});
    field(EF_PRINT, "old", 10);
    keys({KEY_CTRL_END, 'n', 'e', 'w', KEY_ENTER});
    EXPECT_EQ(input_box("Name:", nullptr, &f, &w), 3);
    EXPECT_STREQ(buf, "new");

    field(EF_PRINT, "old", 10);
    keys({'x', KEY_ESC});
    // Without the abort flag the caller cannot tell Esc from Enter by the result: it is the length
    // of the restored "old".
    EXPECT_EQ(input_box("Name:", nullptr, &f, &w), 3);  // Esc, no abort: as entered
    EXPECT_STREQ(buf, "old");

    // With this flag set, Esc is passed on to the caller as KB_ESC.
    w.flags = 1;
    field(EF_PRINT, "old", 10);
    keys({'x', KEY_ESC});
    EXPECT_EQ(input_box("Name:", nullptr, &f, &w), KB_ESC);

    const char *choices[] = {"Alpha", "Beta", "Gamma"};
    field(EF_PICKLIST, "Alpha", 8);
    f.list = choices;
    f.list_count = 3;
    keys({KEY_DOWN, KEY_END, KEY_ENTER});
    // Unlike a pick list in a form, which returns KB_NEXT_FIELD after a choice, the box returns
    // the length of the value.
    EXPECT_EQ(input_box("Copy to", nullptr, &f, &w), 5);
    EXPECT_STREQ(buf, "Gamma");
    // The box overwrites the position that field() had set, (5, 3), with the one inside its own
    // window.
    EXPECT_EQ(f.col, 19);  // the list's frame corner: one left of and above the value
    EXPECT_EQ(f.row, 9);
}

}  // namespace
