// A record that no file holds is never shown, counted or offered: the
// editors over game files that are missing, empty, cut short or no files
// at all, and over a game opened after another.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editors/base_choice.h"
#include "editors/bases.h"
#include "editors/ships.h"
#include "editors/soldiers.h"
#include "gamedata/store.h"
#include "shell/selectgame.h"
#include "support/editor_screen.h"
#include "support/fixture.h"

namespace fs = std::filesystem;

namespace {

// Each test starts from a game that does hold records: one craft at Alpha, one at Beta and a
// soldier. An empty list or a count of 0 in a test therefore comes from the damaged or absent
// file, not from a game that had nothing to show.
class phantom_records : public two_base_game {
protected:
    phantom_records() : two_base_game(51) {}
    void SetUp() override
    {
        two_base_game::SetUp();
        fixture::add_craft(game, 0, alpha);
        fixture::add_craft(game, 1, beta);
        fixture::add_soldier(game, "Ann Alpha", 2, alpha);
    }
    // The editor run over the Space that closes its error box: the line
    // of the screen that holds box, empty when there is none.
    std::string box_line(int (*editor)(record_store &), const char *box)
    {
        // The mark is taken before the Space is queued, so at(seen) is the screen as it stood
        // while the box still waited for that key.
        const int seen = mark();
        keys({KEY_SPACE});
        EXPECT_EQ(run_editor(editor), 0);
        return at(seen).line_with(box);
    }
};

// How a game file can fail to hold its records.
enum class damage { missing, empty, directory, fifo, link_loop };

void damage_file(const std::string &dir, const char *name, damage d)
{
    // The name is appended as it stands, so dir must end with a slash.
    const std::string path = dir + name;
    // Whatever stands at the path goes first, because mkfifo and create_symlink fail on a name
    // already in use. For damage::missing this removal is all the damage there is.
    fs::remove(path);
    switch (d) {
    case damage::missing: break;
    // The unnamed stream creates the file and closes it at the end of the statement, which leaves
    // it with zero bytes.
    case damage::empty: std::ofstream(path, std::ios::binary); break;
    case damage::directory: fs::create_directory(path); break;
    // A plain blocking open of a FIFO for reading waits until a writer comes, so a reader that
    // does not check the kind of file would hang here rather than fail.
    case damage::fifo: mkfifo(path.c_str(), 0644); break;
    // The link names itself, so following it fails with an error although the directory entry
    // exists.
    case damage::link_loop: fs::create_symlink(path, path); break;
    }
}

TEST_F(phantom_records, AShipFileThatHoldsNoCraftShowsNoCraft)
{
    for (damage d : {damage::missing, damage::empty, damage::directory, damage::fifo, damage::link_loop}) {
        SCOPED_TRACE(int(d));
        const std::string path = fixture::write_game(game, tmp.path + "/GAME_1");
        damage_file(path, "CRAFT.DAT", d);
        store.open_game(path.c_str());
        store.read_all_records();
        EXPECT_TRUE(store.records<craft_rec>().empty());
        EXPECT_NE(box_line(edit_ships, "No valid ship records!"), "");
        EXPECT_EQ(count_crew(store, 0), 0);
        fixture::unload_game(store);
        // The whole directory goes, so that the directory, FIFO or link left as CRAFT.DAT is not
        // in the way when the next round writes its game.
        fs::remove_all(tmp.path + "/GAME_1");
    }
}

TEST_F(phantom_records, AFileCutShortHoldsOnlyItsWholeRecords)
{
    // One byte short of full length leaves the last record incomplete, so it must not count:
    // craft_records - 1 remain. The two craft sit in whole records, and the pager below still
    // finds 2.
    game.length[craft_dat] = craft_records * craft_rec::size - 1;
    game.length[soldier_dat] = 0;
    load();
    EXPECT_EQ(store.records_of(craft_dat), craft_records - 1);
    record_pager pager;
    EXPECT_EQ(open_pager(&pager, store, craft_dat), 2);
    EXPECT_EQ(store.records_of(soldier_dat), 0);
    EXPECT_EQ(store.count_live_soldiers(), 0);
    EXPECT_NE(box_line(edit_soldiers, "No valid soldier records!"), "");
}

TEST_F(phantom_records, AGameOpenedAfterAnotherShowsNothingOfTheFirst)
{
    fixture::write_game(game, tmp.path + "/GAME_1");
    fixture::saved_game bare = game;
    bare.present[base_dat] = bare.present[craft_dat] = false;
    fixture::write_game(bare, tmp.path + "/GAME_2");
    std::snprintf(store.gamepath, sizeof store.gamepath, "%s/GAME_1/", tmp.path.c_str());
    saveinfo_rec rec;
    char date[game_date_size];
    // The order matters: slot 1 fills the store with two bases and their craft, and slot 2, which
    // has neither file, must then show none of them.
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        int selector = slot;
        ASSERT_EQ(choose_game(store, &selector, &rec, date), 1);
        store.read_all_records();
        base_choices bases;
        bases.build(store);
        EXPECT_EQ(bases.count(), slot == 1 ? 2 : 0);
        EXPECT_EQ(store.records<craft_rec>().empty(), slot == 2);
        if (slot == 2) {
            EXPECT_NE(box_line(edit_ships, "No valid ship records!"), "");
            EXPECT_NE(box_line(edit_bases, "No valid base records!"), "");
        }
    }
}

}  // namespace
