#include "platform/renderer.h"

#include <gtest/gtest.h>

#include <vector>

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
    // After the last column the cursor's place is unknown: the next cell moves.
    s.put(80, 1, 'x', 0x07);
    s.put(1, 2, 'y', 0x07);
    EXPECT_EQ(frame(r, s), "\x1b[1;80Hx\x1b[2;1Hy");
    // Blinking turned off repaints everything in the new forms.
    std::string out = frame(r, s, {1, 1, false, false}, attr_style{false, false, false});
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J", 0), 0u);
    // Without UTF-8 the frame characters go as plain ones.
    s.put(2, 2, 0xC4, 0x07);
    out = frame(r, s, {1, 1, false, false}, attr_style{false, false, false}, false);
    EXPECT_NE(out.find("y-"), std::string::npos);
    EXPECT_EQ(out.find("─"), std::string::npos);
}
