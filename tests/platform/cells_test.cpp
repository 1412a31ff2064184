/*
 * Checks how cell positions map to addresses in the screen buffer, which positions are refused
 * with a null pointer, and how far a clear reaches.
 */
#include "platform/cells.h"

#include <gtest/gtest.h>

namespace {

// A 100 x 30 screen for one test; the size before comes back after it.
class Cells : public ::testing::Test {
protected:
    void SetUp() override
    {
        SCR_max_cols = 100;
        SCR_max_rows = 30;
        video_clear();
    }
    void TearDown() override
    {
        SCR_max_cols = cols;
        SCR_max_rows = rows;
    }

private:
    // Read when the fixture is constructed, which is before SetUp changes the globals, so TearDown
    // has the earlier size to put back.
    uint8_t cols = SCR_max_cols, rows = SCR_max_rows;
};

}  // namespace

TEST_F(Cells, CellsLieRowByRowInTheScreenWidth)
{
    EXPECT_EQ(vid_cell(1, 1), SCR_vid_address);
    EXPECT_EQ(vid_cell(3, 2), SCR_vid_address + (100 + 2) * 2);
    EXPECT_EQ(vid_cell(100, 30), SCR_vid_address + (100 * 30 - 1) * 2);
}

TEST_F(Cells, NoCellOffTheScreen)
{
    const int off[][2] = {{0, 1}, {1, 0}, {101, 1}, {1, 31}, {-1, 5}, {256, 256}};
    for (const auto &xy : off)
        EXPECT_EQ(vid_cell(xy[0], xy[1]), nullptr) << xy[0] << ", " << xy[1];
}

TEST_F(Cells, ClearingBlanksTheLargestScreenInLightGrey)
{
    // The marked cell lies outside the 100 x 30 screen set before the clear, so clearing only the
    // current size would leave it behind.
    SCR_max_cols = SCR_max_rows = 255;
    uint8_t *last = vid_cell(255, 255);
    last[0] = 'A';
    last[1] = 0x1E;
    SCR_max_cols = 100;
    SCR_max_rows = 30;
    video_clear();
    for (int i = 0; i < 255 * 255; i++) {
        ASSERT_EQ(SCR_vid_address[i * 2], ' ') << i;
        ASSERT_EQ(SCR_vid_address[i * 2 + 1], 0x07) << i;
    }
}
