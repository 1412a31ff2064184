/*
 * Checks the calendar helpers, the unpacking of DOS dates and times into struct tm, and the texts
 * made from them. The text functions take separators, date order and clock from the global
 * co_info, so TimeTexts saves it, sets known values and a fixed moment, and restores it
 * afterwards.
 */
#include "sysutil/timeconv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "sysutil/co_info.h"
#include "sysutil/fileio.h"

namespace {

TEST(Timeconv, CalendarRules)
{
    // Months count from 1 here and Sunday is 0, so a Thursday gives 4. A month out of range gives
    // -1.
    EXPECT_EQ(dow(3, 15, 2040), 4);
    EXPECT_EQ(dow(1, 1, 2000), 6);
    EXPECT_EQ(dow(2, 29, 2000), 2);
    EXPECT_EQ(dow(12, 31, 1999), 5);
    EXPECT_EQ(dow(13, 1, 2000), -1);
    EXPECT_EQ(isleap(1900), 0);
    EXPECT_EQ(isleap(2000), 1);
    EXPECT_EQ(isleap(2040), 1);
    EXPECT_EQ(isleap(2041), 0);
    // Months count from 0 here, unlike in dow, so 1 is February; 12 and -1 are out of range and
    // give 0 days.
    EXPECT_EQ(daysinmnth(1, 2000), 29);
    EXPECT_EQ(daysinmnth(1, 2100), 28);
    EXPECT_EQ(daysinmnth(0, 2100), 31);
    EXPECT_EQ(daysinmnth(12, 2000), 0);
    EXPECT_EQ(daysinmnth(-1, 2000), 0);
}

// Year since 1980 from bit 9 up, month from bit 5, day below: 1 June 2050 is 70 * 512 + 6 * 32 + 1
// = 36033.
constexpr unsigned pack_date(int y, int m, int d) { return unsigned((y - 1980) << 9 | m << 5 | d); }
// Seconds are halved to fit five bits, so an odd second is lost.
constexpr unsigned pack_time(int h, int m, int s) { return unsigned(h << 11 | m << 5 | s / 2); }

TEST(Timeconv, PackedDatesAndTimes)
{
    ffblk f{};
    f.ff_fdate = pack_date(2050, 6, 1);
    f.ff_ftime = pack_time(23, 59, 58);
    struct tm t;
    EXPECT_EQ(ffblk_to_tm(&f, &t), dow(6, 1, 2050));
    EXPECT_EQ(t.tm_year, 150);
    EXPECT_EQ(t.tm_mon, 5);
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(t.tm_hour, 23);
    EXPECT_EQ(t.tm_min, 59);
    EXPECT_EQ(t.tm_sec, 58);
    // Days before 1 June in a common year: 31 + 28 + 31 + 30 + 31.
    EXPECT_EQ(t.tm_yday, 151);

    uint32_t ft = 0;
    EXPECT_EQ(ffblk_to_ftime(&f, &ft), (uint32_t(f.ff_fdate) << 16) | f.ff_ftime);
    EXPECT_EQ(ft, (uint32_t(f.ff_fdate) << 16) | f.ff_ftime);

    // An hour word of 16 or more sets the top bit of the time word.
    ft = pack_date(2040, 3, 15) << 16 | pack_time(21, 5, 8);
    struct tm a, b;
    EXPECT_EQ(ftime_to_tm(&ft, &a), 4);
    EXPECT_EQ(int_to_tm(pack_date(2040, 3, 15), pack_time(21, 5, 8), &b), 4);
    // Compared field by field, because struct tm may have further members and padding that the
    // conversions need not set.
    EXPECT_EQ(std::tie(a.tm_year, a.tm_mon, a.tm_mday, a.tm_hour, a.tm_min, a.tm_sec, a.tm_yday),
              std::tie(b.tm_year, b.tm_mon, b.tm_mday, b.tm_hour, b.tm_min, b.tm_sec, b.tm_yday));
    EXPECT_EQ(a.tm_hour, 21);
}

class TimeTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = co_info;
        std::strcpy(co_info.date_sep, "/");
        std::strcpy(co_info.time_sep, ":");
        t = {};
        t.tm_year = 140;
        t.tm_mon = 2;
        t.tm_mday = 15;
        t.tm_hour = 21;
        t.tm_min = 5;
        t.tm_sec = 7;
        // The long texts name the weekday, so it has to be worked out again whenever the date
        // changes.
        tm_set_weekday(&t);
    }
    void TearDown() override { co_info = saved; }
    // Date format 0 puts the month first, 1 the day and 2 the year; time format 0 is the
    // twelve-hour clock, 1 the twenty-four-hour one.
    void set(int date_format, int time_format)
    {
        co_info.date_format = static_cast<int16_t>(date_format);
        co_info.time_format = static_cast<uint8_t>(time_format);
    }
    country_info saved;
    struct tm t;
    // Exactly enough for the longest text tested: 39 characters, with Wednesday and September, and
    // the final NUL.
    char buf[40];
};

TEST_F(TimeTexts, ShortTimes)
{
    set(0, 0);
    EXPECT_STREQ(stimestr(buf, &t), "09:05p");
    EXPECT_STREQ(timestr(buf, &t), "09:05:07 PM");
    set(0, 1);
    EXPECT_STREQ(stimestr(buf, &t), "21:05");
    EXPECT_STREQ(timestr(buf, &t), "21:05:07");
    set(0, 0);
    // Midnight is hour 0 but reads 12 on the twelve-hour clock.
    t.tm_hour = 0;
    t.tm_min = 0;
    EXPECT_STREQ(stimestr(buf, &t), "12:00a");
    std::strcpy(co_info.time_sep, "%");  // a separator is never a conversion
    EXPECT_STREQ(stimestr(buf, &t), "12%00a");
}

TEST_F(TimeTexts, DatesInEachOrder)
{
    struct {
        int date_format, time_format;
        const char *sdate, *date, *ldate;
    } cases[] = {
        {0, 0, "03/15/40 09:05p", "Thu Mar 15 2040 09:05:07 PM", "Thursday March 15 2040 09:05:07 PM"},
        {1, 1, "15/03/40 21:05", "Thu 15 Mar 2040 21:05:07", "Thursday 15 March 2040 21:05:07"},
        {2, 1, "40/03/15 21:05", "Thu 2040 Mar 15 21:05:07", "Thursday 2040 March 15 21:05:07"},
    };
    for (const auto &c : cases) {
        set(c.date_format, c.time_format);
        EXPECT_STREQ(sdate_timestr(buf, &t), c.sdate);
        EXPECT_STREQ(date_timestr(buf, &t), c.date);
        EXPECT_STREQ(ldate_timestr(buf, &t), c.ldate);
    }
    // The longest names still fit.
    set(0, 0);
    t.tm_year = 145;
    t.tm_mon = 8;
    t.tm_mday = 27;
    tm_set_weekday(&t);
    EXPECT_STREQ(ldate_timestr(buf, &t), "Wednesday September 27 2045 09:05:07 PM");
}

}  // namespace
