// Writing a game back: every changed file replaced as a whole, after a
// backup copy when the user wants one, and every game file closed.
#pragma once

// Writes back what changed (asking about backups first), closes every game
// file, clears the change flags and resets the record counters. Returns 0.
int close_files();

// Writes the file of index (0 to 8) when it changed, then closes it.
void close_game_file(int index);

// 1 while nobody can answer a question (the program ends on a signal): the
// write-back then makes backups and writes without asking or pausing.
extern int unattended;
