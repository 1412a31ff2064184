// Writing a game back: every changed file replaced as a whole, after a
// backup copy when the user wants one, and every game file closed.
#pragma once

class record_store;

// Writes back what changed (asking about backups first), closes every game
// file and clears the change flags. Returns 0, or -1 when the user went
// back at the backup question: then nothing is written and every change is
// kept. Files another program changed since they were read stay open and
// changed (dirty_data() tells).
int close_files(record_store &s);

// What became of a game file at the write-back.
enum save_result {
    save_nothing,  // not changed (or GEOSCAPE.DAT): nothing to write
    save_done,     // written
    save_failed,   // not written, the change lost
    save_kept      // not written: another program changed the file; the
                   // change flag stays set and the file open as read
};

// Writes the file of index (0 to 8) when it changed, then closes it and
// clears its flag, unless the change is kept.
save_result close_game_file(record_store &s, int index);

// 1 while nobody can answer a question (the program ends on a signal): the
// write-back then makes backups and writes without asking or pausing.
extern int unattended;
