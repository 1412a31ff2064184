/*
 * Checks how the editor starts: which saved game it picks, which switches it answers and what it
 * prints when it refuses. One half runs the built program as a child process and compares its exit
 * code and its output literally; the other half calls read_config, mk_gamepath, check_game_path
 * and truncate_gamepath inside the test process. The Startup tests work in a temporary tree that
 * is made before a test and removed after it. The in-process tests overwrite the global
 * def_gamepath, so it is saved and put back around them; a child program starts with its own copy
 * and sees nothing of that.
 */
#include "shell/startup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "sysutil/fatalerr.h"

namespace fs = std::filesystem;

namespace {

// Both the file name of the executable and the name the expected messages carry. The tests serve
// either edition, so what differs between them goes through edition constants or is_tftd.
const char *const program = edition::is_tftd ? "vantosea" : "vantosky";

// A test writes its files under root first and then calls run(), because the child looks at the
// disk when it starts. exe_copy and xdg_config_home are read at each run(), so a test can change
// them between two runs.
class Startup : public ::testing::Test {
protected:
    // For the tests that run in this process. It is reset before and after a test, so that no path
    // outlives the temporary directory it points into.
    record_store store;
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/vanto_startup_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        // Resolved because expected messages are compared character by character with paths the
        // program has made absolute; were /tmp a symbolic link, the two spellings would differ.
        root = fs::canonical(tmpl).string();
        fs::create_directories(root + "/work");
        fs::create_directories(root + "/home");
        old_cwd = fs::current_path();
        // The whole array is copied, not just the string in it, so def_gamepath has to be at least
        // path_size bytes long.
        std::memcpy(saved_def, def_gamepath, sizeof saved_def);
        store.reset();
    }
    void TearDown() override
    {
        // This comes before the tree is removed: some tests change into it, and a deleted current
        // directory would make the next SetUp fail when it asks where it is.
        fs::current_path(old_cwd);
        std::memcpy(def_gamepath, saved_def, sizeof saved_def);
        store.reset();
        fs::remove_all(root);
    }

    void write(const std::string &path, const std::string &data) const
    {
        // Callers may name a file in a folder that does not exist yet. An existing file is
        // truncated, which lets a test replace a configuration or shorten a saved game.
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << data;
    }
    // A saved-game directory with a SOLDIER.DAT of the given size.
    std::string game(const std::string &dir, long size, const char *name = "SOLDIER.DAT") const
    {
        // The bytes are all zero; the tests vary the size and the spelling of the name. The
        // directory comes back without a trailing slash.
        write(dir + "/" + name, std::string(static_cast<size_t>(size), '\0'));
        return dir;
    }

    // The programs are built beside the test program.
    static std::string built_program()
    {
        // Without the variable, the link /proc/self/exe leads to the running test program and so
        // to its directory, whatever the current directory is.
        const char *bin = std::getenv("VANTO_BINARY_DIR");
        std::string dir = bin ? std::string(bin) : fs::read_symlink("/proc/self/exe").parent_path().string();
        return dir + "/" + program;
    }

    // exit_code is -1 when the child did not exit by itself, for instance when a signal ended it.
    // 97 and 98 mean that it could not be executed or could not enter work/; no test expects
    // either.
    struct run_result {
        int exit_code;
        std::string out, err;
    };

    // Runs the edition's program in work/ with HOME at home/, no user
    // configuration directory and the C locale.
    run_result run(const std::vector<std::string> &args) const
    {
        std::string exe = exe_copy.empty() ? built_program() : exe_copy;
        // Files rather than pipes: the parent waits for the child before it reads anything, and a
        // child filling a pipe nobody reads would never end.
        std::string out_file = root + "/stdout", err_file = root + "/stderr";
        pid_t pid = fork();
        if (pid == 0) {
            // Without a controlling terminal: a program past its start-up checks
            // must not take over the terminal the tests run in.
            setsid();
            if (chdir((root + "/work").c_str()) != 0)
                _exit(98);
            setenv("HOME", (root + "/home").c_str(), 1);
            // The variable has to be removed, not just left alone, or the setting of whoever runs
            // the tests would be inherited and lead the program to another configuration file.
            if (xdg_config_home.empty())
                unsetenv("XDG_CONFIG_HOME");
            else
                setenv("XDG_CONFIG_HOME", xdg_config_home.c_str(), 1);
            // The expected texts hold system messages such as "No such file or directory", which
            // another locale could translate.
            setenv("LC_ALL", "C", 1);
            int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int in = open("/dev/null", O_RDONLY);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            // execv wants pointers to non-const characters but does not write through them. The
            // strings belong to exe and args, which stay alive until the call, and the list has to
            // end with a null pointer.
            std::vector<char *> argv{const_cast<char *>(exe.c_str())};
            for (const std::string &a : args)
                argv.push_back(const_cast<char *>(a.c_str()));
            argv.push_back(nullptr);
            // execv returns only when it fails. _exit then ends the child without running the test
            // program's exit handlers or flushing its copied buffers.
            execv(exe.c_str(), argv.data());
            _exit(97);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        auto slurp = [](const std::string &f) {
            std::ifstream in(f, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        // The files are read after waitpid, so they hold the whole output.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out_file), slurp(err_file)};
    }

    // Past the start-up checks the program sets up the screen, which needs the
    // terminal the tests run it without.
    static bool started(const run_result &r)
    {
        // Reaching this particular refusal counts as success, since it shows that path, format and
        // configuration were accepted. The text is compared whole, so any other error with exit
        // code 1 does not pass.
        return r.exit_code == 1 &&
               r.err == "\n\a" + std::string(program) + " needs a terminal; run it in one, or use --find\n";
    }

    // The configuration file of the edition in work/ with the given text.
    void config(const std::string &text, const char *name = edition::config_name) const
    {
        // work/ is the child's current directory. The name can be given in another spelling to
        // test that lower case is found too.
        write(root + "/work/" + name, text);
    }

    std::string root;
    std::string exe_copy;         // run this copy of the program instead
    std::string xdg_config_home;  // empty: unset
    fs::path old_cwd;
    // Besides being restored in TearDown, it serves ReadConfigLines as the value expected when a
    // file names no path.
    char saved_def[path_size];
};

// The form in which the program prints a fatal error: a new line, the bell, the text and a line
// end.
std::string fatal(const std::string &text) { return "\n\a" + text + "\n"; }

// A help switch wins wherever it stands. Even "1", "2", "/?" prints the text, although two game
// numbers without it are refused as one too many.
TEST_F(Startup, HelpSwitchesPrintTheUsageText)
{
    std::string usage =
        std::string(edition::helpmsg[edition::help_usage]) + "\n" + edition::helpmsg[edition::help_banner];
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // same idiom is used further down.
    ASSERT_EQ(usage.rfind(std::string("\nSaved game editor for ") + edition::game_title, 0), 0u);
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"/?"}, {"-h"}, {"/help"}, {"-?"}, {"4", "/H"}, {"/tmp/x", "-HELP"}, {"1", "2", "/?"}}) {
        run_result r = run(args);
        EXPECT_EQ(r.exit_code, 1) << args[0];
        EXPECT_EQ(r.out, usage) << args[0];
        EXPECT_EQ(r.err, "") << args[0];
    }
    // --help is asked for, not a mistake: then where the configuration file is looked for.
    run_result help = run({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    // The usage text comes first and unchanged; what --help adds follows after an empty line.
    EXPECT_EQ(help.out.rfind(usage + "\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find(std::string("The configuration file ") + edition::config_name), std::string::npos);
    EXPECT_NE(help.out.find("  the current directory\n"), std::string::npos);
    EXPECT_NE(help.out.find("  " + root + "/home/.config/\n"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
    // Today's options, one line each, and where the games are looked for.
    for (const char *line : {"\n--find\t\tPrints the game folders found on this machine and exits.\n",
                             "\n--version\tPrints the program's name and version and exits.\n",
                             "\n--help\t\tPrints this text and exits.\n",
                             "\nGames are looked for in the Steam libraries, ~/GOG Games and DOSBox mounts.\n"})
        EXPECT_NE(help.out.find(line, usage.size()), std::string::npos) << line << help.out;
}

// These mistakes end with code 2 and leave standard output empty, whereas the other refusals here
// end with 1. The message names the argument at fault: with "3" and "4" it is 4, the first one too
// many.
TEST_F(Startup, UnknownOptionsAndExtraArgumentsAreRefusedWithTheUsageText)
{
    std::string usage =
        std::string(edition::helpmsg[edition::help_usage]) + "\n" + edition::helpmsg[edition::help_banner];
    const struct {
        std::vector<std::string> args;
        const char *said;
    } cases[] = {
        {{"--bogus"}, "Unknown option: --bogus\n"},
        {{"-x"}, "Unknown option: -x\n"},
        {{"3", "--bogus"}, "Unknown option: --bogus\n"},
        {{"3", "4"}, "One game path or number at the most: 4\n"},
        {{"/tmp", "3"}, "One game path or number at the most: 3\n"},
    };
    for (const auto &c : cases) {
        run_result r = run(c.args);
        EXPECT_EQ(r.exit_code, 2) << c.said;
        EXPECT_EQ(r.out, "") << c.said;
        EXPECT_EQ(r.err, c.said + usage) << c.said;
    }
}

TEST_F(Startup, VersionPrintsTheBannerLine)
{
    std::string banner = edition::helpmsg[edition::help_banner];
    // Leaves the first line that has text: leading line ends go first, then everything from the
    // next line end on. The banner needs such a second line end, because erase throws when find
    // returns npos.
    banner.erase(0, banner.find_first_not_of('\n'));
    banner.erase(banner.find('\n'));
    run_result r = run({"--version"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, banner + "\n");
    EXPECT_EQ(banner.rfind(std::string(edition::program_name) + " v1.00", 0), 0u);
}

TEST_F(Startup, GameNumbersOutOfRange)
{
    // The last value is too large for any built-in integer type. It has to be refused like 11 and
    // must not wrap round to a number between 1 and 10.
    for (const char *arg : {"11", "0", "99999", "123456789012345678901234567890"}) {
        run_result r = run({arg});
        EXPECT_EQ(r.exit_code, 1) << arg;
        EXPECT_EQ(r.err, fatal("Invalid game number.\nValid range is 1-10.")) << arg;
        EXPECT_EQ(r.out, "");
    }
}

// The configuration names a folder without a slot, and the number selects GAME_n in it. Slots 3
// and 6 have the exact size, 4 is one byte short and 5 one byte long, so the size check is tested
// on both sides.
TEST_F(Startup, GameNumberPicksTheSlotBesideTheDefaultPath)
{
    std::string saves = root + "/saves";
    game(saves + "/GAME_3", edition::soldier_dat_size);
    game(saves + "/GAME_4", edition::soldier_dat_size - 1);
    game(saves + "/GAME_5", edition::soldier_dat_size + 1, "soldier.dat");
    game(saves + "/GAME_6", edition::soldier_dat_size, "Soldier.Dat");
    fs::create_directories(saves + "/GAME_7");
    // Gives the run without arguments a directory to find. It holds no SOLDIER.DAT, so that run
    // also shows that none is required there.
    fs::create_directories(saves + "/GAME_1");
    config("; where the saved games are\n" + saves + "\n");

    // Digits at the start are enough: "3x" is taken as slot 3.
    EXPECT_TRUE(started(run({"3x"})));
    EXPECT_TRUE(started(run({"6"})));
    EXPECT_TRUE(started(run({})));  // the selection menu needs only the directory
    run_result r = run({"4"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, fatal(saves + "/GAME_4/SOLDIER.DAT: Invalid format"));
    r = run({"5"});
    // The message spells the file as the disk does. When there is none, as in slot 7, the
    // upper-case name is shown, and when the directory is missing, as for 8, just the directory.
    EXPECT_EQ(r.err, fatal(saves + "/GAME_5/soldier.dat: Invalid format"));
    r = run({"7"});
    EXPECT_EQ(r.err, fatal(saves + "/GAME_7/SOLDIER.DAT: No such file or directory"));
    r = run({"8"});
    EXPECT_EQ(r.err, fatal(saves + "/GAME_8/: No such file or directory"));
    EXPECT_EQ(r.exit_code, 1);
}

TEST_F(Startup, GamePathOnTheCommandLine)
{
    // A long path with a blank and a lower-case slot name, which has to work with and without the
    // slash at its end.
    std::string longdir = root + "/" + std::string(100, 'd') + "/TFTD saves/game_2";
    game(longdir, edition::soldier_dat_size);
    EXPECT_TRUE(started(run({longdir})));
    EXPECT_TRUE(started(run({longdir + "/"})));
    game(root + "/work/GAME_9", edition::soldier_dat_size);
    EXPECT_TRUE(started(run({"GAME_9"})));
    std::string backslashed = root + "/work/GAME_9";
    // The path now has no slash left, so it is found only if backslashes are taken as separators.
    for (char &c : backslashed)
        c = c == '/' ? '\\' : c;
    EXPECT_TRUE(started(run({backslashed})));

    // Relative paths start from work/, and the message shows the resolved form: "../nowhere"
    // becomes nowhere/ directly under root.
    run_result r = run({"../nowhere"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, fatal(root + "/nowhere/: No such file or directory"));
    r = run({root + "/work"});
    EXPECT_EQ(r.err, fatal(root + "/work/SOLDIER.DAT: No such file or directory"));
    r = run({"/" + std::string(5000, 'x')});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err,
              fatal("Game path too long.\nThe longest path is " + std::to_string(path_size - 13) + " characters."));
}

// The game is valid, so the missing terminal is the one thing left to complain about. Unlike
// started(), this also checks that standard output stays empty.
TEST_F(Startup, WithoutATerminalOneLineSaysWhatToDo)
{
    game(root + "/work/GAME_1", edition::soldier_dat_size);
    run_result r = run({"GAME_1"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, fatal(std::string(program) + " needs a terminal; run it in one, or use --find"));
    EXPECT_EQ(r.out, "");
}

// The size of SOLDIER.DAT tells the two games apart. The same message is expected whether the game
// is picked by number or by path.
TEST_F(Startup, SavedGameOfTheOtherGameNamesItsProgram)
{
    std::string saves = root + "/other";
    game(saves + "/GAME_2", edition::other_soldier_dat_size);
    config(saves + "\n");
    std::string named = fatal(saves + "/GAME_2/ is a saved game of " + edition::other_game_title + "; open it with " +
                              (edition::is_tftd ? "vantosky." : "vantosea."));
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{"2"}, {saves + "/GAME_2"}}) {
        run_result r = run(args);
        EXPECT_EQ(r.exit_code, 1) << args[0];
        EXPECT_EQ(r.err, named) << args[0];
    }
}

TEST_F(Startup, GameFolderFoundInTheHomeStandsInForTheDefaultPath)
{
    std::string steam = root + "/home/.local/share/Steam/" +
                        (edition::is_tftd ? "steamapps/common/X-COM Terror from the Deep/TFD"
                                          : "steamapps/common/XCom UFO Defense/XCOM");
    // Nothing is installed in the fresh home yet: --find fails with code 1 and prints nothing on
    // standard output.
    run_result r = run({"--find"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    // Only slots 3 and 4 hold saved games; the menu starts from the first.
    game(steam + "/GAME_3", edition::soldier_dat_size);
    write(steam + "/GAME_3/SAVEINFO.DAT", std::string(40, '\0'));
    game(steam + "/game_4", edition::soldier_dat_size);
    write(steam + "/game_4/saveinfo.dat", std::string(40, '\0'));
    r = run({"--find"});
    EXPECT_EQ(r.exit_code, 0);
    // The folder above the slots is printed once, not one line per slot, although it holds both
    // GAME_3 and game_4.
    EXPECT_EQ(r.out, steam + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(started(run({})));
    EXPECT_TRUE(started(run({"4"})));  // a number alone picks a slot of it
    r = run({"5"});
    EXPECT_EQ(r.err, fatal(steam + "/GAME_5/: No such file or directory"));
    // The configuration file and the command line win.
    std::string saves = root + "/saves";
    fs::create_directories(saves + "/GAME_1");
    config(saves + "\n");
    // The Steam folder does have a slot 4, so the error about saves/GAME_4/ proves that the
    // configured folder is used and that there is no falling back.
    r = run({"4"});
    EXPECT_EQ(r.err, fatal(saves + "/GAME_4/: No such file or directory"));
    EXPECT_TRUE(started(run({})));
    // Takes the configuration file away, so the Steam folder would be the default again. The path
    // on the command line still has to be the one reported.
    fs::remove_all(root + "/work");
    fs::create_directories(root + "/work");
    r = run({root + "/nowhere"});
    EXPECT_EQ(r.err, fatal(root + "/nowhere/: No such file or directory"));
}

// A folder with just the other edition's saves counts as not found: code 1 and empty standard
// output, with the hint on standard error so that a script reading the output gets no path.
TEST_F(Startup, FindNamesTheOtherProgramWhenOnlyTheOtherGameIsFound)
{
    std::string steam = root + "/home/.local/share/Steam/" + edition::other_steam_game_dir;
    game(steam + "/GAME_1", edition::other_soldier_dat_size);
    write(steam + "/GAME_1/SAVEINFO.DAT", std::string(40, '\0'));
    run_result r = run({"--find"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              steam + " holds saved games of " + edition::other_game_title + ": use " + edition::other_program + ".\n");
}

// The one real saved game (of the UFO game), when this machine has it
// beside the source tree.
std::string real_save()
{
    // An empty result means there is no such game, and the caller then skips its test.
    const char *src = std::getenv("VANTO_SOURCE_DIR");
    std::string game = std::string(src ? src : ".") + "/../shared/realsaves/ufo/GAME_1";
    return fs::exists(game + "/SOLDIER.DAT") ? game : std::string();
}

TEST_F(Startup, RealUfoSavedGame)
{
    std::string real = real_save();
    if (real.empty())
        GTEST_SKIP() << "no real saved game on this machine";
    // The program is run on a copy, so the real saved game is not touched.
    std::string copy = root + "/UFO/GAME_1";
    fs::create_directories(copy);
    fs::copy(real, copy, fs::copy_options::recursive);
    run_result r = run({copy});
    if (edition::is_tftd) {
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err, fatal(copy + "/ is a saved game of X-COM: UFO Defense; open it with vantosky."));
    } else {
        EXPECT_TRUE(started(r)) << r.err;
        config(root + "/UFO\n");
        EXPECT_TRUE(started(run({"1"})));
    }
}

TEST_F(Startup, NoArgumentsUsesTheBuiltInPath)
{
    run_result r = run({});
    EXPECT_EQ(r.exit_code, 1);
    std::string def = edition::is_tftd ? "/MPS/TFTD/GAME_1/" : "/MPS/UFO/GAME_1/";
    // Nothing was found where the releases keep the game either.
    std::string cfg = std::string(program) + ".cfg";
    // With neither a configuration file nor a found game, the error also says where was searched
    // and which file to write. The errors for a configured folder, as in ConfigurationFilePlaces,
    // end after the system message.
    EXPECT_EQ(r.err,
              fatal(def +
                    ": No such file or directory\nLooked for the game in the Steam libraries, "
                    "~/GOG Games and the DOSBox mounts; name its folder on the command line or in " +
                    root + "/home/.config/" + cfg + "."));
}

// Slot 2 exists in none of the folders, so each run fails and its message reveals which
// configuration file was read. Files of the earlier steps stay in place, so each step proves that
// the new place comes before the old ones.
TEST_F(Startup, ConfigurationFilePlaces)
{
    std::string a = root + "/a", b = root + "/b";
    fs::create_directories(a + "/GAME_1");
    fs::create_directories(b + "/GAME_1");
    // In the user's configuration directory, named in lower case.
    std::string lower = edition::config_name;
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    write(root + "/home/.config/" + lower, a + "\n");
    run_result r = run({"2"});
    EXPECT_EQ(r.err, fatal(a + "/GAME_2/: No such file or directory"));
    // $XDG_CONFIG_HOME stands for ~/.config.
    std::string c = root + "/c";
    fs::create_directories(c + "/GAME_1");
    write(root + "/xdg/" + edition::config_name, c + "\n");
    xdg_config_home = root + "/xdg";
    r = run({"2"});
    EXPECT_EQ(r.err, fatal(c + "/GAME_2/: No such file or directory"));
    // The program's directory comes before it.
    exe_copy = root + "/bin/" + program;
    fs::create_directories(root + "/bin");
    // The program is copied so that a configuration file can stand beside it without being written
    // into the build directory.
    fs::copy_file(built_program(), exe_copy);
    write(root + "/bin/" + edition::config_name, b + "\n");
    r = run({"2"});
    EXPECT_EQ(r.err, fatal(b + "/GAME_2/: No such file or directory"));
    // And the current directory before that.
    config(a + "\n", lower.c_str());
    r = run({"2"});
    EXPECT_EQ(r.err, fatal(a + "/GAME_2/: No such file or directory"));
}

// read_config returns 1 when it took a path, -1 when the file gave none and 0 when there is no
// file. A slot is kept only as the last part of the path: /data/GAME_2/saves still gets GAME_1/
// added.
TEST_F(Startup, ReadConfigLines)
{
    std::string long_path = "/" + std::string(150, 'p') + "/GAME_3/";
    struct {
        const char *what;
        std::string text;
        int result;
        std::string want;  // empty: the built-in path stays
    } cases[] = {
        {"comments", ";a\n#b\n*c\n\n \t \n", -1, ""},
        {"trimmed", "  \t/games/tftd  \n", 1, "/games/tftd/GAME_1/"},
        {"slot kept", "/MPS/TFTD/GAME_4", 1, "/MPS/TFTD/GAME_4/"},
        {"slot in any case", "/saves/game_2/", 1, "/saves/game_2/"},
        {"backslashes", "c:\\tftd\\saves\r\n", 1, "c:/tftd/saves/GAME_1/"},
        {"first line only", "\n/one\n/two\n", 1, "/one/GAME_1/"},
        {"long comment", ";" + std::string(200, 'x') + "/GAME_5\n/real\n", 1, "/real/GAME_1/"},
        {"long path", long_path + "\n", 1, long_path},
        {"GAME_ inside a name", "/my_GAME_saves\n", 1, "/my_GAME_saves/GAME_1/"},
        {"install directory named GAME_", "/data/game_saves/TFTD\n", 1, "/data/game_saves/TFTD/GAME_1/"},
        {"slot above the install directory", "/data/GAME_2/saves\n", 1, "/data/GAME_2/saves/GAME_1/"},
        {"root", "/\n", 1, "/GAME_1/"},
    };
    for (const auto &c : cases) {
        // A case that finds a path overwrites the global, so it is put back before the next one.
        std::memcpy(def_gamepath, saved_def, sizeof saved_def);
        write(root + "/cfg/" + edition::config_name, c.text);
        EXPECT_EQ(read_config((root + "/cfg/" + program).c_str()), c.result) << c.what;
        EXPECT_STREQ(def_gamepath, c.want.empty() ? saved_def : c.want.c_str()) << c.what;
    }
    std::memcpy(def_gamepath, saved_def, sizeof saved_def);
    EXPECT_EQ(read_config((root + "/home/x").c_str()), 0);
    EXPECT_STREQ(def_gamepath, saved_def);
    // cfg/ still holds the file of the last case, so "." finds it through the current directory.
    fs::current_path(root + "/cfg");
    EXPECT_EQ(read_config("."), 1);
    // A configuration file that is a named pipe is an error, not a wait.
    fs::remove(root + "/cfg/" + edition::config_name);
    ASSERT_EQ(mkfifo((root + "/cfg/" + edition::config_name).c_str(), 0644), 0);
    // Opening a pipe to read normally waits for a writer. The call runs in a child process, where
    // the alarm would end such a wait by a signal, and that is not the expected exit with code 0.
    EXPECT_EXIT(
        {
            alarm(10);
            std::_Exit(read_config(".") == -1 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0),
        "");
}

// Only the last slot of a path is renumbered: /c/GAME_X/MPS/GAME_1/ with 3 gives
// /c/GAME_X/MPS/GAME_3/. Numbers outside 1 to 10 and paths without a slot give null and leave the
// path alone.
TEST_F(Startup, MkGamepath)
{
    fs::current_path(root + "/work");
    struct {
        int n;
        const char *def, *path, *want;  // want null: no result, path unchanged
    } cases[] = {
        {7, "/MPS/TFTD/GAME_1/", "", "/MPS/TFTD/GAME_7/"},
        {10, "/x/", "/saves/game_1/", "/saves/game_10/"},
        {5, "/x/", "/data/game_saves/TFTD/GAME_2/", "/data/game_saves/TFTD/GAME_5/"},
        {3, "/x/", "/c/GAME_X/MPS/GAME_1/", "/c/GAME_X/MPS/GAME_3/"},
        {4, "/x/", "/s/GAME_1/SOLDIER.DAT", "/s/GAME_4/"},
        {2, "/x/", "\\MPS\\UFO\\GAME_1\\", "/MPS/UFO/GAME_2/"},
        {1, "/x/", "/a/../b/GAME_3/", "/b/GAME_1/"},
        {0, "/x/", "/s/GAME_1/", nullptr},
        {11, "/x/", "/s/GAME_1/", nullptr},
        {2, "/x/", "/data/saves/", nullptr},
        {2, "/x/", "/a/MY_GAME_1/", nullptr},
    };
    for (const auto &c : cases) {
        std::snprintf(def_gamepath, path_size, "%s", c.def);
        char path[path_size];
        std::snprintf(path, sizeof path, "%s", c.path);
        char *result = mk_gamepath(c.n, path);
        if (c.want) {
            // The path is changed in place, and the result points to the caller's own buffer.
            EXPECT_EQ(result, path) << c.path;
            EXPECT_STREQ(path, c.want) << c.path;
        } else {
            EXPECT_EQ(result, nullptr) << c.path;
            EXPECT_STREQ(path, c.path) << c.path;
        }
    }
    char path[path_size] = "";
    // An empty path is first filled from def_gamepath, still "/x/" from the last case, and it
    // stays filled although the call then fails.
    EXPECT_EQ(mk_gamepath(2, path), nullptr);  // "/x/" has no slot
    EXPECT_STREQ(path, "/x/");
    std::snprintf(path, sizeof path, "GAME_1/");
    EXPECT_STREQ(mk_gamepath(2, path), (root + "/work/GAME_2/").c_str());
    // The slots of one folder in other cases are found as they are named.
    fs::create_directories(root + "/work/mixed/game_2");
    fs::create_directories(root + "/work/mixed/Game_3");
    std::snprintf(path, sizeof path, "mixed/GAME_1/");
    EXPECT_STREQ(mk_gamepath(2, path), (root + "/work/mixed/game_2/").c_str());
    EXPECT_STREQ(mk_gamepath(3, path), (root + "/work/mixed/Game_3/").c_str());
    // There is no slot 4 on the disk, so the spelling of the path passed in is kept, and the call
    // before left Game_3 there.
    EXPECT_STREQ(mk_gamepath(4, path), (root + "/work/mixed/Game_4/").c_str());
}

TEST_F(Startup, CheckGamePath)
{
    std::string dir = game(root + "/g", edition::soldier_dat_size, "soldier.dat") + "/";
    std::snprintf(store.gamepath, path_size, "%s", dir.c_str());
    char *tested = nullptr;
    // With 1 the directory alone is checked, with 0 its SOLDIER.DAT. The third argument receives
    // the path that was looked at and may be null.
    EXPECT_EQ(check_game_path(store, 1, &tested), 1);
    EXPECT_EQ(tested, dir);
    EXPECT_EQ(check_game_path(store, 0, &tested), 1);
    EXPECT_EQ(tested, dir + "soldier.dat");
    write(dir + "soldier.dat", "short");
    EXPECT_EQ(check_game_path(store, 0, nullptr), 0);
    EXPECT_EQ(errno, invalid_format_error);
    fs::remove(dir + "soldier.dat");
    EXPECT_EQ(check_game_path(store, 0, &tested), 0);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(tested, dir + "SOLDIER.DAT");

    store.gamepath[0] = '\0';
    std::snprintf(def_gamepath, path_size, "%s/none/", root.c_str());
    EXPECT_EQ(check_game_path(store, 1, &tested), 0);
    // The default is copied into the store before the check, so it stays there even when the
    // directory turns out to be missing.
    EXPECT_STREQ(store.gamepath, def_gamepath);
    EXPECT_EQ(errno, ENOENT);
}

// The text is cut at the slash before the slot, so "/GAME_1/" leaves an empty string. Without such
// a slash, as in "GAME_1/", the result is null.
TEST(StartupText, TruncateGamepath)
{
    struct {
        const char *text, *want;
    } cases[] = {{"No saved games found in /MPS/TFTD/GAME_10/", "No saved games found in /MPS/TFTD"},
                 {"/GAME_1/", ""},
                 {"GAME_1/", nullptr},
                 {"none", nullptr}};
    for (const auto &c : cases) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "%s", c.text);
        char *r = truncate_gamepath(buf);
        if (c.want)
            EXPECT_STREQ(r, c.want) << c.text;
        else
            EXPECT_EQ(r, nullptr) << c.text;
    }
}

// Reads the globals without the fixture, so it relies on the Startup tests having restored
// def_gamepath.
TEST(StartupText, DefaultsOfTheGlobals)
{
    EXPECT_STREQ(def_gamepath, edition::is_tftd ? "/MPS/TFTD/GAME_1/" : "/MPS/UFO/GAME_1/");
    EXPECT_EQ(shell.prompt_backups, 1);
    EXPECT_EQ(shell.err_flg, 0);
}

}  // namespace
