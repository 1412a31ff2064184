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

// The parts of an attribute as the terminal shows it, each the SGR number
// that sets it (0 when the part is off).
struct sgr_parts {
    int intensity = 0;  // bold (1) or faint (2)
    int fg = 0, bg = 0;
    int reverse = 0;
    int blink = 0;
};

sgr_parts mono_parts(uint8_t attr, const attr_style &style)
{
    sgr_parts p;
    int fg = attr & 0x0F, bg = (attr >> 4) & 7;
    p.intensity = fg == 8 ? 2 : fg > 8 ? 1 : 0;
    if (bg != 0 && brightness[bg] >= brightness[fg & 7])
        p.reverse = 7;
    if ((attr & 0x80) && style.blink)
        p.blink = 5;
    return p;
}

sgr_parts colour_parts(uint8_t attr, const attr_style &style)
{
    sgr_parts p;
    int fg = attr & 0x0F, bg = (attr >> 4) & 7;
    bool bit7 = attr & 0x80;
    if (style.linux_console) {
        // The console shows blink as a bright background, the VGA's other meaning.
        p.intensity = fg >= 8 ? 1 : 0;
        p.fg = 30 + ansi_colour(fg & 7);
        p.bg = 40 + ansi_colour(bg);
        p.blink = bit7 ? 5 : 0;
        return p;
    }
    p.fg = (fg >= 8 ? 90 : 30) + ansi_colour(fg & 7);
    p.bg = (bit7 && !style.blink ? 100 : 40) + ansi_colour(bg);
    p.blink = bit7 && style.blink ? 5 : 0;
    return p;
}

sgr_parts parts(uint8_t attr, const attr_style &style)
{
    return style.mono ? mono_parts(attr, style) : colour_parts(attr, style);
}

// From a reset: only what is on.
void append_set(std::string &out, const sgr_parts &p)
{
    for (int n : {p.intensity, p.fg, p.bg, p.reverse, p.blink})
        if (n)
            append_number(out, n);
}

// From a known state: only what differs; bold and faint go off together.
void append_changes(std::string &out, const sgr_parts &from, const sgr_parts &to)
{
    if (from.intensity != to.intensity) {
        if (from.intensity)
            append_number(out, 22);
        if (to.intensity)
            append_number(out, to.intensity);
    }
    if (from.fg != to.fg)
        append_number(out, to.fg);
    if (from.bg != to.bg)
        append_number(out, to.bg);
    if (from.reverse != to.reverse)
        append_number(out, to.reverse ? 7 : 27);
    if (from.blink != to.blink)
        append_number(out, to.blink ? 5 : 25);
}

}  // namespace

int ansi_colour(int c) { return ((c & 1) << 2) | (c & 2) | ((c & 4) >> 2); }

void append_attr_sgr(std::string &out, uint8_t attr, const attr_style &style)
{
    out += "\x1b[0";
    append_set(out, parts(attr, style));
    out += 'm';
}

bool attr_blank_alike(uint8_t a, uint8_t b, const attr_style &style)
{
    sgr_parts pa = parts(a, style), pb = parts(b, style);
    if (pa.bg != pb.bg || pa.reverse != pb.reverse)
        return false;
    // Reversed, the blank shows the foreground; on the console blinking
    // brightens the background.
    if (pa.reverse && (pa.fg != pb.fg || pa.intensity != pb.intensity))
        return false;
    return !style.linux_console || pa.blink == pb.blink;
}

void append_attr_change(std::string &out, uint8_t from, uint8_t to, const attr_style &style)
{
    size_t start = out.size();
    append_changes(out, parts(from, style), parts(to, style));
    if (out.size() == start)
        return;
    out[start] = '[';  // the first number's ';'
    out.insert(start, 1, '\x1b');
    out += 'm';
    // Many parts changed: the reset and the whole may be shorter.
    size_t change = out.size() - start;
    append_attr_sgr(out, to, style);
    if (change <= out.size() - start - change)
        out.resize(start + change);
    else
        out.erase(start, change);
}
