// The record store: the files of one saved game, their records in memory
// and one change flag per file. A file's records are the whole records the
// file holds when it is read; a record no file holds is never in memory.
// Editors change the records and mark the file changed with put; nothing
// reaches the disk before the write-back, and while a file's flag is clear
// get reads the file's bytes as they were read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "gamedata/game_files.h"
#include "gamedata/xref.h"
#include "platform/files.h"

// What the store saw of a game file when it opened it: which file it was,
// and its bytes when it is small enough to keep (every game file is).
struct file_seen {
    file_identity id;
    bool bytes_kept;
    std::vector<uint8_t> bytes;
};

class record_store {
public:
    record_store() = default;
    ~record_store() { reset(); }
    record_store(const record_store &) = delete;
    record_store &operator=(const record_store &) = delete;

    // Directory of the saved game, ending in the separator once set; every
    // game file is opened as gamepath followed by its name.
    char gamepath[path_size] = "";
    // 1: the editors also offer unused records; the edit menu toggles it,
    // and it outlives a reset.
    int show_dead = 0;
    // The month field of the last header get_saveinfo delivered.
    int curr_month = 0;
    // Which base and transport the references name, built from the records.
    ref_tables refs;

    // Closes every game file and forgets the game: no game path, no file
    // changed, no record in memory.
    void reset();
    // Forgets the game open and opens the one at path: nothing is read
    // before a record is asked for.
    void open_game(const char *path);
    // Opens (and so locks) every game file of gamepath that exists: 0 with
    // errno file_in_use_error when another program holds one of them, else 1.
    int open_game_files();
    // Reads every file of the game at gamepath afresh (a changed file keeps
    // its records), after removing the temporary files that an earlier
    // save cut short left there (only when no other program holds a file
    // of the game), and builds the reference tables.
    void read_all_records();

    // The records the file of Rec holds, in memory; the file is read when it
    // has not been yet. Empty when it is missing or holds no whole record.
    template <typename Rec>
    std::span<Rec> records()
    {
        static_assert(game_file_table[file_of<Rec>].rec_size == Rec::size);
        std::vector<uint8_t> &m = memory(file_of<Rec>);
        return {reinterpret_cast<Rec *>(m.data()), m.size() / sizeof(Rec)};
    }
    // The number of records the file of index holds (opened if need be).
    int records_of(int index);
    // The bytes of record i (from 0) of the file of index in memory; null
    // when the file holds no record i.
    uint8_t *record_at(int index, int i);
    // The records of the file of index that pass its test.
    int count_valid(int index);
    int count_live_soldiers();

    // Record n (from 1) into buf: 1 when it was delivered and is valid,
    // else 0; buf is untouched when the file holds no record n.
    template <typename Rec>
    int get(int n, Rec *buf)
    {
        return get_valid(file_of<Rec>, n, buf->bytes);
    }
    // Copies rec into record n and marks the file changed; 0 when the file
    // holds no record n.
    template <typename Rec>
    int put(int n, const Rec *rec)
    {
        return put_record(file_of<Rec>, n, rec->bytes);
    }
    // Marks the file of index changed: its records in memory are to be
    // written back.
    void mark_changed(int index) { files_[index].changed = 1; }
    void set_changed(int index, bool changed) { files_[index].changed = changed; }
    bool changed(int index) const { return files_[index].changed; }
    // 1 when any file has changed.
    int dirty_data() const;

    // The header record (from memory once changed) and, when date is not
    // null, its date text: 1 when the record arrived and, if asked for, the
    // text was formed; 0 otherwise.
    int get_saveinfo(saveinfo_rec *rec, char *date);
    int put_saveinfo(const saveinfo_rec *rec) { return put(1, rec); }
    // The funds; 0 with *money 0 when they cannot be read.
    int get_money(int32_t *money);
    int put_money(const int32_t *money);

    // Reads size bytes at offset of file index: 1 when the whole block came.
    // On first use the file of gamepath is opened for reading and writing,
    // found without regard to letter case and locked deny-write, and read
    // whole (it is never created); the bytes come from that reading.
    int rw_record(int index, int32_t offset, void *buf, int size);
    // Writes the in-memory records of file index over the file: 1 when
    // every record was written. Nothing is written for GEOSCAPE.DAT.
    int write_game_file(int index);
    // The same into f, which holds the file's bytes as read (the
    // write-back's new copy of the file), instead of the file itself.
    int write_game_file_to(int index, FILE *f);
    // 1 when the file of index (opened if need be) holds all its records,
    // so that a change to them can be written back.
    int file_holds_records(int index);
    // The bytes of the open file of index as they were read (as they are
    // now on the disk when it was too large to keep), with every in-memory
    // record laid over them: 1 when the bytes could be read.
    int game_file_image(int index, std::vector<uint8_t> *image);
    // 1 when the file at path is still the one the open stream of index was
    // read from: the same device, inode, size and modification time, and the
    // same bytes where the store kept them.
    int game_file_unchanged(int index, const char *path);
    // The open stream of the file of index, or null; and what was seen of it
    // when it opened.
    FILE *stream(int index) const { return files_[index].stream; }
    const file_seen &seen(int index) const { return files_[index].seen; }
    // Closes the file of index when it is open; its records stay in memory
    // while it is changed.
    void close_game_stream(int index);

private:
    // One game file: its stream (null while closed), its change flag, the
    // file as it was opened and its records in memory (loaded: read since
    // the last reset or reading of the game).
    struct game_file {
        FILE *stream = nullptr;
        int changed = 0;
        bool loaded = false;
        file_seen seen{};
        std::vector<uint8_t> memory;
    };
    game_file files_[game_file_count];

    FILE *game_stream(int index);
    std::vector<uint8_t> &memory(int index);
    int get_record(int index, int n, void *buf);
    int get_valid(int index, int n, void *buf);
    int put_record(int index, int n, const void *rec);
    int lay_records(int index, std::vector<uint8_t> &bytes);
};
