/*
 * Checks that marking a topic researched changes exactly the right bytes in the research, project,
 * article and product data, and that a record whose fixed bytes disagree is named. The central
 * tests snapshot a game, call mark_researched on the views from files(), which write through to
 * the game, and compare the offsets that differ, so a stray write fails a test just as a missing
 * one does. The same calls then run on a campaign built by the fixture and on a copied real save,
 * skipped where there is none. Staff limits are checked on bare blocks.
 */
#include "gamedata/research_ties.h"

#include <gtest/gtest.h>

#include <set>

#include "gamedata/game_dir.h"
#include "support/research_fixture.h"

namespace {

// Fixed at compile time, so one build checks the topic and entry numbers of one edition only.
constexpr bool tftd = edition::is_tftd;
using fixture::research_pos;

// The offsets at which each of the five files changed.
using changes = std::array<std::vector<size_t>, fixture::research_dat_count>;

// Compares whole file images rather than fields, so bytes without an accessor count too. A file
// that did not change gives an empty vector, which makes changes{} mean "nothing changed". Vectors
// compare element by element, so the expected lists below are written in rising offset order.
changes changes_between(const fixture::research_game &before, const fixture::research_game &after)
{
    changes c;
    for (int f = 0; f < fixture::research_dat_count; ++f)
        c[f] = fixture::differing_bytes(fixture::research_image(before, f), fixture::research_image(after, f));
    return c;
}

// Offset from the start of the file, not of the record, to match what changes_between reports.
size_t topic_byte(int topic, int ofs) { return size_t(topic * research_rec_size + ofs); }
size_t article_status(int entry) { return size_t(entry * article_rec_size + article_ofs::status); }
size_t product_lock(int entry) { return size_t(entry * product_rec_size + product_ofs::locked); }

class ResearchTies : public ::testing::Test {
protected:
    fixture::research_game g = fixture::fresh_research(31);

    // Sets the flags directly instead of calling mark_researched, so no project, article or
    // product follows and no further topic opens. Both flags are set because a topic that is
    // researched but not available counts as a fault in research_faults.
    void research(std::initializer_list<int> topics)
    {
        for (int t : topics) {
            g.topics[t].set_researched(true);
            g.topics[t].set_available(true);
        }
    }
};

TEST_F(ResearchTies, MarkingResearchedWritesWhatTheGameWould)
{
    // All of this setup comes before the snapshot, so none of it appears among the changes. The
    // day counts are chosen by byte: 0x0123 has two bytes to clear, 0x4500 only the high one.
    research({0});
    g.topics[29].set_available(true);
    g.projects[0].set_days(29, 0x0123);
    g.projects[0].set_scientists(29, 12);
    g.projects[5].set_days(29, 0x4500);
    const fixture::research_game before = g;
    ASSERT_EQ(mark_researched(g.files(), 29), tie_result::done);

    // The slot that gets no list stays empty, so the test also demands that the remaining file is
    // untouched.
    changes want;
    // Topic 29 was already available, so only its byte at 0x0A changes; topic 30 becomes available
    // through its byte at 0x12.
    want[research_pos] = {topic_byte(29, 0x0A), topic_byte(30, 0x12)};
    if (tftd)  // the Gauss Pistol opens its clip too
        want[research_pos].push_back(topic_byte(62, 0x12));
    // Days are two bytes per topic at the start of a block, low byte first. For topic 29 that
    // gives offsets 58 and 59 in block 0, then its one scientists byte; block 5 adds only its own
    // offset 59, as its low byte was already 0. Every base working on the topic is cleared, not
    // just the first.
    want[fixture::project_pos] = {
        2 * 29, 2 * 29 + 1, size_t(project_scientists_ofs + 29), size_t(5 * project_block_size + 2 * 29 + 1)};
    want[fixture::up_pos] = {article_status(24)};
    want[fixture::product_pos] = {product_lock(8)};
    EXPECT_EQ(changes_between(before, g), want);
    EXPECT_EQ(g.entries[24].status(), article_opened);
    EXPECT_TRUE(g.products[8].buildable());
    // The result is a base index, with -1 for no base, so 0 would mean that the first base is
    // still at work.
    EXPECT_EQ(base_researching(g.projects, 29), -1);
}

TEST_F(ResearchTies, AnEntryOfTwoTopicsOpensWithTheSecond)
{
    // The armed hovertank (Displacer) needs the craft and the weapon topic.
    const int weapon = 33, craft = 26, hwp_article = 14, hwp_product = 5;
    // The weapon alone opens article 10 and product 2, which shows that the call took effect while
    // the entries needing both topics stay shut.
    ASSERT_EQ(mark_researched(g.files(), weapon), tie_result::done);
    EXPECT_EQ(g.entries[10].status(), article_opened);
    EXPECT_EQ(g.entries[hwp_article].status(), article_closed);
    EXPECT_TRUE(g.products[2].buildable());
    EXPECT_FALSE(g.products[hwp_product].buildable());
    ASSERT_EQ(mark_researched(g.files(), craft), tie_result::done);
    EXPECT_EQ(g.entries[hwp_article].status(), article_opened);
    EXPECT_TRUE(g.products[hwp_product].buildable());
}

TEST_F(ResearchTies, AnEntryIsOpenedOnlyWhereClosed)
{
    // Read from the untouched fixture and checked at the end, so the closed row is known to be the
    // state a new game really starts from.
    const int kept = g.entries[24].status();
    struct row {
        int before, after;
    };
    // Only article_closed is replaced. Any other status, 1 included, must come through as it was,
    // so marking a topic never resets an article that has moved on.
    const row rows[] = {
        {article_closed, article_opened}, {1, 1}, {article_opened, article_opened}, {article_open, article_open}};
    for (const row &r : rows) {
        // The game is rebuilt for each row because the previous row left topic 29 researched.
        g = fixture::fresh_research(31);
        g.entries[24].set_status(r.before);
        ASSERT_EQ(mark_researched(g.files(), 29), tie_result::done);
        EXPECT_EQ(g.entries[24].status(), r.after) << r.before;
    }
    EXPECT_EQ(kept, article_closed);
}

TEST_F(ResearchTies, TopicsOpenOnlyWhereTheirOtherPrerequisitesAreResearched)
{
    // The third armour needs the second and the navigation topic.
    const int suit = 60, flying = 61, navigation = 18;
    // Navigation comes first here and the suit completes the pair. The opposite order is met in
    // the real save, where marking topic 18 opens topic 61.
    research({59});
    ASSERT_EQ(mark_researched(g.files(), navigation), tie_result::done);
    EXPECT_FALSE(g.topics[flying].available());
    ASSERT_EQ(mark_researched(g.files(), suit), tie_result::done);
    EXPECT_TRUE(g.topics[flying].available());
}

TEST_F(ResearchTies, ALiveAlienPrerequisiteCountsAsNotMet)
{
    // A commander's record marked researched by hand still does not open
    // the story topic that needs an interrogation.
    const int commander = tftd ? 75 : 62, origins = 56, story = 57;
    // Set by hand because mark_researched refuses live alien topics. The flag alone must not
    // satisfy the tree, and some_way_met is asked directly as well, so a failure shows whether the
    // rule or its use is at fault.
    g.topics[commander].set_researched(true);
    ASSERT_EQ(mark_researched(g.files(), origins), tie_result::done);
    EXPECT_FALSE(g.topics[story].available());
    EXPECT_FALSE(some_way_met(g.topics, story));
}

TEST_F(ResearchTies, RefusalsChangeNothing)
{
    struct row {
        const char *what;
        int topic;
        int missing;  // a file left out, or -1
        tie_result result;
    };
    const row rows[] = {
        {"unused", 44, -1, tie_result::unused_topic},
        {"a live alien", tftd ? 80 : 90, -1, tie_result::live_alien},
        {"no such topic", research_topics, -1, tie_result::out_of_range},
        {"RESEARCH.DAT missing", 29, research_pos, tie_result::no_research_file},
        {"PROJECT.DAT missing", 29, fixture::project_pos, tie_result::no_project_file},
        {"UP.DAT missing", 29, fixture::up_pos, tie_result::no_article_file},
        {"PRODUCT.DAT missing", 29, fixture::product_pos, tie_result::no_product_file},
    };
    for (const row &r : rows) {
        // The row with no such topic uses an index one past the end, so topic 0 stands in for it
        // here. The available flag and the 9 days give a half-finished marking something to
        // change, so a write made before all the checks are done would show up.
        g.topics[r.topic < research_topics ? r.topic : 0].set_available(true);
        g.projects[2].set_days(29, 9);
        // Taken anew for each row, since g is not rebuilt and the setup of earlier rows stays in
        // it.
        const fixture::research_game before = g;
        // Only this set of views is cut down; g keeps all its data and can still be compared. A
        // view that is merely too short, such as four project blocks or one product entry less,
        // must be refused just like an empty one.
        research_files files = g.files();
        switch (r.missing) {
        case research_pos: files.topics = {}; break;
        case fixture::project_pos: files.projects = files.projects.first(4); break;
        case fixture::up_pos: files.entries = {}; break;
        case fixture::product_pos: files.products = files.products.first(product_entries - 1); break;
        default: break;
        }
        EXPECT_EQ(mark_researched(files, r.topic), r.result) << r.what;
        EXPECT_EQ(changes_between(before, g), changes{}) << r.what;
    }
}

TEST_F(ResearchTies, StaticBytesOfAFreshGameAgree)
{
    // Agreement is reported as file none together with record -1, the pair that the next test also
    // expects for harmless changes.
    const auto d = check_static_bytes(g.topics, g.entries, g.products);
    EXPECT_EQ(d.file, research_file::none);
    EXPECT_EQ(d.record, -1);
}

TEST_F(ResearchTies, TheFileWhoseStaticBytesDisagreeIsNamed)
{
    struct row {
        const char *what;
        // A plain function pointer is enough because the lambdas capture nothing; tftd is a
        // constant and needs no capture.
        void (*spoil)(fixture::research_game &);
        research_file file;
        int record;
    };
    // Each row damages one thing and names the file and record to be reported. With records 45 and
    // 48 swapped both are wrong, and the lower one is reported. The last two rows expect no
    // complaint: an unused topic is not compared, and the researched flag is state that changes in
    // play.
    const row rows[] = {
        {"corpse item",
         [](fixture::research_game &x) { x.topics[45].set_u8(research_ofs::item, 0x44); },
         research_file::research,
         45},
        {"live alien race",
         [](fixture::research_game &x) { x.topics[tftd ? 86 : 92].set_u8(research_ofs::race, 1); },
         research_file::research,
         tftd ? 86 : 92},
        {"live alien rank",
         [](fixture::research_game &x) { x.topics[tftd ? 70 : 63].set_u8(research_ofs::rank, 6); },
         research_file::research,
         tftd ? 70 : 63},
        {"race byte on an ordinary topic",
         [](fixture::research_game &x) { x.topics[3].set_u8(research_ofs::race, 2); },
         research_file::research,
         3},
        {"section of the topic's entry",
         [](fixture::research_game &x) { x.topics[18].set_u8(research_ofs::section, 6); },
         research_file::research,
         18},
        {"section of an entry",
         [](fixture::research_game &x) { x.entries[50].set_u8(article_ofs::section, article_section(50) + 1); },
         research_file::up,
         50},
        {"sub-index of a topic's entry",
         [](fixture::research_game &x) { x.entries[tftd ? 106 : 100].set_u8(article_ofs::sub_index, 9); },
         research_file::up,
         tftd ? 106 : 100},
        {"item an entry makes",
         [](fixture::research_game &x) { x.products[31].set_u8(product_ofs::produced, 80); },
         research_file::product,
         31},
        // Records 45 and 48 swapped, as a release in another order would hold them.
        {"another topic order",
         [](fixture::research_game &x) { std::swap(x.topics[45], x.topics[48]); },
         research_file::research,
         45},
        {"unused topic",
         [](fixture::research_game &x) { x.topics[43].set_u8(research_ofs::item, 0x31); },
         research_file::none,
         -1},
        {"state bytes", [](fixture::research_game &x) { x.topics[45].set_researched(true); }, research_file::none, -1},
    };
    for (const row &r : rows) {
        // A new game for each row keeps one row's damage from hiding the next.
        fixture::research_game x = fixture::fresh_research(31);
        r.spoil(x);
        const auto d = check_static_bytes(x.topics, x.entries, x.products);
        EXPECT_EQ(d.file, r.file) << r.what;
        EXPECT_EQ(d.record, r.record) << r.what;
    }
    // A missing file is not looked at.
    fixture::research_game x = fixture::fresh_research(31);
    // The same damage is reported as research_file::up in the table above, so the empty view alone
    // accounts for the different result.
    x.entries[50].set_u8(article_ofs::section, article_section(50) + 1);
    EXPECT_EQ(check_static_bytes(x.topics, {}, x.products).file, research_file::none);
}

TEST(ResearchFixture, ACampaignUnderWayAgreesWithItselfAndAfterEveryTie)
{
    fixture::research_game g = fixture::campaign_research(41);
    EXPECT_EQ(fixture::research_faults(g), std::vector<std::string>{});
    EXPECT_EQ(scientists_at_work(g.projects[0]), 20);
    EXPECT_EQ(engineers_at_work(g.production[0]), 10);
    EXPECT_EQ(state_of(g.topics[25]), topic_state::researched);
    EXPECT_EQ(state_of(g.topics[fixture::campaign_project_topic]), topic_state::available);
    // Marking every ordinary topic researched, one by one, keeps the files
    // agreeing with themselves.
    for (int t = 0; t < research_topics; ++t) {
        // mark_researched refuses both kinds, so the ASSERT below would fail on them.
        if (is_unused_topic(t) || is_live_alien_topic(t))
            continue;
        // Topics go by number, not in the order of the tree, so the files must stay consistent
        // even when a topic is marked before its prerequisites.
        ASSERT_EQ(mark_researched(g.files(), t), tie_result::done);
        ASSERT_EQ(fixture::research_faults(g), std::vector<std::string>{}) << "after topic " << t;
    }
    // The 20 scientists counted at the start are all free again, as each marked topic clears its
    // project.
    EXPECT_EQ(scientists_at_work(g.projects[0]), 0);
}

// A fault of each kind is found.
TEST(ResearchFixture, FaultsAreFound)
{
    struct row {
        const char *what;
        void (*spoil)(fixture::research_game &);
    };
    // Every row must give exactly one fault, so a single wrong byte may not be reported under
    // several headings.
    const row rows[] = {
        {"entry buildable too early", [](fixture::research_game &x) { x.products[0].set_buildable(); }},
        {"entry locked though opened",
         [](fixture::research_game &x) { x.products[fixture::campaign_product].set_u8(product_ofs::locked, 1); }},
        {"article closed though opened",
         [](fixture::research_game &x) { x.entries[107 + (tftd ? 6 : 0)].set_status(article_closed); }},
        {"researched not available", [](fixture::research_game &x) { x.topics[25].set_available(false); }},
        {"scientists without days", [](fixture::research_game &x) { x.projects[3].set_scientists(7, 1); }},
        {"static bytes", [](fixture::research_game &x) { x.topics[46].set_u8(research_ofs::item, 1); }},
    };
    for (const row &r : rows) {
        fixture::research_game x = fixture::campaign_research(41);
        r.spoil(x);
        EXPECT_EQ(fixture::research_faults(x).size(), 1u) << r.what;
    }
}

TEST(StaffCounts, NotBelowTheStaffAtWork)
{
    // Staff are summed over all topics of a block: 20 + 5 = 25 scientists, and 9 engineers.
    project_block p{};
    bprod_block b{};
    p.set_scientists(3, 20);
    p.set_scientists(40, 5);
    b.set_engineers(7, 9);
    struct row {
        int scientists, engineers;
        tie_result result;
    };
    // The count at work is itself allowed and there is no upper limit among these rows; one less
    // than 25 or 9 is refused, with a result that tells which staff is short.
    const row rows[] = {
        {25, 9, tie_result::done},
        {100, 50, tie_result::done},
        {24, 9, tie_result::scientists_at_work},
        {25, 8, tie_result::engineers_at_work},
    };
    for (const row &r : rows)
        EXPECT_EQ(staff_counts_allowed(p, b, r.scientists, r.engineers), r.result)
            << r.scientists << "/" << r.engineers;
}

// The real saved game of UFO Defense, copied before it is read.
class RealResearch : public game_dir_test {
protected:
    fixture::research_game g;
    void SetUp() override
    {
        // An override replaces the base version, so it has to be called explicitly.
        game_dir_test::SetUp();
        if (!copy_real_game())
            GTEST_SKIP() << "no real saved game of this edition";
        // g is still default-constructed here and serves only to give the expected file sizes. A
        // wrong size stops the test before read_research runs on the copy.
        for (int f = 0; f < fixture::research_dat_count; ++f)
            ASSERT_EQ(read(fixture::research_file_name(f)).size(), fixture::research_image(g, f).size());
        g = fixture::read_research(dir.string());
    }
};

TEST_F(RealResearch, AreaFiftyTwoHasItsSeventyScientistsAndThirtyEngineersAtWork)
{
    EXPECT_EQ(scientists_at_work(g.projects[0]), 70);
    EXPECT_EQ(engineers_at_work(g.production[0]), 30);
    // Starts at 1 because base 0 was checked above; production is indexed by the same base number
    // as projects.
    for (int b = 1; b < project_blocks; ++b) {
        EXPECT_EQ(scientists_at_work(g.projects[b]), 0) << b;
        EXPECT_EQ(engineers_at_work(g.production[b]), 0) << b;
    }
    EXPECT_EQ(base_researching(g.projects, 18), 0);
}

// The game's own flags agree with the tree and the lists.
TEST_F(RealResearch, TheFilesAgreeWithThemselves)
{
    EXPECT_EQ(fixture::research_faults(g), std::vector<std::string>{});
}

TEST_F(RealResearch, MarkingUfoNavigationResearchedChangesOnlyItsBytes)
{
    const fixture::research_game before = g;
    ASSERT_EQ(mark_researched(g.files(), 18), tie_result::done);
    changes want;
    // Topic 61 opens along with 19, so its other prerequisite must already be researched in this
    // save.
    want[research_pos] = {topic_byte(18, 0x0A), topic_byte(19, 0x12), topic_byte(61, 0x12)};
    // 220 days: only the low byte was set.
    want[fixture::project_pos] = {2 * 18, size_t(project_scientists_ofs + 18)};
    want[fixture::up_pos] = {article_status(100)};
    want[fixture::product_pos] = {product_lock(31)};
    EXPECT_EQ(changes_between(before, g), want);
    EXPECT_EQ(g.projects[0].days(18), 0);
    EXPECT_EQ(g.projects[0].scientists(18), 0);
    // The count falls from 70 to 0, so all the scientists of the base were on this one topic.
    EXPECT_EQ(scientists_at_work(g.projects[0]), 0);
}

}  // namespace
