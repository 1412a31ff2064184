/*
 * Converts packed DOS dates and times to struct tm and writes struct tm as text in the order,
 * separators and clock of co_info, which is read at each call. The packed forms all go through
 * ftime_to_tm, which unpacks the bits and leaves tm_set_weekday to complete the record. The text
 * functions build a strftime format and run it in the C locale, so that names stay English.
 */
#include "sysutil/timeconv.h"

#include <locale.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "sysutil/co_info.h"
#include "sysutil/fileio.h"

namespace {

// Month shifts for the weekday sum in dow, which counts January and February as part of the year
// before so that a leap day comes last.
constexpr int month_offset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
constexpr int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// English names and "AM"/"PM" whatever locale the program is in.
locale_t c_locale()
{
    // Created at the first call and kept until the program ends.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

size_t format_time(char *buf, size_t size, const std::string &fmt, const struct tm *t)
{
    size_t n = strftime_l(buf, size, fmt.c_str(), t, c_locale());
    // strftime leaves the buffer undefined when the text does not fit, so it is made an empty
    // string.
    if (n == 0)
        buf[0] = '\0';
    return n;
}

// A separator as format text: a '%' stands for itself.
std::string sep_text(const char *sep)
{
    std::string out;
    for (const char *p = sep; *p; p++)
        out += *p == '%' ? "%%" : std::string(1, *p);
    return out;
}

bool clock_24() { return co_info.time_format == 1; }

std::string short_date_format()
{
    std::string s = sep_text(co_info.date_sep);
    switch (co_info.date_format) {
    case 1: return "%d" + s + "%m" + s + "%y";
    case 2: return "%y" + s + "%m" + s + "%d";
    default: return "%m" + s + "%d" + s + "%y";
    }
}

const char *date_format(bool long_names)
{
    switch (co_info.date_format) {
    case 1: return long_names ? "%A %d %B %Y " : "%a %d %b %Y ";
    case 2: return long_names ? "%A %Y %B %d " : "%a %Y %b %d ";
    default: return long_names ? "%A %B %d %Y " : "%a %b %d %Y ";
    }
}

// The date of the table followed by the time with seconds.
char *date_and_time(char *buf, size_t size, const struct tm *t, bool long_names)
{
    char time[12];
    timestr(time, t);
    // The finished time text becomes part of a format again, so a '%' in it has to be doubled once
    // more.
    format_time(buf, size, date_format(long_names) + sep_text(time), t);
    return buf;
}

}  // namespace

int dow(int m, int d, int y)
{
    if (m < 1 || m > 12)
        return -1;
    uint16_t yy = static_cast<uint16_t>(m < 3 ? y - 1 : y);
    // For 15 March 2040 the sum is 2040 + 510 - 20 + 5 + 2 + 15 = 2552, and 2552 % 7 is 4, a
    // Thursday.
    uint16_t sum = static_cast<uint16_t>(yy + yy / 4 - yy / 100 + yy / 400 + month_offset[m - 1] + d);
    return sum % 7;
}

int isleap(int y)
{
    uint16_t yy = static_cast<uint16_t>(y);
    return yy % 400 == 0 || (yy % 4 == 0 && yy % 100 != 0);
}

int daysinmnth(int m, int y)
{
    // The cast turns a negative month into a large number, so it is refused as well.
    if (static_cast<unsigned>(m) > 11)
        return 0;
    return month_days[m] + (m == 1 && isleap(y));
}

int tm_set_weekday(struct tm *t)
{
    // Calendar arithmetic only: no time zone can move a file's hour.
    struct tm work = *t;
    // -1 is also the correct result for the last second of 1969, hence the test of the year. On a
    // real failure only the weekday is set and the other fields of t stay as they were.
    if (timegm(&work) == static_cast<time_t>(-1) && work.tm_year != 69) {
        t->tm_wday = dow(t->tm_mon + 1, t->tm_mday, t->tm_year + 1900);
        return t->tm_wday;
    }
    *t = work;
    return t->tm_wday;
}

int ffblk_to_tm(const ffblk *f, struct tm *t) { return int_to_tm(f->ff_fdate, f->ff_ftime, t); }

uint32_t ffblk_to_ftime(const ffblk *f, uint32_t *ft)
{
    *ft = static_cast<uint32_t>(f->ff_fdate) << 16 | f->ff_ftime;
    return *ft;
}

int ftime_to_tm(const uint32_t *ft, struct tm *t)
{
    unsigned time = *ft & 0xFFFF, date = *ft >> 16;
    *t = {};
    t->tm_hour = static_cast<int>(time >> 11);
    t->tm_min = static_cast<int>(time >> 5 & 63);
    t->tm_sec = static_cast<int>((time & 31) * 2);
    t->tm_year = static_cast<int>((date >> 9) + 80);
    // A month field of 0 gives -1, which timegm carries into the year before: an all-zero date
    // word comes out as 30 November 1979.
    t->tm_mon = static_cast<int>((date >> 5 & 15)) - 1;
    t->tm_mday = static_cast<int>(date & 31);
    return tm_set_weekday(t);
}

int int_to_tm(unsigned date, unsigned time, struct tm *t)
{
    uint32_t ft = (date & 0xFFFFu) << 16 | (time & 0xFFFFu);
    return ftime_to_tm(&ft, t);
}

char *stimestr(char *buf, const struct tm *t)
{
    std::string s = sep_text(co_info.time_sep);
    size_t n = format_time(buf, 12, clock_24() ? "%H" + s + "%M" : "%I" + s + "%M%p", t);
    // "09:05PM" becomes "09:05p": the P is lowered and the M cut off. A 24-hour text ends in a
    // digit and is left alone.
    if (n >= 2 && buf[n - 1] == 'M') {
        buf[n - 2] = static_cast<char>(std::tolower(static_cast<unsigned char>(buf[n - 2])));
        buf[n - 1] = '\0';
    }
    return buf;
}

char *timestr(char *buf, const struct tm *t)
{
    std::string s = sep_text(co_info.time_sep);
    // "09:05:07 PM" with its terminator fills the 12 bytes exactly.
    format_time(buf, 12, clock_24() ? "%H" + s + "%M" + s + "%S" : "%I" + s + "%M" + s + "%S %p", t);
    return buf;
}

char *sdate_timestr(char *buf, const struct tm *t)
{
    char date[12], time[12];
    format_time(date, sizeof date, short_date_format(), t);
    std::snprintf(buf, 19, "%s %s", date, stimestr(time, t));
    return buf;
}

char *date_timestr(char *buf, const struct tm *t) { return date_and_time(buf, 28, t, false); }

char *ldate_timestr(char *buf, const struct tm *t) { return date_and_time(buf, 40, t, true); }
