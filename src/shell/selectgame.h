// The saved-game selection: the ten slots GAME_1 to GAME_10 beside the game
// path with the name and date of each saved game, and the turn of the game
// selector into the game path of the game to edit.
#pragma once

#include <cstdint>

#include "gamedata/saveinfo.h"

class record_store;

// The lines of the ten slots ("0." for slot 10), built from the disk each
// time the menu is shown, and which of them cannot be chosen. A game path
// that names no slot directory has no other slots: the menu then offers
// its game alone, in the first line. A game saved
// during a battle ends its line with a mark.
inline constexpr int slot_line_size = 63;
extern char slot_text[10][slot_line_size];
extern uint8_t slot_disabled[10];

// Runs the selection menu: the index 0 to 9 of the chosen slot, or -1 for
// Esc. Ends the program when no slot holds a valid game.
int select_saved_game(record_store &s);

// Makes gamepath the directory of the game the selector names (0: chosen in
// the menu, 1 to 10: game n, -1: the directory given) and reads its header
// record into rec and its date text into date (game_date_size bytes). 1 when
// the header was read, 0 otherwise with errno set (also when the menu was
// left, with *selector then -1; file_in_use_error when another program
// holds the game's files). A game saved during a battle is opened after a
// warning box.
int choose_game(record_store &s, int *selector, saveinfo_rec *rec, char *date);
