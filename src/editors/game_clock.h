// The game's date and difficulty: the date and time the load screen shows,
// which are not edited, and the level of play, which the user may change
// where the game's IGLOB.DAT keeps one (a file of 64 bytes).
#pragma once

#include <string>

class record_store;

// What the editor makes of an IGLOB.DAT of size bytes (-1: missing): the
// text that tells why the level cannot be edited, or empty when it can.
std::string game_clock_refusal(long size);

// Runs the editor: the form's result, or 0 after telling why there is no
// level to edit.
int edit_game_clock(record_store &s);
