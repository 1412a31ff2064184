// The edit options menu of a loaded game and its small edits (the game's
// name, the funds, discarding changes, the unused-records toggle, the about
// box), the status line and the changed notice of the main window. The
// menu is drawn from a table of entries (shell/edititems.h holds the
// program's); the message and input boxes every editor uses are
// ui/dialogs.h.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "editions/edition.h"

class record_store;

// What the action of a menu item works on.
struct edit_context {
    record_store &store;
};

// A text worded for each edition.
struct edition_text {
    const char *ufo;
    const char *tftd;
    constexpr const char *text() const { return edition::is_tftd ? tftd : ufo; }
};
constexpr edition_text in_both(const char *text) { return {text, text}; }

enum class item_editions { both, tftd_only };

// One item of the edit options menu.
struct edit_entry {
    const char *text;     // '&' before the hot key; "<separator>" draws a line
    edition_text help{};  // what F1 on the item shows; none for a separator
    item_editions editions = item_editions::both;
    void (*run)(edit_context &) = nullptr;                 // null: the item does nothing
    const char *(*shown)(const record_store &) = nullptr;  // the text as shown now, where it changes

    constexpr bool in_this_edition() const { return editions == item_editions::both || edition::is_tftd; }
};

using edit_entries = std::span<const edit_entry>;

// The number of items of this edition in t.
constexpr int edit_item_count(edit_entries t)
{
    int n = 0;
    for (const edit_entry &e : t)
        n += e.in_this_edition();
    return n;
}

// The entry of this edition's item number item in t, or null.
constexpr const edit_entry *edit_item_entry(edit_entries t, int item)
{
    int n = 0;
    for (const edit_entry &e : t) {
        if (!e.in_this_edition())
            continue;
        if (n++ == item)
            return &e;
    }
    return nullptr;
}

// The number of the item whose text is text, -1 where this edition lacks it.
constexpr int edit_item_number(edit_entries t, std::string_view text)
{
    int n = 0;
    for (const edit_entry &e : t) {
        if (e.text == text)
            return e.in_this_edition() ? n : -1;
        n += e.in_this_edition();
    }
    return -1;
}

// Runs the program's menu until an item is chosen: its number, or -1 for Esc.
int edit_options_menu(record_store &s);
// The same over the items of t.
int edit_options_menu(record_store &s, edit_entries t);
// Runs the action of one of the program's items.
void run_edit_option(record_store &s, int item);

// Name, date and funds of the game on the main window's status row.
void show_status_line(record_store &s);
// Shows "Data has been changed." while any file has changed, else erases
// it, where the program's menu (or t's) leaves room for it.
void show_changed_flag(const record_store &s);
void show_changed_flag(const record_store &s, edit_entries t);

// The input result (-1 for Esc).
int edit_game_name(record_store &s);
int edit_funds(record_store &s);
// Throws away what was changed, once the user says so when anything has:
// nothing is written back and the game is read again from the disk.
void discard_edits(record_store &s);
// The first folder of the UFO game the search finds, where the import
// looks first; empty when there is none.
std::string ufo_game_folder();
// The about box's result.
int about_box();
