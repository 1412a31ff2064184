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

// A move along the row: forward or back by n cells.
void append_along(std::string &out, int n)
{
    if (n > 0)
        append_format(out, n == 1 ? "\x1b[C" : "\x1b[%dC", n);
    else if (n < 0)
        append_format(out, n == -1 ? "\x1b[D" : "\x1b[%dD", -n);
}

// Down a few rows by line feeds (output is not post-processed, so a line
// feed keeps the column; the rows are on the screen, so none scrolls),
// then to the column.
std::string down_then_along(const render_state &r, int x, int y)
{
    std::string m(static_cast<size_t>(y - r.cy), '\n');
    if (r.cx > 0) {
        append_along(m, x - r.cx);
        return m;
    }
    m += '\r';
    append_along(m, x - 1);
    return m;
}

// Moves the terminal's cursor to (x, y) by the shortest means at hand.
void move_to(render_state &r, int x, int y, std::string &out)
{
    if (r.cx == x && r.cy == y)
        return;
    std::string best;
    append_format(best, "\x1b[%d;%dH", y, x);
    if (r.cy == y && r.cx > 0) {
        std::string along;
        append_along(along, x - r.cx);
        if (along.size() < best.size())
            best = along;
    } else if (r.cy > 0 && y > r.cy && y - r.cy <= 3) {
        std::string down = down_then_along(r, x, y);
        if (down.size() < best.size())
            best = down;
    }
    out += best;
    r.cx = x;
    r.cy = y;
}

bool blank(uint8_t ch) { return ch == ' ' || ch == 0; }

// Whether the cell shows right in the attribute in force: a blank needs
// only its background.
bool shows_in_force(const render_state &r, uint8_t ch, uint8_t attr)
{
    return r.attr == attr ||
           (r.attr >= 0 && blank(ch) && attr_blank_alike(static_cast<uint8_t>(r.attr), attr, r.style));
}

void put_cell(render_state &r, uint8_t ch, uint8_t attr, std::string &out)
{
    if (r.attr < 0) {
        append_attr_sgr(out, attr, r.style);
        r.attr = attr;
    } else if (r.attr != attr) {
        append_attr_change(out, static_cast<uint8_t>(r.attr), attr, r.style);
        r.attr = attr;
    }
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

// A short gap of unchanged cells on the row is sent again where that is
// shorter than the move over it: single-byte characters that show right
// in the attribute in force.
bool fill_gap(render_state &r, const uint8_t *row, int x, std::string &out)
{
    if (r.cx <= 0 || x <= r.cx || x - r.cx > 3)
        return false;
    for (int g = r.cx; g < x; g++) {
        uint8_t ch = row[(g - 1) * 2], attr = row[(g - 1) * 2 + 1];
        if (ch < ' ' || ch > '~' || !shows_in_force(r, ch, attr))
            return false;
    }
    for (int g = r.cx; g < x; g++)
        put_cell(r, row[(g - 1) * 2], static_cast<uint8_t>(r.attr), out);
    return true;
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

// Whether the cell at `at` shows as the terminal shows it already: the
// same, or a blank that was one in a colour alike.
bool shown_already(const render_state &r, const uint8_t *cells, size_t at)
{
    if (cells[at] == r.sent[at] && cells[at + 1] == r.sent[at + 1])
        return true;
    return blank(cells[at]) && blank(r.sent[at]) && attr_blank_alike(r.sent[at + 1], cells[at + 1], r.style);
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
            if (!full && shown_already(r, cells, at))
                continue;
            if (!(r.cy == y && fill_gap(r, cells + row, x, out)))
                move_to(r, x, y, out);
            put_cell(r, cells[at], cells[at + 1], out);
        }
    }
    std::memcpy(r.sent.data(), cells, r.sent.size());
    send_cursor(r, cursor, out);
}
