// What every record editor of the kit promises, tried over each of them on
// one small invented game: an edit left by PgUp, PgDn, Enter or a click on
// a page mark is kept; Esc puts every record and the change flag back; a
// record the user did not touch is written back byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editors/aliens.h"
#include "editors/bases.h"
#include "editors/ships.h"
#include "editors/soldiers.h"
#include "gamedata/store.h"
#include "support/editor_screen.h"
#include "support/fixture.h"

namespace {

class kit_contract : public two_base_game {
public:
    // The scripting of the screen, for the cases' keys.
    using two_base_game::keys;
    using two_base_game::pick;
    using two_base_game::retype;
    using two_base_game::type_into;

protected:
    kit_contract() : two_base_game(41) {}
    void SetUp() override
    {
        two_base_game::SetUp();
        for (const char *name : {"Ann Alpha", "Bo Beta"})
            fixture::add_soldier(game, name, 2, alpha);
        fixture::add_craft(game, 0, alpha);
        fixture::add_craft(game, 1, beta);
        fixture::add_alien(game, 3, 2, alpha);
        fixture::add_alien(game, 4, 1, beta);
    }

public:
    // A left click on the page-down mark of the window on the screen when
    // the step comes: the last down arrow of the rightmost column that has
    // one.
    void click_page_down()
    {
        keys_typed += 2;
        steps_later.push_back({2, [] {
                                   for (int x = SCR_max_cols; x >= 1; x--)
                                       for (int y = SCR_max_rows; y >= 1; y--)
                                           if (SCR_vid_address[((y - 1) * SCR_max_cols + x - 1) * 2] == 25) {
                                               headless_mouse(uint8_t(x), uint8_t(y), HOST_LEFT, 0, 20);
                                               headless_mouse(uint8_t(x), uint8_t(y), 0, 0, 0);
                                               return;
                                           }
                                   ADD_FAILURE() << "no page-down mark on the screen";
                                   headless_key(KEY_ESC, 0, 20);
                                   headless_key(KEY_ESC, 0, 0);
                               }});
    }
};

// An editor, the file it changes and the keys of one edit of the first
// record it shows.
struct editor_case {
    const char *name;
    int (*run)(record_store &);
    int file;
    std::function<void(kit_contract &)> edit;
};

// Each case's editor: the edit, then how it is left.
struct leaving {
    const char *name;
    std::function<void(kit_contract &)> keys;
};

class kit_contract_over : public kit_contract {
protected:
    std::vector<editor_case> editors()
    {
        return {
            {"soldiers", edit_soldiers, soldier_dat, [](kit_contract &t) { t.type_into("Soldier Name", "Zed"); }},
            {"ships", edit_ships, craft_dat, [](kit_contract &t) { t.type_into("Fuel", "7"); }},
            {"containment", edit_astores, astore_dat, [](kit_contract &t) { t.pick('R', 5); }},
            {"bases",
             edit_bases,
             base_dat,
             [](kit_contract &t) {
                 t.keys({alt('N')});
                 t.retype("Renamed");
                 t.keys({KEY_ENTER});
             }},
        };
    }
    std::vector<uint8_t> bytes_of(int file)
    {
        const uint8_t *first = store.record_at(file, 0);
        return {first, first + size_t(store.records_of(file)) * size_t(game_file_table[file].rec_size)};
    }
};

TEST_F(kit_contract_over, AnEditLeftByPagingEnterOrAClickIsKeptAndTheRestWrittenAsItWas)
{
    const leaving ways[] = {
        {"PgUp",
         [](kit_contract &t) {
             t.keys({KEY_PGUP, KEY_ENTER});
         }},
        {"PgDn",
         [](kit_contract &t) {
             t.keys({KEY_PGDN, KEY_ENTER});
         }},
        {"Enter", [](kit_contract &t) { t.keys({KEY_ENTER}); }},
        {"a click",
         [](kit_contract &t) {
             t.click_page_down();
             t.keys({KEY_ENTER});
         }},
    };
    for (const editor_case &e : editors()) {
        for (const leaving &how : ways) {
            SCOPED_TRACE(std::string(e.name) + ", left by " + how.name);
            load();
            const std::vector<uint8_t> before = bytes_of(e.file);
            const int rec_size = game_file_table[e.file].rec_size;
            e.edit(*this);
            how.keys(*this);
            EXPECT_EQ(run_editor(e.run), DLG_CHANGED);
            EXPECT_TRUE(store.changed(e.file));
            const std::vector<size_t> moved = fixture::differing_bytes(before, bytes_of(e.file));
            ASSERT_FALSE(moved.empty());
            const size_t edited = moved.front() / size_t(rec_size);
            // Only the record edited changed, in memory and on the disk.
            for (size_t at : moved)
                EXPECT_EQ(at / size_t(rec_size), edited) << at;
            const std::vector<uint8_t> in_memory = bytes_of(e.file);
            const std::vector<uint8_t> on_disk = saved(e.file);
            ASSERT_GE(on_disk.size(), in_memory.size());
            EXPECT_TRUE(std::equal(in_memory.begin(), in_memory.end(), on_disk.begin()));
            fixture::unload_game(store);
        }
    }
}

TEST_F(kit_contract_over, EscPutsEveryRecordAndTheFlagBack)
{
    for (const editor_case &e : editors()) {
        SCOPED_TRACE(e.name);
        load();
        const std::vector<uint8_t> before = bytes_of(e.file);
        e.edit(*this);
        keys({KEY_PGDN});
        e.edit(*this);
        keys({KEY_ESC});
        EXPECT_EQ(run_editor(e.run), DLG_ESC);
        EXPECT_EQ(bytes_of(e.file), before);
        EXPECT_FALSE(store.changed(e.file));
        fixture::unload_game(store);
    }
}

}  // namespace
