/*
 * Checks the conversions between CP437 bytes and Unicode, UTF-8, plain ASCII and host text. Single
 * characters are compared with fixed tables, and whole byte ranges are then swept for properties
 * that must hold for each byte.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

TEST(Cp437, ShowsTheCharactersOfThePc)
{
    struct {
        uint8_t c;
        char32_t u;
    } cases[] = {{0x00, U' '},
                 {0x01, U'☺'},
                 {0x1F, U'▼'},
                 {'A', U'A'},
                 {0x7F, U'⌂'},
                 {0x80, U'Ç'},
                 {0xB0, U'░'},
                 {0xB3, U'│'},
                 {0xC4, U'─'},
                 {0xC9, U'╔'},
                 {0xDB, U'█'},
                 {0xE1, U'ß'},
                 {0xF1, U'±'},
                 {0xFB, U'√'},
                 {0xFE, U'■'},
                 {0xFF, 0xA0}};
    for (auto [c, u] : cases)
        EXPECT_EQ(cp437_to_unicode(c), u) << int(c);
}

TEST(Cp437, EveryByteGoesThereAndBack)
{
    // Starts at 1 because byte 0 shows as a space, and a space converts back to 0x20, not to 0.
    for (int c = 1; c < 256; c++)
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(c)), c) << c;
    EXPECT_EQ(unicode_to_cp437(U' '), 0x20);
    EXPECT_EQ(unicode_to_cp437(U'€'), -1);
    // Two Unicode letters share this byte: 0xE1 converts to the sharp s, yet the Greek beta is
    // accepted for it too.
    EXPECT_EQ(unicode_to_cp437(U'β'), 0xE1);
}

TEST(Cp437, Utf8FormsAndAsciiStandIns)
{
    char buf[4];
    // The call returns the number of bytes it wrote, and that length bounds the string, so no
    // terminating zero is needed in the buffer.
    EXPECT_EQ(std::string(buf, cp437_to_utf8(0xC9, buf)), "╔");
    EXPECT_EQ(std::string(buf, cp437_to_utf8(0x82, buf)), "é");
    EXPECT_EQ(std::string(buf, cp437_to_utf8(0x00, buf)), " ");
    EXPECT_EQ(cp437_to_ascii(0xC4), '-');
    EXPECT_EQ(cp437_to_ascii(0xBA), '|');
    EXPECT_EQ(cp437_to_ascii(0xC9), '+');
    EXPECT_EQ(cp437_to_ascii(0xB0), '#');
    EXPECT_EQ(cp437_to_ascii('x'), 'x');
    // No control byte ever reaches the terminal.
    for (int c = 0; c < 256; c++) {
        EXPECT_GE(static_cast<unsigned char>(cp437_to_ascii(c)), 0x20u) << c;
        int len = cp437_to_utf8(c, buf);
        EXPECT_FALSE(len == 1 && (static_cast<unsigned char>(buf[0]) < 0x20 || buf[0] == 0x7F)) << c;
    }
}

TEST(Cp437, HostTextShowsItsCharactersOrStandIns)
{
    struct {
        const char *host;
        bool utf8;
        const char *shown;
    } cases[] = {
        {"GAME_1", true, "GAME_1"},
        {"caf\xC3\xA9", true, "caf\x82"},      // é
        {"\xE2\x94\x80x", true, "\xC4x"},      // a box line
        {"euro\xE2\x82\xAC", true, "euro?"},   // no such character
        {"bad\xFF\xC3", true, "bad??"},        // not UTF-8, cut sequence
        {"\xC0\xAF", true, "??"},              // overlong
        {"\xED\xA0\x80", true, "???"},         // a surrogate
        {"tab\there\x7F", true, "tab?here?"},  // control characters
        {"caf\xE9", false, "caf\x82"},         // Latin-1
        {"\xA4", false, "?"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cp437_from_host(c.host, c.utf8), c.shown) << c.host;
    EXPECT_EQ(cp437_from_host("a\x01", true, '_'), "a_");
}
