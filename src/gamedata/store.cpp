#include "gamedata/store.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "gamedata/xref.h"
#include "platform/files.h"

namespace {

FILE *open_game_file(const char *gamepath, const char *name, const char *mode)
{
    const std::string path = find_nocase(gamepath, name);
    return open_deny_write(path.c_str(), mode);
}

// Files up to this size are kept as read, to tell a change by another
// program that leaves size and time as they were.
constexpr int64_t kept_size = 1 << 20;

void note_seen(FILE *f, file_seen *seen)
{
    *seen = file_seen{};
    if (!identity_of(f, &seen->id))
        return;
    if (seen->id.size <= kept_size)
        seen->bytes_kept = read_whole(fileno(f), &seen->bytes);
}

// Copies size bytes of rec to offset of bytes when they lie inside.
bool lay_block(std::vector<uint8_t> &bytes, size_t offset, const void *rec, size_t size)
{
    if (offset + size > bytes.size())
        return false;
    std::memcpy(bytes.data() + offset, rec, size);
    return true;
}

// Reads size bytes at offset of f: 1 when the whole block came.
int read_block(FILE *f, int32_t offset, void *buf, int size)
{
    const size_t n = size_t(size);
    return std::fseek(f, offset, SEEK_SET) == 0 && std::fread(buf, 1, n, f) == n;
}

bool valid_index(int index) { return index >= 0 && index < game_file_count && index != geoscape_dat; }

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

void record_store::reset()
{
    for (int index = 0; index < game_file_count; index++)
        close_game_stream(index);
    for (game_file &f : files_)
        f = game_file{};
    gamepath[0] = '\0';
    curr_month = 0;
    refs = ref_tables{};
}

void record_store::open_game(const char *path)
{
    char kept[path_size];
    std::snprintf(kept, sizeof kept, "%s", path);
    reset();
    std::memcpy(gamepath, kept, sizeof gamepath);
}

FILE *record_store::game_stream(int index)
{
    FILE *&f = files_[index].stream;
    // Without a game path there is no game: no file of the current
    // directory is taken for one.
    if (!f && gamepath[0]) {
        const char *name = game_file_table[index].name;
        f = open_game_file(gamepath, name, "r+b");
        // A saved game the user may not write is still shown; writing it
        // back then fails and is reported.
        if (!f && (errno == EACCES || errno == EPERM || errno == EROFS))
            f = open_game_file(gamepath, name, "rb");
        if (f)
            note_seen(f, &files_[index].seen);
    }
    return f;
}

std::vector<uint8_t> &record_store::memory(int index)
{
    game_file &g = files_[index];
    if (g.loaded || !valid_index(index))
        return g.memory;
    g.loaded = true;
    g.memory.clear();
    FILE *f = game_stream(index);
    if (!f)
        return g.memory;
    const game_file_desc &d = game_file_table[index];
    const size_t bytes = size_t(d.records_in(long(g.seen.id.size))) * size_t(d.rec_size);
    g.memory.resize(bytes);
    if (bytes > 0 && !rw_record(index, 0, g.memory.data(), int(bytes)))
        g.memory.clear();
    return g.memory;
}

int record_store::records_of(int index)
{
    const int size = game_file_table[index].rec_size;
    return size ? int(memory(index).size() / size_t(size)) : 0;
}

uint8_t *record_store::record_at(int index, int i)
{
    const size_t size = size_t(game_file_table[index].rec_size);
    std::vector<uint8_t> &m = memory(index);
    return i >= 0 && (size_t(i) + 1) * size <= m.size() && size > 0 ? m.data() + size_t(i) * size : nullptr;
}

int record_store::count_valid(int index)
{
    const game_file_desc &d = game_file_table[index];
    const std::vector<uint8_t> &m = memory(index);
    int n = 0;
    for (size_t at = 0; at + size_t(d.rec_size) <= m.size() && d.rec_size > 0; at += size_t(d.rec_size))
        n += !d.valid || d.valid(m.data() + at);
    return n;
}

int record_store::count_live_soldiers()
{
    int n = 0;
    for (const soldier_rec &s : records<soldier_rec>())
        n += isvalid_soldier(&s) && s.rank() != soldier_rank_dead;
    return n;
}

int record_store::get_record(int index, int n, void *buf)
{
    const game_file_desc &d = game_file_table[index];
    if (n < 1 || n > records_of(index))
        return 0;
    const size_t at = size_t(n - 1) * size_t(d.rec_size);
    if (files_[index].changed) {
        std::memmove(buf, files_[index].memory.data() + at, size_t(d.rec_size));
        return 1;
    }
    return rw_record(index, int32_t(at), buf, d.rec_size);
}

int record_store::get_valid(int index, int n, void *buf)
{
    const game_file_desc &d = game_file_table[index];
    return get_record(index, n, buf) && (!d.valid || d.valid(buf));
}

int record_store::put_record(int index, int n, const void *rec)
{
    const game_file_desc &d = game_file_table[index];
    if (n < 1 || n > records_of(index))
        return 0;
    files_[index].changed = 1;
    std::memmove(files_[index].memory.data() + size_t(n - 1) * size_t(d.rec_size), rec, size_t(d.rec_size));
    return 1;
}

int record_store::open_game_files()
{
    bool in_use = false;
    for (int index = 0; index < game_file_count; index++)
        if (index != geoscape_dat && !game_stream(index) && errno == file_in_use_error)
            in_use = true;
    errno = in_use ? file_in_use_error : 0;
    return in_use ? 0 : 1;
}

void record_store::read_all_records()
{
    // With every file of the game locked, no other copy is saving it: what
    // a save left beside the files was left by one cut short.
    if (open_game_files())
        remove_stale_beside(gamepath, saved_names());
    for (game_file &f : files_)
        f.loaded = f.loaded && f.changed;
    for (int index = 0; index < game_file_count; index++)
        memory(index);
    build_ref_tables(*this);
}

int record_store::dirty_data() const
{
    for (const game_file &f : files_)
        if (f.changed)
            return 1;
    return 0;
}

int record_store::get_saveinfo(saveinfo_rec *rec, char *date)
{
    if (!get(1, rec))
        return 0;
    curr_month = rec->month();
    if (!date)
        return 1;
    std::tm t{};
    t.tm_min = rec->minute();
    t.tm_hour = rec->hour();
    t.tm_mday = rec->day();
    t.tm_mon = rec->month();
    t.tm_year = rec->year() - 1900;
    char text[game_date_size];
    if (!format_game_date(&t, text))
        text[0] = '\0';
    std::memcpy(date, text, std::strlen(text) + 1);
    return date[0] != '\0';
}

int record_store::get_money(int32_t *money)
{
    funds_rec funds;
    *money = 0;
    if (!get(1, &funds))
        return 0;
    *money = funds.money();
    return 1;
}

int record_store::put_money(const int32_t *money)
{
    funds_rec funds;
    funds.set_money(*money);
    return put(1, &funds);
}

int record_store::rw_record(int index, int32_t offset, void *buf, int size)
{
    if (!valid_index(index) || offset < 0 || size < 0)
        return 0;
    FILE *f = game_stream(index);
    if (!f)
        return 0;
    // The file as read whole when it was opened, unless it was too large
    // to keep.
    const file_seen &seen = files_[index].seen;
    if (!seen.bytes_kept)
        return read_block(f, offset, buf, size);
    if (size_t(offset) + size_t(size) > seen.bytes.size())
        return 0;
    std::memcpy(buf, seen.bytes.data() + offset, size_t(size));
    return 1;
}

int record_store::lay_records(int index, std::vector<uint8_t> &bytes)
{
    const std::vector<uint8_t> &m = memory(index);
    const bool laid = m.empty() || lay_block(bytes, 0, m.data(), m.size());
    // A file without all its records is not taken as saved.
    return laid && file_holds_records(index);
}

int record_store::write_game_file(int index)
{
    if (index == geoscape_dat)
        return 1;
    FILE *f = valid_index(index) ? game_stream(index) : nullptr;
    return f ? write_game_file_to(index, f) : 0;
}

int record_store::write_game_file_to(int index, FILE *f)
{
    if (index == geoscape_dat)
        return 1;
    if (!valid_index(index) || !f)
        return 0;
    std::vector<uint8_t> bytes;
    if (std::fflush(f) != 0 || !read_whole(fileno(f), &bytes))
        return 0;
    const int fitted = lay_records(index, bytes);
    return write_whole(fileno(f), bytes.data(), bytes.size()) && fitted;
}

int record_store::file_holds_records(int index)
{
    if (!valid_index(index) || !game_stream(index))
        return 0;
    const game_file_desc &d = game_file_table[index];
    const int n = records_of(index);
    return n == d.rec_count || (d.alt_rec_count > 0 && n == d.alt_rec_count);
}

int record_store::game_file_image(int index, std::vector<uint8_t> *image)
{
    FILE *f = valid_index(index) ? files_[index].stream : nullptr;
    if (!f)
        return 0;
    const file_seen &seen = files_[index].seen;
    if (seen.bytes_kept)
        *image = seen.bytes;
    else if (std::fflush(f) != 0 || !read_whole(fileno(f), image))
        return 0;
    return lay_records(index, *image);
}

int record_store::game_file_unchanged(int index, const char *path)
{
    const game_file &g = files_[index];
    file_identity now_id;
    if (!g.stream || !identity_of(path, &now_id) || now_id != g.seen.id)
        return 0;
    const file_seen &seen = g.seen;
    std::vector<uint8_t> now;
    return !seen.bytes_kept || (read_whole(fileno(g.stream), &now) && now == seen.bytes);
}

void record_store::close_game_stream(int index)
{
    game_file &g = files_[index];
    if (g.stream)
        std::fclose(g.stream);
    g.stream = nullptr;
    // Records of a closed file come from it again when it is next read,
    // unless they are changes still to be saved.
    if (!g.changed)
        g.loaded = false;
}
