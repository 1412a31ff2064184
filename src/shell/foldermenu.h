// The choice among several game folders found on this machine, made once
// the screen is set up and before the selection menu of the chosen folder.
#pragma once

#include <string>
#include <vector>

#include "shell/findgames.h"

class record_store;

// The menu lines of the folders: a hot key, the path cut to fit width
// cells and the number of saved games.
std::vector<std::string> game_folder_lines(const std::vector<game_folder> &folders, int width);

// When parse_args left folders to choose among: a menu of them; the chosen
// one becomes the default game path and the game path is settled for the
// selector. Esc ends the program.
void choose_found_folder(record_store &s, int selector);
