// Writes a demo install of the edition's game: ten saved-game slots GAME_1 to
// GAME_10 in a directory, the first three holding invented saved games, the
// others empty. Usage: mkdemo-<edition> [<edition>] DIR
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace {

constexpr const char *edition_name = edition::is_tftd ? "tftd" : "ufo";
constexpr int slots = 10, saved_slots = 3;

int usage(const char *program)
{
    std::fprintf(stderr, "usage: %s [%s] DIR\n", program, edition_name);
    return 2;
}

// Writes one slot; games are checked before they are written.
bool make_slot(const std::string &root, int n)
{
    const std::string dir = root + "/GAME_" + std::to_string(n);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "mkdemo: cannot create %s\n", dir.c_str());
        return false;
    }
    if (n > saved_slots)
        return true;
    fixture::saved_game g = fixture::plausible_game(uint32_t(n), fixture::filler::zero);
    g.present[geoscape_dat] = false;  // real saved games need not have it
    const std::vector<std::string> faults = fixture::game_faults(g);
    for (const std::string &fault : faults)
        std::fprintf(stderr, "mkdemo: GAME_%d: %s\n", n, fault.c_str());
    if (!faults.empty())
        return false;
    if (fixture::write_game(g, dir).empty()) {
        std::fprintf(stderr, "mkdemo: cannot write the files of %s\n", dir.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], edition_name) != 0)
        return usage(argv[0]);
    if (argc != 2 && argc != 3)
        return usage(argv[0]);
    const std::string root = argv[argc - 1];
    for (int n = 1; n <= slots; ++n)
        if (!make_slot(root, n))
            return 1;
    return 0;
}
