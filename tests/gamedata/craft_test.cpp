/*
 * Checks the craft record's fields, cargo range and code lookups in both editions. A table pairs
 * each field's offsets with its getter and setter, and one loop drives them all, reading planted
 * bytes and then writing over random ones. The remaining tests try the edges of the cargo items,
 * craft types, statuses and weapons, where codes outside the range must give 0 or -1 and leave the
 * record alone.
 */
#include "gamedata/craft.h"

#include <gtest/gtest.h>

#include "support/fixture.h"

namespace {

// The member pointers let one loop call each accessor; width is the field's size in bytes, 1 or 2.
struct field_case {
    const char *name;
    int tftd_ofs, ufo_ofs, width;
    int (craft_rec::*get)() const;
    void (craft_rec::*set)(int);
};

// Offsets as the game files have them.
const field_case fields[] = {
    {"craft_type", 0, 0, 1, &craft_rec::craft_type, &craft_rec::set_craft_type},
    {"left_weapon", 1, 1, 1, &craft_rec::left_weapon, &craft_rec::set_left_weapon},
    {"left_ammo", 2, 2, 2, &craft_rec::left_ammo, &craft_rec::set_left_ammo},
    {"right_weapon", 5, 5, 1, &craft_rec::right_weapon, &craft_rec::set_right_weapon},
    {"right_ammo", 62, 6, 2, &craft_rec::right_ammo, &craft_rec::set_right_ammo},
    {"damage", 66, 10, 2, &craft_rec::damage, &craft_rec::set_damage},
    {"fuel", 80, 24, 2, &craft_rec::fuel, &craft_rec::set_fuel},
    {"base_ref", 82, 26, 2, &craft_rec::base_ref, &craft_rec::set_base_ref},
    {"status", 98, 42, 2, &craft_rec::status, &craft_rec::set_status},
};

TEST(CraftRecord, FieldsSitAtTheEditionsOffsets)
{
    ASSERT_EQ(sizeof(craft_rec), edition::is_tftd ? 110u : 104u);
    for (const auto &f : fields) {
        const int ofs = edition::is_tftd ? f.tftd_ofs : f.ufo_ofs;
        craft_rec r{};
        // 0xc8 has its top bit set, so a one-byte field read as signed would give -56 instead of
        // 200.
        r.bytes[ofs] = 0xc8;
        if (f.width == 2)
            r.bytes[ofs + 1] = 0x05;
        EXPECT_EQ((r.*f.get)(), f.width == 2 ? 0x05c8 : 0xc8) << f.name;

        // Random bytes around the field show a setter that writes too far. The value -2 is stored
        // as 0xfe, then 0xff in a two-byte field.
        const craft_rec before = fixture::random_record<craft_rec>(ofs);
        r = before;
        (r.*f.set)(-2);
        for (int i = 0; i < craft_rec::size; ++i) {
            if (i == ofs)
                EXPECT_EQ(r.bytes[i], 0xfe) << f.name;
            else if (f.width == 2 && i == ofs + 1)
                EXPECT_EQ(r.bytes[i], 0xff) << f.name;
            else
                EXPECT_EQ(r.bytes[i], before.bytes[i]) << f.name << " touched offset " << i;
        }
    }
}

TEST(CraftRecord, CargoRangeIsTheEditionsItemsTenOnward)
{
    const craft_rec before = fixture::random_record<craft_rec>(1);
    craft_rec r = before;
    const int first_at = edition::is_tftd ? 6 : 44;
    // Cargo takes one byte per item from item 10, so TFTD's item 64 is at 6 + 54 = 60 and UFO's
    // item 61 at 44 + 51 = 95.
    const int last = edition::is_tftd ? 64 : 61;
    r.bytes[first_at] = 4;
    EXPECT_EQ(r.cargo(10), 4);
    r.set_cargo(last, 250);
    EXPECT_EQ(r.bytes[first_at + last - 10], 250);
    craft_rec touched = r;
    for (int bad : {9, last + 1, -1}) {
        r.set_cargo(bad, 1);
        EXPECT_EQ(r.cargo(bad), 0);
    }
    EXPECT_EQ(r, touched);
}

TEST(CraftRecord, SlotStatesAndPlatforms)
{
    struct {
        int type, valid, transport;
    } cases[] = {{0, 1, 1}, {2, 1, 1}, {3, 1, 0}, {4, 1, 0}, {5, 0, 0}, {254, 0, 0}, {255, 0, 0}};
    for (auto c : cases) {
        craft_rec r = fixture::random_record<craft_rec>(c.type);
        r.set_craft_type(c.type);
        // Items 10 to 14 get 1 to 5, which add up to the 15 expected of a transport. Other types
        // hold the same cargo but must report 0.
        for (int item = 10; item <= 14; ++item)
            r.set_cargo(item, item - 9);
        EXPECT_EQ(isvalid_craft(r), c.valid) << c.type;
        EXPECT_EQ(is_transport(c.type), c.transport) << c.type;
        EXPECT_EQ(craft_platforms(r), c.transport ? 15 : 0) << c.type;
        EXPECT_EQ(craft_type_index(r), c.valid ? c.type : -1) << c.type;
    }
}

TEST(CraftRecord, CodesOutsideTheTablesGiveNoIndex)
{
    craft_rec r{};
    struct {
        int status, index;
    } statuses[] = {{0, 0}, {4, 4}, {5, -1}, {-1, -1}, {32767, -1}};
    for (auto s : statuses) {
        r.set_status(s.status);
        EXPECT_EQ(craft_status_index(r), s.index) << s.status;
    }
    EXPECT_EQ(weapon_index(5), 5);
    EXPECT_EQ(weapon_index(6), -1);
    EXPECT_EQ(weapon_index(weapon_none), -1);
}

}  // namespace
