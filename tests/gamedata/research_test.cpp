/*
 * Checks the research records, the edition's fixed topic and article lists, and the functions that
 * edit topics and projects. Layout tests compare fields with raw byte offsets; list tests walk the
 * tables for broken rows. The rules tests build on a fixture of two staffed bases: a topic is made
 * available, then given days in a base's project block, and scientists can be set after that.
 * Edits answer with a tie_result that says why one was refused.
 */
#include "gamedata/research.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/research_fixture.h"

namespace {

constexpr bool tftd = edition::is_tftd;
constexpr int topics_n = tftd ? 94 : 96;

// Offsets and sizes as the game files have them, written out here so that
// the layouts are checked against them rather than against themselves.
TEST(ResearchLayout, SizesOfTheFiles)
{
    // With 96 topics, 22 bytes a topic make 2112, and 8 blocks of two day bytes and one scientist
    // byte a topic make 2304.
    EXPECT_EQ(research_dat_size, tftd ? 2068 : 2112);
    EXPECT_EQ(project_dat_size, tftd ? 2256 : 2304);
    EXPECT_EQ(up_dat_size, tftd ? 1464 : 1392);
}

TEST(ResearchLayout, TopicFieldsReadTheirBytesAndWritersKeepTheRest)
{
    const auto before = fixture::random_record<research_rec>(5);
    research_rec r = before;
    r.bytes[0] = 0x2c;
    r.bytes[1] = 0x81;
    r.bytes[2] = 0x41;
    r.bytes[3] = 9;
    r.bytes[4] = 7;
    r.bytes[6] = 5;
    r.bytes[7] = 0x15;
    r.bytes[0x0A] = 0;
    r.bytes[0x12] = 1;
    // 0x812c is above 0x7fff, so a cost read as a signed word would come out negative.
    EXPECT_EQ(r.cost(), 0x812c);
    EXPECT_EQ(r.item(), 0x41);
    EXPECT_EQ(r.race(), 9);
    EXPECT_EQ(r.rank(), 7);
    EXPECT_EQ(r.section(), 5);
    EXPECT_EQ(r.sub_index(), 0x15);
    EXPECT_FALSE(r.researched());
    EXPECT_TRUE(r.available());

    // Byte 0x0A holds researched and 0x12 available; the writers store 1 or 0 there and leave the
    // other bytes alone.
    research_rec w = r;
    w.set_researched(true);
    w.set_available(false);
    for (int i = 0; i < research_rec::size; ++i) {
        const int want = i == 0x0A ? 1 : i == 0x12 ? 0 : r.bytes[i];
        EXPECT_EQ(w.bytes[i], want) << "offset " << i;
    }
}

TEST(ResearchLayout, ProjectBlockHoldsDaysThenScientists)
{
    // Days are words and scientists single bytes behind them: topic 18 has its days at byte 36,
    // and with 96 topics its scientists at 2 * 96 + 18 = 210.
    project_block b{};
    b.set_days(18, 220);
    b.set_days(topics_n - 1, 0xFFFF);
    b.set_scientists(18, 70);
    b.set_scientists(topics_n - 1, 255);
    EXPECT_EQ(b.bytes[36], 220);
    EXPECT_EQ(b.bytes[2 * (topics_n - 1)], 0xFF);
    EXPECT_EQ(b.bytes[2 * (topics_n - 1) + 1], 0xFF);
    EXPECT_EQ(b.bytes[2 * topics_n + 18], 70);
    EXPECT_EQ(b.bytes[3 * topics_n - 1], 255);
    EXPECT_EQ(b.days(topics_n - 1), 0xFFFF);

    // Topics outside the list are neither read nor written.
    const project_block kept = b;
    b.set_days(topics_n, 5);
    b.set_days(-1, 5);
    b.set_scientists(topics_n, 5);
    EXPECT_EQ(b, kept);
    EXPECT_EQ(b.days(topics_n), 0);
    EXPECT_EQ(b.scientists(-1), 0);
}

TEST(ResearchLayout, ArticleFields)
{
    auto a = fixture::random_record<article_rec>(2);
    a.bytes[0] = 7;
    a.bytes[2] = 1;
    const article_rec before = a;
    a.set_status(article_opened);
    EXPECT_EQ(a.section(), 7);
    EXPECT_EQ(a.sub_index(), 1);
    for (int i = 0; i < article_rec::size; ++i)
        EXPECT_EQ(a.bytes[i], i == 8 ? 2 : before.bytes[i]) << "offset " << i;
}

TEST(ResearchLists, UnusedAndLiveAlienTopicsOfTheEdition)
{
    std::set<int> unused, aliens;
    for (int t = 0; t < research_topics; ++t) {
        if (is_unused_topic(t))
            unused.insert(t);
        if (is_live_alien_topic(t))
            aliens.insert(t);
    }
    const std::set<int> want_unused = tftd ? std::set<int>{42, 43, 44, 65, 93} : std::set<int>{42, 43, 44};
    EXPECT_EQ(unused, want_unused);
    // The count and the two ends together show that the topics have no gaps: 62 to 95 is 34
    // topics, 69 to 92 is 24. The assertion also keeps begin() and rbegin() from being read on an
    // empty set.
    ASSERT_EQ(aliens.size(), tftd ? 24u : 34u);
    EXPECT_EQ(*aliens.begin(), tftd ? 69 : 62);
    EXPECT_EQ(*aliens.rbegin(), tftd ? 92 : 95);
}

TEST(ResearchLists, NamesInFileOrder)
{
    struct row {
        int topic;
        const char *ufo, *tftd;
    };
    // The rows at 62 and 69 are the first live aliens of the two editions, so a topic dropped or
    // added before them shifts a name and fails.
    const row rows[] = {
        {0, "Laser Weapons", "Gauss Technology"},
        {18, "UFO Navigation", "Magnetic Navigation"},
        {45, "Sectoid Corpse", "Aquatoid Corpse"},
        {56, "Alien Origins", "Alien Origins"},
        {62, "Sectoid Commander", "Gauss Pistol Clip"},
        {64, "Sectoid Engineer", "Heavy Gauss Clip"},
        {69, "Snakeman Leader", "Aquatoid Commander"},
        {92, "Celatid Terrorist", "Xarquid Terrorist"},
    };
    for (const row &r : rows)
        EXPECT_EQ(std::string(edition::research_topic[r.topic].name), tftd ? r.tftd : r.ufo) << r.topic;
}

// Typing slips in the tree tables: a row naming no topic, a topic needing
// itself or an unused topic, a way split into two runs.
TEST(ResearchLists, TreeRowsNameTopicsThatCanBeResearched)
{
    int last_topic = -1, last_way = -1;
    std::set<std::pair<int, int>> ways_seen;
    for (const auto &p : edition::topic_prerequisites) {
        ASSERT_TRUE(is_topic(p.topic) && is_topic(p.needs)) << p.topic;
        EXPECT_NE(p.topic, p.needs);
        EXPECT_FALSE(is_unused_topic(p.topic) || is_unused_topic(p.needs)) << p.topic;
        EXPECT_FALSE(is_live_alien_topic(p.topic)) << p.topic;
        // A run begins where topic or way changes. A pair that turns up in a second run, such as
        // way 0, way 1, way 0 of one topic, is already in the set, so the insert fails.
        if (p.topic != last_topic || p.way != last_way) {
            EXPECT_TRUE(ways_seen.insert({p.topic, p.way}).second) << p.topic << " way " << p.way;
        }
        last_topic = p.topic;
        last_way = p.way;
    }
    for (const auto &a : edition::topic_articles) {
        EXPECT_TRUE(is_topic(a.topic) && !is_unused_topic(a.topic) && !is_live_alien_topic(a.topic)) << a.topic;
        EXPECT_TRUE(a.entry >= 0 && a.entry < article_entries) << a.topic;
    }
}

TEST(ResearchLists, TopicsThatOnlyAnInterrogationOpens)
{
    std::set<int> only;
    for (int t = 0; t < research_topics; ++t)
        if (opens_only_by_interrogation(t))
            only.insert(t);
    const std::set<int> want = tftd ? std::set<int>{3, 28, 40, 56, 57, 58, 60} : std::set<int>{40, 41, 56, 57, 58};
    EXPECT_EQ(only, want);
}

TEST(ResearchLists, ArticleSectionsRunInOrder)
{
    EXPECT_EQ(article_section(0), 0);
    EXPECT_EQ(article_section(tftd ? 16 : 16), 2);
    EXPECT_EQ(article_section(tftd ? 72 : 66), 5);
    // The last entry is in section 8; one past it and -1 both give -1 rather than a neighbour's
    // section.
    EXPECT_EQ(article_section(article_entries - 1), 8);
    EXPECT_EQ(article_section(article_entries), -1);
    EXPECT_EQ(article_section(-1), -1);
}

TEST(ResearchState, ResearchedBeforeAvailable)
{
    struct row {
        int researched, available;
        topic_state state;
    };
    // Researched wins even when the available byte is 0, and a nonzero byte other than 1, such as
    // 7, counts as available.
    const row rows[] = {{0, 0, topic_state::unknown},
                        {0, 1, topic_state::available},
                        {1, 1, topic_state::researched},
                        {1, 0, topic_state::researched},
                        {0, 7, topic_state::available}};
    for (const row &r : rows) {
        research_rec rec{};
        rec.bytes[0x0A] = uint8_t(r.researched);
        rec.bytes[0x12] = uint8_t(r.available);
        EXPECT_EQ(state_of(rec), r.state) << r.researched << r.available;
    }
}

TEST(ResearchBlocks, BlocksFollowSlotsUnlessAFreeSlotLiesBelowAUsedOne)
{
    struct row {
        const char *used;  // one letter per slot: x a base, . free
        bool follow;
    };
    // Free slots at the end do no harm. x.x..... fails because slot 1 is free below slot 2, and
    // .x...... because slot 0 is free below slot 1.
    const row rows[] = {
        {"........", true},
        {"xxx.....", true},
        {"xxxxxxxx", true},
        {"x.x.....", false},
        {".x......", false},
        {"xxxxxxx.", true},
    };
    for (const row &r : rows) {
        base_rec bases[base_records] = {};
        for (int s = 0; s < base_records; ++s)
            bases[s].set_name(r.used[s] == 'x' ? "Base" : "");
        EXPECT_EQ(blocks_follow_slots(bases), r.follow) << r.used;
    }
}

// Home has 40 scientists and Second 10; the other slots are free. research() writes both flags
// straight into the records, without the checks of make_available.
class ResearchRules : public ::testing::Test {
protected:
    fixture::research_game g = fixture::fresh_research(11);
    base_rec bases[base_records] = {};

    void SetUp() override
    {
        bases[0].set_name("Home");
        bases[0].set_scientists(40);
        bases[1].set_name("Second");
        bases[1].set_scientists(10);
    }
    void research(const std::vector<int> &topics)
    {
        for (int t : topics) {
            g.topics[t].set_researched(true);
            g.topics[t].set_available(true);
        }
    }
};

TEST_F(ResearchRules, MakeAvailable)
{
    struct row {
        int topic;
        tie_result result;
        bool available;
    };
    const row rows[] = {
        {30, tie_result::done, true},              // opens through the tree
        {45, tie_result::done, true},              // a corpse
        {tftd ? 70 : 66, tie_result::done, true},  // a live alien
        {43, tie_result::unused_topic, false},     // display only
        {research_topics, tie_result::out_of_range, false},
    };
    for (const row &r : rows) {
        const auto before = fixture::research_image(g, fixture::research_pos);
        EXPECT_EQ(make_available(g.topics, r.topic), r.result) << r.topic;
        if (r.result == tie_result::done) {
            EXPECT_TRUE(g.topics[r.topic].available()) << r.topic;
            // The one changed byte is the available flag: for topic 30 that is 30 * 22 + 0x12 =
            // 678.
            EXPECT_EQ(fixture::differing_bytes(before, fixture::research_image(g, fixture::research_pos)),
                      std::vector<size_t>{size_t(r.topic * 22 + 0x12)});
        } else {
            EXPECT_EQ(fixture::research_image(g, fixture::research_pos), before) << r.topic;
        }
    }
    // Ten topics are too few for the file even though topic 1 is among them, so the length is
    // checked, not just the index.
    EXPECT_EQ(make_available(std::span<research_rec>(g.topics).first(10), 1), tie_result::no_research_file);
}

TEST_F(ResearchRules, ClearRefusesWhileABaseResearchesItOrATopicNeedsIt)
{
    struct row {
        const char *what;
        std::vector<int> researched;
        int days_block;  // a block with days on the topic, or -1
        int topic;
        tie_result result;
    };
    // The first two rows differ in whether topic 30 is researched: a dependent that is merely
    // available does not hold 29 back. In the third a single day in block 6 is enough to refuse;
    // clear_topic takes no bases, so it cannot ask whether slot 6 is in use.
    const std::vector<row> rows = {
        {"researched, nothing needs it", {29}, -1, 29, tie_result::done},
        {"a researched topic needs it", {29, 30}, -1, 29, tie_result::topic_depends},
        {"a base researches it", {}, 6, 30, tie_result::base_researching},
        {"every way of the story topic needs it", {56, 57}, -1, 56, tie_result::topic_depends},
        {"a live alien", {}, -1, tftd ? 75 : 62, tie_result::done},
        {"unused", {}, -1, 44, tie_result::unused_topic},
    };
    for (const row &r : rows) {
        // Cleared and researched topics would carry over to the next row otherwise.
        g = fixture::fresh_research(11);
        research(r.researched);
        g.topics[30].set_available(true);
        g.topics[r.topic].set_available(true);
        if (r.days_block >= 0)
            g.projects[r.days_block].set_days(r.topic, 1);
        const auto before = g.topics;
        EXPECT_EQ(clear_topic(g.topics, g.projects, r.topic), r.result) << r.what;
        if (r.result == tie_result::done) {
            EXPECT_FALSE(g.topics[r.topic].researched() || g.topics[r.topic].available()) << r.what;
            for (int t = 0; t < research_topics; ++t) {
                if (t != r.topic) {
                    EXPECT_EQ(g.topics[t], before[t]) << r.what << ", topic " << t;
                }
            }
        } else {
            EXPECT_EQ(g.topics, before) << r.what;
        }
    }
}

TEST_F(ResearchRules, ClearAllowsATopicWhoseDependentHasAnotherWay)
{
    if (tftd)
        GTEST_SKIP() << "no topic of this game has two ways without an interrogation";
    // Plasma Cannon opens through either plasma weapon and its clip.
    research({4, 5, 6, 7, 33});
    // The order matters. With 4 cleared, 33 still has the way through 6 and 7, but then 6 is part
    // of its last way and is refused.
    EXPECT_EQ(clear_topic(g.topics, g.projects, 4), tie_result::done);
    EXPECT_EQ(clear_topic(g.topics, g.projects, 6), tie_result::topic_depends);
    EXPECT_EQ(first_dependent(g.topics, 6), 33);
}

TEST_F(ResearchRules, ScientistsLimitedToTheBasesFreeStaff)
{
    g.topics[29].set_available(true);
    g.topics[30].set_available(true);
    g.projects[0].set_days(30, 100);
    g.projects[0].set_scientists(30, 25);
    g.projects[1].set_scientists(29, 9);  // another base's staff do not count here
    ASSERT_EQ(set_project_days(g.topics, g.projects, bases, 0, 29, 300), tie_result::done);
    // Home has 40 scientists and topic 30 holds 25, so 15 are free: 16 is refused and 15 brings
    // the sum to 40.
    EXPECT_EQ(set_project_scientists(g.topics, g.projects, bases, 0, 29, 16), tie_result::too_few_scientists);
    EXPECT_EQ(set_project_scientists(g.topics, g.projects, bases, 0, 29, 15), tie_result::done);
    EXPECT_EQ(g.projects[0].scientists(29), 15);
    EXPECT_EQ(scientists_at_work(g.projects[0]), 40);
    // Lowering a topic's own count is measured without it.
    EXPECT_EQ(set_project_scientists(g.topics, g.projects, bases, 0, 30, 25), tie_result::done);
    EXPECT_EQ(set_project_scientists(g.topics, g.projects, bases, 0, 30, 0), tie_result::done);
    EXPECT_EQ(scientists_at_work(g.projects[0]), 15);
}

TEST_F(ResearchRules, DaysAndScientistsOnlyOnAvailableTopicsNotResearched)
{
    struct row {
        const char *what;
        int base, topic, days, scientists;
        tie_result days_result, scientists_result;
    };
    research({29});
    g.topics[30].set_available(true);
    // The two results are for separate calls. Days past a word are refused with out_of_range, yet
    // the scientist of the same row is accepted, because the topic already has a day from the
    // setup in the loop.
    const row rows[] = {
        {"available", 0, 30, 500, 10, tie_result::done, tie_result::done},
        {"the most days", 0, 30, 0xFFFF, 40, tie_result::done, tie_result::done},
        {"days past a word", 0, 30, 0x10000, 1, tie_result::out_of_range, tie_result::done},
        {"negative", 0, 30, -1, -1, tie_result::out_of_range, tie_result::out_of_range},
        {"researched", 0, 29, 10, 1, tie_result::already_researched, tie_result::already_researched},
        {"not available", 0, 31, 10, 1, tie_result::not_available, tie_result::not_available},
        {"unused", 0, 42, 10, 1, tie_result::unused_topic, tie_result::unused_topic},
        {"a free slot", 2, 30, 10, 1, tie_result::no_base, tie_result::no_base},
        {"block order unknown", 3, 30, 10, 1, tie_result::block_order_unknown, tie_result::block_order_unknown},
        {"no such base", base_records, 30, 10, 1, tie_result::out_of_range, tie_result::out_of_range},
    };
    for (const row &r : rows) {
        // Each row starts from empty blocks, so the staff set by the row before does not count
        // against the 40.
        g.projects = {};
        // Slot 3 is named in one row and freed again in the others. With slot 2 free below it, the
        // blocks no longer follow the slots.
        bases[3].set_name(r.base == 3 ? "Lost" : "");
        // The one day lets the scientist checks get past no_days. It is set for base 0 alone,
        // since base_records would index past the array.
        if (r.base == 0)
            g.projects[0].set_days(r.topic, 1);
        // Taken after the day is set, so a refused change of days must leave that 1 in place.
        const auto before = g.projects;
        EXPECT_EQ(set_project_days(g.topics, g.projects, bases, r.base, r.topic, r.days), r.days_result) << r.what;
        if (r.days_result == tie_result::done) {
            EXPECT_EQ(g.projects[r.base].days(r.topic), r.days) << r.what;
        } else {
            EXPECT_EQ(g.projects, before) << r.what;
        }
        EXPECT_EQ(set_project_scientists(g.topics, g.projects, bases, r.base, r.topic, r.scientists),
                  r.scientists_result)
            << r.what;
    }
}

TEST_F(ResearchRules, DaysZeroTakesTheScientistsOffAndScientistsNeedDays)
{
    g.topics[30].set_available(true);
    EXPECT_EQ(set_project_scientists(g.topics, g.projects, bases, 0, 30, 5), tie_result::no_days);
    ASSERT_EQ(set_project_days(g.topics, g.projects, bases, 0, 30, 80), tie_result::done);
    ASSERT_EQ(set_project_scientists(g.topics, g.projects, bases, 0, 30, 5), tie_result::done);
    // Zero days ends the project: the 5 scientists go too, and with no block holding days for the
    // topic base_researching answers -1.
    ASSERT_EQ(set_project_days(g.topics, g.projects, bases, 0, 30, 0), tie_result::done);
    EXPECT_EQ(g.projects[0].scientists(30), 0);
    EXPECT_EQ(base_researching(g.projects, 30), -1);
}

TEST_F(ResearchRules, MissingFilesAreNamed)
{
    g.topics[30].set_available(true);
    std::span<research_rec> none_topics;
    // Seven of the eight blocks: a short file is refused as a whole even though base 0 has its
    // block in it.
    std::span<project_block> short_projects(g.projects.data(), 7);
    EXPECT_EQ(set_project_days(none_topics, g.projects, bases, 0, 30, 1), tie_result::no_research_file);
    EXPECT_EQ(set_project_days(g.topics, short_projects, bases, 0, 30, 1), tie_result::no_project_file);
    // clear_topic needs the blocks as well, because it looks for a base at work on the topic.
    EXPECT_EQ(clear_topic(g.topics, short_projects, 30), tie_result::no_project_file);
}

}  // namespace
