#include "platform/renderer.h"

#include <cstdio>
#include <cstring>

#include "platform/cp437.h"

namespace {

void append_format(std::string &out, const char *fmt, int a, int b = 0)
{
    char buf[32];
    int len = std::snprintf(buf, sizeof buf, fmt, a, b);
    out.append(buf, len);
}

// Moves the terminal's cursor to (x, y) by the shortest means at hand.
void move_to(render_state &r, int x, int y, std::string &out)
{
    if (r.cx == x && r.cy == y)
        return;
    if (r.cy == y && r.cx > 0 && x > r.cx)
        append_format(out, x - r.cx == 1 ? "\x1b[C" : "\x1b[%dC", x - r.cx);
    else
        append_format(out, "\x1b[%d;%dH", y, x);
    r.cx = x;
    r.cy = y;
}

void put_cell(render_state &r, uint8_t ch, uint8_t attr, std::string &out)
{
    if (r.attr < 0)
        append_attr_sgr(out, attr, r.style);
    else if (r.attr != attr)
        append_attr_change(out, static_cast<uint8_t>(r.attr), attr, r.style);
    r.attr = attr;
    if (r.utf8) {
        char buf[4];
        out.append(buf, cp437_to_utf8(ch, buf));
    } else {
        out += cp437_to_ascii(ch);
    }
    // With autowrap off the last column keeps the cursor where it is.
    if (r.cx < r.cols)
        r.cx++;
    else
        r.cx = 0;
}

void send_cursor(render_state &r, const render_cursor &c, std::string &out)
{
    if (c.visible) {
        int shape = c.block ? 2 : 4;
        if (r.shape != shape) {
            // The Linux console has a control of its own: 6 a block, 2 an underline.
            if (r.style.linux_console)
                append_format(out, "\x1b[?%dc", c.block ? 6 : 2);
            else
                append_format(out, "\x1b[%d q", shape);
        }
        r.shape = shape;
        move_to(r, c.x, c.y, out);
    }
    if (r.visible != c.visible)
        out += c.visible ? "\x1b[?25h" : "\x1b[?25l";
    r.visible = c.visible;
}

}  // namespace

void render_reset(render_state &r, uint8_t cols, uint8_t rows)
{
    r.cols = cols;
    r.rows = rows;
    r.sent.assign(static_cast<size_t>(cols) * rows * 2, 0);
    r.full = true;
    r.attr = -1;
    r.cx = r.cy = 0;
    r.shape = -1;
    r.visible = -1;
}

void render_frame(render_state &r, const uint8_t *cells, const attr_style &style, bool utf8,
                  const render_cursor &cursor, std::string &out)
{
    if (!(r.style == style) || r.utf8 != utf8)
        r.full = true;
    r.style = style;
    r.utf8 = utf8;
    bool full = r.full;
    if (full) {
        out += "\x1b[0m\x1b[2J";
        r.attr = -1;
        r.cx = r.cy = 0;
        r.shape = r.visible = -1;
        r.full = false;
    }
    for (int y = 1; y <= r.rows; y++) {
        size_t row = static_cast<size_t>(y - 1) * r.cols * 2;
        for (int x = 1; x <= r.cols; x++) {
            size_t at = row + static_cast<size_t>(x - 1) * 2;
            if (!full && cells[at] == r.sent[at] && cells[at + 1] == r.sent[at + 1])
                continue;
            move_to(r, x, y, out);
            put_cell(r, cells[at], cells[at + 1], out);
        }
    }
    std::memcpy(r.sent.data(), cells, r.sent.size());
    send_cursor(r, cursor, out);
}
