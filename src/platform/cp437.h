// The PC character set (code page 437) and Unicode, both ways.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Unicode character a CP437 byte shows as; 00h shows as a space.
char32_t cp437_to_unicode(uint8_t c);
// The CP437 byte of a Unicode character, or -1 when the set has none.
int unicode_to_cp437(char32_t u);
// Writes the UTF-8 form of the CP437 byte's character into out (room for 4);
// returns its length.
int cp437_to_utf8(uint8_t c, char *out);
// A plain-ASCII stand-in for the CP437 byte, for terminals without UTF-8.
char cp437_to_ascii(uint8_t c);
// Host text (a file name, say) as CP437 bytes to show: UTF-8 when utf8,
// else Latin-1. A character the set lacks, a control character and each
// byte that is no part of valid UTF-8 become stand_in, so that nothing of
// the name reaches the screen raw.
std::string cp437_from_host(std::string_view text, bool utf8, char stand_in = '?');
