/*
 * Turns the references that soldiers and other records carry into bases and transports, and back
 * again. build_ref_tables prepares the state shared by the lookups, the store's refs, and decides
 * its exact flag, so it has to run before them and again once the records it drew on have changed.
 * With exact set, a lookup goes through the LOC.DAT records; otherwise it pairs the sorted
 * references by position with the bases or transports in file order. Base and craft records are
 * fetched from the store at each call, while refs stays as last built.
 */
#include "gamedata/xref.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "platform/files.h"

namespace {

// LOC.DAT of the game path when it is there with its exact size; it is
// only ever read.
bool read_loc(record_store &s)
{
    const std::string path = find_nocase(s.gamepath, "LOC.DAT");
    FILE *f = open_deny_write(path.c_str(), "rb");
    if (!f)
        return false;
    // The bytes land straight in the shared table, so a short file leaves it partly overwritten;
    // exact then stays false and the lookups do not use locs.
    const size_t got = std::fread(s.refs.locs, 1, sizeof s.refs.locs, f);
    // The read stops at the size of the table, so one more byte is tried to detect a longer file.
    const bool longer = std::fgetc(f) != EOF;
    std::fclose(f);
    return got == loc_dat_size && !longer;
}

// True when every base and every X-COM craft is named by exactly one record of
// its type, and no such record names an empty slot.
bool loc_agrees(record_store &s)
{
    const std::span<base_rec> bases = s.records<base_rec>();
    const std::span<craft_rec> ships = s.records<craft_rec>();
    int base_hits[base_records] = {};
    int craft_hits[craft_records] = {};
    for (const loc_rec &e : s.refs.locs) {
        const size_t n = size_t(e.object_rec());
        if (e.object_type() == loc_xcom_base) {
            if (n >= bases.size() || !isvalid_base(bases[n]))
                return false;
            base_hits[n]++;
        } else if (e.object_type() == loc_xcom_craft) {
            if (n >= ships.size() || !isvalid_craft(ships[n]))
                return false;
            craft_hits[n]++;
        }
    }
    // The loop above refused records naming free slots; these two find used slots named by no
    // record or by several. Two records naming base 2 leave base_hits[2] at 2, and the table is
    // refused.
    for (size_t i = 0; i < bases.size(); i++)
        if (isvalid_base(bases[i]) && base_hits[i] != 1)
            return false;
    for (size_t i = 0; i < ships.size(); i++)
        if (isvalid_craft(ships[i]) && craft_hits[i] != 1)
            return false;
    return true;
}

// The LOC record that locates object number of type, or -1.
int loc_record_of(const ref_tables &t, int type, int number)
{
    for (int r = 0; r < loc_records; r++)
        if (t.locs[r].object_type() == type && t.locs[r].object_rec() == number)
            return r;
    return -1;
}

// The record number in its own file of the object of type that ref
// locates, or -1.
int loc_target(const ref_tables &t, int16_t ref, int type)
{
    if (ref < 0 || ref >= loc_records || t.locs[ref].object_type() != type)
        return -1;
    return t.locs[ref].object_rec();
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

int living_with_craft_ref(record_store &s, int16_t ref)
{
    int crew = 0;
    for (const soldier_rec &soldier : s.records<soldier_rec>())
        if (is_living_soldier(&soldier) && soldier.craft_ref() == ref)
            crew++;
    return crew;
}

// The craft at index i when the file holds it, else null.
const craft_rec *ship_at(record_store &s, int i)
{
    const std::span<craft_rec> ships = s.records<craft_rec>();
    return i >= 0 && size_t(i) < ships.size() ? &ships[size_t(i)] : nullptr;
}

}  // namespace

// Both values are promoted to int before the subtraction, so even 32767 - (-32768) = 65535 does
// not overflow.
int compare_refs(const int16_t *a, const int16_t *b) { return *a - *b; }

void build_ref_tables(record_store &s)
{
    ref_tables &t = s.refs;
    std::fill(std::begin(t.base_refs), std::end(t.base_refs), int16_t(-1));
    std::fill(std::begin(t.craft_refs), std::end(t.craft_refs), int16_t(-1));
    t.craft_ref_count = 0;
    int found_bases = 0;
    for (const soldier_rec &soldier : s.records<soldier_rec>()) {
        if (soldier.base_ref() == -1 || !is_living_soldier(&soldier))
            continue;
        const int16_t base = int16_t(soldier.base_ref());
        // Testing for a known reference first keeps the table distinct; once it is full, further
        // new references are dropped.
        if (find_ref(t.base_refs, found_bases, base) < 0 && found_bases < max_base_refs)
            t.base_refs[found_bases++] = base;
        const int16_t craft = int16_t(soldier.craft_ref());
        if (craft != -1 && find_ref(t.craft_refs, t.craft_ref_count, craft) < 0 && t.craft_ref_count < max_craft_refs)
            t.craft_refs[t.craft_ref_count++] = craft;
    }
    // Only as many references as there are bases can name one.
    t.base_ref_count = std::min(s.count_valid(base_dat), max_base_refs);
    // When fewer references than bases were found, the count takes in empty slots, and these sort
    // to the front: 7 and 3 found for three bases become -1, 3, 7. isvalid_lookup recognises the
    // shortfall by that -1.
    sort_refs(t.base_refs, t.base_ref_count);
    sort_refs(t.craft_refs, t.craft_ref_count);
    // The order matters: loc_agrees may look at locs only after a complete read.
    t.exact = read_loc(s) && loc_agrees(s);
}

int refs_are_exact(const record_store &s) { return s.refs.exact; }

int base_ref_index(record_store &s, int16_t ref)
{
    // Without LOC.DAT the position in the sorted table is itself the base index, which presumes
    // that the used bases come first in their file.
    const int i =
        s.refs.exact ? loc_target(s.refs, ref, loc_xcom_base) : find_ref(s.refs.base_refs, s.refs.base_ref_count, ref);
    return i < int(s.records<base_rec>().size()) ? i : -1;
}

base_rec *xlate_base_name(record_store &s, int16_t ref)
{
    const int i = base_ref_index(s, ref);
    return i < 0 ? nullptr : &s.records<base_rec>()[size_t(i)];
}

int16_t xlate_base_number(record_store &s, const char *name)
{
    const std::string_view wanted(name);
    const std::span<base_rec> bases = s.records<base_rec>();
    if (s.refs.exact) {
        for (size_t i = 0; i < bases.size(); i++)
            if (isvalid_base(bases[i]) && bases[i].name() == wanted)
                return int16_t(loc_record_of(s.refs, loc_xcom_base, int(i)));
        return -1;
    }
    for (int i = 0; i < s.refs.base_ref_count && size_t(i) < bases.size(); i++)
        if (bases[size_t(i)].name() == wanted)
            return s.refs.base_refs[i];
    return -1;
}

int craft_type_of_ref(record_store &s, int16_t ref)
{
    // The limit of the inferred search below counts valid craft of all types, so it can reach past
    // the references found into empty slots, where -1 would match.
    if (ref == -1)
        return -1;
    if (s.refs.exact) {
        const craft_rec *c = ship_at(s, loc_target(s.refs, ref, loc_xcom_craft));
        return c && is_transport(c->craft_type()) ? c->craft_type() : -1;
    }
    const int j = find_ref(s.refs.craft_refs, std::min(s.count_valid(craft_dat), max_craft_refs), ref);
    if (j < 0)
        return -1;
    // Position j belongs to the transport with j other transports before it. With references 12
    // and 15, 15 is at position 1 and names the second transport, however many other craft lie
    // between.
    int transport = 0;
    for (const craft_rec &ship : s.records<craft_rec>()) {
        if (!is_transport(ship.craft_type()))
            continue;
        if (transport == j)
            return ship.craft_type();
        transport++;
    }
    return -1;
}

const char *xlate_ship_name(record_store &s, int16_t ref)
{
    const int type = craft_type_of_ref(s, ref);
    return type < 0 ? nullptr : edition::ship_name[type];
}

int count_crew(record_store &s, int i)
{
    const craft_rec *c = ship_at(s, i);
    if (!c || !is_transport(c->craft_type()))
        return 0;
    if (s.refs.exact)
        return living_with_craft_ref(s, int16_t(loc_record_of(s.refs, loc_xcom_craft, i)));
    // The reverse of the pairing in craft_type_of_ref: the number of transports before i is the
    // position of its reference. Record i exists, so ship_at is not null for any k below it.
    int t = 0;
    for (int k = 0; k < i; k++)
        t += is_transport(ship_at(s, k)->craft_type()) ? 1 : 0;
    return t < max_craft_refs ? living_with_craft_ref(s, s.refs.craft_refs[t]) : 0;
}

int isvalid_lookup(record_store &s, int which)
{
    if (s.refs.exact)
        return 1;
    const int16_t *table = which == 0 ? s.refs.base_refs : s.refs.craft_refs;
    const int covered = which == 0 ? s.refs.base_ref_count : s.refs.craft_ref_count;
    if (covered <= 0)
        return 0;
    return find_ref(table, covered, -1) < 0;
}
