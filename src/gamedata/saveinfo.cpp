/*
 * Turns a broken-down time into a short date and clock text in the user's country conventions. The
 * formatter builds the whole text in local buffers and copies it out only when it fits, so the
 * caller never gets a cut-off date.
 */
#include "gamedata/saveinfo.h"

#include <cstdio>
#include <cstring>

#include "sysutil/co_info.h"

namespace {

// English whatever the locale, as the game shows them.
const char *const month_abbr[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

char *format_game_date_as(const std::tm *t, char *out, int date_format, int time_format, const char *time_sep)
{
    out[0] = '\0';
    // A year of five digits may still fit with the 24-hour clock: the
    // length of the text decides, below.
    const long long year = t->tm_year + 1900LL;
    // The month must be in range before it indexes month_abbr.
    if (!in_range(t->tm_mon, 0, 11) || !in_range(t->tm_mday, 1, 31) || year < 0 || !in_range(t->tm_hour, 0, 23) ||
        !in_range(t->tm_min, 0, 59))
        return nullptr;
    const char *mon = month_abbr[t->tm_mon];
    char date[32];
    switch (date_format) {
    case 1: std::snprintf(date, sizeof date, "%02d %s %04lld", t->tm_mday, mon, year); break;
    case 2: std::snprintf(date, sizeof date, "%04lld %s %02d", year, mon, t->tm_mday); break;
    default: std::snprintf(date, sizeof date, "%s %02d %04lld", mon, t->tm_mday, year); break;
    }
    const char *sep = time_sep && time_sep[0] ? time_sep : ":";
    char clock[16];
    if (time_format & 1) {
        std::snprintf(clock, sizeof clock, "%02d%.1s%02d", t->tm_hour, sep, t->tm_min);
    } else {
        // Hours 0 and 12 both show as 12, so 0 gives 12 AM and 13 gives 01 PM.
        const int hour12 = t->tm_hour % 12 == 0 ? 12 : t->tm_hour % 12;
        std::snprintf(clock, sizeof clock, "%02d%.1s%02d %s", hour12, sep, t->tm_min, t->tm_hour < 12 ? "AM" : "PM");
    }
    char text[40];
    const int len = std::snprintf(text, sizeof text, "%s %s", date, clock);
    // At most 20 characters fit beside the NUL. A five-digit year makes 18 with the 24-hour clock,
    // but 21 with AM or PM, which is refused.
    if (len < 0 || len >= game_date_size)
        return nullptr;
    std::memcpy(out, text, size_t(len) + 1);
    return out;
}

char *format_game_date(const std::tm *t, char *out)
{
    // If the query fails, zeroed settings give month day year and the 12-hour clock.
    country_info ci{};
    if (!get_country_info(&ci))
        ci = country_info{};
    return format_game_date_as(t, out, ci.date_format, ci.time_format, ci.time_sep);
}
