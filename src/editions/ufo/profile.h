// Edition profile of VANTOSKY, the editor for X-COM: UFO Defense.
// Only the headers and sources of this folder differ from the TFTD edition;
// the build picks the folder, so nothing here is decided at run time.
#pragma once

namespace edition {

inline constexpr bool is_tftd = false;

inline constexpr const char program_name[] = "VANTOSKY";
inline constexpr const char config_name[] = "VANTOSKY.CFG";
inline constexpr const char default_gamepath[] = "\\MPS\\UFO\\GAME_1\\";
inline constexpr const char game_title[] = "X-COM: UFO Defense";
inline constexpr const char main_title[] = " X-COM: UFO Defense Editor v1.00 ";
inline constexpr const char about_item[] = "&About VANTOSKY";

// Labels of the 2 x 2 facility in the facility lists and of the second
// kind of base staff in the stores.
inline constexpr const char hangar_label[] = "Hangar";
inline constexpr const char engineers_label[] = "Engineers";

inline constexpr int soldier_rec_size = 68;
inline constexpr int base_rec_size = 292;
inline constexpr int craft_rec_size = 104;

// Offsets of rank, base_ref, craft_ref and name in soldier_rec.
inline constexpr int soldier_rank_ofs = 0;
inline constexpr int soldier_base_ref_ofs = 2;
inline constexpr int soldier_craft_ref_ofs = 4;
inline constexpr int soldier_name_ofs = 16;

// The other game of the series: its saved games are named as such when
// they are opened here.
inline constexpr int other_soldier_rec_size = 70;
inline constexpr const char other_game_title[] = "X-COM: Terror From The Deep";
inline constexpr const char other_game_short[] = "Terror From The Deep";
inline constexpr const char other_program[] = "vantosea";

// Where today's releases keep the game folder: below a Steam library, and
// a word of the GOG install folder's name.
inline constexpr const char steam_game_dir[] = "steamapps/common/XCom UFO Defense/XCOM";
inline constexpr const char gog_name_word[] = "UFO Defense";
// The same of the other game.
inline constexpr const char other_steam_game_dir[] = "steamapps/common/X-COM Terror from the Deep/TFD";
inline constexpr const char other_gog_name_word[] = "Terror from the Deep";

inline constexpr int inv_name_count = 96;
inline constexpr int helpmsg_count = 29;

}  // namespace edition
