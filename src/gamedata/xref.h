// Cross-references: which base and which transport a soldier, a craft or a
// containment slot names. The game's references are record numbers of the
// slot's LOC.DAT; when that file is there and agrees with the game, every
// reference is translated exactly through it. Otherwise bases and transports
// are inferred from the sorted references of the living soldiers, which is
// right only when every base and transport has a living soldier.
#pragma once

#include <cstdint>

#include "gamedata/base.h"
#include "gamedata/records.h"

inline constexpr int max_base_refs = 8;
inline constexpr int max_craft_refs = 50;

class record_store;

// The references as the store's records give them: the distinct references
// of the living soldiers, sorted (-1 = empty), LOC.DAT as read at the last
// build, and whether the references are record numbers of it.
struct ref_tables {
    int16_t base_refs[max_base_refs];
    int16_t craft_refs[max_craft_refs];
    int base_ref_count;
    int craft_ref_count;
    loc_rec locs[loc_records];
    bool exact;
};

// Rebuilds the store's tables from its soldiers, and reads LOC.DAT of its
// game path.
void build_ref_tables(record_store &s);
// 1 while the references are translated through LOC.DAT.
int refs_are_exact(const record_store &s);

// Index in bases of the base that ref names, or -1.
int base_ref_index(record_store &s, int16_t ref);
// The base record that ref names, or null.
base_rec *xlate_base_name(record_store &s, int16_t ref);
// The reference of the first base whose name is name, or -1.
int16_t xlate_base_number(record_store &s, const char *name);
// Type 0 to 2 of the transport that ref names, or -1.
int craft_type_of_ref(record_store &s, int16_t ref);
// Class name of the transport that ref names, or null.
const char *xlate_ship_name(record_store &s, int16_t ref);
// Living soldiers on the ship at index i of ships (0 unless a transport).
int count_crew(record_store &s, int i);
// 1 when every base (which 0) or every transport (other) has a reference.
int isvalid_lookup(record_store &s, int which);
// *a - *b, for sorting references in ascending order.
int compare_refs(const int16_t *a, const int16_t *b);
