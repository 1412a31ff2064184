// The research and manufacture files of an invented game: every record of
// RESEARCH.DAT, PROJECT.DAT, UP.DAT, PRODUCT.DAT and BPROD.DAT in memory,
// a fresh campaign to start from, and readers and writers of the files in a
// game directory.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/research_ties.h"
#include "support/fixture.h"

namespace fixture {

struct research_game {
    std::array<research_rec, research_topics> topics;
    std::array<project_block, project_blocks> projects;
    std::array<article_rec, article_entries> entries;
    std::array<product_rec, product_entries> products;
    std::array<bprod_block, bprod_blocks> production;

    research_files files() { return {topics, projects, entries, products}; }
};

// A campaign on its first day: the static bytes of topics, UFOpaedia
// entries and manufacture entries agree with the edition's lists (with
// invented costs, hours and sub-indexes), the topics that need nothing are
// available, every UFOpaedia entry is closed, every manufacture entry needs
// research, no base has a project. Bytes nothing interprets are the filler.
research_game fresh_research(uint32_t seed, filler fill = filler::random);

// A campaign under way, built from a fresh one by the ties: the topics
// that need nothing, Alien Alloys and the first corpse researched, the
// topic at 18 available and researched at base 0 by 20 scientists, entry
// 12 in production there with 10 engineers (5 to make, 1 made). Base 0
// must hold at least that many staff.
research_game campaign_research(uint32_t seed, filler fill = filler::random);
inline constexpr int campaign_project_topic = 18;
inline constexpr int campaign_product = 12;

// Where the files disagree with themselves, one text per fault: static
// bytes unlike the edition's lists, a manufacture entry buildable unless
// exactly its topics are researched, an entry closed whose topics are all
// researched, a researched topic not available, scientists on a topic with
// no days left. Empty for a game the game itself could have written.
std::vector<std::string> research_faults(const research_game &g);

// The topics a fresh campaign has available: ordinary topics that need no
// item and no other topic.
bool is_start_topic(int topic);

// The five files by their place among them, from the first one's index in
// the registry on: names and the bytes of each as research_game holds it.
enum research_pos { research_pos, project_pos, up_pos, product_pos, bprod_pos };
inline constexpr int research_dat_count = 5;
static_assert(research_dat + research_dat_count - 1 == bprod_dat);
const char *research_file_name(int file);
std::vector<uint8_t> research_image(const research_game &g, int file);

// Writes the five files into dir (which must exist); false when one cannot
// be written.
bool write_research(const research_game &g, const std::string &dir);
// The bytes of a file of dir as named, empty when it is missing.
std::vector<uint8_t> read_bytes(const std::string &dir, const char *name);
// The five files of dir; missing or short files leave zeros.
research_game read_research(const std::string &dir);

}  // namespace fixture
