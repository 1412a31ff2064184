// The edit options menu of a loaded game and its small edits (the game's
// name, the funds, discarding changes, the unused-records toggle, the about
// box), the status line and the changed notice of the main window. The
// message and input boxes every editor uses are ui/dialogs.h.
#pragma once

#include "editions/edition.h"

class record_store;

// Numbers of the edit options menu's items, as edit_options_menu returns
// them; the import exists only in the TFTD edition.
namespace edit_item {
inline constexpr int game_name = 0;
inline constexpr int money = 1;
inline constexpr int bases = 2;
inline constexpr int soldiers = 3;
inline constexpr int containment = 4;
inline constexpr int ships = 5;
inline constexpr int facilities = 6;
inline constexpr int diplomacy = 7;
inline constexpr int import_soldiers = edition::is_tftd ? 8 : -1;
inline constexpr int discard = edition::is_tftd ? 10 : 9;
inline constexpr int unused_records = edition::is_tftd ? 11 : 10;
inline constexpr int about = edition::is_tftd ? 13 : 12;
inline constexpr int count = edition::edit_menu_items;
}  // namespace edit_item

// Runs the menu until an item is chosen: its number, or -1 for Esc.
int edit_options_menu(record_store &s);
// Runs the action of a menu item.
void run_edit_option(record_store &s, int item);

// Name, date and funds of the game on the main window's status row.
void show_status_line(record_store &s);
// Shows "Data has been changed." while any file has changed, else erases it.
void show_changed_flag(const record_store &s);

// The input result (-1 for Esc).
int edit_game_name(record_store &s);
int edit_funds(record_store &s);
// The about box's result.
int about_box();
