// A form and an input box worked in a real terminal (tmux) with keys and
// the mouse: what the pane shows, what they return, and the terminal after.
#include <gtest/gtest.h>

#include "platform/tmux_harness.h"

namespace {

// A left click at a cell as SGR mouse reports: the press, then a moment
// later the release, as a hand makes them.
void left_click(tmux_session &s, int x, int y)
{
    std::string at = std::to_string(x) + ";" + std::to_string(y);
    for (const std::string &report : {"\x1b[<0;" + at + "M", "\x1b[<0;" + at + "m"}) {
        std::string hex;
        char b[3];
        for (unsigned char c : report) {
            std::snprintf(b, sizeof b, "%02x", c);
            hex += b;
        }
        tmux_send_hex(s, hex);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

TEST(FormsTerminal, FormAndInputBoxByKeysAndMouse)
{
    if (!tmux_available())
        GTEST_SKIP() << "tmux is not installed";
    tmux_session s;
    ASSERT_TRUE(tmux_start(s, tmux_program("form_demo"), 80, 25, "ESCDELAY=10"));
    ASSERT_TRUE(tmux_wait_for(s, "Base"));
    EXPECT_NE(tmux_capture(s).find("Name   Bob"), std::string::npos);

    tmux_send_keys(s, "End");
    tmux_send_keys(s, "BSpace");
    tmux_send_keys(s, "BSpace");
    tmux_send_keys(s, "BSpace");
    tmux_send_keys(s, "Al");
    ASSERT_TRUE(tmux_wait_for(s, "Name   Al "));
    // The terminal's cursor stands on the field cell after the text.
    EXPECT_EQ(tmux_run(tmux_cmd(s, "display -p '#{cursor_x},#{cursor_y}'")), "15,3\n");
    left_click(s, 8, 6);                              // the "Base" prompt
    ASSERT_TRUE(tmux_wait_for(s, "Alpha   \u2193"));  // the value with its arrow
    tmux_send_keys(s, "Down");                        // drops the list down
    ASSERT_TRUE(tmux_wait_for(s, "Gamma"));
    tmux_send_keys(s, "Down");
    tmux_send_keys(s, "Enter");  // Beta; the focus moves on to Name
    tmux_send_keys(s, "Enter");  // the form ends
    ASSERT_TRUE(tmux_wait_for(s, "New name:"));
    tmux_send_keys(s, "End");
    tmux_send_keys(s, "!");
    tmux_send_keys(s, "Enter");

    int status = -1;
    ASSERT_TRUE(tmux_wait_exit(s, &status));
    EXPECT_EQ(status, 0);
    EXPECT_NE(tmux_capture(s).find("form=1 name=Al age=30 base=Beta box=4 text=old!"), std::string::npos)
        << tmux_capture(s);
    EXPECT_EQ(tmux_modes(s), TMUX_MODES_NORMAL);
    EXPECT_TRUE(tmux_termios_restored(s));
}

}  // namespace
