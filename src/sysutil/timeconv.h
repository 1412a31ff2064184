// Date and time conversion: packed DOS file dates and times to broken-down
// time, weekdays, leap years and month lengths, and date and time texts in
// four lengths after the country conventions (co_info).
#pragma once

#include <cstdint>
#include <ctime>

struct ffblk;

// Weekday 0 (Sunday) to 6 of month m (1 to 12), day d, year y; -1 for a
// month outside 1 to 12.
int dow(int m, int d, int y);
int isleap(int y);
// Days of month m (0 to 11) in year y; 0 for a month above 11.
int daysinmnth(int m, int y);

// Completes t (weekday, day of the year, fields brought into range) and
// returns its weekday.
int tm_set_weekday(struct tm *t);

// Fill t from a directory entry's packed date and time; return the weekday.
int ffblk_to_tm(const ffblk *f, struct tm *t);
// The entry's time word in the low half and date word in the high half,
// stored into *ft and returned.
uint32_t ffblk_to_ftime(const ffblk *f, uint32_t *ft);
int ftime_to_tm(const uint32_t *ft, struct tm *t);
int int_to_tm(unsigned date, unsigned time, struct tm *t);

// Short time "09:05p" / "21:05" (buf of 12 bytes at least).
char *stimestr(char *buf, const struct tm *t);
// Time with seconds "09:05:07 PM" / "21:05:07" (12 bytes).
char *timestr(char *buf, const struct tm *t);
// Short date and short time "03/15/40 09:05p" (19 bytes).
char *sdate_timestr(char *buf, const struct tm *t);
// "Thu Mar 15 2040 09:05:07 PM" (28 bytes).
char *date_timestr(char *buf, const struct tm *t);
// "Thursday March 15 2040 09:05:07 PM" (40 bytes).
char *ldate_timestr(char *buf, const struct tm *t);
