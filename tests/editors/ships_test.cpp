// The ship editor worked with scripted keys on the headless screen, over
// small invented games whose craft file also holds the aliens' craft.
#include "editors/ships.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "editors/navigate.h"
#include "gamedata/store.h"
#include "support/editor_screen.h"
#include "support/fixture.h"

namespace {

using edition::craft_stats;
using fixture::saved_game;

// A field of slot in the image of CRAFT.DAT.
size_t offset(int slot, int ofs) { return size_t(slot) * sizeof(craft_rec) + size_t(ofs); }
// Keeps only the low eight bits of value. With put_word it turns an image read before the run into
// the one expected after it, so comparing the two also checks every byte that should not have
// moved.
void put_byte(std::vector<uint8_t> &image, int slot, int ofs, int value) { image[offset(slot, ofs)] = uint8_t(value); }
// Low byte first: 321 is 0x0141, so 0x41 goes to ofs and 0x01 to the byte after it. The cast to
// unsigned makes the shift work on the plain bit pattern, for a negative value too.
void put_word(std::vector<uint8_t> &image, int slot, int ofs, int value)
{
    image[offset(slot, ofs)] = uint8_t(value);
    image[offset(slot, ofs) + 1] = uint8_t(unsigned(value) >> 8);
}

// Tests fill game, call load() to bring it into store, queue keys and marks, and only then call
// run(), which works through the queue. Screens noted by mark() are read with at() afterwards, so
// a change to game after load() does not reach the editor.
class ship_editor_test : public two_base_game {
protected:
    ship_editor_test() : two_base_game(23) {}
    // add_craft returns the slot it filled, and the reference to that slot lets a test set more
    // fields before load().
    craft_rec &craft(int type, int base) { return game.ships[size_t(fixture::add_craft(game, type, base))]; }
    // The tests hold the editor to three results: 1 when changes are accepted, 0 when Enter
    // accepts none or there is no craft to show, and -1 when Esc leaves the form.
    int run() { return run_editor(edit_ships); }
    // The free slots' numbers kept within what their fields take: a number
    // the field refuses keeps the cursor in it, and paging with it.
    void tame_free_slots()
    {
        // Clearing the top bit of each word's high byte leaves a number from 0 to 32767; 0xFFFF
        // becomes 0x7FFF, for instance. Slots that hold a craft, the aliens' included, are passed
        // over. It works on game, so it has to come before load().
        for (craft_rec &c : game.ships)
            if (c.craft_type() == craft_none)
                for (int ofs : {craft_ofs::fuel, craft_ofs::damage, craft_ofs::left_ammo, craft_ofs::right_ammo})
                    c.bytes[ofs + 1] &= 0x7F;
    }
};

TEST_F(ship_editor_test, ShowsAKnownTransportAndInterceptor)
{
    craft_rec &transport = craft(0, alpha);
    transport.set_fuel(craft_stats[0].max_fuel / 2);
    transport.set_damage(craft_stats[0].max_damage / 4);
    transport.set_left_weapon(2);
    transport.set_left_ammo(40);
    // The platform items form a range with both ends included, so HWPs must come to 1 + 2 = 3; the
    // 9 of the item just past the range must not count.
    transport.set_cargo(first_platform_item, 1);
    transport.set_cargo(last_platform_item, 2);
    transport.set_cargo(last_platform_item + 1, 9);  // no platform
    transport.set_status(3);
    // The last argument puts a soldier aboard the craft in that slot, here the transport in slot
    // 0. The third soldier has none and stays at the base, so Crew must show 2.
    fixture::add_soldier(game, "Ann Aboard", 2, alpha, 0);
    fixture::add_soldier(game, "Bo Aboard", 1, alpha, 0);
    fixture::add_soldier(game, "Cy Ashore", 1, alpha);
    craft_rec &interceptor = craft(3, beta);
    interceptor.set_right_weapon(edition::ship_weapon_types - 1);
    interceptor.set_right_ammo(1234);
    interceptor.set_cargo(first_platform_item, 4);  // only transports carry platforms
    load();
    const int first = mark();
    keys({KEY_PGDN});
    const int second = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), -1);

    const auto text_of = [](int n) { return std::to_string(n); };
    char fuel_pct[8], damage_pct[8];
    // The halves and quarters repeat the integer division used to set the values, so an odd
    // maximum rounds the same way here. The width of 3 pads a quarter to " 25%".
    std::snprintf(
        fuel_pct, sizeof fuel_pct, "%3.0f%%", 100.0 * (craft_stats[0].max_fuel / 2) / craft_stats[0].max_fuel);
    std::snprintf(
        damage_pct, sizeof damage_pct, "%3.0f%%", 100.0 * (craft_stats[0].max_damage / 4) / craft_stats[0].max_damage);
    struct {
        int screen;
        const char *label;
        std::string shown;
    } cases[] = {
        {first, "Fuel", text_of(craft_stats[0].max_fuel / 2)},
        {first, "Damage", text_of(craft_stats[0].max_damage / 4)},
        {first, "Craft Type", edition::ship_name[0]},
        {first, "Ready Status", edition::rdy_status[3]},
        {first, "Left Weapon", edition::ship_weapons[2]},
        {first, "Left Ammo", "40"},
        {first, "Right Weapon", "(None)"},
        {first, "Right Ammo", "0"},
        {first, "Crew", "2"},
        {first, "HWPs", "3"},
        {first, "Base", "Alpha"},
        {second, "Fuel", text_of(craft_stats[3].max_fuel)},
        {second, "Craft Type", edition::ship_name[3]},
        {second, "Left Weapon", "(None)"},
        {second, "Right Weapon", edition::ship_weapons[edition::ship_weapon_types - 1]},
        {second, "Right Ammo", "1234"},
        {second, "Crew", "0"},
        {second, "HWPs", "0"},
        {second, "Base", "Beta"},
    };
    for (const auto &c : cases) {
        // Fields come back padded with blanks. For a field that is all blanks find_last_not_of
        // gives npos, and npos + 1 wraps to 0, so the whole string is erased and compares as
        // empty.
        std::string value = at(c.screen).field(c.label);
        value.erase(value.find_last_not_of(' ') + 1);
        EXPECT_EQ(value, c.shown) << c.label << " on screen " << (c.screen == first ? 1 : 2);
    }
    // The percentages, then the counter, are the fields without a prompt.
    EXPECT_EQ(at(first).field("", 1), fuel_pct);
    EXPECT_EQ(at(first).field("", 2), damage_pct);
    EXPECT_EQ(at(second).field("", 1), "100%");
    EXPECT_EQ(at(second).field("", 2), "  0%");
    // The number after # is the slot counted from 1, while the first number is the position among
    // the craft shown. They agree here because the two craft fill slots 0 and 1.
    EXPECT_EQ(at(first).field("", 3), "  1 of 2   (#1)  ");
    EXPECT_EQ(at(second).field("", 3), "  2 of 2   (#2)  ");
    EXPECT_NE(at(first).line_with(" Edit Ship Data "), "");
    // These three are worked out from soldiers, cargo and the base, so the cursor must not be able
    // to enter them.
    for (const char *shown : {"Crew", "HWPs", "Base"})
        EXPECT_FALSE(find_field(at(first).fields, shown)->selectable) << shown;
}

TEST_F(ship_editor_test, FuelPercentageOfHalfTheCapacity)
{
    craft(0, alpha).set_fuel(700);
    load();
    const int open = mark();
    keys({KEY_ESC});
    run();
    const int capacity = craft_stats[0].max_fuel;
    char expect[8];
    // 700.0 keeps the division in floating point, so the result is rounded and not cut off; a
    // capacity of 1400 would give " 50%".
    std::snprintf(expect, sizeof expect, "%3.0f%%", 700.0 * 100 / capacity);
    EXPECT_EQ(at(open).field("", 1), expect);
}

// A percentage wider than its field shows whole; the next ship's shorter
// one leaves nothing of it behind.
TEST_F(ship_editor_test, APercentageOverAThousandShowsWhole)
{
    const int capacity = craft_stats[0].max_fuel;
    craft(0, alpha).set_fuel(capacity * 12);
    craft(0, beta).set_fuel(capacity / 2);
    load();
    const int first = mark();
    keys({KEY_PGDN});
    const int second = mark();
    keys({KEY_ESC});
    run();
    const screen_copy shown = at(first);
    const field_seen *f = find_field(shown.fields, "", 1);
    ASSERT_NE(f, nullptr);
    // Six cells are read straight from the screen because "1200%" is one cell wider than the usual
    // four. On the next ship the fifth cell, where the percent sign stood, must be blank again.
    EXPECT_EQ(shown.text(f->value_x, f->value_y, 6), "1200% ");
    EXPECT_EQ(at(second).text(f->value_x, f->value_y, 6), " 50%  ");
}

// A readiness or a weapon the lists do not hold is shown as the lists'
// first entry; its byte stays unless its field is edited.
TEST_F(ship_editor_test, UnknownCodesShowNormalisedAndStayUnlessEdited)
{
    // All three codes lie outside their lists; ship_weapon_types itself is the first weapon code
    // past the end.
    craft_rec &odd = craft(1, alpha);
    odd.set_status(7);
    odd.set_left_weapon(9);
    odd.set_right_weapon(edition::ship_weapon_types);
    craft(4, beta);
    load();
    const std::vector<uint8_t> before = fixture::read_file(dir, craft_dat);
    const int open = mark();
    // Paging away and back makes the form leave and redraw the odd craft, so a shown first entry
    // written back by mistake would set the change flag.
    keys({KEY_PGDN, KEY_PGUP, KEY_ENTER});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(at(open).field("Ready Status").substr(0, 5), edition::rdy_status[0]);
    EXPECT_EQ(at(open).field("Left Weapon").substr(0, 6), "(None)");
    EXPECT_EQ(at(open).field("Right Weapon").substr(0, 6), "(None)");
    EXPECT_EQ(store.changed(craft_dat), 0);

    // "(None)" picked on "(None)" is no change: the unknown code stays.
    struct {
        char letter;
        int pos;
        int ofs, value;
    } edits[] = {
        {'S', 2, craft_ofs::status, 2},
        {'L', 0, craft_ofs::left_weapon, 9},
        {'R', 1, craft_ofs::right_weapon, 0},
    };
    // Every round loads the same unchanged game again, so each edit is measured against the one
    // image in before.
    for (const auto &e : edits) {
        SCOPED_TRACE(testing::Message() << "Alt-" << e.letter);
        load();
        pick(e.letter, e.pos);
        keys({KEY_ENTER});
        run();
        std::vector<uint8_t> expect = before;
        // The readiness takes two bytes and a weapon one. The weapon lists begin with "(None)", so
        // position p stands for code p - 1: position 1 on the right weapon writes 0.
        if (e.ofs == craft_ofs::status)
            put_word(expect, 0, e.ofs, e.value);
        else
            put_byte(expect, 0, e.ofs, e.value);
        EXPECT_EQ(fixture::differing_bytes(expect, saved(craft_dat)), std::vector<size_t>{});
    }
}

TEST_F(ship_editor_test, NumbersAndListsAreWrittenWhereTheyBelong)
{
    craft(0, alpha);
    load();
    const std::vector<uint8_t> before = fixture::read_file(dir, craft_dat);
    type_into("Fuel", "321");
    type_into("Damage", "12");
    type_into("Left Ammo", "7");
    // 32767 is the largest number a signed 16-bit field can hold.
    type_into("Right Ammo", "32767");
    pick('T', 2);  // Hammerhead or Lightning: type 1
    pick('L', 6);  // the last weapon
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(store.changed(craft_dat), 1);
    const craft_rec &c = store.records<craft_rec>()[0];
    EXPECT_EQ(c.fuel(), 321);
    EXPECT_EQ(c.damage(), 12);
    EXPECT_EQ(c.left_ammo(), 7);
    EXPECT_EQ(c.right_ammo(), 32767);
    EXPECT_EQ(c.craft_type(), 1);
    EXPECT_EQ(c.left_weapon(), edition::ship_weapon_types - 1);
    // Six fields change and everything else must match the file as first written, so an edit that
    // spills into a neighbouring field fails here.
    std::vector<uint8_t> expect = before;
    put_byte(expect, 0, craft_ofs::craft_type, 1);
    put_byte(expect, 0, craft_ofs::left_weapon, edition::ship_weapon_types - 1);
    put_word(expect, 0, craft_ofs::fuel, 321);
    put_word(expect, 0, craft_ofs::damage, 12);
    put_word(expect, 0, craft_ofs::left_ammo, 7);
    put_word(expect, 0, craft_ofs::right_ammo, 32767);
    EXPECT_EQ(fixture::differing_bytes(expect, saved(craft_dat)), std::vector<size_t>{});
}

// With unused records shown the free slots are pages too, the aliens'
// craft never: the counter counts X-COM's craft and the free slots.
TEST_F(ship_editor_test, AlienCraftAreSkippedAndStayByteForByte)
{
    // Slots 0 to 3 now hold craft, alien, craft, alien, and the free slots start at 4. Pages 1, 2
    // and 3 are therefore #1, #3 and #5.
    craft(0, alpha);
    const int ufo = fixture::add_alien_craft(game, 7);
    const int second = fixture::add_craft(game, 3, beta);
    const int sub = fixture::add_alien_craft(game, first_alien_craft);
    ASSERT_EQ(ufo, 1);
    ASSERT_EQ(second, 2);
    // Live flight data of the alien craft, as the game leaves it.
    game.ships[size_t(ufo)].set_status(9);
    game.ships[size_t(sub)].set_fuel(-3);
    tame_free_slots();
    store.show_dead = 1;
    load();
    const std::vector<uint8_t> before = fixture::read_file(dir, craft_dat);
    const int shown = craft_records - 2;
    const int first = mark();
    keys({KEY_PGDN});
    const int next = mark();
    keys({KEY_PGDN});
    const int free_slot = mark();
    type_into("Fuel", "55");  // on the first free slot after the craft
    // The form is on page 3, so shown - 3 presses reach the last page and one more wraps to the
    // first. With 10 pages that is 8 presses: 7 to page 10, the eighth to page 1.
    for (int i = 0; i < shown - 2; i++)
        keys({KEY_PGDN});  // round to the first again
    const int round = mark();
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);

    char counter[24];
    std::snprintf(counter, sizeof counter, "  1 of %-3d (#1)  ", shown);
    EXPECT_EQ(at(first).field("", 3), counter);
    EXPECT_EQ(at(round).field("", 3), counter);
    std::snprintf(counter, sizeof counter, "  2 of %-3d (#3)  ", shown);
    EXPECT_EQ(at(next).field("", 3), counter);
    std::snprintf(counter, sizeof counter, "  3 of %-3d (#5)  ", shown);
    EXPECT_EQ(at(free_slot).field("", 3), counter);
    EXPECT_EQ(at(free_slot).field("Craft Type").substr(0, 6), "(None)");
    // A free slot has no craft type and so no capacity to take a percentage of; both percentages
    // must be four blanks.
    EXPECT_EQ(at(free_slot).field("", 1), "    ");
    EXPECT_EQ(at(free_slot).field("", 2), "    ");
    std::vector<uint8_t> expect = before;
    put_word(expect, 4, craft_ofs::fuel, 55);
    EXPECT_EQ(fixture::differing_bytes(expect, saved(craft_dat)), std::vector<size_t>{});
}

TEST_F(ship_editor_test, ATypeChosenForAFreeSlotMakesItACraft)
{
    craft(0, alpha);
    tame_free_slots();
    store.show_dead = 1;
    load();
    const std::vector<uint8_t> before = fixture::read_file(dir, craft_dat);
    keys({KEY_PGDN});
    // The type list also begins with "(None)", so position 4 is type 3. Only the type byte may
    // change: the slot's other fields keep what they held.
    pick('T', 4);  // type 3
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(store.records<craft_rec>()[1].craft_type(), 3);
    std::vector<uint8_t> expect = before;
    put_byte(expect, 1, craft_ofs::craft_type, 3);
    EXPECT_EQ(fixture::differing_bytes(expect, saved(craft_dat)), std::vector<size_t>{});
}

TEST_F(ship_editor_test, CargoOnAltIAndTheFormGoesOn)
{
    craft(0, alpha);
    load();
    keys({alt('I')});
    const int cargo = mark();
    // Space opens the count of the first cargo line, which is first_platform_item.
    keys({KEY_SPACE});
    retype("2");
    keys({KEY_ENTER, KEY_ENTER});  // the count, then the cargo
    const int back = mark();
    type_into("Fuel", "99");
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_NE(at(cargo).line_with("Inventory for"), "");
    // HWPs must be worked out again on return from the cargo, and the form must still take edits
    // afterwards.
    EXPECT_EQ(at(back).field("HWPs").substr(0, 1), "2");
    EXPECT_EQ(store.records<craft_rec>()[0].cargo(first_platform_item), 2);
    EXPECT_EQ(store.records<craft_rec>()[0].fuel(), 99);
    EXPECT_EQ(store.changed(craft_dat), 1);
}

// The cargo's screen has page marks of its own; back in the form, a click
// on the form's down mark still goes to the next craft.
TEST_F(ship_editor_test, TheFormsPageMarksTakeClicksAfterTheCargo)
{
    craft(0, alpha);
    const int next = fixture::add_craft(game, 1, beta);
    load();
    keys({KEY_ESC});
    EXPECT_EQ(run(), -1);
    int mark_x = 0, mark_y = 0;
    // This first run only finds where the form draws its down mark, character 0x19. Columns and
    // rows count from 1, so a mark_x of 0 can mean that none has been found yet.
    for (int y = 1; y <= SCR_max_rows && !mark_x; y++)
        if (const size_t x = at(0).row(y).find('\x19'); x != std::string::npos) {
            mark_x = int(x) + 1;
            mark_y = y;
        }
    ASSERT_NE(mark_x, 0) << "no down mark on the form";

    load();
    keys({alt('I'), KEY_ESC});
    // If the click were lost or matched against the cargo's marks, the 99 would land in slot 0,
    // which the last check would catch.
    click(mark_x, mark_y);
    type_into("Fuel", "99");
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(store.records<craft_rec>()[size_t(next)].fuel(), 99);
    EXPECT_EQ(store.records<craft_rec>()[0].fuel(), game.ships[0].fuel());
}

// Esc puts every craft and the file's change flag back as they were on
// entry, the cargo changed on Alt-I and records left with PgDn included.
TEST_F(ship_editor_test, EscPutsEveryCraftAndTheFlagBack)
{
    craft(0, alpha);
    craft(2, beta);
    // Both starting values are tried because Esc must bring back the earlier flag, not simply
    // clear it: a file already changed before the editor opened still needs saving.
    for (const int changed_before : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "changed before " << changed_before);
        load();
        store.set_changed(craft_dat, changed_before);
        // The copy comes from the store in memory, since that is what Esc has to restore. The
        // edits then touch the first craft's fuel and the second's cargo and damage.
        const std::vector<uint8_t> before = fixture::all_bytes(store.records<craft_rec>());
        type_into("Fuel", "1");
        keys({KEY_PGDN, alt('I'), KEY_SPACE});
        retype("5");
        keys({KEY_ENTER, KEY_ENTER});
        type_into("Damage", "3");
        keys({KEY_ESC});
        EXPECT_EQ(run(), -1);
        EXPECT_EQ(fixture::all_bytes(store.records<craft_rec>()), before);
        EXPECT_EQ(store.changed(craft_dat), changed_before);
        fixture::unload_game(store);
    }
}

TEST_F(ship_editor_test, NoCraftToShow)
{
    // Unused records are not shown here and alien craft never are, so no page is left; the editor
    // shows its message and returns 0, even though Esc is the key pressed.
    fixture::add_alien_craft(game, 6);
    load();
    const int open = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), 0);
    EXPECT_NE(at(open).line_with("No valid ship records!"), "");
}

TEST_F(ship_editor_test, RealSavedGameComesBackAsItWasButTheEdit)
{
    const std::string real = fixture::real_saved_game();
    if (real.empty() || edition::is_tftd)
        GTEST_SKIP() << "no saved game of the UFO game here";
    game = fixture::read_game(real);
    store.show_dead = 1;
    load();
    const std::vector<uint8_t> before = fixture::read_file(dir, craft_dat);
    // A separate pager over the same store tells how many pages the form has and which slot comes
    // first. It is never moved, so after count presses of PgDn the form has wrapped round to
    // p.index again.
    record_pager p;
    const int count = open_pager(&p, store, craft_dat);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; i++)
        keys({KEY_PGDN});
    // The new number must differ from the stored one, or accepting would count as no change and
    // run() would not return 1.
    const int ammo = store.records<craft_rec>()[p.index].left_ammo() == 3 ? 4 : 3;
    type_into("Left Ammo", std::to_string(ammo).c_str());
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    std::vector<uint8_t> expect = before;
    put_word(expect, p.index, craft_ofs::left_ammo, ammo);
    EXPECT_EQ(fixture::differing_bytes(expect, saved(craft_dat)), std::vector<size_t>{});
}

}  // namespace
