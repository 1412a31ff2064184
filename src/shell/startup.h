// Program start-up: the configuration file, the command line, the game
// number and the game path, and the globals the shell shares with the whole
// program.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "shell/findgames.h"

class record_store;

// Default game path: the edition's built-in path in host form, or the path
// line of the configuration file.
extern char def_gamepath[path_size];

// The shell's flags for the whole run of the program; a fresh set is the
// program as it starts.
struct shell_flags {
    int err_flg = 0;          // 1: keep the error message on the screen at exit
    int discard_changes = 0;  // 1: leave the game without writing it back
    int prompt_backups = 1;   // 1: ask whether to make backups before writing
    // 1 while nobody can answer a question (the program ends on a signal):
    // the write-back then makes backups and writes without asking or
    // pausing.
    int unattended = 0;
};
extern shell_flags shell;

// Game selector: 0 selection menu, 1 to 10 game n, -1 the directory given.
// Ends the program on a help switch, a bad argument or a bad path, and
// after listing the game folders found for --find. When no configuration
// file names a game path and no path is given, the game folders found on
// this machine stand in for it: one found is the default game path;
// several are left in folders_to_choose, with the game path not settled.
int parse_args(record_store &s, int argc, char **argv);

// The game folders found for the user to choose among (empty unless
// several were found).
extern std::vector<game_folder> folders_to_choose;

// Makes the first slot of folder that holds a saved game the default game
// path.
void use_game_folder(const game_folder &folder);

// Makes gamepath the directory the selector names (the slot beside
// def_gamepath for a number) and ends the program when it is not there, or
// for a number or path, when its SOLDIER.DAT fails the test below.
void settle_game_path(record_store &s, int selector);

// Looks for the configuration file in the directory of path ("." for the
// current one): 0 when there is none, 1 when def_gamepath was taken from it,
// -1 when it cannot be opened or holds no path line.
int read_config(const char *path);

// Mode 1 tests the directory gamepath, mode 0 its SOLDIER.DAT (found
// without regard to case) for existence and exact size. 1 passed, 0 failed
// with errno set (other_game_error for the size of the other game's file,
// invalid_format_error for any other wrong size). tested, when not null,
// receives the static buffer holding the path that was tested.
int check_game_path(record_store &s, int mode, char **tested);

// Makes path (a path_size buffer; def_gamepath when empty) the directory of
// saved game n beside the slot directory it names, the last component
// starting with GAME_ in any case. Null when n is not 1 to 10, there is no
// such component or the full path would not fit gamepath.
char *mk_gamepath(int n, char *path);

// Cuts text at its last separator and again at the new last one; text, or
// null when there was no second separator.
char *truncate_gamepath(char *text);
