/*
 * Turns the host's locale facts into the country conventions that the date and time texts follow.
 * The date and time formats are first expanded into simple conversions, then split into letters
 * with the text after each, and that list is searched for field order, clock and separators.
 * Number signs are cut down to one character to fit the record's small fields. startup_country
 * fills the shared co_info, so it has to run before code that formats by it.
 */
#include "sysutil/co_info.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/locale.h"

country_info co_info;

namespace {

// The strftime format with the composite conversions spelt out.
std::string expand_composites(const char *fmt)
{
    std::string out;
    for (const char *p = fmt; *p; p++) {
        // A '%' at the very end has no letter to expand and is copied as it stands.
        if (p[0] != '%' || !p[1]) {
            out += *p;
            continue;
        }
        p++;
        switch (*p) {
        case 'D': out += "%m/%d/%y"; break;
        case 'F': out += "%Y-%m-%d"; break;
        case 'r': out += "%I:%M:%S %p"; break;
        case 'T': out += "%H:%M:%S"; break;
        case 'R': out += "%H:%M"; break;
        default: out += '%'; out += *p;
        }
    }
    return out;
}

// The conversion letters of fmt in order, each with the text that follows
// it up to the next conversion (flags, widths and the E and O modifiers
// skipped).
struct conversion {
    char letter;
    std::string after;
};

// Text ahead of the first conversion is dropped. "%-d.%m.%Y" gives d with ".", m with "." and Y
// with nothing after it.
std::vector<conversion> conversions(const std::string &fmt)
{
    std::vector<conversion> out;
    for (size_t i = 0; i < fmt.size(); i++) {
        if (fmt[i] != '%') {
            if (!out.empty())
                out.back().after += fmt[i];
            continue;
        }
        i++;
        while (i < fmt.size() && std::strchr("_-0^#EO123456789", fmt[i]))
            i++;
        if (i < fmt.size())
            out.push_back({fmt[i], {}});
    }
    return out;
}

// Blanks do not count, and bytes of multi-byte characters fail one of the two bounds whether char
// is signed or not.
bool is_separator(char c) { return c > ' ' && c < 0x7f && !std::isalnum(static_cast<unsigned char>(c)); }

// The first separator character after a conversion among letters, or
// fallback.
char separator_after(const std::vector<conversion> &convs, const char *letters, char fallback)
{
    for (const conversion &c : convs) {
        if (!std::strchr(letters, c.letter))
            continue;
        for (char s : c.after)
            if (is_separator(s))
                return s;
    }
    return fallback;
}

// Index of the first conversion found in letters. A missing field gets the list's size, which
// places it after every field that is present.
int position(const std::vector<conversion> &convs, const char *letters)
{
    for (size_t i = 0; i < convs.size(); i++)
        if (std::strchr(letters, convs[i].letter))
            return static_cast<int>(i);
    return static_cast<int>(convs.size());
}

// One character for a number separator: an ASCII character as it is, the
// Unicode spaces and apostrophes that grouping uses as their ASCII forms,
// empty for none, fallback for anything else.
void number_separator(char *to, const char *from, const char *fallback)
{
    static const struct {
        const char *utf8, *ascii;
    } known[] = {{"\xc2\xa0", " "}, {"\xe2\x80\xaf", " "}, {"\xe2\x80\x89", " "}, {"\xe2\x80\x99", "'"}};
    const char *pick = fallback;
    // The empty string passes here too, so a locale without grouping keeps an empty separator
    // instead of the fallback.
    if (!from[0] || (!from[1] && static_cast<unsigned char>(from[0]) < 0x80))
        pick = from;
    for (const auto &k : known)
        if (std::strcmp(from, k.utf8) == 0)
            pick = k.ascii;
    std::snprintf(to, 2, "%s", pick);
}

void one_char(char *to, char c)
{
    to[0] = c;
    to[1] = '\0';
}

}  // namespace

void country_from_locale(const locale_facts *f, country_info *ci)
{
    *ci = {};
    std::vector<conversion> date = conversions(expand_composites(f->d_fmt));
    int day = position(date, "de"), month = position(date, "mbBh"), year = position(date, "yYCGg");
    // "%d.%m.%Y" puts day at 0, month at 1 and year at 2, which gives 1. When no field is found
    // all three positions are equal and the result is 0.
    ci->date_format = year < day && year < month ? 2 : day < month ? 1 : 0;
    one_char(ci->date_sep, separator_after(date, "demdbBhyYCGg", '/'));

    std::vector<conversion> time = conversions(expand_composites(f->t_fmt));
    // A 12-hour or AM/PM conversion anywhere in the format selects the 12-hour clock.
    bool twelve = position(time, "IlpP") < static_cast<int>(time.size());
    ci->time_format = twelve ? 0 : 1;
    one_char(ci->time_sep, separator_after(time, "HkIl", ':'));

    number_separator(ci->decimal_sep, f->decimal_point, ".");
    if (!ci->decimal_sep[0])
        one_char(ci->decimal_sep, '.');
    // The fallback depends on the decimal sign just stored, so that the two cannot be the same
    // character; the decimal sign must be set first.
    number_separator(ci->thousands_sep, f->thousands_sep, ci->decimal_sep[0] == ',' ? "." : ",");
    one_char(ci->list_sep, ci->decimal_sep[0] == ',' ? ';' : ',');

    size_t len = std::strlen(f->currency_symbol);
    bool ascii = len < sizeof ci->currency_symbol;
    for (size_t i = 0; i < len; i++)
        if (static_cast<unsigned char>(f->currency_symbol[i]) >= 0x80)
            ascii = false;
    // A symbol of five bytes or more, or with a non-ASCII byte, is not copied, and the field stays
    // empty from the reset at the top.
    if (ascii)
        std::memcpy(ci->currency_symbol, f->currency_symbol, len + 1);
    ci->currency_format = static_cast<uint8_t>((f->cs_precedes ? 0 : 1) | (f->sep_by_space ? 2 : 0));
    // A digit count outside 0 to 9 becomes 2.
    ci->currency_decimals = static_cast<uint8_t>(f->frac_digits < 0 || f->frac_digits > 9 ? 2 : f->frac_digits);
}

int get_country_info(country_info *ci)
{
    locale_facts f;
    // On failure ci is left untouched; clearing it is up to the caller.
    if (!read_locale_facts(&f))
        return 0;
    country_from_locale(&f, ci);
    return 1;
}

void startup_country()
{
    if (get_country_info(&co_info))
        return;
    // Taken before the output call, which may change errno itself.
    int err = errno;
    co_info = {};
    std::fprintf(stderr, "\nCO_INFO: %s\n", std::strerror(err));
}
