// PRODUCT.DAT (what can be made: costs, hours, materials and whether
// research has opened it) and BPROD.DAT (per base the production of every
// entry), with the rules of the manufacture editor over spans of their
// records.
#pragma once

#include <span>

#include "editions/research_lists.h"
#include "gamedata/base.h"
#include "gamedata/records.h"
#include "gamedata/tie_result.h"

inline constexpr int product_entries = edition::product_count;
inline constexpr int product_rec_size = 18;
inline constexpr int product_dat_size = product_rec_size * product_entries;

namespace product_ofs {
inline constexpr int cost = 0;       // int32, $
inline constexpr int hours = 4;      // uint16, engineer-hours a unit
inline constexpr int space = 6;      // uint16, workshop space
inline constexpr int produced = 14;  // uint8, store index, or 200 + craft type
inline constexpr int locked = 16;    // uint8, 1 = research has not opened it
}  // namespace product_ofs

struct product_rec : rec_image<product_rec_size> {
    int32_t cost() const { return i32(product_ofs::cost); }
    int hours() const { return i16(product_ofs::hours) & 0xFFFF; }
    int space() const { return i16(product_ofs::space) & 0xFFFF; }
    int produced() const { return u8(product_ofs::produced); }
    bool buildable() const { return u8(product_ofs::locked) == 0; }
    void set_buildable() { set_u8(product_ofs::locked, 0); }
};
static_assert(sizeof(product_rec) == product_rec_size);

// One block per BASE.DAT slot, in the order of PROJECT.DAT: four arrays of
// one element per entry. Hours 0: not in production.
inline constexpr int bprod_blocks = base_records;
inline constexpr int bprod_hours_ofs = 0;                        // int32, hours left of the unit in hand
inline constexpr int bprod_engineers_ofs = 4 * product_entries;  // uint16
inline constexpr int bprod_total_ofs = 6 * product_entries;      // uint16, units to make
inline constexpr int bprod_made_ofs = 8 * product_entries;       // uint16, units made
inline constexpr int bprod_block_size = 10 * product_entries;
inline constexpr int bprod_dat_size = bprod_block_size * bprod_blocks;
inline constexpr int max_units = 0xFFFF;

// Entries outside the list read as 0 and are never written.
struct bprod_block : rec_image<bprod_block_size> {
    int32_t hours(int entry) const;
    void set_hours(int entry, int32_t hours);
    int engineers(int entry) const;
    void set_engineers(int entry, int engineers);
    int total(int entry) const;
    void set_total(int entry, int total);
    int made(int entry) const;
    void set_made(int entry, int made);
};
static_assert(sizeof(bprod_block) == bprod_block_size);

bool is_product(int entry);
bool is_running(const bprod_block &block, int entry);

// Engineers assigned at the base, also on entries whose hours are 0: the
// game keeps them assigned until the entry is started again.
int engineers_at_work(const bprod_block &block);

// The per-base edits of the manufacture editor. A total on an entry not in
// production starts it: one unit's hours, for an entry research has opened.
tie_result set_production_total(std::span<const product_rec> entries, std::span<bprod_block> blocks,
                                std::span<const base_rec> bases, int base, int entry, int total);
tie_result set_production_made(std::span<const product_rec> entries, std::span<bprod_block> blocks,
                               std::span<const base_rec> bases, int base, int entry, int made);
tie_result set_production_hours(std::span<const product_rec> entries, std::span<bprod_block> blocks,
                                std::span<const base_rec> bases, int base, int entry, int hours);
tie_result set_production_engineers(std::span<const product_rec> entries, std::span<bprod_block> blocks,
                                    std::span<const base_rec> bases, int base, int entry, int engineers);
// Alt-C: all four words 0, as the game leaves an entry whose job ends.
tie_result cancel_production(std::span<const product_rec> entries, std::span<bprod_block> blocks,
                             std::span<const base_rec> bases, int base, int entry);
