// Finding the player's game folders when nothing names one: the Steam
// libraries, the GOG installs and the folders DOSBox mounts, where today's
// releases of the game keep them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A folder holding slot directories GAME_1 to GAME_10 of this edition's
// game.
struct game_folder {
    std::string path;        // no final separator
    std::string first_slot;  // name of the first slot holding a saved game
    int saved_games;         // slots holding a saved game of this edition
};

// The game folders below home (the home directory, ending in the
// separator; empty: none) and of the DOSBox configurations there and in
// config_home (the user's configuration directory, ending in the
// separator): the Steam libraries first, then the GOG installs, then the
// DOSBox mounts, each folder once however many ways lead to it.
std::vector<game_folder> find_game_folders(const std::string &home, const std::string &config_home);

// How many of the slots GAME_1 to GAME_10 of folder (names in any case)
// hold a SAVEINFO.DAT and a SOLDIER.DAT of this edition's size; first_slot,
// when not null, receives the name of the first such slot.
int count_saved_games(const std::string &folder, std::string *first_slot);

// The library folders a Steam libraryfolders.vdf lists, in its order.
std::vector<std::string> steam_libraries(std::string_view vdf);

// The host directories the mount commands of a DOSBox configuration name,
// in its order, "~" standing for home; relative ones are left out, since
// they depend on where DOSBox was started.
std::vector<std::string> dosbox_mounts(std::string_view conf, const std::string &home);
