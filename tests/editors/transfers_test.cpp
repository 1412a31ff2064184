// The transfers editor over a small invented game: the lines it shows,
// arriving at the next hour, the edits it takes and refuses, and the
// bytes of TRANSFER.DAT after a save.
#include "editors/transfers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editions/edition.h"
#include "editors/list_runner.h"
#include "gamedata/store.h"
#include "support/editor_screen.h"
#include "support/fixture.h"

namespace {

// Row of the first transfer on the screen; the transfer at position k in the list is expected on
// row first_line + k.
constexpr int first_line = 4;  // a frame, the key line and the headings above

class transfers_test : public two_base_game {
protected:
    transfers_test() : two_base_game(61) {}
    // The editor takes its keys from a queue, so a test queues its whole key sequence, including
    // the key that leaves the list, before calling this.
    int run() { return run_editor(edit_transfers); }
    // A reference into the store, so after run() it shows what the editor left in memory, whether
    // or not the file was saved.
    transfer_rec &record(int i) { return store.records<transfer_rec>()[size_t(i)]; }
    std::vector<uint8_t> bytes() { return fixture::all_bytes(store.records<transfer_rec>()); }
    // The offsets of TRANSFER.DAT that differ from before after a save.
    std::vector<size_t> saved_changes(const std::vector<uint8_t> &before)
    {
        // An edit that spills into a neighbouring field or record shows up here as an extra
        // offset, which is why tests compare the whole list and not just the byte they meant to
        // change.
        return fixture::differing_bytes(before, saved(transfer_dat));
    }
    static size_t byte_at(int record, int ofs) { return size_t(record) * transfer_rec_size + size_t(ofs); }
};

TEST_F(transfers_test, EachTransferUnderWayIsALineAndFreeRecordsAreNot)
{
    // The soldier, the alien and the craft must exist before the table below is built, since their
    // transfers refer to them by the returned index or, for the craft, by craft_loc.
    const int hired = fixture::add_soldier(game, "Rae Long", 0, alpha);
    const int alien = fixture::add_alien(game, 1, 6, beta);
    fixture::add_craft(game, 0, alpha);
    struct line {
        int from, to, kind, what, quantity, hours;
        std::string shows;
    } lines[] = {
        {-1, alpha, transfer_item, 2, 12, 48, "(purchase)"},
        {alpha, beta, transfer_scientists, 0, 5, 24, "Scientists"},
        {beta, alpha, transfer_engineers, 0, 2, 24, edition::engineers_label},
        {-1, beta, transfer_craft, 1, 1, 96, edition::ship_name[1]},
        {alpha, beta, transfer_craft, fixture::craft_loc(game, 0), 1, 30, edition::ship_name[0]},
        {-1, alpha, transfer_soldier, hired, 1, 72, "Rae Long"},
        {alpha, beta, transfer_alien, alien, 1, 12, edition::alien_race[0]},
    };
    for (const line &l : lines)
        fixture::add_transfer(game, l.from, l.to, l.kind, l.what, l.quantity, l.hours);
    // A free record between them, whose leftovers name a base.
    fixture::transfers(game)[3].set_quantity(0);
    load();
    // The mark is taken before Esc is queued, so it refers to the list while it is still open.
    const int shown = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), list_esc);
    const screen_copy sc = at(shown);
    EXPECT_NE(sc.line_with("Alt-A=arrive next hour"), "");
    // y moves on only for transfers that should be shown. Entry 3 was freed, so entry 2 is on row
    // 6, entry 4 follows on row 7 and entry 6 ends the list on row 9.
    int y = first_line;
    for (size_t i = 0; i < std::size(lines); i++) {
        if (i == 3)
            continue;
        EXPECT_NE(sc.row(y).find(lines[i].shows), std::string::npos) << sc.row(y);
        // The leading space keeps a number from matching the tail of a longer one, such as 24
        // inside 124.
        EXPECT_NE(sc.row(y).find(" " + std::to_string(lines[i].hours)), std::string::npos) << sc.row(y);
        y++;
    }
    // The table checks this line for its origin, so the item's name needs a check of its own.
    EXPECT_NE(sc.row(first_line).find(edition::inv_name[2]), std::string::npos);
    // Row 10 may hold only blanks and the frame's vertical bar; a freed record still being listed
    // would push text onto it.
    EXPECT_EQ(sc.row(y).find_first_not_of(" \xB3"), std::string::npos) << "no more lines";
}

TEST_F(transfers_test, ArrivingNowLeavesHoursOneAndEveryOtherByte)
{
    const int r = fixture::add_transfer(game, -1, alpha, transfer_item, 7, 20, 24);
    fixture::add_transfer(game, alpha, beta, transfer_item, 9, 3, 50);
    load();
    const std::vector<uint8_t> before = bytes();
    // Alt-A acts on the line the cursor starts on, the first one; Enter then accepts the list.
    keys({uint16_t(alt('A')), KEY_ENTER});
    EXPECT_EQ(run(), list_changed);
    EXPECT_EQ(record(r).hours(), 1);
    EXPECT_TRUE(store.changed(transfer_dat));
    EXPECT_EQ(saved_changes(before), std::vector<size_t>{byte_at(r, transfer_ofs::hours)});
}

TEST_F(transfers_test, AllArriveTouchesOnlyTransfersMoreThanAnHourAway)
{
    // The cases sit around the limit of one hour: 2 is the smallest value that changes, 1 stays,
    // and 0 must not be raised to 1. 255 is the largest a byte holds.
    struct {
        int hours, quantity;
        bool changes;
    } cases[] = {{24, 1, true}, {1, 4, false}, {0, 2, false}, {255, 9, true}, {2, 1, true}};
    std::vector<int> records;
    for (const auto &c : cases)
        records.push_back(fixture::add_transfer(game, -1, beta, transfer_item, 3, c.quantity, c.hours));
    load();
    const std::vector<uint8_t> before = bytes();
    keys({uint16_t(alt('X')), KEY_ENTER});
    EXPECT_EQ(run(), list_changed);
    std::vector<size_t> expected;
    for (size_t i = 0; i < std::size(cases); i++) {
        EXPECT_EQ(record(records[i]).hours(), cases[i].changes ? 1 : cases[i].hours) << i;
        if (cases[i].changes)
            expected.push_back(byte_at(records[i], transfer_ofs::hours));
    }
    // Offsets are expected for the cases of 24, 255 and 2 hours only, in the order the transfers
    // were added.
    EXPECT_EQ(saved_changes(before), expected);
}

TEST_F(transfers_test, ArrivingChangesNothingWhereThereIsNothingToSpeedUp)
{
    fixture::add_transfer(game, -1, beta, transfer_item, 3, 1, 1);
    load();
    const std::vector<uint8_t> before = bytes();
    for (char letter : {'A', 'X'}) {
        keys({uint16_t(alt(letter)), KEY_ENTER});
        // Enter accepts the list, but with no byte altered the result must be list_unchanged. The
        // second letter runs on the same loaded store, so it relies on the first having left it
        // alone.
        EXPECT_EQ(run(), list_unchanged) << letter;
        EXPECT_EQ(bytes(), before) << letter;
        EXPECT_FALSE(store.changed(transfer_dat)) << letter;
    }
}

TEST_F(transfers_test, SpaceEditsHoursAndAnItemsQuantity)
{
    const int item = fixture::add_transfer(game, -1, alpha, transfer_item, 5, 10, 40);
    const int staff = fixture::add_transfer(game, -1, alpha, transfer_scientists, 0, 10, 40);
    load();
    const std::vector<uint8_t> before = bytes();
    // Space opens the item's line on its quantity and Tab goes on to the hours. Enter closes that
    // line; after the second line the last Enter accepts the whole list.
    keys({KEY_SPACE});
    retype("255");
    keys({KEY_TAB});
    retype("1");
    keys({KEY_ENTER, KEY_DOWN, KEY_SPACE});  // staff: the hours only
    retype("7");
    keys({KEY_ENTER, KEY_ENTER});
    EXPECT_EQ(run(), list_changed);
    EXPECT_EQ(record(item).quantity(), 255);
    EXPECT_EQ(record(item).hours(), 1);
    EXPECT_EQ(record(staff).quantity(), 10);
    EXPECT_EQ(record(staff).hours(), 7);
    // Vectors compare element by element, so order matters: the item's hours stand before its
    // quantity although they are typed after it.
    const std::vector<size_t> expected = {
        byte_at(item, transfer_ofs::hours), byte_at(item, transfer_ofs::quantity), byte_at(staff, transfer_ofs::hours)};
    EXPECT_EQ(saved_changes(before), expected);
}

TEST_F(transfers_test, HoursAndQuantityOutsideOneTo255AreRefused)
{
    fixture::add_transfer(game, -1, alpha, transfer_item, 5, 10, 40);
    load();
    const std::vector<uint8_t> before = bytes();
    // The values lie just outside the range or would wrap in a byte: 256 would be stored as 0 and
    // 300 as 44.
    struct {
        int tabs;  // 0: the quantity, 1: the hours
        const char *typed;
    } cases[] = {{0, "0"}, {0, "256"}, {1, "0"}, {1, "300"}};
    for (const auto &c : cases) {
        keys({KEY_SPACE});
        for (int i = 0; i < c.tabs; i++)
            keys({KEY_TAB});
        retype(c.typed);
        // Esc here leaves only the line being edited. Had Enter taken the value, the line would be
        // closed already, Esc would leave the list and run() would return list_esc.
        keys({KEY_ENTER, KEY_ESC});  // refused: still editing, then left
    }
    keys({KEY_ENTER});
    EXPECT_EQ(run(), list_unchanged);
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(store.changed(transfer_dat));
}

TEST_F(transfers_test, EscPutsEveryTransferBack)
{
    fixture::add_transfer(game, -1, alpha, transfer_item, 5, 10, 40);
    fixture::add_transfer(game, alpha, beta, transfer_engineers, 0, 3, 30);
    load();
    const std::vector<uint8_t> before = bytes();
    // Both kinds of change are pending before the last Esc: Alt-X has set the hours of both
    // transfers to 1, and the item's quantity has become 9.
    keys({uint16_t(alt('X')), KEY_SPACE});
    retype("9");
    keys({KEY_ENTER, KEY_ESC});
    EXPECT_EQ(run(), list_esc);
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(store.changed(transfer_dat));
}

TEST_F(transfers_test, AGameWithoutTransfersOrWithoutTheFileIsSaidSo)
{
    struct {
        bool present;
        const char *says;
    } cases[] = {{false, "has no transfer file"},
                 {true, "No transfers are under way."}};  // the missing file first: nothing wrote it yet
    for (const auto &c : cases) {
        game.present[transfer_dat] = c.present;
        load();
        const int said = mark();
        keys({KEY_ESC});
        EXPECT_EQ(run(), 0);
        EXPECT_NE(at(said).line_with(c.says), "") << c.says;
        EXPECT_FALSE(store.changed(transfer_dat));
        // The same store is loaded again in the next round, so it is emptied first.
        fixture::unload_game(store);
    }
}

TEST_F(transfers_test, F1TellsToLetTheGameRunAnHour)
{
    fixture::add_transfer(game, -1, alpha, transfer_item, 5, 10, 40);
    load();
    keys({KEY_F1});
    const int help = mark();
    // The first Esc closes the help and the second leaves the list; the mark before them catches
    // the help while it is open.
    keys({KEY_ESC, KEY_ESC});
    EXPECT_EQ(run(), list_esc);
    EXPECT_NE(at(help).line_with("let the clock run"), "");
    EXPECT_NE(at(help).line_with("Alt-X"), "");
}

TEST_F(transfers_test, RealSavedGameHasNoTransferAndKeepsItsFileAsItWas)
{
    const std::string real = fixture::real_saved_game();
    if (real.empty() || edition::is_tftd)
        GTEST_SKIP() << "no saved game of the UFO game here";
    game = fixture::read_game(real);
    load();
    const std::vector<uint8_t> original = fixture::read_file(dir, transfer_dat);
    ASSERT_EQ(original.size(), size_t(transfer_records * transfer_rec_size));
    keys({KEY_ESC});
    EXPECT_EQ(run(), 0);
    // A transfer made under way in a copy: only its hours change.
    fixture::unload_game(store);
    // A quantity other than zero is what turns the free record into a transfer under way.
    fixture::transfers(game)[0].set_quantity(4);
    fixture::transfers(game)[0].set_hours(30);
    load();
    // Read after load, this copy already holds the quantity 4 and the 30 hours, so the comparison
    // below sees only the change from 30 to 1.
    const std::vector<uint8_t> with_one = fixture::read_file(dir, transfer_dat);
    keys({uint16_t(alt('A')), KEY_ENTER});
    EXPECT_EQ(run(), list_changed);
    EXPECT_EQ(saved_changes(with_one), std::vector<size_t>{byte_at(0, transfer_ofs::hours)});
}

}  // namespace
