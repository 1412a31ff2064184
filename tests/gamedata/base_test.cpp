/*
 * Checks the base record's getters and setters against byte offsets written out by hand for both
 * editions. Some tests plant raw bytes and read them through the getters, others write through the
 * setters and inspect the raw bytes. Where untouched bytes matter, the record starts with random
 * content and is compared with a copy taken before the writes. The layout tests start from an
 * empty grid instead and place two-by-two blocks in it. Each test builds its own records, so their
 * order does not matter.
 */
#include "gamedata/base.h"

#include <gtest/gtest.h>

#include "support/fixture.h"

#include <cstring>

namespace {

// Offsets as the game files have them, written out here so that the layout
// in the code is checked against them rather than against itself.
constexpr int stores_at = edition::is_tftd ? 16 : 96;
// The grid's 36 one-byte cells are followed at once by 36 day counts, then the two head counts:
// 218 + 36 = 254 and 254 + 36 = 290 for TFTD, 22 + 36 = 58 and 58 + 36 = 94 for UFO.
constexpr int layout_at = edition::is_tftd ? 218 : 22;
constexpr int days_at = edition::is_tftd ? 254 : 58;
constexpr int engineers_at = edition::is_tftd ? 290 : 94;
constexpr int scientists_at = edition::is_tftd ? 291 : 95;

base_rec empty_grid()
{
    base_rec b{};
    // A zeroed cell would hold code 0, which is a facility, so each cell is set to empty. The day
    // counts stay 0, which the layout check accepts for an empty cell.
    for (int cell = 0; cell < grid_cells; ++cell)
        b.set_layout(cell, cell_empty);
    return b;
}

TEST(BaseRecord, FieldsReadFromTheEditionsOffsets)
{
    base_rec b{};
    ASSERT_EQ(sizeof b, edition::is_tftd ? 296u : 292u);
    std::memcpy(b.bytes, "Area North", 11);
    b.bytes[stores_at] = 0x34;
    b.bytes[stores_at + 1] = 0x12;
    b.bytes[stores_at + 2 * 10] = 0xff;  // item 10 = -1 as a signed word
    b.bytes[stores_at + 2 * 10 + 1] = 0xff;
    b.bytes[layout_at + 2 * 6 + 3] = 7;
    b.bytes[days_at + 2 * 6 + 3] = 12;
    // 200 shows that the count is read unsigned; as a signed byte it would come back as -56.
    b.bytes[engineers_at] = 200;
    b.bytes[scientists_at] = 31;

    EXPECT_EQ(b.name(), "Area North");
    EXPECT_EQ(b.store(0), 0x1234);
    EXPECT_EQ(b.store(10), -1);
    EXPECT_EQ(b.layout(grid_index(2, 3)), 7);
    EXPECT_EQ(b.build_days(grid_index(2, 3)), 12);
    EXPECT_EQ(b.engineers(), 200);
    EXPECT_EQ(b.scientists(), 31);
}

TEST(BaseRecord, WritersKeepEveryUninterpretedByte)
{
    const base_rec before = fixture::random_record<base_rec>(7);
    base_rec b = before;
    b.set_name("Sealab");
    for (int item = 0; item < base_store_items; ++item)
        b.set_store(item, 32000 - item);
    for (int cell = 0; cell < grid_cells; ++cell) {
        b.set_layout(cell, cell_empty);
        b.set_build_days(cell, 0);
    }
    b.set_engineers(1);
    b.set_scientists(2);

    // Bytes that belong to no field. TFTD's store words end at 16 + 2 * 97 = 210 and its layout
    // starts at 218; UFO's name ends at 16 and its layout starts at 22. The last four bytes of the
    // record are kept in both editions.
    auto kept = [](int ofs) {
        return edition::is_tftd ? (ofs >= 210 && ofs <= 217) || ofs >= 292 : (ofs >= 16 && ofs <= 21) || ofs >= 288;
    };
    for (int ofs = 0; ofs < base_rec::size; ++ofs) {
        if (kept(ofs)) {
            EXPECT_EQ(b.bytes[ofs], before.bytes[ofs]) << "offset " << ofs;
        }
    }
    // The name's field after its NUL keeps its bytes too.
    EXPECT_EQ(std::memcmp(b.bytes + 7, before.bytes + 7, 9), 0);
    EXPECT_EQ(b.store(base_store_items - 1), 32000 - (base_store_items - 1));
    // The low byte comes first: UFO's last item, 95, holds 31905 or 0x7ca1, so offset 286 must be
    // 0xa1.
    EXPECT_EQ(b.bytes[stores_at + 2 * (base_store_items - 1)], uint8_t(32000 - (base_store_items - 1)));
}

TEST(BaseRecord, SlotHoldsABaseExactlyWhenTheNameIsNotEmpty)
{
    base_rec b = fixture::random_record<base_rec>(3);
    b.bytes[0] = 0;
    EXPECT_EQ(isvalid_base(b), 0);
    EXPECT_EQ(b.name(), "");
    b.bytes[0] = 'X';
    EXPECT_EQ(isvalid_base(b), 1);
}

TEST(BaseRecord, NameWithoutNulEndsAtItsField)
{
    base_rec b{};
    std::memset(b.bytes, 'A', base_rec::size);
    EXPECT_EQ(b.name(), std::string(16, 'A'));
    // The name is cut to 15 characters so that its NUL still fits the 16-byte field. Byte 16
    // belongs to the next field and must keep its 'A'.
    b.set_name("A name far longer than fifteen");
    EXPECT_EQ(b.name(), "A name far long");
    EXPECT_EQ(b.bytes[15], 0);
    EXPECT_EQ(b.bytes[16], 'A');
}

TEST(BaseRecord, StoresListEntriesEndWithScientistsAndEngineers)
{
    base_rec b = fixture::random_record<base_rec>(11);
    b.set_scientists(40);
    b.set_engineers(50);
    b.set_store(95, 9);
    EXPECT_EQ(stores_list_entries, edition::is_tftd ? 99 : 98);
    EXPECT_EQ(stores_entry(b, 95), 9);
    if constexpr (edition::is_tftd) {
        b.bytes[208] = 77;  // item 96, only the TFTD edition has it
        b.bytes[209] = 0;
        EXPECT_EQ(stores_entry(b, 96), 77);
        EXPECT_EQ(stores_entry(b, 97), 40);
        EXPECT_EQ(stores_entry(b, 98), 50);
    } else {
        EXPECT_EQ(stores_entry(b, 96), 40);
        EXPECT_EQ(stores_entry(b, 97), 50);
        // Writing an entry past the items must reach the head count itself: entry 96 is the
        // scientists, at offset 95 in UFO.
        set_stores_entry(b, 96, 3);
        EXPECT_EQ(b.bytes[95], 3);
    }
}

TEST(BaseRecord, IndexesOutsideTheRecordReadEmptyAndWriteNothing)
{
    const base_rec before = fixture::random_record<base_rec>(5);
    base_rec b = before;
    // An unchecked index would land in a neighbouring field: in UFO, item -1 would be offset 94,
    // the engineers, and layout cell 36 would be the first day count.
    for (int bad : {-1, base_store_items, 1000})
        b.set_store(bad, 1);
    for (int bad : {-1, grid_cells}) {
        b.set_layout(bad, 1);
        b.set_build_days(bad, 1);
        EXPECT_EQ(b.layout(bad), cell_empty);
        EXPECT_EQ(b.build_days(bad), 0);
    }
    set_stores_entry(b, -1, 1);
    set_stores_entry(b, stores_list_entries, 1);
    EXPECT_EQ(b, before);
    EXPECT_EQ(b.store(-1), 0);
    EXPECT_EQ(b.store(base_store_items), 0);
    EXPECT_EQ(stores_entry(b, stores_list_entries), 0);
}

TEST(BaseRecord, CellCodesNameFacilityTypes)
{
    // Codes 16 to 19 are the four quarters of one big facility and share type 16.
    struct {
        int code, type;
    } cases[] = {{0, 0}, {15, 15}, {16, 16}, {19, 16}, {20, -1}, {254, -1}, {255, -1}, {-3, -1}};
    for (auto c : cases)
        EXPECT_EQ(cell_facility_type(c.code), c.type) << c.code;
}

void put_block(base_rec &b, int row, int col)
{
    // Quarters go row by row: q = 0 to 3 gives (0,0), (0,1), (1,0), (1,1) from the origin. Row and
    // column must be at most 4, or the block leaves the grid or wraps into the next row.
    for (int q = 0; q < 4; ++q)
        b.set_layout(grid_index(row + q / 2, col + q % 2), cell_upper_left + q);
}

TEST(BaseRecord, LayoutValidity)
{
    struct {
        const char *what;
        void (*make)(base_rec &);
        int valid;
    } cases[] = {
        {"empty grid", [](base_rec &) {}, 1},
        {"facilities with days",
         [](base_rec &b) {
             b.set_layout(0, 0);
             b.set_layout(35, 15);
             b.set_build_days(35, 9);
         },
         1},
        {"block at the corner", [](base_rec &b) { put_block(b, 4, 4); }, 1},
        {"two blocks side by side",
         [](base_rec &b) {
             put_block(b, 0, 0);
             put_block(b, 0, 2);
         },
         1},
        {"lone quarter", [](base_rec &b) { b.set_layout(grid_index(1, 1), cell_lower_right); }, 0},
        {"block quarters swapped",
         [](base_rec &b) {
             put_block(b, 1, 1);
             // This overwrites the upper right quarter, which leaves the block at (1,1)
             // incomplete.
             b.set_layout(grid_index(1, 2), cell_upper_left);
         },
         0},
        {"unused code", [](base_rec &b) { b.set_layout(3, 20); }, 0},
        {"code 254", [](base_rec &b) { b.set_layout(3, 254); }, 0},
        {"empty cell with days", [](base_rec &b) { b.set_build_days(3, 1); }, 0},
        {"empty cell as the game writes it", [](base_rec &b) { b.set_build_days(3, 255); }, 1},
    };
    for (auto &c : cases) {
        base_rec b = empty_grid();
        c.make(b);
        EXPECT_EQ(isvalid_layout(b), c.valid) << c.what;
    }
}

TEST(BaseRecord, BlockOriginAndFacilityCounts)
{
    base_rec b = empty_grid();
    put_block(b, 2, 3);
    put_block(b, 0, 0);
    b.set_layout(grid_index(5, 5), cell_upper_left);  // not a block
    b.set_layout(grid_index(5, 0), 8);
    int r = -1, c = -1;
    // Row 3, column 4 is the block's lower right quarter, so the origin must be worked back to
    // (2,3).
    ASSERT_EQ(find_block_origin(b, 3, 4, &r, &c), 1);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(find_block_origin(b, 5, 5, &r, &c), 0);
    EXPECT_EQ(find_block_origin(b, 5, 0, &r, &c), 0);
    EXPECT_EQ(find_block_origin(b, 6, 0, &r, &c), 0);
    // Blocks are counted, not cells: two whole blocks give 2, and the lone quarter at (5,5) adds
    // nothing.
    EXPECT_EQ(count_facilities(b, big_facility_type), 2);
    EXPECT_EQ(count_facilities(b, containment_facility_type), 1);
    EXPECT_EQ(count_facilities(b, 0), 0);
}

}  // namespace
