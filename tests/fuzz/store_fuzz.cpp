// Loads arbitrary bytes as the files of a saved game through the record
// store, the header records and the cross-references, then writes the
// unedited records back: nothing may read or write outside a record, and
// the files must come back byte for byte as they were.
//
// Every file starts at its exact size, all zero. The input is a series of
// chunks [op][n, 2 bytes little-endian][count][count bytes]. The low bits of
// op pick one of the files below; then
// - bit 7: the file is cut or padded to n bytes (up to a little more than
//   its longest exact size),
// - bit 6: the file is removed,
// - bit 5: the bytes, repeated, fill the whole file,
// - none of them: the bytes are written at record n of the file.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gamedata/store.h"
#include "gamedata/xref.h"

namespace {

struct fuzz_file {
    const char *name;
    int rec_size;
    int records;     // the most it may hold
    int exact_size;  // as it starts
    int longest;     // its longest exact size
};

// LIGLOB.DAT as long as the game writes it: the bytes past the funds,
// which the store never reads, must come back too.
constexpr int liglob_size = 148;

// The store's files in its order but GEOSCAPE.DAT, which it never opens,
// then LOC.DAT, named in lower case as a copied game may name it.
std::vector<fuzz_file> fuzz_files()
{
    std::vector<fuzz_file> out;
    for (int i = 0; i < game_file_count; i++) {
        const game_file_desc &d = game_file_table[i];
        const int most = std::max(d.rec_count, d.alt_rec_count);
        const int exact = i == liglob_dat ? liglob_size : d.rec_size * d.rec_count;
        if (d.rec_count > 0)
            out.push_back({d.name, d.rec_size, most, exact, std::max(exact, d.rec_size * most)});
    }
    out.push_back({"loc.dat", loc_rec_size, loc_records, loc_dat_size, loc_dat_size});
    return out;
}

const std::vector<fuzz_file> files = fuzz_files();
const int file_total = int(files.size());

std::string dir;

void remove_dir()
{
    for (const fuzz_file &f : files)
        unlink((dir + f.name).c_str());
    rmdir(dir.c_str());
}

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "store_fuzz: %s\n", what);
        std::abort();
    }
}

std::string path_of(int f) { return dir + files[f].name; }

void write_file(int f, const std::vector<uint8_t> &bytes)
{
    FILE *out = std::fopen(path_of(f).c_str(), "wb");
    check(out != nullptr, "cannot write a file");
    check(std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size(), "short write");
    std::fclose(out);
}

std::vector<uint8_t> read_file(int f)
{
    std::vector<uint8_t> bytes(size_t(files[f].longest) + 64);
    FILE *in = std::fopen(path_of(f).c_str(), "rb");
    if (!in)
        return {};
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
    return bytes;
}

// Every lookup the editors make of what was loaded.
void look_up_everything(record_store &store)
{
    char date[game_date_size];
    saveinfo_rec info;
    store.get_saveinfo(&info, date);
    int32_t money;
    store.get_money(&money);
    store.count_live_soldiers();
    for (const soldier_rec &s : store.records<soldier_rec>()) {
        xlate_base_name(store, int16_t(s.base_ref()));
        xlate_ship_name(store, int16_t(s.craft_ref()));
        base_ref_index(store, int16_t(s.base_ref()));
    }
    // One slot past the file's craft too: a lookup there finds nothing.
    const std::span<craft_rec> ships = store.records<craft_rec>();
    for (int i = 0; i <= int(ships.size()); i++)
        count_crew(store, i);
    for (const craft_rec &c : ships) {
        xlate_base_name(store, int16_t(c.base_ref()));
        craft_type_index(c);
        weapon_index(c.left_weapon());
        weapon_index(c.right_weapon());
        craft_status_index(c);
        craft_platforms(c);
    }
    for (const acont_rec &a : store.records<acont_rec>()) {
        xlate_base_name(store, int16_t(a.held_at()));
        alien_race_index(a);
        alien_rank_index(a);
    }
    for (const base_rec &b : store.records<base_rec>()) {
        xlate_base_number(store, std::string(b.name()).c_str());
        isvalid_layout(b);
        for (int cell = 0; cell < grid_cells; cell++) {
            cell_facility_type(b.layout(cell));
            int row0, col0;
            find_block_origin(b, cell / grid_side, cell % grid_side, &row0, &col0);
        }
        for (int type = 0; type <= big_facility_type; type++)
            count_facilities(b, type);
        for (int e = 0; e < stores_list_entries; e++)
            stores_entry(b, e);
    }
    for (const diplom_rec &d : store.records<diplom_rec>())
        d.funding(store.curr_month);
    isvalid_lookup(store, 0);
    isvalid_lookup(store, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (dir.empty()) {
        // In memory where the host offers it: the target writes every file
        // of a game for each input.
        char shm[] = "/dev/shm/vanto-fuzz-XXXXXX";
        char tmp[] = "/tmp/vanto-fuzz-XXXXXX";
        char *tmpl = mkdtemp(shm) ? shm : mkdtemp(tmp);
        check(tmpl != nullptr, "no temporary directory");
        dir = std::string(tmpl) + "/";
        std::atexit(remove_dir);
    }
    // A fresh store for each input, as for each game opened.
    record_store store;
    store.open_game(dir.c_str());
    for (int f = 0; f < file_total; f++)
        unlink(path_of(f).c_str());

    std::vector<std::vector<uint8_t>> original(files.size());
    std::vector<bool> present(files.size(), true);
    for (int f = 0; f < file_total; f++)
        original[f].assign(size_t(files[f].exact_size), 0);
    for (size_t at = 0; at + 4 <= size;) {
        const uint8_t op = data[at];
        const int f = (op & 0x1F) % file_total;
        const size_t n = data[at + 1] | data[at + 2] << 8;
        const size_t count = std::min<size_t>(data[at + 3], size - at - 4);
        const uint8_t *bytes = data + at + 4;
        at += 4 + count;
        std::vector<uint8_t> &file = original[f];
        if (op & 0x80) {
            file.resize(n % (size_t(files[f].longest) + 64));
        } else if (op & 0x40) {
            present[f] = false;
        } else if (op & 0x20) {
            for (size_t i = 0; count && i < file.size(); i++)
                file[i] = bytes[i % count];
        } else {
            const size_t start = n % size_t(files[f].records) * size_t(files[f].rec_size);
            for (size_t i = 0; i < count && start + i < file.size(); i++)
                file[start + i] = bytes[i];
        }
    }
    for (int f = 0; f < file_total; f++)
        if (present[f])
            write_file(f, original[f]);

    store.read_all_records();
    look_up_everything(store);

    // Mark everything changed: gets now come from memory.
    for (int i = 0; i < game_file_count; i++)
        store.mark_changed(i);
    store.read_all_records();
    look_up_everything(store);

    for (int i = 0; i < game_file_count; i++)
        store.write_game_file(i);
    // Closes the files before they are compared.
    store.reset();
    for (int f = 0; f < file_total; f++) {
        struct stat st;
        if (!present[f])
            check(stat(path_of(f).c_str(), &st) != 0, "a missing file was created");
        else
            check(read_file(f) == original[f], "unedited records came back different");
    }
    return 0;
}
