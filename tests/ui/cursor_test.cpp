/*
 * Exercises the cursor shape and position calls and the spinner on the headless backend. The first
 * argument of cursor() picks the operation: 0 pushes position and shape on a stack, 1 restores
 * both, 2 only the position and 3 only the shape, while the others set a shape. The stack outlives
 * a call, so every test begins by switching to the headless backend, which empties it.
 */
#include "ui/cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "ui/keybd.h"
#include "ui/video.h"

namespace {

// Packs the start line into the high byte and the end line into the low one, so 6 and 7 read as
// 0x0607.
uint16_t shape()
{
    uint8_t s, e;
    host_get_cursor_shape(&s, &e);
    return static_cast<uint16_t>((s << 8) | e);
}

// The character and attribute of the cell (5, 5) at each wait for input.
std::string spinner_seen;
std::vector<uint8_t> spinner_attrs;
void note_spinner()
{
    spinner_seen += headless_text(5, 5, 1);
    spinner_attrs.push_back(headless_attr(5, 5));
}

}  // namespace

TEST(Cursor, FixedShapes)
{
    host_use_headless(80, 25);
    EXPECT_EQ(cursor(4), nullptr);
    EXPECT_EQ(shape(), 0x2000);
    cursor(7);
    EXPECT_EQ(shape(), 0x0407);
    for (uint8_t op : {5, 6, 8, 255}) {
        cursor(4);
        EXPECT_EQ(cursor(op), nullptr);
        EXPECT_EQ(shape(), 0x0607) << int(op);
    }
}

TEST(Cursor, SaveAndRestore)
{
    host_use_headless(80, 25);
    EXPECT_EQ(cursor(1), nullptr);  // nothing saved
    host_set_cursor_pos(10, 5);
    cursor_entry *e = cursor(0);
    ASSERT_NE(e, nullptr);
    // Rows and columns are saved counting from 0, the row in the high byte: column 10, row 5
    // becomes 0x0409.
    EXPECT_EQ(e->position, 0x0409);
    EXPECT_EQ(e->shape, 0x0607);
    cursor(4);
    host_set_cursor_pos(1, 1);
    EXPECT_EQ(cursor(1), e);
    EXPECT_EQ(shape(), 0x0607);
    uint8_t x, y;
    host_get_cursor_pos(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 5);

    // Halves of a restore.
    cursor(0);
    cursor(4);
    host_set_cursor_pos(2, 2);
    cursor(2);
    host_get_cursor_pos(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(shape(), 0x2000);
    // The shape saved here is still 0x2000, because the restore of the position alone left it;
    // that is what comes back after cursor(7).
    cursor(0);
    host_set_cursor_pos(3, 3);
    cursor(7);
    cursor(3);
    host_get_cursor_pos(&x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(shape(), 0x2000);
}

TEST(Cursor, ASwitchToTheHeadlessBackendEmptiesTheStack)
{
    host_use_headless(80, 25);
    cursor(0);
    host_use_headless(80, 25);
    EXPECT_EQ(cursor(1), nullptr);
}

TEST(Cursor, AFullStackOverwritesItsTop)
{
    host_use_headless(80, 25);
    // The stack holds ten entries. The eleventh save replaces the tenth, so column 10 is missing
    // from the restores below.
    for (int i = 1; i <= 11; i++) {
        host_set_cursor_pos(static_cast<uint8_t>(i), 1);
        cursor(0);
    }
    int expect[] = {11, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    for (int col : expect) {
        ASSERT_NE(cursor(2), nullptr);
        uint8_t x, y;
        host_get_cursor_pos(&x, &y);
        EXPECT_EQ(x, col);
    }
    EXPECT_EQ(cursor(1), nullptr);
}

TEST(Cursor, SpinnerTurnsUntilAKeyWaits)
{
    host_use_headless(80, 25);
    putcharxy('x', 0x1E, 5, 5);
    host_set_cursor_pos(5, 5);
    // The key comes after 250 ms. With steps of 100 ms the waits begin at 0, 100 and 200, hence
    // three spinner characters.
    headless_key('k', 0, 250);
    headless_on_wait(note_spinner);
    spin_cursor(100);
    EXPECT_EQ(host_clock_ms(), 250u);
    // A step at each wait, in the cell's own colours.
    EXPECT_EQ(spinner_seen, "|/-");
    EXPECT_EQ(spinner_attrs, std::vector<uint8_t>(3, 0x1E));
    // The spinner leaves a blank, not the 'x' that stood there.
    EXPECT_EQ(headless_text(5, 5, 1), " ");
    EXPECT_EQ(headless_attr(5, 5), 0x1E);
    EXPECT_EQ(shape(), 0x0607);
    EXPECT_EQ(kb_readkey(), 'k');  // the key stays for the caller
}
