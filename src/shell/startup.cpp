#include "shell/startup.h"

#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "sysutil/args.h"
#include "sysutil/fatalerr.h"
#include "sysutil/fileio.h"

char def_gamepath[path_size];
int err_flg = 0;
int discard_changes = 0;
int prompt_backups = 1;

namespace {

// A game directory leaves room for the longest game file name (8.3).
constexpr size_t gamepath_max = path_size - 13;
constexpr int max_game = 10;

[[noreturn]] void path_too_long() {
  char text[80];
  std::snprintf(text, sizeof text, "Game path too long.\nThe longest path is %zu characters.", gamepath_max);
  fatal_error(text);
}

// The built-in default path in host form.
[[maybe_unused]] const bool def_gamepath_set = store_path(def_gamepath, host_path(edition::default_gamepath));

void cut_after_last_sep(char *path) {
  if (char *sep = std::strrchr(path, path_sep)) sep[1] = '\0';
}

// Where the last path component starting with GAME_ (in any case) begins,
// or npos.
size_t last_slot_component(const std::string &path) {
  size_t found = std::string::npos;
  for (size_t i = 0; i + 5 <= path.size(); i++) {
    bool starts = i == 0 || path[i - 1] == path_sep;
    if (starts && strncasecmp(path.c_str() + i, "GAME_", 5) == 0) found = i;
  }
  return found;
}

// On this host a slash also starts an absolute path, so a slash word is a
// help switch only when it has no further separator and names nothing.
bool is_help_switch(const char *arg) {
  if (std::strcmp(arg, "--help") == 0) return true;
  if (!chksw(arg, '?') && !chksw(arg, 'h')) return false;
  return arg[0] == '-' || (!std::strchr(arg + 1, path_sep) && !file_exists(arg));
}

[[noreturn]] void show_usage() {
  std::printf("%s\n%s", edition::helpmsg[edition::help_usage], edition::helpmsg[edition::help_banner]);
  std::exit(1);
}

[[noreturn]] void show_version() {
  const char *banner = edition::helpmsg[edition::help_banner];
  banner += std::strspn(banner, "\n");
  std::printf("%.*s\n", static_cast<int>(std::strcspn(banner, "\n")), banner);
  std::exit(0);
}

// The value of the leading digits, held at max_game + 1 once past max_game.
int leading_number(const char *arg) {
  int value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*arg)); arg++)
    value = value > max_game ? max_game + 1 : value * 10 + (*arg - '0');
  return value > max_game ? max_game + 1 : value;
}

void take_game_path(const char *arg) {
  std::string path = arg[0] ? host_path(arg) : std::string(".");
  if (path.back() != path_sep) path += path_sep;
  std::string full = full_path(path);
  if (path.size() > gamepath_max || full.size() > gamepath_max) path_too_long();
  store_path(store.gamepath, path);
  normfspec(store.gamepath);
  cut_after_last_sep(store.gamepath);
}

// A configuration line read whole; false at the end of the file.
bool read_line(FILE *f, std::string *line) {
  line->clear();
  int c;
  while ((c = std::fgetc(f)) != EOF && c != '\n') *line += static_cast<char>(c);
  return c != EOF || !line->empty();
}

std::string trimmed(const std::string &s) {
  const char *space = " \t\r\n\v\f";
  size_t first = s.find_first_not_of(space);
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// Whether the last directory of path (which ends in the separator) is a
// slot directory: GAME_ in any case and a number. An install directory
// whose name only starts with GAME_ is not one.
bool ends_in_slot(std::string_view path) {
  path.remove_suffix(1);
  std::string_view last = path.substr(path.rfind(path_sep) + 1);
  return last.size() > 5 && strncasecmp(last.data(), "GAME_", 5) == 0 &&
         last.find_first_not_of("0123456789", 5) == std::string_view::npos;
}

// Ends def_gamepath in the separator and in a slot directory.
void complete_default_path() {
  std::string path = def_gamepath;
  if (path.empty() || path.back() != path_sep) path += path_sep;
  if (!ends_in_slot(path)) path += std::string("GAME_1") + path_sep;
  if (!store_path(def_gamepath, path, gamepath_max)) path_too_long();
}

}  // namespace

int read_config(const char *path) {
  std::string dir = std::strcmp(path, ".") == 0 ? std::string() : std::string(split_fspec(path).dir);
  std::string name = find_nocase(dir, edition::config_name);
  if (!file_exists(name.c_str())) return 0;
  // Only a regular file is read: a named pipe would wait for ever.
  FILE *f = open_deny_write(name.c_str(), "rb");
  if (!f) return -1;
  int result = -1;
  std::string line;
  while (read_line(f, &line)) {
    line = trimmed(line);
    if (line.empty() || std::strchr(";#*", line[0])) continue;
    if (!store_path(def_gamepath, host_path(line), gamepath_max)) path_too_long();
    result = 1;
    break;
  }
  complete_default_path();
  std::fclose(f);
  return result;
}

int check_game_path(int mode, char **tested) {
  static char tested_path[path_size];
  errno = 0;
  if (!store.gamepath[0]) store_path(store.gamepath, def_gamepath);
  std::string path = mode == 1 ? std::string(store.gamepath) : find_nocase(store.gamepath, "SOLDIER.DAT");
  bool fits = store_path(tested_path, path);
  if (!fits) store_path(tested_path, path.substr(0, path_size - 1));
  if (tested) *tested = tested_path;
  errno = fits ? 0 : ENAMETOOLONG;
  if (!fits) return 0;
  struct stat st;
  if (stat(tested_path, &st) != 0) return 0;
  if (mode == 1) return 1;
  if (st.st_size == edition::soldier_dat_size) return 1;
  errno = invalid_format_error;
  return 0;
}

char *mk_gamepath(int n, char *path) {
  if (n < 1 || n > max_game) return nullptr;
  if (!path[0]) store_path(path, def_gamepath);
  std::string dir(split_fspec(host_path(path)).dir);
  size_t slot = last_slot_component(dir);
  if (slot == std::string::npos) return nullptr;
  std::string work = dir.substr(0, slot + 5) + std::to_string(n) + path_sep;
  if (full_path(work).size() > gamepath_max || !store_path(path, work)) return nullptr;
  normfspec(path);
  cut_after_last_sep(path);
  return path;
}

char *truncate_gamepath(char *text) {
  char *sep = std::strrchr(text, path_sep);
  if (!sep) return nullptr;
  *sep = '\0';
  sep = std::strrchr(text, path_sep);
  if (!sep) return nullptr;
  *sep = '\0';
  return text;
}

int parse_args(int argc, char **argv) {
  if (read_config(".") == 0) {
    std::string program = program_file(argc > 0 ? argv[0] : nullptr);
    if (read_config(program.c_str()) == 0) {
      std::string user_dir = config_dir();
      if (!user_dir.empty()) read_config(user_dir.c_str());
    }
  }

  int number = 0;
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    if (is_help_switch(arg)) show_usage();
    if (std::strcmp(arg, "--version") == 0) show_version();
    if (store.gamepath[0] || number) continue;
    if (std::isdigit(static_cast<unsigned char>(arg[0]))) {
      number = leading_number(arg);
      if (number < 1 || number > max_game) {
        char text[64];
        std::snprintf(text, sizeof text, "Invalid game number.\nValid range is 1-%d.", max_game);
        fatal_error(text);
      }
      continue;
    }
    take_game_path(arg);
    number = -1;
  }

  if (number > 0) {
    char path[path_size] = "";
    if (!mk_gamepath(number, path)) fatal_error("Malformed game path.");
    store_path(store.gamepath, path);
  }
  char *tested;
  if (!check_game_path(1, &tested)) fatal_perror(tested);
  if (number != 0 && !check_game_path(0, &tested)) fatal_perror(tested);
  return number;
}
