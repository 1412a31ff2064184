#include "platform/cp437.h"

namespace {

constexpr char32_t table[257] =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    U" !\"#$%&'()*+,-./0123456789:;<=>?"
    U"@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    U"`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

static_assert(table[0xB0] == U'░' && table[0xFB] == U'√' && table[0xFF] == 0xA0);

}  // namespace

char32_t cp437_to_unicode(uint8_t c) { return table[c]; }

int unicode_to_cp437(char32_t u) {
  if (u >= 0x20 && u < 0x7F) return static_cast<int>(u);
  // Characters often typed for the Greek letters the set shows.
  if (u == U'β') return 0xE1;
  if (u == U'μ') return 0xE6;
  for (int c = 1; c < 256; c++)
    if (table[c] == u) return c;
  return -1;
}

int cp437_to_utf8(uint8_t c, char *out) {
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

char cp437_to_ascii(uint8_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
  char32_t u = table[c];
  if (u == U'─' || u == U'═') return u == U'─' ? '-' : '=';
  if (u == U'│' || u == U'║') return '|';
  if (u >= 0x2500 && u < 0x2580) return '+';  // corners and junctions
  if (u >= 0x2580 && u < 0x25A0) return '#';  // blocks and shades
  switch (c) {
    case 0x00: case 0xFF: return ' ';
    case 0x10: case 0x1A: return '>';
    case 0x11: case 0x1B: return '<';
    case 0x18: case 0x1E: return '^';
    case 0x19: case 0x1F: return 'v';
    case 0x07: case 0xF9: case 0xFA: return '.';
    case 0xFE: return '#';
    default: return '?';
  }
}
