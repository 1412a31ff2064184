// The research topics and manufacture entries of the edition in the order
// of RESEARCH.DAT and PRODUCT.DAT, with the research tree: what opens each
// topic, which UFOpaedia entries and manufacture entries a topic opens.
// Each edition's folder defines the tables (research_lists.cpp); the names
// are the ones the game shows.
#pragma once

#include <span>

#include "profile.h"

namespace edition {

inline constexpr int research_topic_count = is_tftd ? 94 : 96;
inline constexpr int article_count = is_tftd ? 122 : 116;
inline constexpr int product_count = is_tftd ? 43 : 35;
inline constexpr int article_sections = 9;

enum class topic_kind {
    ordinary,
    live_alien,  // an interrogation: the game never marks it researched
    unused,      // a record the game never offers
};

// The store item a topic needs at the base before the game offers it.
inline constexpr int no_item = 0;
inline constexpr int item_not_checked = -1;  // not known for this record

struct topic_info {
    const char *name;
    topic_kind kind;
    int item;  // BASE.DAT store index, no_item or item_not_checked
    int race;  // live aliens: containment race and rank codes; else 0
    int rank;
};

// A topic becomes available when every topic of one of its ways is
// researched; a topic with no way is available from the start or offered
// when its item is at the base. A way is a run of rows with one way number.
struct prerequisite {
    int topic;
    int way;
    int needs;
};

// A UFOpaedia entry a topic opens; an entry listed under several topics
// opens when all of them are researched. The first row of a topic is the
// entry its own record names.
struct topic_article {
    int topic;
    int entry;
};

struct product_info {
    const char *name;
    int produced;  // BASE.DAT store index, or 200 + craft type
    bool unused;
};

// A topic a manufacture entry needs researched before it can be built.
struct product_need {
    int entry;
    int topic;
};

extern const topic_info research_topic[research_topic_count];
extern const std::span<const prerequisite> topic_prerequisites;
extern const std::span<const topic_article> topic_articles;
extern const product_info product[product_count];
extern const std::span<const product_need> product_needs;

// The first UFOpaedia entry of each section; the file runs through the
// sections in order.
extern const int article_section_first[article_sections];

}  // namespace edition
