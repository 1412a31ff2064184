#include "gamedata/xref.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "platform/files.h"

namespace {

// LOC.DAT of gamepath when it is there with its exact size; it is only
// ever read.
bool read_loc()
{
    const std::string path = find_nocase(store.gamepath, "LOC.DAT");
    FILE *f = open_deny_write(path.c_str(), "rb");
    if (!f)
        return false;
    const size_t got = std::fread(store.locs, 1, sizeof store.locs, f);
    const bool longer = std::fgetc(f) != EOF;
    std::fclose(f);
    return got == loc_dat_size && !longer;
}

// True when every base and every X-COM craft is named by exactly one record of
// its type, and no such record names an empty slot.
bool loc_agrees()
{
    int base_hits[base_records] = {};
    int craft_hits[craft_records] = {};
    for (const loc_rec &e : store.locs) {
        const int n = e.object_rec();
        if (e.object_type() == loc_xcom_base) {
            if (n >= base_records || !isvalid_base(store.bases[n]))
                return false;
            base_hits[n]++;
        } else if (e.object_type() == loc_xcom_craft) {
            if (n >= craft_records || !isvalid_craft(store.ships[n]))
                return false;
            craft_hits[n]++;
        }
    }
    for (int i = 0; i < base_records; i++)
        if (isvalid_base(store.bases[i]) && base_hits[i] != 1)
            return false;
    for (int i = 0; i < craft_records; i++)
        if (isvalid_craft(store.ships[i]) && craft_hits[i] != 1)
            return false;
    return true;
}

// The LOC record that locates object number of type, or -1.
int loc_record_of(int type, int number)
{
    for (int r = 0; r < loc_records; r++)
        if (store.locs[r].object_type() == type && store.locs[r].object_rec() == number)
            return r;
    return -1;
}

// The record number in its own file of the object of type that ref
// locates, or -1.
int loc_target(int16_t ref, int type)
{
    if (ref < 0 || ref >= loc_records || store.locs[ref].object_type() != type)
        return -1;
    return store.locs[ref].object_rec();
}

// First position below limit at which table holds ref, or -1.
int find_ref(const int16_t *table, int limit, int16_t ref)
{
    for (int i = 0; i < limit; i++)
        if (table[i] == ref)
            return i;
    return -1;
}

// Ascending by compare_refs; the tables are short, so insertion suffices.
void sort_refs(int16_t *table, int count)
{
    for (int i = 1; i < count; i++) {
        const int16_t v = table[i];
        int j = i;
        for (; j > 0 && compare_refs(&table[j - 1], &v) > 0; j--)
            table[j] = table[j - 1];
        table[j] = v;
    }
}

int living_with_craft_ref(int16_t ref)
{
    int crew = 0;
    for (const soldier_rec &s : store.soldiers)
        if (is_living_soldier(&s) && s.craft_ref() == ref)
            crew++;
    return crew;
}

}  // namespace

int compare_refs(const int16_t *a, const int16_t *b) { return *a - *b; }

void build_ref_tables()
{
    std::fill(std::begin(store.base_refs), std::end(store.base_refs), int16_t(-1));
    std::fill(std::begin(store.craft_refs), std::end(store.craft_refs), int16_t(-1));
    store.craft_ref_count = 0;
    int found_bases = 0;
    for (const soldier_rec &s : store.soldiers) {
        if (s.base_ref() == -1 || !is_living_soldier(&s))
            continue;
        const int16_t base = int16_t(s.base_ref());
        if (find_ref(store.base_refs, found_bases, base) < 0 && found_bases < max_base_refs)
            store.base_refs[found_bases++] = base;
        const int16_t craft = int16_t(s.craft_ref());
        if (craft != -1 && find_ref(store.craft_refs, store.craft_ref_count, craft) < 0 &&
            store.craft_ref_count < max_craft_refs)
            store.craft_refs[store.craft_ref_count++] = craft;
    }
    sort_refs(store.base_refs, std::min(store.base_count, max_base_refs));
    sort_refs(store.craft_refs, store.craft_ref_count);
    store.refs_exact = read_loc() && loc_agrees();
}

int refs_are_exact() { return store.refs_exact; }

int base_ref_index(int16_t ref)
{
    if (store.refs_exact)
        return loc_target(ref, loc_xcom_base);
    return find_ref(store.base_refs, std::min(store.base_count, max_base_refs), ref);
}

base_rec *xlate_base_name(int16_t ref)
{
    const int i = base_ref_index(ref);
    return i < 0 ? nullptr : &store.bases[i];
}

int16_t xlate_base_number(const char *name)
{
    const std::string_view wanted(name);
    if (store.refs_exact) {
        for (int i = 0; i < base_records; i++)
            if (isvalid_base(store.bases[i]) && store.bases[i].name() == wanted)
                return int16_t(loc_record_of(loc_xcom_base, i));
        return -1;
    }
    for (int i = 0; i < std::min(store.base_count, max_base_refs); i++)
        if (store.bases[i].name() == wanted)
            return store.base_refs[i];
    return -1;
}

int craft_type_of_ref(int16_t ref)
{
    if (ref == -1)
        return -1;
    if (store.refs_exact) {
        const int i = loc_target(ref, loc_xcom_craft);
        return i >= 0 && is_transport(store.ships[i].craft_type()) ? store.ships[i].craft_type() : -1;
    }
    const int j = find_ref(store.craft_refs, std::min(store.ship_count, max_craft_refs), ref);
    if (j < 0)
        return -1;
    int transport = 0;
    for (const craft_rec &ship : store.ships) {
        if (!is_transport(ship.craft_type()))
            continue;
        if (transport == j)
            return ship.craft_type();
        transport++;
    }
    return -1;
}

const char *xlate_ship_name(int16_t ref)
{
    const int type = craft_type_of_ref(ref);
    return type < 0 ? nullptr : edition::ship_name[type];
}

int count_crew(int i)
{
    if (i < 0 || i >= craft_records || !is_transport(store.ships[i].craft_type()))
        return 0;
    if (store.refs_exact)
        return living_with_craft_ref(int16_t(loc_record_of(loc_xcom_craft, i)));
    int t = 0;
    for (int k = 0; k < i; k++)
        t += is_transport(store.ships[k].craft_type()) ? 1 : 0;
    return living_with_craft_ref(store.craft_refs[t]);
}

int isvalid_lookup(int which)
{
    if (store.refs_exact)
        return 1;
    const int16_t *table = which == 0 ? store.base_refs : store.craft_refs;
    const int covered = which == 0 ? std::min(store.base_count, max_base_refs) : store.craft_ref_count;
    if (covered <= 0)
        return 0;
    return find_ref(table, covered, -1) < 0;
}
