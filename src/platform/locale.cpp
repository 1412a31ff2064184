#include "platform/locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// The locale name the environment gives a category, POSIX precedence.
const char *locale_name(const char *category_var)
{
    for (const char *var : {"LC_ALL", category_var, "LANG"}) {
        const char *v = std::getenv(var);
        if (v && v[0])
            return v;
    }
    return "C";
}

bool is_posix_name(const char *name)
{
    return std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 || std::strncmp(name, "C.", 2) == 0;
}

void copy(char *to, size_t size, const char *from) { std::snprintf(to, size, "%s", from ? from : ""); }

// The conventions of a DOS installed for the United States.
void us_time(locale_facts *f)
{
    copy(f->d_fmt, sizeof f->d_fmt, "%m/%d/%y");
    copy(f->t_fmt, sizeof f->t_fmt, "%I:%M:%S %p");
}

void us_numbers(locale_facts *f)
{
    copy(f->thousands_sep, sizeof f->thousands_sep, ",");
    copy(f->decimal_point, sizeof f->decimal_point, ".");
}

void us_money(locale_facts *f)
{
    copy(f->currency_symbol, sizeof f->currency_symbol, "$");
    f->cs_precedes = 1;
    f->sep_by_space = 0;
    f->frac_digits = 2;
}

// Adds one category to base: the named locale, or C when the name is C or
// POSIX or names a locale that is not installed (as the C library itself
// falls back), which *posix then reports. Null only when memory runs out.
locale_t add_category(int mask, const char *name, locale_t base, bool *posix)
{
    *posix = is_posix_name(name);
    locale_t loc = *posix ? static_cast<locale_t>(0) : newlocale(mask, name, base);
    if (!loc && (*posix || errno == ENOENT || errno == EINVAL)) {
        *posix = true;
        loc = newlocale(mask, "C", base);
    }
    if (!loc && base)
        freelocale(base);
    return loc;
}

}  // namespace

int read_locale_facts(locale_facts *f)
{
    *f = {};
    bool posix_time, posix_num, posix_money;
    locale_t loc = add_category(LC_TIME_MASK, locale_name("LC_TIME"), static_cast<locale_t>(0), &posix_time);
    if (loc)
        loc = add_category(LC_NUMERIC_MASK, locale_name("LC_NUMERIC"), loc, &posix_num);
    if (loc)
        loc = add_category(LC_MONETARY_MASK, locale_name("LC_MONETARY"), loc, &posix_money);
    if (!loc)
        return 0;

    copy(f->d_fmt, sizeof f->d_fmt, nl_langinfo_l(D_FMT, loc));
    copy(f->t_fmt, sizeof f->t_fmt, nl_langinfo_l(T_FMT, loc));
    locale_t old = uselocale(loc);
    const lconv *lc = localeconv();
    copy(f->thousands_sep, sizeof f->thousands_sep, lc->thousands_sep);
    copy(f->decimal_point, sizeof f->decimal_point, lc->decimal_point);
    copy(f->currency_symbol, sizeof f->currency_symbol, lc->currency_symbol);
    f->cs_precedes = lc->p_cs_precedes == 1;
    f->sep_by_space = lc->p_sep_by_space == 1;
    f->frac_digits = lc->frac_digits == CHAR_MAX ? 2 : lc->frac_digits;
    uselocale(old);
    freelocale(loc);

    if (posix_time)
        us_time(f);
    if (posix_num)
        us_numbers(f);
    if (posix_money)
        us_money(f);
    return 1;
}

bool utf8_locale()
{
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *v = std::getenv(name);
        if (!v || !*v)
            continue;
        std::string s(v);
        for (char &c : s)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        return s.find("utf-8") != std::string::npos || s.find("utf8") != std::string::npos;
    }
    return false;
}
