/*
 * Checks copying, path handling, directory lists, file name lookup and advisory locks, mostly
 * against real files. FileioTest gives a test its own temporary directory; its teardown empties
 * the file list, which outlives a single search, and goes back to the old working directory before
 * deleting the tree. Functions that work on path text alone are tested without the fixture.
 */
#include "sysutil/fileio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ordinary_user.h"
#include "support/size_limit.h"

namespace fs = std::filesystem;

namespace {

class FileioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the Xs in place, so this must be a writable array.
        char tmpl[] = "/tmp/vanto_fileio_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        old_cwd = fs::current_path();
    }
    void TearDown() override
    {
        free_flist();
        // Some tests change into dir, so the process has to leave it before it is removed.
        fs::current_path(old_cwd);
        fs::remove_all(dir);
    }
    std::string path(const std::string &name) const { return dir + "/" + name; }
    void write(const std::string &name, const std::string &data) const
    {
        // The temporary stream is closed at the end of the statement, so the data is in the file
        // before the caller goes on.
        std::ofstream(path(name), std::ios::binary) << data;
    }
    std::string read(const std::string &name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string normalised(const std::string &spec) const
    {
        char buf[path_size];
        std::snprintf(buf, sizeof buf, "%s", spec.c_str());
        return normfspec(buf);
    }

    std::string dir;
    fs::path old_cwd;
};

TEST_F(FileioTest, CopiesEmptyAndMultiBufferFiles)
{
    std::string big(40000, '\0');
    // Since 7 is odd, the bytes run through all 256 values, NUL and line ends included, and any
    // text treatment of the data would show.
    for (size_t i = 0; i < big.size(); i++)
        big[i] = static_cast<char>(i * 7);
    for (const std::string &data : {std::string(), big}) {
        write("src", data);
        // Longer than the empty source, so leftovers of the old contents would be noticed.
        write("dst", "old contents that are longer than nothing");
        ASSERT_EQ(file_copy(path("src").c_str(), path("dst").c_str()), 1);
        EXPECT_EQ(read("dst"), data);
    }
}

TEST_F(FileioTest, FailedCopyLeavesNoTarget)
{
    EXPECT_EQ(file_copy(path("missing").c_str(), path("dst").c_str()), 0);
    EXPECT_FALSE(fs::exists(path("dst")));
    // A directory opens but cannot be read: the half-made target goes.
    fs::create_directory(path("sub"));
    EXPECT_EQ(file_copy(path("sub").c_str(), path("dst").c_str()), 0);
    EXPECT_FALSE(fs::exists(path("dst")));
    write("src", "x");
    // Here the source is fine but the target's directory does not exist.
    EXPECT_EQ(file_copy(path("src").c_str(), path("nodir/dst").c_str()), 0);
}

TEST_F(FileioTest, CopyReplacesALinkNamedTargetAndNeverWritesThroughIt)
{
    struct link_case {
        const char *kind;
        void (*make)(const std::string &pointee, const std::string &link);
    };
    const link_case cases[] = {
        {"symbolic", [](const std::string &p, const std::string &l) { fs::create_symlink(p, l); }},
        {"hard", [](const std::string &p, const std::string &l) { fs::create_hard_link(p, l); }},
    };
    for (const link_case &c : cases) {
        write("SOLDIER.DAT", "the game's soldiers");
        write("elsewhere", "a file of someone else");
        c.make(path("elsewhere"), path("SOLDIER.BAK"));
        ASSERT_EQ(file_copy(path("SOLDIER.DAT").c_str(), path("SOLDIER.BAK").c_str()), 1) << c.kind;
        EXPECT_EQ(read("elsewhere"), "a file of someone else") << c.kind;
        EXPECT_EQ(read("SOLDIER.BAK"), "the game's soldiers") << c.kind;
        // symlink_status looks at the name itself; plain status would follow a remaining link and
        // see a regular file too.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path("SOLDIER.BAK")))) << c.kind;
        // In the hard link case the count was 2 before the copy; 1 proves that the backup is now a
        // file of its own.
        EXPECT_EQ(fs::hard_link_count(path("elsewhere")), 1u) << c.kind;
        // The next case makes its link under this name, which fails if the name is taken.
        fs::remove(path("SOLDIER.BAK"));
    }
}

TEST_F(FileioTest, FailedCopyKeepsTheOldTargetAndNoTemporaryFile)
{
    write("SOLDIER.DAT", std::string(40000, 'n'));
    write("SOLDIER.BAK", "the old backup");
    {
        // The copy needs 40000 bytes and stops at 1000. The block ends the limit before anything
        // else is written.
        size_limit full_disk(1000);
        EXPECT_EQ(file_copy(path("SOLDIER.DAT").c_str(), path("SOLDIER.BAK").c_str()), 0);
    }
    EXPECT_EQ(read("SOLDIER.BAK"), "the old backup");
    int entries = 0;
    for (const auto &e : fs::directory_iterator(dir))
        entries += e.is_regular_file() ? 1 : 0;
    // These are the source and the old backup; a third would be a temporary file left behind.
    EXPECT_EQ(entries, 2);
}

TEST_F(FileioTest, OnlyARegularSourceIsCopied)
{
    // A named pipe would wait for a writer for ever.
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0644), 0);
    EXPECT_EQ(file_copy(path("pipe").c_str(), path("dst").c_str()), 0);
    EXPECT_FALSE(fs::exists(path("dst")));
}

TEST_F(FileioTest, ReadOnlyDirectoryTakesTheCopyOnlyOverAnOwnTarget)
{
    write("SOLDIER.DAT", "new soldiers");
    write("SOLDIER.BAK", "old backup");
    write("elsewhere", "a file of someone else");
    fs::create_symlink(path("elsewhere"), path("LIGLOB.BAK"));
    // Without write permission on the directory no name can be added or replaced, so a copy can
    // succeed only by writing into a target that already exists.
    chmod(dir.c_str(), 0555);
    // The statement runs in a child process, so the change of user does not reach the other tests.
    // It is needed because root ignores the permission bits. Exit code 2 means that the change
    // failed, 1 that a copy gave an unexpected result.
    EXPECT_EXIT(
        {
            if (!become_ordinary_user(dir))
                std::_Exit(2);
            bool own = file_copy(path("SOLDIER.DAT").c_str(), path("SOLDIER.BAK").c_str()) == 1;
            bool link = file_copy(path("SOLDIER.DAT").c_str(), path("LIGLOB.BAK").c_str()) == 0;
            bool none = file_copy(path("SOLDIER.DAT").c_str(), path("BASE.BAK").c_str()) == 0;
            std::_Exit(own && link && none ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "");
    // Teardown needs write permission to delete the files.
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(read("SOLDIER.BAK"), "new soldiers");
    EXPECT_EQ(read("elsewhere"), "a file of someone else");
}

TEST_F(FileioTest, CopyOntoItselfKeepsTheFile)
{
    write("SOLDIER.DAT", "records");
    // The two spellings differ as text but name one file, so comparing strings would not catch it,
    // and emptying the target first would lose the records.
    EXPECT_EQ(file_copy(path("SOLDIER.DAT").c_str(), path("./SOLDIER.DAT").c_str()), 0);
    EXPECT_EQ(read("SOLDIER.DAT"), "records");
}

TEST_F(FileioTest, NormfspecMakesFullHostPaths)
{
    fs::create_directories(path("sub/GaMe_1"));
    fs::current_path(dir);
    struct {
        const char *typed, *want;
    } cases[] = {
        {"sub", "/sub/*.*"},  // an existing directory gains a separator
        {"sub/", "/sub/*.*"},
        {"sub\\GaMe_1\\", "/sub/GaMe_1/*.*"},  // backslashes are separators; case is kept
        {"saves/*.dat", "/saves/*.dat"},
        {"game_3", "/game_3.*"},  // no such directory: a name without extension
        {"./sub/../sub//GaMe_1/.", "/sub/GaMe_1/*.*"},
        {".profile", "/.profile.*"},
    };
    // Asked back from the system rather than taken from dir, because the two differ when the
    // temporary directory is reached through a symbolic link.
    std::string cwd = fs::current_path().string();
    for (const auto &c : cases)
        EXPECT_EQ(normalised(c.typed), cwd + c.want) << c.typed;
    // A step up from the root stays at the root.
    EXPECT_EQ(normalised("/a/../../b/c.txt"), "/b/c.txt");
    // Printer names lose their directory and come back in upper case, even with an extension.
    EXPECT_EQ(normalised("lpt2"), "LPT2");
    EXPECT_EQ(normalised("/x/prn.txt"), "PRN.TXT");
}

// The result is 1 when directories before the last one were replaced by three dots, 0 when the
// path has just one directory and stays as it is. After a final slash the file name is empty, so
// BC is the last directory of /A/BC/.
TEST(Fileio, TrimfspecKeepsTheLastDirectory)
{
    struct {
        const char *path, *want;
        int result;
    } cases[] = {
        {"/mps/tftd/GAME_1/SOLDIER.DAT", "/.../GAME_1/SOLDIER.DAT", 1},
        {"/A/B/F.TXT", "/.../B/F.TXT", 1},
        {"/GAME_1/SOLDIER.DAT", "/GAME_1/SOLDIER.DAT", 0},
        {"/AB/C", "/AB/C", 0},
        {"/A/BC/", "/.../BC/", 1},
    };
    for (const auto &c : cases) {
        char buf[path_size];
        // The buffer needs spare room, as trimming can lengthen a path: /A/B/F.TXT has 10
        // characters and becomes 12.
        std::snprintf(buf, sizeof buf, "%s", c.path);
        EXPECT_EQ(trimfspec(buf), c.result) << c.path;
        EXPECT_STREQ(buf, c.want);
    }
}

// A path that is too long keeps its last width - 3 bytes behind three dots: width 12 leaves the 9
// bytes d/GAME_1/. With width 15 the 12 bytes kept would begin with the second half of the umlaut,
// which is dropped, so the result has 14.
TEST(Fileio, FitPathKeepsTheEnd)
{
    struct {
        const char *path;
        int width;
        const char *want;
    } cases[] = {
        {"/games/tftd/GAME_1/", 19, "/games/tftd/GAME_1/"},
        {"/games/tftd/GAME_1/", 12, "...d/GAME_1/"},
        {"/spiele/\xc3\xbc"
         "ber/GAME_2/",
         15,
         "...ber/GAME_2/"},  // the cut falls inside the two-byte u-umlaut
        {"/abc/", 3, "..."},
        {"/abc/", 0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fit_path(c.path, c.width), c.want) << c.path << " " << c.width;
}

// Directory, extension and case do not matter, but the name must match whole, and in /prn/ it is a
// directory.
TEST(Fileio, PrinterNames)
{
    for (const char *yes : {"prn", "PRN.TXT", "/dir/lpt1", "Lpt3.x"})
        EXPECT_EQ(is_prnfile(yes), 1) << yes;
    for (const char *no : {"LPT4", "lpt", "/prn/", "printer", ""})
        EXPECT_EQ(is_prnfile(no), 0) << no;
}

TEST_F(FileioTest, DirectoryListFollowsPatternAndAttributes)
{
    write("A.DAT", "1234");
    write("b.dat", "");
    write("c.txt", "");
    write("README", "");
    write(".hidden.dat", "");
    fs::permissions(path("b.dat"), fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(path("sub.dat"));

    build_flist(path("*.dat").c_str(), 0);
    // A.DAT and b.dat: with no attributes asked for, a read-only file is still listed, but the
    // hidden file and the directory are not.
    EXPECT_EQ(count_flist(), 2);
    const flist *head = build_flist(path("*.DAT").c_str(), FA_DIREC | FA_HIDDEN);
    // The four new ones are A.DAT, b.dat, .hidden.dat and sub.dat.
    EXPECT_EQ(count_flist(), 2 + 4);  // the first search's entries stay
    int dirs = 0;
    for (const flist *n = head; n; n = n->next) {
        if (std::strcmp(n->entry.ff_name, "A.DAT") == 0) {
            EXPECT_EQ(n->entry.ff_fsize, 4);
            EXPECT_EQ(n->entry.ff_attrib, FA_ARCH);
        }
        if (std::strcmp(n->entry.ff_name, "b.dat") == 0) {
            EXPECT_EQ(n->entry.ff_attrib, FA_ARCH | FA_RDONLY);
        }
        if (std::strcmp(n->entry.ff_name, ".hidden.dat") == 0) {
            EXPECT_EQ(n->entry.ff_attrib, FA_ARCH | FA_HIDDEN);
        }
        if (n->entry.ff_attrib & FA_DIREC)
            dirs++;
    }
    EXPECT_EQ(dirs, 1);

    free_flist();
    EXPECT_EQ(count_flist(), 0);
    build_flist(path("*.*").c_str(), FA_DIREC);
    EXPECT_EQ(count_flist(), 7);  // ".", "..", sub.dat and four files with README
    free_flist();
    // README matches without an extension and in another case.
    build_flist(path("readme.*").c_str(), 0);
    EXPECT_EQ(count_flist(), 1);
}

TEST_F(FileioTest, EntryTimesArePackedDos)
{
    const char *tz = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer; tz itself is later tested only for
    // null.
    std::string saved_tz = tz ? tz : "";
    // The expected time is in UTC, so the zone is fixed; tzset makes the C library take it up.
    setenv("TZ", "UTC", 1);
    tzset();
    write("F.DAT", "");
    // 2040-03-15 21:05:08 UTC
    fs::last_write_time(
        path("F.DAT"), fs::file_time_type::clock::from_sys(std::chrono::sys_seconds{std::chrono::seconds{2215458308}}));
    const flist *head = build_flist(path("F.DAT").c_str(), 0);
    ASSERT_NE(head, nullptr);
    // The year counts from 1980, hence 60, above four bits of month and five of day.
    EXPECT_EQ(head->entry.ff_fdate, (60 << 9) | (3 << 5) | 15);
    // Seconds are stored in steps of two, so 8 becomes 4.
    EXPECT_EQ(head->entry.ff_ftime, (21 << 11) | (5 << 5) | 4);
    if (tz)
        setenv("TZ", saved_tz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(FileioTest, GameFilesFoundWithoutRegardToCase)
{
    write("soldier.dat", "");
    write("BASE.DAT", "");
    write("Base.dat", "");
    std::string d = dir + "/";
    EXPECT_EQ(find_nocase(d, "SOLDIER.DAT"), d + "soldier.dat");
    EXPECT_EQ(find_nocase(d, "BASE.DAT"), d + "BASE.DAT");  // an exact match wins
    EXPECT_EQ(find_nocase(d, "base.DAT"), d + "BASE.DAT");  // else the first in byte order
    // With no match the name comes back as asked for.
    EXPECT_EQ(find_nocase(d, "CRAFT.DAT"), d + "CRAFT.DAT");

    // Without an existing backup, the new extension follows the case of the old one letter by
    // letter: Dat gives Bak.
    EXPECT_EQ(backup_name(d + "SOLDIER.DAT"), d + "SOLDIER.BAK");
    EXPECT_EQ(backup_name(d + "soldier.dat"), d + "soldier.bak");
    EXPECT_EQ(backup_name(d + "Craft.Dat"), d + "Craft.Bak");
    write("diplom.bak", "");
    EXPECT_EQ(backup_name(d + "DIPLOM.DAT"), d + "diplom.bak");  // the backup that is there
}

TEST_F(FileioTest, HostPaths)
{
    EXPECT_EQ(host_path("\\MPS\\TFTD\\GAME_1\\"), "/MPS/TFTD/GAME_1/");
    fs::current_path(dir);
    std::string cwd = fs::current_path().string();
    // Resolved as text: neither a nor b exists here, and the final slash is kept.
    EXPECT_EQ(full_path("a/./b/../c/"), cwd + "/a/c/");
    EXPECT_EQ(full_path("/../x//y"), "/x/y");
    EXPECT_EQ(full_path("/"), "/");
}

TEST_F(FileioTest, DenyWriteIsAnAdvisoryLock)
{
    write("SOLDIER.DAT", "data");
    std::string p = path("SOLDIER.DAT");
    FILE *first = open_deny_write(p.c_str(), "r+b");
    ASSERT_NE(first, nullptr);
    errno = 0;
    // Both opens come from one process, so the lock must belong to the open file; classic fcntl
    // locks belong to the process and would let this one through.
    EXPECT_EQ(open_deny_write(p.c_str(), "r+b"), nullptr);
    EXPECT_EQ(errno, file_in_use_error);
    fclose(first);
    FILE *reader = open_deny_write(p.c_str(), "rb");
    FILE *other = open_deny_write(p.c_str(), "rb");
    EXPECT_NE(reader, nullptr);
    EXPECT_NE(other, nullptr);
    // Readers share the file with each other but keep a writer out.
    EXPECT_EQ(open_deny_write(p.c_str(), "r+b"), nullptr);
    fclose(reader);
    fclose(other);
    EXPECT_EQ(is_sharing(), 1);
    EXPECT_EQ(open_deny_write(path("missing").c_str(), "rb"), nullptr);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(FileioTest, FileExists)
{
    write("f", "");
    EXPECT_EQ(file_exists(path("f").c_str()), 1);
    // A directory counts as existing too.
    EXPECT_EQ(file_exists(dir.c_str()), 1);
    EXPECT_EQ(file_exists(path("g").c_str()), 0);
}

}  // namespace
