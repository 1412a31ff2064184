// The registry of the game's files: one entry per file the editors read,
// in the order of the write-back. The record store, the write-back, the
// changed-on-disk checks, the test fixtures and the fuzz target all work
// from these entries; adding a file is an index, an entry, its record type
// and the record type's file_of.
#pragma once

#include "gamedata/base.h"
#include "gamedata/craft.h"
#include "gamedata/iglob.h"
#include "gamedata/production.h"
#include "gamedata/records.h"
#include "gamedata/research.h"
#include "gamedata/saveinfo.h"
#include "gamedata/soldier.h"
#include "gamedata/transfer.h"

// Indexes of the game files, also the order of the write-back.
enum game_file_index : int {
    base_dat = 0,
    saveinfo_dat = 1,
    liglob_dat = 2,
    soldier_dat = 3,
    geoscape_dat = 4,  // never opened, read or written
    craft_dat = 5,
    facil_dat = 6,
    diplom_dat = 7,
    astore_dat = 8,
    // Research and manufacture: a game may lack them.
    research_dat = 9,
    project_dat = 10,
    up_dat = 11,
    product_dat = 12,
    bprod_dat = 13,
    // Transfers and the clock: a game may lack them.
    transfer_dat = 14,
    iglob_dat = 15,
    game_file_count = 16
};

// Whether a saved game has the file: a game without a required file is no
// game; a game may lack an optional file, whose editor then says so.
enum class file_need { required, optional };

// One game file in the edition being built: its name, the size of its
// records and how many it holds (another count when it is exactly that
// long; 0: none), the test a record must pass to count as valid (null:
// every record counts) and whether a game must have it. A file longer than
// its records keeps the rest as it is; a shorter one holds the whole
// records that fit.
struct game_file_desc {
    const char *name;
    int rec_size;
    int rec_count;
    int alt_rec_count;
    int (*valid)(const void *rec);
    file_need need;

    // The records a file of size bytes holds.
    int records_in(long size) const
    {
        if (rec_size == 0)
            return 0;
        if (alt_rec_count > 0 && size == long(alt_rec_count) * rec_size)
            return alt_rec_count;
        const long whole = size / rec_size;
        return whole < rec_count ? int(whole) : rec_count;
    }
};

namespace game_file_tests {
template <typename Rec, int (*test)(const Rec &)>
int valid_as(const void *rec)
{
    return test(*static_cast<const Rec *>(rec));
}
inline int valid_soldier(const void *rec) { return isvalid_soldier(static_cast<const soldier_rec *>(rec)); }
}  // namespace game_file_tests

// Indexed by game_file_index.
inline constexpr game_file_desc game_file_table[game_file_count] = {
    {"BASE.DAT",
     base_rec::size,
     base_records,
     0,
     game_file_tests::valid_as<base_rec, isvalid_base>,
     file_need::required},
    {"SAVEINFO.DAT", saveinfo_rec::size, 1, 0, nullptr, file_need::required},
    {"LIGLOB.DAT", funds_rec::size, 1, 0, nullptr, file_need::required},
    {"SOLDIER.DAT", soldier_rec::size, soldier_records, 0, game_file_tests::valid_soldier, file_need::required},
    {"GEOSCAPE.DAT", 0, 0, 0, nullptr, file_need::required},
    {"CRAFT.DAT",
     craft_rec::size,
     craft_records,
     0,
     game_file_tests::valid_as<craft_rec, isvalid_craft>,
     file_need::required},
    {"FACIL.DAT", facil_rec::size, facil_records, 0, nullptr, file_need::required},
    {"DIPLOM.DAT", diplom_rec::size, diplom_records, 0, nullptr, file_need::required},
    {"ASTORE.DAT",
     acont_rec::size,
     acont_records,
     acont_records_long,
     game_file_tests::valid_as<acont_rec, isvalid_alien_cont>,
     file_need::required},
    {"RESEARCH.DAT", research_rec::size, research_topics, 0, nullptr, file_need::optional},
    {"PROJECT.DAT", project_block::size, project_blocks, 0, nullptr, file_need::optional},
    {"UP.DAT", article_rec::size, article_entries, 0, nullptr, file_need::optional},
    {"PRODUCT.DAT", product_rec::size, product_entries, 0, nullptr, file_need::optional},
    {"BPROD.DAT", bprod_block::size, bprod_blocks, 0, nullptr, file_need::optional},
    {"TRANSFER.DAT",
     transfer_rec::size,
     transfer_records,
     0,
     game_file_tests::valid_as<transfer_rec, is_transfer_under_way>,
     file_need::optional},
    // Words, so that a file without the difficulty holds one word less.
    {"IGLOB.DAT", iglob_word::size, iglob_words, iglob_words_no_level, nullptr, file_need::optional},
};

// The file whose records are of type Rec.
template <typename Rec>
inline constexpr int file_of = -1;
template <>
inline constexpr int file_of<base_rec> = base_dat;
template <>
inline constexpr int file_of<saveinfo_rec> = saveinfo_dat;
template <>
inline constexpr int file_of<funds_rec> = liglob_dat;
template <>
inline constexpr int file_of<soldier_rec> = soldier_dat;
template <>
inline constexpr int file_of<craft_rec> = craft_dat;
template <>
inline constexpr int file_of<facil_rec> = facil_dat;
template <>
inline constexpr int file_of<diplom_rec> = diplom_dat;
template <>
inline constexpr int file_of<acont_rec> = astore_dat;
template <>
inline constexpr int file_of<research_rec> = research_dat;
template <>
inline constexpr int file_of<project_block> = project_dat;
template <>
inline constexpr int file_of<article_rec> = up_dat;
template <>
inline constexpr int file_of<product_rec> = product_dat;
template <>
inline constexpr int file_of<bprod_block> = bprod_dat;
template <>
inline constexpr int file_of<transfer_rec> = transfer_dat;
template <>
inline constexpr int file_of<iglob_word> = iglob_dat;
