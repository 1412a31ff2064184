/*
 * Checks the text-screen routines against an in-memory headless display. Each test first calls
 * host_use_headless to set up its screen, draws through the video calls, then reads back
 * characters and attributes from SCR_vid_address or the headless helpers. Screen, cursor and
 * unhilite_attr are shared global state, so that setup call keeps one test's output from reaching
 * the next.
 */
#include "ui/video.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/backend.h"
#include "ui/cursor.h"

TEST(Video, DetectionFollowsTheDisplay)
{
    host_use_headless(132, 50);
    EXPECT_EQ(SCR_max_cols, 132);
    EXPECT_EQ(SCR_max_rows, 50);
    EXPECT_EQ(SCR_mono, 0);
    EXPECT_EQ(get_vidmode(), 3);
    EXPECT_TRUE(scr_blinking());
    EXPECT_EQ(SCR_plain_frames, 0);
    host_use_headless(80, 25, true);
    EXPECT_EQ(SCR_mono, 1);
    EXPECT_EQ(SCR_plain_frames, 1);
    EXPECT_EQ(get_vidmode(), 7);
    EXPECT_EQ(set_vidmode(3), 7);  // a terminal keeps its mode
    scr_blink(0);
    EXPECT_FALSE(scr_blinking());
    reinit_video();
    EXPECT_TRUE(scr_blinking());
    // Without UTF-8 only the frames are plain; the colours stay.
    host_use_headless(80, 25, false, true, false);
    EXPECT_EQ(SCR_mono, 0);
    EXPECT_EQ(SCR_plain_frames, 1);
}

TEST(Video, CellsAreCharacterThenAttributeRowByRow)
{
    host_use_headless(80, 25);
    putcharxy('A', 0x1E, 3, 2);
    // Coordinates start at 1 and a cell takes two bytes: column 3, row 2 is cell 80 + 2 = 82, so
    // its character is at byte 164 and its attribute at 165.
    EXPECT_EQ(SCR_vid_address[(80 + 2) * 2], 'A');
    EXPECT_EQ(SCR_vid_address[(80 + 2) * 2 + 1], 0x1E);
    EXPECT_EQ(getcharxy(3, 2), 'A');
}

TEST(Video, PutstrxyRunsOnIntoTheNextRow)
{
    host_use_headless(80, 25);
    putstrxy("0123456789", 0x4E, 78, 5);
    EXPECT_EQ(headless_text(78, 5, 3), "012");
    EXPECT_EQ(headless_text(1, 6, 7), "3456789");
    EXPECT_EQ(headless_attr(7, 6), 0x4E);
    EXPECT_EQ(headless_attr(8, 6), 0x07);
    // The end of the screen ends the string: nothing is written past it.
    putstrxy("abcdef", 0x70, 79, 25);
    EXPECT_EQ(headless_text(79, 25, 2), "ab");
}

TEST(Video, Getstrxy)
{
    host_use_headless(80, 25);
    putstrxy("hello", 0x07, 10, 3);
    char buf[256];
    // The filler makes a missing terminator show up in the string comparisons.
    std::memset(buf, 'x', sizeof buf);
    getstrxy(buf, 10, 3, 5);
    EXPECT_STREQ(buf, "hello");
    getstrxy(buf, 10, 3, 0);
    EXPECT_STREQ(buf, "");
    // 255 characters and the terminator exactly fill buf.
    getstrxy(buf, 1, 1, 300);  // at most 255
    EXPECT_EQ(std::strlen(buf), 255u);
}

TEST(Video, HighlightBars)
{
    host_use_headless(80, 25);
    putstrxy("Soldiers", 0x13, 5, 4);
    hilitea(5, 4, 8, 0x70);
    EXPECT_EQ(headless_text(5, 4, 8), "Soldiers");
    for (int x = 5; x < 13; x++)
        EXPECT_EQ(headless_attr(x, 4), 0x70);
    EXPECT_EQ(headless_attr(13, 4), 0x07);

    uint8_t normal = 0x13;
    // The global is pointed at a local here, so it must be put back before the test returns or it
    // would dangle.
    uint8_t *old = unhilite_attr;
    unhilite_attr = &normal;
    // The hot position counts from 0: 5 + 2 puts the emphasis on column 7.
    unhilitea(5, 4, 8, 2, 0x1F);
    EXPECT_EQ(headless_attr(5, 4), 0x13);
    EXPECT_EQ(headless_attr(7, 4), 0x1F);
    EXPECT_EQ(headless_attr(12, 4), 0x13);
    // A hot position at or past n emphasises nothing.
    unhilitea(5, 4, 8, 8, 0x1F);
    for (int x = 5; x < 13; x++)
        EXPECT_EQ(headless_attr(x, 4), 0x13);
    EXPECT_EQ(headless_attr(13, 4), 0x07);
    unhilite_attr = old;
}

TEST(Video, ErrtoneSoundsAndLeavesTheCursorAsItWas)
{
    for (uint8_t start : {0x06, 0x20}) {
        host_use_headless(80, 25);
        host_set_cursor_pos(12, 7);
        host_set_cursor_shape(start, 7);
        errtone();
        // One bell on both passes also shows that host_use_headless resets the count.
        EXPECT_EQ(headless_bells(), 1);
        uint8_t x, y, s, e;
        host_get_cursor_pos(&x, &y);
        host_get_cursor_shape(&s, &e);
        EXPECT_EQ(x, 12);
        EXPECT_EQ(y, 7);
        EXPECT_EQ(s, start);
        EXPECT_EQ(e, 7);
        EXPECT_EQ(cursor(1), nullptr);  // the push was popped
    }
}
