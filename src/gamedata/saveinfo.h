// The header records of a saved game: SAVEINFO.DAT (the name and the
// in-game date of the save) and the funds at the start of LIGLOB.DAT.
#pragma once

#include <cstdint>
#include <ctime>
#include <string_view>

#include "gamedata/records.h"

// SAVEINFO.DAT: one 40-byte record, the same in both editions. Bytes 0-1
// mean nothing to us and are kept.
inline constexpr int saveinfo_rec_size = 40;
inline constexpr int saveinfo_name_size = 26;  // 25 characters and the NUL

namespace saveinfo_ofs {
inline constexpr int name = 2;
inline constexpr int year = 28;    // int16, full year
inline constexpr int month = 30;   // int16, 0 = January
inline constexpr int day = 32;     // int16
inline constexpr int hour = 34;    // int16
inline constexpr int minute = 36;  // int16
inline constexpr int battle = 38;  // int16, 0 when saved on the globe
}  // namespace saveinfo_ofs

struct saveinfo_rec : rec_image<saveinfo_rec_size> {
    std::string_view name() const { return text(saveinfo_ofs::name, saveinfo_name_size); }
    void set_name(std::string_view v) { set_text(saveinfo_ofs::name, saveinfo_name_size, v); }
    int year() const { return i16(saveinfo_ofs::year); }
    int month() const { return i16(saveinfo_ofs::month); }
    int day() const { return i16(saveinfo_ofs::day); }
    int hour() const { return i16(saveinfo_ofs::hour); }
    int minute() const { return i16(saveinfo_ofs::minute); }
    // Saved during a battle, whose own files hold copies of the soldiers in
    // it. The game writes 1; any value but 0 is taken as a battle.
    bool in_battle() const { return i16(saveinfo_ofs::battle) != 0; }
};
static_assert(sizeof(saveinfo_rec) == saveinfo_rec_size);

// LIGLOB.DAT: only its first 4 bytes, the funds, are read and written.
inline constexpr int money_size = 4;

struct funds_rec : rec_image<money_size> {
    int32_t money() const { return i32(0); }
    void set_money(int32_t v) { set_i32(0, v); }
};

// Room for the date text of a saved game and its NUL.
inline constexpr int game_date_size = 21;

// The date text of t in the user's country conventions, into out
// (game_date_size bytes); null, with out empty, when no text can be formed.
char *format_game_date(const std::tm *t, char *out);
// The same for given conventions: date format 0 month day year, 1 day month
// year, 2 year month day; time format 0 the 12-hour, 1 the 24-hour clock.
char *format_game_date_as(const std::tm *t, char *out, int date_format, int time_format, const char *time_sep);
