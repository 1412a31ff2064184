/*
 * Checks the text made from a game date, and the store's access to the saved game's header and
 * money. A get reads the file when the store does not hold it yet and answers from memory after
 * that; a put changes memory only, until write_game_file puts it on disk. The tests therefore call
 * unload_game between scenes, so that the next get has to read the file just written.
 */
#include "gamedata/saveinfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gamedata/game_dir.h"

namespace {

// The month counts from 0, as in std::tm, so 2 is March, while the year is given in full. Values
// are not normalised, which lets the cases below pass month 12 or day 0 on unchanged.
std::tm game_time(int year, int month, int day, int hour, int minute)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

struct date_case {
    std::tm t;
    int date_format, time_format;
    const char *sep;
    const char *text;  // null: no text
};

}  // namespace

TEST(game_date, texts_for_every_country_convention)
{
    // Date formats 0, 1 and 2 put the month, the day or the year first; time format 0 is the
    // 12-hour clock, where hour 0 reads 12 AM and 12 reads 12 PM. A field outside its range gives
    // no text. Large years are limited by length alone: "Mar 15 2040 09:05 PM" has 20 characters
    // and fits, while year 10000 in that format needs 21 and does not.
    const date_case cases[] = {
        {game_time(2040, 2, 15, 21, 5), 0, 0, ":", "Mar 15 2040 09:05 PM"},
        {game_time(2040, 2, 15, 21, 5), 1, 1, ":", "15 Mar 2040 21:05"},
        {game_time(2040, 2, 15, 21, 5), 2, 1, ":", "2040 Mar 15 21:05"},
        {game_time(2040, 2, 15, 21, 5), 1, 0, ".", "15 Mar 2040 09.05 PM"},
        {game_time(2040, 2, 15, 21, 5), 2, 0, ":", "2040 Mar 15 09:05 PM"},
        {game_time(2040, 2, 15, 21, 5), 0, 1, "", "Mar 15 2040 21:05"},
        {game_time(1999, 0, 1, 0, 0), 0, 0, ":", "Jan 01 1999 12:00 AM"},
        {game_time(1999, 11, 31, 12, 59), 0, 0, ":", "Dec 31 1999 12:59 PM"},
        {game_time(2040, 12, 15, 21, 5), 1, 1, ":", nullptr},
        {game_time(2040, -1, 15, 21, 5), 1, 1, ":", nullptr},
        {game_time(2040, 2, 0, 21, 5), 1, 1, ":", nullptr},
        {game_time(2040, 2, 32, 21, 5), 1, 1, ":", nullptr},
        {game_time(10000, 2, 15, 21, 5), 1, 1, ":", "15 Mar 10000 21:05"},
        {game_time(32767, 2, 15, 21, 5), 2, 1, ":", "32767 Mar 15 21:05"},
        {game_time(100000, 2, 15, 21, 5), 1, 1, ":", "15 Mar 100000 21:05"},
        {game_time(10000, 2, 15, 21, 5), 0, 0, ":", nullptr},  // 21 characters
        {game_time(999, 2, 15, 21, 5), 1, 1, ":", "15 Mar 0999 21:05"},
        {game_time(-5, 2, 15, 21, 5), 1, 1, ":", nullptr},
        {game_time(2040, 2, 15, 24, 5), 1, 1, ":", nullptr},
        {game_time(2040, 2, 15, 21, 60), 1, 1, ":", nullptr},
    };
    for (const date_case &c : cases) {
        char out[game_date_size];
        // Filling the buffer first means that a missing terminator, or a failure that leaves the
        // buffer alone, cannot pass for a correct result.
        std::memset(out, 'z', sizeof out);
        const char *got = format_game_date_as(&c.t, out, c.date_format, c.time_format, c.sep);
        if (c.text) {
            // On success the caller's own buffer is returned, so the pointer itself is compared.
            EXPECT_EQ(got, out);
            EXPECT_STREQ(out, c.text);
        } else {
            EXPECT_EQ(got, nullptr) << c.t.tm_year << " " << c.t.tm_mon << " " << c.t.tm_mday;
            EXPECT_STREQ(out, "");
        }
    }
}

namespace {

saveinfo_rec header(const char *name, int year, int month, int day, int hour, int minute)
{
    saveinfo_rec r;
    // Noise in the bytes that no setter below touches lets the tests notice when a later rename
    // disturbs them. The name area is zeroed again so that none of it trails the name.
    const bytes_t noise = random_bytes(sizeof r.bytes, 7);
    std::memcpy(r.bytes, noise.data(), sizeof r.bytes);
    std::memset(r.bytes + saveinfo_ofs::name, 0, saveinfo_name_size);
    r.set_name(name);
    r.set_i16(saveinfo_ofs::year, year);
    r.set_i16(saveinfo_ofs::month, month);
    r.set_i16(saveinfo_ofs::day, day);
    r.set_i16(saveinfo_ofs::hour, hour);
    r.set_i16(saveinfo_ofs::minute, minute);
    return r;
}

class header_test : public game_dir_test {};

}  // namespace

TEST_F(header_test, saveinfo_from_disk_then_from_memory)
{
    // The name starts at byte 2 and has 25 characters, so its terminator falls on byte 27, the
    // last before the fields at 28. Month 11 is December.
    const saveinfo_rec on_disk = header("Twenty-five characters ab", 2040, 11, 3, 7, 30);
    write("SAVEINFO.DAT", image_of(on_disk));
    saveinfo_rec r;
    char date[game_date_size];
    ASSERT_EQ(store.get_saveinfo(&r, date), 1);
    EXPECT_EQ(r.name(), "Twenty-five characters ab");
    EXPECT_EQ(r.bytes[27], 0);
    // Reading the header also sets the store's current month, a side effect that holds for every
    // caller.
    EXPECT_EQ(store.curr_month, 11);
    EXPECT_NE(std::string(date).find("Dec"), std::string::npos);
    // The date buffer is optional; with null the record is still delivered.
    EXPECT_EQ(store.get_saveinfo(&r, nullptr), 1);

    // A new name keeps every other byte; the disk stays as it was.
    saveinfo_rec renamed = r;
    renamed.set_name("New");
    ASSERT_EQ(store.put_saveinfo(&renamed), 1);
    saveinfo_rec again;
    ASSERT_EQ(store.get_saveinfo(&again, nullptr), 1);
    EXPECT_EQ(again.name(), "New");
    // Bytes 0 and 1 and the 12 from byte 28 surround the name, so together with it they make up
    // the whole 40-byte record.
    EXPECT_EQ(std::memcmp(again.bytes, on_disk.bytes, 2), 0);
    EXPECT_EQ(std::memcmp(again.bytes + 28, on_disk.bytes + 28, 12), 0);
    // The put has reached memory only: the file still has the old name, and dirty_data reports
    // that something waits to be written.
    EXPECT_EQ(read(saveinfo_dat), image_of(on_disk));
    EXPECT_EQ(store.dirty_data(), 1);
}

TEST_F(header_test, saveinfo_missing_short_or_undatable)
{
    saveinfo_rec r;
    char date[game_date_size] = "untouched";
    EXPECT_EQ(store.get_saveinfo(&r, date), 0);  // missing
    fixture::unload_game(store);

    bytes_t img = image_of(header("Short", 2040, 1, 1, 1, 1));
    // One byte short of the 40-byte record, which must be refused rather than partly read.
    img.resize(39);
    write("SAVEINFO.DAT", img);
    EXPECT_EQ(store.get_saveinfo(&r, date), 0);
    fixture::unload_game(store);

    write("SAVEINFO.DAT", image_of(header("Bad month", 2040, 12, 1, 1, 1)));
    // A return of 0 does not always mean that no record was read. Here the record and curr_month
    // are filled in and only the date text fails, as month 12 is past December; the same call
    // without a date buffer succeeds.
    EXPECT_EQ(store.get_saveinfo(&r, date), 0);
    EXPECT_STREQ(date, "");
    EXPECT_EQ(store.curr_month, 12);
    EXPECT_EQ(store.get_saveinfo(&r, nullptr), 1);  // the record itself arrived
}

TEST_F(header_test, money_from_disk_memory_and_missing_file)
{
    // Starts at a value other than 0, so the test can tell that a failed read really stores 0.
    int32_t money = 99;
    EXPECT_EQ(store.get_money(&money), 0);
    EXPECT_EQ(money, 0);
    fixture::unload_game(store);

    bytes_t liglob = random_bytes(148, 3);
    // Low byte first: 0x63 is 99, 0x08 * 256 is 2048 and 0x11 * 65536 is 1114112, which add up to
    // the amount noted here.
    liglob[0] = 0x63, liglob[1] = 0x08, liglob[2] = 0x11, liglob[3] = 0x00;  // 1116259
    write("LIGLOB.DAT", liglob);
    ASSERT_EQ(store.get_money(&money), 1);
    EXPECT_EQ(money, 1116259);

    const int32_t minus_five = -5;
    ASSERT_EQ(store.put_money(&minus_five), 1);
    ASSERT_EQ(store.get_money(&money), 1);
    EXPECT_EQ(money, -5);
    EXPECT_EQ(read(liglob_dat), liglob);

    // Written back: only the first four bytes change.
    ASSERT_EQ(store.write_game_file(liglob_dat), 1);
    fixture::unload_game(store);
    bytes_t expect = liglob;
    // -5 as a 32-bit two's complement number is 0xFFFFFFFB, stored low byte first. The other 144
    // bytes must come back as they were loaded.
    expect[0] = 0xFB, expect[1] = expect[2] = expect[3] = 0xFF;
    EXPECT_EQ(read(liglob_dat), expect);

    // Three bytes cannot hold the 32-bit amount, so this counts as a failure just like a missing
    // file.
    write("LIGLOB.DAT", bytes_t{1, 2, 3});
    EXPECT_EQ(store.get_money(&money), 0);
    EXPECT_EQ(money, 0);
}

TEST(game_date, follows_the_user_locale)
{
    // The C locale has the conventions of the United States.
    const char *old = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    // LC_ALL takes precedence over LANG and the single LC_ variables, so the user's own settings
    // cannot affect the result.
    setenv("LC_ALL", "C", 1);
    const std::tm t = game_time(2040, 2, 15, 21, 5);
    char out[game_date_size];
    const char *got = format_game_date(&t, out);
    // The environment is restored before any ASSERT, as a failed one returns at once and would
    // leave the C locale to later tests. A variable that was not set is removed rather than set to
    // an empty text.
    if (old)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
    ASSERT_EQ(got, out);
    EXPECT_STREQ(out, "Mar 15 2040 09:05 PM");
}
