/*
 * Runs the mkdemo programs through the shell, judging them by exit status and by what they leave
 * in a temporary directory. One test reads three written games back through the fixture checks;
 * the other sees that a refused command line writes nothing. The edition word passed on follows
 * the edition the test is built for.
 */
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

const char *const edition_name = edition::is_tftd ? "tftd" : "ufo";

int run(const std::string &command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

std::string bin(const char *name)
{
    const char *dir = std::getenv("VANTO_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

TEST(Mkdemo, WritesTenSlotsWithThreeValidGames)
{
    fixture::temp_dir tmp;
    ASSERT_EQ(run(bin("mkdemo") + " " + edition_name + " '" + tmp.path + "'"), 0);
    std::vector<std::string> names;
    for (int n = 1; n <= 10; ++n) {
        const std::string dir = tmp.path + "/GAME_" + std::to_string(n) + "/";
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        if (n > 3) {
            EXPECT_TRUE(fs::is_empty(dir)) << dir;
            continue;
        }
        for (int file = 0; file < fixture::file_count; ++file) {
            // geoscape_dat is passed over here, so neither its presence nor its size is checked.
            if (file == geoscape_dat)
                continue;
            const std::string path = dir + fixture::file_name(file);
            ASSERT_TRUE(fs::exists(path)) << path;
            EXPECT_EQ(fs::file_size(path), uintmax_t(fixture::file_size(file))) << path;
        }
        const fixture::saved_game g = fixture::read_game(dir);
        EXPECT_EQ(fixture::game_faults(g), std::vector<std::string>{}) << dir;
        names.emplace_back(g.saveinfo.name());
    }
    // A failed assertion above ends the test, so three names are in the vector here, and indexes 0
    // and 1 exist.
    EXPECT_NE(names[0], names[1]);
}

TEST(Mkdemo, RefusesAnotherEditionOrNoDirectory)
{
    fixture::temp_dir tmp;
    const std::string other = edition::is_tftd ? "ufo" : "tftd";
    const std::string own = bin(edition::is_tftd ? "mkdemo-tftd" : "mkdemo-ufo");
    EXPECT_NE(run(own + " " + other + " '" + tmp.path + "'"), 0);
    EXPECT_NE(run(own), 0);
    EXPECT_NE(run(bin("mkdemo") + " dos '" + tmp.path + "'"), 0);
    EXPECT_TRUE(fs::is_empty(tmp.path));
}

}  // namespace
