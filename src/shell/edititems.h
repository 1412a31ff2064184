// The items of the edit options menu, in menu order, one entry each: the
// menu, the items' numbers, their help and what each runs all come from
// this table, so an editor joins the menu by an entry here.
#pragma once

#include <string_view>

#include "editors/aliens.h"
#include "editors/bases.h"
#include "editors/diplomacy.h"
#include "editors/facilities.h"
#include "editors/game_clock.h"
#include "editors/import.h"
#include "editors/navigate.h"
#include "editors/production_editor.h"
#include "editors/research_editor.h"
#include "editors/ships.h"
#include "editors/soldiers.h"
#include "editors/transfers.h"
#include "gamedata/store.h"
#include "shell/editmenu.h"

// Ties each edit option's text and help to the editor that it starts, and works out at compile
// time the number by which the program knows it. edit_options_menu lists the entries of this
// edition, taking the text from shown where an entry has one, and returns the number picked;
// run_edit_option turns that number back into the entry and calls its run with a context that
// holds the record store. The order of the entries therefore decides both the menu and the
// numbers. Where help has two texts, the first is for the UFO edition and the second for the TFTD
// edition. The checks below the table stop the build when an item has no help or hot key, or
// shares its key.
inline constexpr edit_entry edit_items[] = {
    {.text = "Saved Game &Name",
     .help = in_both(" Saved Game Name:      Rename the saved game.  The game's date and\n\r"
                     "                       time cannot be changed."),
     .run = [](edit_context &c) { edit_game_name(c.store); }},
    {.text = "&Money",
     .help = in_both(" Money:                Change the funds of X-COM."),
     .run = [](edit_context &c) { edit_funds(c.store); }},
    {.text = "&Bases and Stores",
     .help = in_both(" Bases and Stores:     Edit the facilities, name and stores of each\n\r"
                     "                       base.  A base can be replicated to another\n\r"
                     "                       base or to all existing bases."),
     .run = [](edit_context &c) { edit_bases(c.store); }},
    {.text = "&Soldiers",
     .help = {" Soldiers:             Edit soldier statistics.  Change soldier's\n\r"
              "                       base assignment.  Dead soldiers can be\n\r"
              "                       resurrected.",
              " Soldiers:             Edit aquanaut statistics.  Change aquanaut's\n\r"
              "                       base assignment.  Dead aquanauts can be\n\r"
              "                       resurrected."},
     .run = [](edit_context &c) { edit_soldiers(c.store); }},
    {.text = "Alien &Containment",
     .help = {" Alien Containment:    Need a Snakeman Soldier or Sectoid Leader to\n\r"
              "                       interrogate?  Set each captive's race and rank.",
              " Alien Containment:    Need a Gill Man Soldier or Aquatoid Leader to\n\r"
              "                       interrogate?  Set each captive's race and rank."},
     .run = [](edit_context &c) { edit_astores(c.store); }},
    {.text = "&Transport and Attack Ships",
     .help = in_both(" Ships:                Edit the type, weapons, ammunition, fuel,\n\r"
                     "                       damage, status and cargo of each ship."),
     .run = [](edit_context &c) { edit_ships(c.store); }},
    {.text = "Base &Facilities",
     .help = in_both(" Base Facilities:      Edit the cost, building time, maintenance and\n\r"
                     "                       defence of each type of facility."),
     .run = [](edit_context &c) { edit_facils(c.store); }},
    {.text = "D&iplomacy",
     .help = in_both(" Diplomacy:            Edit the standing and funding of each country."),
     .run = [](edit_context &c) { edit_diploms(c.store); }},
    {.text = "&Research",
     .help = {" Research:             Mark topics researched or available, and set\n\r"
              "                       the days and scientists of each base's\n\r"
              "                       projects: mends topics that can never be\n\r"
              "                       researched.",
              " Research:             Mark topics researched or available, and set\n\r"
              "                       the days and scientists of each base's\n\r"
              "                       projects: mends a research tree that never\n\r"
              "                       opens the way to T'leth."},
     .run = [](edit_context &c) { edit_research(c.store); }},
    {.text = "&Production",
     .help = {" Production:           Start, change or cancel what each base\n\r"
              "                       manufactures, and free its engineers.",
              " Production:           Start, change or cancel what each base\n\r"
              "                       manufactures, and free its technicians."},
     .run = [](edit_context &c) { edit_production(c.store); }},
    {.text = "Transf&ers",
     .help = in_both(" Transfers:            See the transfers under way, change their\n\r"
                     "                       hours left and make them arrive at the\n\r"
                     "                       game's next hour."),
     .run = [](edit_context &c) { edit_transfers(c.store); }},
    {.text = "&Game Date and Difficulty",
     .help = in_both(" Game Date and          See the game's date and time and change\n\r"
                     " Difficulty:           its difficulty level."),
     .run = [](edit_context &c) { edit_game_clock(c.store); }},
    {.text = "Import &X-COM:UFO Soldiers",
     .help = {nullptr, " Import UFO Soldiers:  Revive soldiers of an X-COM:UFO saved game."},
     .editions = item_editions::tftd_only,
     // The UFO edition builds no import to call.
     .run =
         [](edit_context &c) {
             // In a lambda that is not a template, the branch not taken is still compiled but
             // needs no definition to link against. The UFO edition must therefore still see a
             // declaration of import_soldiers. The folder is looked up on each run and is an empty
             // string when no UFO game is found.
             if constexpr (edition::is_tftd)
                 import_soldiers(c.store, ufo_game_folder());
         }},
    {.text = "<separator>"},
    {.text = "&Discard Changes",
     .help = in_both(" Discard Changes:      Discard all changes and reload data from disk."),
     .run = [](edit_context &c) { discard_edits(c.store); }},
    {.text = "Show &Unused Records",
     .help = {" Show/Hide Unused      While set, \"invalid\" records such as dead\n\r"
              " Records:              soldiers and empty alien containment slots\n\r"
              "                       can be edited.",
              " Show/Hide Unused      While set, \"invalid\" records such as dead\n\r"
              " Records:              aquanauts and empty alien containment slots\n\r"
              "                       can be edited."},
     .run = [](edit_context &c) { c.store.show_dead = !c.store.show_dead; },
     .shown = [](const record_store &s) { return s.show_dead ? "Hide &Unused Records" : "Show &Unused Records"; }},
    {.text = "<separator>"},
    {.text = edition::about_item,
     .help = in_both(" About:                The version of this editor and who made it."),
     .run = [](edit_context &) { about_box(); }},
};

// The hot key of an item text: the letter after its '&', upper-cased; 0
// for none.
constexpr char edit_hot_key(std::string_view text)
{
    // Only the first '&' counts. In "Transf&ers" it is at index 6, so the key is the 'e' at index
    // 7.
    const size_t at = text.find('&');
    // The test for npos must come first: npos + 1 wraps to 0 and would pass as an index. The
    // second test covers a text that ends in '&', where no letter follows.
    if (at == text.npos || at + 1 == text.size())
        return 0;
    const char c = text[at + 1];
    // Upper-casing makes "D&iplomacy" and a text with "&I" count as the same key. The arithmetic
    // is done in int, hence the cast; a digit or other sign is returned unchanged.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Each item of this edition can be reached: its own hot key, and help
// for F1 (a separator is never current).
constexpr bool edit_items_reachable(edit_entries t)
{
    // Each item is compared with the later ones only, which still covers every pair once.
    for (size_t i = 0; i < t.size(); i++) {
        // Skipping the other edition's items matters for the soldier import: its UFO help is null
        // and would fail the next test in a UFO build.
        if (!t[i].in_this_edition() || t[i].text == std::string_view("<separator>"))
            continue;
        if (!t[i].help.text() || !edit_hot_key(t[i].text))
            return false;
        // Separators need no test here: their key is 0, and the key of item i is known not to be 0
        // by now.
        for (size_t j = i + 1; j < t.size(); j++)
            if (t[j].in_this_edition() && edit_hot_key(t[j].text) == edit_hot_key(t[i].text))
                return false;
    }
    // Only the table's texts have been compared, not those that shown returns. A text from shown
    // must keep the key of its entry, as "Hide &Unused Records" keeps U.
    return true;
}
// The table has to stay usable in constant expressions, or this check cannot be evaluated.
static_assert(edit_items_reachable(edit_items));

// Numbers of the program's items, as edit_options_menu returns them; -1
// where this edition has no such item.
namespace edit_item {
// Items are found by their whole text, '&' included, so a new wording or a moved '&' in the table
// has to be repeated here. Moving an entry needs no change, as the number follows its place.
inline constexpr int game_name = edit_item_number(edit_items, "Saved Game &Name");
inline constexpr int money = edit_item_number(edit_items, "&Money");
inline constexpr int bases = edit_item_number(edit_items, "&Bases and Stores");
inline constexpr int soldiers = edit_item_number(edit_items, "&Soldiers");
inline constexpr int containment = edit_item_number(edit_items, "Alien &Containment");
inline constexpr int ships = edit_item_number(edit_items, "&Transport and Attack Ships");
inline constexpr int facilities = edit_item_number(edit_items, "Base &Facilities");
inline constexpr int diplomacy = edit_item_number(edit_items, "D&iplomacy");
inline constexpr int research = edit_item_number(edit_items, "&Research");
inline constexpr int production = edit_item_number(edit_items, "&Production");
inline constexpr int transfers = edit_item_number(edit_items, "Transf&ers");
inline constexpr int game_clock = edit_item_number(edit_items, "&Game Date and Difficulty");
// This is -1 in the UFO edition, and the items after it have numbers one lower there than in the
// TFTD edition.
inline constexpr int import_soldiers = edit_item_number(edit_items, "Import &X-COM:UFO Soldiers");
inline constexpr int discard = edit_item_number(edit_items, "&Discard Changes");
// The lookup uses the table's text, so the number stays the same while the menu shows the "Hide"
// wording.
inline constexpr int unused_records = edit_item_number(edit_items, "Show &Unused Records");
// Table and lookup share one constant, so the wording can change without an edit here.
inline constexpr int about = edit_item_number(edit_items, edition::about_item);
// Separators count too, since they take a line in the menu: 18 in the TFTD edition, 17 in the UFO
// edition. The menu reports F1 as the item's number plus the count, so 20 with 18 items asks for
// the help of item 2. The count also sets the menu's height: on a screen of 25 rows, 18 items and
// the frame take 20 lines, which just fit between the status line and the key line.
inline constexpr int count = edit_item_count(edit_items);
}  // namespace edit_item
