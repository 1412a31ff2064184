// The edition profile seen by the edition-dependent code: the constants of
// the edition being built (profile.h of editions/tftd or editions/ufo, chosen
// by the include path) and the vocabulary and help tables both editions have.
// Each edition's folder defines its own tables, edition.cpp the ones the
// editions share; the texts are code page 437.
#pragma once

#include "profile.h"

namespace edition {

inline constexpr int soldier_dat_size = 250 * soldier_rec_size;
inline constexpr int other_soldier_dat_size = 250 * other_soldier_rec_size;

// Sizes of the vocabulary tables, indexed by the codes of the game files.
inline constexpr int facility_types = 20;  // 16 to 19: quarters of the 2 x 2 facility
inline constexpr int facil_code_len = 6;   // one cell of the base grid
inline constexpr int soldier_ranks = 7;    // entry rank + 1; entry 0 is the dead
inline constexpr int soldier_races = 4;
inline constexpr int alien_races = 14;
inline constexpr int alien_ranks = 7;
inline constexpr int ship_types = 5;  // 0 to 2 are the transports
inline constexpr int ship_weapon_types = 6;
inline constexpr int rdy_states = 5;
inline constexpr int countries = 16;

// Short facility names, exactly facil_code_len characters each.
extern const char *const facil_code[facility_types];
extern const char *const facil_name[facility_types];

// Full facility names: empty until set_fac_long_names fills them.
extern const char *facil_long_names[facility_types];
void set_fac_long_names();

// The full names of facility types 12 to 15 (defined only in the TFTD edition).
inline constexpr int tftd_long_first = 12;
inline constexpr int tftd_long_count = 4;
extern const char *const tftd_long_names[tftd_long_count];

extern const char *const soldier_rank[soldier_ranks];
extern const char *const soldier_race[soldier_races];
extern const char *const alien_race[alien_races];
extern const char *const alien_rank[alien_ranks];

extern const char *const ship_name[ship_types];
extern const char *const ship_weapons[ship_weapon_types];
extern const char *const rdy_status[rdy_states];

// The capacities of a ship type that fuel and damage percentages are taken of.
struct craft_stat {
    int max_fuel;
    int max_damage;
};
extern const craft_stat craft_stats[ship_types];

extern const char *const country_name[countries];

// Item names of the stores; a name starting with '<' is an unidentified item.
// The three armour items also name the armour a soldier wears.
extern const char *const inv_name[inv_name_count];
inline constexpr int armour_item_first = 90;
inline constexpr int armour_types = 3;

// Help texts. The banner and the usage text go to standard output with "\n"
// line ends; the others are box texts: shown as a format ("%%" is one '%'),
// lines ending in "\n\r".
extern const char *const helpmsg[helpmsg_count];

enum help_topic : int {
    help_banner = 0,
    help_usage = 1,
    help_select_game = 2,
    help_game_name = 3,
    help_base_name = 4,
    help_base_keys = 5,
    help_base_copy = 6,
    help_stores_keys = 7,
    help_soldier_keys = 8,
    help_soldier_assignment = 9,
    help_gender = 10,
    help_appearance = 11,
    help_kill_penalty = 12,
    help_missions = 13,
    help_kills = 14,
    help_days_wounded = 15,
    help_psi_strength = 16,
    help_psi_skill = 17,
    help_psi_training = 18,
    help_statistics = 19,
    help_bravery = 20,
    help_strength = 21,
    help_ship_editor = 22,
    help_containment = 23,
    help_soldier_search = 24,
    help_funds = 25,
    help_facil_stats = 26,
    help_diplomacy = 27,
    help_import_file = 28,  // TFTD edition only
    help_import_list = 29,  // TFTD edition only
    // Topics of both editions past the TFTD edition's own.
    help_game_clock = is_tftd ? 30 : 28,
};

// The text of the about box (a box text).
extern const char about_text[];

}  // namespace edition
