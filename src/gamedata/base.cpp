/*
 * Gives checked access to the base record's counts and facility grid, and derives facts from the
 * grid: whether it is well formed, how many facilities of a type it holds and what detection they
 * give. The grid functions read cells through layout() and build_days(), and find_block_origin is
 * the shared test for a whole 2 x 2 block.
 */
#include "gamedata/base.h"

// The accessors test the index before computing an offset, because an index out of range would
// land on the bytes of another field.
static bool is_item(int item) { return item >= 0 && item < base_store_items; }
static bool is_cell(int cell) { return cell >= 0 && cell < grid_cells; }

int base_rec::store(int item) const { return is_item(item) ? i16(base_ofs::stores + 2 * item) : 0; }

void base_rec::set_store(int item, int count)
{
    if (is_item(item))
        set_i16(base_ofs::stores + 2 * item, count);
}

int base_rec::layout(int cell) const { return is_cell(cell) ? u8(base_ofs::layout + cell) : cell_empty; }

void base_rec::set_layout(int cell, int code)
{
    if (is_cell(cell))
        set_u8(base_ofs::layout + cell, code);
}

int base_rec::build_days(int cell) const { return is_cell(cell) ? u8(base_ofs::build_days + cell) : 0; }

void base_rec::set_build_days(int cell, int days)
{
    if (is_cell(cell))
        set_u8(base_ofs::build_days + cell, days);
}

int isvalid_base(const base_rec &rec) { return rec.bytes[base_ofs::name] != 0; }

int stores_entry(const base_rec &rec, int entry)
{
    // The staff entries are numbered just past the last item, where store() would read 0, so they
    // are picked out first.
    if (entry == stores_list_scientists)
        return rec.scientists();
    if (entry == stores_list_engineers)
        return rec.engineers();
    return rec.store(entry);
}

void set_stores_entry(base_rec &rec, int entry, int value)
{
    if (entry == stores_list_scientists)
        rec.set_scientists(value);
    else if (entry == stores_list_engineers)
        rec.set_engineers(value);
    else
        rec.set_store(entry, value);
}

int cell_facility_type(int code)
{
    if (code >= 0 && code < single_facility_types)
        return code;
    if (code >= cell_upper_left && code <= cell_lower_right)
        return big_facility_type;
    return -1;
}

int find_block_origin(const base_rec &rec, int row, int col, int *row0, int *col0)
{
    if (row < 0 || row >= grid_side || col < 0 || col >= grid_side)
        return 0;
    // Quarters run 0 to 3 in reading order, so quarter / 2 is the row offset and quarter % 2 the
    // column offset. Code 19 at (3, 4) is quarter 3, which puts the origin at (2, 3).
    int quarter = rec.layout(grid_index(row, col)) - cell_upper_left;
    if (quarter < 0 || quarter > 3)
        return 0;
    int r = row - quarter / 2, c = col - quarter % 2;
    // An origin in the last row or column would push the block off the grid, and grid_index would
    // wrap column 6 into the next row. The outputs are written only on success.
    if (r < 0 || c < 0 || r > grid_side - 2 || c > grid_side - 2)
        return 0;
    for (int q = 0; q < 4; ++q)
        if (rec.layout(grid_index(r + q / 2, c + q % 2)) != cell_upper_left + q)
            return 0;
    *row0 = r;
    *col0 = c;
    return 1;
}

int isvalid_layout(const base_rec &rec)
{
    for (int cell = 0; cell < grid_cells; ++cell) {
        int code = rec.layout(cell), r, c;
        if (code == cell_empty) {
            if (rec.build_days(cell) != 0 && rec.build_days(cell) != empty_cell_days)
                return 0;
        } else if (code >= single_facility_types) {
            // Each quarter is checked from its own cell, so a stray one fails even beside a
            // complete block.
            if (cell_facility_type(code) < 0 || !find_block_origin(rec, cell / grid_side, cell % grid_side, &r, &c))
                return 0;
        }
    }
    return 1;
}

int count_facilities(const base_rec &rec, int type)
{
    // A block is counted at its upper-left quarter alone, hence once, and only if the other three
    // are in place.
    int wanted = type == big_facility_type ? cell_upper_left : type, n = 0;
    for (int cell = 0; cell < grid_cells; ++cell) {
        int r, c;
        if (rec.layout(cell) != wanted)
            continue;
        if (type != big_facility_type || find_block_origin(rec, cell / grid_side, cell % grid_side, &r, &c))
            ++n;
    }
    return n;
}

base_detection stored_detection(const base_rec &rec)
{
    // In the TFTD record these offsets fall on the stores counts, and nothing here tests the
    // edition: callers must check detection_known first.
    return {rec.i16(detection_ofs), rec.i16(detection_ofs + 2), rec.i16(detection_ofs + 4)};
}

void set_detection(base_rec &rec, const base_detection &d)
{
    rec.set_i16(detection_ofs, d.short_range);
    rec.set_i16(detection_ofs + 2, d.long_range);
    rec.set_i16(detection_ofs + 4, d.decoder);
}

namespace {

bool has_finished(const base_rec &rec, int type)
{
    // Comparing the code with the type works because a one-cell facility's code is its type. Zero
    // build days means finished.
    for (int cell = 0; cell < grid_cells; ++cell)
        if (rec.layout(cell) == type && rec.build_days(cell) == 0)
            return true;
    return false;
}

}  // namespace

base_detection grid_detection(const base_rec &rec)
{
    const bool small = has_finished(rec, small_radar_type), large = has_finished(rec, large_radar_type);
    // Short range adds up across kinds: finished small and large radars give 30 short and 20 long,
    // while two small ones give just 10 short.
    return {(small ? 10 : 0) + (large ? 20 : 0), large ? 20 : 0, has_finished(rec, decoder_facility_type) ? 100 : 0};
}
