// RESEARCH.DAT (one record per topic: its static data and whether it is
// available or researched), PROJECT.DAT (per base the days left and the
// scientists on each topic) and UP.DAT (the UFOpaedia entries), with the
// rules of the research editor over spans of their records.
#pragma once

#include <span>

#include "editions/research_lists.h"
#include "gamedata/base.h"
#include "gamedata/records.h"
#include "gamedata/tie_result.h"

inline constexpr int research_topics = edition::research_topic_count;
inline constexpr int research_rec_size = 22;
inline constexpr int research_dat_size = research_rec_size * research_topics;

namespace research_ofs {
inline constexpr int cost = 0x00;        // uint16, scientist-days
inline constexpr int item = 0x02;        // uint8, store index of the item it needs, 0 = none
inline constexpr int race = 0x03;        // uint8, live aliens: containment race code
inline constexpr int rank = 0x04;        // uint8, live aliens: rank code
inline constexpr int section = 0x06;     // uint8, UFOpaedia section of its entry
inline constexpr int sub_index = 0x07;   // uint8, the entry's index inside the section
inline constexpr int points = 0x08;      // uint16, score
inline constexpr int researched = 0x0A;  // uint8, 1 = researched
inline constexpr int available = 0x12;   // uint8, 1 = the game may offer it
}  // namespace research_ofs

struct research_rec : rec_image<research_rec_size> {
    int cost() const { return i16(research_ofs::cost) & 0xFFFF; }
    int item() const { return u8(research_ofs::item); }
    int race() const { return u8(research_ofs::race); }
    int rank() const { return u8(research_ofs::rank); }
    int section() const { return u8(research_ofs::section); }
    int sub_index() const { return u8(research_ofs::sub_index); }
    int points() const { return i16(research_ofs::points) & 0xFFFF; }
    bool researched() const { return u8(research_ofs::researched) != 0; }
    void set_researched(bool v) { set_u8(research_ofs::researched, v); }
    bool available() const { return u8(research_ofs::available) != 0; }
    void set_available(bool v) { set_u8(research_ofs::available, v); }
};
static_assert(sizeof(research_rec) == research_rec_size);

// One block per BASE.DAT slot: the days left of every topic, then the
// scientists on it. Days 0: not being researched.
inline constexpr int project_blocks = base_records;
inline constexpr int project_days_ofs = 0;
inline constexpr int project_scientists_ofs = 2 * research_topics;
inline constexpr int project_block_size = 3 * research_topics;
inline constexpr int project_dat_size = project_block_size * project_blocks;
inline constexpr int max_days = 0xFFFF;

// Topics outside the list read as 0 and are never written.
struct project_block : rec_image<project_block_size> {
    int days(int topic) const;
    void set_days(int topic, int days);
    int scientists(int topic) const;
    void set_scientists(int topic, int scientists);
};
static_assert(sizeof(project_block) == project_block_size);

inline constexpr int article_entries = edition::article_count;
inline constexpr int article_rec_size = 12;
inline constexpr int up_dat_size = article_rec_size * article_entries;
inline constexpr int article_closed = 0;
inline constexpr int article_opened = 2;  // opened during the game
inline constexpr int article_open = 3;    // open from the start

namespace article_ofs {
inline constexpr int section = 0;    // uint8
inline constexpr int sub_index = 2;  // uint8
inline constexpr int status = 8;     // uint8
}  // namespace article_ofs

struct article_rec : rec_image<article_rec_size> {
    int section() const { return u8(article_ofs::section); }
    int sub_index() const { return u8(article_ofs::sub_index); }
    int status() const { return u8(article_ofs::status); }
    void set_status(int v) { set_u8(article_ofs::status, v); }
};
static_assert(sizeof(article_rec) == article_rec_size);

// The section of UFOpaedia entry 0 to articles - 1.
int article_section(int entry);

bool is_topic(int topic);
bool is_unused_topic(int topic);
bool is_live_alien_topic(int topic);

enum class topic_state { unknown, available, researched };
topic_state state_of(const research_rec &rec);

// Whether every way to the topic needs an interrogation: marking other
// topics researched never opens it, and only Alt-A does.
bool opens_only_by_interrogation(int topic);

// Whether every topic of the way is researched; a live alien never counts,
// and neither does the topic except (-1: none).
bool way_met(std::span<const research_rec> topics, int topic, int way, int except = -1);
// Whether some way of the topic is met without except.
bool some_way_met(std::span<const research_rec> topics, int topic, int except = -1);

// The blocks of PROJECT.DAT and BPROD.DAT follow the BASE.DAT slots; when a
// free slot lies below a used one the game may count only the bases there
// are, so which block is whose is not known.
bool blocks_follow_slots(std::span<const base_rec> bases);

// The first base block with days or scientists on the topic, or -1.
int base_researching(std::span<const project_block> projects, int topic);
// The first researched topic that has no way met without the topic, or -1.
// Nothing depends on a topic that is not researched or is a live alien.
int first_dependent(std::span<const research_rec> topics, int topic);

int scientists_at_work(const project_block &block);

// Alt-A: the topic available.
tie_result make_available(std::span<research_rec> topics, int topic);
// Alt-N: the topic neither researched nor available.
tie_result clear_topic(std::span<research_rec> topics, std::span<const project_block> projects, int topic);

// The days left and the scientists of a topic at the base in slot base;
// days 0 also takes the scientists off it.
tie_result set_project_days(std::span<const research_rec> topics, std::span<project_block> projects,
                            std::span<const base_rec> bases, int base, int topic, int days);
tie_result set_project_scientists(std::span<const research_rec> topics, std::span<project_block> projects,
                                  std::span<const base_rec> bases, int base, int topic, int scientists);
