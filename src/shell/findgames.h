// Finding the player's game folders when nothing names one: the Steam
// libraries, the GOG installs and the folders DOSBox mounts, where today's
// releases of the game keep them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editions/edition.h"

// A folder holding slot directories GAME_1 to GAME_10 of this edition's
// game.
struct game_folder {
    std::string path;        // no final separator
    std::string first_slot;  // name of the first slot holding a saved game
    int saved_games;         // slots holding a saved game of this edition
};

// Where a game of the series is installed and how its saved games are told.
struct game_kind {
    const char *steam_dir;  // below a Steam library
    const char *gog_word;   // a word of the GOG install folder's name
    int soldier_dat_size;
};
inline constexpr game_kind this_game{edition::steam_game_dir, edition::gog_name_word, edition::soldier_dat_size};
inline constexpr game_kind other_game{
    edition::other_steam_game_dir, edition::other_gog_name_word, edition::other_soldier_dat_size};

// The game folders below home (the home directory, ending in the
// separator; empty: none) and of the DOSBox configurations there and in
// config_home (the user's configuration directory, ending in the
// separator): the Steam libraries first, then the GOG installs, then the
// DOSBox mounts, each folder once however many ways lead to it. Folders of
// this edition's game, or of the other game when asked.
std::vector<game_folder> find_game_folders(const std::string &home, const std::string &config_home,
                                           const game_kind &game = this_game);

// How many of the slots GAME_1 to GAME_10 of folder (names in any case)
// hold a SAVEINFO.DAT and a SOLDIER.DAT of the game's size; first_slot,
// when not null, receives the name of the first such slot.
int count_saved_games(const std::string &folder, std::string *first_slot, const game_kind &game = this_game);

// The library folders a Steam libraryfolders.vdf lists, in its order.
std::vector<std::string> steam_libraries(std::string_view vdf);

// The host directories the mount commands of a DOSBox configuration name,
// in its order, "~" standing for home; relative ones are left out, since
// they depend on where DOSBox was started.
std::vector<std::string> dosbox_mounts(std::string_view conf, const std::string &home);
