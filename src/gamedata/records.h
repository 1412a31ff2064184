// Records of the saved-game files, held in memory as the exact byte image of
// the file's record. Fields are read and written little-endian through the
// accessors, whatever the host, so every byte nothing interprets goes back
// to the disk as it came. This header also holds the small records that are
// the same in both editions: facility statistics (FACIL.DAT), funding
// countries (DIPLOM.DAT), alien containment slots (ASTORE.DAT) and the
// locations of LOC.DAT.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "editions/edition.h"

// The byte image of one record of Size bytes. Offsets passed to the
// accessors come from the layouts below and lie inside the record.
template <int Size>
struct rec_image {
    static constexpr int size = Size;
    uint8_t bytes[Size];

    bool operator==(const rec_image &) const = default;

    int u8(int ofs) const { return bytes[ofs]; }
    void set_u8(int ofs, int value) { bytes[ofs] = uint8_t(value); }

    int i16(int ofs) const { return int16_t(uint16_t(bytes[ofs] | bytes[ofs + 1] << 8)); }
    void set_i16(int ofs, int value)
    {
        bytes[ofs] = uint8_t(value);
        bytes[ofs + 1] = uint8_t(unsigned(value) >> 8);
    }

    int32_t i32(int ofs) const
    {
        return int32_t(uint32_t(bytes[ofs]) | uint32_t(bytes[ofs + 1]) << 8 | uint32_t(bytes[ofs + 2]) << 16 |
                       uint32_t(bytes[ofs + 3]) << 24);
    }
    void set_i32(int ofs, int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[ofs + i] = uint8_t(uint32_t(value) >> (8 * i));
    }

    // A NUL-terminated text in a field of the given width; a text that
    // fills the field without a NUL ends at the end of the field.
    std::string_view text(int ofs, int width) const
    {
        const char *p = reinterpret_cast<const char *>(bytes + ofs);
        const void *nul = std::memchr(p, 0, width);
        return {p, nul ? size_t(static_cast<const char *>(nul) - p) : size_t(width)};
    }
    // Writes at most width - 1 characters and the NUL; the bytes after the
    // NUL keep what they held.
    void set_text(int ofs, int width, std::string_view value)
    {
        size_t n = value.size() < size_t(width - 1) ? value.size() : size_t(width - 1);
        std::memcpy(bytes + ofs, value.data(), n);
        bytes[ofs + n] = 0;
    }
};

// FACIL.DAT: one record per facility type, 0 to 15 and 16 for the 2 x 2
// facility. Every record is valid.
inline constexpr int facil_rec_size = 16;
inline constexpr int facil_records = 17;

namespace facil_ofs {
inline constexpr int build_cost = 2;  // int16, $ thousands
inline constexpr int build_time = 4;  // uint8, days
inline constexpr int maint_cost = 5;  // uint8, $ thousands a month
inline constexpr int defense = 8;     // int16
inline constexpr int hit_pct = 10;    // uint8
}  // namespace facil_ofs

struct facil_rec : rec_image<facil_rec_size> {
    int build_cost() const { return i16(facil_ofs::build_cost); }
    void set_build_cost(int v) { set_i16(facil_ofs::build_cost, v); }
    int build_time() const { return u8(facil_ofs::build_time); }
    void set_build_time(int v) { set_u8(facil_ofs::build_time, v); }
    int maint_cost() const { return u8(facil_ofs::maint_cost); }
    void set_maint_cost(int v) { set_u8(facil_ofs::maint_cost, v); }
    int defense() const { return i16(facil_ofs::defense); }
    void set_defense(int v) { set_i16(facil_ofs::defense, v); }
    int hit_pct() const { return u8(facil_ofs::hit_pct); }
    void set_hit_pct(int v) { set_u8(facil_ofs::hit_pct, v); }
};
static_assert(sizeof(facil_rec) == facil_rec_size);

// DIPLOM.DAT: one record per funding country. Every record is valid.
inline constexpr int diplom_rec_size = 36;
inline constexpr int diplom_records = 16;
inline constexpr int funding_months = 12;

namespace diplom_ofs {
inline constexpr int relation = 2;         // int16, 0 to 3 (3 = happy)
inline constexpr int funding = 4;          // 12 x int16, one per month
inline constexpr int funding_change = 28;  // int16, signed
inline constexpr int pact_pending = 30;    // int16, not 0: signs a pact with the aliens at the month's end
inline constexpr int funding_cap = 34;     // int16, $ thousands a monthly raise never passes
}  // namespace diplom_ofs

// Standing 0: the country has signed a pact with the aliens and pays nothing.
inline constexpr int relation_pact = 0;

struct diplom_rec : rec_image<diplom_rec_size> {
    int relation() const { return i16(diplom_ofs::relation); }
    void set_relation(int v) { set_i16(diplom_ofs::relation, v); }
    // The funding word of month 0 to 11; other months read as 0 and are
    // never written.
    int funding(int month) const;
    void set_funding(int month, int v);
    int funding_change() const { return i16(diplom_ofs::funding_change); }
    void set_funding_change(int v) { set_i16(diplom_ofs::funding_change, v); }
    int pact_pending() const { return i16(diplom_ofs::pact_pending); }
    void set_pact_pending(int v) { set_i16(diplom_ofs::pact_pending, v); }
    int funding_cap() const { return i16(diplom_ofs::funding_cap); }
    void set_funding_cap(int v) { set_i16(diplom_ofs::funding_cap, v); }
};
static_assert(sizeof(diplom_rec) == diplom_rec_size);
static_assert(diplom_ofs::funding + 2 * funding_months == diplom_ofs::funding_change);

// ASTORE.DAT: one record per alien containment slot. The UFO game and the
// first release of TFTD write 50 slots; later releases of TFTD write 300,
// and either file is a valid TFTD game.
inline constexpr int acont_rec_size = 12;
inline constexpr int acont_records = 50;
inline constexpr int acont_records_long = edition::is_tftd ? 300 : 0;  // 0: no other count
inline constexpr int acont_records_max = acont_records_long > acont_records ? acont_records_long : acont_records;

namespace acont_ofs {
inline constexpr int race_code = 0;  // uint8, 0 = empty slot
inline constexpr int rank_code = 1;  // uint8
inline constexpr int held_at = 2;    // uint8, low byte of a base reference
inline constexpr int transit = 11;   // uint8, 1 on the way to a base, 2 chosen to go
}  // namespace acont_ofs

// The race codes the games use; the editions' race lists go on to codes
// that no game writes.
inline constexpr int game_alien_races = 11;

struct acont_rec : rec_image<acont_rec_size> {
    int race_code() const { return u8(acont_ofs::race_code); }
    void set_race_code(int v) { set_u8(acont_ofs::race_code, v); }
    int rank_code() const { return u8(acont_ofs::rank_code); }
    void set_rank_code(int v) { set_u8(acont_ofs::rank_code, v); }
    int held_at() const { return u8(acont_ofs::held_at); }
    void set_held_at(int v) { set_u8(acont_ofs::held_at, v); }
    int transit() const { return u8(acont_ofs::transit); }
};
static_assert(sizeof(acont_rec) == acont_rec_size);

// 1 when the containment slot holds an alien (race code not 0), else 0.
int isvalid_alien_cont(const acont_rec &rec);

// Indexes into the edition's alien_race and alien_rank tables, or -1 for a
// code outside 1 to 14 or 1 to 7.
int alien_race_index(const acont_rec &rec);
int alien_rank_index(const acont_rec &rec);

// LOC.DAT: the objects on the globe, 50 records. The references in soldier,
// craft and containment records are record numbers of this file (from 0).
// The file is only read, never written.
inline constexpr int loc_rec_size = 20;
inline constexpr int loc_records = 50;
inline constexpr int loc_dat_size = loc_rec_size * loc_records;
inline constexpr int loc_alien_craft = 1;  // object types
inline constexpr int loc_xcom_craft = 2;
inline constexpr int loc_xcom_base = 3;

namespace loc_ofs {
inline constexpr int object_type = 0;  // uint8, 0 = unused
inline constexpr int object_rec = 1;   // uint8, record number (from 0) in CRAFT.DAT or BASE.DAT
// Position on the globe in eighths of a degree: longitude east from 0 to
// 2879, latitude from -720 (north pole) to 720. Only test games set them.
inline constexpr int longitude = 2;  // int16
inline constexpr int latitude = 4;   // int16
}  // namespace loc_ofs

struct loc_rec : rec_image<loc_rec_size> {
    int object_type() const { return u8(loc_ofs::object_type); }
    void set_object_type(int v) { set_u8(loc_ofs::object_type, v); }
    int object_rec() const { return u8(loc_ofs::object_rec); }
    void set_object_rec(int v) { set_u8(loc_ofs::object_rec, v); }
    int longitude() const { return i16(loc_ofs::longitude); }
    void set_longitude(int v) { set_i16(loc_ofs::longitude, v); }
    int latitude() const { return i16(loc_ofs::latitude); }
    void set_latitude(int v) { set_i16(loc_ofs::latitude, v); }
};
static_assert(sizeof(loc_rec) == loc_rec_size);
