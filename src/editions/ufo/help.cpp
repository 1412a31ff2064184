// Help texts of VANTOSKY, in the wording of X-COM: UFO Defense. This
// edition has no soldier import, so it has no help on it.
#include "editions/edition.h"
#include "editions/help_common.h"

namespace edition {

// Holds the texts of the help screens and the About box as plain string constants. A message is
// found by its position, so the 29 entries must keep the order of the names noted above them.
// Adjacent literals and HELP_ macros join into one string, and only a comma ends an entry: a lost
// comma merges two messages and shifts all later ones. In the screen texts "\n\r" goes down a line
// and back to the left edge, and a doubled "\n" leaves a blank line. The bravery text writes "%%",
// the printf form of one per cent sign.
const char *const helpmsg[helpmsg_count] = {
    // help_banner
    "VANTOSKY v1.00 - saved game editor for X-COM: UFO Defense\n"
    "Made by the vantosea and vantosky editors project.\n",

    // help_usage
    HELP_USAGE("X-COM: UFO Defense", "VANTOSKY", "\\MPS\\UFO\\GAME_1\\"),

    // help_select_game
    HELP_SELECT_GAME,

    // help_game_name
    HELP_GAME_NAME,

    // help_base_name
    HELP_BASE_NAME,

    // help_base_keys
    HELP_BASE_KEYS "\n\r"
                   " Newly placed facilities are complete, except the Hyperwave Decoders,\n\r"
                   " which keep 1 day to go: they must be finished in game time to work.\n\r"
                   " Placing a facility over one of the same type completes it.\n\n\r"
                   " A Hangar takes 2 x 2 cells, so it cannot start in the last row or\n\r"
                   " column; placing anything over a part of it removes all of it.\n\r"
                   " <Clear> empties a cell.",

    // help_base_copy
    " Choose the base to copy this base to, or \"(All bases)\" to copy it\n\r"
    " to all EXISTING bases.  Everything is copied: the facilities, their\n\r"
    " building times and the stores (including the numbers of\n\r"
    " scientists and engineers).\n\n\r"
    " The copies are named after this base with a numeric suffix:\n\r"
    " \"Base\" becomes \"Base-1\", \"Base-1\" becomes \"Base-2\", and so on.\n\r"
    " The name is truncated if necessary to make room for the suffix.\n\r"
    " This base keeps its name.",

    // help_stores_keys
    HELP_STORES_KEYS,

    // help_soldier_keys
    HELP_FORM_FIELD_KEYS HELP_FORM_PAGE_KEYS HELP_FORM_END_KEYS
    "\n\n\r"
    "   Alt-J     Search for a soldier by name.\n\r"
    "   Alt-M     Maximise all improved statistics of this soldier.\n\r"
    "   Alt-X     Maximise all improved statistics of all soldiers.\n\r"
    "   Alt-Z     Randomise all statistics of this soldier.",

    // help_soldier_assignment
    " The algorithm for determining base assignments depends on having\n\r"
    " at least one soldier assigned to each base.  The routine for\n\r"
    " determining ship assignments works the same way--at least one\n\r"
    " soldier must be assigned to each existing transport ship.\n\n\r"
    " The ship number found this way is not conclusive, so changing the\n\r"
    " ship assignment is disabled; moving a soldier to another base\n\r"
    " takes the soldier off the ship.  While a base has no soldier,\n\r"
    " the base cannot be changed either.\n\n\r"
    " As long as all transport ships have at least one soldier assigned\n\r"
    " to them, the CLASS of ship shown will be correct.\n\n\r" HELP_LOCATION_NOTE,

    // help_gender
    HELP_GENDER,

    // help_appearance
    " The soldier's looks (hair and skin) in the Battlescape; some\n\r"
    " armour hides them.",

    // help_kill_penalty
    " Points lost if this soldier is killed in action.\n\r\n\r"
    " Permissible values are 0 to 32767.",

    // help_missions
    " Number of missions this soldier participated in.\n\r\n\r"
    " Permissible values are 0 to 32767.",

    // help_kills
    " Number of confirmed kills made by this soldier.\n\r\n\r"
    " Permissible values are 0 to 32767.",

    // help_days_wounded
    " Days remaining until soldier's wounds are completely healed.\n\r"
    " If set to zero, the soldier is ready to return to active duty.\n\r\n\r"
    " Permissible values are 0 to 32767.",

    // help_psi_strength
    HELP_PSI_STRENGTH,

    // help_psi_skill
    HELP_PSI_SKILL,

    // help_psi_training
    " Is this soldier currently in Psi Training?\n\n\r"
    " NOTE: There must be a Psionic Laboratory facility at the base\n\r"
    " where the soldier is stationed in order for this field to be\n\r"
    " effective.",

    // help_statistics
    " Base/Improved soldier statistics.\n\n\r"
    " The combined base+improved stats should not exceed 160.\n\n\r"
    " Note that the in-game soldier statistics graph only goes up\n\r"
    " to 170.  Any statistic greater than 170 wraps around to the\n\r"
    " left, obscuring part of the display.",

    // help_bravery
    " Soldier's base and improved bravery rating in 10%% increments.\n\n\r"
    " The base bravery has a range of 0 - 110%%.\n\n\r"
    " The combined bravery rating (base+improved) must not exceed 110%%.",

    // help_strength
    " Soldier's strength rating.\n\n\r"
    " The combined strength rating (base+improved) must not exceed 150.",

    // help_ship_editor
    HELP_FORM_FIELD_KEYS HELP_FORM_PAGE_KEYS HELP_FORM_END_KEYS
    "\n\r"
    "   Alt-I     Edit this ships' stores (inventory).\n\n\r"
    " Fuel, damage and ammunition: 0 to 32767; the percentages are of\n\r"
    " the capacity of the ship's type.\n\n\r"
    " Note that the crew count is valid ONLY if all existing transport\n\r"
    " ships have at least one soldier assigned to them.\n\r" HELP_LOCATION_NOTE,

    // help_containment
    HELP_FORM_FIELD_KEYS HELP_FORM_PAGE_KEYS HELP_FORM_END_KEYS
    "\n\n\r"
    " The race \"(None)\" empties the slot.  The base can be chosen only\n\r"
    " when each base has a soldier or the location file is present.\n\n\r"
    " Some combinations are apparently not recognized by the game, but\n\r"
    " you can set any race/rank combination you wish.  Caveat emptor!\n\n\r"
    " An alien shown \"(In transit)\" is on its way to a base; its race\n\r"
    " and base cannot be changed until it arrives.  Races the games do\n\r"
    " not use are not offered; a slot holding one keeps it unless you\n\r"
    " choose another.",

    // help_soldier_search
    HELP_SOLDIER_SEARCH,

    // help_funds
    HELP_FUNDS,

    // help_facil_stats
    HELP_FACIL_STATS,

    // help_diplomacy
    HELP_DIPLOMACY,

    // help_game_clock
    HELP_GAME_CLOCK,
};

// An array and not a pointer, so sizeof gives the length of the text plus its terminating zero.
// The program name and version are spelled out here, in the banner of helpmsg and in main_title of
// profile.h, because a constexpr array cannot be joined to a string literal by placing them side
// by side. A new version number therefore has to be entered in each of these places. The same
// holds for the title and the default path passed to HELP_USAGE, which repeat game_title and
// default_gamepath.
const char about_text[] = " VANTOSKY v1.00 - X-COM:UFO Editor\n\n\r"
                          " THE saved game editor for X-COM: UFO Defense.\n\r"
                          " \n\n\r"
                          " Made by the vantosea and vantosky editors project:\n\r"
                          " one source tree, one editor for each of the two games.";

}  // namespace edition
