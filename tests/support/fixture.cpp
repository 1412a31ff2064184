/*
 * Builds saved games in memory, writes them to a directory as the game's files, reads them back
 * and looks for inconsistencies in them. blank_game fills all the bytes and then marks the slots
 * free; the add functions claim free slots, and plausible_game uses them to make a game with
 * bases, crews and stores. Records refer to a base or craft by the number of its LOC.DAT record,
 * looked up when the reference is stored, so a base has to be added before whatever belongs to it.
 * write_game and read_game both go through part_of, which maps a file number to the bytes that
 * hold that file. game_faults follows the same references backwards and returns one text for each
 * fault.
 */
#include "support/fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "editions/edition.h"
#include "support/research_fixture.h"

namespace fixture {
namespace {

namespace fs = std::filesystem;

// blank_game dates its game in this year; plausible_game adds 0 or 1 to it, by the seed.
constexpr int first_year = edition::is_tftd ? 2040 : 1999;

// Shows an array of records as one run of bytes, so that a whole file can be filled, copied or
// written at once.
template <typename Rec, size_t N>
uint8_t *bytes_of(std::array<Rec, N> &a)
{
    // Holds only while the records have no padding; with padding, record n would no longer start
    // at n * Rec::size and the image would not match the file.
    static_assert(sizeof(a) == N * Rec::size);
    return a.data()->bytes;
}

// The in-memory bytes of every file but LIGLOB.DAT, whose funds are a host
// integer.
struct file_part {
    // Borrowed from the saved_game: it goes stale when the vector behind it is resized, so take
    // the part again after size_other.
    uint8_t *data;
    size_t size;
};

// Files with a field of their own are listed; the others fall through to g.other under their file
// number. liglob_dat falls through as well, and since size_other leaves its vector alone, its part
// is empty and callers treat that file separately.
file_part part_of(saved_game &g, int file)
{
    switch (file) {
    case base_dat: return {bytes_of(g.bases), sizeof g.bases};
    case saveinfo_dat: return {g.saveinfo.bytes, sizeof g.saveinfo};
    case soldier_dat: return {bytes_of(g.soldiers), sizeof g.soldiers};
    case geoscape_dat: return {g.geoscape.data(), sizeof g.geoscape};
    case craft_dat: return {bytes_of(g.ships), sizeof g.ships};
    case facil_dat: return {bytes_of(g.facils), sizeof g.facils};
    case diplom_dat: return {bytes_of(g.diploms), sizeof g.diploms};
    // Covers the records in use and not the whole array, so astore_records has to be set before
    // this is called, as blank_game and read_game do.
    case astore_dat: return {bytes_of(g.astores), size_t(g.astore_records) * acont_rec_size};
    case loc_dat: return {bytes_of(g.locs), sizeof g.locs};
    default: return {g.other[size_t(file)].data(), g.other[size_t(file)].size()};
    }
}

// Gives a file no field holds its image's length.
void size_other(saved_game &g, int file)
{
    // Null data is read as a file that has no bytes yet. liglob_dat is left out because file_image
    // puts it together from money and liglob_rest.
    if (!part_of(g, file).data && file != liglob_dat)
        g.other[size_t(file)].resize(size_t(file_size(file)));
}

// Each random byte takes one draw from the engine, while a zero fill takes none and leaves the
// engine where it was.
void fill_bytes(uint8_t *p, size_t n, std::mt19937 &rng, filler fill)
{
    for (size_t i = 0; i < n; ++i)
        p[i] = fill == filler::random ? uint8_t(rng()) : 0;
}

// A number from lo to hi; the engine's raw output keeps the games the same
// on every standard library.
int pick(std::mt19937 &rng, int lo, int hi) { return lo + int(rng() % uint32_t(hi - lo + 1)); }

// Accepts the characters 32 to 126. An empty text passes, so a caller that needs a name has to
// test for that itself, as check_header does.
bool printable(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 32 && c <= 126; });
}

// The first LOC.DAT record of type 0, or -1. It is not reserved: the caller has to set its type
// before asking again, or the same record comes back.
int free_loc(const saved_game &g)
{
    for (int r = 0; r < loc_records; ++r)
        if (g.locs[r].object_type() == 0)
            return r;
    return -1;
}

// The first LOC.DAT record with this type and number, or -1. First match matters: check_locations
// recognises a duplicate by its not being the one found here.
int find_loc(const saved_game &g, int type, int number)
{
    // Lets callers pass -1 for "no base" or "no craft" and get -1 back as the reference to store.
    if (number < 0)
        return -1;
    for (int r = 0; r < loc_records; ++r)
        if (g.locs[r].object_type() == type && g.locs[r].object_rec() == number)
            return r;
    return -1;
}

// The slot a reference names through LOC.DAT, or -1.
int loc_target(const saved_game &g, int ref, int type)
{
    // The range is tested before the record is read, so a reference from random or damaged data
    // cannot index outside the table.
    if (ref < 0 || ref >= loc_records || g.locs[ref].object_type() != type)
        return -1;
    // The slot comes back as stored, so callers still have to hold it against the size of the
    // table it points into.
    return g.locs[ref].object_rec();
}

// Empty cells as the game writes them.
void clear_grid(base_rec &b)
{
    for (int cell = 0; cell < grid_cells; ++cell) {
        b.set_layout(cell, cell_empty);
        b.set_build_days(cell, empty_cell_days);
    }
}

void clear_stores(base_rec &b)
{
    for (int entry = 0; entry < stores_list_entries; ++entry)
        set_stores_entry(b, entry, 0);
}

}  // namespace

// LOC.DAT is named here and not through game_file_table. A number outside the table gives an empty
// text, not a null pointer.
const char *file_name(int file)
{
    if (file == loc_dat)
        return "LOC.DAT";
    return file >= 0 && file < game_file_count ? game_file_table[file].name : "";
}

// The length file_image gives for this game, which can differ from file_size where a file has a
// longer or shorter form. It has to agree with part_of, because read_game uses it to decide
// whether a file's length is unusual.
int image_size(const saved_game &g, int file)
{
    if (file == astore_dat)
        return g.astore_records * acont_rec_size;
    // A file of the registry that may hold fewer records has the image's length.
    if (file < game_file_count && !g.other[size_t(file)].empty())
        return int(g.other[size_t(file)].size());
    return file_size(file);
}

// The usual length of a file: fixed for three of them, otherwise record size times record count,
// and 0 for a number outside the table.
int file_size(int file)
{
    switch (file) {
    case liglob_dat: return liglob_dat_size;
    case geoscape_dat: return geoscape_dat_size;
    case loc_dat: return loc_dat_size;
    default: break;
    }
    if (file < 0 || file >= game_file_count)
        return 0;
    return game_file_table[file].rec_size * game_file_table[file].rec_count;
}

// Months count from 0 and days from 1, so month 0, day 1 is the first of January.
void set_date(saveinfo_rec &rec, int year, int month, int day, int hour, int minute)
{
    rec.set_i16(saveinfo_ofs::year, year);
    rec.set_i16(saveinfo_ofs::month, month);
    rec.set_i16(saveinfo_ofs::day, day);
    rec.set_i16(saveinfo_ofs::hour, hour);
    rec.set_i16(saveinfo_ofs::minute, minute);
}

// A game with nothing in it, whose free slots still hold filler, so that code which reads a free
// slot by mistake meets odd values when the fill is random. The steps run from filling to marking:
// the marks would be lost if the fill came after them.
saved_game blank_game(uint32_t seed, filler fill)
{
    // One engine serves all the files in turn, so a change in the order or size of the parts
    // changes the random bytes of those that follow.
    std::mt19937 rng(seed);
    saved_game g;
    // Set before the loop, because part_of takes the length of ASTORE.DAT from it.
    g.astore_records = acont_records;
    for (int file = 0; file < file_count; ++file) {
        size_other(g, file);
        file_part p = part_of(g, file);
        fill_bytes(p.data, p.size, rng, fill);
    }
    // Filled by itself, since the loop gets an empty part for liglob_dat.
    fill_bytes(g.liglob_rest.data(), g.liglob_rest.size(), rng, fill);
    // The slots a longer ASTORE.DAT would add, for a test that asks for it.
    fill_bytes(bytes_of(g.astores) + acont_records * acont_rec_size,
               sizeof g.astores - acont_records * acont_rec_size,
               rng,
               fill);
    // Research and manufacture as on the first day of a campaign.
    const research_game research = fresh_research(seed, fill);
    // Replaces the filler the loop put into these files, vector and all.
    for (int pos = 0; pos < research_dat_count; ++pos)
        g.other[size_t(research_dat + pos)] = research_image(research, pos);
    g.money = 0;
    g.saveinfo.set_name("Blank Game");
    set_date(g.saveinfo, first_year, 0, 1, 0, 0);
    g.saveinfo.set_i16(saveinfo_ofs::battle, 0);  // saved on the globe

    // Only the first byte of the name is cleared; the rest of the record keeps its filler.
    for (base_rec &b : g.bases)
        b.bytes[base_ofs::name] = 0;
    // Both marks are needed: add_soldier takes a slot as free only when its rank is dead and
    // isvalid_soldier rejects it.
    for (soldier_rec &s : g.soldiers) {
        s.set_rank(soldier_rank_dead);
        s.bytes[soldier_rec::L::name] = 0;
    }
    for (craft_rec &c : g.ships)
        c.set_craft_type(craft_none);
    for (acont_rec &a : g.astores)
        a.set_race_code(0);
    for (loc_rec &l : g.locs)
        l.set_object_type(0);
    // Free transfer records keep the leftovers of finished ones.
    for (transfer_rec &t : transfers(g))
        t.set_quantity(0);
    difficulty_word(g).set_value(0);
    // All files are written, and a length of -1 means the image's own length.
    g.present.fill(true);
    g.length.fill(-1);
    return g;
}

// The view is made anew from the vector on each call, with as many records as its bytes hold, and
// is empty when the vector is. Resizing the vector invalidates it.
std::span<transfer_rec> transfers(saved_game &g)
{
    std::vector<uint8_t> &bytes = g.other[size_t(transfer_dat)];
    return {reinterpret_cast<transfer_rec *>(bytes.data()), bytes.size() / sizeof(transfer_rec)};
}

// Brings the vector to its full length first, so the word exists even in a game where the file was
// never sized; bytes added that way are zero. The reference lasts until the vector is next
// resized.
iglob_word &difficulty_word(saved_game &g)
{
    g.other[size_t(iglob_dat)].resize(size_t(iglob_words) * iglob_word_size);
    return reinterpret_cast<iglob_word *>(g.other[size_t(iglob_dat)].data())[iglob_difficulty_word];
}

// Takes the first record that is not under way and returns its index, or -1 when all are. The
// bases are stored as LOC.DAT record numbers. In plausible_game the first base gets record 0, its
// three craft 1 to 3 and the second base 4, so the call (g, 0, 1, transfer_item, 24, 3, 6) stores
// the bytes 0, 4, 6, the kind, 24, 0, 3, 0.
int add_transfer(saved_game &g, int from, int to, int kind, int what, int quantity, int hours)
{
    for (transfer_rec &t : transfers(g)) {
        if (is_transfer_under_way(t))
            continue;
        // A negative origin stands for goods bought, which come from no base.
        const int from_loc = from < 0 ? transfer_bought : base_loc(g, from);
        // Each value is cut to one byte, so hours and quantity have to stay within 0 to 255.
        const uint8_t bytes[transfer_rec_size] = {uint8_t(from_loc),
                                                  uint8_t(base_loc(g, to)),
                                                  uint8_t(hours),
                                                  uint8_t(kind),
                                                  uint8_t(what),
                                                  0,
                                                  uint8_t(quantity),
                                                  0};
        std::memcpy(t.bytes, bytes, sizeof bytes);
        return int(&t - transfers(g).data());
    }
    return -1;
}

// The number other records store to refer to this base; -1 when the base has no LOC.DAT record.
int base_loc(const saved_game &g, int base) { return find_loc(g, loc_xcom_base, base); }

// The same for a craft. add_soldier passes -1 for a soldier without one and stores the -1 that
// comes back.
int craft_loc(const saved_game &g, int craft) { return find_loc(g, loc_xcom_craft, craft); }

// Returns the slot in g.bases, not the LOC.DAT record, or -1 when either table is full. Name,
// grid, stores and location are set; other fields, such as the numbers of scientists and
// engineers, keep the filler until the caller sets them.
int add_base(saved_game &g, const char *name, int longitude, int latitude)
{
    int loc = free_loc(g), slot = 0;
    while (slot < base_records && isvalid_base(g.bases[slot]))
        ++slot;
    // Both places are found before anything is written, so a failed call leaves the game as it
    // was.
    if (loc < 0 || slot == base_records)
        return -1;
    base_rec &b = g.bases[slot];
    b.set_name(name);
    clear_grid(b);
    clear_stores(b);
    b.set_layout(grid_index(2, 2), 0);  // the access lift
    loc_rec &l = g.locs[loc];
    l.set_object_type(loc_xcom_base);
    l.set_object_rec(slot);
    l.set_longitude(longitude);
    l.set_latitude(latitude);
    return slot;
}

// Adds an unarmed, undamaged craft with full fuel and no cargo, and returns its slot or -1. The
// base has to be there already: otherwise the craft gets -1 as its home and its location keeps
// whatever coordinates the record held.
int add_craft(saved_game &g, int type, int base)
{
    int loc = free_loc(g), slot = 0;
    while (slot < craft_records && g.ships[slot].craft_type() != craft_none)
        ++slot;
    if (loc < 0 || slot == craft_records)
        return -1;
    craft_rec &c = g.ships[slot];
    c.set_craft_type(type);
    c.set_left_weapon(weapon_none);
    c.set_left_ammo(0);
    c.set_right_weapon(weapon_none);
    c.set_right_ammo(0);
    c.set_damage(0);
    // A type outside the table gets no fuel instead of reading past craft_stats, so a game with a
    // bad type can still be built.
    c.set_fuel(type >= 0 && type < craft_types ? edition::craft_stats[type].max_fuel : 0);
    c.set_status(0);
    for (int item = first_cargo_item; item <= last_cargo_item; ++item)
        c.set_cargo(item, 0);
    const int home = base_loc(g, base);
    c.set_base_ref(home);
    loc_rec &l = g.locs[loc];
    l.set_object_type(loc_xcom_craft);
    l.set_object_rec(slot);
    if (home >= 0) {
        l.set_longitude(g.locs[home].longitude());
        l.set_latitude(g.locs[home].latitude());
    }
    return slot;
}

// Alien craft share g.ships and LOC.DAT with the player's craft and use up the same slots. Only
// the type and the location's type and number are set; the remaining fields and the coordinates
// keep their old bytes.
int add_alien_craft(saved_game &g, int type)
{
    int loc = free_loc(g), slot = 0;
    while (slot < craft_records && g.ships[slot].craft_type() != craft_none)
        ++slot;
    if (loc < 0 || slot == craft_records)
        return -1;
    g.ships[slot].set_craft_type(type);
    g.locs[loc].set_object_type(loc_alien_craft);
    g.locs[loc].set_object_rec(slot);
    return slot;
}

// Adds a soldier with fixed, ordinary figures and returns the slot, or -1 when none is free. A
// base or craft that does not exist is stored as -1.
int add_soldier(saved_game &g, const char *name, int rank, int base, int craft)
{
    int slot = 0;
    // A dead soldier whose record isvalid_soldier still accepts is kept, so the rank alone does
    // not make a slot free.
    while (slot < soldier_records &&
           (g.soldiers[slot].rank() != soldier_rank_dead || isvalid_soldier(&g.soldiers[slot])))
        ++slot;
    if (slot == soldier_records)
        return -1;
    soldier_rec &s = g.soldiers[slot];
    s.set_rank(rank);
    s.set_base_ref(base_loc(g, base));
    s.set_craft_ref(craft_loc(g, craft));
    s.set_name(name);
    s.set_kills(0);
    s.set_days_wounded(0);
    s.set_missions(0);
    s.set_kill_penalty(20);
    s.set_base_tu(55);
    s.set_base_health(35);
    s.set_base_stamina(50);
    s.set_base_reactions(45);
    s.set_base_firing(55);
    s.set_base_throwing(60);
    s.set_base_strength(30);
    s.set_base_bravery(7);
    s.set_impr_tu(0);
    s.set_impr_health(0);
    s.set_impr_stamina(0);
    s.set_impr_reactions(0);
    s.set_impr_firing(0);
    s.set_impr_throwing(0);
    s.set_impr_strength(0);
    s.set_impr_bravery(0);
    s.set_psi_strength(40);
    s.set_psi_skill(0);
    s.set_psi_training(0);
    s.set_armour(0);
    s.set_gender(0);
    s.set_appearance(0);
    return slot;
}

// The search ends at astore_records and not at the end of the array, so the alien lands in a
// record that file_image writes.
int add_alien(saved_game &g, int race, int rank, int base)
{
    int slot = 0;
    while (slot < g.astore_records && isvalid_alien_cont(g.astores[slot]))
        ++slot;
    if (slot == g.astore_records)
        return -1;
    acont_rec &a = g.astores[slot];
    a.set_race_code(race);
    a.set_rank_code(rank);
    a.set_held_at(base_loc(g, base));
    return slot;
}

// Frees the base's LOC.DAT record and clears its name, and nothing else. Soldiers, craft, aliens
// and transfers keep their references, which no longer resolve; a later add function may take the
// freed LOC.DAT record, and they would then point at the new object.
void remove_base(saved_game &g, int base)
{
    int loc = base_loc(g, base);
    if (loc >= 0)
        g.locs[loc].set_object_type(0);
    if (base >= 0 && base < base_records)
        g.bases[base].bytes[base_ofs::name] = 0;
}

std::vector<uint8_t> file_image(const saved_game &g, int file)
{
    if (file == liglob_dat) {
        std::vector<uint8_t> out(liglob_dat_size);
        // The funds go out lowest byte first on any host: 1000, which is 0x3E8, starts with E8 and
        // then 03. The unsigned cast keeps the shifts well defined for negative funds.
        for (int i = 0; i < money_size; ++i)
            out[i] = uint8_t(uint32_t(g.money) >> (8 * i));
        std::copy(g.liglob_rest.begin(), g.liglob_rest.end(), out.begin() + money_size);
        return out;
    }
    // part_of wants a game it may change; the bytes are only read here, so the cast leaves the
    // game untouched.
    file_part p = part_of(const_cast<saved_game &>(g), file);
    return {p.data, p.data + p.size};
}

// Returns the directory with a closing slash, or an empty text as soon as one file cannot be
// written; the files before it stay on disk.
std::string write_game(const saved_game &g, const std::string &dir)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string path = dir;
    if (path.empty() || path.back() != '/')
        path += '/';
    for (int file = 0; file < file_count; ++file) {
        // The file is skipped, not deleted, so a copy already in the directory stays there. Use a
        // fresh directory to test a missing file.
        if (!g.present[file])
            continue;
        std::vector<uint8_t> image = file_image(g, file);
        // A forced length cuts the image or pads it. The padding comes from an engine seeded with
        // the file number (15839 for file 2), so the same file is always padded with the same
        // bytes.
        if (g.length[file] >= 0) {
            std::mt19937 rng(uint32_t(file) * 7919u + 1u);
            size_t old = image.size();
            image.resize(size_t(g.length[file]));
            for (size_t i = old; i < image.size(); ++i)
                image[i] = uint8_t(rng());
        }
        std::ofstream out(path + file_name(file), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(image.data()), std::streamsize(image.size()));
        if (!out)
            return {};
    }
    return path;
}

// Writes the game and reads it into the store; an empty text means that it was not written or that
// its path is too long for the store.
std::string load_game(record_store &store, const saved_game &g, const std::string &dir)
{
    const std::string path = write_game(g, dir);
    // A path as long as gamepath is refused too, because the closing null needs one place.
    if (path.empty() || path.size() >= sizeof store.gamepath)
        return {};
    store.open_game(path.c_str());
    store.read_all_records();
    return path;
}

// The changed flags are dropped before the store is opened again on its own path, so no file
// counts as changed at that point.
void unload_game(record_store &store)
{
    for (int file = 0; file < game_file_count; ++file)
        store.set_changed(file, false);
    store.open_game(store.gamepath);
}

// A missing file and an empty one both give no bytes; read_game tells them apart with the present
// flags.
std::vector<uint8_t> read_file(const std::string &dir, int file)
{
    std::string path = dir;
    if (!path.empty() && path.back() != '/')
        path += '/';
    std::ifstream in(path + file_name(file), std::ios::binary);
    if (!in)
        return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The reverse of write_game. Files that are missing or too short leave zeros in their parts, and
// unusual lengths are noted in g.length, so writing the game again keeps those lengths.
saved_game read_game(const std::string &dir)
{
    saved_game g{};
    for (int file = 0; file < file_count; ++file) {
        std::string path = dir + (dir.empty() || dir.back() != '/' ? "/" : "") + file_name(file);
        std::error_code ec;
        g.present[file] = fs::exists(path, ec);
        std::vector<uint8_t> bytes = read_file(dir, file);
        // The record count follows from the file's length and has to be settled before image_size
        // and part_of are asked. The long form counts only in an edition that has one.
        if (file == astore_dat)
            g.astore_records = acont_records_long > 0 && bytes.size() == size_t(acont_records_long) * acont_rec_size
                                   ? acont_records_long
                                   : acont_records;
        size_other(g, file);
        // A file of exactly the alternative record count is a regular form: its vector is set to
        // that length, so the next step does not call it unusual.
        if (file < game_file_count && !g.other[size_t(file)].empty() &&
            bytes.size() == size_t(game_file_table[file].alt_rec_count) * size_t(game_file_table[file].rec_size))
            g.other[size_t(file)].resize(bytes.size());
        // A missing file ends up with length 0 here, but check_files reports it only as missing.
        g.length[file] = int(bytes.size()) == image_size(g, file) ? -1 : int(bytes.size());
        if (file == liglob_dat) {
            // Brings a short or long LIGLOB.DAT to the fixed length, so that the funds and the
            // rest can be taken without further tests.
            bytes.resize(liglob_dat_size);
            uint32_t money = 0;
            for (int i = 0; i < money_size; ++i)
                money |= uint32_t(bytes[i]) << (8 * i);
            g.money = int32_t(money);
            std::copy(bytes.begin() + money_size, bytes.end(), g.liglob_rest.begin());
            continue;
        }
        file_part p = part_of(g, file);
        // An empty file has no data to copy from.
        if (!bytes.empty())
            std::memcpy(p.data, bytes.data(), std::min(p.size, bytes.size()));
    }
    return g;
}

namespace {

// Grids of the plausible bases, row by row: A access lift, L living
// quarters, R laboratory, W workshop, s small and S large radar (sonar),
// m missile (torpedo) defence, l laser (gauss) defence, G general stores,
// C alien containment, M mind shield, P psionic laboratory, H decoder;
// abcd the quarters of a hangar (sub pen); '.' empty. Digits in the days
// grid are build days still to go, in fives (1 = 5 days).
struct base_plan {
    const char *grid;
    const char *days;
    int craft_types[3];  // -1 = none
    // dead are soldiers made and then marked dead. staff is the least number of scientists and
    // also of engineers; plausible_game adds up to half of it, so 40 gives 40 to 60 of each.
    int soldiers, dead, aliens, staff;
};

// The first base takes the first plan and so on, and the fourth is used only when the seed is odd.
// To stay free of faults, a plan needs exactly one A, as many hangars as craft, and a C if it
// holds aliens: the first plan has three hangars for its three craft.
const base_plan plans[] = {
    {"abLLab"
     "cdAGcd"
     "RRWCab"
     "RWsScd"
     "mlP.H."
     "..GM..",
     "......"
     "......"
     "......"
     "......"
     "....2."
     "......",
     {0, 2, 3},
     12,
     2,
     5,
     40},
    {".abL.."
     ".cdAR."
     ".abGW."
     ".cdCs."
     "...Lm."
     "......",
     "......"
     "......"
     "......"
     "......"
     "...3.."
     "......",
     {1, 4, -1},
     9,
     1,
     2,
     20},
    {"......"
     "..LA.."
     "..Gab."
     "..scd."
     "......"
     "......",
     "......"
     "..2..."
     "..3..."
     "..1..."
     "......"
     "......",
     {3, -1, -1},
     6,
     1,
     0,
     6},
    {"......"
     ".abAs."
     ".cdL.."
     "...G.."
     "......"
     "......",
     "......"
     "......"
     "......"
     "...4.."
     "......"
     "......",
     {4, -1, -1},
     4,
     0,
     0,
     4},
};

// The place of P in plan_code's list, counted from 0.
constexpr int psi_lab_type = 14;

// The place of a letter in the list is its cell code: G gives 7. The quarters of a hangar follow
// cell_upper_left, so c gives that code plus 2. Upper and lower case differ, and x, y and z only
// hold the places of codes that no plan uses.
int plan_code(char c)
{
    const char *codes = "ALRWsSmGClxyzMPH";  // the cell codes 0 to 15 in order
    const char *at = std::strchr(codes, c);
    if (c == 'a' || c == 'b' || c == 'c' || c == 'd')
        return cell_upper_left + (c - 'a');
    if (c == '.' || !at)
        return cell_empty;
    return int(at - codes);
}

// Sets all cells of the grid, including the lift add_base placed, so the lift of the plan is the
// only one left.
void lay_out(base_rec &b, const base_plan &plan)
{
    for (int cell = 0; cell < grid_cells; ++cell) {
        b.set_layout(cell, plan_code(plan.grid[cell]));
        // A digit counts fives: the 2 under H in the first plan gives 10 days.
        int days = plan.days[cell] == '.' ? 0 : (plan.days[cell] - '0') * 5;
        b.set_build_days(cell, b.layout(cell) == cell_empty ? empty_cell_days : days);
    }
    // A hangar under construction is under construction in all its cells.
    for (int cell = 0; cell < grid_cells; ++cell) {
        // Runs after the first pass, when the whole grid is laid out and the block's origin has
        // its days. Only the origin's days spread to the other cells, so a plan has to put a
        // hangar's digit on its origin.
        int r, c;
        if (find_block_origin(b, cell / grid_side, cell % grid_side, &r, &c))
            b.set_build_days(cell, std::max(b.build_days(cell), b.build_days(grid_index(r, c))));
    }
}

// About two in three of the listed items get a count from 0 to most times richness: an item of the
// third range reaches 100 at richness 4. Items skipped or outside the ranges stay as add_base left
// them, so call this after it.
void stock(base_rec &b, std::mt19937 &rng, int richness)
{
    struct {
        int first, last, most;
    } ranges[] = {
        {0, 9, 4},     // craft weapons and their ammunition
        {10, 14, 1},   // heavy weapons platforms
        {15, 42, 25},  // soldiers' weapons and equipment
        {49, 61, 6},   // alien weapons, Elerium and devices
        {65, 75, 6},   // corpses
        {80, 92, 8},   // alien artefacts and armour
        {93, 96, 20},  // platform ammunition
    };
    for (auto r : ranges)
        for (int item = r.first; item <= r.last; ++item)
            if (rng() % 3 != 0)
                b.set_store(item, pick(rng, 0, r.most * richness));
}

// make_soldier has the length of this list, 26, and of the next, 25, written into its formula;
// change them together.
const char *const first_names[] = {"Anna",   "Bruno",  "Chen", "Dalia", "Emil",  "Farah",  "Goran", "Hana",  "Ivo",
                                   "Jasmin", "Kofi",   "Lena", "Marek", "Nadia", "Oskar",  "Priya", "Quinn", "Rosa",
                                   "Sven",   "Tomoko", "Umar", "Vera",  "Wim",   "Ximena", "Yuri",  "Zofia"};
const char *const last_names[] = {"Abara",  "Brandt", "Castell", "Dorn", "Ekwueme",   "Falk",     "Grieve",
                                  "Holm",   "Iwata",  "Jovic",   "Kask", "Lindqvist", "Moreau",   "Novak",
                                  "Okafor", "Pires",  "Quint",   "Rask", "Sato",      "Toivonen", "Ueda",
                                  "Varga",  "Weller", "Yilmaz",  "Zeman"};

const char *const game_names[] = {
    "First Contact", "Operation Lantern", "Long War", "Quiet Autumn", "Iron Resolve", "Second Front"};

struct place {
    const char *name;
    int longitude, latitude;  // eighths of a degree; latitude north is negative
};
// plausible_game takes up to four places in a row starting at index 0, 1 or 2, so this list and
// the next need at least six entries.
const place ufo_places[] = {{"Sierra Vista", 2017, -252},
                            {"Kiruna Field", 162, -543},
                            {"Nagpur Ridge", 632, -169},
                            {"Puna Plateau", 2336, 186},
                            {"Tanami Post", 1062, 160},
                            {"Halifax Reach", 2361, -357}};
const place tftd_places[] = {{"Azores Deep", 2657, -302},
                             {"Coral Trench", 1173, 150},
                             {"Nordkapp Pit", 206, -570},
                             {"Galapagos Rift", 2155, 5},
                             {"Mindanao Hole", 1011, -60},
                             {"Cape Basin", 88, 280}};

// A negative rank makes a dead soldier. serial runs on over all the bases, so that names vary from
// one to the next.
void make_soldier(saved_game &g, std::mt19937 &rng, int base, int craft, int rank, int &serial)
{
    char name[32];
    const int n = serial++;
    // Steps of 7 go through all 26 first names before one repeats. Serial 0 gives Dalia with one
    // of the first five last names. The longest pair has 16 characters, well within what
    // check_soldiers allows.
    std::snprintf(
        name, sizeof name, "%s %s", first_names[(n * 7 + 3) % 26], last_names[(n * 11 + int(rng() % 5)) % 25]);
    const bool dead = rank < 0;
    int slot = add_soldier(g, name, dead ? 0 : rank, base, craft);
    if (slot < 0)
        return;
    soldier_rec &s = g.soldiers[slot];
    // For the living the level is the rank. It sets the upper end of each improvement: level 3
    // adds at most 24 to a firing base of 40 to 70, far below the limit of 160 in
    // check_soldier_stats.
    const int level = dead ? pick(rng, 0, 2) : rank;  // experience shows in the improvements
    s.set_missions(level * 4 + pick(rng, 0, 3));
    s.set_kills(level * 3 + pick(rng, 0, 4));
    s.set_kill_penalty(20 + level * 5);
    s.set_days_wounded(rng() % 8 == 0 ? pick(rng, 3, 30) : 0);
    s.set_base_tu(pick(rng, 50, 60));
    s.set_base_health(pick(rng, 25, 40));
    s.set_base_stamina(pick(rng, 40, 70));
    s.set_base_reactions(pick(rng, 30, 60));
    s.set_base_firing(pick(rng, 40, 70));
    s.set_base_throwing(pick(rng, 50, 80));
    s.set_base_strength(pick(rng, 20, 40));
    s.set_base_bravery(pick(rng, 4, 10));
    s.set_impr_tu(pick(rng, 0, level * 4));
    s.set_impr_health(pick(rng, 0, level * 3));
    s.set_impr_stamina(pick(rng, 0, level * 5));
    s.set_impr_reactions(pick(rng, 0, level * 6));
    s.set_impr_firing(pick(rng, 0, level * 8));
    s.set_impr_throwing(pick(rng, 0, level * 3));
    s.set_impr_strength(pick(rng, 0, level * 3));
    // Capped at the base value, because check_soldier_stats reports an improvement larger than its
    // base.
    s.set_impr_bravery(std::min(s.base_bravery(), pick(rng, 0, level)));
    s.set_psi_strength(pick(rng, 10, 100));
    s.set_armour(level >= 2 ? pick(rng, 1, 3) : pick(rng, 0, 1));
    s.set_gender(pick(rng, 0, 1));
    s.set_appearance(pick(rng, 0, 3));
    // Reads the base's grid, so the base has to be laid out first.
    if (count_facilities(g.bases[base], psi_lab_type) > 0 && level >= 2) {
        s.set_psi_skill(pick(rng, 20, 80));
        s.set_psi_training(rng() % 2);
    }
    // Done last, on a record add_soldier made as a living one. Its name is set by then, so the
    // slot is not left looking like the blank ones.
    if (dead)
        s.set_rank(soldier_rank_dead);
}

// Expects a craft fresh from add_craft, whose weapons are empty: if no second weapon is drawn, the
// right side keeps weapon_none and no ammunition, as check_ships requires.
void arm(craft_rec &c, std::mt19937 &rng)
{
    const int ammo[craft_weapons] = {6, 3, 200, 2, 0, 0};  // full loads of the weapons
    int left = pick(rng, 0, craft_weapons - 1);
    c.set_left_weapon(left);
    c.set_left_ammo(ammo[left]);
    // Craft type 3 gets one weapon only, and no draw is made for it.
    if (c.craft_type() != 3 && rng() % 2) {
        int right = pick(rng, 0, craft_weapons - 1);
        c.set_right_weapon(right);
        c.set_right_ammo(ammo[right]);
    }
}

// Adds the craft first and then the soldiers, since a soldier's craft reference can only be looked
// up once the craft has its LOC.DAT record.
void equip_base(saved_game &g, std::mt19937 &rng, int base, int index, int &serial)
{
    const base_plan &plan = plans[index];
    // One place for each entry of craft_types, so count cannot run past the end.
    int transports[3] = {-1, -1, -1}, count = 0;
    for (int type : plan.craft_types) {
        if (type < 0)
            continue;
        int slot = add_craft(g, type, base);
        if (slot < 0)
            continue;
        craft_rec &c = g.ships[slot];
        if (type != 0)
            arm(c, rng);
        const edition::craft_stat cap = edition::craft_stats[type];
        c.set_fuel(cap.max_fuel * pick(rng, 50, 100) / 100);
        // Half of the craft stay ready. The others are damaged by a third or less of their limit,
        // which check_ships accepts, or have their fuel cut to a quarter, which replaces the
        // amount set just above.
        switch (rng() % 4) {
        case 1:
            c.set_damage(cap.max_damage / pick(rng, 3, 6));
            c.set_status(2);  // repairs
            break;
        case 2:
            c.set_fuel(cap.max_fuel / 4);
            c.set_status(3);  // refuelling
            break;
        default: break;
        }
        if (is_transport(type)) {
            transports[count++] = slot;
            c.set_cargo(first_platform_item + pick(rng, 0, 4), pick(rng, 0, 2));
            for (int item = 15; item <= 42; ++item)
                if (rng() % 4 == 0)
                    c.set_cargo(item, pick(rng, 1, 8));
        }
    }
    for (int i = 0; i < plan.soldiers; ++i) {
        // The first soldier leads: max_soldier_rank at the first base and one rank lower at each
        // further one. The next three get 0 to 3, the rest 0 or 1.
        int rank = i == 0 ? max_soldier_rank - index : pick(rng, 0, i < 4 ? 3 : 1);
        // Every third soldier stays at the base and the others take turns: with two transports,
        // soldiers 0 and 4 go to the first, 1 and 3 to the second. The test of count also prevents
        // a division by zero.
        int craft = count > 0 && i % 3 != 2 ? transports[i % count] : -1;
        make_soldier(g, rng, base, craft, rank, serial);
    }
    for (int i = 0; i < plan.dead; ++i)
        make_soldier(g, rng, base, -1, -1, serial);
    for (int i = 0; i < plan.aliens; ++i)
        add_alien(g, pick(rng, 1, 11), pick(rng, 1, edition::alien_ranks), base);
}

// Row n belongs to facility type n, the numbering plan_code uses: row 6, with defence 500 and 50
// %, is the m of the plans. No draw is made, so the table is the same for all seeds.
void fill_facilities(saved_game &g)
{
    // Cost ($k), days, maintenance ($k), defence, hit % per facility type.
    static const int stats[facil_records][5] = {{300, 1, 4, 0, 0},
                                                {400, 16, 10, 0, 0},
                                                {750, 26, 30, 0, 0},
                                                {800, 32, 35, 0, 0},
                                                {500, 12, 10, 0, 0},
                                                {800, 25, 15, 0, 0},
                                                {200, 16, 5, 500, 50},
                                                {150, 10, 5, 0, 0},
                                                {400, 18, 15, 0, 0},
                                                {500, 24, 15, 600, 60},
                                                {600, 34, 20, 900, 70},
                                                {800, 34, 25, 1200, 80},
                                                {800, 38, 25, 0, 0},
                                                {1300, 33, 50, 0, 0},
                                                {750, 24, 16, 0, 0},
                                                {1400, 26, 30, 0, 0},
                                                {200, 25, 25, 0, 0}};
    for (int n = 0; n < facil_records; ++n) {
        facil_rec &f = g.facils[n];
        f.set_build_cost(stats[n][0]);
        f.set_build_time(stats[n][1]);
        f.set_maint_cost(stats[n][2]);
        f.set_defense(stats[n][3]);
        f.set_hit_pct(stats[n][4]);
    }
}

// Needs the game's date to be set, because the funding change is worked out for the current month.
void fill_countries(saved_game &g, std::mt19937 &rng)
{
    const int month = g.saveinfo.month();
    for (diplom_rec &d : g.diploms) {
        int amount = pick(rng, 20, 120) * 10;
        // Amounts lie between 200 and 1200 and each month differs from that by at most 80, so the
        // floor of 0 is only a guard.
        for (int m = 0; m < funding_months; ++m)
            d.set_funding(m, std::max(0, amount + pick(rng, -8, 8) * 10));
        d.set_relation(pick(rng, 0, 3) == 0 ? pick(rng, 0, 1) : pick(rng, 2, 3));
        // Adding 11 steps back one month without going negative: month 0 compares with month 11,
        // month 5 with month 4.
        d.set_funding_change(d.funding(month) - d.funding((month + 11) % 12));
        d.set_pact_pending(0);
        // Ten times the amount, held between 2000 and 10000: 200 gives 2000, while 1200 would give
        // 12000 and is cut to 10000.
        d.set_funding_cap(std::clamp(amount * 10, 2000, 10000));
    }
}

}  // namespace

// A game meant to pass game_faults, built on a blank one. The seed picks the outline directly:
// seed 5 gives the last name in game_names, the year after first_year, four bases starting at the
// third place, and soldier names from serial 25.
saved_game plausible_game(uint32_t seed, filler fill)
{
    saved_game g = blank_game(seed, fill);
    // A second engine with a seed derived from the first, so that the draws here do not repeat
    // those used for the filler.
    std::mt19937 rng(seed * 2654435761u + 97u);
    g.saveinfo.set_name(game_names[seed % std::size(game_names)]);
    set_date(
        g.saveinfo, first_year + int(seed % 2), pick(rng, 0, 11), pick(rng, 1, 28), pick(rng, 0, 23), pick(rng, 0, 59));
    g.money = pick(rng, 400, 9000) * 1000 + pick(rng, 0, 999);

    const place *places = edition::is_tftd ? tftd_places : ufo_places;
    const int bases = 3 + int(seed % 2), first_place = int(seed % 3);
    int serial = int(seed * 5);
    for (int i = 0; i < bases; ++i) {
        const place &p = places[first_place + i];
        int base = add_base(g, p.name, p.longitude, p.latitude);
        const base_plan &plan = plans[i];
        // The grid comes before equip_base, which looks in it for a psionic laboratory when it
        // makes soldiers.
        lay_out(g.bases[base], plan);
        // The richness falls from 4 at the first base to 1 at a fourth.
        stock(g.bases[base], rng, 4 - i);
        g.bases[base].set_scientists(plan.staff + pick(rng, 0, plan.staff / 2));
        g.bases[base].set_engineers(plan.staff + pick(rng, 0, plan.staff / 2));
        equip_base(g, rng, base, i, serial);
    }
    fill_facilities(g);
    fill_countries(g, rng);
    // Goods bought and staff hired for the first bases, and stores moved
    // between them.
    add_transfer(g, -1, 0, transfer_item, 2, 12, 48);
    add_transfer(g, -1, 1, transfer_scientists, 0, 5, 72);
    add_transfer(g, 0, 1, transfer_item, 24, 3, 6);
    difficulty_word(g).set_value(difficulty_code[seed % difficulty_levels]);
    return g;
}

namespace {

// Collects the faults in the order found. A slot below 0 leaves the number out, and a text longer
// than the buffer is cut short.
struct fault_list {
    std::vector<std::string> texts;
    void add(const char *what, int slot = -1)
    {
        char text[160];
        if (slot >= 0)
            std::snprintf(text, sizeof text, "%s (slot %d)", what, slot);
        else
            std::snprintf(text, sizeof text, "%s", what);
        texts.emplace_back(text);
    }
};

// The number in these texts is the file number. An absent file is reported once, without a second
// fault for its length.
void check_files(const saved_game &g, fault_list &f)
{
    for (int file = 0; file < file_count; ++file) {
        if (file == geoscape_dat)
            continue;  // the editor never opens it
        if (!g.present[file])
            f.add("file missing", file);
        else if (g.length[file] >= 0)
            f.add("file of the wrong length", file);
    }
}

void check_header(const saved_game &g, fault_list &f)
{
    const saveinfo_rec &h = g.saveinfo;
    const char *name = reinterpret_cast<const char *>(h.bytes + saveinfo_ofs::name);
    // The search for the closing null comes first, so the name is read as text only when it ends
    // inside its field.
    if (!std::memchr(name, 0, saveinfo_name_size) || h.name().empty() || !printable(h.name()))
        f.add("saved-game name not a printable text of 1 to 25 characters");
    if (h.month() < 0 || h.month() > 11 || h.day() < 1 || h.day() > 31 || h.hour() < 0 || h.hour() > 23 ||
        h.minute() < 0 || h.minute() > 59)
        f.add("saved-game date out of range");
    // tm counts years from 1900 and months from 0; the stored month already starts at 0 and needs
    // no change.
    std::tm t{};
    t.tm_year = h.year() - 1900;
    t.tm_mon = h.month();
    t.tm_mday = h.day();
    t.tm_hour = h.hour();
    t.tm_min = h.minute();
    char text[game_date_size];
    if (!format_game_date_as(&t, text, 0, 0, ":"))
        f.add("saved-game date forms no text");
    if (h.i16(saveinfo_ofs::battle) != 0 && h.i16(saveinfo_ofs::battle) != 1)
        f.add("battle flag neither 0 nor 1");
}

void check_bases(const saved_game &g, fault_list &f)
{
    bool gap = false;
    for (int slot = 0; slot < base_records; ++slot) {
        const base_rec &b = g.bases[slot];
        if (!isvalid_base(b)) {
            gap = true;
            continue;
        }
        // Once an empty slot has been seen, every later base counts as misplaced: with bases in
        // slots 0, 1 and 3, slot 3 is reported.
        if (gap)
            f.add("base after an empty base slot", slot);
        if (!std::memchr(b.bytes, 0, base_name_size) || !printable(b.name()))
            f.add("base name not a printable text of 1 to 15 characters", slot);
        if (!isvalid_layout(b))
            f.add("base grid not well formed", slot);
        if (count_facilities(b, 0) != 1)
            f.add("base without exactly one access lift", slot);
        // Each bad item adds a fault of its own, so one slot can appear many times.
        for (int item = 0; item < base_store_items; ++item)
            if (b.store(item) < 0 || b.store(item) > 32000)
                f.add("stores count outside 0 to 32000", slot);
        if (base_loc(g, slot) < 0)
            f.add("base not located in LOC.DAT", slot);
    }
}

// Checks the player's craft in full and alien craft only for their location, since both kinds
// share the table.
void check_ships(const saved_game &g, fault_list &f)
{
    int at_base[base_records] = {};
    for (int slot = 0; slot < craft_records; ++slot) {
        const craft_rec &c = g.ships[slot];
        if (c.craft_type() == craft_none)
            continue;
        if (c.craft_type() >= first_alien_craft && c.craft_type() <= last_alien_craft) {
            if (find_loc(g, loc_alien_craft, slot) < 0)
                f.add("alien craft not located in LOC.DAT", slot);
            continue;
        }
        // Leaves before the type is used as an index into craft_stats.
        if (!isvalid_craft(c)) {
            f.add("craft type neither 0 to 12 nor free", slot);
            continue;
        }
        const edition::craft_stat &cap = edition::craft_stats[c.craft_type()];
        for (int w : {c.left_weapon(), c.right_weapon()})
            if (w != weapon_none && weapon_index(w) < 0)
                f.add("craft weapon out of range", slot);
        if ((c.left_weapon() == weapon_none && c.left_ammo() != 0) ||
            (c.right_weapon() == weapon_none && c.right_ammo() != 0) || c.left_ammo() < 0 || c.right_ammo() < 0)
            f.add("craft ammunition without a weapon or negative", slot);
        // Fuel may equal its limit, but damage has to stay below its own.
        if (c.fuel() < 0 || c.fuel() > cap.max_fuel || c.damage() < 0 || c.damage() >= cap.max_damage)
            f.add("craft fuel or damage outside the type's capacity", slot);
        if (craft_status_index(c) < 0)
            f.add("craft status out of range", slot);
        if (!is_transport(c.craft_type()))
            for (int item = first_cargo_item; item <= last_cargo_item; ++item)
                if (c.cargo(item) != 0)
                    f.add("cargo on a craft that is no transport", slot);
        // The reference leads to a LOC.DAT record and from there to a base slot, which is held
        // against the table size before it is used as an index.
        const int home = loc_target(g, c.base_ref(), loc_xcom_base);
        if (home < 0 || home >= base_records || !isvalid_base(g.bases[home]))
            f.add("craft's home base does not resolve", slot);
        else if (++at_base[home] > count_facilities(g.bases[home], big_facility_type))
            f.add("more craft at a base than it has hangars", slot);
        if (craft_loc(g, slot) < 0)
            f.add("craft not located in LOC.DAT", slot);
    }
}

// Base value and improvement are judged as a sum, except for bravery, where each is tested.
// check_soldiers calls this for the dead as well.
void check_soldier_stats(const soldier_rec &s, int slot, fault_list &f)
{
    const int totals[] = {s.base_tu() + s.impr_tu(),
                          s.base_health() + s.impr_health(),
                          s.base_stamina() + s.impr_stamina(),
                          s.base_reactions() + s.impr_reactions(),
                          s.base_firing() + s.impr_firing(),
                          s.base_throwing() + s.impr_throwing()};
    for (int total : totals)
        if (total > 160)
            f.add("soldier statistic above 160", slot);
    if (s.base_strength() + s.impr_strength() > 150)
        f.add("soldier strength above 150", slot);
    if (s.base_bravery() > max_bravery_code || s.impr_bravery() > s.base_bravery())
        f.add("soldier bravery above 110 %", slot);
    if (s.psi_strength() > 150 || s.psi_skill() > 160 || s.psi_training() > 1)
        f.add("soldier psionics out of range", slot);
    if (s.armour() > 3 || s.gender() > 1 || s.appearance() > 3)
        f.add("soldier armour, gender or appearance out of range", slot);
    if (s.kills() < 0 || s.missions() < 0 || s.days_wounded() < 0 || s.kill_penalty() < 0)
        f.add("soldier counter negative", slot);
}

void check_soldiers(const saved_game &g, fault_list &f)
{
    for (int slot = 0; slot < soldier_records; ++slot) {
        const soldier_rec &s = g.soldiers[slot];
        if (s.rank() < soldier_rank_dead || s.rank() > max_soldier_rank) {
            f.add("soldier rank out of range", slot);
            continue;
        }
        if (!isvalid_soldier(&s))
            continue;  // an unused slot
        const char *name = reinterpret_cast<const char *>(s.bytes + soldier_rec::L::name);
        if (s.name().empty() || s.name().size() > size_t(soldier_name_max) ||
            !std::memchr(name, 0, soldier_rec::L::name_area) || !printable(s.name()))
            f.add("soldier name not a printable text of 1 to 21 characters", slot);
        check_soldier_stats(s, slot, f);
        // A dead soldier has to have a proper name and figures, but his base and craft are not
        // followed.
        if (s.rank() == soldier_rank_dead)
            continue;
        const int base = loc_target(g, s.base_ref(), loc_xcom_base);
        if (base < 0 || base >= base_records || !isvalid_base(g.bases[base])) {
            f.add("soldier's base does not resolve", slot);
            continue;
        }
        if (s.craft_ref() == -1)
            continue;
        const int craft = loc_target(g, s.craft_ref(), loc_xcom_craft);
        if (craft < 0 || craft >= craft_records || !isvalid_craft(g.ships[craft]) ||
            !is_transport(g.ships[craft].craft_type()))
            f.add("soldier's craft is no transport", slot);
        else if (g.ships[craft].base_ref() != s.base_ref())
            f.add("soldier's craft belongs to another base", slot);
    }
}

// Looks at the astore_records in use; records beyond them are not written and may hold filler.
void check_containment(const saved_game &g, fault_list &f)
{
    for (int slot = 0; slot < g.astore_records; ++slot) {
        const acont_rec &a = g.astores[slot];
        if (!isvalid_alien_cont(a))
            continue;
        if (alien_race_index(a) < 0 || alien_rank_index(a) < 0)
            f.add("alien race or rank out of range", slot);
        const int base = loc_target(g, a.held_at(), loc_xcom_base);
        if (base < 0 || base >= base_records || !isvalid_base(g.bases[base]))
            f.add("alien's base does not resolve", slot);
        else if (count_facilities(g.bases[base], containment_facility_type) == 0)
            f.add("alien held at a base without containment", slot);
    }
}

// The reverse of the location tests in check_bases and check_ships: those ask whether each object
// has a record, this asks whether each record has an object. If records 0 and 7 both name base 1,
// base_loc gives 0 and record 7 is reported.
void check_locations(const saved_game &g, fault_list &f)
{
    for (int r = 0; r < loc_records; ++r) {
        const loc_rec &l = g.locs[r];
        const int n = l.object_rec();
        if (l.object_type() == loc_xcom_base && (n >= base_records || !isvalid_base(g.bases[n]) || base_loc(g, n) != r))
            f.add("LOC.DAT base record names no base or a base twice", r);
        if (l.object_type() == loc_xcom_craft &&
            (n >= craft_records || !isvalid_craft(g.ships[n]) || craft_loc(g, n) != r))
            f.add("LOC.DAT craft record names no craft or a craft twice", r);
    }
}

// Covers the facility table as well as the countries; the number in the text is the index in the
// table concerned.
void check_countries(const saved_game &g, fault_list &f)
{
    for (int n = 0; n < diplom_records; ++n) {
        const diplom_rec &d = g.diploms[n];
        if (d.relation() < 0 || d.relation() > 3)
            f.add("country relation outside 0 to 3", n);
        for (int m = 0; m < funding_months; ++m)
            if (d.funding(m) < 0)
                f.add("negative funding", n);
    }
    for (int n = 0; n < facil_records; ++n)
        if (g.facils[n].build_cost() < 0 || g.facils[n].defense() < 0)
            f.add("facility cost or defence negative", n);
}

}  // namespace

// All the checks run even when an earlier one has found faults, so each has to guard its own
// indexes. An empty result means that none of them found anything.
std::vector<std::string> game_faults(const saved_game &g)
{
    fault_list f;
    check_files(g, f);
    check_header(g, f);
    check_bases(g, f);
    check_ships(g, f);
    check_soldiers(g, f);
    check_containment(g, f);
    check_locations(g, f);
    check_countries(g, f);
    return f.texts;
}

// The directory of a real game, without a closing slash, or an empty text when its SOLDIER.DAT is
// not there, so that a test can tell whether it has one to use.
std::string real_saved_game()
{
    const char *src = std::getenv("VANTO_SOURCE_DIR");
    const std::string game = std::string(src ? src : ".") + "/../shared/realsaves/ufo/GAME_1";
    std::error_code ec;
    return fs::exists(game + "/SOLDIER.DAT", ec) ? game : std::string();
}

temp_dir::temp_dir()
{
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "vanto-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkdtemp writes the final name over the X characters, so it needs a buffer it may change,
    // closed with a null. If it fails, path stays empty.
    buf.push_back('\0');
    if (mkdtemp(buf.data()))
        path = buf.data();
}

// Removes the directory with all it holds; errors go into ec and are ignored, so the destructor
// does not throw for them. Nothing is removed when the directory was never made.
temp_dir::~temp_dir()
{
    std::error_code ec;
    if (!path.empty())
        fs::remove_all(path, ec);
}

// Unlike read_file, this adds no slash, so dir has to end in one. LOC.DAT becomes LOC.BAK; the
// file number has to be one with a name, since three characters are replaced. A missing backup
// gives no bytes.
std::vector<uint8_t> backup_of(const std::string &dir, int file)
{
    std::string name = file_name(file);
    name.replace(name.size() - 3, 3, "BAK");
    std::ifstream in(dir + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Positions that only the longer one has count as different: 1, 2, 3 against 1, 5 gives the
// positions 1 and 2.
std::vector<size_t> differing_bytes(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    std::vector<size_t> differ;
    for (size_t i = 0; i < std::max(a.size(), b.size()); i++)
        if (i >= a.size() || i >= b.size() || a[i] != b[i])
            differ.push_back(i);
    return differ;
}

}  // namespace fixture
