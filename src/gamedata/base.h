// The base record of BASE.DAT: name, the 6 x 6 facility grid with its build
// days, the staff counts and one stores count per inventory item. The two
// editions keep the same fields in a different order.
#pragma once

#include "editions/edition.h"
#include "gamedata/records.h"

inline constexpr int base_records = 8;
inline constexpr int base_name_size = 16;                         // 15 characters and the NUL
inline constexpr int base_store_items = edition::inv_name_count;  // 97 TFTD, 96 UFO
inline constexpr int grid_side = 6;
inline constexpr int grid_cells = grid_side * grid_side;

namespace base_ofs {
inline constexpr int name = 0;
inline constexpr int stores = edition::is_tftd ? 16 : 96;       // int16 per item
inline constexpr int layout = edition::is_tftd ? 218 : 22;      // uint8 per cell
inline constexpr int build_days = edition::is_tftd ? 254 : 58;  // uint8 per cell
inline constexpr int engineers = edition::is_tftd ? 290 : 94;
inline constexpr int scientists = edition::is_tftd ? 291 : 95;
}  // namespace base_ofs

// Cell codes of the layout grid: 0 to 15 one-cell facilities of that type,
// 16 to 19 the quarters of the 2 x 2 facility, 255 empty; 20 to 254 unused.
inline constexpr int cell_upper_left = 16;
inline constexpr int cell_upper_right = 17;
inline constexpr int cell_lower_left = 18;
inline constexpr int cell_lower_right = 19;
inline constexpr int cell_empty = 255;
// Build days the game writes for an empty cell, and the editor with it.
inline constexpr int empty_cell_days = 255;
inline constexpr int single_facility_types = 16;
// The facility type of the 2 x 2 facility (hangar, sub pen): its FACIL.DAT
// record is number 17.
inline constexpr int big_facility_type = 16;
static_assert(big_facility_type + 1 == facil_records);
// The decoder facility (hyperwave decoder, transmission resolver).
inline constexpr int decoder_facility_type = 15;
inline constexpr int containment_facility_type = 8;
inline constexpr int stores_facility_type = 7;

// Rows of the stores list: the inventory items, then scientists and
// engineers (technicians).
inline constexpr int stores_list_scientists = base_store_items;
inline constexpr int stores_list_engineers = base_store_items + 1;
inline constexpr int stores_list_entries = base_store_items + 2;

inline constexpr int grid_index(int row, int col) { return row * grid_side + col; }

struct base_rec : rec_image<edition::base_rec_size> {
    std::string_view name() const { return text(base_ofs::name, base_name_size); }
    void set_name(std::string_view v) { set_text(base_ofs::name, base_name_size, v); }

    // Stores count of inventory item 0 to base_store_items - 1; other items
    // read as 0 and are never written.
    int store(int item) const;
    void set_store(int item, int count);

    // Cell code and build days of cell 0 to 35 (row * 6 + col); cells
    // outside the grid read as empty and are never written.
    int layout(int cell) const;
    void set_layout(int cell, int code);
    int build_days(int cell) const;
    void set_build_days(int cell, int days);

    int engineers() const { return u8(base_ofs::engineers); }
    void set_engineers(int v) { set_u8(base_ofs::engineers, v); }
    int scientists() const { return u8(base_ofs::scientists); }
    void set_scientists(int v) { set_u8(base_ofs::scientists, v); }
};
static_assert(sizeof(base_rec) == edition::base_rec_size);
static_assert(cell_lower_right + 1 == edition::facility_types);
static_assert(base_ofs::stores + 2 * base_store_items <= base_rec::size);
static_assert(base_ofs::build_days + grid_cells <= base_rec::size);
static_assert(edition::is_tftd ? base_ofs::stores + 2 * base_store_items <= base_ofs::layout
                               : base_ofs::scientists < base_ofs::stores);

// 1 when the slot holds a base (the first byte of the name is not 0), else 0.
int isvalid_base(const base_rec &rec);

// A stores list entry: an item count, then the scientists and the engineers;
// entries outside the list read as 0 and are never written.
int stores_entry(const base_rec &rec, int entry);
void set_stores_entry(base_rec &rec, int entry, int value);

// The facility type a cell code stands for: 0 to 15, big_facility_type for
// the four quarters, -1 for an empty or unused code.
int cell_facility_type(int code);

// For a quarter code at (row, col): 1 when it is part of a well-formed 2 x 2
// block, with the block's upper-left cell stored in *row0 and *col0; else 0.
int find_block_origin(const base_rec &rec, int row, int col, int *row0, int *col0);

// 1 when the grid is well formed: every code is a facility, a quarter of a
// well-formed block or empty, and every empty cell has 0 build days or the
// game's 255.
int isvalid_layout(const base_rec &rec);

// Number of facilities of the type in the grid; a 2 x 2 block counts once.
int count_facilities(const base_rec &rec, int type);

// The base's three detection words: short and long range and the decoder's.
// Their offsets are known in the UFO game only: a TFTD base has none that
// the editor reads or writes.
inline constexpr bool detection_known = !edition::is_tftd;
inline constexpr int detection_ofs = 0x10;  // three int16 (UFO)
inline constexpr int small_radar_type = 4;
inline constexpr int large_radar_type = 5;

struct base_detection {
    int short_range, long_range, decoder;
    bool operator==(const base_detection &) const = default;
};

// The words as the base holds them (UFO).
base_detection stored_detection(const base_rec &rec);
void set_detection(base_rec &rec, const base_detection &d);
// The words as the game computes them when a build completes: what the
// finished radars and decoder of the grid give, a second radar of a kind
// adding nothing.
base_detection grid_detection(const base_rec &rec);
