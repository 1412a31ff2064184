// Writes the edition's manual page from the template both editions share,
// with the words of the edition profile, so that the page names what the
// program does. Usage: mkman-<edition> TEMPLATE OUT
#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "editions/edition.h"
#include "platform/files.h"

namespace {

std::string lower(std::string s)
{
    for (char &c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The version of the banner's first word after its " v".
std::string version()
{
    const std::string banner = edition::helpmsg[edition::help_banner];
    const size_t v = banner.find(" v");
    if (v == std::string::npos)
        return "";
    return banner.substr(v + 2, banner.find_first_of(" \n", v + 2) - v - 2);
}

std::vector<std::pair<std::string, std::string>> words()
{
    return {
        {"@PROGRAM_UPPER@", edition::program_name},
        {"@PROGRAM@", lower(edition::program_name)},
        {"@VERSION@", version()},
        {"@GAME@", edition::game_title},
        {"@OTHER_GAME@", edition::other_game_title},
        {"@OTHER_PROGRAM@", edition::other_program},
        {"@DEFAULT_PATH@", host_path(edition::default_gamepath)},
        {"@CONFIG_LOWER@", lower(edition::config_name)},
        {"@SHORT_NAME@", edition::is_tftd ? "tftd" : "ufo"},
        {"@STEAM_DIR@", edition::steam_game_dir},
        {"@GOG_WORD@", edition::gog_name_word},
    };
}

// One line of the template as this edition has it; false when the line
// belongs to the other edition.
bool fill(std::string &line)
{
    const char *mine = edition::is_tftd ? "@TFTD@" : "@UFO@";
    const char *theirs = edition::is_tftd ? "@UFO@" : "@TFTD@";
    if (line.rfind(theirs, 0) == 0)
        return false;
    if (line.rfind(mine, 0) == 0)
        line.erase(0, std::string(mine).size());
    for (const auto &[key, value] : words())
        for (size_t at; (at = line.find(key)) != std::string::npos;)
            line.replace(at, key.size(), value);
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TEMPLATE OUT\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "mkman: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string page, line;
    while (std::getline(in, line))
        if (fill(line))
            page += line + "\n";
    if (std::regex_search(page, std::regex("@[A-Z_]+@"))) {
        std::fprintf(stderr, "mkman: %s holds a word the edition does not fill\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    return out.flush() ? 0 : 1;
}
