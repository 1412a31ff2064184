/*
 * Draws boxes and windows on an 80 x 25 headless screen and reads the cells back to check them. A
 * typical test fills a windim with init_windim, hands it to draw_box or create_window, and then
 * compares characters, attributes and the console window. Tests of saving and closing copy the
 * whole screen with cells() first and expect the same bytes after the restore. Frame style, title
 * style, window and colours are global state, so the fixture resets them before each test.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "ui/conio.h"
#include "ui/video.h"

namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The screen is chosen first because the con_window call below depends on its dimensions.
        host_use_headless(80, 25);
        SCR_plain_frames = 0;
        SCR_title_style = 0;
        con_window(1, 1, SCR_max_cols, SCR_max_rows);
        con_textattr(0x07);
        con_clrscr();
    }

    static uint8_t ch(int x, int y) { return getcharxy(x, y); }
    static uint8_t attr(int x, int y) { return headless_attr(x, y); }
    static std::string text(int x, int y, int n) { return headless_text(x, y, n); }
    // Two pointers cannot be uint8_t elements, so the braces pick the range constructor and copy
    // all 80 * 25 * 2 = 4000 bytes.
    static std::vector<uint8_t> cells() { return {SCR_vid_address, SCR_vid_address + SCR_max_cols * SCR_max_rows * 2}; }
    // A screen where every cell differs from its neighbours.
    static void fill_pattern()
    {
        // Cells on a falling diagonal share a letter, but their attributes differ by 6: (1,2) is
        // 'D' with 9 and (2,1) is 'D' with 15. The mask keeps the attribute's top bit clear.
        for (int y = 1; y <= SCR_max_rows; ++y)
            for (int x = 1; x <= SCR_max_cols; ++x)
                putcharxy('A' + (x + y) % 26, (x * 7 + y) & 0x7F, x, y);
    }
};

TEST_F(ScreenTest, FrameCharactersOfEachStyle)
{
    struct Case {
        uint8_t border;
        int16_t plain;
        uint8_t h, v, ul, ur, ll, lr;
    };
    // Styles 1 to 4 combine single and double lines, 7 is a solid block, and '#' shows that
    // another value serves as the frame character itself. With plain frames on, the same styles
    // fall back to ASCII.
    for (Case c : {Case{1, 0, 196, 179, 218, 191, 192, 217},
                   Case{2, 0, 205, 179, 213, 184, 212, 190},
                   Case{3, 0, 196, 186, 214, 183, 211, 189},
                   Case{4, 0, 205, 186, 201, 187, 200, 188},
                   Case{7, 0, 219, 219, 219, 219, 219, 219},
                   Case{'#', 0, '#', '#', '#', '#', '#', '#'},
                   Case{1, 1, '-', '|', '.', '.', '`', '\''},
                   Case{4, 1, '=', '|', '.', '.', '`', '\''},
                   Case{7, 1, '.', '.', '.', '.', '.', '.'}}) {
        SCR_plain_frames = c.plain;
        windim w;
        // The list fills the fields in order: corners, border, frame attribute, window attribute,
        // shadow. The -1 ends it.
        init_windim(&w, {3, 2, 12, 6, c.border, 0x1F, 0x1E, 0, -1});
        EXPECT_EQ(draw_box(nullptr, &w), 1);
        SCOPED_TRACE(testing::Message() << "border " << int(c.border) << " plain " << c.plain);
        EXPECT_EQ(ch(4, 2), c.h);
        EXPECT_EQ(ch(11, 6), c.h);
        EXPECT_EQ(ch(3, 3), c.v);
        EXPECT_EQ(ch(12, 5), c.v);
        EXPECT_EQ(ch(3, 2), c.ul);
        EXPECT_EQ(ch(12, 2), c.ur);
        EXPECT_EQ(ch(3, 6), c.ll);
        EXPECT_EQ(ch(12, 6), c.lr);
        EXPECT_EQ(attr(3, 2), 0x1F);
        EXPECT_EQ(ch(4, 3), ' ');  // the interior is left alone
        EXPECT_EQ(attr(4, 3), 0x07);
    }
}

TEST_F(ScreenTest, DerivedAttributesAreWrittenBack)
{
    windim w;
    // A frame attribute of 0 is derived from the window's: 0x5E keeps its background 5 and takes
    // foreground 7, giving 0x57.
    init_windim(&w, {3, 2, 12, 6, 1, 0, 0x5E, -1});
    draw_box(nullptr, &w);
    EXPECT_EQ(w.ba, 0x57);
    con_textattr(0x1B);
    // With both attributes 0, the window takes the console's current 0x1B first, and the frame's
    // 0x17 is then derived from that.
    init_windim(&w, {3, 2, 12, 6, 1, -1});
    draw_box(nullptr, &w);
    EXPECT_EQ(w.wa, 0x1B);
    EXPECT_EQ(w.ba, 0x17);
}

TEST_F(ScreenTest, TitlesOfEachPlacement)
{
    // Columns 10 to 40: the decorated title (tleft, " Title ", tright) is 9
    // long, centred at 30 / 2 - 9 / 2 + 10 + 1.
    struct Case {
        uint8_t style;
        int x, y;
    };
    // A left title starts beside the corner, at 10 + 1 = 11; a right one starts at 40 - 9 = 31 and
    // ends in column 39. Styles 3 to 5 repeat the three placements on the bottom edge, and 6 lands
    // where 0 does.
    for (Case c : {Case{0, 22, 3},
                   Case{1, 11, 3},
                   Case{2, 31, 3},
                   Case{3, 22, 10},
                   Case{4, 11, 10},
                   Case{5, 31, 10},
                   Case{6, 22, 3}}) {
        con_clrscr();
        SCR_title_style = c.style;
        windim w;
        init_windim(&w, {10, 3, 40, 10, 1, 0x1F, 0x1E, -1});
        draw_box("Title", &w);
        SCOPED_TRACE(testing::Message() << "style " << int(c.style));
        // The list stops before tleft and tright, so they are 0 and the default marks 180 and 195
        // appear.
        EXPECT_EQ(ch(c.x, c.y), 180);
        EXPECT_EQ(text(c.x + 1, c.y, 7), " Title ");
        EXPECT_EQ(ch(c.x + 8, c.y), 195);
        EXPECT_EQ(attr(c.x + 3, c.y), 0x1F);
    }
}

TEST_F(ScreenTest, TitleThatDoesNotFitIsLeftOut)
{
    windim w;
    init_windim(&w, {10, 3, 19, 6, 1, 0x1F, 0x1E, -1});  // x1 - x0 = 9
    draw_box("Title", &w);                               // decorated length 9: not drawn
    EXPECT_EQ(text(10, 3, 10), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    // One column more makes x1 - x0 = 10, which exceeds 9, and the title starts at 10 / 2 - 9 / 2
    // + 10 + 1 = 12.
    init_windim(&w, {10, 3, 20, 6, 1, 0x1F, 0x1E, -1});
    draw_box("Title", &w);
    EXPECT_EQ(text(12, 3, 9), "\xB4 Title \xC3");
}

TEST_F(ScreenTest, NoFrameMeansNoTitleAndTheWholeRectangleIsTheWindow)
{
    windim w;
    init_windim(&w, {5, 5, 20, 8, 0, 0x1F, 0x1E, -1});
    // Starting from 1 proves that the 0 is written by the call.
    int status = 1;
    create_window("Title", 0, &status, &w);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(draw_box("Title", &w), 0);
    EXPECT_EQ(text(5, 5, 16), std::string(16, ' '));
    EXPECT_EQ(attr(5, 5), 0x1E);
    // Without a frame the console window is not inset by one cell on each side.
    EXPECT_EQ(con_win_left(), 5);
    EXPECT_EQ(con_win_top(), 5);
    EXPECT_EQ(con_win_right(), 20);
    EXPECT_EQ(con_win_bottom(), 8);
}

TEST_F(ScreenTest, ShadowDarkensTheCellsRightAndBelow)
{
    fill_pattern();
    std::vector<uint8_t> before = cells();
    windim w;
    init_windim(&w, {10, 5, 20, 9, 1, 0x1F, 0x1E, 1, -1});
    draw_box(nullptr, &w);
    // The box covers columns 10 to 20 and rows 5 to 9, so its shadow is row 10 from column 11 and
    // column 21 from row 6. Only the attribute changes there.
    for (int x = 11; x <= 21; ++x) {
        EXPECT_EQ(attr(x, 10), 0x08) << x;
        EXPECT_EQ(ch(x, 10), before[((10 - 1) * SCR_max_cols + x - 1) * 2]) << x;
    }
    for (int y = 6; y <= 10; ++y)
        EXPECT_EQ(attr(21, y), 0x08) << y;
    // The corners beside the shadow are not part of it.
    EXPECT_EQ(attr(10, 10), before[((10 - 1) * SCR_max_cols + 10 - 1) * 2 + 1]);
    // A cell's character is at ((y - 1) * columns + x - 1) * 2 and its attribute one byte later.
    EXPECT_EQ(attr(21, 5), before[((5 - 1) * SCR_max_cols + 21 - 1) * 2 + 1]);
}

TEST_F(ScreenTest, TheShadowMustFitOnTheScreen)
{
    fill_pattern();
    std::vector<uint8_t> before = cells();
    windim w;
    init_windim(&w, {70, 5, SCR_max_cols, 9, 1, 0x1F, 0x1E, 1, -1});
    // The box ends in the last column, so its shadow would need column 81.
    EXPECT_FALSE(valid_windim(&w));
    int status = 0;
    EXPECT_EQ(create_window(nullptr, WIN_SAVE, &status, &w), nullptr);
    EXPECT_EQ(status, -2);
    // draw_box makes the same check itself, and the comparison below shows that a refused box
    // changes no cell.
    EXPECT_EQ(draw_box(nullptr, &w), 0);
    EXPECT_EQ(cells(), before);

    init_windim(&w, {70, 5, SCR_max_cols, SCR_max_rows - 1, 1, 0x1F, 0x1E, 0, -1});
    EXPECT_TRUE(valid_windim(&w));
    w.shadow = 1;
    EXPECT_FALSE(valid_windim(&w));
    // Ending at column 79 leaves column 80 for the shadow.
    w.y1 = SCR_max_rows - 2;
    w.x1 = SCR_max_cols - 1;
    EXPECT_TRUE(valid_windim(&w));
    // Coordinates start at 1 and the second corner may not lie left of or above the first.
    for (auto corners : {std::initializer_list<int>{0, 1, 5, 5}, {5, 1, 4, 5}, {1, 0, 5, 5}, {1, 5, 5, 4}}) {
        init_windim(&w, corners);
        EXPECT_FALSE(valid_windim(&w));
    }
}

TEST_F(ScreenTest, NestedWindowsCloseBackToTheExactScreen)
{
    fill_pattern();
    // Window, cursor and colour differ from the fixture's, so their return after the last close
    // cannot come from defaults.
    con_window(3, 4, 60, 20);
    con_gotoxy(7, 2);
    con_textattr(0x2A);
    std::vector<uint8_t> before = cells();

    windim outer, inner;
    init_windim(&outer, {5, 3, 50, 15, 4, 0x1F, 0x1E, 1, -1});
    // The inner window sticks out of the outer one to the right and below, so closing it must
    // bring back both outer cells and bare pattern.
    init_windim(&inner, {20, 8, 70, 22, 1, 0x4F, 0x4E, 1, -1});
    int status = 1;
    saved_video *a = create_window("Outer", WIN_SAVE, &status, &outer);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(con_win_left(), 6);
    EXPECT_EQ(con_win_top(), 4);
    EXPECT_EQ(con_win_right(), 49);
    EXPECT_EQ(con_win_bottom(), 14);
    EXPECT_EQ(con_getattr(), 0x1E);
    EXPECT_EQ(text(6, 4, 3), "   ");
    con_puts("inside");
    std::vector<uint8_t> with_outer = cells();

    saved_video *b = create_window(nullptr, WIN_SAVE, &status, &inner);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(cells(), with_outer);
    // Windows close in reverse order of opening. The inner save holds part of the outer window, so
    // restoring it last would paint that part back onto the screen.
    EXPECT_EQ(restore_video(b), 1);
    EXPECT_EQ(cells(), with_outer);
    EXPECT_EQ(con_win_left(), 6);
    // Six characters were written from column 1, so the cursor is back in column 7.
    EXPECT_EQ(con_wherex(), 7);
    EXPECT_EQ(con_getattr(), 0x1E);

    EXPECT_EQ(restore_video(a), 1);
    EXPECT_EQ(cells(), before);
    EXPECT_EQ(con_win_left(), 3);
    EXPECT_EQ(con_win_top(), 4);
    EXPECT_EQ(con_win_right(), 60);
    EXPECT_EQ(con_win_bottom(), 20);
    EXPECT_EQ(con_wherex(), 7);
    EXPECT_EQ(con_wherey(), 2);
    EXPECT_EQ(con_getattr(), 0x2A);
    EXPECT_EQ(restore_video(nullptr), 0);
}

TEST_F(ScreenTest, WindowOptions)
{
    fill_pattern();
    windim w;
    init_windim(&w, {5, 5, 20, 10, 1, 0x1F, 0x1E, -1});
    uint8_t inside = ch(8, 7);
    int status = 1;
    // The null result goes with status 0 here, so callers must tell success by the status and not
    // by the pointer.
    EXPECT_EQ(create_window(nullptr, WIN_NOCLEAR, &status, &w), nullptr);  // not saved
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ch(8, 7), inside);
    EXPECT_EQ(ch(5, 5), 218);
    EXPECT_EQ(save_video(0, 1, 5, 5), nullptr);
    EXPECT_EQ(save_video(1, 1, SCR_max_cols + 1, 5), nullptr);
}

TEST_F(ScreenTest, AFrameWithNothingInsideClearsNothingElse)
{
    fill_pattern();
    windim w;
    // The frame fills all 2 x 2 cells. Its interior would run from column 11 back to column 10,
    // and clearing it must not touch the surroundings.
    init_windim(&w, {10, 5, 11, 6, 1, 0x1F, 0x1E, -1});
    std::vector<uint8_t> before = cells();
    int status = 1;
    create_window(nullptr, 0, &status, &w);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ch(10, 5), 218);
    EXPECT_EQ(ch(11, 6), 217);
    // Only the four corner cells changed.
    std::vector<uint8_t> expected = before;
    // The four corners are taken from the live screen, so the comparison below tests every other
    // cell.
    for (int y = 5; y <= 6; ++y)
        for (int x = 10; x <= 11; ++x)
            for (int i = 0; i < 2; ++i)
                expected[((y - 1) * SCR_max_cols + x - 1) * 2 + i] = vid_cell(x, y)[i];
    EXPECT_EQ(cells(), expected);
}

TEST_F(ScreenTest, WholeScreenSaveIsRestoredOnce)
{
    fill_pattern();
    std::vector<uint8_t> before = cells();
    saved_video *sv = save_screen();
    ASSERT_NE(sv, nullptr);
    EXPECT_EQ(sv->x1, SCR_max_cols);
    EXPECT_EQ(sv->y1, SCR_max_rows);
    con_clrscr();
    EXPECT_EQ(restore_screen(), 1);
    EXPECT_EQ(cells(), before);
    con_clrscr();
    // The first restore used up the save; a second one reports 0 and leaves the cleared screen as
    // it is.
    EXPECT_EQ(restore_screen(), 0);
    EXPECT_EQ(ch(1, 1), ' ');
}

TEST_F(ScreenTest, WindimListsStopAtTheFirstNegativeValue)
{
    windim w;
    // The filler shows that the zeros found below were written by init_windim.
    std::memset(&w, 0xAA, sizeof w);
    // The negative value that stops the list is returned, the 5 behind it is ignored, and fields
    // not reached become 0.
    EXPECT_EQ(init_windim(&w, {1, 2, 3, -7, 5}), -7);
    EXPECT_EQ(w.x0, 1);
    EXPECT_EQ(w.y0, 2);
    EXPECT_EQ(w.x1, 3);
    EXPECT_EQ(w.y1, 0);
    EXPECT_EQ(w.border, 0);
    EXPECT_EQ(w.tright, 0);
    // Unlike init_windim, set_windim leaves the fields not reached as they were, so x1 is still 3.
    EXPECT_EQ(set_windim(&w, {9, 8, -1}), -1);
    EXPECT_EQ(w.x0, 9);
    EXPECT_EQ(w.y0, 8);
    EXPECT_EQ(w.x1, 3);
    EXPECT_EQ(init_windim(&w, {300}), 0);  // truncated to 8 bits
    EXPECT_EQ(w.x0, 300 & 0xFF);
}

TEST_F(ScreenTest, CalcWidlenLeavesABlankColumnEachSide)
{
    windim w;
    init_windim(&w, {10, 5, 0, 0, 1, -1});
    EXPECT_EQ(calc_widlen(&w, 4, 20), 1);
    // The frame stands in columns 10 and 33, which leaves 22 columns inside for 20 of text.
    EXPECT_EQ(w.x1, 10 + 20 + 2 + 1);
    EXPECT_EQ(w.y1, 5 + 4 - 1 + 2);
    w.border = 0;
    EXPECT_EQ(calc_widlen(&w, 4, 20), 0);
    EXPECT_EQ(w.x1, 31);
    EXPECT_EQ(w.y1, 8);
}

TEST_F(ScreenTest, Centring)
{
    // 80 / 2 - 10 / 2 + 1 = 36.
    EXPECT_EQ(hcenterstr("0123456789", 3), 36);
    EXPECT_EQ(text(36, 3, 10), "0123456789");
    // Ten characters do not fit in nine columns, so the call returns -1 and writes nothing.
    con_window(1, 1, 9, 5);
    EXPECT_EQ(hcenterstr("0123456789", 2), -1);
    EXPECT_EQ(text(1, 2, 9), std::string(9, ' '));
    EXPECT_EQ(centerstr("0123456789"), -1);

    con_window(11, 11, 30, 20);             // 20 x 10
    EXPECT_EQ(vcenterstr("ab\ncd", 4), 4);  // 10 / 2 - 2 / 2
    EXPECT_EQ(text(14, 14, 2), "ab");
    // The line feed moves down without returning to column 4, so "cd" goes on where "ab" ended.
    EXPECT_EQ(text(16, 15, 2), "cd");
    EXPECT_EQ(centerstr("xyz"), 5);
    EXPECT_EQ(text(20, 15, 3), "xyz");  // window column 20 / 2 - 3 / 2 + 1 = 10
}

}  // namespace
