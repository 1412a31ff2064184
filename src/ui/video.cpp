#include "ui/video.h"

#include <cstring>

#include "platform/backend.h"
#include "ui/cursor.h"

namespace {

// What the highlight pointers show until the menus point them elsewhere.
uint8_t default_hilite = 0x70, default_unhilite = 0x07;

// The cell i places after (x, y) in reading order, or null past the end.
uint8_t *cell_after(int x, int y, int i)
{
    uint8_t *c = vid_cell(x, y);
    if (!c)
        return nullptr;
    long at = (c - SCR_vid_address) / 2 + i;
    return at < static_cast<long>(SCR_max_cols) * SCR_max_rows ? SCR_vid_address + at * 2 : nullptr;
}

// Every switch to the headless backend measures its screen.
[[maybe_unused]] const bool reset_at_switch = (headless_on_reset(reinit_video), true);

}  // namespace

int16_t SCR_mono = 0;
int16_t SCR_plain_frames = 0;
uint8_t *hilite_attr = &default_hilite;
uint8_t *unhilite_attr = &default_unhilite;

uint8_t get_vidmode() { return SCR_mono ? 7 : 3; }

uint8_t set_vidmode(uint8_t) { return get_vidmode(); }

void reinit_video()
{
    host_screen_info info = host_detect();
    SCR_max_cols = info.cols;
    SCR_max_rows = info.rows;
    SCR_mono = info.mono;
    // Without UTF-8 the line-drawing characters cannot show: frames take the
    // plain characters of the monochrome display, the colours stay.
    SCR_plain_frames = info.mono || !info.utf8;
    scr_blink(1);
}

uint8_t getcharxy(uint8_t x, uint8_t y)
{
    const uint8_t *c = vid_cell(x, y);
    return c ? c[0] : 0;
}

void getstrxy(char *buffer, uint8_t x, uint8_t y, uint16_t n)
{
    int count = n > 255 ? 255 : n;
    int i = 0;
    for (; i < count; i++) {
        const uint8_t *c = cell_after(x, y, i);
        if (!c)
            break;
        buffer[i] = static_cast<char>(c[0]);
    }
    buffer[i] = '\0';
}

void putcharxy(uint8_t ch, uint8_t attr, uint8_t x, uint8_t y)
{
    if (uint8_t *c = vid_cell(x, y)) {
        c[0] = ch;
        c[1] = attr;
    }
}

void putstrxy(const char *s, uint8_t attr, uint8_t x, uint8_t y)
{
    for (int i = 0; s[i]; i++) {
        uint8_t *c = cell_after(x, y, i);
        if (!c)
            return;
        c[0] = static_cast<uint8_t>(s[i]);
        c[1] = attr;
    }
}

void hilitea(uint8_t x, uint8_t y, uint8_t n, uint8_t attr)
{
    for (int i = 0; i < n; i++) {
        uint8_t *c = cell_after(x, y, i);
        if (!c)
            return;
        c[1] = attr;
    }
}

void unhilitea(uint8_t x, uint8_t y, uint8_t n, uint8_t hot, uint8_t hot_attr)
{
    hilitea(x, y, n, *unhilite_attr);
    if (hot >= n)
        return;
    if (uint8_t *c = cell_after(x, y, hot))
        c[1] = hot_attr;
}

void errtone()
{
    cursor(0);
    cursor(4);
    host_bell();
    cursor(1);
}
