/*
 * Runs list_dir on real files in a scratch directory. The listing works through two callbacks: the
 * first is asked about a name, and the second receives the entry with its status and says whether
 * to go on. The tests record what reaches each callback and compare that with the files they made.
 */
#include "platform/dirlist.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// A directory of the test's own, made empty before each test and removed
// after it.
class DirlistTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The process id and the test's name keep tests running at the same time out of each
        // other's directory. The closing slash lets file names be appended directly.
        dir = (fs::temp_directory_path() / ("vanto_dirlist_" + std::to_string(getpid()) + "_" + test)).string() + "/";
        fs::remove_all(dir);
        ASSERT_TRUE(fs::create_directory(dir));
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string &name, const std::string &data) const
    {
        std::ofstream(dir + name, std::ios::binary) << data;
    }
    std::string dir;
};

auto every_name = [](const char *) { return true; };

TEST_F(DirlistTest, EntriesCarryTheirStatusWithLinksFollowed)
{
    write("SOLDIER.DAT", std::string(300, 'x'));
    write("BASE.DAT", "ab");
    chmod((dir + "BASE.DAT").c_str(), 0444);
    fs::create_directory(dir + "GAME_1");
    fs::create_directory_symlink(dir + "GAME_1", dir + "LINKED");
    fs::create_symlink(dir + "MISSING", dir + "DANGLING");
    std::tm when{};
    std::istringstream("2024-06-01 13:45:30") >> std::get_time(&when, "%Y-%m-%d %H:%M:%S");
    // Lets mktime work out whether daylight saving applies on that date; the zero left by the
    // initialiser would claim that it does not.
    when.tm_isdst = -1;
    // The first element is the access time, left as it is; the second is the modification time,
    // which the entry must report.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {std::mktime(&when), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir + "SOLDIER.DAT").c_str(), times, 0), 0);

    std::map<std::string, dir_entry> seen;
    list_dir(dir, every_name, [&](const dir_entry &e) {
        seen[e.name] = e;
        return true;
    });
    // A link that leads nowhere has no status and is left out.
    EXPECT_EQ(seen.count("DANGLING"), 0u);
    ASSERT_EQ(seen.count("SOLDIER.DAT"), 1u);
    ASSERT_EQ(seen.count("BASE.DAT"), 1u);
    ASSERT_EQ(seen.count("GAME_1"), 1u);
    ASSERT_EQ(seen.count("LINKED"), 1u);

    const dir_entry &soldier = seen["SOLDIER.DAT"];
    EXPECT_TRUE(soldier.regular);
    EXPECT_FALSE(soldier.directory);
    EXPECT_TRUE(soldier.owner_writes);
    EXPECT_EQ(soldier.size, 300);
    const std::tm &c = soldier.changed;
    // The tm fields count years from 1900 and months from 0, so 2024 is 124 and June is 5.
    EXPECT_EQ(std::tie(c.tm_year, c.tm_mon, c.tm_mday, c.tm_hour, c.tm_min, c.tm_sec),
              std::make_tuple(124, 5, 1, 13, 45, 30));

    EXPECT_FALSE(seen["BASE.DAT"].owner_writes);
    EXPECT_EQ(seen["BASE.DAT"].size, 2);
    for (const char *name : {"GAME_1", "LINKED"}) {
        EXPECT_TRUE(seen[name].directory) << name;
        EXPECT_FALSE(seen[name].regular) << name;
    }
}

TEST_F(DirlistTest, OnlyWantedNamesAreTakenUntilTakeStops)
{
    for (const char *name : {"A.DAT", "B.DAT", "C.DAT", "D.TXT"})
        write(name, "x");
    auto dat = [](const char *name) { return std::string(name).ends_with(".DAT"); };
    int taken = 0;
    list_dir(dir, dat, [&](const dir_entry &e) {
        EXPECT_TRUE(dat(e.name)) << e.name;
        // True for the first entry and false for the second, so the third matching file must not
        // be delivered.
        return ++taken < 2;
    });
    EXPECT_EQ(taken, 2);

    // The picker goes up through "..": the dots are offered like any name.
    std::map<std::string, int> offered, listed;
    // Both callbacks count the name and return true, as a count just raised is above zero. Equal
    // maps then mean that each name offered was also delivered, equally often.
    list_dir(
        dir,
        [&](const char *name) { return ++offered[name] > 0; },
        [&](const dir_entry &e) { return ++listed[e.name] > 0; });
    EXPECT_EQ(offered, listed);
    EXPECT_EQ(
        listed,
        (std::map<std::string, int>{{".", 1}, {"..", 1}, {"A.DAT", 1}, {"B.DAT", 1}, {"C.DAT", 1}, {"D.TXT", 1}}));
}

TEST_F(DirlistTest, UnreadableDirectoryListsNothing)
{
    bool called = false;
    // The assignment also serves as the return value, so a single delivered entry is enough to
    // fail the test.
    list_dir(dir + "MISSING/", every_name, [&](const dir_entry &) { return called = true; });
    EXPECT_FALSE(called);
}

}  // namespace
