/*
 * Scripts pointer reports on the headless backend and checks what the mouse layer makes of them:
 * cell and virtual positions, held buttons, modifiers, press and release counts, and waits. The
 * layer keeps its state in globals, so each test begins with start(), which puts in a new backend.
 * A scripted report changes nothing until the input is polled; settle() does that, and other tests
 * leave it to the call being checked, such as get_mickeys or readkeyw.
 */
#include "ui/mouse.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/backend.h"
#include "ui/keybd.h"

namespace {

// The backend must be in place before mouse_init looks for a mouse; with false it finds none and
// mbuttons stays 0.
void start(bool mouse = true)
{
    host_use_headless(80, 25, false, mouse);
    mouse_init();
}

// Takes every scripted report that is ready now.
void settle() { kb_service(); }

}  // namespace

TEST(Mouse, PresentWithTheTerminalsReports)
{
    start();
    EXPECT_EQ(mbuttons, 3);
    EXPECT_EQ(mtox, 8);
    EXPECT_EQ(mtoy, 8);
    int16_t v, t, irq;
    EXPECT_EQ(get_mouse_version(&v, &t, &irq), 0);
    mouse_deinit();
    EXPECT_EQ(any_pressed(), 0);
    mouse_deinit();  // twice is harmless
}

TEST(Mouse, WithoutReportsEverythingIsANoOp)
{
    start(false);
    EXPECT_EQ(mouse_reset(), 0);
    EXPECT_EQ(mbuttons, 0);
    headless_mouse(5, 5, HOST_LEFT);
    settle();
    EXPECT_EQ(any_pressed(), 0);
    EXPECT_EQ(mouse_wait(7), 7);  // at once
    EXPECT_EQ(mousex, 0);
    int16_t v, t, irq;
    EXPECT_EQ(get_mouse_version(&v, &t, &irq), -1);
    EXPECT_EQ(set_subroutine(0x1F, mouse_fcnptr), 0);
}

// No mouse_init follows the second switch, so the backend change itself has to clear the position
// and the held button.
TEST(Mouse, ASwitchToTheHeadlessBackendForgetsTheMouse)
{
    start();
    headless_mouse(5, 7, HOST_LEFT);
    settle();
    host_use_headless(80, 25);
    EXPECT_EQ(mbuttons, 0);
    EXPECT_EQ(mousex, 0);
    EXPECT_EQ(mousey, 0);
    EXPECT_EQ(lb_pressed(), 0);
}

// Cells count from 1, virtual coordinates from 0 in steps of 8: column 80 gives (80 - 1) * 8 =
// 632, row 25 gives 24 * 8 = 192.
TEST(Mouse, CellsAndVirtualCoordinates)
{
    start();
    set_mouse_xy(0, 0);
    int16_t x = -1, y = -1;
    get_mouse_xy(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(mousex, 1);
    EXPECT_EQ(mousey, 1);
    headless_mouse(80, 25, 0);
    settle();
    EXPECT_EQ(vmousex, 632);
    EXPECT_EQ(vmousey, 192);
    EXPECT_EQ(mousex, 80);
    EXPECT_EQ(mousey, 25);
}

TEST(Mouse, MotionCountersCountNewCellsOnly)
{
    start();
    set_mouse_xy(0, 0);
    headless_mouse(4, 1, 0);
    headless_mouse(4, 1, 0);  // repeated for the same cell
    headless_mouse(4, 3, 0);
    int16_t h, v;
    // Three columns and two rows at 8 counts a cell give 24 and 16. Reading sets both counters
    // back to zero, so the second call gets nothing.
    get_mickeys(&h, &v);
    EXPECT_EQ(h, 24);
    EXPECT_EQ(v, 16);
    get_mickeys(&h, &v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);
}

TEST(Mouse, ModifiersAtTheLastButtonEventClearedByMovement)
{
    start();
    headless_mouse(10, 10, 0);
    headless_mouse(10, 10, HOST_LEFT, HOST_CTRL);
    settle();
    EXPECT_NE(mouse_ctrl, 0);
    EXPECT_EQ(mouse_shift, 0);
    EXPECT_EQ(mouse_alt, 0);
    // The release is a button event too, so its Shift and Alt replace the Ctrl held at the press.
    headless_mouse(10, 10, 0, HOST_SHIFT | HOST_ALT);
    settle();
    EXPECT_NE(mouse_shift, 0);
    EXPECT_NE(mouse_alt, 0);
    EXPECT_EQ(mouse_ctrl, 0);
    headless_mouse(11, 10, 0);
    settle();
    EXPECT_EQ(mouse_shift, 0);
    EXPECT_EQ(mouse_alt, 0);
}

TEST(Mouse, ALostReleaseCannotHangMouseWait)
{
    start();
    headless_bytes("\x1b[<2;5;5M");        // right press; its release is lost
    headless_bytes("\x1b[<35;6;5M", 100);  // the next motion report holds nothing
    // Only the press is due yet. The motion report comes 100 ms later, so mouse_wait has to run
    // the headless clock on to 100 to meet it.
    settle();
    EXPECT_EQ(rb_pressed(), HOST_RIGHT);
    EXPECT_EQ(mouse_wait(HOST_RIGHT), HOST_RIGHT);
    EXPECT_EQ(host_clock_ms(), 100u);
    EXPECT_EQ(any_pressed(), 0);
}

// A terminal that never sends a release must not freeze the keyboard: a
// key or another press ends the wait for it.
TEST(Mouse, AKeyOrAnotherPressEndsTheWaitForAReleaseThatNeverComes)
{
    // The child process keeps a hang out of the test run: alarm would kill it, which is not exit
    // code 0. Codes 3 and 4 tell whether the key or the second press failed to end the wait.
    EXPECT_EXIT(
        {
            alarm(5);  // today's wait would never end
            start();
            headless_bytes("\x1b[<0;5;5M");  // left press, never released
            headless_key(KEY_ESC, 0, 100);
            const bool key_ends = readkeyw() == KEY_LCLICK && readkeyw() == KEY_ESC && any_pressed() == 0;
            headless_bytes("\x1b[<0;7;5M");       // left press
            headless_bytes("\x1b[<0;8;5M", 100);  // pressed again: the release was lost
            headless_bytes("\x1b[<0;8;5m", 100);
            const bool press_ends = readkeyw() == KEY_LCLICK && readkeyw() == KEY_LCLICK && any_pressed() == 0;
            std::_Exit(!key_ends ? 3 : !press_ends ? 4 : 0);
        },
        ::testing::ExitedWithCode(0),
        "");
}

TEST(Mouse, PressAndReleaseInformation)
{
    start();
    headless_mouse(3, 2, 0);
    headless_mouse(3, 2, HOST_LEFT);
    headless_mouse(3, 2, 0);
    headless_mouse(4, 2, HOST_LEFT);
    settle();
    int16_t count, x, y;
    // Both presses count, at columns 3 and 4, and the position is the last one's: (4 - 1) * 8 =
    // 24. The only release was at column 3, hence 16 below.
    EXPECT_EQ(mouse_make(0, &count, &x, &y), HOST_LEFT);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(x, 24);
    EXPECT_EQ(y, 8);
    mouse_make(0, &count, &x, &y);
    EXPECT_EQ(count, 0);  // counted since the last call
    mouse_break(0, &count, &x, &y);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, 16);
}

TEST(Mouse, AnEventRoutineOfTheCaller)
{
    start();
    // Static because a lambda passed as a plain function pointer cannot capture locals.
    static uint16_t seen_mask;
    static int calls;
    calls = 0;
    set_subroutine(0x02, [](uint16_t mask, uint16_t, int16_t, int16_t) {
        seen_mask = mask;
        calls++;
    });
    headless_mouse(2, 2, 0);  // movement only: not in the mask
    headless_mouse(3, 2, HOST_LEFT);
    settle();
    EXPECT_EQ(calls, 1);
    // The mask 0x02 only decides whether the routine is called; the routine is then told of
    // everything that happened in that report.
    EXPECT_EQ(seen_mask, 0x03);  // moved and left press together
}
