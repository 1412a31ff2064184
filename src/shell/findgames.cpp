#include "shell/findgames.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "editions/edition.h"
#include "platform/files.h"

namespace {

constexpr int slots = 10;

// Where the Steam client keeps its main library: its own folder, a link
// to it, and the folder of the Flatpak build.
const char *const steam_roots[] = {
    ".steam/steam", ".local/share/Steam", ".var/app/com.valvesoftware.Steam/.local/share/Steam"};

// Where the Steam client lists its further libraries: newer clients keep
// the list in config/, older ones in steamapps/; either may be there.
const char *const steam_library_lists[] = {"config/libraryfolders.vdf", "steamapps/libraryfolders.vdf"};

// DOSBox options that take a value, which is not a positional word.
const char *const mount_value_options[] = {"-t", "-label", "-size", "-freesize", "-usecd"};

// Configuration files and the Steam list are small; a larger file is not one.
constexpr size_t longest_text = 1 << 20;

std::string read_text(const std::string &path)
{
    std::string text;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return text;
    char buf[4096];
    size_t n;
    while (text.size() < longest_text && (n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    return text;
}

std::string without_final_sep(std::string path)
{
    while (path.size() > 1 && path.back() == path_sep)
        path.pop_back();
    return path;
}

std::string joined(const std::string &dir, std::string_view name)
{
    std::string path = dir;
    if (path.empty() || path.back() != path_sep)
        path += path_sep;
    return path + std::string(name);
}

// dir followed by the components of rel, each found without regard to case.
std::string below_nocase(const std::string &dir, std::string_view rel)
{
    std::string path = without_final_sep(dir);
    while (!rel.empty()) {
        size_t end = rel.find(path_sep);
        path = find_nocase(joined(path, ""), rel.substr(0, end));
        rel = end == std::string_view::npos ? std::string_view() : rel.substr(end + 1);
    }
    return path;
}

bool contains_nocase(std::string_view text, std::string_view word)
{
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

bool has_slot_entry(const std::string &folder)
{
    for (const std::string &name : dir_entries(folder))
        if (equal_nocase(std::string_view(name).substr(0, 5), "GAME_"))
            return true;
    return false;
}

// The folders found so far, each once: a folder reached again through a
// link or another library is the same folder.
struct search {
    const game_kind &game;
    std::vector<game_folder> found;
    std::vector<std::string> real;

    void consider(const std::string &folder)
    {
        game_folder g{without_final_sep(folder), {}, 0};
        g.saved_games = count_saved_games(g.path, &g.first_slot, game);
        if (g.saved_games == 0)
            return;
        std::string same = real_path(g.path);
        if (std::find(real.begin(), real.end(), same) != real.end())
            return;
        real.push_back(same);
        found.push_back(g);
    }
    // dir and the folders in it.
    void consider_with_children(const std::string &dir)
    {
        consider(dir);
        for (const std::string &name : dir_entries(dir)) {
            std::string child = joined(dir, name);
            if (is_directory(child))
                consider(child);
        }
    }
};

void search_steam(search &s, const std::string &home)
{
    std::vector<std::string> libraries, listed;
    for (const char *root : steam_roots) {
        std::string dir = home + root;
        if (!is_directory(dir))
            continue;
        libraries.push_back(dir);
        for (const char *list : steam_library_lists)
            for (const std::string &lib : steam_libraries(read_text(below_nocase(dir, list))))
                listed.push_back(lib);
    }
    libraries.insert(libraries.end(), listed.begin(), listed.end());
    for (const std::string &lib : libraries)
        s.consider(below_nocase(lib, s.game.steam_dir));
}

void search_gog(search &s, const std::string &home)
{
    std::string gog = home + "GOG Games";
    for (const std::string &name : dir_entries(gog)) {
        std::string dir = joined(gog, name);
        if (contains_nocase(name, s.game.gog_word) && is_directory(dir))
            s.consider_with_children(dir);
    }
}

bool is_dosbox_conf(const std::string &name)
{
    return name.size() >= 11 && name.compare(0, 6, "dosbox") == 0 && name.compare(name.size() - 5, 5, ".conf") == 0;
}

void search_dosbox(search &s, const std::string &home, const std::string &config_home)
{
    // The configuration directory is often ~/.config itself.
    std::vector<std::string> dirs;
    auto add = [&dirs](const std::string &dir) {
        if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end())
            dirs.push_back(dir);
    };
    if (!home.empty()) {
        add(home + ".dosbox");
        add(home + ".config/dosbox");
    }
    if (!config_home.empty())
        add(config_home + "dosbox");
    for (const std::string &conf_dir : dirs) {
        for (const std::string &name : dir_entries(conf_dir)) {
            if (!is_dosbox_conf(name))
                continue;
            for (const std::string &dir : dosbox_mounts(read_text(joined(conf_dir, name)), home))
                s.consider_with_children(dir);
        }
    }
}

// The words of a command line; double quotes hold a word with blanks.
std::vector<std::string> command_words(std::string_view line)
{
    std::vector<std::string> words;
    size_t i = 0;
    for (;;) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            i++;
        if (i == line.size())
            return words;
        std::string word;
        bool quoted = false;
        for (; i < line.size() && (quoted || !std::isspace(static_cast<unsigned char>(line[i]))); i++) {
            if (line[i] == '"')
                quoted = !quoted;
            else
                word += line[i];
        }
        words.push_back(word);
    }
}

bool takes_value(const std::string &option)
{
    for (const char *o : mount_value_options)
        if (equal_nocase(option, o))
            return true;
    return false;
}

// The directory a mount command names, or empty: the drive letter and the
// directory are its first two words that are not options.
std::string mount_dir(const std::vector<std::string> &words, const std::string &home)
{
    std::vector<std::string> positional;
    for (size_t i = 1; i < words.size(); i++) {
        if (words[i][0] != '-') {
            positional.push_back(words[i]);
        } else if (equal_nocase(words[i], "-u")) {
            return {};  // unmounts
        } else if (takes_value(words[i])) {
            i++;
        }
    }
    if (positional.size() < 2)
        return {};
    std::string dir = positional[1];
    if (!home.empty() && (dir == "~" || dir.rfind("~/", 0) == 0))
        dir = home + dir.substr(std::min<size_t>(2, dir.size()));
    return dir[0] == path_sep ? dir : std::string();
}

// The tokens of a vdf text: quoted strings (is_string) and braces.
struct vdf_token {
    bool is_string;
    std::string text;
};

std::vector<vdf_token> vdf_tokens(std::string_view vdf)
{
    std::vector<vdf_token> tokens;
    for (size_t i = 0; i < vdf.size(); i++) {
        char c = vdf[i];
        if (c == '{' || c == '}') {
            tokens.push_back({false, std::string(1, c)});
        } else if (c == '/' && i + 1 < vdf.size() && vdf[i + 1] == '/') {
            i = std::min(vdf.find('\n', i), vdf.size());
        } else if (c == '"') {
            std::string text;
            for (i++; i < vdf.size() && vdf[i] != '"'; i++) {
                if (vdf[i] == '\\' && i + 1 < vdf.size())
                    i++;
                text += vdf[i];
            }
            if (i < vdf.size())
                tokens.push_back({true, text});  // a string cut short is none
        }
    }
    return tokens;
}

bool all_digits(const std::string &s)
{
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

int count_saved_games(const std::string &folder, std::string *first_slot, const game_kind &game)
{
    // One look at the folder spares ten for each folder that has no slots.
    if (!has_slot_entry(folder))
        return 0;
    int count = 0;
    for (int n = 1; n <= slots; n++) {
        std::string slot = find_nocase(joined(folder, ""), "GAME_" + std::to_string(n));
        if (!is_directory(slot))
            continue;
        std::string dir = joined(slot, "");
        if (file_length(find_nocase(dir, "SAVEINFO.DAT")) < 0)
            continue;
        if (file_length(find_nocase(dir, "SOLDIER.DAT")) != game.soldier_dat_size)
            continue;
        if (count++ == 0 && first_slot)
            *first_slot = std::string(split_fspec(slot).name);
    }
    return count;
}

std::vector<std::string> steam_libraries(std::string_view vdf)
{
    // A library is a "path" entry of the list's sections, or in the older
    // form a numbered entry; numbers of the games installed are no paths.
    std::vector<vdf_token> tokens = vdf_tokens(vdf);
    std::vector<std::string> libraries;
    for (size_t i = 0; i + 1 < tokens.size(); i++) {
        const vdf_token &key = tokens[i], &value = tokens[i + 1];
        if (!key.is_string || !value.is_string)
            continue;
        bool names_library = equal_nocase(key.text, "path") || all_digits(key.text);
        if (names_library && !value.text.empty() && value.text[0] == path_sep)
            libraries.push_back(without_final_sep(value.text));
        i++;
    }
    return libraries;
}

std::vector<std::string> dosbox_mounts(std::string_view conf, const std::string &home)
{
    std::vector<std::string> dirs;
    while (!conf.empty()) {
        size_t end = conf.find('\n');
        std::vector<std::string> words = command_words(conf.substr(0, end));
        conf = end == std::string_view::npos ? std::string_view() : conf.substr(end + 1);
        if (words.empty())
            continue;
        std::string command = words[0][0] == '@' ? words[0].substr(1) : words[0];
        if (!equal_nocase(command, "mount"))
            continue;
        std::string dir = mount_dir(words, home);
        if (!dir.empty())
            dirs.push_back(without_final_sep(dir));
    }
    return dirs;
}

std::vector<game_folder> find_game_folders(const std::string &home, const std::string &config_home,
                                           const game_kind &game)
{
    search s{game, {}, {}};
    if (!home.empty()) {
        search_steam(s, home);
        search_gog(s, home);
    }
    search_dosbox(s, home, config_home);
    return s.found;
}
