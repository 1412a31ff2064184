// A saved game's files made from fuzz input, the same way for every target
// that loads one.
//
// Every file starts at its exact size, all zero. The input is a series of
// chunks [op][n, 2 bytes little-endian][count][count bytes]. The low bits of
// op pick one of the files below; then
// - bit 7: the file is cut or padded to n bytes (up to a little more than
//   its longest exact size),
// - bit 6: the file is removed,
// - bit 5: the bytes, repeated, fill the whole file,
// - none of them: the bytes are written at record n of the file.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "gamedata/store.h"
#include "gamedata/xref.h"

namespace fuzz {

struct game_file_shape {
    const char *name;
    int rec_size;
    int records;     // the most it may hold
    int exact_size;  // as it starts
    int longest;     // its longest exact size
    int index;       // in the store's table; -1 for LOC.DAT
};

// LIGLOB.DAT as long as the game writes it: the bytes past the funds,
// which the store never reads, must come back too.
inline constexpr int liglob_size = 148;

// The store's files in its order but GEOSCAPE.DAT, which it never opens,
// then LOC.DAT, named in lower case as a copied game may name it.
inline std::vector<game_file_shape> game_file_shapes()
{
    std::vector<game_file_shape> out;
    for (int i = 0; i < game_file_count; i++) {
        const game_file_desc &d = game_file_table[i];
        const int most = std::max(d.rec_count, d.alt_rec_count);
        const int exact = i == liglob_dat ? liglob_size : d.rec_size * d.rec_count;
        if (d.rec_count > 0)
            out.push_back({d.name, d.rec_size, most, exact, std::max(exact, d.rec_size * most), i});
    }
    out.push_back({"loc.dat", loc_rec_size, loc_records, loc_dat_size, loc_dat_size, -1});
    return out;
}

inline const std::vector<game_file_shape> &game_files()
{
    static const std::vector<game_file_shape> files = game_file_shapes();
    return files;
}

// The files as the input makes them, and which of them are there.
struct game_input {
    std::vector<std::vector<uint8_t>> bytes;
    std::vector<bool> present;
};

inline game_input parse_game(const uint8_t *data, size_t size)
{
    const std::vector<game_file_shape> &files = game_files();
    const int file_total = int(files.size());
    game_input g{std::vector<std::vector<uint8_t>>(files.size()), std::vector<bool>(files.size(), true)};
    for (int f = 0; f < file_total; f++)
        g.bytes[f].assign(size_t(files[f].exact_size), 0);
    for (size_t at = 0; at + 4 <= size;) {
        const uint8_t op = data[at];
        const int f = (op & 0x1F) % file_total;
        const size_t n = data[at + 1] | data[at + 2] << 8;
        const size_t count = std::min<size_t>(data[at + 3], size - at - 4);
        const uint8_t *bytes = data + at + 4;
        at += 4 + count;
        std::vector<uint8_t> &file = g.bytes[f];
        if (op & 0x80) {
            file.resize(n % (size_t(files[f].longest) + 64));
        } else if (op & 0x40) {
            g.present[f] = false;
        } else if (op & 0x20) {
            for (size_t i = 0; count && i < file.size(); i++)
                file[i] = bytes[i % count];
        } else {
            const size_t start = n % size_t(files[f].records) * size_t(files[f].rec_size);
            for (size_t i = 0; i < count && start + i < file.size(); i++)
                file[start + i] = bytes[i];
        }
    }
    return g;
}

// Writes the game into dir (ending in the separator), whose files of the
// game are removed first.
inline void write_game(const std::string &dir, const game_input &g)
{
    const std::vector<game_file_shape> &files = game_files();
    for (size_t f = 0; f < files.size(); f++) {
        unlink((dir + files[f].name).c_str());
        if (g.present[f])
            write_file(dir + files[f].name, g.bytes[f].data(), g.bytes[f].size());
    }
}

}  // namespace fuzz
