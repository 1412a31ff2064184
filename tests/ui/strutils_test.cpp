/*
 * Runs the string helpers over small tables of inputs and expected results. Most of the helpers
 * edit the caller's buffer in place, so the tests hand them writable copies of the literals and
 * check both the returned pointer and the text left behind. A null result stands for a refused
 * edit or format, or for a marker that was not found. The number tests also depend on the global
 * co_info, which one of them changes and puts back.
 */
#include "ui/strutils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sysutil/co_info.h"

namespace {

TEST(HotKeyMarkers, DelAmptokRemovesMarkersAndFindsTheFirst)
{
    struct Case {
        const char *label, *shown;
        int hot;  // index of the hot key in the shown text, -1 for none
    };
    // A doubled "&&" stands for one literal ampersand. In "&&&X" the first two make that ampersand
    // and the third marks X, at index 1 of "&X". A trailing marker has no character to mark, so it
    // is dropped and no hot key is reported.
    for (Case c : {Case{"&File", "File", 0},
                   Case{"S&ave &As", "Save As", 1},
                   Case{"Tom && Jerry", "Tom & Jerry", -1},
                   Case{"plain", "plain", -1},
                   Case{"&&&X", "&X", 1},
                   Case{"end&", "end", -1},
                   Case{"", "", -1}}) {
        char buf[32];
        std::strcpy(buf, c.label);
        char *hot = del_amptok(buf);
        EXPECT_STREQ(buf, c.shown) << c.label;
        if (c.hot < 0)
            EXPECT_EQ(hot, nullptr) << c.label;
        else
            EXPECT_EQ(hot, buf + c.hot) << c.label;
    }
}

TEST(HotKeyMarkers, OfstAmptokSkipsPairsAndLeavesTheString)
{
    const char *s = "A&&B&C";
    // The result points at the marker, not at the hot key: index 4 is the '&' and C follows at 5.
    EXPECT_EQ(ofst_amptok(s), s + 4);
    EXPECT_EQ(ofst_amptok("Tom && Jerry"), nullptr);
    EXPECT_EQ(ofst_amptok("none"), nullptr);
    EXPECT_EQ(ofst_amptok("end&"), nullptr);
    EXPECT_EQ(ofst_amptok(static_cast<const char *>(nullptr)), nullptr);
}

TEST(HotKeyMarkers, StripAmptokCopiesAndPointsIntoTheCopy)
{
    const char *label = "E&xit";
    char *hot = nullptr;
    // The caller frees the copy, and hot points into it, so hot must not be used after the free.
    char *copy = strip_amptok(label, &hot);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "Exit");
    EXPECT_STREQ(label, "E&xit");
    EXPECT_EQ(hot, copy + 1);
    std::free(copy);

    // del_amptok reports null for a label without a marker, whereas this function falls back to
    // the start of the copy.
    copy = strip_amptok("Quit", &hot);
    EXPECT_EQ(hot, copy);  // no marker: the first character
    std::free(copy);
    EXPECT_EQ(strip_amptok(nullptr, &hot), nullptr);
}

TEST(StringEdits, StrdelRemovesOnlyWithinTheString)
{
    char s[] = "abcde";
    // Deleting 3 characters from index 3 would pass the end of a string of 5, and the request is
    // refused whole, not shortened. Two characters end exactly at 5 and are allowed.
    EXPECT_EQ(strdel(s, 3, 3), nullptr);
    EXPECT_STREQ(s, "abcde");
    EXPECT_EQ(strdel(s, 3, 2), s);
    EXPECT_STREQ(s, "abc");
    EXPECT_EQ(strdel(s, 0, 0), s);
    EXPECT_STREQ(s, "abc");
    EXPECT_EQ(strdel(nullptr, 0, 0), nullptr);
    EXPECT_EQ(strdel(s, -1, 1), nullptr);
}

TEST(StringEdits, StrinsInsertsBeforeAPositionInsideTheBuffer)
{
    char buf[32] = "world";
    EXPECT_EQ(strins(buf, "x", 5), nullptr);  // at the very end: refused
    EXPECT_STREQ(buf, "world");
    EXPECT_EQ(strins(buf, "hello ", 0), buf);
    EXPECT_STREQ(buf, "hello world");
    EXPECT_EQ(strins(buf, ",", 5), buf);
    EXPECT_STREQ(buf, "hello, world");
    // buf + 7 is "world". Making room at index 1 shifts the tail by 5 and the source with it, so
    // strins has to cope with a source that moves.
    EXPECT_EQ(strins(buf, buf + 7, 1), buf);  // text taken from the buffer itself
    EXPECT_STREQ(buf, "hworldello, world");
    char empty[4] = "";
    // In an empty string position 0 is already the end, so the rule for the very end applies.
    EXPECT_EQ(strins(empty, "a", 0), nullptr);
    EXPECT_EQ(strins(nullptr, "a", 0), nullptr);
}

TEST(Stripping, WhitespaceAndQuotes)
{
    struct Case {
        const char *in, *trimmed, *squeezed;
    };
    for (Case c : {Case{"  a b\t\n", "a b", "ab"}, Case{"   ", "", ""}, Case{"", "", ""}, Case{"\r\vx\f", "x", "x"}}) {
        // The edit does not update the std::string's own length, so the returned pointer is
        // compared as a C string.
        std::string a = c.in, b = c.in;
        EXPECT_STREQ(strip_whitespace(a.data()), c.trimmed) << '"' << c.in << '"';
        EXPECT_STREQ(strip_all_whitespace(b.data()), c.squeezed) << '"' << c.in << '"';
    }
    EXPECT_EQ(strip_all_whitespace(nullptr), nullptr);

    struct Quote {
        const char *in, *out;
    };
    // Quotes go only when the same kind opens and closes the text; a lone opening quote leaves an
    // empty string, while mismatched or merely trailing ones stay.
    for (Quote q : {Quote{"\"C:\\GAMES\"", "C:\\GAMES"},
                    Quote{"'x'", "x"},
                    Quote{"\"", ""},
                    Quote{"''", ""},
                    Quote{"'x\"", "'x\""},
                    Quote{"x'", "x'"},
                    Quote{"", ""}}) {
        std::string s = q.in;
        EXPECT_STREQ(strip_quotes(s.data()), q.out) << q.in;
    }
}

TEST(Lengths, MaxStrlen)
{
    // The null entry is skipped, and the count limits how many entries are looked at.
    const char *items[] = {"ab", "abcd", nullptr, "abc"};
    EXPECT_EQ(max_strlen(items, 4), 4);
    EXPECT_EQ(max_strlen(items, 1), 2);
    EXPECT_EQ(max_strlen(items, 0), 0);
}

TEST(Numbers, ExpandGroupsDigits)
{
    struct Case {
        int64_t value;
        const char *text;
    };
    for (Case c : {Case{1234567, "1,234,567"},
                   Case{-1000, "-1,000"},
                   Case{999, "999"},
                   Case{0, "0"},
                   Case{-5, "-5"},
                   Case{INT32_MAX, "2,147,483,647"},
                   Case{INT32_MIN, "-2,147,483,648"},
                   Case{5000000000, "5,000,000,000"},
                   Case{INT64_MIN, "-9,223,372,036,854,775,808"}}) {
        EXPECT_STREQ(expand(c.value, ","), c.text) << c.value;
    }
    EXPECT_STREQ(expand(1234567, ".x"), "1.234.567");  // only the first character
}

// The country's separators stand in when the caller gives none; a country
// without one gets plain digits.
TEST(Numbers, CountrySeparators)
{
    // EXPECT macros carry on after a failure, so the restore at the end runs even then and later
    // tests see the original separators.
    country_info saved = co_info;
    std::strcpy(co_info.thousands_sep, ".");
    std::strcpy(co_info.decimal_sep, ",");
    EXPECT_STREQ(expand(1234567, nullptr), "1.234.567");
    EXPECT_STREQ(expand(1234567, ""), "1.234.567");
    EXPECT_STREQ(idecimal(0.5f, "%.1f", ""), "0,5");
    EXPECT_STREQ(idecimal(0.5f, "%.1f", nullptr), "0,5");
    co_info.thousands_sep[0] = '\0';
    co_info.decimal_sep[0] = '\0';
    EXPECT_STREQ(expand(1234567, nullptr), "1234567");
    EXPECT_STREQ(idecimal(0.5f, "%.1f", ""), "0.5");
    co_info = saved;
}

TEST(Numbers, IdecimalReplacesThePoint)
{
    EXPECT_STREQ(idecimal(2.5f, "%.2f", ","), "2,50");
    // "-0.250" fills the width of 6 exactly, and only the point inside the formatted text is
    // replaced.
    EXPECT_STREQ(idecimal(-0.25f, "[%6.3f]", "'"), "[-0'250]");
    // Formats that could not take one double are refused, as is a result
    // longer than the buffer.
    EXPECT_EQ(idecimal(1.0f, "%s", ","), nullptr);
    // A second conversion or a '*' width would read an argument that is not passed.
    EXPECT_EQ(idecimal(1.0f, "%f %f", ","), nullptr);
    EXPECT_EQ(idecimal(1.0f, "%*f", ","), nullptr);
    EXPECT_EQ(idecimal(1.0f, "no conversion", ","), nullptr);
    // 1e30 prints as 31 digits, a point and 6 decimals, 38 characters in all.
    EXPECT_EQ(idecimal(1e30f, "%f", ","), nullptr);
    // "%%" prints a percent sign and takes no argument, so this format still has just one
    // conversion.
    EXPECT_STREQ(idecimal(1.0f, "%%%.1f", ","), "%1,0");
}

}  // namespace
