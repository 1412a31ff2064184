// Research topics, manufacture entries and the research tree of X-COM:
// Terror From The Deep in file order. The topic order is the one with the
// corpses from record 45 and the three Gauss clips at 62 to 64. The store
// items of the topics, the containment codes of the live aliens and the
// items the entries make are taken from UFO Defense's records, shifted onto
// this game's store list; only Aquatoid Corpse (0x41) and the research
// items (0x3C, 0x50, 0x51, 0x58) are known from this game itself.
#include "editions/research_lists.h"

namespace edition {

namespace {
// The enumerators of an enum class need their type's name in front, so these short names keep each
// table row on one line. An ordinary row can still depend on a store item: its item field then
// holds the store index, as 0x31 for Sonic Cannon, and no_item otherwise.
constexpr topic_kind ordinary = topic_kind::ordinary;
// Stands for live_alien under a shorter name. The 24 rows that use it, topics 69 to 92, are the
// ones that fill in race and rank, and their item is no_item, because the alien is looked for by
// its containment codes and not in the stores. Deep One Terrorist, for example, is race 6, rank 7.
constexpr topic_kind alien = topic_kind::live_alien;
// Marks the five records 42, 43, 44, 65 and 93, which stay in the table so that the topics after
// them keep their file position. To skip such records test this kind and not the item: Alien Sub
// Construction also has item_not_checked, yet it is an ordinary topic.
constexpr topic_kind unused = topic_kind::unused;
}  // namespace

// The row number is the topic number used in the three tables below, so inserting or removing a
// row would shift the meaning of their numbers. Corpses run in step with the race codes: topic 50,
// Deep One Corpse, is 45 + 5, its item is 0x41 + 5 = 0x46, and its race code is 1 + 5 = 6 in the
// live alien rows. A row too few would still compile and leave a last entry with a null name and
// the kind ordinary. An item of -1 is a mark and must not be used as a store index.
const topic_info research_topic[research_topic_count] = {
    {"Gauss Technology", ordinary, no_item, 0, 0},
    {"Particle Disturbance Sensor", ordinary, no_item, 0, 0},
    {"Medi-Kit", ordinary, no_item, 0, 0},
    {"M.C. Disruptor", ordinary, no_item, 0, 0},
    {"Sonic Cannon", ordinary, 0x31, 0, 0},
    {"Cannon Power Clip", ordinary, 0x32, 0, 0},
    {"Sonic-Blasta Rifle", ordinary, 0x33, 0, 0},
    {"Blasta Power Clip", ordinary, 0x34, 0, 0},
    {"Sonic Pistol", ordinary, 0x35, 0, 0},
    {"Pistol Power Clip", ordinary, 0x36, 0, 0},
    {"Disruptor Pulse Launcher", ordinary, 0x37, 0, 0},
    {"Disruptor Ammo", ordinary, 0x38, 0, 0},
    {"Thermal Shok Launcher", ordinary, 0x39, 0, 0},
    {"Thermal Shok Bomb", ordinary, 0x3A, 0, 0},
    {"Sonic Pulser", ordinary, 0x3B, 0, 0},
    {"Zrbite", ordinary, 0x3C, 0, 0},
    {"M.C. Reader", ordinary, 0x3D, 0, 0},
    {"Ion-Beam Accelerators", ordinary, 0x50, 0, 0},
    {"Magnetic Navigation", ordinary, 0x51, 0, 0},
    // Needs an object at the base, which UFO Construction does not: its
    // store item is not known.
    {"Alien Sub Construction", ordinary, item_not_checked, 0, 0},
    {"Alien Cryogenics", ordinary, 0x53, 0, 0},
    {"Alien Cloning", ordinary, 0x54, 0, 0},
    {"Alien Learning Arrays", ordinary, 0x55, 0, 0},
    {"Alien Implanter", ordinary, 0x56, 0, 0},
    {"Examination Room", ordinary, 0x57, 0, 0},
    {"Aqua Plastics", ordinary, 0x58, 0, 0},
    {"New Fighter Flying Sub", ordinary, no_item, 0, 0},
    {"New Fighter-Transporter", ordinary, no_item, 0, 0},
    {"The Latest Flying Sub", ordinary, no_item, 0, 0},
    {"Gauss Pistol", ordinary, no_item, 0, 0},
    {"Gauss Rifle", ordinary, no_item, 0, 0},
    {"Heavy Gauss", ordinary, no_item, 0, 0},
    {"Gauss Cannon", ordinary, no_item, 0, 0},
    {"Sonic Oscillator", ordinary, no_item, 0, 0},
    {"P.W.T. Cannon", ordinary, no_item, 0, 0},
    {"Gauss Defenses", ordinary, no_item, 0, 0},
    {"Sonic Defenses", ordinary, no_item, 0, 0},
    {"P.W.T. Defenses", ordinary, no_item, 0, 0},
    {"Bombardment Shield", ordinary, no_item, 0, 0},
    {"M.C. Generator", ordinary, no_item, 0, 0},
    {"M.C.-Lab", ordinary, no_item, 0, 0},
    {"Transmission Resolver", ordinary, no_item, 0, 0},
    {"(unused)", unused, item_not_checked, 0, 0},
    {"(unused)", unused, item_not_checked, 0, 0},
    {"(unused)", unused, item_not_checked, 0, 0},
    {"Aquatoid Corpse", ordinary, 0x41, 0, 0},
    {"Gill Man Corpse", ordinary, 0x42, 0, 0},
    {"Lobster Man Corpse", ordinary, 0x43, 0, 0},
    {"Tasoth Corpse", ordinary, 0x44, 0, 0},
    {"Calcinite Corpse", ordinary, 0x45, 0, 0},
    {"Deep One Corpse", ordinary, 0x46, 0, 0},
    {"Bio-Drone Corpse", ordinary, 0x47, 0, 0},
    {"Tentaculat Corpse", ordinary, 0x48, 0, 0},
    {"Triscene Corpse", ordinary, 0x49, 0, 0},
    {"Hallucinoid Corpse", ordinary, 0x4A, 0, 0},
    {"Xarquid Corpse", ordinary, 0x4B, 0, 0},
    {"Alien Origins", ordinary, no_item, 0, 0},
    {"The Ultimate Threat", ordinary, no_item, 0, 0},
    {"T'leth, the Alien's City", ordinary, no_item, 0, 0},
    {"Plastic Aqua-Armor", ordinary, no_item, 0, 0},
    {"Ion Armor", ordinary, no_item, 0, 0},
    {"Mag. Ion Armor", ordinary, no_item, 0, 0},
    {"Gauss Pistol Clip", ordinary, no_item, 0, 0},
    {"Gauss Rifle Clip", ordinary, no_item, 0, 0},
    {"Heavy Gauss Clip", ordinary, no_item, 0, 0},
    {"(unused)", unused, item_not_checked, 0, 0},
    {"Vibro Blade", ordinary, no_item, 0, 0},
    {"Thermic Lance", ordinary, no_item, 0, 0},
    {"Heavy Thermic Lance", ordinary, no_item, 0, 0},
    {"Aquatoid Commander", alien, no_item, 1, 1},
    {"Aquatoid Navigator", alien, no_item, 1, 2},
    {"Aquatoid Medic", alien, no_item, 1, 3},
    {"Aquatoid Technician", alien, no_item, 1, 4},
    {"Aquatoid Squad Leader", alien, no_item, 1, 5},
    {"Aquatoid Soldier", alien, no_item, 1, 6},
    {"Gill Man Commander", alien, no_item, 2, 1},
    {"Gill Man Technician", alien, no_item, 2, 4},
    {"Gill Man Squad Leader", alien, no_item, 2, 5},
    {"Gill Man Soldier", alien, no_item, 2, 6},
    {"Lobster Man Commander", alien, no_item, 3, 1},
    {"Lobster Man Navigator", alien, no_item, 3, 2},
    {"Lobster Man Technician", alien, no_item, 3, 4},
    {"Lobster Man Squad Leader", alien, no_item, 3, 5},
    {"Lobster Man Soldier", alien, no_item, 3, 6},
    {"Tasoth Squad Leader", alien, no_item, 4, 5},
    {"Tasoth Soldier", alien, no_item, 4, 6},
    {"Calcinite Terrorist", alien, no_item, 5, 7},
    {"Deep One Terrorist", alien, no_item, 6, 7},
    {"Bio-Drone Terrorist", alien, no_item, 7, 7},
    {"Tentaculat Terrorist", alien, no_item, 8, 7},
    {"Triscene Terrorist", alien, no_item, 9, 7},
    {"Hallucinoid Terrorist", alien, no_item, 10, 7},
    {"Xarquid Terrorist", alien, no_item, 11, 7},
    {"(unused)", unused, item_not_checked, 0, 0},
};

namespace {

// Sonic Oscillator opens through all three sonic weapons and their clips.
// M.C. Disruptor, the story topics, M.C.-Lab, Ion Armor and The Latest
// Flying Sub need an interrogation.
constexpr prerequisite prerequisites[] = {
    {3, 0, 16},   {3, 0, 84},   {3, 1, 16},   {3, 1, 85},   {10, 0, 15},  {11, 0, 15},  {16, 0, 40},  {19, 0, 41},
    {19, 0, 15},  {25, 0, 50},  {26, 0, 19},  {26, 0, 61},  {27, 0, 26},  {28, 0, 27},  {28, 0, 79},  {29, 0, 0},
    {30, 0, 29},  {31, 0, 30},  {32, 0, 64},  {33, 0, 4},   {33, 0, 5},   {33, 0, 6},   {33, 0, 7},   {33, 0, 8},
    {33, 0, 9},   {34, 0, 10},  {34, 0, 11},  {35, 0, 32},  {36, 0, 33},  {37, 0, 34},  {38, 0, 28},  {39, 0, 3},
    {40, 0, 86},  {40, 1, 87},  {40, 2, 88},  {40, 3, 89},  {40, 4, 90},  {40, 5, 91},  {40, 6, 92},  {41, 0, 18},
    {56, 0, 69},  {56, 1, 70},  {56, 2, 71},  {56, 3, 72},  {56, 4, 73},  {56, 5, 74},  {56, 6, 75},  {56, 7, 76},
    {56, 8, 77},  {56, 9, 78},  {56, 10, 79}, {56, 11, 80}, {56, 12, 81}, {56, 13, 82}, {56, 14, 83}, {56, 15, 84},
    {56, 16, 85}, {56, 17, 86}, {56, 18, 87}, {56, 19, 88}, {56, 20, 89}, {56, 21, 90}, {56, 22, 91}, {56, 23, 92},
    {57, 0, 56},  {57, 0, 75},  {57, 1, 56},  {57, 1, 79},  {57, 2, 56},  {57, 2, 80},  {58, 0, 79},  {59, 0, 25},
    {60, 0, 17},  {60, 0, 59},  {60, 0, 87},  {61, 0, 60},  {61, 0, 18},  {62, 0, 29},  {63, 0, 30},  {64, 0, 31},
    {66, 0, 49},  {67, 0, 66},  {67, 0, 46},  {68, 0, 67},
};

// The three armed Coelacanth and Displacer entries need both the craft and
// the weapon topic.
constexpr topic_article articles[] = {
    {1, 34},   {2, 35},   {3, 36},   {4, 42},   {5, 43},   {6, 44},  {7, 45},   {8, 46},   {9, 47},   {10, 48},
    {11, 49},  {12, 50},  {13, 51},  {14, 52},  {15, 53},  {16, 54}, {17, 105}, {18, 106}, {19, 107}, {20, 108},
    {21, 109}, {22, 110}, {23, 111}, {24, 112}, {25, 113}, {26, 4},  {26, 13},  {26, 14},  {26, 15},  {27, 1},
    {28, 2},   {29, 24},  {30, 26},  {31, 28},  {32, 9},   {32, 13}, {33, 10},  {33, 14},  {34, 8},   {34, 15},
    {35, 64},  {36, 65},  {37, 66},  {38, 67},  {39, 68},  {40, 69}, {41, 70},  {45, 73},  {46, 75},  {47, 77},
    {48, 79},  {49, 81},  {50, 83},  {51, 85},  {52, 87},  {53, 89}, {54, 91},  {55, 93},  {56, 94},  {57, 95},
    {58, 96},  {59, 16},  {60, 17},  {61, 18},  {62, 25},  {63, 27}, {64, 29},  {66, 39},  {67, 40},  {68, 41},
};

// Rows are pairs of manufacture entry and topic, and an entry with several rows needs all of those
// topics, since there are no alternative ways here. Entry 14, Sonic Cannon, has {14, 4} and {14,
// 5}: the weapon and its clip must both be researched, and entry 15, the clip, needs the same two.
// Entry 42 has no row because it is the unused one, so finding no need must not be read as ready
// to build; the unused flag in the product table has to be tested as well.
constexpr product_need needs[] = {
    {0, 34},  {1, 32},  {2, 33},  {3, 34},  {4, 32},  {4, 26},  {5, 33},  {5, 26},  {6, 34},  {6, 26},
    {7, 34},  {7, 26},  {8, 29},  {9, 30},  {10, 31}, {11, 1},  {12, 2},  {13, 3},  {14, 4},  {14, 5},
    {15, 4},  {15, 5},  {16, 6},  {16, 7},  {17, 6},  {17, 7},  {18, 8},  {18, 9},  {19, 8},  {19, 9},
    {20, 10}, {20, 11}, {21, 10}, {21, 11}, {22, 12}, {22, 13}, {23, 12}, {23, 13}, {24, 14}, {25, 16},
    {26, 59}, {27, 60}, {28, 61}, {29, 25}, {30, 17}, {31, 18}, {32, 26}, {33, 27}, {34, 28}, {35, 62},
    {36, 63}, {37, 64}, {38, 66}, {39, 67}, {40, 68}, {41, 32},
};

}  // namespace

// A reader must group rows by topic and way together, because way numbers start again at 0 for
// each topic: {10, 0, 15} and {11, 0, 15} are neighbours but belong to different topics. Rows of
// one way are joined by "and", ways by "or". Topic 3 has way 0 with 16 and 84 and way 1 with 16
// and 85, so M.C. Reader plus either Tasoth interrogation opens it. Rows of a way must stay next
// to each other. The span takes its length from the array, so new rows need no count changed.
const std::span<const prerequisite> topic_prerequisites = prerequisites;
// Row order matters within a topic, since the first row is the entry named by the topic's own
// record: for topic 26 that is 4, and 13, 14 and 15 follow. Entry 13 is listed under topics 26 and
// 32, so researching 26 alone opens 4 but not 13. To decide whether an entry is open, the whole
// table has to be searched for it and not just the rows of one topic. Gauss Technology, the unused
// records and the live aliens have no row and open no entry.
const std::span<const topic_article> topic_articles = articles;
// The first number here is a manufacture entry, whereas in the two spans above it is a topic. {26,
// 59} means that entry 26, Plastic Aqua-Armor, needs topic 59, while {26, 4} among the articles
// means that topic 26 opens entry 4. The array is private to this file; the span, declared extern
// in the header, is how other files reach it, and it points into the array without copying it.
const std::span<const product_need> product_needs = needs;

// The row number is the entry number used in the needs table. Values of 200 and up are craft:
// Manta is 204, craft type 4, and Hammerhead 201, type 1. Smaller ones are store indexes, written
// in decimal although the research table uses hexadecimal, so Sonic Cannon's 49 is the same item
// as 0x31 there. The armours at 90 to 92 match armour_item_first and armour_types in edition.h.
// The last row's 0 is a filler, so test unused before treating produced as a store index.
const product_info product[product_count] = {
    {"P.W.T. Cannon", 3, false},
    {"Gauss Cannon", 4, false},
    {"Sonic Oscillator", 5, false},
    {"P.W.T. Ammo", 9, false},
    {"Coelacanth/Gauss", 12, false},
    {"Displacer/Sonic", 13, false},
    {"Displacer/P.W.T.", 14, false},
    {"P.W. Torpedo", 95, false},
    {"Gauss Pistol", 31, false},
    {"Gauss Rifle", 32, false},
    {"Heavy Gauss", 33, false},
    {"Particle Disturbance Sensor", 38, false},
    {"Medi-Kit", 39, false},
    {"M.C. Disruptor", 40, false},
    {"Sonic Cannon", 49, false},
    {"Cannon Power Clip", 50, false},
    {"Sonic-Blasta Rifle", 51, false},
    {"Blasta Power Clip", 52, false},
    {"Sonic Pistol", 53, false},
    {"Pistol Power Clip", 54, false},
    {"Disruptor Pulse Launcher", 55, false},
    {"Disruptor Ammo", 56, false},
    {"Thermal Shok Launcher", 57, false},
    {"Thermal Shok Bomb", 58, false},
    {"Sonic Pulser", 59, false},
    {"M.C. Reader", 61, false},
    {"Plastic Aqua-Armor", 90, false},
    {"Ion Armor", 91, false},
    {"Mag. Ion Armor", 92, false},
    {"Aqua Plastics", 88, false},
    {"Ion-Beam Accelerators", 80, false},
    {"Magnetic Navigation", 81, false},
    {"Manta", 204, false},
    {"Hammerhead", 201, false},
    {"Leviathan", 202, false},
    {"Gauss Pistol Clip", 62, false},
    {"Gauss Rifle Clip", 63, false},
    {"Heavy Gauss Clip", 64, false},
    {"Vibro Blade", 43, false},
    {"Thermic Lance", 44, false},
    {"Heavy Thermic Lance", 45, false},
    {"Gauss Cannon Ammo", 96, false},
    {"(unused)", 0, true},
};

// The sections as in UFO Defense; the sizes follow this game's entry list.
const int article_section_first[article_sections] = {0, 11, 16, 42, 55, 72, 94, 105, 114};

}  // namespace edition
