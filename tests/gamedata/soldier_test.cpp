/*
 * Checks the soldier record in both editions' layouts within one build, through the template
 * parameter of soldier_image. Validity is judged from rank and name, and each accessor is held
 * against offsets written out by hand, with a count that shows every byte of the record accounted
 * for once. The last tests cover the limits of the name, the bravery percentages and who counts as
 * living, using soldier_rec.
 */
#include "gamedata/soldier.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The 0xAA fill leaves no helpful zeros outside the name area. The name is copied in raw, without
// set_name, so control characters and high bytes arrive unchanged; it has to fit in name_area, as
// nothing here cuts it.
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

// Ranks 0 to 5 are valid whatever the name holds. Rank -1 needs a name that is not empty and has
// only characters from space to '~', the two ends tried in the last row; 0x7f lies just above. Any
// other rank is invalid even with a good name.
const validity_case validity_cases[] = {
    {-2, "Alice", 0},
    {6, "Alice", 0},
    {32767, "", 0},
    {-32768, "Bob", 0},
    {0, "", 1},
    {3, "", 1},
    {5, "\x7f\x80", 1},
    {-1, "Ann Smith", 1},
    {-1, "", 0},
    {-1, "Ann\x7fSmith", 0},
    {-1, "J\xe9r\xf4me", 0},
    {-1, "tab\there", 0},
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
    // Rank is a signed 16-bit number, so two 0xFF bytes read as -1. The images start zeroed, so
    // one byte is enough for rank 4.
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
    // The size is that of the UFO record, 68 bytes against 70, so the copy stays inside the
    // source. Its rank comes from bytes 0 and 1, still zero, and its name starts at byte 16, well
    // before "Deep" at 35.
    std::memcpy(t_as_u.bytes, t.bytes, sizeof t_as_u.bytes);
    EXPECT_EQ(t_as_u.rank(), 0);
    EXPECT_NE(t_as_u.name(), "Deep");
}

namespace {

template <bool Tftd>
struct soldier_field {
    const char *name;
    int tftd_ofs, ufo_ofs, width;
    // Pointers to members let one loop test every accessor; width is 1 or 2 bytes.
    int (soldier_image<Tftd>::*get)() const;
    void (soldier_image<Tftd>::*set)(int);
};

// Offsets as the game files have them, written out here so that both
// layouts in the code are checked against them rather than against
// themselves.
template <bool Tftd>
std::vector<soldier_field<Tftd>> soldier_fields()
{
    using S = soldier_image<Tftd>;
    return {
        {"rank", 10, 0, 2, &S::rank, &S::set_rank},
        {"base_ref", 6, 2, 2, &S::base_ref, &S::set_base_ref},
        {"craft_ref", 8, 4, 2, &S::craft_ref, &S::set_craft_ref},
        {"kills", 14, 10, 2, &S::kills, &S::set_kills},
        {"days_wounded", 16, 12, 2, &S::days_wounded, &S::set_days_wounded},
        {"missions", 18, 8, 2, &S::missions, &S::set_missions},
        {"kill_penalty", 20, 14, 2, &S::kill_penalty, &S::set_kill_penalty},
        {"base_tu", 26, 42, 1, &S::base_tu, &S::set_base_tu},
        {"base_health", 27, 43, 1, &S::base_health, &S::set_base_health},
        {"base_stamina", 28, 44, 1, &S::base_stamina, &S::set_base_stamina},
        {"base_throwing", 29, 48, 1, &S::base_throwing, &S::set_base_throwing},
        {"base_firing", 33, 47, 1, &S::base_firing, &S::set_base_firing},
        {"base_strength", 34, 46, 1, &S::base_strength, &S::set_base_strength},
        {"base_reactions", 69, 45, 1, &S::base_reactions, &S::set_base_reactions},
        {"base_bravery", 64, 52, 1, &S::base_bravery, &S::set_base_bravery},
        {"impr_tu", 1, 53, 1, &S::impr_tu, &S::set_impr_tu},
        {"impr_health", 4, 54, 1, &S::impr_health, &S::set_impr_health},
        {"impr_strength", 5, 57, 1, &S::impr_strength, &S::set_impr_strength},
        {"impr_stamina", 23, 55, 1, &S::impr_stamina, &S::set_impr_stamina},
        {"impr_reactions", 24, 56, 1, &S::impr_reactions, &S::set_impr_reactions},
        {"impr_firing", 25, 58, 1, &S::impr_firing, &S::set_impr_firing},
        {"impr_throwing", 63, 59, 1, &S::impr_throwing, &S::set_impr_throwing},
        {"impr_bravery", 62, 61, 1, &S::impr_bravery, &S::set_impr_bravery},
        {"psi_strength", 67, 50, 1, &S::psi_strength, &S::set_psi_strength},
        {"psi_skill", 65, 51, 1, &S::psi_skill, &S::set_psi_skill},
        {"psi_training", 2, 64, 1, &S::psi_training, &S::set_psi_training},
        {"armour", 30, 62, 1, &S::armour, &S::set_armour},
        {"gender", 31, 66, 1, &S::gender, &S::set_gender},
        {"appearance", 32, 67, 1, &S::appearance, &S::set_appearance},
    };
}

// Each field reads and writes its own bytes only; with the 22 bytes a new
// name takes and the bytes nothing interprets, the fields cover the record
// exactly once.
template <bool Tftd>
void check_layout(std::initializer_list<std::pair<int, int>> kept)
{
    const int size = int(sizeof(soldier_image<Tftd>));
    std::vector<int> owners(size_t(size), 0);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(Tftd ? 70 : 68);
    for (const soldier_field<Tftd> &f : soldier_fields<Tftd>()) {
        const int ofs = Tftd ? f.tftd_ofs : f.ufo_ofs;
        soldier_image<Tftd> before;
        for (auto &b : before.bytes)
            b = uint8_t(rng());
        soldier_image<Tftd> s = before;
        // The high bit is set in both bytes to show the sign handling: a two-byte field reads
        // 0x85c8 as -31288, while a one-byte field reads 0xc8 as 200 and not as -56.
        s.bytes[ofs] = 0xc8;
        if (f.width == 2)
            s.bytes[ofs + 1] = 0x85;
        EXPECT_EQ((s.*f.get)(), f.width == 2 ? int16_t(0x85c8) : 0xc8) << f.name;
        // Restored first, so that the bytes poked in for the read are not taken for writes by the
        // setter. A one-byte field keeps only 0x34 of the value.
        s = before;
        (s.*f.set)(0x1234);
        for (int i = 0; i < size; i++) {
            const bool own = i == ofs || (f.width == 2 && i == ofs + 1);
            if (!own) {
                EXPECT_EQ(s.bytes[i], before.bytes[i]) << f.name << " touched offset " << i;
            }
        }
        EXPECT_EQ(s.bytes[ofs], 0x34) << f.name;
        for (int i = 0; i < f.width; i++)
            owners[size_t(ofs + i)]++;
    }
    const int name_ofs = Tftd ? 35 : 16;
    // The terminator is included, 21 + 1 = 22 bytes: offsets 35 to 56 in one layout and 16 to 37
    // in the other.
    for (int i = 0; i < soldier_name_max + 1; i++)
        owners[size_t(name_ofs + i)]++;
    for (const auto &[first, last] : kept)
        for (int i = first; i <= last; i++)
            owners[size_t(i)]++;
    // A count of 0 is a byte that nobody claims, and 2 or more means that two fields overlap.
    for (int i = 0; i < size; i++)
        EXPECT_EQ(owners[size_t(i)], 1) << (Tftd ? "TFTD" : "UFO") << " offset " << i;
}

}  // namespace

TEST(soldier, every_field_sits_at_its_offset_in_both_layouts)
{
    check_layout<true>({{0, 0}, {3, 3}, {12, 13}, {22, 22}, {57, 61}, {66, 66}, {68, 68}});
    check_layout<false>({{6, 7}, {38, 41}, {49, 49}, {60, 60}, {63, 63}, {65, 65}});
}

TEST(soldier, name_without_nul_ends_at_its_area)
{
    soldier_rec s;
    std::memset(s.bytes, 'x', sizeof s.bytes);
    // With any rank from 0 to 5 the name would not be looked at, and the 'x' fill alone would give
    // an invalid rank. Only -1 makes the name decide.
    s.set_rank(-1);
    EXPECT_EQ(s.name().size(), size_t(soldier_rec::L::name_area));
    const int end = soldier_rec::L::name + soldier_rec::L::name_area;
    s.bytes[end] = 0x80;  // the byte after the area does not take part
    EXPECT_EQ(isvalid_soldier(&s), 1);
    // The last byte inside the area does count, so the check covers the same range that name()
    // returns.
    s.bytes[end - 1] = 0x80;
    EXPECT_EQ(isvalid_soldier(&s), 0);
}

TEST(soldier, set_name_writes_at_most_21_characters_and_keeps_the_rest)
{
    soldier_rec s;
    // 0x55 is the letter 'U', so if set_name left out the terminator, name() would run on with
    // more of them after the 21st letter.
    std::memset(s.bytes, 0x55, sizeof s.bytes);
    s.set_name("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(s.name(), "ABCDEFGHIJKLMNOPQRSTU");
    // 21 letters and the terminator use 22 bytes, so the untouched rest of the area begins at 22.
    for (int i = soldier_rec::L::name + 22; i < soldier_rec::L::name + soldier_rec::L::name_area; i++)
        EXPECT_EQ(s.bytes[i], 0x55) << i;
}

TEST(soldier, bravery_percentages)
{
    soldier_rec s{};
    // The base is a code that counts down: the percentage is 110 - 10 * base, so 11 gives 0 and 0
    // gives 110. Improvement adds 10 for each point, and base 4 with improvement 6 gives 70 + 60 =
    // 130.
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
    // The name makes this a valid dead soldier, so the refusal comes from the rank and not from a
    // broken record. Rank 9 then fails because it is no valid rank at all.
    s.set_name("Fallen");
    EXPECT_EQ(is_living_soldier(&s), 0);
    s.set_rank(9);
    EXPECT_EQ(is_living_soldier(&s), 0);
}
