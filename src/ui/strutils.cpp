/*
 * Edits C strings, mostly in place, and formats numbers with the separators held in co_info. The
 * '&' functions share one rule: a single '&' marks the character after it, and a pair stands for a
 * literal '&'. strip_amptok runs del_amptok on a heap copy, which the caller must free. expand and
 * idecimal each return their own static buffer, so a result lasts only until the next call of the
 * same function.
 */
#include "ui/strutils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sysutil/co_info.h"
#include "ui/conio.h"

namespace {

char expand_buf[32];  // 19 digits, 6 separators, a sign
char idecimal_buf[16];

// The cast is needed because isspace is undefined for negative values other than EOF, which a
// signed char above 127 would give.
bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The separator character to use: the first of given, else the country's.
char separator_char(const char *given, const char *country)
{
    if (given != nullptr && given[0] != '\0')
        return given[0];
    return country[0];
}

// True when fmt holds exactly one conversion and it is a floating-point one
// without '*' width or precision: the only formats idecimal can pass a
// double to safely.
bool is_one_float_format(const char *fmt)
{
    int conversions = 0;
    for (const char *p = fmt; *p != '\0'; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        p += std::strspn(p, "-+ #0");
        p += std::strspn(p, "0123456789");
        if (*p == '.') {
            ++p;
            p += std::strspn(p, "0123456789");
        }
        // The terminator needs its own test, since strchr would find it at the end of the set.
        // Length modifiers fail here too: "%Lf" would make snprintf expect a long double.
        if (*p == '\0' || std::strchr("fFeEgGaA", *p) == nullptr)
            return false;
        ++conversions;
    }
    return conversions == 1;
}

}  // namespace

const char *ofst_amptok(const char *s)
{
    if (s == nullptr)
        return nullptr;
    for (const char *p = s; *p != '\0'; ++p) {
        if (*p != '&')
            continue;
        if (p[1] == '\0')
            break;  // a closing '&' marks no character
        if (p[1] != '&')
            return p;
        ++p;  // a pair: skip both characters
    }
    return nullptr;
}

char *ofst_amptok(char *s) { return const_cast<char *>(ofst_amptok(static_cast<const char *>(s))); }

// Each '&' removed pulls the next character into its place, and the loop then steps over that
// character, so a pair leaves one '&'. The returned pointer therefore ends up on the marked
// character itself: "S&&&A" becomes "S&A" with the result at 'A'.
char *del_amptok(char *s)
{
    if (s == nullptr)
        return nullptr;
    char *hot = nullptr;
    for (char *p = s; *p != '\0'; ++p) {
        if (*p != '&')
            continue;
        if (hot == nullptr && p[1] != '&' && p[1] != '\0')
            hot = p;
        std::memmove(p, p + 1, std::strlen(p + 1) + 1);
        // Removing a closing '&' leaves p on the terminator, and the loop's increment would run
        // past it.
        if (*p == '\0')
            break;
    }
    return hot;
}

char *strip_amptok(const char *s, char **hot)
{
    if (s == nullptr)
        return nullptr;
    size_t size = std::strlen(s) + 1;
    char *copy = static_cast<char *>(std::malloc(size));
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, s, size);
    char *mark = del_amptok(copy);
    // Without a mark, hot gets the start of the copy, not null.
    if (hot != nullptr)
        *hot = mark != nullptr ? mark : copy;
    return copy;
}

char *strdel(char *s, int pos, int count)
{
    if (s == nullptr || pos < 0 || count < 0)
        return nullptr;
    size_t len = std::strlen(s);
    // Adding as size_t keeps two large int values from overflowing.
    if (static_cast<size_t>(pos) + static_cast<size_t>(count) > len)
        return nullptr;
    // The extra 1 carries the terminator along: "abcdef" with pos 1 and count 2 moves four bytes
    // and gives "adef".
    std::memmove(s + pos, s + pos + count, len - pos - count + 1);
    return s;
}

// The caller must provide room in buf for both strings and one terminator. pos has to name an
// existing character, so an empty buf is refused.
char *strins(char *buf, const char *s, int pos)
{
    if (buf == nullptr || s == nullptr || pos < 0)
        return nullptr;
    size_t len = std::strlen(buf);
    if (static_cast<size_t>(pos) >= len)
        return nullptr;
    size_t add = std::strlen(s);
    // s may lie inside buf, so it is placed only after the tail has moved
    // from a copy taken first.
    char *copy = static_cast<char *>(std::malloc(add + 1));
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, s, add + 1);
    std::memmove(buf + pos + add, buf + pos, len - pos + 1);
    std::memcpy(buf + pos, copy, add);
    std::free(copy);
    return buf;
}

char *strip_whitespace(char *s)
{
    if (s == nullptr)
        return nullptr;
    size_t lead = 0;
    // The terminator is not whitespace, which ends this loop on a blank string; len is then 0 and
    // s becomes empty.
    while (is_space(s[lead]))
        ++lead;
    size_t len = std::strlen(s + lead);
    while (len > 0 && is_space(s[lead + len - 1]))
        --len;
    std::memmove(s, s + lead, len);
    s[len] = '\0';
    return s;
}

char *strip_all_whitespace(char *s)
{
    if (s == nullptr)
        return nullptr;
    char *out = s;
    for (const char *p = s; *p != '\0'; ++p)
        if (!is_space(*p))
            *out++ = *p;
    *out = '\0';
    return s;
}

// The result may be s + 1, so a caller that allocated s must keep the original pointer to free it.
char *strip_quotes(char *s)
{
    if (s == nullptr || s[0] == '\0')
        return s;
    if (s[0] != '\'' && s[0] != '"')
        return s;
    size_t len = std::strlen(s);
    if (s[len - 1] != s[0])
        return s;
    // A lone quote both starts and ends the string: it becomes empty.
    s[len - 1] = '\0';
    return len == 1 ? s : s + 1;
}

int max_strlen(const char *const *strs, int count)
{
    size_t longest = 0;
    for (int i = 0; strs != nullptr && i < count; ++i)
        if (strs[i] != nullptr)
            longest = std::max(longest, std::strlen(strs[i]));
    return static_cast<int>(longest);
}

char *expand(int64_t value, const char *sep)
{
    char sepc = separator_char(sep, co_info.thousands_sep);
    char tmp[sizeof expand_buf];
    char *p = tmp + sizeof tmp;
    *--p = '\0';
    // The magnitude as unsigned, so that the most negative value has one too.
    uint64_t mag = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    int digits = 0;
    do {
        // Digits are written from the right, so the separator goes in before the 4th, 7th and
        // later ones: 1234567 with ',' gives "1,234,567".
        if (digits > 0 && digits % 3 == 0 && sepc != '\0')
            *--p = sepc;
        *--p = static_cast<char>('0' + mag % 10);
        mag /= 10;
        ++digits;
    } while (mag != 0);
    if (value < 0)
        *--p = '-';
    std::memcpy(expand_buf, p, tmp + sizeof tmp - p);
    return expand_buf;
}

char *idecimal(float value, const char *fmt, const char *point)
{
    if (fmt == nullptr || !is_one_float_format(fmt))
        return nullptr;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = std::snprintf(idecimal_buf, sizeof idecimal_buf, fmt, static_cast<double>(value));
#pragma GCC diagnostic pop
    // A result longer than 15 characters is refused rather than returned cut off.
    if (n < 0 || static_cast<size_t>(n) >= sizeof idecimal_buf)
        return nullptr;
    char pointc = separator_char(point, co_info.decimal_sep);
    char *dot = std::strchr(idecimal_buf, '.');
    if (dot != nullptr && pointc != '\0')
        *dot = pointc;
    return idecimal_buf;
}

char *get_string(char *buf, int n)
{
    if (buf == nullptr)
        return nullptr;
    // Keeps n + 1 within the 1 to 255 that one byte can hold: 300 becomes 254 and is stored as
    // 255.
    n = std::clamp(n, 0, 254);
    buf[0] = static_cast<char>(n + 1);
    return con_gets(buf);
}
