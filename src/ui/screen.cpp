#include "ui/screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "ui/conio.h"
#include "ui/cursor.h"
#include "ui/keybd.h"
#include "ui/lineedit.h"
#include "ui/mouse.h"
#include "ui/video.h"

uint8_t SCR_title_style = 0;
uint8_t SCR_timeout = 30;

namespace {

saved_video *whole_screen = nullptr;

constexpr uint8_t shadow_attr = 0x08;  // dark grey on black
constexpr uint8_t full_block = 219;

// Frame characters in windim order from hline to tright.
using frame_chars = std::array<uint8_t, 8>;

constexpr frame_chars colour_frames[4] = {
    {196, 179, 218, 191, 192, 217, 180, 195},
    {205, 179, 213, 184, 212, 190, 181, 198},
    {196, 186, 214, 183, 211, 189, 180, 195},
    {205, 186, 201, 187, 200, 188, 181, 198},
};
constexpr frame_chars mono_single = {'-', '|', '.', '.', '`', '\'', '|', '|'};
constexpr frame_chars mono_double = {'=', '|', '.', '.', '`', '\'', '|', '|'};

frame_chars frame_for(uint8_t border)
{
    if (border >= 1 && border <= 4) {
        if (SCR_plain_frames == 0)
            return colour_frames[border - 1];
        return border == 1 ? mono_single : mono_double;
    }
    uint8_t c = border;
    if (border < 32)
        c = SCR_plain_frames != 0 ? '.' : full_block;
    return {c, c, c, c, c, c, ' ', ' '};
}

void set_frame(windim *w)
{
    frame_chars f = frame_for(w->border);
    w->hline = f[0];
    w->vline = f[1];
    w->ul = f[2];
    w->ur = f[3];
    w->ll = f[4];
    w->lr = f[5];
    w->tleft = f[6];
    w->tright = f[7];
}

// The rectangle, and its shadow when there is one, lie on the screen.
bool fits(int x0, int y0, int x1, int y1, bool shadow)
{
    int s = shadow ? 1 : 0;
    return x0 >= 1 && x1 >= x0 && y0 >= 1 && y1 >= y0 && x1 + s <= SCR_max_cols && y1 + s <= SCR_max_rows;
}

int frame_width(const windim *w) { return w->border != 0 ? 1 : 0; }

// Lines (newlines plus one) and width (longest line, carriage returns
// included) of a text; null counts as empty.
void measure_text(const char *s, int *lines, int *width)
{
    *lines = 1;
    *width = 0;
    int len = 0;
    for (const char *p = s; p != nullptr && *p != '\0'; ++p) {
        if (*p == con_glyph_escape && p[1] != '\0') {
            *width = std::max(*width, ++len);
            ++p;
        } else if (*p == '\n') {
            ++*lines;
            len = 0;
        } else {
            *width = std::max(*width, ++len);
        }
    }
}

// The last line of a text: after its last line feed that is not marked
// to be shown (the text itself when it has none).
const char *last_line_of(const char *s)
{
    const char *last = s;
    for (const char *p = s; *p != '\0'; ++p) {
        if (*p == con_glyph_escape && p[1] != '\0')
            ++p;
        else if (*p == '\n')
            last = p + 1;
    }
    return last;
}

void draw_frame(const windim *w)
{
    for (int x = w->x0 + 1; x < w->x1; ++x) {
        putcharxy(w->hline, w->ba, x, w->y0);
        putcharxy(w->hline, w->ba, x, w->y1);
    }
    for (int y = w->y0 + 1; y < w->y1; ++y) {
        putcharxy(w->vline, w->ba, w->x0, y);
        putcharxy(w->vline, w->ba, w->x1, y);
    }
    putcharxy(w->ul, w->ba, w->x0, w->y0);
    putcharxy(w->ur, w->ba, w->x1, w->y0);
    putcharxy(w->ll, w->ba, w->x0, w->y1);
    putcharxy(w->lr, w->ba, w->x1, w->y1);
}

// Dark grey attributes under the row below and the column right of the
// frame; the characters stay visible.
void draw_shadow(const windim *w)
{
    hilitea(w->x0 + 1, w->y1 + 1, w->x1 - w->x0, shadow_attr);
    for (int y = w->y0 + 1; y <= w->y1 + 1; ++y)
        hilitea(w->x1 + 1, y, 1, shadow_attr);
}

// A rectangle saved before the screen took a smaller size goes back as far
// as it still fits.
void copy_rect(saved_video *sv, bool to_screen)
{
    int row_bytes = (sv->x1 - sv->x0 + 1) * 2;
    int fit_bytes = (std::min<int>(sv->x1, SCR_max_cols) - sv->x0 + 1) * 2;
    uint8_t *saved = sv->cells;
    for (int y = sv->y0; y <= sv->y1; ++y, saved += row_bytes) {
        uint8_t *screen = vid_cell(sv->x0, y);
        if (!screen || fit_bytes <= 0)
            continue;
        if (to_screen)
            std::memcpy(screen, saved, fit_bytes);
        else
            std::memcpy(saved, screen, fit_bytes);
    }
}

// The seconds left of a count-down, right-aligned in three cells of the
// bottom frame line, padded with the frame's line character. A box too
// narrow for the field keeps it within its own cells, which its closing
// restores.
void draw_countdown(const windim *w, uint64_t left)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(std::min<uint64_t>(left, 999)));
    int n = static_cast<int>(std::strlen(digits));
    for (int i = 0; i < 3 && w->x0 + 1 + i <= w->x1; ++i) {
        uint8_t c = i < 3 - n ? w->hline : static_cast<uint8_t>(digits[i - (3 - n)]);
        putcharxy(c, w->ba, w->x0 + 1 + i, w->y1);
    }
}

// Stores the values into the fields from x0 on, up to the first negative one.
int fill_windim(windim *w, std::initializer_list<int> values)
{
    uint8_t *field = &w->x0;
    int n = 0;
    for (int v : values) {
        if (v < 0)
            return v;
        if (n < static_cast<int>(sizeof(windim)))
            field[n++] = static_cast<uint8_t>(v);
    }
    return 0;
}

// The row that centres the lines of s in the console window (at least 1).
int centred_row(const char *s)
{
    int lines, width;
    measure_text(s, &lines, &width);
    int h = con_win_bottom() - con_win_top() + 1;
    return std::max(1, h / 2 - lines / 2);
}

uint64_t seconds_now() { return host_clock_ms() / 1000; }

// The key that closes a message box, or 0 while it stays open. The box
// takes the clicks made on it: the right button closes it once released,
// the others are dropped, so that none reaches the screen below.
int msgbox_key(uint8_t flags)
{
    int buttons = any_pressed();
    if ((buttons & 2) != 0) {
        mouse_wait(buttons);
        return 27;
    }
    int key = kb_readkey();
    if ((flags & MSGBOX_ESC_ONLY) != 0)
        return key == 27 ? 27 : 0;
    return key;
}

}  // namespace

int init_windim(windim *w, std::initializer_list<int> values)
{
    *w = windim{};
    return fill_windim(w, values);
}

int set_windim(windim *w, std::initializer_list<int> values) { return fill_windim(w, values); }

int calc_widlen(windim *w, int rows, int cols)
{
    int b = frame_width(w);
    w->x1 = static_cast<uint8_t>(w->x0 + cols + 2 * b + 1);
    w->y1 = static_cast<uint8_t>(w->y0 + rows - 1 + 2 * b);
    return b;
}

bool valid_windim(const windim *w) { return w != nullptr && fits(w->x0, w->y0, w->x1, w->y1, w->shadow != 0); }

void draw_title(const char *title, const windim *w)
{
    if (title == nullptr || title[0] == '\0' || w->border == 0)
        return;
    char decorated[96];
    int len = std::snprintf(decorated, sizeof decorated, "%c %.79s %c", w->tleft, title, w->tright);
    if (w->x1 - w->x0 <= len)
        return;
    int x, y;
    switch (SCR_title_style) {
    case 1: x = w->x0 + 1, y = w->y0; break;
    case 2: x = w->x1 - len, y = w->y0; break;
    case 3: x = (w->x1 - w->x0) / 2 - len / 2 + w->x0 + 1, y = w->y1; break;
    case 4: x = w->x0 + 1, y = w->y1; break;
    case 5: x = w->x1 - len, y = w->y1; break;
    default: x = (w->x1 - w->x0) / 2 - len / 2 + w->x0 + 1, y = w->y0; break;
    }
    putstrxy(decorated, w->ba, x, y);
}

int draw_box(const char *title, windim *w)
{
    if (w == nullptr)
        return 0;
    if (w->wa == 0)
        w->wa = con_getattr();
    if (w->ba == 0)
        w->ba = (w->wa & 0x70) | 0x07;
    set_frame(w);
    if (!valid_windim(w))
        return 0;
    if (w->border != 0) {
        draw_frame(w);
        draw_title(title, w);
    }
    if (w->shadow != 0)
        draw_shadow(w);
    return frame_width(w);
}

saved_video *create_window(const char *title, int options, int *status, windim *w)
{
    int ignored;
    if (status == nullptr)
        status = &ignored;
    *status = WIN_OPENED;
    if (!valid_windim(w)) {
        *status = WIN_BADGEOM;
        return nullptr;
    }
    mouse_cursor(0);
    saved_video *bg = nullptr;
    if ((options & WIN_SAVE) != 0) {
        int s = w->shadow != 0 ? 1 : 0;
        bg = save_video(w->x0, w->y0, w->x1 + s, w->y1 + s);
        if (bg == nullptr) {
            *status = WIN_NOMEM;
            mouse_cursor(1);
            return nullptr;
        }
    }
    int b = draw_box(title, w);
    // A frame with nothing inside leaves the console window where it was,
    // and then there is nothing to clear: the clearing would hit that window.
    bool interior = w->x1 - w->x0 >= 2 * b && w->y1 - w->y0 >= 2 * b;
    if (interior)
        con_window(w->x0 + b, w->y0 + b, w->x1 - b, w->y1 - b);
    con_textattr(w->wa);
    if (interior && (options & WIN_NOCLEAR) == 0)
        con_clrscr();
    mouse_cursor(1);
    return bg;
}

saved_video *save_video(int x0, int y0, int x1, int y1)
{
    if (!fits(x0, y0, x1, y1, false))
        return nullptr;
    size_t bytes = static_cast<size_t>(x1 - x0 + 1) * (y1 - y0 + 1) * 2;
    auto *cells = static_cast<uint8_t *>(std::malloc(bytes));
    auto *sv = static_cast<saved_video *>(std::malloc(sizeof(saved_video)));
    if (cells == nullptr || sv == nullptr) {
        std::free(cells);
        std::free(sv);
        return nullptr;
    }
    *sv = saved_video{cells,
                      static_cast<uint8_t>(con_win_left()),
                      static_cast<uint8_t>(con_win_top()),
                      static_cast<uint8_t>(con_win_right()),
                      static_cast<uint8_t>(con_win_bottom()),
                      static_cast<uint8_t>(con_wherex()),
                      static_cast<uint8_t>(con_wherey()),
                      con_getattr(),
                      static_cast<uint8_t>(x0),
                      static_cast<uint8_t>(y0),
                      static_cast<uint8_t>(x1),
                      static_cast<uint8_t>(y1)};
    copy_rect(sv, false);
    return sv;
}

int restore_video(saved_video *sv)
{
    if (sv == nullptr)
        return 0;
    if (sv->cells == nullptr) {
        std::free(sv);
        return 0;
    }
    mouse_cursor(0);
    copy_rect(sv, true);
    con_window(sv->winleft, sv->wintop, sv->winright, sv->winbottom);
    con_gotoxy(sv->curx, sv->cury);
    con_textattr(sv->attr);
    mouse_cursor(1);
    std::free(sv->cells);
    std::free(sv);
    return 1;
}

saved_video *save_screen()
{
    // A second save would lose the screen the program started on.
    if (whole_screen != nullptr)
        return whole_screen;
    reinit_video();
    whole_screen = save_video(1, 1, SCR_max_cols, SCR_max_rows);
    if (whole_screen != nullptr)
        host_take_terminal();
    return whole_screen;
}

int restore_screen()
{
    if (whole_screen == nullptr)
        return 0;
    int result = restore_video(whole_screen);
    whole_screen = nullptr;
    host_give_back_terminal();
    return result;
}

int msgbox(const char *text, windim *w)
{
    if (text == nullptr)
        return WIN_NOTEXT;
    if (w == nullptr)
        return WIN_BADGEOM;
    int lines, width;
    measure_text(text, &lines, &width);
    int x0 = w->x0, y0 = w->y0;
    if (x0 == 0 || y0 == 0) {
        x0 = SCR_max_cols / 2 - width / 2;
        y0 = SCR_max_rows / 2 - lines / 2;
    }
    int b = frame_width(w);
    int x1 = x0 + 2 * b + width, y1 = y0 + 2 * b + lines - 1;
    if (!fits(x0, y0, x1, y1, w->shadow != 0))
        return WIN_BADGEOM;
    w->x0 = static_cast<uint8_t>(x0);
    w->y0 = static_cast<uint8_t>(y0);
    w->x1 = static_cast<uint8_t>(x1);
    w->y1 = static_cast<uint8_t>(y1);

    uint8_t style = SCR_title_style;
    SCR_title_style = 5;
    bool timed = SCR_timeout != 0 && (w->flags & MSGBOX_TIMED) != 0;
    int status;
    saved_video *bg = create_window((w->flags & MSGBOX_ESC_ONLY) != 0 ? "Esc=close" : nullptr, WIN_SAVE, &status, w);
    if (bg == nullptr) {
        SCR_title_style = style;
        return status;
    }
    con_putmsg(text);
    any_pressed();  // clicks made before the box opened are not for it
    cursor(0);
    cursor(4);
    uint64_t deadline = seconds_now() + SCR_timeout;
    int key;
    for (;;) {
        if (timed) {
            uint64_t now = seconds_now();
            if (b != 0)
                draw_countdown(w, now < deadline ? deadline - now : 0);
            if (now >= deadline) {
                key = MSGBOX_TIMED_OUT;
                break;
            }
        }
        key = msgbox_key(w->flags);
        if (key != 0)
            break;
        // Wake for the next input, or for the next second of a count-down.
        kb_wait(timed ? static_cast<int>(1000 - host_clock_ms() % 1000) : -1);
    }
    cursor(1);
    restore_video(bg);
    SCR_title_style = style;
    return key;
}

int input_box(const char *prompt, const char *title, edit_field *field, windim *w)
{
    if (field == nullptr || w == nullptr)
        return WIN_BADGEOM;
    if (prompt == nullptr)
        prompt = "";
    int lines, width;
    measure_text(prompt, &lines, &width);
    const char *last_line = last_line_of(prompt);
    if (last_line != prompt)
        width = std::max(width, con_text_width(last_line) + field->width);
    else
        width += field->width;
    int b = frame_width(w);
    width += 3 * b + (prompt[0] != '\0' ? 2 : 0);
    int x1 = w->x0 + width, y1 = w->y0 + lines - 1 + 4 * b;
    if (!fits(w->x0, w->y0, x1, y1, w->shadow != 0))
        return WIN_BADGEOM;
    w->x1 = static_cast<uint8_t>(x1);
    w->y1 = static_cast<uint8_t>(y1);

    char label[24] = "";
    if (field->help != nullptr)
        std::strcpy(label, "F1=Help");
    if (w->flags != 0)
        std::strcat(label, label[0] != '\0' ? " Esc=abort" : "Esc=abort");
    int status;
    saved_video *bg = create_window(title, WIN_SAVE, &status, w);
    if (bg == nullptr)
        return status;
    uint8_t style = SCR_title_style;
    SCR_title_style = 5;
    draw_title(label, w);
    SCR_title_style = style;

    con_gotoxy(2, 2);
    if (prompt[0] != '\0') {
        con_puts(prompt);
        con_putch(' ');
    }
    field->attr = 0;
    field->col = static_cast<uint8_t>(con_wherex());
    field->row = static_cast<uint8_t>(con_wherey());
    if (field->flags == EF_PICKLIST) {
        // The pick list's frame corner, in screen coordinates.
        field->col = static_cast<uint8_t>(field->col + con_win_left() - 2);
        field->row = static_cast<uint8_t>(field->row + con_win_top() - 2);
    }
    int result = kb_input(field, KB_ALONE);
    // Without the abort option, Esc (which put the text back) acts as Enter.
    if (w->flags == 0 && result == KB_ESC)
        result = static_cast<int>(std::strlen(field->buffer));
    restore_video(bg);
    return result;
}

int hcenterstr(const char *s, int row)
{
    if (s == nullptr)
        return CENTER_REFUSED;
    int w = con_win_right() - con_win_left() + 1;
    int len = con_text_width(s);
    if (len > w)
        return CENTER_REFUSED;
    int col = w / 2 - len / 2 + 1;
    con_gotoxy(col, row);
    con_puts(s);
    return col;
}

int vcenterstr(const char *s, int col)
{
    int row = centred_row(s);
    con_gotoxy(col, row);
    con_puts(s);
    return row;
}

int centerstr(const char *s)
{
    if (s == nullptr)
        return CENTER_REFUSED;
    int row = centred_row(s);
    return hcenterstr(s, row) == CENTER_REFUSED ? CENTER_REFUSED : row;
}
