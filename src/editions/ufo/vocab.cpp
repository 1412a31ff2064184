// Vocabulary of X-COM: UFO Defense: the names the editors show for the codes
// of the game files.
#include "editions/edition.h"

namespace edition {

// Gives the display names for the codes of facilities, soldiers, aliens, craft, countries and
// items, with the code as the index. The tables have the same names as those of the TFTD edition,
// so shared code can use either set. Their order also carries meaning beyond this file: the
// research tables refer to inv_name, alien_race, alien_rank and ship_name by number. A moved entry
// would therefore change what a topic or a product stands for as well as a label. The short
// facility codes are padded to six characters, as in "Lab   ", which keeps a grid of them aligned.
const char *const facil_code[facility_types] = {
    "Access", "Living", "Lab   ", "Wrkshp", "SmRadr", "LgRadr", "MisDef", "Stores", "Contmt", "LasDef",
    "PlsDef", "FusDef", "GrShld", "MndShd", "PsiLab", "Hyperw", "Hangar", "Hangar", "Hangar", "Hangar",
};

// Same order as facil_code. Codes 16 to 19 are the quarters of one 2 x 2 Hangar, listed row by
// row, which is why facil_code repeats a single label for all four.
const char *const facil_name[facility_types] = {
    "Access Lift",       "Living Quarters",     "Laboratory",         "Workshop",          "Small Radar",
    "Large Radar",       "Missile Defense",     "General Stores",     "Alien Containment", "Laser Defense",
    "Plasma Defense",    "Fusion Ball Defense", "Grav Shield",        "Mind Shield",       "Psionic Laboratory",
    "Hyperwave Decoder", "Upper Left Hangar",   "Upper Right Hangar", "Lower Left Hangar", "Lower Right Hangar",
};

// Entry 0 marks a dead soldier, so Rookie is 1 and Commander, the highest rank, is 6.
const char *const soldier_rank[soldier_ranks] = {
    "DECEASED",
    "Rookie",
    "Squaddie",
    "Sergeant",
    "Captain",
    "Colonel",
    "Commander",
};

// Each entry is one name for both genders, unlike the TFTD table, where some entries hold two
// looks separated by a slash.
const char *const soldier_race[soldier_races] = {
    "Blond",
    "Redhead",
    "Asiatic",
    "Black",
};

// Live alien topics store this index plus one, so Reaper, index 8, appears there as race 9. The
// first eleven races also give the order of the corpses in inv_name: Muton is 3 and its corpse is
// item 65 + 3 = 68.
const char *const alien_race[alien_races] = {
    "Sectoid",
    "Snakeman",
    "Ethereal",
    "Muton",
    "Floater",
    "Celatid",
    "Silacoid",
    "Chryssalid",
    "Reaper",
    "Sectopod",
    "Cyberdisc",
    "Male Civilian",
    "Female Civilian",
    "Zombie",
};

// Research topics store this index plus one: Navigator, index 4, is rank 5 there. Terrorist is the
// only rank used there for Celatid, Silacoid, Chryssalid and Reaper.
const char *const alien_rank[alien_ranks] = {
    "Commander",
    "Leader",
    "Engineer",
    "Medic",
    "Navigator",
    "Soldier",
    "Terrorist",
};

// The index selects the row of craft_stats and, with 200 added, forms the craft numbers in the
// product table: Avenger is 2 and so 202.
const char *const ship_name[ship_types] = {
    "Skyranger",
    "Lightning",
    "Avenger",
    "Interceptor",
    "Firestorm",
};

// Same order as items 0 to 5 of inv_name. The first four have their ammunition at 6 + index, as
// Fusion Ball, 3, has at 9; the Laser Cannon and the Plasma Beam have no entry there.
const char *const ship_weapons[ship_weapon_types] = {
    "Stingray",
    "Avalanche",
    "Cannon",
    "Fusion Ball",
    "Laser Cannon",
    "Plasma Beam",
};

// Rows follow ship_name: {1000, 100} at index 3 belongs to the Interceptor.
const craft_stat craft_stats[ship_types] = {
    {1500, 150},
    {30, 800},
    {60, 1200},
    {1000, 100},
    {20, 500},
};

// Listed by code, not by alphabet or region, so sorting the names would attach them to the wrong
// countries.
const char *const country_name[countries] = {
    "USA",
    "Russia",
    "UK",
    "France",
    "Germany",
    "Italy",
    "Spain",
    "China",
    "Japan",
    "India",
    "Brazil",
    "Australia",
    "Nigeria",
    "South Africa",
    "Egypt",
    "Canada",
};

// Indexed by item number from 0; the reserved names count from 1, so "<reserved #44>" is item 43.
// Names in angle brackets mark entries that are not ordinary goods. Items 76 to 79 follow
// alien_rank from Medic on, so the item is 73 + rank index: Soldier, 5, is 78. The research and
// product tables use these positions, for example 0x3C = 60 for Elerium-115, so a shifted entry
// would break them without a compile error.
const char *const inv_name[inv_name_count] = {
    // 0: craft weapons
    "Stingray Launcher",
    "Avalanche Launcher",
    "Cannon",
    "Fusion Ball Launcher",
    "Laser Cannon",
    "Plasma Beam",
    // 6: craft ammunition
    "Stingray Missile",
    "Avalanche Missile",
    "Cannon Rounds (x50)",
    "Fusion Ball",
    // 10: heavy weapons platforms
    "Tank/Cannon",
    "Tank/Rocket Launcher",
    "Tank/Laser Cannon",
    "Hovertank/Plasma",
    "Hovertank/Launcher",
    // 15: personal weapons, each followed by its ammunition, and equipment
    "Pistol",
    "  Pistol Clip",
    "Rifle",
    "  Rifle Clip",
    "Heavy Cannon",
    "  HC-AP Ammo",
    "  HC-HE Ammo",
    "  HC-I Ammo",
    "Auto Cannon",
    "  AC-AP Ammo",
    "  AC-HE Ammo",
    "  AC-I Ammo",
    "Rocket Launcher",
    "  Small Rocket",
    "  Large Rocket",
    "  Incendiary Rocket",
    "Laser Pistol",
    "Laser Rifle",
    "Heavy Laser",
    "Grenade",
    "Smoke Grenade",
    "Proximity Grenade",
    "High Explosive",
    "Motion Scanner",
    "Medi-Kit",
    "Psi-Amp",
    "Stun Rod",
    "Electro-Flare",
    // 43: reserved numbers
    "<reserved #44>",
    "<reserved #45>",
    "<reserved #46>",
    "<reserved #47>",
    "<reserved #48>",
    "<reserved #49>",
    // 49: alien weapons and artefacts
    "Heavy Plasma",
    "  Heavy Plasma Clip",
    "Plasma Rifle",
    "  Plasma Rifle Clip",
    "Plasma Pistol",
    "  Plasma Pistol Clip",
    "Blaster Launcher",
    "  Blaster Bomb",
    "Small Launcher",
    "  Stun Bomb",
    "Alien Grenade",
    "Elerium-115",
    "Mind Probe",
    // 62: unidentified items
    "<Sectoid>",
    "<Snakeman>",
    "<Ethereal>",
    // 65: corpses
    "Sectoid Corpse",
    "Snakeman Corpse",
    "Ethereal Corpse",
    "Muton Corpse",
    "Floater Corpse",
    "Celatid Corpse",
    "Silacoid Corpse",
    "Chryssalid Corpse",
    "Reaper Corpse",
    "Sectopod Corpse",
    "Cyberdisc Corpse",
    // 76: live aliens
    "<Medic>",
    "<Navigator>",
    "<Soldier>",
    "<Terrorist>",
    // 80: alien research items
    "UFO Power Source",
    "UFO Navigation",
    "UFO Construction",
    "Alien Food",
    "Alien Reproduction",
    "Alien Entertainment",
    "Alien Surgery",
    "Examination Room",
    "Alien Alloys",
    "Alien Habitat",
    // 90: armour
    "Personal Armor",
    "Power Suit",
    "Flying Suit",
    // 93: heavy-weapon ammunition
    "HWP Shells",
    "HWP Rockets",
    "HWP Fusion Bomb",
};

}  // namespace edition
