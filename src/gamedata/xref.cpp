#include "gamedata/xref.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "platform/files.h"
#include "shell/startup.h"

int16_t base_refs[max_base_refs];
int16_t craft_refs[max_craft_refs];
int craft_ref_count;

namespace {

// The slot's LOC.DAT, as read at the last build of the tables.
loc_rec loc[loc_records];
bool exact;  // the references are record numbers of loc

// LOC.DAT of gamepath when it is there with its exact size; it is only
// ever read.
bool read_loc()
{
    const std::string path = find_nocase(gamepath, "LOC.DAT");
    FILE *f = open_deny_write(path.c_str(), "rb");
    if (!f)
        return false;
    const size_t got = std::fread(loc, 1, sizeof loc, f);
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
    for (const loc_rec &e : loc) {
        const int n = e.object_rec();
        if (e.object_type() == loc_xcom_base) {
            if (n >= base_records || !isvalid_base(bases[n]))
                return false;
            base_hits[n]++;
        } else if (e.object_type() == loc_xcom_craft) {
            if (n >= craft_records || !isvalid_craft(ships[n]))
                return false;
            craft_hits[n]++;
        }
    }
    for (int i = 0; i < base_records; i++)
        if (isvalid_base(bases[i]) && base_hits[i] != 1)
            return false;
    for (int i = 0; i < craft_records; i++)
        if (isvalid_craft(ships[i]) && craft_hits[i] != 1)
            return false;
    return true;
}

// The LOC record that locates object number of type, or -1.
int loc_record_of(int type, int number)
{
    for (int r = 0; r < loc_records; r++)
        if (loc[r].object_type() == type && loc[r].object_rec() == number)
            return r;
    return -1;
}

// The record number in its own file of the object of type that ref
// locates, or -1.
int loc_target(int16_t ref, int type)
{
    if (ref < 0 || ref >= loc_records || loc[ref].object_type() != type)
        return -1;
    return loc[ref].object_rec();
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
    for (const soldier_rec &s : soldiers)
        if (is_living_soldier(&s) && s.craft_ref() == ref)
            crew++;
    return crew;
}

}  // namespace

int compare_refs(const int16_t *a, const int16_t *b) { return *a - *b; }

void build_ref_tables()
{
    std::fill(std::begin(base_refs), std::end(base_refs), int16_t(-1));
    std::fill(std::begin(craft_refs), std::end(craft_refs), int16_t(-1));
    craft_ref_count = 0;
    int found_bases = 0;
    for (const soldier_rec &s : soldiers) {
        if (s.base_ref() == -1 || !is_living_soldier(&s))
            continue;
        const int16_t base = int16_t(s.base_ref());
        if (find_ref(base_refs, found_bases, base) < 0 && found_bases < max_base_refs)
            base_refs[found_bases++] = base;
        const int16_t craft = int16_t(s.craft_ref());
        if (craft != -1 && find_ref(craft_refs, craft_ref_count, craft) < 0 &&
            craft_ref_count < max_craft_refs)
            craft_refs[craft_ref_count++] = craft;
    }
    sort_refs(base_refs, std::min(base_count, max_base_refs));
    sort_refs(craft_refs, craft_ref_count);
    exact = read_loc() && loc_agrees();
}

int refs_are_exact() { return exact; }

int base_ref_index(int16_t ref)
{
    if (exact)
        return loc_target(ref, loc_xcom_base);
    return find_ref(base_refs, std::min(base_count, max_base_refs), ref);
}

base_rec *xlate_base_name(int16_t ref)
{
    const int i = base_ref_index(ref);
    return i < 0 ? nullptr : &bases[i];
}

int16_t xlate_base_number(const char *name)
{
    const std::string_view wanted(name);
    if (exact) {
        for (int i = 0; i < base_records; i++)
            if (isvalid_base(bases[i]) && bases[i].name() == wanted)
                return int16_t(loc_record_of(loc_xcom_base, i));
        return -1;
    }
    for (int i = 0; i < std::min(base_count, max_base_refs); i++)
        if (bases[i].name() == wanted)
            return base_refs[i];
    return -1;
}

int craft_type_of_ref(int16_t ref)
{
    if (ref == -1)
        return -1;
    if (exact) {
        const int i = loc_target(ref, loc_xcom_craft);
        return i >= 0 && is_transport(ships[i].craft_type()) ? ships[i].craft_type() : -1;
    }
    const int j = find_ref(craft_refs, std::min(ship_count, max_craft_refs), ref);
    if (j < 0)
        return -1;
    int transport = 0;
    for (const craft_rec &ship : ships) {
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
    if (i < 0 || i >= craft_records || !is_transport(ships[i].craft_type()))
        return 0;
    if (exact)
        return living_with_craft_ref(int16_t(loc_record_of(loc_xcom_craft, i)));
    int t = 0;
    for (int k = 0; k < i; k++)
        t += is_transport(ships[k].craft_type()) ? 1 : 0;
    return living_with_craft_ref(craft_refs[t]);
}

int isvalid_lookup(int which)
{
    if (exact)
        return 1;
    const int16_t *table = which == 0 ? base_refs : craft_refs;
    const int covered = which == 0 ? std::min(base_count, max_base_refs) : craft_ref_count;
    if (covered <= 0)
        return 0;
    return find_ref(table, covered, -1) < 0;
}
