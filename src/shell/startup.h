// Program start-up: the configuration file, the command line, the game
// number and the game path, and the globals the shell shares with the whole
// program.
#pragma once

#include <cstdint>

#include "platform/files.h"

// Default game path: the edition's built-in path in host form, or the path
// line of the configuration file.
extern char def_gamepath[path_size];

extern int err_flg;          // 1: keep the error message on the screen at exit
extern int discard_changes;  // 1: leave the game without writing it back
extern int prompt_backups;   // 1: ask whether to make backups before writing

// Game selector: 0 selection menu, 1 to 10 game n, -1 the directory given.
// Ends the program on a help switch, a bad argument or a bad path.
int parse_args(int argc, char **argv);

// Looks for the configuration file in the directory of path ("." for the
// current one): 0 when there is none, 1 when def_gamepath was taken from it,
// -1 when it cannot be opened or holds no path line.
int read_config(const char *path);

// Mode 1 tests the directory gamepath, mode 0 its SOLDIER.DAT (found
// without regard to case) for existence and exact size. 1 passed, 0 failed
// with errno set (other_game_error for the size of the other game's file,
// invalid_format_error for any other wrong size). tested, when not null,
// receives the static buffer holding the path that was tested.
int check_game_path(int mode, char **tested);

// Makes path (a path_size buffer; def_gamepath when empty) the directory of
// saved game n beside the slot directory it names, the last component
// starting with GAME_ in any case. Null when n is not 1 to 10, there is no
// such component or the full path would not fit gamepath.
char *mk_gamepath(int n, char *path);

// Cuts text at its last separator and again at the new last one; text, or
// null when there was no second separator.
char *truncate_gamepath(char *text);
