#include "platform/cp437.h"

namespace {

// The position in the string is the byte value, so no character may be added or dropped; the extra
// element holds the literal's terminating null.
constexpr char32_t table[257] = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
                                U" !\"#$%&'()*+,-./0123456789:;<=>?"
                                U"@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
                                U"`abcdefghijklmnopqrstuvwxyz{|}~⌂"
                                U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
                                U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
                                U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
                                U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

// A shifted table fails to compile here.
static_assert(table[0xB0] == U'░' && table[0xFB] == U'√' && table[0xFF] == 0xA0);

// The code point of the UTF-8 sequence at the start of s and its length;
// -1 for a byte that starts no valid sequence (length 1 then).
char32_t decode_utf8(std::string_view s, size_t *len)
{
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    *len = 1;
    unsigned char lead = b(0);
    if (lead < 0x80)
        return lead;
    // C0 and C1 are refused as leads: they could only start overlong forms.
    size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (n == 0 || s.size() < n)
        return static_cast<char32_t>(-1);
    // Keeps the payload bits of the lead. For C3 A9, C3 & 1Fh = 3, then 3 << 6 | 29h = E9h, é.
    char32_t u = lead & (0x7F >> n);
    for (size_t i = 1; i < n; i++) {
        if ((b(i) & 0xC0) != 0x80)
            return static_cast<char32_t>(-1);
        u = u << 6 | (b(i) & 0x3F);
    }
    // Refuses overlong forms: E0 80 AF would give 2Fh, below the 800h a three-byte form must
    // reach. On failure len stays 1, so the caller resumes at the next byte.
    static constexpr char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (u < least[n] || u > 0x10FFFF || (u >= 0xD800 && u < 0xE000))
        return static_cast<char32_t>(-1);
    *len = n;
    return u;
}

}  // namespace

char32_t cp437_to_unicode(uint8_t c) { return table[c]; }

int unicode_to_cp437(char32_t u)
{
    if (u >= 0x20 && u < 0x7F)
        return static_cast<int>(u);
    // Characters often typed for the Greek letters the set shows.
    if (u == U'β')
        return 0xE1;
    if (u == U'μ')
        return 0xE6;
    // Entry 0 is left out: it holds a space, which has already been returned as 20h.
    for (int c = 1; c < 256; c++)
        if (table[c] == u)
            return c;
    return -1;
}

int cp437_to_utf8(uint8_t c, char *out)
{
    // Every table entry lies below 10000h, so three bytes are enough: C4h is U+2500 and becomes E2
    // 94 80.
    char32_t u = table[c];
    if (u < 0x80) {
        out[0] = static_cast<char>(u);
        return 1;
    }
    if (u < 0x800) {
        out[0] = static_cast<char>(0xC0 | (u >> 6));
        out[1] = static_cast<char>(0x80 | (u & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (u >> 12));
    out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (u & 0x3F));
    return 3;
}

char cp437_to_ascii(uint8_t c)
{
    if (c >= 0x20 && c < 0x7F)
        return static_cast<char>(c);
    char32_t u = table[c];
    if (u == U'─' || u == U'═')
        return u == U'─' ? '-' : '=';
    if (u == U'│' || u == U'║')
        return '|';
    // The straight lines lie in this range too and must be tested first.
    if (u >= 0x2500 && u < 0x2580)
        return '+';  // corners and junctions
    if (u >= 0x2580 && u < 0x25A0)
        return '#';  // blocks and shades
    switch (c) {
    case 0x00:
    case 0xFF: return ' ';
    case 0x10:
    case 0x1A: return '>';
    case 0x11:
    case 0x1B: return '<';
    case 0x18:
    case 0x1E: return '^';
    case 0x19:
    case 0x1F: return 'v';
    case 0x07:
    case 0xF9:
    case 0xFA: return '.';
    case 0xFE: return '#';
    default: return '?';
    }
}

std::string cp437_from_host(std::string_view text, bool utf8, char stand_in)
{
    std::string out;
    while (!text.empty()) {
        size_t len = 1;
        char32_t u = utf8 ? decode_utf8(text, &len) : static_cast<unsigned char>(text[0]);
        // An undecodable byte arrives as FFFFFFFFh, which matches no table entry, and so becomes
        // stand_in as well.
        int c = u < 0x20 || u == 0x7F ? -1 : unicode_to_cp437(u);
        out += c < 0 ? stand_in : static_cast<char>(c);
        text.remove_prefix(len);
    }
    return out;
}
