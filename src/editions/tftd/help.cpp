// Help texts of VANTOSEA, in the wording of X-COM: Terror From The Deep,
// whose soldiers are aquanauts.
#include "editions/edition.h"
#include "editions/help_common.h"

namespace edition {

// The index is the help_topic value, and the names in the comments are labels the compiler does
// not check, so an entry must be added or moved here and in the enum together. Entries 0 to 30
// make 31 texts; the import topics at 28 and 29 are why help_game_clock is 30 in this edition. A
// comma missing between two entries joins them, moves the later texts up one place and leaves a
// null pointer at the end without a compile error. From index 2 on, a percent sign is written
// twice: "10%%" shows as 10%.
const char *const helpmsg[helpmsg_count] = {
    // help_banner
    "VANTOSEA v1.00 - saved game editor for X-COM: Terror From The Deep\n"
    "Made by the vantosea and vantosky editors project.\n",

    // help_usage
    HELP_USAGE("X-COM: Terror From The Deep", "VANTOSEA", "\\MPS\\TFTD\\GAME_1\\"),

    // help_select_game
    HELP_SELECT_GAME,

    // help_game_name
    HELP_GAME_NAME,

    // help_base_name
    HELP_BASE_NAME,

    // help_base_keys
    HELP_BASE_KEYS "\n\r"
                   " Newly placed facilities are complete, except the Transmission Decoders,\n\r"
                   " which keep 1 day to go: they must be finished in game time to work.\n\r"
                   " Placing a facility over one of the same type completes it.\n\n\r"
                   " A Sub Pen takes 2 x 2 cells, so it cannot start in the last row or\n\r"
                   " column; placing anything over a part of it removes all of it.\n\r"
                   " <Clear> empties a cell.",

    // help_base_copy
    " Choose the base to copy this base to, or \"(All bases)\" to copy it\n\r"
    " to all EXISTING bases.  Everything is copied: the facilities, their\n\r"
    " building times and the stores (including the numbers of\n\r"
    " scientists and technicians).\n\n\r"
    " The copies are named after this base with a numeric suffix:\n\r"
    " \"Base\" becomes \"Base-1\", \"Base-1\" becomes \"Base-2\", and so on.\n\r"
    " The name is truncated if necessary to make room for the suffix.\n\r"
    " This base keeps its name.",

    // help_stores_keys
    HELP_STORES_KEYS,

    // help_soldier_keys
    HELP_FORM_FIELD_KEYS HELP_FORM_PAGE_KEYS HELP_FORM_END_KEYS
    "\n\n\r"
    "   Alt-J     Search for an aquanaut by name.\n\r"
    "   Alt-M     Maximise all improved statistics of this aquanaut.\n\r"
    "   Alt-X     Maximise all improved statistics of all aquanauts.\n\r"
    "   Alt-Z     Randomise all statistics of this aquanaut.",

    // help_soldier_assignment
    " The algorithm for determining base assignments depends on having\n\r"
    " at least one aquanaut assigned to each base.  The routine for\n\r"
    " determining ship assignments works the same way--at least one\n\r"
    " aquanaut must be assigned to each existing transport ship.\n\n\r"
    " The ship number found this way is not conclusive, so changing the\n\r"
    " ship assignment is disabled; moving an aquanaut to another base\n\r"
    " takes the aquanaut off the ship.  While a base has no aquanaut,\n\r"
    " the base cannot be changed either.\n\n\r"
    " As long as all transport ships have at least one aquanaut assigned\n\r"
    " to them, the CLASS of ship shown will be correct.\n\n\r" HELP_LOCATION_NOTE,

    // help_gender
    HELP_GENDER,

    // help_appearance
    " The aquanaut's looks (hair and skin) in the Battlescape; some\n\r"
    " armour hides them.\n\n\r"
    " Where a choice holds a slash, the text before the slash applies\n\r"
    " to female aquanauts and the text after it to male aquanauts.",

    // help_kill_penalty
    " Points lost if this aquanaut is killed in action.\n\r\n\r"
    " Permissible values are 0 to 32767.",

    // help_missions
    " Number of missions this aquanaut participated in.\n\r\n\r"
    " Permissible values are 0 to 32767.",

    // help_kills
    " Number of confirmed kills made by this aquanaut.\n\r\n\r"
    " Permissible values are 0 to 32767.",

    // help_days_wounded
    " Days remaining until aquanaut's wounds are completely healed.\n\r"
    " If set to zero, the aquanaut is ready to return to active duty.\n\r\n\r"
    " Permissible values are 0 to 32767.",

    // help_psi_strength
    HELP_PSI_STRENGTH,

    // help_psi_skill
    HELP_PSI_SKILL,

    // help_psi_training
    " Is this aquanaut currently in Psi Training?\n\n\r"
    " NOTE: There must be a Molecular Control Laboratory facility at the base\n\r"
    " where the aquanaut is stationed in order for this field to be\n\r"
    " effective.",

    // help_statistics
    " Base/Improved aquanaut statistics.\n\n\r"
    " The combined base+improved stats should not exceed 160.\n\n\r"
    " Note that the in-game aquanaut statistics graph only goes up\n\r"
    " to 170.  Any statistic greater than 170 wraps around to the\n\r"
    " left, obscuring part of the display.",

    // help_bravery
    " Aquanaut's base and improved bravery rating in 10%% increments.\n\n\r"
    " The base bravery has a range of 0 - 110%%.\n\n\r"
    " The combined bravery rating (base+improved) must not exceed 110%%.",

    // help_strength
    " Aquanaut's strength rating.\n\n\r"
    " The combined strength rating (base+improved) must not exceed 150.",

    // help_ship_editor
    HELP_FORM_FIELD_KEYS HELP_FORM_PAGE_KEYS HELP_FORM_END_KEYS
    "\n\r"
    "   Alt-I     Edit this ships' stores (inventory).\n\n\r"
    " Fuel, damage and ammunition: 0 to 32767; the percentages are of\n\r"
    " the capacity of the ship's type.\n\n\r"
    " Note that the crew count is valid ONLY if all existing transport\n\r"
    " ships have at least one aquanaut assigned to them.\n\r" HELP_LOCATION_NOTE,

    // help_containment
    HELP_FORM_FIELD_KEYS HELP_FORM_PAGE_KEYS HELP_FORM_END_KEYS
    "\n\n\r"
    " The race \"(None)\" empties the slot.  The base can be chosen only\n\r"
    " when each base has an aquanaut or the location file is present.\n\n\r"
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

    // help_import_file
    " Go to the directory where X-COM: UFO Defense is installed and\n\r"
    " select the file SOLDIER.DAT, or any other file, in one of its\n\r"
    " GAME_x directories: the soldiers are always read from the\n\r"
    " SOLDIER.DAT of the chosen file's directory.  Choosing a directory\n\r"
    " enters it.  A file that is no soldier file of X-COM: UFO Defense,\n\r"
    " such as one of Terror From The Deep, is refused.\n\n\r"
    " Press Alt-H to go to your home directory; any other Alt-letter\n\r"
    " goes to the root of the file system.",

    // help_import_list
    " Mark the X-COM:UFO soldiers to revive with the Spacebar (F5 marks\n\r"
    " or unmarks them all), then press Enter.  Typing the start of a\n\r"
    " name jumps to that soldier.\n\n\r"
    " The newly-revived soldiers will be assigned to your original\n\r"
    " base and will not be assigned to any transport ship.\n\n\r"
    " Each takes the slot of a dead aquanaut or an empty slot; when no\n\r"
    " such slot is left, the others are not imported.  Dead UFO soldiers\n\r"
    " come back alive with the lowest rank.\n\n\r"
    " If the Show/Hide Unused Records toggle is on, you can import\n\r"
    " deceased UFO soldiers as well as living ones.",

    // help_game_clock
    HELP_GAME_CLOCK,
};

// The version and the editor's name are written out again in help_banner, so a new version has to
// be entered in both places. The line holding a single space, followed by a double feed, puts two
// empty rows between the title lines and the credits. edition.h declares the array without a size,
// so other files have to read up to the terminating zero and cannot take sizeof of it. That extern
// declaration also gives the constant external linkage; without it a const array would be private
// to this file. A '%' added here would have to be doubled.
const char about_text[] = " VANTOSEA v1.00 - X-COM:TFTD Editor\n\n\r"
                          " THE saved game editor for X-COM: Terror From The Deep.\n\r"
                          " \n\n\r"
                          " Made by the vantosea and vantosky editors project:\n\r"
                          " one source tree, one editor for each of the two games.";

}  // namespace edition
