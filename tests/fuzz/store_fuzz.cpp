// Loads arbitrary bytes as the files of a saved game through the record
// store, the header records and the cross-references, then writes the
// unedited records back: nothing may read or write outside a record, and
// the files must come back byte for byte as they were.
//
// The files are made from the input as game_input.h tells.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game_input.h"
#include "gamedata/research_ties.h"
#include "gamedata/store.h"
#include "gamedata/xref.h"

namespace {

// Every lookup the editors make of what was loaded.
void look_up_everything(record_store &store)
{
    char date[game_date_size];
    saveinfo_rec info;
    store.get_saveinfo(&info, date);
    int32_t money;
    store.get_money(&money);
    store.count_live_soldiers();
    for (const soldier_rec &s : store.records<soldier_rec>()) {
        xlate_base_name(store, int16_t(s.base_ref()));
        xlate_ship_name(store, int16_t(s.craft_ref()));
        base_ref_index(store, int16_t(s.base_ref()));
    }
    // One slot past the file's craft too: a lookup there finds nothing.
    const std::span<craft_rec> ships = store.records<craft_rec>();
    for (int i = 0; i <= int(ships.size()); i++)
        count_crew(store, i);
    for (const craft_rec &c : ships) {
        xlate_base_name(store, int16_t(c.base_ref()));
        craft_type_index(c);
        weapon_index(c.left_weapon());
        weapon_index(c.right_weapon());
        craft_status_index(c);
        craft_platforms(c);
    }
    for (const acont_rec &a : store.records<acont_rec>()) {
        xlate_base_name(store, int16_t(a.held_at()));
        alien_race_index(a);
        alien_rank_index(a);
    }
    for (const base_rec &b : store.records<base_rec>()) {
        xlate_base_number(store, std::string(b.name()).c_str());
        isvalid_layout(b);
        for (int cell = 0; cell < grid_cells; cell++) {
            cell_facility_type(b.layout(cell));
            int row0, col0;
            find_block_origin(b, cell / grid_side, cell % grid_side, &row0, &col0);
        }
        for (int type = 0; type <= big_facility_type; type++)
            count_facilities(b, type);
        for (int e = 0; e < stores_list_entries; e++)
            stores_entry(b, e);
    }
    for (const diplom_rec &d : store.records<diplom_rec>())
        d.funding(store.curr_month);
    const std::span<research_rec> topics = store.records<research_rec>();
    check_static_bytes(topics, store.records<article_rec>(), store.records<product_rec>());
    blocks_follow_slots(store.records<base_rec>());
    for (const research_rec &t : topics)
        state_of(t);
    for (const project_block &p : store.records<project_block>())
        scientists_at_work(p);
    for (const bprod_block &b : store.records<bprod_block>())
        engineers_at_work(b);
    isvalid_lookup(store, 0);
    isvalid_lookup(store, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string dir = fuzz::scratch();
    // A fresh store for each input, as for each game opened.
    record_store store;
    store.open_game(dir.c_str());
    const fuzz::game_input g = fuzz::parse_game(data, size);
    fuzz::write_game(dir, g);

    store.read_all_records();
    look_up_everything(store);

    // Mark everything changed: gets now come from memory.
    for (int i = 0; i < game_file_count; i++)
        store.mark_changed(i);
    store.read_all_records();
    look_up_everything(store);

    for (int i = 0; i < game_file_count; i++)
        store.write_game_file(i);
    // Closes the files before they are compared.
    store.reset();
    const std::vector<fuzz::game_file_shape> &files = fuzz::game_files();
    for (size_t f = 0; f < files.size(); f++) {
        const std::string path = dir + files[f].name;
        struct stat st;
        if (!g.present[f])
            fuzz::check(stat(path.c_str(), &st) != 0, "a missing file was created");
        else
            fuzz::check(fuzz::read_file(path) == g.bytes[f], "unedited records came back different");
    }
    return 0;
}
