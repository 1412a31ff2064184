// Writing a game back: every changed file replaced as a whole, after a
// backup copy when the user wants one, and every game file closed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class record_store;

// Writes back what changed (asking about backups first), closes every game
// file and clears the change flags. Returns 0, or -1 when the user went
// back at the backup question: then nothing is written and every change is
// kept. Files that could not be saved but may be at another try (another
// program changed them since they were read, or the disk refused the
// write) stay open and changed (dirty_data() tells). The files it writes
// stay locked until it returns.
int close_files(record_store &s);

// What became of a game file at the write-back.
enum save_result {
    save_nothing,  // not changed (or GEOSCAPE.DAT): nothing to write
    save_done,     // written
    save_failed,   // not written and never can be: the change lost
    save_kept      // not written (another program changed the file, or
                   // the disk refused the write): the change flag stays
                   // set and the file open as read, for another try
};

// Writes the file of index (0 to 8) when it changed, then closes it and
// clears its flag, unless the change is kept.
save_result close_game_file(record_store &s, int index);

// A changed file's new version: written beside the file, or to be written
// over it where no new file can take its place.
struct new_version {
    int index;
    std::string path;    // the game file
    std::string target;  // the file it replaces (links followed)
    std::string temp;    // the new file beside target; empty: in place
    int fd = -1;         // open on temp, -1 when there is none
    std::vector<uint8_t> image;
};

// The first step of saving the changed file of index open at path: the
// checks, the backup when asked for, and the new version written beside
// it. save_done when v is ready for finish_save; else reported, nothing
// left behind.
save_result prepare_save(record_store &s, int index, const std::string &path, new_version *v);
// Puts v in its file's place, unless another program changed the file
// since it was read (save_kept, nothing written); reported when it fails.
save_result finish_save(record_store &s, new_version &v);
// Removes v's new file, when it has one.
void drop_new_version(new_version &v);
