/*
 * Carries a finished topic through the research, project, UFOpaedia and manufacture records,
 * compares the fixed bytes of three of those files with the edition's lists, and tests staff
 * counts against the work in hand. Marking makes its checks first, then writes the topic's own
 * record before the three opening helpers run, since each re-reads the researched flags to decide
 * what opens. The byte check goes file by file and stops at the first record that differs.
 */
#include "gamedata/research_ties.h"

// Sizes are settled up front so that the later loops can index the spans by topic or entry without
// bounds checks.
static tie_result missing_file(const research_files &files)
{
    if (files.topics.size() != size_t(research_topics))
        return tie_result::no_research_file;
    if (files.projects.size() != size_t(project_blocks))
        return tie_result::no_project_file;
    if (files.entries.size() != size_t(article_entries))
        return tie_result::no_article_file;
    if (files.products.size() != size_t(product_entries))
        return tie_result::no_product_file;
    return tie_result::done;
}

// Whether every topic listed for a UFOpaedia or manufacture entry is
// researched.
template <typename Row>
static bool all_researched(std::span<const research_rec> topics, std::span<const Row> rows, int entry)
{
    // An entry with no rows would count as met; the callers take the entry from a row of the same
    // list, so at least one topic is tested.
    for (const Row &r : rows) {
        if (r.entry == entry && !topics[r.topic].researched())
            return false;
    }
    return true;
}

static void open_articles(const research_files &files, int topic)
{
    for (const auto &a : edition::topic_articles) {
        article_rec &entry = files.entries[a.entry];
        // Only a closed entry changes, so one open from the start keeps its 3 instead of dropping
        // to 2.
        if (a.topic == topic && all_researched(files.topics, edition::topic_articles, a.entry) &&
            entry.status() == article_closed)
            entry.set_status(article_opened);
    }
}

static void open_products(const research_files &files, int topic)
{
    for (const auto &p : edition::product_needs) {
        product_rec &entry = files.products[p.entry];
        if (p.topic == topic && all_researched(files.topics, edition::product_needs, p.entry) && !entry.buildable())
            entry.set_buildable();
    }
}

static void open_topics(const research_files &files, int topic)
{
    // One pass is enough: this sets only available flags, while a way is met by researched ones,
    // so a topic opened here opens no further topic.
    for (const auto &p : edition::topic_prerequisites) {
        research_rec &opened = files.topics[p.topic];
        // Only ways that include this topic are tested, as its flag is the only one that has just
        // changed.
        if (p.needs == topic && !opened.available() && way_met(files.topics, p.topic, p.way))
            opened.set_available(true);
    }
}

tie_result mark_researched(const research_files &files, int topic)
{
    const tie_result missing = missing_file(files);
    if (missing != tie_result::done)
        return missing;
    if (!is_topic(topic))
        return tie_result::out_of_range;
    if (is_unused_topic(topic))
        return tie_result::unused_topic;
    if (is_live_alien_topic(topic))
        return tie_result::live_alien;
    research_rec &rec = files.topics[topic];
    if (!rec.researched())
        rec.set_researched(true);
    if (!rec.available())
        rec.set_available(true);
    for (project_block &block : files.projects) {
        if (block.days(topic) != 0)
            block.set_days(topic, 0);
        if (block.scientists(topic) != 0)
            block.set_scientists(topic, 0);
    }
    // The researched flag must be set by now; otherwise the helpers would find this very topic
    // missing and open nothing.
    open_articles(files, topic);
    open_products(files, topic);
    open_topics(files, topic);
    return tie_result::done;
}

// The entry a topic's own record names: its first listed one, or -1.
static int named_article(int topic)
{
    for (const auto &a : edition::topic_articles) {
        if (a.topic == topic)
            return a.entry;
    }
    return -1;
}

static int research_disagreement(std::span<const research_rec> topics)
{
    for (int t = 0; t < research_topics; ++t) {
        const edition::topic_info &info = edition::research_topic[t];
        const research_rec &rec = topics[t];
        if (info.kind == edition::topic_kind::unused)
            continue;
        if (info.item != edition::item_not_checked && rec.item() != info.item)
            return t;
        // Race is compared for every used topic, rank only for live aliens.
        if (rec.race() != info.race || (info.kind == edition::topic_kind::live_alien && rec.rank() != info.rank))
            return t;
        const int entry = named_article(t);
        if (entry >= 0 && rec.section() != article_section(entry))
            return t;
    }
    return -1;
}

static int article_disagreement(std::span<const article_rec> entries, std::span<const research_rec> topics)
{
    for (int e = 0; e < article_entries; ++e) {
        if (entries[e].section() != article_section(e))
            return e;
    }
    // The sections need UP.DAT alone, but the sub-indexes come from the topics; without a full set
    // of those, the entries pass on their sections.
    if (topics.size() != size_t(research_topics))
        return -1;
    for (int t = 0; t < research_topics; ++t) {
        const int entry = named_article(t);
        if (entry >= 0 && !is_unused_topic(t) && entries[entry].sub_index() != topics[t].sub_index())
            return entry;
    }
    return -1;
}

static int product_disagreement(std::span<const product_rec> entries)
{
    for (int e = 0; e < product_entries; ++e) {
        if (!edition::product[e].unused && entries[e].produced() != edition::product[e].produced)
            return e;
    }
    return -1;
}

static_disagreement check_static_bytes(std::span<const research_rec> topics, std::span<const article_rec> entries,
                                       std::span<const product_rec> makes)
{
    // A file of the wrong size is skipped without a report, so a result of none can also mean that
    // nothing was compared.
    if (topics.size() == size_t(research_topics)) {
        if (const int t = research_disagreement(topics); t >= 0)
            return {research_file::research, t};
    }
    if (entries.size() == size_t(article_entries)) {
        if (const int e = article_disagreement(entries, topics); e >= 0)
            return {research_file::up, e};
    }
    if (makes.size() == size_t(product_entries)) {
        if (const int e = product_disagreement(makes); e >= 0)
            return {research_file::product, e};
    }
    return {research_file::none, -1};
}

tie_result staff_counts_allowed(const project_block &projects, const bprod_block &production, int scientists,
                                int engineers)
{
    // Equal counts pass: with 10 scientists at work, 10 is allowed and 9 refused. When both staffs
    // are short, the scientists' result is returned.
    if (scientists < scientists_at_work(projects))
        return tie_result::scientists_at_work;
    if (engineers < engineers_at_work(production))
        return tie_result::engineers_at_work;
    return tie_result::done;
}
