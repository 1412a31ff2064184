#include "platform/renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal_model.h"

namespace {

constexpr attr_style xterm{false, false, true};

struct screen {
    uint8_t cols = 80, rows = 25;
    std::vector<uint8_t> cells = std::vector<uint8_t>(80 * 25 * 2);
    screen()
    {
        for (size_t i = 0; i < cells.size(); i += 2) {
            cells[i] = ' ';
            cells[i + 1] = 0x07;
        }
    }
    void put(int x, int y, uint8_t ch, uint8_t attr)
    {
        cells[((y - 1) * cols + x - 1) * 2] = ch;
        cells[((y - 1) * cols + x - 1) * 2 + 1] = attr;
    }
};

std::string frame(render_state &r, const screen &s, render_cursor c = {1, 1, false, false},
                  const attr_style &style = xterm, bool utf8 = true)
{
    std::string out;
    render_frame(r, s.cells.data(), style, utf8, c, out);
    return out;
}

}  // namespace

TEST(Renderer, FirstFrameClearsAndSendsEverything)
{
    render_state r;
    render_reset(r, 80, 25);
    screen s;
    s.put(80, 25, 0xC9, 0x1E);
    std::string out = frame(r, s);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_NE(out.find("\x1b[1;1H\x1b[0;37;40m "), std::string::npos);
    EXPECT_NE(out.find("\x1b[93;44m╔"), std::string::npos);  // only what differs from grey
    EXPECT_NE(out.find("\x1b[?25l"), std::string::npos);
    // The reset of the clear, the grey cells, the corner.
    size_t changes = 0;
    for (size_t at = out.find('m'); at != std::string::npos; at = out.find('m', at + 1))
        changes++;
    EXPECT_EQ(changes, 3u);
}

TEST(Renderer, OneChangedCellSendsOnlyThatCell)
{
    render_state r;
    render_reset(r, 80, 25);
    screen s;
    frame(r, s);
    EXPECT_EQ(frame(r, s), "");  // nothing changed, nothing sent
    s.put(40, 12, 'X', 0x07);
    EXPECT_EQ(frame(r, s), "\x1b[12;40HX");
    s.put(10, 3, 0xB0, 0x4E);
    EXPECT_EQ(frame(r, s), "\x1b[3;10H\x1b[93;41m░");
    // Two cells on a row with a gap: a move forward, the colour kept.
    s.put(12, 3, 'a', 0x4E);
    s.put(15, 3, 'b', 0x4E);
    EXPECT_EQ(frame(r, s), "\x1b[Ca\x1b[2Cb");
}

TEST(Renderer, CursorShapeAndVisibility)
{
    render_state r;
    render_reset(r, 80, 25);
    screen s;
    frame(r, s);
    EXPECT_EQ(frame(r, s, {5, 6, true, false}), "\x1b[4 q\x1b[6;5H\x1b[?25h");
    EXPECT_EQ(frame(r, s, {5, 6, true, false}), "");
    EXPECT_EQ(frame(r, s, {7, 6, true, true}), "\x1b[2 q\x1b[2C");
    EXPECT_EQ(frame(r, s, {7, 6, false, true}), "\x1b[?25l");
    // The Linux console's own control for the shape.
    attr_style console{true, false, true};
    frame(r, s, {7, 6, false, true}, console);
    EXPECT_EQ(frame(r, s, {7, 6, true, true}, console), "\x1b[?6c\x1b[6;7H\x1b[?25h");
    EXPECT_EQ(frame(r, s, {7, 6, true, false}, console), "\x1b[?2c");
}

TEST(Renderer, LastColumnAndStyleChanges)
{
    render_state r;
    render_reset(r, 80, 25);
    screen s;
    frame(r, s);
    // After the last column the cursor's column is unknown: the next row's
    // first cell is reached by a line feed and a carriage return.
    s.put(80, 1, 'x', 0x07);
    s.put(1, 2, 'y', 0x07);
    EXPECT_EQ(frame(r, s), "\x1b[1;80Hx\n\ry");
    // Blinking turned off repaints everything in the new forms.
    std::string out = frame(r, s, {1, 1, false, false}, attr_style{false, false, false});
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
    // Without UTF-8 the frame characters go as plain ones.
    s.put(2, 2, 0xC4, 0x07);
    out = frame(r, s, {1, 1, false, false}, attr_style{false, false, false}, false);
    EXPECT_NE(out.find("y-"), std::string::npos);
    EXPECT_EQ(out.find("─"), std::string::npos);
}

TEST(Renderer, ShortMovesBlanksAndGaps)
{
    render_state r;
    render_reset(r, 80, 25);
    screen s;
    s.put(1, 5, 'a', 0x1E);
    frame(r, s);
    s.put(10, 5, 'b', 0x1E);
    s.put(11, 5, ' ', 0x17);
    s.put(12, 5, 'c', 0x1E);
    EXPECT_EQ(frame(r, s), "\x1b[5;10H\x1b[93;44mb\x1b[37m \x1b[93mc");
    // A blank whose foreground alone changes looks the same: nothing is sent.
    s.put(11, 5, ' ', 0x1F);
    EXPECT_EQ(frame(r, s), "");
    // Two unchanged cells that show in the colour in force are sent again
    // instead of a move over them; two rows down is two line feeds.
    s.put(10, 5, 'd', 0x1E);
    s.put(13, 5, 'e', 0x1E);
    s.put(13, 7, 'f', 0x1E);
    EXPECT_EQ(frame(r, s), "\x1b[3Dd ce\n\n\x1b[Df");
}

// Random frames in every style come out on a model terminal as the cells
// say: each character where it belongs, in its colours (a blank in its
// background), the cursor where it is asked for.
TEST(Renderer, RandomFramesShowAsTheCellsSay)
{
    const attr_style styles[] = {
        {false, false, true}, {false, false, false}, {true, false, false}, {false, true, true}};
    const uint8_t chars[] = {' ', 0, 'a', 'Z', 0xC4, 0xB0, 0x18};
    const uint8_t attrs[] = {0x07, 0x17, 0x1E, 0x1F, 0x70, 0x7F, 0x9E, 0x4E, 0x08, 0xF0};
    std::mt19937 rng(7);
    for (const attr_style &style : styles) {
        shown looks[256];
        for (int a = 0; a < 256; a++) {
            std::string full;
            append_attr_sgr(full, static_cast<uint8_t>(a), style);
            take_sgr(looks[a], full);
        }
        render_state r;
        render_reset(r, 80, 25);
        terminal_model term(80, 25);
        screen s;
        for (int n = 0; n < 200; n++) {
            int changes = int(rng() % 40);
            for (int i = 0; i < changes; i++) {
                // Runs along a row, some of them short gaps apart.
                int x = 1 + int(rng() % 80), y = 1 + int(rng() % 25), len = 1 + int(rng() % 6);
                for (int k = 0; k < len && x + k <= 80; k++)
                    s.put(x + k, y, chars[rng() % sizeof chars], attrs[rng() % sizeof attrs]);
            }
            render_cursor c{uint8_t(1 + rng() % 80), uint8_t(1 + rng() % 25), rng() % 2 == 0, false};
            term.feed(frame(r, s, c, style));
            for (int y = 1; y <= 25; y++) {
                for (int x = 1; x <= 80; x++) {
                    uint8_t ch = s.cells[((y - 1) * 80 + x - 1) * 2], attr = s.cells[((y - 1) * 80 + x - 1) * 2 + 1];
                    char utf8[4];
                    int len = cp437_to_utf8(ch, utf8);
                    const shown &look = looks[attr];
                    const model_cell &got = term.at(x, y);
                    ASSERT_EQ(got.ch.size(), static_cast<size_t>(len)) << x << "," << y << " frame " << n;
                    ASSERT_EQ(got.ch.compare(0, std::string::npos, utf8, static_cast<size_t>(len)), 0)
                        << x << "," << y << " frame " << n;
                    if (ch == ' ' || ch == 0) {
                        ASSERT_EQ(got.look.bg, look.bg) << x << "," << y << " frame " << n;
                        ASSERT_EQ(got.look.reverse, look.reverse) << x << "," << y << " frame " << n;
                        if (look.reverse) {
                            ASSERT_EQ(got.look.fg, look.fg) << x << "," << y << " frame " << n;
                            ASSERT_EQ(got.look.bold, look.bold) << x << "," << y << " frame " << n;
                            ASSERT_EQ(got.look.faint, look.faint) << x << "," << y << " frame " << n;
                        }
                        if (style.linux_console) {
                            ASSERT_EQ(got.look.blink, look.blink) << x << "," << y << " frame " << n;
                        }
                    } else {
                        ASSERT_TRUE(got.look == look) << x << "," << y << " frame " << n;
                    }
                }
            }
            if (c.visible) {
                ASSERT_EQ(term.x, c.x) << "frame " << n;
                ASSERT_EQ(term.y, c.y) << "frame " << n;
            }
        }
    }
}
