/*
 * Checks the production records byte by byte, then the functions that edit a base's production
 * block. An edit names a base slot and an entry and answers with a tie_result; a refused edit is
 * expected to leave the blocks as they were. The rules tests share one staffed base, where setting
 * a total starts an entry, and made, hours and engineers can be changed once it runs.
 */
#include "gamedata/production.h"

#include <gtest/gtest.h>

#include "support/research_fixture.h"

namespace {

constexpr bool tftd = edition::is_tftd;
constexpr int entries_n = tftd ? 43 : 35;

TEST(ProductionLayout, SizesOfTheFiles)
{
    // Both sizes follow from the entry count: 35 products of 18 bytes make 630, and 35 entries of
    // 10 bytes in 8 blocks make 2800.
    EXPECT_EQ(product_dat_size, tftd ? 774 : 630);
    EXPECT_EQ(bprod_dat_size, tftd ? 3440 : 2800);
}

TEST(ProductionLayout, ProductFieldsReadTheirBytes)
{
    // Random bytes fill the fields not set below, so a writer that touches a neighbour shows up in
    // the comparison at the end.
    auto p = fixture::random_record<product_rec>(9);
    const uint8_t bytes[] = {0x50, 0xb1, 0x03, 0x00, 0x90, 0x01, 0x06, 0x00};
    std::copy(std::begin(bytes), std::end(bytes), p.bytes);
    p.bytes[14] = 204;
    // Byte 16 is stored the other way round: nonzero means not buildable, and set_buildable clears
    // it to 0.
    p.bytes[16] = 1;
    EXPECT_EQ(p.cost(), 0x3b150);
    EXPECT_EQ(p.hours(), 400);
    EXPECT_EQ(p.space(), 6);
    EXPECT_EQ(p.produced(), 204);
    EXPECT_FALSE(p.buildable());
    const product_rec before = p;
    p.set_buildable();
    EXPECT_TRUE(p.buildable());
    for (int i = 0; i < product_rec::size; ++i)
        EXPECT_EQ(p.bytes[i], i == 16 ? 0 : before.bytes[i]) << "offset " << i;
}

TEST(ProductionLayout, BlockHoldsFourArrays)
{
    // Offsets of the arrays: hours, engineers, total, made.
    const int at[] = {0, tftd ? 0xAC : 0x8C, tftd ? 0x102 : 0xD2, tftd ? 0x158 : 0x118};
    // An entry takes 4 bytes of hours and 2 in each of the other arrays. With 35 entries the
    // engineers start at 4 * 35 = 140 (0x8C), the total at 210 (0xD2) and made at 280 (0x118).
    bprod_block b{};
    const int last = entries_n - 1;
    b.set_hours(last, 0x01020304);
    b.set_engineers(last, 0x0506);
    b.set_total(last, 0x0708);
    b.set_made(last, 0x090A);
    EXPECT_EQ(b.bytes[at[0] + 4 * last], 0x04);
    EXPECT_EQ(b.bytes[at[0] + 4 * last + 3], 0x01);
    EXPECT_EQ(b.bytes[at[1] + 2 * last], 0x06);
    EXPECT_EQ(b.bytes[at[2] + 2 * last + 1], 0x07);
    EXPECT_EQ(b.bytes[at[3] + 2 * last], 0x0A);
    EXPECT_EQ(at[3] + 2 * entries_n, bprod_block::size);

    // An index outside the list makes the setters do nothing and total() answer 0.
    const bprod_block kept = b;
    b.set_hours(entries_n, 1);
    b.set_engineers(-1, 1);
    b.set_made(entries_n, 1);
    EXPECT_EQ(b, kept);
    EXPECT_EQ(b.total(entries_n), 0);
}

// One base with 30 engineers and two entries opened for production. The tests change this state
// through the edit functions or directly in the blocks.
class ProductionRules : public ::testing::Test {
protected:
    fixture::research_game g = fixture::fresh_research(21);
    base_rec bases[base_records] = {};
    static constexpr int entry = 23;  // Stun Bomb, Thermal Shok Bomb
    static constexpr int other = 12;  // Medi-Kit

    void SetUp() override
    {
        bases[0].set_name("Home");
        bases[0].set_engineers(30);
        g.products[entry].set_buildable();
        g.products[other].set_buildable();
    }
    tie_result total(int e, int n, int base = 0)
    {
        return set_production_total(g.products, g.production, bases, base, e, n);
    }
};

TEST_F(ProductionRules, ATotalStartsABuildableEntryAtOneUnitsHours)
{
    const int unit = g.products[entry].hours();
    ASSERT_GT(unit, 0);
    ASSERT_EQ(total(entry, 5), tie_result::done);
    EXPECT_EQ(g.production[0].hours(entry), unit);
    EXPECT_EQ(g.production[0].total(entry), 5);
    EXPECT_TRUE(is_running(g.production[0], entry));
    // Raising the total of a running entry leaves its hours.
    ASSERT_EQ(set_production_hours(g.products, g.production, bases, 0, entry, 1), tie_result::done);
    ASSERT_EQ(total(entry, 9), tie_result::done);
    EXPECT_EQ(g.production[0].hours(entry), 1);
    // Research has not opened entry 0.
    EXPECT_EQ(total(0, 5), tie_result::not_buildable);
    EXPECT_FALSE(is_running(g.production[0], 0));
}

TEST_F(ProductionRules, EditsOfARunningEntry)
{
    ASSERT_EQ(total(entry, 5), tie_result::done);
    // Made must be 4 before the table runs, since its first two rows test totals of 5 and 4
    // against it.
    ASSERT_EQ(set_production_made(g.products, g.production, bases, 0, entry, 4), tie_result::done);
    ASSERT_EQ(total(other, 2), tie_result::done);
    // The other entry takes 12 of the 30 engineers, which leaves 18 for this one: 18 is accepted
    // and 19 refused.
    ASSERT_EQ(set_production_engineers(g.products, g.production, bases, 0, other, 12), tie_result::done);
    const int unit = g.products[entry].hours();
    struct row {
        const char *what;
        char field;  // t total, m made, h hours, e engineers
        int value;
        tie_result result;
    };
    // The rows run in order on one state. Made 5 is refused because the total is still 5: the
    // refused totals before it changed nothing.
    const row rows[] = {
        {"total above made", 't', 5, tie_result::done},
        {"total at made", 't', 4, tie_result::total_not_above_made},
        {"total 0", 't', 0, tie_result::out_of_range},
        {"total past a word", 't', 0x10000, tie_result::out_of_range},
        {"made below total", 'm', 0, tie_result::done},
        {"made at total", 'm', 5, tie_result::total_not_above_made},
        {"made negative", 'm', -1, tie_result::out_of_range},
        {"one unit's hours", 'h', unit, tie_result::done},
        {"hours above a unit's", 'h', unit + 1, tie_result::out_of_range},
        {"hours 0", 'h', 0, tie_result::out_of_range},
        {"the free engineers", 'e', 18, tie_result::done},
        {"more than are free", 'e', 19, tie_result::too_few_engineers},
        {"engineers negative", 'e', -1, tie_result::out_of_range},
    };
    for (const row &r : rows) {
        const auto before = g.production;
        tie_result got = tie_result::done;
        switch (r.field) {
        case 't': got = total(entry, r.value); break;
        case 'm': got = set_production_made(g.products, g.production, bases, 0, entry, r.value); break;
        case 'h': got = set_production_hours(g.products, g.production, bases, 0, entry, r.value); break;
        default: got = set_production_engineers(g.products, g.production, bases, 0, entry, r.value); break;
        }
        EXPECT_EQ(got, r.result) << r.what;
        if (got != tie_result::done) {
            EXPECT_EQ(g.production, before) << r.what;
        }
    }
    EXPECT_EQ(g.production[0].total(entry), 5);
    EXPECT_EQ(g.production[0].made(entry), 0);
    EXPECT_EQ(g.production[0].hours(entry), unit);
    EXPECT_EQ(engineers_at_work(g.production[0]), 30);
}

TEST_F(ProductionRules, CancelZeroesAllFourWordsAndFreesTheEngineers)
{
    ASSERT_EQ(total(entry, 5), tie_result::done);
    ASSERT_EQ(set_production_engineers(g.products, g.production, bases, 0, entry, 30), tie_result::done);
    ASSERT_EQ(set_production_made(g.products, g.production, bases, 0, entry, 3), tie_result::done);
    ASSERT_EQ(cancel_production(g.products, g.production, bases, 0, entry), tie_result::done);
    EXPECT_EQ(g.production[0], bprod_block{});
    EXPECT_EQ(engineers_at_work(g.production[0]), 0);
}

TEST_F(ProductionRules, EngineersLeftOnAStoppedEntryStillCount)
{
    // Hours 0 with engineers: the game keeps them until the entry starts again.
    g.production[0].set_engineers(other, 20);
    EXPECT_EQ(engineers_at_work(g.production[0]), 20);
    ASSERT_EQ(total(entry, 1), tie_result::done);
    // The 20 left on the stopped entry leave 10 of 30 free, so 11 is one too many.
    EXPECT_EQ(set_production_engineers(g.products, g.production, bases, 0, entry, 11), tie_result::too_few_engineers);
    // With 0 hours the entry takes no edit of its engineers, but cancelling it still works and
    // frees the 20.
    EXPECT_EQ(set_production_engineers(g.products, g.production, bases, 0, other, 1), tie_result::not_running);
    EXPECT_EQ(cancel_production(g.products, g.production, bases, 0, other), tie_result::done);
    EXPECT_EQ(engineers_at_work(g.production[0]), 0);
}

TEST_F(ProductionRules, Refusals)
{
    EXPECT_EQ(set_production_made(g.products, g.production, bases, 0, entry, 0), tie_result::not_running);
    EXPECT_EQ(set_production_hours(g.products, g.production, bases, 0, entry, 1), tie_result::not_running);
    bases[2].set_name("Third");  // slot 1 free below it
    struct row {
        const char *what;
        int base, entry;
        tie_result result;
    };
    // The entry is not running anywhere here, so these results also show that base, block order
    // and entry are checked before that. The free slot is reported as no_base even though the gap
    // it makes would give block_order_unknown.
    const row rows[] = {
        {"a free slot", 1, entry, tie_result::no_base},
        {"block order unknown", 2, entry, tie_result::block_order_unknown},
        {"no such entry", 0, entries_n, tie_result::out_of_range},
        {"no such base", -1, entry, tie_result::out_of_range},
    };
    for (const row &r : rows) {
        EXPECT_EQ(set_production_made(g.products, g.production, bases, r.base, r.entry, 0), r.result) << r.what;
        EXPECT_EQ(cancel_production(g.products, g.production, bases, r.base, r.entry), r.result) << r.what;
    }
    EXPECT_EQ(set_production_made(std::span<const product_rec>(), g.production, bases, 0, entry, 0),
              tie_result::no_product_file);
    // The gap at slot 1 also stops edits of base 0, which lies below it.
    EXPECT_EQ(total(entry, 1, 0), tie_result::block_order_unknown);
    // Three blocks are too few, and that is reported ahead of the block order, which is still
    // unknown.
    EXPECT_EQ(cancel_production(g.products, std::span<bprod_block>(g.production).first(3), bases, 0, entry),
              tie_result::no_bprod_file);
}

TEST_F(ProductionRules, TheUnusedEntryIsNeverStarted)
{
    if (!tftd)
        GTEST_SKIP() << "every entry of this game is used";
    // Opened first, so that the refusal cannot come from not_buildable.
    g.products[42].set_buildable();
    EXPECT_EQ(total(42, 1), tie_result::unused_entry);
}

}  // namespace
