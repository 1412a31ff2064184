// A whole session on a damaged game: the game loaded as the main loop
// loads it, every editor paged through its records and worked with keys
// the input chooses, and the changes written back through the write-back
// into the scratch folder. A file nothing changed comes back byte for byte,
// a changed one keeps its length, a missing one is never made, a backup
// holds the file as it was, and nothing else is left in the folder.
//
// The input: the length of the game's part (2 bytes, little-endian), the
// game's files as game_input.h makes them, then the keys typed.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "editors/aliens.h"
#include "editors/bases.h"
#include "editors/diplomacy.h"
#include "editors/facilities.h"
#include "editors/production_editor.h"
#include "editors/research_editor.h"
#include "editors/ships.h"
#include "editors/soldiers.h"
#include "game_input.h"
#include "gamedata/store.h"
#include "shell/editmenu.h"
#include "shell/mainwindow.h"
#include "shell/writeback.h"

namespace {

// The edits of the edit options menu, each with the file whose records it
// pages (-1: none).
struct editor_run {
    int (*run)(record_store &s);
    int pages_of;
};
const editor_run editors[] = {
    {edit_game_name, -1},
    {edit_funds, -1},
    {edit_bases, base_dat},
    {edit_soldiers, soldier_dat},
    {edit_astores, astore_dat},
    {edit_ships, craft_dat},
    {edit_facils, -1},
    {edit_diploms, -1},
    {edit_research, -1},
    {edit_production, -1},
};

std::set<std::string> names_allowed()
{
    std::set<std::string> names;
    for (const fuzz::game_file_shape &f : fuzz::game_files()) {
        names.insert(f.name);
        names.insert(backup_name(f.name));
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t game_part = std::min<size_t>(size - 2, data[0] | data[1] << 8);
    fuzz::empty_scratch();
    const std::string dir = fuzz::scratch();
    const fuzz::game_input g = fuzz::parse_game(data + 2, game_part);
    fuzz::write_game(dir, g);

    fuzz::start_screen(data + 2 + game_part, size - 2 - game_part);
    record_store store;
    store.open_game(dir.c_str());
    draw_title_window();
    store.read_all_records();
    show_status_line(store);
    for (const editor_run &e : editors) {
        const int pages = e.pages_of < 0 ? 1 : store.count_valid(e.pages_of);
        for (int i = 0; i < std::min(pages, 300); i++)
            headless_key(KEY_PGDN);
        fuzz::feed.leaving = 0;
        e.run(store);
    }
    bool changed[game_file_count];
    for (int i = 0; i < game_file_count; i++)
        changed[i] = store.changed(i);
    fuzz::feed.leaving = 0;
    close_files(store);

    const std::vector<fuzz::game_file_shape> &files = fuzz::game_files();
    for (size_t f = 0; f < files.size(); f++) {
        const std::string path = dir + files[f].name;
        struct stat st;
        if (!g.present[f]) {
            fuzz::check(stat(path.c_str(), &st) != 0, "a missing file was made");
            continue;
        }
        const std::vector<uint8_t> now = fuzz::read_file(path);
        if (files[f].index < 0 || !changed[files[f].index])
            fuzz::check(now == g.bytes[f], "a file nothing changed came back different");
        else
            fuzz::check(now.size() == g.bytes[f].size(), "a changed file came back of another length");
        const std::string backup = backup_name(path);
        if (stat(backup.c_str(), &st) == 0)
            fuzz::check(fuzz::read_file(backup) == g.bytes[f], "a backup that is not the file as it was");
    }
    static const std::set<std::string> allowed = names_allowed();
    for (const auto &e : std::filesystem::directory_iterator(dir))
        fuzz::check(allowed.count(e.path().filename().string()) > 0, "a file left behind in the game's folder");
    return 0;
}
