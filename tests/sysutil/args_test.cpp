/*
 * Checks that chksw recognises a switch by its first two characters: a slash or dash, then the
 * wanted character in either case, with the rest ignored.
 */
#include "sysutil/args.h"

#include <gtest/gtest.h>

namespace {

TEST(Chksw, ComparesTheFirstTwoCharactersOnly)
{
    struct {
        const char *arg;
        int ch, want;
    } cases[] = {
        {"/H", 'h', 1},
        {"-h", 'h', 1},
        {"/help", 'h', 1},
        {"-HELP", 'h', 1},
        {"/h", 'H', 1},
        {"/?", '?', 1},
        {"-?x", '?', 1},
        {"h", 'h', 0},
        {"/", 'h', 0},
        {"/x", 'h', 0},
        {"--help", 'h', 0},
        {"", 'h', 0},
        {"\\h", 'h', 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chksw(c.arg, c.ch), c.want) << c.arg << " " << char(c.ch);
    // A null argument counts as no match.
    EXPECT_EQ(chksw(nullptr, 'h'), 0);
}

}  // namespace
