/*
 * Gives checked access to a craft's cargo and turns its raw codes into table indexes, with -1 for
 * codes no table covers.
 */
#include "gamedata/craft.h"

static bool is_cargo_item(int item) { return item >= first_cargo_item && item <= last_cargo_item; }

int craft_rec::cargo(int item) const
{
    // Cargo bytes start at item 10, so item 12 is the third byte, at offset 46 in the UFO record.
    return is_cargo_item(item) ? u8(craft_ofs::stores + item - first_cargo_item) : 0;
}

void craft_rec::set_cargo(int item, int count)
{
    if (is_cargo_item(item))
        set_u8(craft_ofs::stores + item - first_cargo_item, count);
}

int isvalid_craft(const craft_rec &rec) { return rec.craft_type() < craft_types; }

int is_transport(int craft_type) { return craft_type >= 0 && craft_type <= 2; }

int craft_platforms(const craft_rec &rec)
{
    if (!is_transport(rec.craft_type()))
        return 0;
    int n = 0;
    for (int item = first_platform_item; item <= last_platform_item; ++item)
        n += rec.cargo(item);
    return n;
}

// A free slot's type, 255, becomes -1 here, so callers must test the sign before indexing.
static int code_index(int code, int count) { return code >= 0 && code < count ? code : -1; }

int craft_type_index(const craft_rec &rec) { return code_index(rec.craft_type(), craft_types); }

int weapon_index(int weapon) { return code_index(weapon, craft_weapons); }

int craft_status_index(const craft_rec &rec) { return code_index(rec.status(), craft_statuses); }
