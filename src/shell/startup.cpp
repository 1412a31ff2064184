#include "shell/startup.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "platform/fatal.h"
#include "shell/findgames.h"
#include "sysutil/args.h"
#include "sysutil/fatalerr.h"
#include "sysutil/fileio.h"

char def_gamepath[path_size];
std::vector<game_folder> folders_to_choose;
shell_flags shell;

namespace {

// A game directory leaves room for the longest game file name (8.3).
constexpr size_t gamepath_max = path_size - 13;
constexpr int max_game = 10;

[[noreturn]] void path_too_long()
{
    char text[80];
    std::snprintf(text, sizeof text, "Game path too long.\nThe longest path is %zu characters.", gamepath_max);
    fatal_error(text);
}

// The built-in default path in host form.
[[maybe_unused]] const bool def_gamepath_set = store_path(def_gamepath, host_path(edition::default_gamepath));

void cut_after_last_sep(char *path)
{
    if (char *sep = std::strrchr(path, path_sep))
        sep[1] = '\0';
}

// Where the last path component starting with GAME_ (in any case) begins,
// or npos.
size_t last_slot_component(const std::string &path)
{
    size_t found = std::string::npos;
    for (size_t i = 0; i + 5 <= path.size(); i++) {
        bool starts = i == 0 || path[i - 1] == path_sep;
        if (starts && equal_nocase(std::string_view(path).substr(i, 5), "GAME_"))
            found = i;
    }
    return found;
}

// On this host a slash also starts an absolute path, so a slash word is a
// help switch only when it has no further separator and names nothing.
bool is_help_switch(const char *arg)
{
    if (!chksw(arg, '?') && !chksw(arg, 'h'))
        return false;
    return arg[0] == '-' || (!std::strchr(arg + 1, path_sep) && !file_exists(arg));
}

[[noreturn]] void show_usage()
{
    std::printf("%s\n%s", edition::helpmsg[edition::help_usage], edition::helpmsg[edition::help_banner]);
    std::exit(1);
}

// An argument that looks like an option but is none of the program's: it
// starts with '-' and names no file.
bool is_unknown_option(const char *arg) { return arg[0] == '-' && !file_exists(arg); }

// The usage text after what was wrong, on the standard error; status 2.
[[noreturn]] void usage_error(const std::string &what)
{
    std::fprintf(stderr,
                 "%s\n%s\n%s",
                 what.c_str(),
                 edition::helpmsg[edition::help_usage],
                 edition::helpmsg[edition::help_banner]);
    std::exit(2);
}

// --help: the usage text, then where the configuration file is looked for.
[[noreturn]] void show_help(const char *argv0)
{
    std::string program_dir = program_file(argv0);
    program_dir.erase(program_dir.rfind(path_sep) == std::string::npos ? 0 : program_dir.rfind(path_sep) + 1);
    std::printf("%s\n%s\n", edition::helpmsg[edition::help_usage], edition::helpmsg[edition::help_banner]);
    std::printf("--find\t\tPrints the game folders found on this machine and exits.\n"
                "--version\tPrints the program's name and version and exits.\n"
                "--help\t\tPrints this text and exits.\n"
                "Games are looked for in the Steam libraries, ~/GOG Games and DOSBox mounts.\n\n");
    std::printf("The configuration file %s (in any letter case) is the first found in:\n", edition::config_name);
    std::printf("  the current directory\n");
    if (!program_dir.empty())
        std::printf("  %s\n", program_dir.c_str());
    if (const std::string user_dir = config_dir(); !user_dir.empty())
        std::printf("  %s\n", user_dir.c_str());
    std::exit(0);
}

[[noreturn]] void show_version()
{
    const char *banner = edition::helpmsg[edition::help_banner];
    banner += std::strspn(banner, "\n");
    std::printf("%.*s\n", static_cast<int>(std::strcspn(banner, "\n")), banner);
    std::exit(0);
}

// The value of the leading digits, held at max_game + 1 once past max_game.
int leading_number(const char *arg)
{
    int value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*arg)); arg++)
        value = value > max_game ? max_game + 1 : value * 10 + (*arg - '0');
    return value > max_game ? max_game + 1 : value;
}

void take_game_path(record_store &s, const char *arg)
{
    std::string path = arg[0] ? host_path(arg) : std::string(".");
    if (path.back() != path_sep)
        path += path_sep;
    std::string full = full_path(path);
    if (path.size() > gamepath_max || full.size() > gamepath_max)
        path_too_long();
    store_path(s.gamepath, path);
    normfspec(s.gamepath);
    cut_after_last_sep(s.gamepath);
}

// A configuration line read whole; false at the end of the file.
bool read_line(FILE *f, std::string *line)
{
    line->clear();
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n')
        *line += static_cast<char>(c);
    return c != EOF || !line->empty();
}

std::string trimmed(const std::string &s)
{
    const char *space = " \t\r\n\v\f";
    size_t first = s.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// Whether the last directory of path (which ends in the separator) is a
// slot directory: GAME_ in any case and a number. An install directory
// whose name only starts with GAME_ is not one.
bool ends_in_slot(std::string_view path)
{
    path.remove_suffix(1);
    std::string_view last = path.substr(path.rfind(path_sep) + 1);
    return last.size() > 5 && equal_nocase(last.substr(0, 5), "GAME_") &&
           last.find_first_not_of("0123456789", 5) == std::string_view::npos;
}

// Ends def_gamepath in the separator and in a slot directory.
void complete_default_path()
{
    std::string path = def_gamepath;
    if (path.empty() || path.back() != path_sep)
        path += path_sep;
    if (!ends_in_slot(path))
        path += std::string("GAME_1") + path_sep;
    if (!store_path(def_gamepath, path, gamepath_max))
        path_too_long();
}

// Whether the game folders were looked for, because nothing named a game,
// and none was found.
bool found_nothing = false;

// Reads the first configuration file of the current directory, the
// program's directory and the user's configuration directory; whether one
// named a game path.
bool read_configs(const char *argv0)
{
    int found = read_config(".");
    if (found == 0)
        found = read_config(program_file(argv0).c_str());
    std::string user_dir = config_dir();
    if (found == 0 && !user_dir.empty())
        found = read_config(user_dir.c_str());
    return found == 1;
}

std::string lower_case(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Folders of the other game found instead are named on the standard error
// with the program that edits them.
[[noreturn]] void list_game_folders()
{
    std::vector<game_folder> found = find_game_folders(home_dir(), config_dir());
    for (const game_folder &f : found)
        std::printf("%s\n", f.path.c_str());
    if (found.empty())
        for (const game_folder &f : find_game_folders(home_dir(), config_dir(), other_game))
            std::fprintf(stderr,
                         "%s holds saved games of %s: use %s.\n",
                         visible_text(f.path).c_str(),
                         edition::other_game_title,
                         edition::other_program);
    std::exit(found.empty() ? 1 : 0);
}

// Ends the program on a game directory that is not there; after a search
// that found nothing, says where the program looked.
[[noreturn]] void refuse_game_dir(const char *tested)
{
    if (!found_nothing)
        fatal_perror(tested);
    std::string text = std::string(tested) + ": " + error_text(errno) +
                       "\nLooked for the game in the Steam libraries, ~/GOG Games and the DOSBox mounts;"
                       " name its folder on the command line or in " +
                       config_dir() + lower_case(edition::config_name) + ".";
    fatal_error(text.c_str());
}

// Ends the program on a saved game that fails the test of SOLDIER.DAT,
// naming the program that opens a saved game of the other game.
[[noreturn]] void refuse_saved_game(const record_store &s, const char *tested)
{
    if (errno != other_game_error)
        fatal_perror(tested);
    std::string text = std::string(s.gamepath) + " is a saved game of " + edition::other_game_title +
                       "; open it with " + edition::other_program + ".";
    fatal_error(text.c_str());
}

}  // namespace

int read_config(const char *path)
{
    std::string dir = std::strcmp(path, ".") == 0 ? std::string() : std::string(split_fspec(path).dir);
    std::string name = find_nocase(dir, edition::config_name);
    if (!file_exists(name.c_str()))
        return 0;
    // Only a regular file is read: a named pipe would wait for ever.
    FILE *f = open_deny_write(name.c_str(), "rb");
    if (!f)
        return -1;
    int result = -1;
    std::string line;
    while (read_line(f, &line)) {
        line = trimmed(line);
        if (line.empty() || std::strchr(";#*", line[0]))
            continue;
        if (!store_path(def_gamepath, host_path(line), gamepath_max))
            path_too_long();
        result = 1;
        break;
    }
    complete_default_path();
    std::fclose(f);
    return result;
}

int check_game_path(record_store &s, int mode, char **tested)
{
    static char tested_path[path_size];
    errno = 0;
    if (!s.gamepath[0])
        store_path(s.gamepath, def_gamepath);
    std::string path = mode == 1 ? std::string(s.gamepath) : find_nocase(s.gamepath, "SOLDIER.DAT");
    bool fits = store_path(tested_path, path);
    if (!fits)
        store_path(tested_path, path.substr(0, path_size - 1));
    if (tested)
        *tested = tested_path;
    errno = fits ? 0 : ENAMETOOLONG;
    if (!fits)
        return 0;
    const long long size = file_length(tested_path);
    if (size < 0)
        return 0;
    if (mode == 1)
        return 1;
    if (size == edition::soldier_dat_size)
        return 1;
    errno = size == edition::other_soldier_dat_size ? other_game_error : invalid_format_error;
    return 0;
}

char *mk_gamepath(int n, char *path)
{
    if (n < 1 || n > max_game)
        return nullptr;
    if (!path[0])
        store_path(path, def_gamepath);
    std::string dir(split_fspec(host_path(path)).dir);
    size_t slot = last_slot_component(dir);
    if (slot == std::string::npos)
        return nullptr;
    // The slot directories of one game folder may differ in letter case.
    std::string work = find_nocase(dir.substr(0, slot), dir.substr(slot, 5) + std::to_string(n)) + path_sep;
    if (full_path(work).size() > gamepath_max || !store_path(path, work))
        return nullptr;
    normfspec(path);
    cut_after_last_sep(path);
    return path;
}

char *truncate_gamepath(char *text)
{
    char *sep = std::strrchr(text, path_sep);
    if (!sep)
        return nullptr;
    *sep = '\0';
    sep = std::strrchr(text, path_sep);
    if (!sep)
        return nullptr;
    *sep = '\0';
    return text;
}

void use_game_folder(const game_folder &folder)
{
    std::string path = folder.path + path_sep + folder.first_slot + path_sep;
    if (!store_path(def_gamepath, path, gamepath_max))
        path_too_long();
}

void settle_game_path(record_store &s, int selector)
{
    if (selector > 0) {
        char path[path_size] = "";
        if (!mk_gamepath(selector, path))
            fatal_error("Malformed game path.");
        store_path(s.gamepath, path);
    }
    char *tested;
    if (!check_game_path(s, 1, &tested))
        refuse_game_dir(tested);
    if (selector != 0 && !check_game_path(s, 0, &tested))
        refuse_saved_game(s, tested);
}

int parse_args(record_store &s, int argc, char **argv)
{
    bool configured = read_configs(argc > 0 ? argv[0] : nullptr);

    // The switches first, wherever they stand.
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--help") == 0)
            show_help(argv[0]);
        if (is_help_switch(arg))
            show_usage();
        if (std::strcmp(arg, "--version") == 0)
            show_version();
        if (std::strcmp(arg, "--find") == 0)
            list_game_folders();
    }
    int number = 0;
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (is_unknown_option(arg))
            usage_error(std::string("Unknown option: ") + arg);
        if (s.gamepath[0] || number)
            usage_error(std::string("One game path or number at the most: ") + arg);
        if (std::isdigit(static_cast<unsigned char>(arg[0]))) {
            number = leading_number(arg);
            if (number < 1 || number > max_game) {
                char text[64];
                std::snprintf(text, sizeof text, "Invalid game number.\nValid range is 1-%d.", max_game);
                fatal_error(text);
            }
            continue;
        }
        take_game_path(s, arg);
        number = -1;
    }

    // A game number alone picks a slot of the folder found.
    if (!configured && number >= 0) {
        folders_to_choose = find_game_folders(home_dir(), config_dir());
        found_nothing = folders_to_choose.empty();
        if (folders_to_choose.size() > 1)
            return number;
        if (!folders_to_choose.empty())
            use_game_folder(folders_to_choose[0]);
        folders_to_choose.clear();
    }
    settle_game_path(s, number);
    return number;
}
