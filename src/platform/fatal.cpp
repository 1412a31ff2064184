/*
 * Prints an error and exits; a name in the message first passes byte by byte through a filter
 * whose rules depend on the locale's encoding.
 */
#include "platform/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/locale.h"

std::string visible_text(std::string_view text)
{
    const bool utf8 = utf8_locale();
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // In UTF-8 a C1 control takes two bytes, C2 80 to C2 9F: C2 9B becomes one "?" and both
        // bytes are consumed, while C2 A9 passes unchanged.
        const bool c1_utf8 =
            utf8 && c == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80;
        if (c1_utf8 || (!utf8 && c >= 0x80 && c < 0xA0)) {
            out += '?';
            i += c1_utf8 ? 1 : 0;
        } else if (c < 0x20 || c == 0x7F) {
            char glyph[4];
            if (utf8)
                out.append(glyph, static_cast<size_t>(cp437_to_utf8(c, glyph)));
            else
                out += cp437_to_ascii(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void host_fatal(const char *text)
{
    std::fprintf(stderr, "\n\a%s\n", text);
    std::exit(1);
}

void host_fatal_about(const char *name, const char *text)
{
    std::fprintf(stderr, "\n\a%s: %s\n", visible_text(name).c_str(), text);
    std::exit(1);
}
