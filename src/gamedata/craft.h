// The craft record of CRAFT.DAT: type, two weapon mounts, damage, fuel, home
// base, readiness and cargo. The TFTD record holds its cargo right after the
// weapon bytes, the UFO record at its end.
#pragma once

#include "editions/edition.h"
#include "gamedata/records.h"

inline constexpr int craft_records = 50;
inline constexpr int craft_types = 5;        // 0 to 4; 0 to 2 are transports
inline constexpr int craft_none = 255;       // type of a free slot
inline constexpr int first_alien_craft = 5;  // types 5 to 12: the aliens' craft
inline constexpr int last_alien_craft = 12;
inline constexpr int craft_weapons = 6;  // weapon codes 0 to 5
inline constexpr int weapon_none = 255;
inline constexpr int craft_statuses = 5;  // readiness 0 to 4
inline constexpr int first_cargo_item = 10;
inline constexpr int last_cargo_item = edition::is_tftd ? 64 : 61;
inline constexpr int first_platform_item = 10;  // heavy weapons platforms 10 to 14
inline constexpr int last_platform_item = 14;

namespace craft_ofs {
inline constexpr int craft_type = 0;                      // uint8
inline constexpr int left_weapon = 1;                     // uint8
inline constexpr int left_ammo = 2;                       // int16
inline constexpr int right_weapon = 5;                    // uint8
inline constexpr int stores = edition::is_tftd ? 6 : 44;  // uint8 per cargo item
inline constexpr int right_ammo = edition::is_tftd ? 62 : 6;
inline constexpr int damage = edition::is_tftd ? 66 : 10;
inline constexpr int fuel = edition::is_tftd ? 80 : 24;
inline constexpr int base_ref = edition::is_tftd ? 82 : 26;
inline constexpr int status = edition::is_tftd ? 98 : 42;
}  // namespace craft_ofs

struct craft_rec : rec_image<edition::craft_rec_size> {
    int craft_type() const { return u8(craft_ofs::craft_type); }
    void set_craft_type(int v) { set_u8(craft_ofs::craft_type, v); }
    int left_weapon() const { return u8(craft_ofs::left_weapon); }
    void set_left_weapon(int v) { set_u8(craft_ofs::left_weapon, v); }
    int left_ammo() const { return i16(craft_ofs::left_ammo); }
    void set_left_ammo(int v) { set_i16(craft_ofs::left_ammo, v); }
    int right_weapon() const { return u8(craft_ofs::right_weapon); }
    void set_right_weapon(int v) { set_u8(craft_ofs::right_weapon, v); }
    int right_ammo() const { return i16(craft_ofs::right_ammo); }
    void set_right_ammo(int v) { set_i16(craft_ofs::right_ammo, v); }
    int damage() const { return i16(craft_ofs::damage); }
    void set_damage(int v) { set_i16(craft_ofs::damage, v); }
    int fuel() const { return i16(craft_ofs::fuel); }
    void set_fuel(int v) { set_i16(craft_ofs::fuel, v); }
    int base_ref() const { return i16(craft_ofs::base_ref); }
    void set_base_ref(int v) { set_i16(craft_ofs::base_ref, v); }
    int status() const { return i16(craft_ofs::status); }
    void set_status(int v) { set_i16(craft_ofs::status, v); }

    // Cargo count of inventory item first_cargo_item to last_cargo_item;
    // other items read as 0 and are never written.
    int cargo(int item) const;
    void set_cargo(int item, int count);
};
static_assert(sizeof(craft_rec) == edition::craft_rec_size);
static_assert(craft_types == edition::ship_types && craft_weapons == edition::ship_weapon_types &&
              craft_statuses == edition::rdy_states);
static_assert(craft_ofs::stores + last_cargo_item - first_cargo_item + 1 <= craft_rec::size);
static_assert(craft_ofs::status + 2 <= craft_rec::size);

// 1 when the slot holds a craft (type 0 to 4), else 0.
int isvalid_craft(const craft_rec &rec);

// 1 for the transport types 0 to 2, which carry soldiers and platforms.
int is_transport(int craft_type);

// Heavy weapons platforms on board: the cargo of items 10 to 14 of a
// transport, 0 for any other craft.
int craft_platforms(const craft_rec &rec);

// Indexes into the edition's ship_name, ship_weapons and rdy_status tables,
// or -1 for a code outside the table.
int craft_type_index(const craft_rec &rec);
int weapon_index(int weapon);
int craft_status_index(const craft_rec &rec);
