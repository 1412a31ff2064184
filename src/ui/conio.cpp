#include "ui/conio.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "ui/keybd.h"
#include "ui/video.h"

namespace {

// The window in screen coordinates; right and bottom 0 stand for the
// screen's edges, so that the window is the whole screen before the screen
// has been measured.
struct console {
    int left = 1, top = 1, right = 0, bottom = 0;
    int x = 1, y = 1;  // window-relative cursor
    uint8_t attr = 0x07;
    bool paging = false;
    int rows_since_pause = 0;  // line feeds while paging since the last pause
} con;

constexpr char more_prompt[] = "-- More --";

int right_edge() { return con.right != 0 ? con.right : SCR_max_cols; }
int bottom_edge() { return con.bottom != 0 ? con.bottom : SCR_max_rows; }
int width() { return right_edge() - con.left + 1; }
int height() { return bottom_edge() - con.top + 1; }

void fill_row(int y, int from, int to)
{
    for (int x = from; x <= to; ++x)
        putcharxy(' ', con.attr, x, y);
}

// Moves the window's rows up by one and blanks its last row.
void scroll_up()
{
    int bytes = width() * 2;
    for (int y = con.top; y < bottom_edge(); ++y)
        std::memmove(vid_cell(con.left, y), vid_cell(con.left, y + 1), bytes);
    fill_row(bottom_edge(), con.left, right_edge());
}

void place_cursor()
{
    host_set_cursor_pos(static_cast<uint8_t>(con.left + con.x - 1), static_cast<uint8_t>(con.top + con.y - 1));
}

// Waits for a key at the bottom row, blank after a scroll, once the rows
// written since the last wait fill the rest of the window: one more scroll
// would take the first of them off unread.
void page_pause()
{
    const int row = bottom_edge();
    for (int i = 0; more_prompt[i] && con.left + i <= right_edge(); ++i)
        putcharxy(static_cast<uint8_t>(more_prompt[i]), con.attr, con.left + i, row);
    while (readkeyw() == 0) {
    }
    fill_row(row, con.left, right_edge());
    con.rows_since_pause = 0;
}

void line_feed()
{
    ++con.rows_since_pause;
    if (con.y < height()) {
        ++con.y;
        return;
    }
    scroll_up();
    if (con.paging && con.rows_since_pause >= height() - 1)
        page_pause();
}

// One cell at the cursor, the cursor moved on (wrapping, scrolling).
void put_cell(unsigned char c)
{
    putcharxy(c, con.attr, con.left + con.x - 1, con.top + con.y - 1);
    if (++con.x > width()) {
        con.x = 1;
        line_feed();
    }
}

// One character at the cursor without updating the screen cursor.
void put_one(unsigned char c)
{
    switch (c) {
    case '\n': line_feed(); return;
    case '\r': con.x = 1; return;
    case '\b':
        if (con.x > 1)
            --con.x;
        return;
    case '\a': errtone(); return;
    }
    put_cell(c);
}

// Writes n bytes of s, a marked byte as its character; with percent, the
// pair "%%" as one '%'.
void put_span(const char *s, size_t n, bool percent = false)
{
    for (size_t i = 0; i < n; ++i) {
        if (s[i] == con_glyph_escape && i + 1 < n) {
            put_cell(static_cast<unsigned char>(s[++i]));
            continue;
        }
        put_one(static_cast<unsigned char>(s[i]));
        if (percent && s[i] == '%' && i + 1 < n && s[i + 1] == '%')
            ++i;
    }
    place_cursor();
}

}  // namespace

void con_window(int left, int top, int right, int bottom)
{
    if (left < 1 || top < 1 || right < left || bottom < top)
        return;
    if (right > SCR_max_cols || bottom > SCR_max_rows)
        return;
    con.left = left;
    con.top = top;
    con.right = right;
    con.bottom = bottom;
    con.x = con.y = 1;
    place_cursor();
}

int con_win_left() { return con.left; }
int con_win_top() { return con.top; }
int con_win_right() { return right_edge(); }
int con_win_bottom() { return bottom_edge(); }

void con_gotoxy(int x, int y)
{
    if (x < 1 || y < 1 || x > width() || y > height())
        return;
    con.x = x;
    con.y = y;
    place_cursor();
}

int con_wherex() { return con.x; }
int con_wherey() { return con.y; }

void con_textattr(uint8_t attr) { con.attr = attr; }
uint8_t con_getattr() { return con.attr; }

void con_clrscr()
{
    for (int y = con.top; y <= bottom_edge(); ++y)
        fill_row(y, con.left, right_edge());
    con.x = con.y = 1;
    place_cursor();
}

void con_clreol() { fill_row(con.top + con.y - 1, con.left + con.x - 1, right_edge()); }

void con_putch(int c)
{
    put_one(static_cast<unsigned char>(c));
    place_cursor();
}

void con_puts(const char *s)
{
    if (s != nullptr)
        put_span(s, std::strlen(s));
}

void con_putmsg(const char *s)
{
    if (s != nullptr)
        put_span(s, std::strlen(s), true);
}

std::string con_glyphs(std::string_view text)
{
    std::string marked;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\b' || c == '\a' || c == con_glyph_escape)
            marked += con_glyph_escape;
        marked += c;
    }
    return marked;
}

int con_text_width(const char *s)
{
    int n = 0;
    for (; *s; ++s, ++n)
        if (*s == con_glyph_escape && s[1])
            ++s;
    return n;
}

int con_printf(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    va_list again;
    va_copy(again, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<size_t>(n));
        std::vsnprintf(text.data(), text.size() + 1, fmt, again);
    }
    va_end(again);
    put_span(text.data(), text.size());
    return static_cast<int>(text.size());
}

char *con_gets(char *buf)
{
    int room = static_cast<unsigned char>(buf[0]);
    int count = 0;
    char *text = buf + 2;
    for (;;) {
        int key = kb_readkey();
        if (key == 0) {
            kb_wait(-1);
            continue;
        }
        if (key == '\r')
            break;
        if (key == '\b') {
            if (count > 0) {
                --count;
                con_puts("\b \b");
            }
        } else if (key > 0 && key < 256 && count < room - 1) {
            text[count++] = static_cast<char>(key);
            con_putch(key);
        } else {
            errtone();
        }
    }
    text[count] = '\0';
    buf[1] = static_cast<char>(count);
    return text;
}

void con_page(bool on)
{
    con.paging = on;
    con.rows_since_pause = 0;
}
