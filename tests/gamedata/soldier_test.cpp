#include "gamedata/soldier.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

template <bool Tftd>
soldier_image<Tftd> soldier_with(int rank, const std::string &name)
{
    soldier_image<Tftd> s;
    std::memset(s.bytes, 0xAA, sizeof s.bytes);
    s.set_rank(rank);
    std::memset(s.bytes + soldier_layout<Tftd>::name, 0, soldier_layout<Tftd>::name_area);
    std::memcpy(s.bytes + soldier_layout<Tftd>::name, name.data(), name.size());
    return s;
}

struct validity_case {
    int rank;
    std::string name;
    int valid;
};

const validity_case validity_cases[] = {
    {-2, "Alice", 0},           {6, "Alice", 0},          {32767, "", 0},
    {-32768, "Bob", 0},         {0, "", 1},               {3, "", 1},
    {5, "\x7f\x80", 1},         {-1, "Ann Smith", 1},     {-1, "", 0},
    {-1, "Ann\x7fSmith", 0},    {-1, "J\xe9r\xf4me", 0},  {-1, "tab\there", 0},
    {-1, " ~", 1},
};

template <bool Tftd>
void check_validity()
{
    for (const validity_case &c : validity_cases) {
        const auto s = soldier_with<Tftd>(c.rank, c.name);
        EXPECT_EQ(isvalid_soldier(&s), c.valid) << "rank " << c.rank << " name " << c.name;
    }
}

}  // namespace

TEST(soldier, validity_follows_rank_and_name_in_both_layouts)
{
    check_validity<true>();
    check_validity<false>();
}

TEST(soldier, fields_sit_at_their_offsets_in_each_layout)
{
    soldier_image<true> t{};
    soldier_image<false> u{};
    t.bytes[10] = 0xFF, t.bytes[11] = 0xFF;  // rank -1
    u.bytes[0] = 4;                          // rank 4
    std::memcpy(t.bytes + 35, "Deep", 5);
    std::memcpy(u.bytes + 16, "Sky", 4);
    t.bytes[69] = 42;  // base reactions
    u.bytes[45] = 43;
    t.bytes[64] = 7;  // base bravery
    u.bytes[52] = 8;
    EXPECT_EQ(t.rank(), -1);
    EXPECT_EQ(u.rank(), 4);
    EXPECT_EQ(t.name(), "Deep");
    EXPECT_EQ(u.name(), "Sky");
    EXPECT_EQ(t.base_reactions(), 42);
    EXPECT_EQ(u.base_reactions(), 43);
    EXPECT_EQ(t.base_bravery(), 7);
    EXPECT_EQ(u.base_bravery(), 8);
    EXPECT_EQ(isvalid_soldier(&t), 1);

    // The same bytes read through the other layout give another state.
    soldier_image<false> t_as_u;
    std::memcpy(t_as_u.bytes, t.bytes, sizeof t_as_u.bytes);
    EXPECT_EQ(t_as_u.rank(), 0);
    EXPECT_NE(t_as_u.name(), "Deep");
}

TEST(soldier, name_without_nul_ends_at_its_area)
{
    soldier_rec s;
    std::memset(s.bytes, 'x', sizeof s.bytes);
    s.set_rank(-1);
    EXPECT_EQ(s.name().size(), size_t(soldier_rec::L::name_area));
    const int end = soldier_rec::L::name + soldier_rec::L::name_area;
    s.bytes[end] = 0x80;  // the byte after the area does not take part
    EXPECT_EQ(isvalid_soldier(&s), 1);
    s.bytes[end - 1] = 0x80;
    EXPECT_EQ(isvalid_soldier(&s), 0);
}

TEST(soldier, set_name_writes_at_most_21_characters_and_keeps_the_rest)
{
    soldier_rec s;
    std::memset(s.bytes, 0x55, sizeof s.bytes);
    s.set_name("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(s.name(), "ABCDEFGHIJKLMNOPQRSTU");
    for (int i = soldier_rec::L::name + 22; i < soldier_rec::L::name + soldier_rec::L::name_area; i++)
        EXPECT_EQ(s.bytes[i], 0x55) << i;
}

TEST(soldier, bravery_percentages)
{
    soldier_rec s{};
    s.set_base_bravery(11);
    s.set_impr_bravery(0);
    EXPECT_EQ(s.bravery_total_pct(), 0);
    s.set_base_bravery(0);
    EXPECT_EQ(s.bravery_base_pct(), 110);
    s.set_base_bravery(4);
    s.set_impr_bravery(6);
    EXPECT_EQ(s.bravery_base_pct(), 70);
    EXPECT_EQ(s.bravery_total_pct(), 130);  // improvement above the base code passes 110 %
}

TEST(soldier, living_needs_a_valid_rank_other_than_dead)
{
    soldier_rec s{};
    s.set_rank(0);
    EXPECT_EQ(is_living_soldier(&s), 1);
    s.set_rank(-1);
    s.set_name("Fallen");
    EXPECT_EQ(is_living_soldier(&s), 0);
    s.set_rank(9);
    EXPECT_EQ(is_living_soldier(&s), 0);
}
