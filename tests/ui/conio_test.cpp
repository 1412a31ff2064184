/*
 * Writes through the console window routines on a headless 80 by 25 screen and reads back the
 * cells, colours, cursor and bell count. The fixture starts each test with a full-screen window
 * cleared in 0x07, since window, colour and cursor are state shared by all the calls. Cursor
 * positions count from the window's corner, while the headless readers take screen positions, so
 * the two differ once a test narrows the window.
 */
#include "ui/conio.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "ui/video.h"

namespace {

class ConioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_use_headless(80, 25);
        con_window(1, 1, SCR_max_cols, SCR_max_rows);
        con_textattr(0x07);
        con_clrscr();
    }
};

TEST_F(ConioTest, OutputWrapsAtTheRightEdgeAndScrollsAtTheBottom)
{
    con_window(11, 5, 15, 7);  // 5 columns, 3 rows
    con_textattr(0x1E);
    con_clrscr();
    // Five characters fill the first row and three go to the second, which leaves the cursor in
    // column 4.
    con_puts("abcdefgh");
    EXPECT_EQ(headless_text(11, 5, 5), "abcde");
    EXPECT_EQ(headless_text(11, 6, 5), "fgh  ");
    EXPECT_EQ(con_wherex(), 4);
    EXPECT_EQ(con_wherey(), 2);
    EXPECT_EQ(headless_attr(11, 5), 0x1E);
    EXPECT_EQ(headless_text(10, 5, 1), " ");  // nothing outside the window
    EXPECT_EQ(headless_attr(16, 5), 0x07);

    // With the first eight this makes 17 characters for 15 cells, so "abcde" scrolls out and "pq"
    // starts the last row.
    con_puts("ijklmnopq");  // fills the last row: the window scrolls
    EXPECT_EQ(headless_text(11, 5, 5), "fghij");
    EXPECT_EQ(headless_text(11, 6, 5), "klmno");
    EXPECT_EQ(headless_text(11, 7, 5), "pq   ");
    EXPECT_EQ(con_wherey(), 3);
}

TEST_F(ConioTest, LineFeedKeepsTheColumnAndCarriageReturnGoesToTheFirst)
{
    con_window(3, 3, 20, 10);
    // The first line feed leaves "cd" in column 3. Backspace only moves: two of them return to
    // 'e', which 'X' then replaces.
    con_puts("ab\ncd\n\ref\b\bX");
    EXPECT_EQ(headless_text(3, 3, 4), "ab  ");
    EXPECT_EQ(headless_text(3, 4, 4), "  cd");
    EXPECT_EQ(headless_text(3, 5, 4), "Xf  ");
}

TEST_F(ConioTest, MessageTextsShowPercentPairsAsOne)
{
    con_putmsg("100%% done, 5% left %");
    EXPECT_EQ(headless_text(1, 1, 20), "100% done, 5% left %");
    con_gotoxy(1, 2);
    // The count is of characters shown: four of "%d%%", the bar and three for the padded 7.
    EXPECT_EQ(con_printf("%s|%3d", "%d%%", 7), 8);  // arguments are never formats
    EXPECT_EQ(headless_text(1, 2, 8), "%d%%|  7");
}

TEST_F(ConioTest, MarkedTextShowsEveryByteAsItsCharacter)
{
    const std::string outside = "\n\r\b\a\x10\x1B%%";
    const std::string marked = "<" + con_glyphs(outside) + ">";
    // Eight characters and two brackets: the marking adds no width.
    EXPECT_EQ(con_text_width(marked.c_str()), 10);
    int bells = headless_bells();
    con_gotoxy(1, 2);
    con_puts(marked.c_str());
    EXPECT_EQ(headless_text(1, 2, 11), "<" + outside + "> ");
    con_gotoxy(1, 3);
    con_putmsg(marked.c_str());  // a box text: the pair shows as one '%'
    EXPECT_EQ(headless_text(1, 3, 10), "<" + outside.substr(0, 6) + "%> ");
    EXPECT_EQ(headless_bells(), bells);
    EXPECT_EQ(con_wherey(), 3);
}

TEST_F(ConioTest, CursorMovesOnlyInsideTheWindow)
{
    con_window(5, 5, 14, 9);
    con_gotoxy(10, 5);
    EXPECT_EQ(con_wherex(), 10);
    // A move outside the 10 by 5 window is dropped whole, not cut to the edge, so the cursor stays
    // at (10, 5).
    con_gotoxy(11, 1);
    con_gotoxy(1, 6);
    EXPECT_EQ(con_wherex(), 10);
    EXPECT_EQ(con_wherey(), 5);
    con_window(0, 1, 5, 5);  // off the screen: ignored
    EXPECT_EQ(con_win_left(), 5);
    EXPECT_EQ(con_win_bottom(), 9);
}

TEST_F(ConioTest, ClearToEndOfLine)
{
    con_window(2, 2, 9, 3);
    con_puts("abcdefgh");
    // Window column 3 is screen column 4, so the clearing covers screen columns 4 to 9 and stops
    // short of 10.
    con_gotoxy(3, 1);
    con_textattr(0x4E);
    con_clreol();
    EXPECT_EQ(headless_text(2, 2, 8), "ab      ");
    EXPECT_EQ(headless_attr(4, 2), 0x4E);
    EXPECT_EQ(headless_attr(10, 2), 0x07);
    EXPECT_EQ(con_wherex(), 3);
}

TEST_F(ConioTest, LineInputEchoesEditsAndStopsAtItsRoom)
{
    const uint16_t keys[] = {'a', 'b', 8, 'c', 'd', 'e', 13};
    headless_keys(keys);
    char buf[6];
    // The first byte gives the room, the second receives the length, and the text follows from the
    // third.
    buf[0] = 3;  // room for two characters and the end of the line
    EXPECT_STREQ(con_gets(buf), "ac");
    EXPECT_EQ(buf[1], 2);
    EXPECT_EQ(headless_text(1, 1, 3), "ac ");
    EXPECT_EQ(headless_bells(), 2);  // 'd' and 'e' did not fit
    EXPECT_EQ(con_wherex(), 3);
}

}  // namespace
