#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "ui/conio.h"
#include "ui/keybd.h"
#include "ui/lineedit.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/video.h"

namespace {

// The screen as it was each time the mouse driver reported an event: the
// message box waits with its window open, so a mouse movement scripted at
// a given time shows what the box displays then.
std::vector<std::vector<uint8_t>> snapshots;

void snapshot_handler(uint16_t mask, uint16_t buttons, int16_t vx, int16_t vy)
{
    snapshots.emplace_back(SCR_vid_address, SCR_vid_address + SCR_max_cols * SCR_max_rows * 2);
    mouse_fcnptr(mask, buttons, vx, vy);
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_use_headless(80, 25);
        mouse_init();
        set_subroutine(sub_callmask, snapshot_handler);
        snapshots.clear();
        SCR_title_style = 0;
        SCR_timeout = 30;
        con_window(1, 1, 80, 25);
        con_textattr(0x07);
        con_clrscr();
        init_windim(&w, {0, 0, 0, 0, 1, 0x70, 0x7F, 1, 0, -1});
    }
    void TearDown() override { mouse_deinit(); }

    // A mouse movement (no button) ms after the previous scripted event; each
    // to a new cell, since only a change of cell is a movement.
    void look_after(int ms) { headless_mouse(static_cast<uint8_t>(60 + ++looks), 2, 0, 0, ms); }
    static std::string shown(size_t n, int x, int y, int len)
    {
        std::string s;
        for (int i = 0; i < len; ++i)
            s += static_cast<char>(snapshots.at(n)[((y - 1) * 80 + x - 1 + i) * 2]);
        return s;
    }
    // What readkeyw gives next, past the zeros of pointer movements.
    static uint16_t next_key()
    {
        uint16_t key;
        while ((key = readkeyw()) == 0) {
        }
        return key;
    }
    static uint8_t attr_shown(size_t n, int x, int y) { return snapshots.at(n)[((y - 1) * 80 + x - 1) * 2 + 1]; }

    windim w;
    int looks = 0;
};

TEST_F(DialogTest, CentresAndSizesTheBoxToTheText)
{
    look_after(0);
    headless_key('q');
    EXPECT_EQ(msgbox(" 100%% sure\n\r second line", &w), 'q');
    // 2 lines, the longest 13 wide ("\r second line"): the box is centred,
    // and its position is written back.
    EXPECT_EQ(w.x0, 40 - 13 / 2);
    EXPECT_EQ(w.y0, 12 - 1);
    EXPECT_EQ(w.x1, w.x0 + 2 + 13);
    EXPECT_EQ(w.y1, w.y0 + 2 + 1);
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(shown(0, w.x0, w.y0, 1), "\xDA");
    EXPECT_EQ(shown(0, w.x0 + 1, w.y0 + 1, 14), " 100% sure    ");
    EXPECT_EQ(shown(0, w.x0 + 1, w.y0 + 2, 14), " second line  ");
    EXPECT_EQ(attr_shown(0, w.x0 + 1, w.y0 + 1), 0x7F);
    EXPECT_EQ(attr_shown(0, w.x1 + 1, w.y1 + 1), 0x08);
    // Closed: the screen is as before and the title style is back.
    EXPECT_EQ(headless_text(w.x0, w.y0, 16), std::string(16, ' '));
    EXPECT_EQ(SCR_title_style, 0);

    // The next box in the same descriptor reuses that position.
    headless_key('q');
    EXPECT_EQ(msgbox("abc\n", &w), 'q');
    EXPECT_EQ(w.x0, 40 - 13 / 2);
    EXPECT_EQ(w.x1, w.x0 + 2 + 3);
    EXPECT_EQ(w.y1, w.y0 + 2 + 2 - 1);
}

TEST_F(DialogTest, EscOnlyBoxIgnoresOtherKeysAndShowsHowToClose)
{
    w.flags = MSGBOX_ESC_ONLY;
    headless_key('a');
    headless_key(13);
    look_after(0);
    headless_key(27);
    EXPECT_EQ(msgbox("Read me, then press Esc", &w), 27);
    EXPECT_EQ(headless_pending(), 0);
    // " Esc=close " between the title marks, at the bottom right.
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(shown(0, w.x1 - 13, w.y1, 13), "\xB4 Esc=close \xC3");
}

TEST_F(DialogTest, RightButtonClosesEveryBoxAndTheLeftNone)
{
    for (uint8_t flags : {0, MSGBOX_ESC_ONLY}) {
        w.flags = flags;
        headless_mouse(10, 10, HOST_LEFT);
        headless_mouse(10, 10, 0);
        headless_mouse(10, 10, HOST_RIGHT, 0, 100);
        headless_mouse(10, 10, 0, 0, 50);
        headless_key('k', 0, 50);
        uint64_t start = host_clock_ms();
        EXPECT_EQ(msgbox("Click", &w), 27) << int(flags);
        EXPECT_EQ(host_clock_ms() - start, 150u);  // once the button is up
        // The box took its clicks: the screen below sees neither.
        EXPECT_EQ(next_key(), 'k') << int(flags);
    }
}

TEST_F(DialogTest, AClickOnTheBoxIsNotLeftForTheScreenBelow)
{
    headless_bytes("\x1b[<0;12;12M\x1b[<0;12;12m");  // press and release at once
    headless_key('q', 0, 10);
    headless_key('k', 0, 10);
    EXPECT_EQ(msgbox("Click", &w), 'q');
    EXPECT_EQ(next_key(), 'k');
}

TEST_F(DialogTest, CountDownShowsTheSecondsLeftAndCloses)
{
    SCR_timeout = 60;
    w.flags = MSGBOX_TIMED;
    look_after(2500);
    look_after(50000);
    uint64_t start = host_clock_ms();
    EXPECT_EQ(msgbox("Wait", &w), 0);
    EXPECT_EQ(host_clock_ms() - start, 60000u);
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(shown(0, w.x0, w.y1, 5),
              "\xC0\xC4"
              "58\xC4");
    EXPECT_EQ(shown(1, w.x0, w.y1, 5),
              "\xC0\xC4\xC4"
              "8\xC4");
    EXPECT_EQ(attr_shown(1, w.x0 + 3, w.y1), 0x70);
}

TEST_F(DialogTest, CountDownStaysInsideANarrowBox)
{
    SCR_timeout = 2;
    w.flags = MSGBOX_TIMED;
    init_windim(&w, {70, 5, 0, 0, 1, 0x70, 0x7F, 0, MSGBOX_TIMED, -1});
    EXPECT_EQ(msgbox("", &w), 0);  // frame only: three columns
    EXPECT_EQ(w.x1, 72);
    EXPECT_EQ(headless_text(70, 7, 4), "    ");  // nothing left beside it
}

TEST_F(DialogTest, NoCountDownWithoutATimeout)
{
    SCR_timeout = 0;
    w.flags = MSGBOX_TIMED;
    look_after(500000);
    headless_key('k');
    EXPECT_EQ(msgbox("Wait", &w), 'k');
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(shown(0, w.x0, w.y1, 5), "\xC0\xC4\xC4\xC4\xC4");
}

TEST_F(DialogTest, RefusedBoxes)
{
    EXPECT_EQ(msgbox(nullptr, &w), -5);
    std::string wide(79, 'x');
    EXPECT_EQ(msgbox(wide.c_str(), &w), -2);
    init_windim(&w, {60, 5, 0, 0, 1, 0x70, 0x7F, 1, -1});
    EXPECT_EQ(msgbox("A text too wide for column 60", &w), -2);
    EXPECT_EQ(headless_text(60, 5, 5), "     ");
    EXPECT_EQ(SCR_title_style, 0);
}

class InputBoxTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        std::strcpy(buffer, "abc");
        field = edit_field{};
        field.flags = EF_ANY;
        field.buffer = buffer;
        field.width = 20;
        field.help = "Some help";
        field.help_win = &w;
        init_windim(&w, {10, 5, 0, 0, 1, 0x57, 0x5E, 1, 1, -1});
    }
    char buffer[32];
    edit_field field;
};

TEST_F(InputBoxTest, SizesTheBoxAndPlacesTheFieldAfterThePrompt)
{
    look_after(0);
    headless_keys(std::array<uint16_t, 2>{'x', 13});
    int result = input_box("Name:", "Rename", &field, &w);
    // Prompt 5 + field 20 + 3 for the frame + 2 for a prompt.
    EXPECT_EQ(w.x1, 10 + 30);
    EXPECT_EQ(w.y1, 5 + 4);
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(shown(0, 12, 7, 6), "Name: ");
    EXPECT_EQ(attr_shown(0, 12, 7), 0x5E);
    EXPECT_EQ(field.col, 8);  // window-relative: after the prompt and a space
    EXPECT_EQ(field.row, 2);
    EXPECT_EQ(shown(0, 40 - 21, 9, 21), "\xB4 F1=Help Esc=abort \xC3");
    EXPECT_EQ(shown(0, 21, 5, 10), "\xB4 Rename \xC3");
    EXPECT_EQ(result, static_cast<int>(std::strlen(buffer)));
    EXPECT_EQ(headless_text(10, 5, 32), std::string(32, ' '));
}

TEST_F(InputBoxTest, EscWithoutTheAbortOptionActsAsEnter)
{
    w.flags = 0;
    field.help = nullptr;
    look_after(0);
    headless_key(27);
    EXPECT_EQ(input_box("Multi\nline:", nullptr, &field, &w), 3);
    EXPECT_STREQ(buffer, "abc");
    // Two prompt lines; the field follows the last, which is the wider.
    EXPECT_EQ(w.x1, 10 + 5 + 20 + 3 + 2);
    EXPECT_EQ(w.y1, 5 + 1 + 4);
    EXPECT_EQ(shown(0, 11, w.y1, 29), std::string(29, '\xC4'));  // no label
    w.flags = 1;
    headless_key(27);
    EXPECT_EQ(input_box("Multi\nline:", nullptr, &field, &w), KB_ESC);
}

TEST_F(InputBoxTest, RefusesABoxOffTheScreen)
{
    init_windim(&w, {60, 5, 0, 0, 1, 0x57, 0x5E, 1, 1, -1});
    EXPECT_EQ(input_box("A long prompt:", nullptr, &field, &w), -2);
}

}  // namespace
