// The country conventions: date order, separators and clock, read once at
// start-up from the host's locale.
#pragma once

#include <cstdint>

struct locale_facts;

struct country_info {
    int16_t date_format;  // 0 month day year, 1 day month year, 2 year month day
    char currency_symbol[5];
    char thousands_sep[2];  // one character or empty
    char decimal_sep[2];
    char date_sep[2];
    char time_sep[2];
    uint8_t currency_format;  // bit 0: symbol follows, bit 1: space between
    uint8_t currency_decimals;
    uint8_t time_format;  // 0 12-hour clock, 1 24-hour clock
    char list_sep[2];
};

extern country_info co_info;

// Fills co_info for the user's locale; on failure writes "\nCO_INFO: " and
// the system's text to standard error and leaves co_info zeroed. Called
// first thing in main.
void startup_country();

// Reads the current conventions into ci: 1, or 0 with errno set.
int get_country_info(country_info *ci);

// The conventions that the locale facts describe.
void country_from_locale(const locale_facts *f, country_info *ci);
