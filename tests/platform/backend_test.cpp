// Requests to quit on the headless backend; each case ends its program, so
// it runs in a child.
#include "platform/backend.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>

#include "platform/cells.h"

#include "ui/keybd.h"

namespace {

using ::testing::KilledBySignal;

int calls = 0;

void note_quit(int sig) { std::fprintf(stderr, "quit on %s, call %d\n", sig == SIGHUP ? "HUP" : "TERM", ++calls); }

// Asks again and waits, as a clean-up that wanted an answer would.
void note_and_wait(int sig)
{
    note_quit(sig);
    host_request_quit(SIGTERM);
    host_wait_event(-1);
    std::fprintf(stderr, "the wait returned\n");
}

// What the backend showed when the registered reset ran.
struct at_reset {
    int runs = 0;
    uint8_t cols = 0;
    int pending = -1;
    uint8_t first_cell = 0;
} seen;

void note_reset()
{
    seen.runs++;
    seen.cols = host_detect().cols;
    seen.pending = headless_pending();
    seen.first_cell = SCR_vid_address[0];
}

}  // namespace

TEST(HeadlessSwitch, RunsEachRegisteredResetOnTheClearedBackend)
{
    host_use_headless(80, 25);
    headless_on_reset(note_reset);
    headless_key('a');
    SCR_vid_address[0] = 'X';
    host_use_headless(100, 30);
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.cols, 100);
    EXPECT_EQ(seen.pending, 0);
    EXPECT_EQ(seen.first_cell, ' ');
    host_use_headless(80, 25);
    EXPECT_EQ(seen.runs, 2);
}

TEST(QuitRequest, WithoutAHandlerEndsAtTheWaitAsTheSignal)
{
    EXPECT_EXIT(
        {
            host_use_headless(80, 25);
            host_request_quit(SIGTERM);
            readkeyw();
        },
        KilledBySignal(SIGTERM),
        "");
}

TEST(QuitRequest, TheHandlerRunsAtTheNextWaitBeforeAnyInput)
{
    EXPECT_EXIT(
        {
            host_use_headless(80, 25);
            host_on_quit(note_quit);
            headless_key('a');
            host_request_quit(SIGHUP);
            host_event ev;
            // Reading what has arrived does not take the request.
            if (host_peek_event(&ev))
                std::fprintf(stderr, "key %c\n", ev.code);
            host_wait_event(-1);
            std::fprintf(stderr, "the wait returned\n");
        },
        KilledBySignal(SIGHUP),
        "^key a\nquit on HUP, call 1\n$");
}

TEST(QuitRequest, ARequestWhileTheHandlerRunsEndsAtItsWait)
{
    EXPECT_EXIT(
        {
            host_use_headless(80, 25);
            host_on_quit(note_and_wait);
            host_request_quit(SIGHUP);
            kb_wait(-1);
        },
        KilledBySignal(SIGTERM),
        "^quit on HUP, call 1\n$");
}
