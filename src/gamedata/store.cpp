#include "gamedata/store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "gamedata/xref.h"
#include "platform/files.h"

record_store store;

namespace {

// Record i of the array that member m of the store holds.
template <auto m>
void *slot_of(record_store &s, int i)
{
    return &(s.*m)[i];
}

void *saveinfo_slot(record_store &s, int) { return &s.saveinfo_copy; }

template <typename Rec, int (*test)(const Rec &)>
int valid_as(const void *rec)
{
    return test(*static_cast<const Rec *>(rec));
}

int valid_soldier(const void *rec) { return isvalid_soldier(static_cast<const soldier_rec *>(rec)); }

}  // namespace

const game_file_desc game_file_table[game_file_count] = {
    {"BASE.DAT", base_rec::size, base_records, valid_as<base_rec, isvalid_base>, slot_of<&record_store::bases>},
    {"SAVEINFO.DAT", saveinfo_rec::size, 1, nullptr, saveinfo_slot},
    {"LIGLOB.DAT", money_size, 1, nullptr, nullptr},
    {"SOLDIER.DAT", soldier_rec::size, soldier_records, valid_soldier, slot_of<&record_store::soldiers>},
    {"GEOSCAPE.DAT", 0, 0, nullptr, nullptr},
    {"CRAFT.DAT", craft_rec::size, craft_records, valid_as<craft_rec, isvalid_craft>, slot_of<&record_store::ships>},
    {"FACIL.DAT", facil_rec::size, facil_records, nullptr, slot_of<&record_store::facils>},
    {"DIPLOM.DAT", diplom_rec::size, diplom_records, nullptr, slot_of<&record_store::diploms>},
    {"ASTORE.DAT",
     acont_rec::size,
     acont_records,
     valid_as<acont_rec, isvalid_alien_cont>,
     slot_of<&record_store::astores>,
     acont_records_long},
};

namespace {

// Record n of file index into buf: from memory once the file changed, else
// from the file. 1 when the record arrived.
int get_record(int index, int n, void *buf)
{
    const game_file_desc &d = game_file_table[index];
    if (n < 1 || n > game_file_records(index))
        return 0;
    if (store.files[index].changed) {
        std::memmove(buf, d.record(store, n - 1), d.rec_size);
        return 1;
    }
    return rw_record(index, (n - 1) * d.rec_size, buf, d.rec_size);
}

// get_record, and 1 only when the record passes the file's test.
int get_valid(int index, int n, void *buf)
{
    const game_file_desc &d = game_file_table[index];
    return get_record(index, n, buf) && (!d.valid || d.valid(buf));
}

int put_record(int index, int n, const void *rec)
{
    const game_file_desc &d = game_file_table[index];
    if (n < 1 || n > game_file_records(index))
        return 0;
    store.files[index].changed = 1;
    std::memmove(d.record(store, n - 1), rec, d.rec_size);
    return 1;
}

// Records 1 to count of a kind into buf: the number of successful gets.
template <typename Rec>
int read_records(int (*get)(int, Rec *), Rec *buf, int count)
{
    int found = 0;
    for (int n = 1; n <= count; n++)
        found += get(n, &buf[n - 1]) ? 1 : 0;
    return found;
}

FILE *open_game_file(const char *name, const char *mode)
{
    const std::string path = find_nocase(store.gamepath, name);
    return open_deny_write(path.c_str(), mode);
}

// The records of the file of d open as f.
int records_in(FILE *f, const game_file_desc &d)
{
    struct stat st;
    const bool alt = d.alt_rec_count > 0 && fstat(fileno(f), &st) == 0 &&
                     st.st_size == static_cast<off_t>(d.alt_rec_count) * d.rec_size;
    return alt ? d.alt_rec_count : d.rec_count;
}

// Files up to this size are kept as read, to tell a change by another
// program that leaves size and time as they were.
constexpr off_t kept_size = 1 << 20;

void note_seen(FILE *f, file_seen *seen)
{
    struct stat st;
    *seen = file_seen{};
    if (fstat(fileno(f), &st) != 0)
        return;
    *seen = {st.st_dev, st.st_ino, st.st_size, st.st_mtim, false, {}};
    if (st.st_size <= kept_size)
        seen->bytes_kept = read_whole(fileno(f), &seen->bytes);
}

// The open stream of file index, opened on first use; null when it cannot
// be opened.
FILE *game_stream(int index)
{
    FILE *&f = store.files[index].stream;
    if (!f) {
        f = open_game_file(game_file_table[index].name, "r+b");
        // A saved game the user may not write is still shown; writing it
        // back then fails and is reported.
        if (!f && (errno == EACCES || errno == EPERM || errno == EROFS))
            f = open_game_file(game_file_table[index].name, "rb");
        if (f) {
            store.files[index].records = records_in(f, game_file_table[index]);
            note_seen(f, &store.files[index].seen);
        }
    }
    return f;
}

// Copies size bytes of rec to offset of bytes when they lie inside.
bool lay_block(std::vector<uint8_t> &bytes, int32_t offset, const void *rec, int size)
{
    if (size_t(offset) + size_t(size) > bytes.size())
        return false;
    std::memcpy(bytes.data() + offset, rec, size_t(size));
    return true;
}

// Lays the in-memory records of index over bytes: 1 when all fitted.
int lay_records(int index, std::vector<uint8_t> &bytes)
{
    if (index == geoscape_dat)
        return 1;
    if (index == liglob_dat) {
        rec_image<money_size> funds;
        funds.set_i32(0, store.money_copy);
        return lay_block(bytes, 0, funds.bytes, money_size);
    }
    const game_file_desc &d = game_file_table[index];
    int ok = d.record != nullptr;
    const int records = game_file_records(index);
    for (int n = 1; ok && n <= records; n++)
        ok &= lay_block(bytes, (n - 1) * d.rec_size, d.record(store, n - 1), d.rec_size);
    return ok;
}

// Reads size bytes at offset of f: 1 when the whole block came.
int read_block(FILE *f, int32_t offset, void *buf, int size)
{
    const size_t n = size_t(size);
    return std::fseek(f, offset, SEEK_SET) == 0 && std::fread(buf, 1, n, f) == n;
}

}  // namespace

int rw_record(int index, int32_t offset, void *buf, int size)
{
    if (index < 0 || index >= game_file_count || index == geoscape_dat || offset < 0 || size < 0)
        return 0;
    FILE *f = game_stream(index);
    if (!f)
        return 0;
    // The file as read whole when it was opened, unless it was too large
    // to keep.
    const file_seen &seen = store.files[index].seen;
    if (!seen.bytes_kept)
        return read_block(f, offset, buf, size);
    if (size_t(offset) + size_t(size) > seen.bytes.size())
        return 0;
    std::memcpy(buf, seen.bytes.data() + offset, size_t(size));
    return 1;
}

int game_file_records(int index)
{
    const game_file_desc &d = game_file_table[index];
    if (d.alt_rec_count == 0)
        return d.rec_count;
    // The file is measured when it opens.
    game_stream(index);
    return store.files[index].records ? store.files[index].records : d.rec_count;
}

int get_base(int n, base_rec *buf) { return get_valid(base_dat, n, buf); }
int get_soldier(int n, soldier_rec *buf) { return get_valid(soldier_dat, n, buf); }
int get_ship(int n, craft_rec *buf) { return get_valid(craft_dat, n, buf); }
int get_alien_cont(int n, acont_rec *buf) { return get_valid(astore_dat, n, buf); }
int get_facil(int n, facil_rec *buf) { return get_valid(facil_dat, n, buf); }
int get_diplom(int n, diplom_rec *buf) { return get_valid(diplom_dat, n, buf); }

int put_base(int n, const base_rec *rec) { return put_record(base_dat, n, rec); }
int put_soldier(int n, const soldier_rec *rec) { return put_record(soldier_dat, n, rec); }
int put_ship(int n, const craft_rec *rec) { return put_record(craft_dat, n, rec); }
int put_alien_cont(int n, const acont_rec *rec) { return put_record(astore_dat, n, rec); }
int put_facil(int n, const facil_rec *rec) { return put_record(facil_dat, n, rec); }
int put_diplom(int n, const diplom_rec *rec) { return put_record(diplom_dat, n, rec); }

int read_bases(base_rec *buf) { return store.base_count = read_records(get_base, buf, base_records); }
int read_ships(craft_rec *buf) { return store.ship_count = read_records(get_ship, buf, craft_records); }
int read_alien_cont(acont_rec *buf)
{
    return store.astore_count = read_records(get_alien_cont, buf, game_file_records(astore_dat));
}
int read_facilities(facil_rec *buf) { return read_records(get_facil, buf, facil_records); }
int read_diploms(diplom_rec *buf) { return read_records(get_diplom, buf, diplom_records); }

int read_soldiers(soldier_rec *buf)
{
    int found = 0;
    store.live_soldier_count = 0;
    for (int n = 1; n <= soldier_records; n++) {
        if (!get_soldier(n, &buf[n - 1]))
            continue;
        found++;
        if (buf[n - 1].rank() != soldier_rank_dead)
            store.live_soldier_count++;
    }
    if (store.base_count == 0)
        read_bases(store.bases);
    if (store.ship_count == 0)
        read_ships(store.ships);
    build_ref_tables();
    return store.soldier_count = found;
}

namespace {

// The names of the temporary files a save makes: beside each game file and
// each backup.
std::vector<std::string> saved_names()
{
    std::vector<std::string> names;
    for (const game_file_desc &d : game_file_table) {
        names.push_back(d.name);
        names.push_back(std::string(split_fspec(d.name).name) + ".BAK");
    }
    return names;
}

}  // namespace

void read_all_records()
{
    remove_stale_beside(store.gamepath, saved_names());
    store.num_bases = read_bases(store.bases);
    store.num_soldiers = read_soldiers(store.soldiers);
    store.num_astores = read_alien_cont(store.astores);
    store.num_ships = read_ships(store.ships);
    read_facilities(store.facils);
    read_diploms(store.diploms);
}

int count_live_soldiers()
{
    if (store.live_soldier_count == 0)
        read_soldiers(store.soldiers);
    return store.live_soldier_count;
}

int dirty_data()
{
    for (const game_file &f : store.files)
        if (f.changed)
            return 1;
    return 0;
}

int write_game_file(int index)
{
    if (index == geoscape_dat)
        return 1;
    FILE *f = index >= 0 && index < game_file_count ? game_stream(index) : nullptr;
    return f ? write_game_file_to(index, f) : 0;
}

int write_game_file_to(int index, FILE *f)
{
    if (index == geoscape_dat)
        return 1;
    if (index < 0 || index >= game_file_count || !f)
        return 0;
    std::vector<uint8_t> bytes;
    if (std::fflush(f) != 0 || !read_whole(fileno(f), &bytes))
        return 0;
    const int fitted = lay_records(index, bytes);
    return write_whole(fileno(f), bytes.data(), bytes.size()) && fitted;
}

int file_holds_records(int index)
{
    if (index < 0 || index >= game_file_count || index == geoscape_dat || !game_stream(index))
        return 0;
    const game_file_desc &d = game_file_table[index];
    return store.files[index].seen.size >= off_t(d.rec_size) * game_file_records(index);
}

int game_file_image(int index, std::vector<uint8_t> *image)
{
    FILE *f = index >= 0 && index < game_file_count ? store.files[index].stream : nullptr;
    return f && std::fflush(f) == 0 && read_whole(fileno(f), image) && lay_records(index, *image);
}

int game_file_unchanged(int index, const char *path)
{
    const game_file &g = store.files[index];
    struct stat st;
    if (!g.stream || stat(path, &st) != 0)
        return 0;
    const file_seen &seen = g.seen;
    if (st.st_dev != seen.dev || st.st_ino != seen.ino || st.st_size != seen.size ||
        st.st_mtim.tv_sec != seen.mtime.tv_sec || st.st_mtim.tv_nsec != seen.mtime.tv_nsec)
        return 0;
    std::vector<uint8_t> now;
    return !seen.bytes_kept || (read_whole(fileno(g.stream), &now) && now == seen.bytes);
}

void close_game_stream(int index)
{
    if (index < 0 || index >= game_file_count || !store.files[index].stream)
        return;
    std::fclose(store.files[index].stream);
    store.files[index].stream = nullptr;
    store.files[index].records = 0;
}

void reset_record_counters()
{
    store.astore_count = store.craft_ref_count = store.ship_count = 0;
    store.live_soldier_count = store.soldier_count = store.base_count = 0;
}

void reset_store()
{
    for (int index = 0; index < game_file_count; index++)
        close_game_stream(index);
    store = record_store{};
}
