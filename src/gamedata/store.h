// The record store: the files of one saved game, their in-memory copies and
// one change flag per file. Editors change the arrays and call the file's
// put function; nothing reaches the disk before the write-back, and while a
// file's flag is clear its get function reads the disk.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "gamedata/base.h"
#include "gamedata/craft.h"
#include "gamedata/records.h"
#include "gamedata/saveinfo.h"
#include "gamedata/soldier.h"
#include "gamedata/xref.h"
#include "platform/files.h"

// Indexes of the game files, also the order of the write-back.
enum game_file_index {
    base_dat = 0,
    saveinfo_dat = 1,
    liglob_dat = 2,
    soldier_dat = 3,
    geoscape_dat = 4,  // never opened, read or written
    craft_dat = 5,
    facil_dat = 6,
    diplom_dat = 7,
    astore_dat = 8,
    game_file_count = 9
};

// What the store saw of a game file when it opened it: which file it was,
// and its bytes when it is small enough to keep (every game file is).
struct file_seen {
    dev_t dev;
    ino_t ino;
    off_t size;
    struct timespec mtime;
    bool bytes_kept;
    std::vector<uint8_t> bytes;
};

// One game file: its stream (null while closed), its change flag, the
// records the open file holds (0 while closed) and the file as it was
// opened.
struct game_file {
    FILE *stream;
    int changed;
    int records;
    file_seen seen;
};

// Everything held of the loaded game: the streams and change flags of its
// files, every record in memory, the counters of the last reads and the
// cross-reference tables built from them.
struct record_store {
    // Directory of the saved game being edited, ending in the separator
    // once set; every game file is opened as gamepath followed by its name.
    char gamepath[path_size];
    game_file files[game_file_count];

    base_rec bases[base_records];
    soldier_rec soldiers[soldier_records];
    craft_rec ships[craft_records];
    acont_rec astores[acont_records_max];  // game_file_records(astore_dat) of them in use
    facil_rec facils[facil_records];
    diplom_rec diploms[diplom_records];
    // The header records once they were changed.
    saveinfo_rec saveinfo_copy;
    int32_t money_copy;

    // Valid records of each kind, set by read_all_records.
    int num_bases, num_soldiers, num_ships, num_astores;
    // Set by the read functions, reset by the write-back.
    int base_count, soldier_count, live_soldier_count, ship_count, astore_count;

    // The distinct references of the living soldiers, sorted; -1 = empty.
    int16_t base_refs[max_base_refs];
    int16_t craft_refs[max_craft_refs];
    int craft_ref_count;
    // LOC.DAT as read at the last build of the tables, and whether the
    // references are record numbers of it.
    loc_rec locs[loc_records];
    bool refs_exact;
};
extern record_store store;

// What the store knows of one game file, in the edition being built: its
// name, the size and number of its records, the test a record must pass
// to count as valid (null: every record that arrives counts), where the
// store holds record i (from 0) in memory (null: nowhere) and another
// number of records the file may hold (0: none), which it holds when it is
// exactly that long. SAVEINFO.DAT and
// LIGLOB.DAT are one record of the bytes the store reads; the funds are
// held as a number, not as a record. GEOSCAPE.DAT has no records.
struct game_file_desc {
    const char *name;
    int rec_size;
    int rec_count;
    int (*valid)(const void *rec);
    void *(*record)(record_store &s, int i);
    int alt_rec_count = 0;
};
// Indexed by game_file_index.
extern const game_file_desc game_file_table[game_file_count];

// The records file index holds: its table's count, or the other count
// when the file is exactly that long. Opens the file when it varies.
int game_file_records(int index);

// Closes every open game file and makes the store as it is at start: no
// game path, no file changed, every record and counter zero.
void reset_store();

// Record n (from 1) into buf: 1 when it was delivered and is valid, else 0;
// buf is untouched when n is out of range.
int get_base(int n, base_rec *buf);
int get_soldier(int n, soldier_rec *buf);
int get_ship(int n, craft_rec *buf);
int get_alien_cont(int n, acont_rec *buf);
int get_facil(int n, facil_rec *buf);
int get_diplom(int n, diplom_rec *buf);

// Copies rec into slot n - 1 of the array and marks the file changed; 0
// when n is out of range. put_X(1, array) only marks the file.
int put_base(int n, const base_rec *rec);
int put_soldier(int n, const soldier_rec *rec);
int put_ship(int n, const craft_rec *rec);
int put_alien_cont(int n, const acont_rec *rec);
int put_facil(int n, const facil_rec *rec);
int put_diplom(int n, const diplom_rec *rec);

// Whole files into consecutive records of buf: the number of valid records
// (of records read, for facilities and funding countries).
int read_bases(base_rec *buf);
int read_soldiers(soldier_rec *buf);
int read_ships(craft_rec *buf);
int read_alien_cont(acont_rec *buf);
int read_facilities(facil_rec *buf);
int read_diploms(diplom_rec *buf);

// Loads every record kind of the game at gamepath, after removing the
// temporary files that an earlier save cut short left there.
void read_all_records();
int count_live_soldiers();
// 1 when any file has changed.
int dirty_data();

// Reads size bytes at offset of file index: 1 when the whole block came.
// On first use the file of gamepath is opened for reading and writing,
// found without regard to letter case and locked deny-write, and read whole
// (it is never created); the bytes come from that reading. The write-back
// writes whole files (write_game_file).
int rw_record(int index, int32_t offset, void *buf, int size);
// Writes the in-memory copy of file index record by record: 1 when every
// record was written. Nothing is written for GEOSCAPE.DAT.
int write_game_file(int index);
// The same into f, which holds the file's bytes as read (the write-back's
// new copy of the file), instead of the file itself.
int write_game_file_to(int index, FILE *f);
// 1 when the file of index (opened if need be) is long enough for all its
// records, so that a change to them can be written back.
int file_holds_records(int index);
// The bytes of the open file of index as they are now on the disk, with
// every in-memory record laid over them (records past the end left out):
// 1 when every record fitted and the bytes could be read.
int game_file_image(int index, std::vector<uint8_t> *image);
// 1 when the file at path is still the one the open stream of index was
// read from: the same device, inode, size and modification time, and the
// same bytes where the store kept them.
int game_file_unchanged(int index, const char *path);
// Closes the file of index when it is open.
void close_game_stream(int index);
// Sets the read counters and craft_ref_count to 0, as the write-back does.
void reset_record_counters();
