/*
 * Checks how locale facts become a country_info, first through country_from_locale with facts
 * written out by hand, then through the process environment with get_country_info and
 * startup_country. The environment tests share a fixture that clears the locale variables before a
 * test and restores them afterwards, so the outcome depends on what the test itself sets.
 */
#include "sysutil/co_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/locale.h"

namespace {

// One row: the facts going in, then the fields expected to come out. The list separator has no
// column because the loop derives it from decimal.
struct mapping_case {
    const char *locale;
    locale_facts facts;
    int date_format;
    const char *date_sep, *time_sep;
    int time_format;
    const char *thousands, *decimal, *currency;
    int currency_format;
};

// Multi-byte separators come out as one ASCII character or a default: a narrow no-break space as a
// blank, a right quote as an apostrophe. A currency symbol outside ASCII becomes empty, while EUR
// stays. The two flags after the symbol pick the currency format: 1, 0 gives 0; 1, 1 gives 2; 0, 1
// gives 3.
TEST(CountryInfo, MapsLocaleFacts)
{
    // Facts as glibc gives them for such locales.
    const mapping_case cases[] = {
        {"C", {"%m/%d/%y", "%I:%M:%S %p", ",", ".", "$", 1, 0, 2}, 0, "/", ":", 0, ",", ".", "$", 0},
        {"en_US", {"%m/%d/%Y", "%r", ",", ".", "$", 1, 0, 2}, 0, "/", ":", 0, ",", ".", "$", 0},
        {"en_GB", {"%d/%m/%y", "%T", ",", ".", "\xc2\xa3", 1, 0, 2}, 1, "/", ":", 1, ",", ".", "", 0},
        {"de_DE", {"%d.%m.%Y", "%T", ".", ",", "\xe2\x82\xac", 0, 1, 2}, 1, ".", ":", 1, ".", ",", "", 3},
        {"fi_FI", {"%d.%m.%Y", "%H.%M.%S", "\xc2\xa0", ",", "EUR", 0, 1, 2}, 1, ".", ".", 1, " ", ",", "EUR", 3},
        {"fr_FR", {"%d/%m/%Y", "%T", "\xe2\x80\xaf", ",", "EUR", 0, 1, 2}, 1, "/", ":", 1, " ", ",", "EUR", 3},
        {"de_CH", {"%d.%m.%Y", "%T", "\xe2\x80\x99", ".", "CHF", 1, 1, 2}, 1, ".", ":", 1, "'", ".", "CHF", 2},
        {"sv_SE", {"%Y-%m-%d", "%H:%M:%S", "\xc2\xa0", ",", "kr", 0, 1, 2}, 2, "-", ":", 1, " ", ",", "kr", 3},
        {"dotted ymd", {"%Y. %m. %d.", "%H:%M:%S", ".", ",", "Ft", 0, 1, 2}, 2, ".", ":", 1, ".", ",", "Ft", 3},
        {"ja_JP",
         {"%Y\xe5\xb9\xb4%m\xe6\x9c\x88%d\xe6\x97\xa5",
          "%H\xe6\x99\x82%M\xe5\x88\x86%S\xe7\xa7\x92",
          ",",
          ".",
          "\xef\xbf\xa5",
          1,
          0,
          0},
         2,
         "/",
         ":",
         1,
         ",",
         ".",
         "",
         0},
        {"composites", {"%D", "%R", "", ".", "", 1, 0, 2}, 0, "/", ":", 1, "", ".", "", 0},
        {"iso", {"%F", "%l:%M %P", ",", "\xd9\xab", "", 1, 0, 2}, 2, "-", ":", 0, ",", ".", "", 0},
    };
    for (const mapping_case &c : cases) {
        country_info ci;
        // The filler makes a field that the conversion leaves unset show up as a wrong value
        // instead of a lucky zero.
        std::memset(&ci, 0x55, sizeof ci);
        country_from_locale(&c.facts, &ci);
        EXPECT_EQ(ci.date_format, c.date_format) << c.locale;
        EXPECT_STREQ(ci.date_sep, c.date_sep) << c.locale;
        EXPECT_STREQ(ci.time_sep, c.time_sep) << c.locale;
        EXPECT_EQ(ci.time_format, c.time_format) << c.locale;
        EXPECT_STREQ(ci.thousands_sep, c.thousands) << c.locale;
        EXPECT_STREQ(ci.decimal_sep, c.decimal) << c.locale;
        EXPECT_STREQ(ci.currency_symbol, c.currency) << c.locale;
        EXPECT_EQ(ci.currency_format, c.currency_format) << c.locale;
        // The list separator must differ from the decimal one, so a decimal comma, as in de_DE,
        // calls for a semicolon.
        EXPECT_STREQ(ci.list_sep, std::strcmp(c.decimal, ",") == 0 ? ";" : ",") << c.locale;
    }
}

// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnv : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *v : vars) {
            const char *value = std::getenv(v);
            // The text is copied because getenv's pointer may not outlive a change of the
            // environment. An empty optional marks a variable that was not set, which differs from
            // one set to nothing.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(v);
        }
    }
    void TearDown() override
    {
        for (size_t i = 0; i < std::size(vars); i++) {
            if (saved[i])
                setenv(vars[i], saved[i]->c_str(), 1);
            else
                unsetenv(vars[i]);
        }
    }
    static constexpr const char *vars[] = {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MONETARY", "LANG"};
    // Runs parallel to vars, in the same order; TearDown relies on that.
    std::vector<std::optional<std::string>> saved;
};

TEST_F(LocaleEnv, PosixAndMissingLocalesGiveUnitedStatesConventions)
{
    struct {
        const char *var, *value;
    } cases[] = {{"LANG", nullptr},
                 {"LC_ALL", "C"},
                 {"LANG", "POSIX"},
                 {"LC_ALL", "C.UTF-8"},
                 {"LANG", "xx_NOWHERE.UTF-8"},
                 {"LC_TIME", "xx_NOWHERE"}};
    for (const auto &c : cases) {
        // The row with a null value tests an environment with none of the variables set.
        if (c.value)
            setenv(c.var, c.value, 1);
        country_info ci{};
        ASSERT_EQ(get_country_info(&ci), 1);
        EXPECT_EQ(ci.date_format, 0) << c.var << "=" << (c.value ? c.value : "");
        EXPECT_STREQ(ci.date_sep, "/");
        EXPECT_STREQ(ci.time_sep, ":");
        EXPECT_EQ(ci.time_format, 0);
        EXPECT_STREQ(ci.thousands_sep, ",");
        EXPECT_STREQ(ci.decimal_sep, ".");
        EXPECT_STREQ(ci.currency_symbol, "$");
        unsetenv(c.var);
    }
}

TEST_F(LocaleEnv, StartupFillsCoInfo)
{
    setenv("LC_ALL", "C", 1);
    // Cleared first, so the values checked below must come from startup_country.
    co_info = {};
    startup_country();
    EXPECT_STREQ(co_info.thousands_sep, ",");
    EXPECT_EQ(co_info.currency_decimals, 2);
}

}  // namespace
