// Vocabulary of X-COM: Terror From The Deep: the names the editors show for
// the codes of the game files.
#include "editions/edition.h"

namespace edition {

// Turns the numeric codes of facilities, soldiers, aliens, craft, countries and items into display
// text through constant tables. The position of a string is its code, so entries may be reworded
// but not sorted, inserted or removed. Some tables share one numbering and have to change
// together: facil_code with facil_name, ship_name with craft_stats, and alien_race with the
// corpses in inv_name. A list that is one string short still compiles: the later names move down
// one code and the last element becomes a null pointer.
const char *const facil_code[facility_types] = {
    "AirLck", "Living", "Lab   ", "Wrkshp", "StSonr", "WASonr", "TorDef", "Stores", "Contmt", "GauDef",
    "SonDef", "PWTDef", "PBShld", "MCShld", "MCLab ", "TraRes", "SubPen", "SubPen", "SubPen", "SubPen",
};

// Same order as facil_code. A sub pen covers four cells, and each quarter has its own code from 16
// to 19, row by row: the lower right one is 16 + 2 + 1 = 19.
const char *const facil_name[facility_types] = {
    "Air-Lock",         "Living Quarters",    "Laboratory",          "Workshop",           "Standard Sonar",
    "Wide Array Sonar", "Torpedo Defences",   "General Stores",      "Alien Containment",  "Gauss Defences",
    "Sonic Defences",   "P.W.T. Defences",    "P.B. Shield",         "M.C. Shield",        "M.C. Laboratory",
    "Trans. Resolver",  "Upper Left Sub Pen", "Upper Right Sub Pen", "Lower Left Sub Pen", "Lower Right Sub Pen",
};

// Unabbreviated forms of facil_name entries 12 to 15, in that order, so entry i belongs to
// facility 12 + i: entry 3 is "Transmission Resolver" for "Trans. Resolver" at 15.
const char *const tftd_long_names[tftd_long_count] = {
    "Pressure Bombardment Shield",
    "Molecular Control Shield",
    "Molecular Control Laboratory",
    "Transmission Resolver",
};

// Entry 0 is a state and not a rank, so the living ranks start at 1 with Seaman.
const char *const soldier_rank[soldier_ranks] = {
    "DECEASED",
    "Seaman",
    "Able Seaman",
    "Ensign",
    "Lieutenant",
    "Commander",
    "Captain",
};

// A text with a slash names the female look before it, the male one after it.
const char *const soldier_race[soldier_races] = {
    "Blond",
    "L.Blonde/Black",
    "Black/Dark",
    "L.Dark/Bald",
};

// The first eleven races have their corpses in inv_name in the same order, at 65 + race: Tasoth is
// 3 and its corpse is 68. The civilians and the Zombie, 11 to 13, have none there.
const char *const alien_race[alien_races] = {
    "Aquatoid",
    "Gill Man",
    "Lobster Man",
    "Tasoth",
    "Calcinite",
    "Deep One",
    "Bio-Drone",
    "Tentaculat",
    "Triscene",
    "Hallucinoid",
    "Xarquid",
    "Male Civilian",
    "Female Civilian",
    "Zombie",
};

// The order is that of the codes, not of seniority alone, and it differs from the UFO edition:
// code 1 is Navigator here and Leader there.
const char *const alien_rank[alien_ranks] = {
    "Commander",
    "Navigator",
    "Medic",
    "Technician",
    "Squad Leader",
    "Soldier",
    "Terrorist",
};

// The index also selects the row of craft_stats.
const char *const ship_name[ship_types] = {
    "Triton",
    "Hammerhead",
    "Leviathan",
    "Barracuda",
    "Manta",
};

// Same order as the launchers at the start of inv_name, so weapon 3 is item 3, the P.W.T. Cannon.
const char *const ship_weapons[ship_weapon_types] = {
    "Ajax",
    "D.U.P. Head",
    "Craft Gas Cannon",
    "P.W.T. Cannon",
    "Gauss Cannon",
    "Sonic Oscillator",
};

// One row for each entry of ship_name, in the same order: row 2, {50, 1250}, belongs to the
// Leviathan. Moving a craft in one table means moving it in the other.
const craft_stat craft_stats[ship_types] = {
    {1400, 160},
    {60, 960},
    {50, 1250},
    {800, 120},
    {30, 400},
};

const char *const country_name[countries] = {
    "USA",
    "Alaska",
    "Euro-Syndicate",
    "Arabian Bloc",
    "Egyptian Cartel",
    "Africa Corp",
    "Brazilian Union",
    "New Mexico",
    "Asian Coalition",
    "Scandinavia",
    "Neo-Japan",
    "Free China",
    "Australasia",
    "Fed Korea",
    "Eurasia",
    "Icelandic Union",
};

// Indexed by item number from 0, while the numbers inside the bracketed names count from 1:
// "<reserved #47>" is item 46. Two leading spaces indent ammunition under its weapon. The Gauss
// clips are the exception to weapon and clip standing together: the guns are 31 to 33 and their
// clips 62 to 64, 31 places further on. This list ends at 96, one item later than that of the UFO
// edition.
const char *const inv_name[inv_name_count] = {
    // 0: craft weapons
    "Ajax Launcher",
    "D.U.P Head Launcher",
    "Craft Gas Cannon",
    "P.W.T. Cannon",
    "Gauss Cannon",
    "Sonic Oscillator",
    // 6: craft ammunition
    "Ajax Torpedoes",
    "D.U.P. Head Torpedoes",
    "Gas Rounds (x50)",
    "P.W.T Ammo",
    // 10: heavy weapons platforms
    "Coelacanth/G. Cannon",
    "Coelacanth/Aqua Jet",
    "Coelacanth/Gauss",
    "Displacer/Sonic",
    "Displacer/P.W.T.",
    // 15: personal weapons, each followed by its ammunition, and equipment
    "Dart Gun",
    "  Dart Clip",
    "Jet Harpoon",
    "  Harpoon Clip",
    "Gas Cannon",
    "  GC-AP Bolts",
    "  GC-HE Bolts",
    "  GC-Phosphorous Bolts",
    "Hydro-Jet Cannon",
    "  HJ-AP Ammo",
    "  HJ-HE Ammo",
    "  HJ-P Ammo",
    "Torpedo Launcher",
    "  Small Torpedo",
    "  Large Torpedo",
    "  Phosphor Torpedo",
    "Gauss Pistol",
    "Gauss Rifle",
    "Heavy Gauss",
    "Magna-Blast Grenade",
    "Dye Grenade",
    "P. Disturb. Grenade",
    "Magna-Pack Explosive",
    "P. Disturbance Sensor",
    "Medi-Kit",
    "M.C. Disruptor",
    "Thermal Tazer",
    "Chemical-Flare",
    "Vibro Blade",
    "Thermic Lance",
    "Heavy Thermic Lance",
    // 46: reserved numbers
    "<reserved #47>",
    "<reserved #48>",
    "<reserved #49>",
    // 49: alien weapons and artefacts
    "Sonic Cannon",
    "  Cannon Power Clip",
    "Sonic-Blasto Rifle",
    "  Blasto Power Clip",
    "Sonic Pistol",
    "  Pistol Power Clip",
    "D. Pulse Launcher",
    "  Disruptor Ammo",
    "Thermal Shok Launcher",
    "  Thermal Shok Bomb",
    "Sonic Pulser",
    "Zrbite",
    "M.C. Reader",
    "  Gauss Pistol Clip",
    "  Gauss Rifle Clip",
    "  Heavy Gauss Clip",
    // 65: corpses
    "Aquatoid Corpse",
    "Gill Man Corpse",
    "Lobster Man Corpse",
    "Tasoth Corpse",
    "Calcinite Corpse",
    "Deep One Corpse",
    "Bio-Drone Corpse",
    "Tentaculat Corpse",
    "Triscene Corpse",
    "Hallucinoid Corpse",
    "Xarquid Corpse",
    // 76: live aliens
    "<Technician #77>",
    "<Squad Leader #78>",
    "<Soldier #79>",
    "<Terrorist #80>",
    // 80: alien research items
    "Ion-Beam Accelerators",
    "Magnetic Navigation",
    "Alien Sub Construct.",
    "Alien Cryogenics",
    "Alien Cloning",
    "Alien Learning Arrays",
    "Alien Implanter",
    "Alien Examination Rm.",
    "Aqua Plastics",
    "Alien Re-Anim. Zone",
    // 90: armour
    "Plastic Aqua-Armour",
    "Ion Armour",
    "Mag. Ion Armour",
    // 93: heavy-weapon ammunition
    "Solid Harpoon Bolts",
    "Aqua Jet Missles",
    "P.W. Torpedo",
    "Gauss Cannon Ammo",
};

}  // namespace edition
