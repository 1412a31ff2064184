// The user's country conventions as the host's locale states them, for the
// country information. A category in the C or POSIX locale (or one whose
// locale is not installed) reports the conventions of the United States.
#pragma once

struct locale_facts {
    char d_fmt[64];            // strftime date format (LC_TIME)
    char t_fmt[64];            // strftime time format (LC_TIME)
    char thousands_sep[8];     // LC_NUMERIC, may be multi-byte or empty
    char decimal_point[8];     // LC_NUMERIC
    char currency_symbol[16];  // LC_MONETARY
    int cs_precedes;           // 1: the symbol stands before the amount
    int sep_by_space;          // 1: a space between symbol and amount
    int frac_digits;           // digits after the decimal point of amounts
};

// Fills f from the locale the environment names (LC_ALL, LC_<category>,
// LANG); 1 on success, 0 with errno set when the locale cannot be read.
int read_locale_facts(locale_facts *f);

// True when the locale the environment names (LC_ALL, LC_CTYPE, LANG) has
// the character set UTF-8.
bool utf8_locale();
