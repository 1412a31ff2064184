#include "platform/attrs.h"

#include <gtest/gtest.h>

#include "platform/terminal_model.h"

namespace {

std::string sgr(uint8_t attr, attr_style style)
{
    std::string out;
    append_attr_sgr(out, attr, style);
    return out;
}

}  // namespace

TEST(Attrs, PcColoursInAnsiOrder)
{
    // black blue green cyan red magenta brown grey -> ANSI numbers
    int expect[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int c = 0; c < 8; c++)
        EXPECT_EQ(ansi_colour(c), expect[c]) << c;
}

TEST(Attrs, XtermForms)
{
    attr_style xterm{false, false, true};
    EXPECT_EQ(sgr(0x07, xterm), "\x1b[0;37;40m");
    EXPECT_EQ(sgr(0x1E, xterm), "\x1b[0;93;44m");  // yellow on blue
    EXPECT_EQ(sgr(0x4E, xterm), "\x1b[0;93;41m");  // yellow on red
    EXPECT_EQ(sgr(0x5E, xterm), "\x1b[0;93;45m");
    EXPECT_EQ(sgr(0x08, xterm), "\x1b[0;90;40m");    // dark grey: the bright black
    EXPECT_EQ(sgr(0x9F, xterm), "\x1b[0;97;44;5m");  // blinking
    attr_style bright_bg{false, false, false};
    EXPECT_EQ(sgr(0x9F, bright_bg), "\x1b[0;97;104m");
    EXPECT_EQ(sgr(0xC0, bright_bg), "\x1b[0;30;101m");
}

TEST(Attrs, LinuxConsoleUsesBoldAndBlink)
{
    attr_style con{true, false, false};
    EXPECT_EQ(sgr(0x1E, con), "\x1b[0;1;33;44m");
    EXPECT_EQ(sgr(0x17, con), "\x1b[0;37;44m");
    EXPECT_EQ(sgr(0x9F, con), "\x1b[0;1;37;44;5m");
}

TEST(Attrs, MonochromeHasNoColours)
{
    attr_style mono{false, true, true};
    EXPECT_EQ(sgr(0x07, mono), "\x1b[0m");
    EXPECT_EQ(sgr(0x0F, mono), "\x1b[0;1m");
    EXPECT_EQ(sgr(0x70, mono), "\x1b[0;7m");
    EXPECT_EQ(sgr(0x7F, mono), "\x1b[0;1;7m");  // the monochrome highlight
    EXPECT_EQ(sgr(0x1B, mono), "\x1b[0;1m");    // light text on a dark background
    EXPECT_EQ(sgr(0x08, mono), "\x1b[0;2m");
    EXPECT_EQ(sgr(0x87, mono), "\x1b[0;5m");
    for (int a = 0; a < 256; a++)
        EXPECT_EQ(sgr(a, mono).find_first_of("34"), std::string::npos) << a;
}

// A change from one attribute to another leaves the terminal showing what
// the full form of the second shows, in every style, and is never longer.
TEST(Attrs, ChangesReachWhatTheFullFormShows)
{
    const attr_style styles[] = {
        {false, false, true}, {false, false, false}, {true, false, false}, {false, true, true}};
    for (const attr_style &style : styles) {
        shown full[256];
        size_t full_size[256];
        for (int a = 0; a < 256; a++) {
            std::string form = sgr(static_cast<uint8_t>(a), style);
            take_sgr(full[a], form);
            full_size[a] = form.size();
        }
        std::string change;
        for (int from = 0; from < 256; from++) {
            for (int to = 0; to < 256; to++) {
                change.clear();
                append_attr_change(change, static_cast<uint8_t>(from), static_cast<uint8_t>(to), style);
                shown after = full[from];
                if (!change.empty())
                    take_sgr(after, change);
                ASSERT_TRUE(after == full[to]) << from << " -> " << to << ": " << change;
                ASSERT_LE(change.size(), full_size[to]) << from << " -> " << to;
            }
        }
    }
}

TEST(Attrs, ChangesSendOnlyWhatDiffers)
{
    attr_style xterm{false, false, true};
    auto change = [&](uint8_t from, uint8_t to, attr_style style) {
        std::string out;
        append_attr_change(out, from, to, style);
        return out;
    };
    EXPECT_EQ(change(0x1E, 0x1F, xterm), "\x1b[97m");                    // the foreground only
    EXPECT_EQ(change(0x1E, 0x4E, xterm), "\x1b[41m");                    // the background only
    EXPECT_EQ(change(0x1E, 0x9E, xterm), "\x1b[5m");                     // blinking on
    EXPECT_EQ(change(0x9E, 0x1E, xterm), "\x1b[25m");                    // and off
    EXPECT_EQ(change(0x17, 0x17, xterm), "");                            // nothing
    EXPECT_EQ(change(0x1E, 0x17, {true, false, false}), "\x1b[22;37m");  // console: bold off
    EXPECT_EQ(change(0x78, 0x7F, {false, true, true}), "\x1b[22;1m");    // faint to bold, reversed
    EXPECT_EQ(change(0x08, 0x0F, {false, true, true}), "\x1b[0;1m");     // where the whole is shorter
    EXPECT_EQ(change(0x07, 0x08, {false, true, true}), "\x1b[2m");
}
