/*
 * Answers questions about the topic tree and applies the research edits. The tree is a flat list
 * of prerequisite rows: rows with the same topic and way must all hold together, while different
 * ways of one topic are alternatives. The clearing edit uses these queries to protect topics that
 * rest on the one being cleared. The project edits share the gate project_editable, and a topic
 * needs days at a base before scientists can be assigned.
 */
#include "gamedata/research.h"

// The mask undoes the sign extension of i16, so days run from 0 to 65535.
int project_block::days(int topic) const { return is_topic(topic) ? i16(project_days_ofs + 2 * topic) & 0xFFFF : 0; }

void project_block::set_days(int topic, int days)
{
    if (is_topic(topic))
        set_i16(project_days_ofs + 2 * topic, days);
}

int project_block::scientists(int topic) const { return is_topic(topic) ? u8(project_scientists_ofs + topic) : 0; }

void project_block::set_scientists(int topic, int scientists)
{
    if (is_topic(topic))
        set_u8(project_scientists_ofs + topic, scientists);
}

// The loop does not stop at a match: the last section that starts at or before the entry wins. An
// entry before the start of every section gives -1, as does one past the list.
int article_section(int entry)
{
    int section = -1;
    for (int s = 0; s < edition::article_sections; ++s) {
        if (edition::article_section_first[s] <= entry)
            section = s;
    }
    return entry < article_entries ? section : -1;
}

bool is_topic(int topic) { return topic >= 0 && topic < research_topics; }

bool is_unused_topic(int topic)
{
    return is_topic(topic) && edition::research_topic[topic].kind == edition::topic_kind::unused;
}

bool is_live_alien_topic(int topic)
{
    return is_topic(topic) && edition::research_topic[topic].kind == edition::topic_kind::live_alien;
}

// Researched is tested first, so a record with both flags set counts as researched.
topic_state state_of(const research_rec &rec)
{
    if (rec.researched())
        return topic_state::researched;
    return rec.available() ? topic_state::available : topic_state::unknown;
}

static bool way_has_live_alien(int topic, int way)
{
    for (const auto &p : edition::topic_prerequisites) {
        if (p.topic == topic && p.way == way && is_live_alien_topic(p.needs))
            return true;
    }
    return false;
}

// True when each way to the topic includes a live alien. One way without such a need makes it
// false, and so does a topic with no prerequisite rows, which any guards against.
bool opens_only_by_interrogation(int topic)
{
    bool any = false;
    for (const auto &p : edition::topic_prerequisites) {
        if (p.topic != topic)
            continue;
        if (!way_has_live_alien(topic, p.way))
            return false;
        any = true;
    }
    return any;
}

// Live alien topics never count, even if their record is marked researched, so a way that needs
// one is never met. The topic passed as except is treated as not researched, which lets a caller
// try out its removal.
static bool counts_researched(std::span<const research_rec> topics, int topic, int except)
{
    return topic != except && !is_live_alien_topic(topic) && size_t(topic) < topics.size() &&
           topics[topic].researched();
}

bool way_met(std::span<const research_rec> topics, int topic, int way, int except)
{
    // Tells a way whose needs are all met from a way that has no rows; the latter is not met.
    bool any = false;
    for (const auto &p : edition::topic_prerequisites) {
        if (p.topic != topic || p.way != way)
            continue;
        if (!counts_researched(topics, p.needs, except))
            return false;
        any = true;
    }
    return any;
}

bool some_way_met(std::span<const research_rec> topics, int topic, int except)
{
    // A way with several rows may be tested several times, which costs time but does not change
    // the answer.
    for (const auto &p : edition::topic_prerequisites) {
        if (p.topic == topic && way_met(topics, topic, p.way, except))
            return true;
    }
    return false;
}

static bool needs_topic(int topic, int needed)
{
    for (const auto &p : edition::topic_prerequisites) {
        if (p.topic == topic && p.needs == needed)
            return true;
    }
    return false;
}

// Used slots must come before free ones. Used, used, free passes; used, free, used fails, because
// then a block's number may not match its base's slot. No bases at all passes.
bool blocks_follow_slots(std::span<const base_rec> bases)
{
    bool free_below = false;
    for (const auto &b : bases) {
        if (!isvalid_base(b))
            free_below = true;
        else if (free_below)
            return false;
    }
    return true;
}

int base_researching(std::span<const project_block> projects, int topic)
{
    // Either value is enough to count, and the lowest block wins. A topic outside the list reads
    // as 0 everywhere and so gives -1.
    for (size_t b = 0; b < projects.size(); ++b) {
        if (projects[b].days(topic) != 0 || projects[b].scientists(topic) != 0)
            return int(b);
    }
    return -1;
}

int first_dependent(std::span<const research_rec> topics, int topic)
{
    // A topic that is not researched, or is a live alien, supports nothing in way_met, so nothing
    // can depend on it.
    if (!is_topic(topic) || size_t(topic) >= topics.size() || is_live_alien_topic(topic) || !topics[topic].researched())
        return -1;
    // Passes the topic as except to see what would lose its support. If t can be reached by way 0
    // through this topic or by way 1 without it, a fully researched way 1 keeps t off the result.
    // Only direct needs are examined.
    for (int t = 0; t < int(topics.size()); ++t) {
        if (topics[t].researched() && needs_topic(t, topic) && !some_way_met(topics, t, topic))
            return t;
    }
    return -1;
}

int scientists_at_work(const project_block &block)
{
    int sum = 0;
    for (int t = 0; t < research_topics; ++t)
        sum += block.scientists(t);
    return sum;
}

static bool whole_research(std::span<const research_rec> topics) { return topics.size() == size_t(research_topics); }
static bool whole_projects(std::span<const project_block> projects)
{
    return projects.size() == size_t(project_blocks);
}

tie_result make_available(std::span<research_rec> topics, int topic)
{
    // The full size is required so that a valid topic number is also a valid index into the span.
    if (!whole_research(topics))
        return tie_result::no_research_file;
    if (!is_topic(topic))
        return tie_result::out_of_range;
    if (is_unused_topic(topic))
        return tie_result::unused_topic;
    if (!topics[topic].available())
        topics[topic].set_available(true);
    return tie_result::done;
}

tie_result clear_topic(std::span<research_rec> topics, std::span<const project_block> projects, int topic)
{
    if (!whole_research(topics))
        return tie_result::no_research_file;
    if (!whole_projects(projects))
        return tie_result::no_project_file;
    if (!is_topic(topic))
        return tie_result::out_of_range;
    if (is_unused_topic(topic))
        return tie_result::unused_topic;
    // Both checks must run before the flags are cleared: first_dependent returns -1 for a topic no
    // longer marked researched and would then let the edit through.
    if (base_researching(projects, topic) >= 0)
        return tie_result::base_researching;
    if (first_dependent(topics, topic) >= 0)
        return tie_result::topic_depends;
    if (topics[topic].researched())
        topics[topic].set_researched(false);
    if (topics[topic].available())
        topics[topic].set_available(false);
    return tie_result::done;
}

// What a days or scientists edit at a base needs before its value is looked at.
static tie_result project_editable(std::span<const research_rec> topics, std::span<const project_block> projects,
                                   std::span<const base_rec> bases, int base, int topic)
{
    if (!whole_research(topics))
        return tie_result::no_research_file;
    if (!whole_projects(projects))
        return tie_result::no_project_file;
    // Guards the direct indexing of topics and bases below, and of projects in the callers.
    if (!is_topic(topic) || base < 0 || base >= int(bases.size()) || base >= project_blocks)
        return tie_result::out_of_range;
    if (is_unused_topic(topic))
        return tie_result::unused_topic;
    if (!isvalid_base(bases[base]))
        return tie_result::no_base;
    if (!blocks_follow_slots(bases))
        return tie_result::block_order_unknown;
    // Tested before availability, so a finished topic is reported as such whatever its available
    // flag says.
    if (topics[topic].researched())
        return tie_result::already_researched;
    if (!topics[topic].available())
        return tie_result::not_available;
    return tie_result::done;
}

tie_result set_project_days(std::span<const research_rec> topics, std::span<project_block> projects,
                            std::span<const base_rec> bases, int base, int topic, int days)
{
    const tie_result gate = project_editable(topics, projects, bases, base, topic);
    if (gate != tie_result::done)
        return gate;
    if (days < 0 || days > max_days)
        return tie_result::out_of_range;
    project_block &block = projects[base];
    if (block.days(topic) != days)
        block.set_days(topic, days);
    // Keeps the rule that set_project_scientists enforces, no scientists without days, and frees
    // them for other topics at the base.
    if (days == 0 && block.scientists(topic) != 0)
        block.set_scientists(topic, 0);
    return tie_result::done;
}

tie_result set_project_scientists(std::span<const research_rec> topics, std::span<project_block> projects,
                                  std::span<const base_rec> bases, int base, int topic, int scientists)
{
    const tie_result gate = project_editable(topics, projects, bases, base, topic);
    if (gate != tie_result::done)
        return gate;
    project_block &block = projects[base];
    if (scientists < 0)
        return tie_result::out_of_range;
    // Zero scientists pass even without days, so an assignment can still be removed.
    if (scientists > 0 && block.days(topic) == 0)
        return tie_result::no_days;
    // Scientists already on this topic count as free, since the new number replaces theirs. With
    // 30 at the base, 25 at work and 5 of those here, free is 30 - (25 - 5) = 10.
    const int free = bases[base].scientists() - (scientists_at_work(block) - block.scientists(topic));
    if (scientists > free)
        return tie_result::too_few_scientists;
    if (block.scientists(topic) != scientists)
        block.set_scientists(topic, scientists);
    return tie_result::done;
}
