#include "platform/files.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(EqualNocase, FoldsOnlyAsciiLetters)
{
    struct {
        std::string_view a, b;
        bool equal;
    } cases[] = {
        {"GAME_1", "game_1", true},
        {"Soldier.Dat", "SOLDIER.DAT", true},
        {"", "", true},
        {"GAME_", "GAME_1", false},  // a prefix is not the name
        {"GAME_1", "GAME_2", false},
        {"[", "{", false},  // a case bit set on what is no letter
        {"@", "`", false},
        {"\xC3\x89", "\xC3\xA9", false},  // letters beyond ASCII keep their case
    };
    for (const auto &c : cases) {
        EXPECT_EQ(equal_nocase(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(equal_nocase(c.b, c.a), c.equal) << c.b << " / " << c.a;
    }
}

}  // namespace
