// Saved games for tests and for the demo install: every record of one game
// in memory, a blank or a plausible invented game to start from, helpers
// that add bases, craft, soldiers and aliens with consistent references, and
// a writer that puts the files into a directory. Bytes that nothing
// interprets are random (or zero, for the demo), so a test sees whether
// they come back unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "gamedata/base.h"
#include "gamedata/craft.h"
#include "gamedata/iglob.h"
#include "gamedata/records.h"
#include "gamedata/saveinfo.h"
#include "gamedata/soldier.h"
#include "gamedata/store.h"
#include "gamedata/transfer.h"

namespace fixture {

// The files of a saved game: the nine of the record store in its order,
// then LOC.DAT.
inline constexpr int loc_dat = game_file_count;
inline constexpr int file_count = game_file_count + 1;
// LIGLOB.DAT and GEOSCAPE.DAT hold more than the editor reads; these are
// the lengths the fixtures give them.
inline constexpr int liglob_dat_size = 148;
inline constexpr int geoscape_dat_size = 60;

const char *file_name(int file);
// Exact length of a file of the edition being built (ASTORE.DAT of 50
// slots).
int file_size(int file);

enum class filler { random, zero };

// A record of any kind whose every byte is random.
template <typename Rec>
Rec random_record(uint32_t seed)
{
    std::mt19937 rng(seed);
    Rec rec;
    for (auto &byte : rec.bytes)
        byte = uint8_t(rng());
    return rec;
}

struct saved_game {
    saveinfo_rec saveinfo;
    int32_t money;
    std::array<uint8_t, liglob_dat_size - money_size> liglob_rest;
    std::array<uint8_t, geoscape_dat_size> geoscape;
    std::array<base_rec, base_records> bases;
    std::array<soldier_rec, soldier_records> soldiers;
    std::array<craft_rec, craft_records> ships;
    std::array<facil_rec, facil_records> facils;
    std::array<diplom_rec, diplom_records> diploms;
    std::array<acont_rec, acont_records_max> astores;
    // The containment slots ASTORE.DAT holds: acont_records, or in the TFTD
    // edition acont_records_long, as later releases write it.
    int astore_records;
    std::array<loc_rec, loc_records> locs;
    // The image of a file of the registry that no field above holds, by
    // its index: as long as its records, the filler when the game is made.
    std::array<std::vector<uint8_t>, file_count> other;

    // Per file: whether write_game writes it, and a length to cut or pad
    // it to (-1: its exact length; padding is random).
    std::array<bool, file_count> present;
    std::array<int, file_count> length;
};

// A game with no base, soldier, craft, alien or location: every slot
// empty as the game leaves it (a base without a name, a soldier of rank -1
// without a name, a craft of type 255, an alien of race 0, a location of
// type 0), the header named "Blank Game" on 1 January of the edition's
// first year and saved on the globe, funds 0. Every other byte, also in the facility and funding
// records, is the filler; the game itself leaves zeros.
saved_game blank_game(uint32_t seed, filler fill = filler::random);

// A complete, plausible invented game: three or four bases with sensible
// grids, stores and staff, transports and interceptors, a few dozen
// soldiers of every rank and a few dead ones, aliens in containment,
// facility statistics, sixteen funding countries and a LOC.DAT that locates
// every base and craft. The seed picks names, numbers and the filler.
saved_game plausible_game(uint32_t seed, filler fill = filler::random);

// The TRANSFER.DAT records that g holds, and the difficulty word of its
// IGLOB.DAT (the file is made 64 bytes long for it).
std::span<transfer_rec> transfers(saved_game &g);
iglob_word &difficulty_word(saved_game &g);
// A transfer under way in the first free record, from the base in slot
// from (-1: bought or hired) to the base in slot to, with bytes 5 and 7 0
// as the game writes them; the record's index, -1 when none is free.
int add_transfer(saved_game &g, int from, int to, int kind, int what, int quantity, int hours);

// Exact length of a file as g holds it.
int image_size(const saved_game &g, int file);

void set_date(saveinfo_rec &rec, int year, int month, int day, int hour, int minute);

// Adders take the first free slot and the first free LOC.DAT record, and
// return the slot's index (-1 when the file or LOC.DAT is full).
// A base with an access lift in row 2, column 2 and nothing else: empty
// cells 255 in both grids, no stores, no staff.
int add_base(saved_game &g, const char *name, int longitude = 0, int latitude = 0);
// A craft at the base in slot base (its home base reference is the base's
// LOC.DAT record), ready, unarmed, fuelled to the type's capacity.
int add_craft(saved_game &g, int type, int base);
// An alien craft (type 5 to 12) in flight, located in LOC.DAT as one.
int add_alien_craft(saved_game &g, int type);
// A living soldier (rank 0 to 5) or a dead one (rank -1) of the base in
// slot base, on the craft in slot craft or on none (-1).
int add_soldier(saved_game &g, const char *name, int rank, int base, int craft = -1);
// An alien held at the base in slot base.
int add_alien(saved_game &g, int race, int rank, int base);
// Removes the base and its LOC.DAT record, as the game does when a base
// is lost: the slot's name becomes empty.
void remove_base(saved_game &g, int base);

// The LOC.DAT record that locates the base or craft in a slot, or -1.
int base_loc(const saved_game &g, int base);
int craft_loc(const saved_game &g, int craft);

// The bytes of one file as written, before any length override.
std::vector<uint8_t> file_image(const saved_game &g, int file);
// Writes the game into dir (created when missing); returns dir ending in
// a slash, ready to be the game path. Empty when a file cannot be written.
std::string write_game(const saved_game &g, const std::string &dir);
// Writes the game into dir, makes dir the game path of the store and loads
// it afresh (read_all_records); returns the game path, empty when the files
// cannot be written.
std::string load_game(record_store &store, const saved_game &g, const std::string &dir);
// Closes every game file and forgets the records, as the write-back leaves
// the store, without writing anything; the game path stays.
void unload_game(record_store &store);

// The bytes of a whole array of records, as the file lays them out.
template <typename Rec>
std::vector<uint8_t> all_bytes(std::span<const Rec> records)
{
    const auto *first = reinterpret_cast<const uint8_t *>(records.data());
    return {first, first + records.size_bytes()};
}
template <typename Rec>
std::vector<uint8_t> all_bytes(std::span<Rec> records)
{
    return all_bytes(std::span<const Rec>(records));
}
template <typename Rec, size_t N>
std::vector<uint8_t> all_bytes(const Rec (&records)[N])
{
    return all_bytes(std::span<const Rec>(records));
}

// The bytes of the backup beside a file of a game directory, empty when
// there is none.
std::vector<uint8_t> backup_of(const std::string &dir, int file);

// The offsets at which two images of one file differ (all of the longer
// one's tail when their lengths differ).
std::vector<size_t> differing_bytes(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b);

// The records of a game directory; missing or short files leave zeros.
saved_game read_game(const std::string &dir);
// The bytes of a file of a game directory (found as named), empty when
// it is missing.
std::vector<uint8_t> read_file(const std::string &dir, int file);

// Every rule a game must satisfy to load as the game wrote it, one text per
// fault found; empty when the game passes.
std::vector<std::string> game_faults(const saved_game &g);

// The directory of the one real saved game (of the UFO game) when this
// machine has it beside the source tree, else empty. Tests copy it before they read it.
std::string real_saved_game();

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
struct temp_dir {
    std::string path;
    temp_dir();
    ~temp_dir();
    temp_dir(const temp_dir &) = delete;
    temp_dir &operator=(const temp_dir &) = delete;
};

}  // namespace fixture
