// TRANSFER.DAT: the goods, craft and people on their way to a base, one
// record a line of the game's transfer screen. A record of quantity 0 is
// free: the game reads none of its other bytes, which hold leftovers of
// finished transfers and are kept as they are.
#pragma once

#include "gamedata/records.h"

inline constexpr int transfer_rec_size = 8;
inline constexpr int transfer_records = 100;
inline constexpr int transfer_bought = 255;  // from: bought or hired, no base sends it
inline constexpr int transfer_max = 255;     // hours and quantity are bytes
// The game delivers a transfer whose hours run out at an hourly update;
// hours 0 would be a transfer already delivered, which the game drops.
inline constexpr int transfer_next_hour = 1;

namespace transfer_ofs {
inline constexpr int from = 0;      // uint8, LOC.DAT record of the sending base
inline constexpr int to = 1;        // uint8, LOC.DAT record of the receiving base
inline constexpr int hours = 2;     // uint8, hours left
inline constexpr int kind = 3;      // uint8, transfer_kind
inline constexpr int what = 4;      // uint8, by kind: store index, craft, soldier or containment slot
inline constexpr int quantity = 6;  // uint8, 0 = free record
}  // namespace transfer_ofs

enum transfer_kind : int {
    transfer_item = 0,        // what: BASE.DAT store index
    transfer_craft = 1,       // what: LOC.DAT record of the craft, or the type of a bought one
    transfer_soldier = 2,     // what: SOLDIER.DAT record
    transfer_scientists = 3,  // what: unused
    transfer_engineers = 4,   // what: unused
    transfer_alien = 5,       // what: ASTORE.DAT record
};

struct transfer_rec : rec_image<transfer_rec_size> {
    int from() const { return u8(transfer_ofs::from); }
    int to() const { return u8(transfer_ofs::to); }
    int hours() const { return u8(transfer_ofs::hours); }
    void set_hours(int v) { set_u8(transfer_ofs::hours, v); }
    int kind() const { return u8(transfer_ofs::kind); }
    int what() const { return u8(transfer_ofs::what); }
    int quantity() const { return u8(transfer_ofs::quantity); }
    void set_quantity(int v) { set_u8(transfer_ofs::quantity, v); }
};
static_assert(sizeof(transfer_rec) == transfer_rec_size);

// 1 when the record is a transfer under way (quantity above 0).
inline int is_transfer_under_way(const transfer_rec &rec) { return rec.quantity() > 0; }
// 1 when making the transfer arrive at the next hour changes it: under
// way and more than an hour from its base.
inline int can_arrive_sooner(const transfer_rec &rec)
{
    return is_transfer_under_way(rec) && rec.hours() > transfer_next_hour;
}
