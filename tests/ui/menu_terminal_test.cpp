// The menus worked with keys and the mouse in a real terminal (tmux).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/tmux_harness.h"

namespace {

// A left click at a 1-based cell as an SGR mouse report: the press, then a
// moment later the release.
void click(tmux_session &s, int x, int y)
{
    auto report = [](int x, int y, char end) {
        std::string r = "\x1b[<0;" + std::to_string(x) + ";" + std::to_string(y) + end;
        std::string hex;
        char byte[3];
        for (unsigned char c : r) {
            snprintf(byte, sizeof byte, "%02x", c);
            hex += byte;
        }
        return hex;
    };
    tmux_send_hex(s, report(x, y, 'M'));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    tmux_send_hex(s, report(x, y, 'm'));
}

TEST(MenuTerminal, PopupWithKeysAndMouse)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    tmux_session s;
    ASSERT_TRUE(tmux_start(s, tmux_program("menu_demo"), 80, 25));
    ASSERT_TRUE(tmux_wait_for(s, "Save As ..."));
    // The menu's top corners join the double line it stands on.
    EXPECT_NE(tmux_capture(s).find("\u2564\u2500\u2500\u2500\u2500\u2524 Demo \u251c"), std::string::npos);
    tmux_send_keys(s, "Down Down Enter");
    EXPECT_TRUE(tmux_wait_for(s, "result=3 "));
    tmux_send_keys(s, "F1");
    EXPECT_TRUE(tmux_wait_for(s, "result=6 "));
    click(s, 14, 10);  // Exit
    EXPECT_TRUE(tmux_wait_for(s, "result=5 "));
    tmux_send_keys(s, "Escape");
    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tmux_modes(s), TMUX_MODES_NORMAL);
}

TEST(MenuTerminal, MenuBarWithKeysAndMouse)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    tmux_session s;
    ASSERT_TRUE(tmux_start(s, tmux_program("menu_demo") + " bar", 80, 25));
    ASSERT_TRUE(tmux_wait_for(s, "Help"));
    tmux_send_keys(s, "M-e");
    ASSERT_TRUE(tmux_wait_for(s, "Paste"));
    tmux_send_keys(s, "Right Enter");
    EXPECT_TRUE(tmux_wait_for(s, "result=512 "));
    click(s, 38, 2);  // Edit
    ASSERT_TRUE(tmux_wait_for(s, "Paste"));
    click(s, 40, 5);  // Copy
    EXPECT_TRUE(tmux_wait_for(s, "result=257 "));
    tmux_send_keys(s, "q");
    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tmux_modes(s), TMUX_MODES_NORMAL);
}

}  // namespace
