// A window drawn by the library in a real terminal: tmux runs the window
// demo at two sizes and shows what the terminal displays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tmux_harness.h"

namespace {

// One cell of a captured pane: its character (UTF-8) and SGR colours.
struct shown_cell {
    std::string ch;
    // SGR 39 and 49 select the terminal's default colours, so text printed before any colour
    // sequence compares as 39 on 49.
    int fg = 39, bg = 49;
};

// Splits the pane captured with its attributes into rows of cells, keeping
// the foreground and background colours the SGR sequences set.
std::vector<std::vector<shown_cell>> parse_pane(const std::string &pane)
{
    // One empty row exists from the start, so rows.back() is valid before the first newline. A
    // pane that ends in a newline yields an extra empty row.
    std::vector<std::vector<shown_cell>> rows(1);
    int fg = 39, bg = 49;
    for (size_t i = 0; i < pane.size();) {
        unsigned char c = pane[i];
        if (c == '\n') {
            rows.emplace_back();
            ++i;
        } else if (c == 0x1B && i + 1 < pane.size() && pane[i + 1] == '[') {
            // Parameters are digits and semicolons, which are not in this set, so the first match
            // is the byte that ends the sequence. If none follows, the sequence is cut off and
            // parsing stops with the cells gathered so far.
            size_t end = pane.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
            if (end == std::string::npos)
                break;
            if (pane[end] == 'm') {
                std::string params = pane.substr(i + 2, end - i - 2);
                if (params.empty())
                    params = "0";
                size_t p = 0;
                // The <= lets the last parameter through, even an empty one. For "93;44", p = 0
                // reads 93, p = 3 reads 44, and p = 6 is past the size of 5 and ends the loop.
                while (p <= params.size()) {
                    size_t q = params.find(';', p);
                    if (q == std::string::npos)
                        q = params.size();
                    // atoi gives 0 for an empty parameter, which matches SGR, where an omitted
                    // parameter means reset.
                    int n = std::atoi(params.substr(p, q - p).c_str());
                    if (n == 0)
                        fg = 39, bg = 49;
                    else if ((n >= 30 && n <= 39) || (n >= 90 && n <= 97))
                        fg = n;
                    else if ((n >= 40 && n <= 49) || (n >= 100 && n <= 107))
                        bg = n;
                    p = q + 1;
                }
            }
            // Sequences other than SGR are skipped whole, so they neither add cells nor change the
            // colours.
            i = end + 1;
        } else {
            // The lead byte tells the length of a UTF-8 character. "░" starts with 0xE2, so its
            // three bytes become one cell and the vector index stays equal to the screen column.
            size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            rows.back().push_back({pane.substr(i, len), fg, bg});
            i += len;
        }
    }
    return rows;
}

class WindowInTerminal : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override
    {
        // A skip raised in SetUp also keeps the test body from running.
        if (!tmux_available())
            GTEST_SKIP() << "tmux is not installed";
    }
    tmux_session s;
};

TEST_P(WindowInTerminal, ShowsFrameTitleColoursAndShadowAndGivesTheTerminalBack)
{
    auto [cols, rows] = GetParam();
    // The echoed line marks the normal screen before the demo takes over; it must be there again
    // after the exit.
    ASSERT_TRUE(tmux_start(s, "echo shell before; " + tmux_program("windemo"), cols, rows));
    // The capture below waits for this text, otherwise it could catch a screen that is still being
    // drawn.
    ASSERT_TRUE(tmux_wait_for(s, "Press a key to close.")) << tmux_capture(s);
    EXPECT_EQ(tmux_modes(s).substr(0, 5), "alt=1");
    auto pane = parse_pane(tmux_capture(s, true));
    ASSERT_GE(pane.size(), static_cast<size_t>(rows));
    auto at = [&](int x, int y) -> const shown_cell & { return pane.at(y - 1).at(x - 1); };

    // The demo's window: 40 x 8 cells, centred, double frame in yellow on
    // blue, white text, over a background of light shade, cyan on blue.
    int x0 = cols / 2 - 19, y0 = rows / 2 - 3, x1 = x0 + 39, y1 = y0 + 7;
    struct expect {
        int x, y;
        const char *ch;
        int fg, bg;
    };
    std::string size_text = "Screen " + std::to_string(cols) + " x " + std::to_string(rows);
    // At 80 x 25 the window spans columns 21 to 60 and rows 9 to 16. The shadow is offset by one
    // cell, so column 61 is still background in row 9 and dark from row 10 on, and it recolours
    // "░" without replacing it.
    for (expect e : {expect{x0, y0, "╔", 93, 44},
                     expect{x1, y0, "╗", 93, 44},
                     expect{x0, y1, "╚", 93, 44},
                     expect{x1, y1, "╝", 93, 44},
                     expect{x0 + 1, y0, "═", 93, 44},
                     expect{x0, y0 + 1, "║", 93, 44},
                     expect{x1, y1 - 1, "║", 93, 44},
                     expect{x0 + 1, y0 + 1, " ", 97, 44},
                     expect{x0 + 3, y0 + 2, "S", 97, 44},
                     expect{1, 1, "░", 36, 44},
                     expect{x0, y1 + 1, "░", 36, 44},
                     expect{x1 + 1, y0, "░", 36, 44},
                     expect{x0 + 1, y1 + 1, "░", 90, 40},
                     expect{x1 + 1, y1 + 1, "░", 90, 40},
                     expect{x1 + 1, y0 + 1, "░", 90, 40},
                     expect{x1 + 2, y0 + 1, "░", 36, 44}}) {
        const shown_cell &c = at(e.x, e.y);
        EXPECT_EQ(c.ch, e.ch) << e.x << "," << e.y;
        EXPECT_EQ(c.fg, e.fg) << e.x << "," << e.y;
        EXPECT_EQ(c.bg, e.bg) << e.x << "," << e.y;
    }
    // The title, centred on the top edge between its marks.
    int tx = 39 / 2 - 15 / 2 + x0 + 1;
    // At 80 columns tx is 19 - 7 + 21 + 1 = 34, so the 15 cells are columns 34 to 48.
    std::string title;
    for (int x = tx; x < tx + 15; ++x)
        title += at(x, y0).ch;
    EXPECT_EQ(title, "╡ Window demo ╞");
    EXPECT_EQ(at(tx + 2, y0).fg, 93);
    std::string line;
    for (int x = x0 + 3; x < x0 + 3 + static_cast<int>(size_text.size()); ++x)
        line += at(x, y0 + 2).ch;
    EXPECT_EQ(line, size_text);

    tmux_send_keys(s, "x");
    int status = -1;
    // The modes and termios settings can only be judged once the program has ended.
    ASSERT_TRUE(tmux_wait_exit(s, &status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tmux_modes(s), TMUX_MODES_NORMAL);
    EXPECT_TRUE(tmux_termios_restored(s));
    std::string after = tmux_capture(s);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(after.rfind("shell before\n", 0), 0u) << after;
    EXPECT_EQ(after.find("░"), std::string::npos) << after;
    EXPECT_EQ(after.find("Window demo"), std::string::npos) << after;
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowInTerminal, ::testing::Values(std::pair{80, 25}, std::pair{132, 43}),
                         [](const auto &info) {
                             // googletest accepts only letters, digits and underscores in these
                             // names, hence "80x25".
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
