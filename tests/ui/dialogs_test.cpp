/*
 * Opens message, help and input boxes with scripted keys and checks their return values, colours
 * and sounds. A box may be gone from the screen when its call returns, so a hook copies the video
 * memory at each wait for input, and the tests search these copies for a text and read the
 * attributes around it. Keys must be queued before the call that reads them, and the fixture fails
 * a test that leaves some unread.
 */
#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "ui/conio.h"
#include "ui/keybd.h"
#include "ui/lineedit.h"
#include "ui/video.h"

namespace {

// The screen at each wait for input.
std::vector<std::vector<uint8_t>> waits;

// Each cell takes two bytes, the character and then its attribute, hence the factor 2.
void note_screen() { waits.emplace_back(SCR_vid_address, SCR_vid_address + SCR_max_cols * SCR_max_rows * 2); }

// Where text shows on a screen seen at a wait: its column and row, 0 when absent.
struct place {
    int x = 0, y = 0;
};

// Searches row by row from the top and returns the first match; a text broken over two rows is not
// found.
place find_text(const std::vector<uint8_t> &cells, const std::string &text)
{
    for (int y = 1; y <= SCR_max_rows; y++) {
        std::string row;
        for (int x = 1; x <= SCR_max_cols; x++)
            row += static_cast<char>(cells[((y - 1) * SCR_max_cols + x - 1) * 2]);
        size_t at = row.find(text);
        if (at != std::string::npos)
            return {static_cast<int>(at) + 1, y};
    }
    return {};
}

uint8_t attr_at(const std::vector<uint8_t> &cells, int x, int y)
{
    // On 80 columns the attribute of column 1, row 2 is byte 161.
    return cells[((y - 1) * SCR_max_cols + x - 1) * 2 + 1];
}

// A fresh screen with the boxes in colours of their own, as the shell sets them.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_use_headless(80, 25);
        headless_on_wait(note_screen);
        // The copies are global and would otherwise carry over from the test before.
        waits.clear();
        con_window(1, 1, 80, 25);
        con_textattr(0x07);
        con_clrscr();
        SCR_timeout = 60;
        init_box_colours();
    }
    void TearDown() override { EXPECT_EQ(headless_pending(), 0) << "scripted input left over"; }

    static void keys(std::initializer_list<uint16_t> codes)
    {
        // The delay of 20 ms makes the dialog wait for the key, and it is at the wait that the
        // hook copies the screen.
        for (uint16_t c : codes)
            headless_key(c, 0, 20);
    }
};

}  // namespace

TEST_F(Dialogs, ModesSoundTheToneOnlyForErrors)
{
    int bells = headless_bells();
    keys({KEY_SPACE});
    EXPECT_EQ(dispbox("50%% done", DISPBOX_INFO, info_ba, info_wa), KEY_SPACE);
    EXPECT_EQ(headless_bells(), bells);
    keys({'k'});
    EXPECT_EQ(dispbox("Wrong", DISPBOX_ERROR, err_ba, err_wa), 'k');
    EXPECT_EQ(headless_bells(), bells + 1);
    keys({KEY_ENTER});
    EXPECT_EQ(dispbox("Help", DISPBOX_HELP, 0, 0), KEY_ENTER);
    // Error and information boxes close by themselves after the time-out.
    headless_key(KEY_SPACE, 0, 61000);
    // The time-out is 60 seconds and the key comes after 61, so the box returns 0 and the key is
    // left for the next read.
    EXPECT_EQ(dispbox("Wrong", DISPBOX_ERROR, err_ba, err_wa), 0);
    EXPECT_EQ(readkeyw(), KEY_SPACE);
}

TEST_F(Dialogs, BoxesShowInTheirColoursAndHelpInTheHelpWindows)
{
    struct {
        int mode;
        uint8_t ba, wa;       // given
        uint8_t frame, text;  // shown
    } cases[] = {
        {DISPBOX_INFO, 0x17, 0x1B, 0x17, 0x1B},
        {DISPBOX_ERROR, 0x4E, 0x4E, 0x4E, 0x4E},
        {DISPBOX_HELP, 0x17, 0x1B, 0x70, 0x7F},
    };
    for (const auto &c : cases) {
        // Without this, front() would still be the first screen of the case before.
        waits.clear();
        keys({KEY_ESC});
        dispbox(" Box text", c.mode, c.ba, c.wa);
        ASSERT_FALSE(waits.empty()) << c.mode;
        place at = find_text(waits.front(), "Box text");
        ASSERT_NE(at.x, 0) << c.mode;
        EXPECT_EQ(attr_at(waits.front(), at.x, at.y), c.text) << c.mode;
        // The text begins with a blank, so the frame is two cells to the left of the 'B'.
        EXPECT_EQ(attr_at(waits.front(), at.x - 2, at.y), c.frame) << c.mode;
    }
}

TEST_F(Dialogs, LiteralTextDoublesEveryPercent)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"no sign", "no sign"}, {"100%", "100%%"}, {"%%", "%%%%"}, {"a%b%c", "a%%b%%c"}};
    for (const auto &[text, literal] : cases)
        EXPECT_EQ(box_literal(text), literal) << text;
}

TEST_F(Dialogs, InputBoxEditsTheBufferInTheInputColours)
{
    char buffer[9] = "abc";
    keys({'X', KEY_ENTER});
    // Typing overwrites from the start: 'X' takes the place of 'a', and the result is the length,
    // still 3. The buffer has one byte more than the width for the end of the string.
    EXPECT_EQ(get_input("Name:", buffer, 8, "Type a name.", EF_PRINT), 3);
    EXPECT_STREQ(buffer, "Xbc");
    ASSERT_FALSE(waits.empty());
    place at = find_text(waits.front(), "Name:");
    ASSERT_NE(at.x, 0);
    EXPECT_EQ(attr_at(waits.front(), at.x, at.y), input_wa);

    keys({'Y', KEY_ESC});
    EXPECT_EQ(get_input("Name:", buffer, 8, "Type a name.", EF_PRINT), -1);
}

TEST_F(Dialogs, HelpOfAnInputBoxShowsInTheHelpWindow)
{
    char buffer[9] = "";
    // F1 opens the help, the first Esc closes it and the second ends the input box.
    keys({KEY_F1, KEY_ESC, KEY_ESC});
    get_input("Name:", buffer, 8, " Type a name.", EF_PRINT);
    bool shown = false;
    for (const auto &screen : waits) {
        place at = find_text(screen, "Type a name.");
        if (at.x == 0)
            continue;
        shown = true;
        EXPECT_EQ(attr_at(screen, at.x, at.y), help_wa);
    }
    // The colour check in the loop is skipped for screens without the help text, so this makes
    // sure that it ran at least once.
    EXPECT_TRUE(shown);
}
