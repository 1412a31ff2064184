/*
 * Checks the name tables and help texts of one edition, the one the program is built as.
 * edition::is_tftd is a compile-time constant, so a single build exercises only its own half of
 * each expectation and both editions must be built to cover everything. The Vocabulary tests look
 * up table entries by index, while the HelpTexts tests compare or search whole texts. Texts meant
 * for message boxes go through expect_box_text, which takes their size from measure. The tests
 * read shared tables, and the one that overwrites an entry of facil_long_names puts it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "editions/edition.h"

namespace {

using namespace std::string_view_literals;

TEST(Vocabulary, EveryEntryOfEveryTableIsAText)
{
    struct table {
        const char *name;
        std::span<const char *const> texts;
    };
    // The spans only view the tables, so tables of different lengths fit in one array and each is
    // walked to its own end.
    const table tables[] = {
        {"facil_code", edition::facil_code},
        {"facil_name", edition::facil_name},
        {"soldier_rank", edition::soldier_rank},
        {"soldier_race", edition::soldier_race},
        {"alien_race", edition::alien_race},
        {"alien_rank", edition::alien_rank},
        {"ship_name", edition::ship_name},
        {"ship_weapons", edition::ship_weapons},
        {"rdy_status", edition::rdy_status},
        {"country_name", edition::country_name},
        {"inv_name", edition::inv_name},
        {"helpmsg", edition::helpmsg},
    };
    for (const table &t : tables)
        for (size_t i = 0; i < t.texts.size(); i++) {
            // ASSERT leaves the test on a null entry, because the next check reads through the
            // pointer. An empty text is merely reported and the loop goes on.
            ASSERT_NE(t.texts[i], nullptr) << t.name << " " << i;
            EXPECT_NE(t.texts[i][0], '\0') << t.name << " " << i;
        }
    for (const edition::craft_stat &s : edition::craft_stats)
        EXPECT_TRUE(s.max_fuel > 0 && s.max_damage > 0);
}

// Codes shorter than the cell are padded with spaces: "Lab" takes three to reach six characters.
// The comparison is for the exact length, so a code that is too short fails as well as one too
// long.
TEST(Vocabulary, FacilityCodesFillOneGridCell)
{
    for (const char *code : edition::facil_code)
        EXPECT_EQ(std::string_view(code).size(), size_t(edition::facil_code_len)) << '"' << code << '"';
    EXPECT_EQ(edition::facil_code[2], "Lab   "sv);
}

// Rank -1, the dead soldier, takes entry 0, which shifts the others up by one: rank 5 is read from
// entry 6.
TEST(Vocabulary, RankNamesAreIndexedByRankPlusOne)
{
    EXPECT_EQ(edition::soldier_rank[-1 + 1], "DECEASED"sv);
    EXPECT_EQ(edition::soldier_rank[5 + 1], edition::is_tftd ? "Captain"sv : "Commander"sv);
}

TEST(Vocabulary, LongFacilityNamesAreFilledOnce)
{
    edition::set_fac_long_names();
    EXPECT_EQ(edition::facil_long_names[14],
              edition::is_tftd ? "Molecular Control Laboratory"sv : "Psionic Laboratory"sv);
    EXPECT_EQ(edition::facil_long_names[16], edition::is_tftd ? "Upper Left Sub Pen"sv : "Upper Left Hangar"sv);
    for (int i = 0; i < edition::facility_types; i++) {
        // Only entries 12 to 15 of the TFTD edition get a text of their own. In the other edition
        // no entry is replaced.
        bool replaced = edition::is_tftd && i >= 12 && i <= 15;
        // This compares pointers, not characters: an entry that is not replaced must be the very
        // pointer held in facil_name, and a replaced one must differ.
        EXPECT_EQ(edition::facil_long_names[i] == edition::facil_name[i], !replaced) << i;
    }
    // Outside a template both branches of if constexpr are still compiled, so the names used here
    // must exist in either edition.
    if constexpr (edition::is_tftd) {
        EXPECT_EQ(edition::facil_long_names[12], "Pressure Bombardment Shield"sv);
    }

    // Once the first entry is set, the names are left as they are.
    const char *mark = "kept";
    // Entry 5 is neither the first entry, which tells that the table is filled, nor a replaced
    // one. A second fill would overwrite the mark, and facil_name[5] is the right value to restore
    // afterwards.
    edition::facil_long_names[5] = mark;
    edition::set_fac_long_names();
    EXPECT_EQ(edition::facil_long_names[5], mark);
    edition::facil_long_names[5] = edition::facil_name[5];
}

TEST(Vocabulary, PlaceholderItemsAndTheEditionsLastItem)
{
    int first_reserved = edition::is_tftd ? 46 : 43;
    for (int i = 0; i < edition::inv_name_count; i++) {
        bool reserved = i >= first_reserved && i <= 48;
        // Placeholders are numbered from 1, so entry 43 reads "<reserved #44>". Comparing two
        // truth values checks both directions: each reserved slot holds its placeholder, and no
        // other slot does.
        EXPECT_EQ(std::string_view(edition::inv_name[i]) == "<reserved #" + std::to_string(i + 1) + ">", reserved) << i;
    }
    if constexpr (edition::is_tftd) {
        EXPECT_EQ(edition::inv_name_count, 97);
        EXPECT_EQ(edition::inv_name[96], "Gauss Cannon Ammo"sv);
        EXPECT_EQ(edition::inv_name[edition::armour_item_first], "Plastic Aqua-Armour"sv);
    } else {
        EXPECT_EQ(edition::inv_name_count, 96);
        EXPECT_EQ(edition::inv_name[95], "HWP Fusion Bomb"sv);
        EXPECT_EQ(edition::inv_name[edition::armour_item_first + 2], "Flying Suit"sv);
    }
}

TEST(HelpTexts, CountAndUsageTextOfTheEdition)
{
    EXPECT_EQ(edition::helpmsg_count, edition::is_tftd ? 31 : 29);

    std::string title = edition::is_tftd ? "X-COM: Terror From The Deep" : "X-COM: UFO Defense";
    std::string name = edition::is_tftd ? "VANTOSEA" : "VANTOSKY";
    std::string path = edition::is_tftd ? "\\MPS\\TFTD\\GAME_1\\" : "\\MPS\\UFO\\GAME_1\\";
    std::string expected = "\n"
                           "Saved game editor for " +
                           title +
                           ".\n"
                           "\n"
                           "Usage: " +
                           name +
                           " [game_path | game_number][/? | /H]\n"
                           "\n"
                           "game_path\tPath to saved game files.\n"
                           "game_number\tNumber of saved game (1 to 10, inclusive).\n"
                           "/?|/H\t\tDisplays this help message.\n"
                           "\n"
                           "The default game path is taken from the " +
                           name +
                           ".CFG file if it exists;\n"
                           "otherwise the path is assumed to be " +
                           path +
                           "\n"
                           "\n"
                           "If neither the game path nor number are specified, a menu will be\n"
                           "presented allowing you to choose the saved game you wish to edit.\n";
    // The whole text is compared, tabs and blank lines included. Its lines end in a bare newline,
    // unlike the box texts.
    EXPECT_EQ(edition::helpmsg[edition::help_usage], expected);

    std::string_view banner = edition::helpmsg[edition::help_banner];
    EXPECT_TRUE(banner.starts_with(name + " v1.00")) << banner;
    EXPECT_TRUE(banner.ends_with('\n'));
    EXPECT_EQ(banner.find('\r'), banner.npos);
}

// What a message box makes of a text: lines and the widest line, carriage
// returns counted, as the box measures it.
struct box_size {
    // Starts at 1 because a text without a newline still fills one line. For " ab\n\rc" the result
    // is 2 lines and width 3: the first line has three characters, the second two with its
    // carriage return.
    int lines = 1;
    int width = 0;
};

box_size measure(std::string_view text)
{
    box_size size;
    int line = 0;
    for (char c : text) {
        if (c == '\n') {
            size.lines++;
            line = 0;
        } else {
            // The maximum is updated at every character, so a last line without a newline is
            // counted too.
            size.width = std::max(size.width, ++line);
        }
    }
    return size;
}

void expect_box_text(std::string_view text, const std::string &what)
{
    // Adds the text's name to every failure below, since the same checks run for many texts.
    SCOPED_TRACE(what);
    for (size_t i = 0; i < text.size(); i++) {
        // In a run of newlines only the last needs the carriage return, so "\n\n\r" passes. A
        // newline as the very last character fails.
        if (text[i] == '\n') {
            EXPECT_TRUE(i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n'))
                << "line end without carriage return at " << i;
        }
        if (text[i] == '\r') {
            EXPECT_TRUE(i > 0 && text[i - 1] == '\n') << "stray carriage return at " << i;
        }
        if (text[i] == '%') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '%') << "lone % at " << i;
            // Steps over the second % of a pair, which would otherwise be taken for a lone one.
            // With "%%%" the third is still reported.
            i++;
        }
    }
    // An empty text fails here as well.
    EXPECT_TRUE(text.starts_with(' '));
    // Framed, centred and with its shadow, the box must fit an 80 x 25 screen.
    box_size size = measure(text);
    // The limits leave 6 columns and 3 rows of the screen for what surrounds the text.
    EXPECT_LE(size.width, 74);
    EXPECT_LE(size.lines, 22);
}

TEST(HelpTexts, BoxTextsEndTheirLinesWithNewlineAndReturnAndFitTheScreen)
{
    // The usage and banner texts have bare newlines and would fail these checks, so the loop must
    // start after them.
    for (int i = edition::help_select_game; i < edition::helpmsg_count; i++)
        expect_box_text(edition::helpmsg[i], "help " + std::to_string(i));
    expect_box_text(edition::about_text, "about");
}

TEST(HelpTexts, EditionWordsAndQuotedRules)
{
    // The UFO edition never speaks of aquanauts; the TFTD edition's own
    // soldiers are aquanauts.
    for (int i = 0; i < edition::helpmsg_count; i++) {
        std::string_view text = edition::helpmsg[i];
        if constexpr (!edition::is_tftd) {
            // Leaving out the first letter finds the word with a capital or a small one.
            EXPECT_EQ(text.find("quanaut"), text.npos) << i;
        }
    }
    if constexpr (edition::is_tftd) {
        EXPECT_NE(std::string_view(edition::helpmsg[edition::help_kills]).find("aquanaut"), std::string_view::npos);
    }

    std::string_view bravery = edition::helpmsg[edition::help_bravery];
    // The stored text is searched, so the percent sign appears doubled, as expect_box_text
    // demands.
    EXPECT_NE(bravery.find("in 10%% increments"), bravery.npos);
    EXPECT_TRUE(bravery.ends_with("must not exceed 110%%."));

    EXPECT_TRUE(std::string_view(edition::helpmsg[edition::help_funds])
                    .ends_with("Valid amounts are -2147483648 to 2147483647."));

    std::string_view psi = edition::helpmsg[edition::help_psi_training];
    EXPECT_NE(psi.find(edition::is_tftd ? "Molecular Control Laboratory" : "Psionic Laboratory"), psi.npos);
    std::string_view bases = edition::helpmsg[edition::help_base_keys];
    EXPECT_NE(bases.find(edition::is_tftd ? "Transmission Decoders" : "Hyperwave Decoders"), bases.npos);
    // The female/male reading of a slash is told where the looks have one.
    bool slashed =
        std::any_of(std::begin(edition::soldier_race), std::end(edition::soldier_race), [](const char *race) {
            return std::string_view(race).find('/') != std::string_view::npos;
        });
    std::string_view looks = edition::helpmsg[edition::help_appearance];
    // Holds both ways: the explanation must be there when a race name has a slash and absent when
    // none has.
    EXPECT_EQ(looks.find("slash") != looks.npos, slashed);

    // The assignments are exact where the game's location file tells them.
    for (int i : {edition::help_soldier_assignment, edition::help_ship_editor}) {
        std::string_view text = edition::helpmsg[i];
        EXPECT_NE(text.find("location file (LOC.DAT)"), text.npos) << i;
    }
}

TEST(Vocabulary, TheFirstRaceIsSpelledAsTheGameSpellsIt)
{
    const std::string_view first = edition::is_tftd ? "Aquatoid"sv : "Sectoid"sv;
    EXPECT_EQ(edition::alien_race[0], first);
    // Item names are searched for the swapped-letter spelling at any position, since a race name
    // can be part of a longer name.
    for (const char *name : edition::inv_name)
        EXPECT_EQ(std::string_view(name).find(edition::is_tftd ? "Aquatiod" : "Sectiod"), std::string_view::npos)
            << name;
}

TEST(HelpTexts, AboutTextOpensWithTheEditionsTitle)
{
    std::string expected = edition::is_tftd ? " VANTOSEA v1.00 - X-COM:TFTD Editor\n\n\r"
                                              " THE saved game editor for X-COM: Terror From The Deep.\n\r \n\n\r "
                                            : " VANTOSKY v1.00 - X-COM:UFO Editor\n\n\r"
                                              " THE saved game editor for X-COM: UFO Defense.\n\r \n\n\r ";
    std::string_view about = edition::about_text;
    EXPECT_TRUE(about.starts_with(expected)) << about;
    // More than 10 characters must follow the opening, so a text that stops after the title fails.
    EXPECT_GT(about.size(), expected.size() + 10);
}

}  // namespace
