#include "platform/attrs.h"

#include <cstdio>

namespace {

// Brightness order of the PC colours 0-7, for telling reverse video from
// normal on a display without colours.
constexpr int brightness[8] = {0, 1, 4, 5, 2, 3, 6, 7};

void append_number(std::string &out, int n)
{
    char buf[8];
    int len = std::snprintf(buf, sizeof buf, ";%d", n);
    out.append(buf, len);
}

void append_mono(std::string &out, uint8_t attr, const attr_style &style)
{
    int fg = attr & 0x0F, bg = (attr >> 4) & 7;
    if (fg == 8)
        append_number(out, 2);
    else if (fg > 8)
        append_number(out, 1);
    if (bg != 0 && brightness[bg] >= brightness[fg & 7])
        append_number(out, 7);
    if ((attr & 0x80) && style.blink)
        append_number(out, 5);
}

void append_colour(std::string &out, uint8_t attr, const attr_style &style)
{
    int fg = attr & 0x0F, bg = (attr >> 4) & 7;
    bool bit7 = attr & 0x80;
    if (style.linux_console) {
        if (fg >= 8)
            append_number(out, 1);
        append_number(out, 30 + ansi_colour(fg & 7));
        append_number(out, 40 + ansi_colour(bg));
        // The console shows blink as a bright background, the VGA's other meaning.
        if (bit7)
            append_number(out, 5);
        return;
    }
    append_number(out, (fg >= 8 ? 90 : 30) + ansi_colour(fg & 7));
    append_number(out, (bit7 && !style.blink ? 100 : 40) + ansi_colour(bg));
    if (bit7 && style.blink)
        append_number(out, 5);
}

}  // namespace

int ansi_colour(int c) { return ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2); }

void append_attr_sgr(std::string &out, uint8_t attr, const attr_style &style)
{
    out += "\x1b[0";
    if (style.mono)
        append_mono(out, attr, style);
    else
        append_colour(out, attr, style);
    out += 'm';
}
