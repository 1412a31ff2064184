/*
 * Checks the accessors of three record types and of the byte image class by setting fields and
 * looking at the raw bytes, and the other way round. Records start out filled with random bytes,
 * and expect_kept compares the copy taken before the edits with the result.
 */
#include "gamedata/records.h"

#include <gtest/gtest.h>

#include "support/fixture.h"

#include <algorithm>

namespace {

// Every byte outside the listed fields equals the original.
template <typename Rec>
void expect_kept(const Rec &after, const Rec &before, std::initializer_list<int> written)
{
    for (int i = 0; i < Rec::size; ++i) {
        if (std::find(written.begin(), written.end(), i) == written.end()) {
            EXPECT_EQ(after.bytes[i], before.bytes[i]) << "offset " << i;
        }
    }
}

TEST(FacilRecord, FieldsAndKeptBytes)
{
    const auto before = fixture::random_record<facil_rec>(1);
    facil_rec f = before;
    f.set_build_cost(0x1234);
    f.set_build_time(201);
    f.set_maint_cost(17);
    // The largest signed word, 0x7fff, goes to bytes 8 and 9, low byte first.
    f.set_defense(32767);
    f.set_hit_pct(255);
    EXPECT_EQ(f.bytes[2], 0x34);
    EXPECT_EQ(f.bytes[3], 0x12);
    EXPECT_EQ(f.bytes[4], 201);
    EXPECT_EQ(f.bytes[5], 17);
    EXPECT_EQ(f.bytes[8], 0xff);
    EXPECT_EQ(f.bytes[9], 0x7f);
    EXPECT_EQ(f.bytes[10], 255);
    EXPECT_EQ(f.defense(), 32767);
    expect_kept(f, before, {2, 3, 4, 5, 8, 9, 10});
}

TEST(DiplomRecord, MonthWordsAndChange)
{
    const auto before = fixture::random_record<diplom_rec>(2);
    diplom_rec d = before;
    // Month m has its word at byte 4 + 2 * m: month 3 at 10, where 0x0258 is 600, and month 11 at
    // 26.
    d.bytes[10] = 0x58;  // month 3
    d.bytes[11] = 0x02;
    EXPECT_EQ(d.funding(3), 600);
    d.set_relation(3);
    d.set_funding(11, 1000);
    d.set_funding_change(-25);
    EXPECT_EQ(d.bytes[2], 3);
    EXPECT_EQ(d.bytes[26], 0xe8);
    EXPECT_EQ(d.bytes[27], 0x03);
    EXPECT_EQ(d.bytes[28], 0xe7);
    EXPECT_EQ(d.bytes[29], 0xff);
    EXPECT_EQ(d.funding_change(), -25);
    expect_kept(d, before, {2, 3, 10, 11, 26, 27, 28, 29});

    const diplom_rec kept = d;
    for (int bad : {-1, 12, 255}) {
        d.set_funding(bad, 7);
        EXPECT_EQ(d.funding(bad), 0);
    }
    EXPECT_EQ(d, kept);
}

TEST(AcontRecord, SlotStatesAndCodes)
{
    // A code is one above its index, so race 14 gives 13 and rank 7 gives 6. Race 0 is an empty
    // slot; races 15 and 255 still count as valid but have no index, shown as -1.
    struct {
        int race, rank, valid, race_index, rank_index;
    } cases[] = {{0, 3, 0, -1, 2}, {1, 1, 1, 0, 0}, {14, 7, 1, 13, 6}, {15, 8, 1, -1, -1}, {255, 0, 1, -1, -1}};
    for (auto c : cases) {
        const auto before = fixture::random_record<acont_rec>(c.race);
        acont_rec a = before;
        a.set_race_code(c.race);
        a.set_rank_code(c.rank);
        a.set_held_at(9);
        EXPECT_EQ(a.bytes[0], c.race);
        EXPECT_EQ(a.bytes[1], c.rank);
        EXPECT_EQ(a.bytes[2], 9);
        EXPECT_EQ(isvalid_alien_cont(a), c.valid) << c.race;
        EXPECT_EQ(alien_race_index(a), c.race_index) << c.race;
        EXPECT_EQ(alien_rank_index(a), c.rank_index) << c.rank;
        expect_kept(a, before, {0, 1, 2});
    }
}

TEST(RecImage, TextAndWordsAreLittleEndianAndBounded)
{
    rec_image<8> r{};
    r.set_i32(0, -2);
    EXPECT_EQ(r.bytes[0], 0xfe);
    EXPECT_EQ(r.bytes[3], 0xff);
    EXPECT_EQ(r.i32(0), -2);
    r.set_i32(4, 0x01020304);
    EXPECT_EQ(r.bytes[4], 4);
    EXPECT_EQ(r.i16(4), 0x0304);
    // Four bytes hold three characters and a zero, so the text is cut to abc. With the zero
    // overwritten, reading stops at the field's width.
    r.set_text(0, 4, "abcdef");
    EXPECT_EQ(r.text(0, 4), "abc");
    r.bytes[3] = 'd';
    EXPECT_EQ(r.text(0, 4), "abcd");
}

}  // namespace
