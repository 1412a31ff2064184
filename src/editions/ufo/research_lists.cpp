// Research topics, manufacture entries and the research tree of X-COM: UFO
// Defense in file order.
#include "editions/research_lists.h"

namespace edition {

namespace {
// Describes the research tree as flat tables that refer to each other by position. A row number in
// research_topic is the topic number used by prerequisites, articles and needs, and a row number
// in product is the product number used by needs. Research leads from finished topics through
// prerequisites to new topics, through articles to encyclopedia entries and through needs to
// manufacture. Inserting or moving a row in research_topic or product therefore means renumbering
// every later reference. The link tables stay private to this file and are handed out as spans at
// its end.
constexpr topic_kind ordinary = topic_kind::ordinary;
// Rows of this kind carry a race and a rank in the last two fields, and no item. The other kinds
// have 0 in both, which is free to mean none because races and ranks count from 1 here.
constexpr topic_kind alien = topic_kind::live_alien;
// Rows of this kind keep their places so that the numbers after them stay right: they are topics
// 42 to 44, and Sectoid Corpse must remain 45. No link table mentions them, and they alone use
// item_not_checked instead of no_item.
constexpr topic_kind unused = topic_kind::unused;
}  // namespace

// The third field is an item number, the index into inv_name written in hex: Heavy Plasma has 0x31
// = 49, and the corpses run from 0x41 = 65 to 0x4B = 75. UFO Construction has no_item although
// inv_name lists an item of that name at 82; it depends on four other topics instead. Race and
// rank are the indexes of alien_race and alien_rank plus one: Snakeman Medic has 2, 4 for race
// index 1 and rank index 3. The live aliens fill topics 62 to 95 without a gap.
const topic_info research_topic[research_topic_count] = {
    {"Laser Weapons", ordinary, no_item, 0, 0},
    {"Motion Scanner", ordinary, no_item, 0, 0},
    {"Medi-Kit", ordinary, no_item, 0, 0},
    {"Psi-Amp", ordinary, no_item, 0, 0},
    {"Heavy Plasma", ordinary, 0x31, 0, 0},
    {"Heavy Plasma Clip", ordinary, 0x32, 0, 0},
    {"Plasma Rifle", ordinary, 0x33, 0, 0},
    {"Plasma Rifle Clip", ordinary, 0x34, 0, 0},
    {"Plasma Pistol", ordinary, 0x35, 0, 0},
    {"Plasma Pistol Clip", ordinary, 0x36, 0, 0},
    {"Blaster Launcher", ordinary, 0x37, 0, 0},
    {"Blaster Bomb", ordinary, 0x38, 0, 0},
    {"Small Launcher", ordinary, 0x39, 0, 0},
    {"Stun Bomb", ordinary, 0x3A, 0, 0},
    {"Alien Grenade", ordinary, 0x3B, 0, 0},
    {"Elerium-115", ordinary, 0x3C, 0, 0},
    {"Mind Probe", ordinary, 0x3D, 0, 0},
    {"UFO Power Source", ordinary, 0x50, 0, 0},
    {"UFO Navigation", ordinary, 0x51, 0, 0},
    {"UFO Construction", ordinary, no_item, 0, 0},
    {"Alien Food", ordinary, 0x53, 0, 0},
    {"Alien Reproduction", ordinary, 0x54, 0, 0},
    {"Alien Entertainment", ordinary, 0x55, 0, 0},
    {"Alien Surgery", ordinary, 0x56, 0, 0},
    {"Examination Room", ordinary, 0x57, 0, 0},
    {"Alien Alloys", ordinary, 0x58, 0, 0},
    {"New Fighter Craft", ordinary, no_item, 0, 0},
    {"New Fighter-Transporter", ordinary, no_item, 0, 0},
    {"Ultimate Craft", ordinary, no_item, 0, 0},
    {"Laser Pistol", ordinary, no_item, 0, 0},
    {"Laser Rifle", ordinary, no_item, 0, 0},
    {"Heavy Laser", ordinary, no_item, 0, 0},
    {"Laser Cannon", ordinary, no_item, 0, 0},
    {"Plasma Cannon", ordinary, no_item, 0, 0},
    {"Fusion Missile", ordinary, no_item, 0, 0},
    {"Laser Defense", ordinary, no_item, 0, 0},
    {"Plasma Defense", ordinary, no_item, 0, 0},
    {"Fusion Defense", ordinary, no_item, 0, 0},
    {"Grav Shield", ordinary, no_item, 0, 0},
    {"Mind Shield", ordinary, no_item, 0, 0},
    {"Psi-Lab", ordinary, no_item, 0, 0},
    {"Hyper-wave Decoder", ordinary, no_item, 0, 0},
    // Tank topics the game never offers.
    {"Tank/Laser Cannon", unused, item_not_checked, 0, 0},
    {"Plasma Hovertank", unused, item_not_checked, 0, 0},
    {"Launcher Hovertank", unused, item_not_checked, 0, 0},
    {"Sectoid Corpse", ordinary, 0x41, 0, 0},
    {"Snakeman Corpse", ordinary, 0x42, 0, 0},
    {"Ethereal Corpse", ordinary, 0x43, 0, 0},
    {"Muton Corpse", ordinary, 0x44, 0, 0},
    {"Floater Corpse", ordinary, 0x45, 0, 0},
    {"Celatid Corpse", ordinary, 0x46, 0, 0},
    {"Silacoid Corpse", ordinary, 0x47, 0, 0},
    {"Chryssalid Corpse", ordinary, 0x48, 0, 0},
    {"Reaper Corpse", ordinary, 0x49, 0, 0},
    {"Sectopod Corpse", ordinary, 0x4A, 0, 0},
    {"Cyberdisc Corpse", ordinary, 0x4B, 0, 0},
    {"Alien Origins", ordinary, no_item, 0, 0},
    {"The Martian Solution", ordinary, no_item, 0, 0},
    {"Cydonia or Bust", ordinary, no_item, 0, 0},
    {"Personal Armor", ordinary, no_item, 0, 0},
    {"Power Suit", ordinary, no_item, 0, 0},
    {"Flying Suit", ordinary, no_item, 0, 0},
    {"Sectoid Commander", alien, no_item, 1, 1},
    {"Sectoid Leader", alien, no_item, 1, 2},
    {"Sectoid Engineer", alien, no_item, 1, 3},
    {"Sectoid Medic", alien, no_item, 1, 4},
    {"Sectoid Navigator", alien, no_item, 1, 5},
    {"Sectoid Soldier", alien, no_item, 1, 6},
    {"Snakeman Commander", alien, no_item, 2, 1},
    {"Snakeman Leader", alien, no_item, 2, 2},
    {"Snakeman Engineer", alien, no_item, 2, 3},
    {"Snakeman Medic", alien, no_item, 2, 4},
    {"Snakeman Navigator", alien, no_item, 2, 5},
    {"Snakeman Soldier", alien, no_item, 2, 6},
    {"Ethereal Commander", alien, no_item, 3, 1},
    {"Ethereal Leader", alien, no_item, 3, 2},
    {"Ethereal Engineer", alien, no_item, 3, 3},
    {"Ethereal Medic", alien, no_item, 3, 4},
    {"Ethereal Navigator", alien, no_item, 3, 5},
    {"Ethereal Soldier", alien, no_item, 3, 6},
    {"Muton Commander", alien, no_item, 4, 1},
    {"Muton Leader", alien, no_item, 4, 2},
    {"Muton Engineer", alien, no_item, 4, 3},
    {"Muton Medic", alien, no_item, 4, 4},
    {"Muton Navigator", alien, no_item, 4, 5},
    {"Muton Soldier", alien, no_item, 4, 6},
    {"Floater Commander", alien, no_item, 5, 1},
    {"Floater Leader", alien, no_item, 5, 2},
    {"Floater Engineer", alien, no_item, 5, 3},
    {"Floater Medic", alien, no_item, 5, 4},
    {"Floater Navigator", alien, no_item, 5, 5},
    {"Floater Soldier", alien, no_item, 5, 6},
    {"Celatid Terrorist", alien, no_item, 6, 7},
    {"Silacoid Terrorist", alien, no_item, 7, 7},
    {"Chryssalid Terrorist", alien, no_item, 8, 7},
    {"Reaper Terrorist", alien, no_item, 9, 7},
};

namespace {

// Plasma Cannon opens through either pair of plasma weapon and clip. The
// story and psionic topics open only through interrogations.
constexpr prerequisite prerequisites[] = {
    {3, 0, 40},   {19, 0, 25},  {19, 0, 15},  {19, 0, 17},  {19, 0, 18},  {26, 0, 19},  {27, 0, 26},  {28, 0, 27},
    {29, 0, 0},   {30, 0, 29},  {31, 0, 30},  {32, 0, 31},  {33, 0, 4},   {33, 0, 5},   {33, 1, 6},   {33, 1, 7},
    {34, 0, 10},  {34, 0, 11},  {35, 0, 32},  {36, 0, 33},  {37, 0, 34},  {38, 0, 27},  {39, 0, 40},  {40, 0, 62},
    {40, 1, 63},  {40, 2, 74},  {40, 3, 75},  {40, 4, 79},  {41, 0, 66},  {41, 1, 72},  {41, 2, 84},  {41, 3, 90},
    {56, 0, 62},  {56, 1, 63},  {56, 2, 64},  {56, 3, 65},  {56, 4, 66},  {56, 5, 67},  {56, 6, 68},  {56, 7, 69},
    {56, 8, 70},  {56, 9, 71},  {56, 10, 72}, {56, 11, 73}, {56, 12, 74}, {56, 13, 75}, {56, 14, 76}, {56, 15, 77},
    {56, 16, 78}, {56, 17, 79}, {56, 18, 80}, {56, 19, 81}, {56, 20, 82}, {56, 21, 83}, {56, 22, 84}, {56, 23, 85},
    {56, 24, 86}, {56, 25, 87}, {56, 26, 88}, {56, 27, 89}, {56, 28, 90}, {56, 29, 91}, {56, 30, 92}, {56, 31, 93},
    {56, 32, 94}, {56, 33, 95}, {57, 0, 56},  {57, 0, 62},  {57, 1, 56},  {57, 1, 63},  {57, 2, 56},  {57, 2, 68},
    {57, 3, 56},  {57, 3, 69},  {57, 4, 56},  {57, 4, 74},  {57, 5, 56},  {57, 5, 75},  {57, 6, 56},  {57, 6, 86},
    {57, 7, 56},  {57, 7, 87},  {58, 0, 62},  {58, 1, 68},  {58, 2, 74},  {58, 3, 86},  {59, 0, 25},  {60, 0, 15},
    {60, 0, 17},  {60, 0, 59},  {61, 0, 60},  {61, 0, 18},
};

// The two hovertank entries need both the craft and the weapon topic.
constexpr topic_article articles[] = {
    {1, 31},   {2, 32},   {3, 33},   {4, 36},   {5, 37},   {6, 38},   {7, 39},   {8, 40},  {9, 41},
    {10, 42},  {11, 43},  {12, 44},  {13, 45},  {14, 46},  {15, 47},  {16, 48},  {17, 99}, {18, 100},
    {19, 101}, {20, 102}, {21, 103}, {22, 104}, {23, 105}, {24, 106}, {25, 107}, {26, 4},  {26, 14},
    {26, 15},  {27, 1},   {28, 2},   {29, 24},  {30, 25},  {31, 26},  {32, 9},   {32, 13}, {33, 10},
    {33, 14},  {34, 8},   {34, 15},  {35, 58},  {36, 59},  {37, 60},  {38, 61},  {39, 62}, {40, 63},
    {41, 64},  {45, 67},  {46, 69},  {47, 71},  {48, 73},  {49, 75},  {50, 77},  {51, 79}, {52, 81},
    {53, 83},  {54, 85},  {55, 87},  {56, 88},  {57, 89},  {58, 90},  {59, 16},  {60, 17}, {61, 18},
};

// Pairs of product number and topic number. A product with several rows needs all of those topics,
// as there is no group number to express a choice: product 5, Hovertank/Plasma, needs topic 33,
// Plasma Cannon, and topic 26, New Fighter Craft. Alien guns that take a clip need the topic of
// the clip as well, while the clip needs only its own: Heavy Plasma, product 14, has topics 4 and
// 5, its clip only 5.
constexpr product_need needs[] = {
    {0, 34},  {1, 32},  {2, 33},  {3, 34},  {4, 32},  {5, 33},  {5, 26},  {6, 34},  {6, 26},  {7, 34},  {7, 26},
    {8, 29},  {9, 30},  {10, 31}, {11, 1},  {12, 2},  {13, 3},  {14, 4},  {14, 5},  {15, 5},  {16, 6},  {16, 7},
    {17, 7},  {18, 8},  {18, 9},  {19, 9},  {20, 10}, {20, 11}, {21, 11}, {22, 12}, {22, 13}, {23, 13}, {24, 14},
    {25, 16}, {26, 59}, {27, 60}, {28, 61}, {29, 25}, {30, 17}, {31, 18}, {32, 26}, {33, 27}, {34, 28},
};

}  // namespace

// Each row holds a topic, a group and a topic required by that group. All rows of one group must
// be met, and any one complete group opens the topic. Topic 33 has group 0 with topics 4 and 5 and
// group 1 with 6 and 7, so a Plasma Rifle and its clip are enough. Alien Origins, topic 56, has 34
// groups of one row, where group g asks for topic 62 + g, so any single live alien will do. A
// topic without a row, such as Motion Scanner, waits for no other topic.
const std::span<const prerequisite> topic_prerequisites = prerequisites;
// Rows pair a topic with an article. One topic may open several articles, as 26 opens 4, 14 and
// 15. An article that occurs twice needs both topics: 14 needs 26 and 33, and 15 needs 26 and 34.
// Code that handles one row at a time must look for the second row before it shows either of these
// two.
const std::span<const topic_article> topic_articles = articles;
// The span takes its length from the array, so a new row in needs requires no count to be updated.
// It only points to the rows, which stay valid because the array lives as long as the program.
const std::span<const product_need> product_needs = needs;

// The number after the name says what is made. Below 96 it is an index into inv_name: HWP Fusion
// Bomb is item 95. The three craft use 200 plus the index into ship_name: Firestorm is 200 + 4 =
// 204, and Lightning and Avenger are 201 and 202. Such a value must be told apart before inv_name
// is indexed, as it lies far beyond the end of that table. Compare by number and not by name,
// since clips are indented with two spaces in inv_name but not here.
const product_info product[product_count] = {
    {"Fusion Ball Launcher", 3, false},
    {"Laser Cannon", 4, false},
    {"Plasma Beam", 5, false},
    {"Fusion Ball", 9, false},
    {"Tank/Laser Cannon", 12, false},
    {"Hovertank/Plasma", 13, false},
    {"Hovertank/Launcher", 14, false},
    {"HWP Fusion Bomb", 95, false},
    {"Laser Pistol", 31, false},
    {"Laser Rifle", 32, false},
    {"Heavy Laser", 33, false},
    {"Motion Scanner", 38, false},
    {"Medi-Kit", 39, false},
    {"Psi-Amp", 40, false},
    {"Heavy Plasma", 49, false},
    {"Heavy Plasma Clip", 50, false},
    {"Plasma Rifle", 51, false},
    {"Plasma Rifle Clip", 52, false},
    {"Plasma Pistol", 53, false},
    {"Plasma Pistol Clip", 54, false},
    {"Blaster Launcher", 55, false},
    {"Blaster Bomb", 56, false},
    {"Small Launcher", 57, false},
    {"Stun Bomb", 58, false},
    {"Alien Grenade", 59, false},
    {"Mind Probe", 61, false},
    {"Personal Armor", 90, false},
    {"Power Suit", 91, false},
    {"Flying Suit", 92, false},
    {"Alien Alloys", 88, false},
    {"UFO Power Source", 80, false},
    {"UFO Navigation", 81, false},
    {"Firestorm", 204, false},
    {"Lightning", 201, false},
    {"Avenger", 202, false},
};

// First article number of each section, in rising order. A section runs up to the start of the
// next one: article 14 lies in section 1, because 11 <= 14 < 16. The last entry has no successor,
// so a search must not read past it for an upper bound. The highest number in articles is 107,
// which falls in the section that starts at 99.
const int article_section_first[article_sections] = {0, 11, 16, 36, 49, 66, 88, 99, 108};

}  // namespace edition
