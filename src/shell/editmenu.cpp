#include "shell/editmenu.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "editors/aliens.h"
#include "editors/bases.h"
#include "editors/diplomacy.h"
#include "editors/facilities.h"
#include "editors/form_runner.h"
#include "editors/import.h"
#include "editors/navigate.h"
#include "editors/ships.h"
#include "editors/soldiers.h"
#include "gamedata/store.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shell/writeback.h"
#include "ui/conio.h"
#include "ui/dialogs.h"
#include "ui/lineedit.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/strutils.h"
#include "ui/video.h"

namespace {

constexpr uint8_t shade = 176;  // the light shade of the main window
constexpr int status_row = 3;
constexpr char changed_text[] = "Data has been changed.";
constexpr int changed_len = sizeof changed_text - 1;
constexpr int funds_width = 11;  // -2147483648
constexpr char funds_range_text[] = " The funds must lie between -2147483648 and 2147483647. ";

// The toggle's first four characters are overwritten before each display.
char unused_item[] = "Show &Unused Records";

const char *const menu_items[] = {
    "Saved Game &Name",
    "&Money",
    "&Bases and Stores",
    "&Soldiers",
    "Alien &Containment",
    "&Transport and Attack Ships",
    "Base &Facilities",
    "D&iplomacy",
};

// With the import (TFTD), two separators, discard, the toggle and about.
static_assert(std::size(menu_items) + edition::is_tftd + 5 == edit_item::count);

// The items of this edition in menu order.
void menu_texts(const char *texts[edit_item::count])
{
    int n = 0;
    for (const char *t : menu_items)
        texts[n++] = t;
    if constexpr (edition::is_tftd)
        texts[n++] = "Import &X-COM:UFO Soldiers";
    texts[n++] = "<separator>";
    texts[n++] = "&Discard Changes";
    texts[n++] = unused_item;
    texts[n++] = "<separator>";
    texts[n++] = edition::about_item;
}

// Fills cells from column x of row with the light shade.
void shade_cells(int x, int row, int n)
{
    for (int i = 0; i < n; i++)
        putcharxy(shade, MENU_mbar_wa, static_cast<uint8_t>(x + i), static_cast<uint8_t>(row));
}

// The funds as the status line shows them, with the country's separator.
const char *funds_text(int32_t money) { return expand(money, nullptr); }

// The value of funds text as the standard conversion reads it (sign and
// digits, up to the first other character); false when it lies outside the
// signed 32-bit range.
bool funds_value(const char *text, int32_t *value)
{
    errno = 0;
    long long v = std::strtoll(text, nullptr, 10);
    if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return false;
    *value = static_cast<int32_t>(v);
    return true;
}

// Throws away what was changed: nothing is written back and the game is
// read again from the disk.
void discard_edits(record_store &s)
{
    discard_changes = 1;
    close_files(s);
    s.read_all_records();
    show_status_line(s);
}

void toggle_unused_records(record_store &s) { s.show_dead = !s.show_dead; }

// What each item of the menu does. The items left out (the separators, the
// record editors not built yet) do nothing.
struct edit_action {
    int item;
    void (*run)(record_store &s);
};

const edit_action edit_actions[] = {
    {edit_item::game_name, [](record_store &s) { edit_game_name(s); }},
    {edit_item::money, [](record_store &s) { edit_funds(s); }},
    {edit_item::bases, [](record_store &s) { edit_bases(s); }},
    {edit_item::soldiers, [](record_store &s) { edit_soldiers(s); }},
    {edit_item::containment, [](record_store &s) { edit_astores(s); }},
    {edit_item::ships, [](record_store &s) { edit_ships(s); }},
    {edit_item::facilities, [](record_store &s) { edit_facils(s); }},
    {edit_item::diplomacy, [](record_store &s) { edit_diploms(s); }},
    // Only the TFTD edition has the import (and the item).
    {edit_item::import_soldiers,
     [](record_store &s) {
         if constexpr (edition::is_tftd)
             import_soldiers(s);
     }},
    {edit_item::discard, discard_edits},
    {edit_item::unused_records, toggle_unused_records},
    {edit_item::about, [](record_store &) { about_box(); }},
};

// The main window of an open game, as the main loop draws it.
void draw_game_window(record_store &s)
{
    draw_title_window();
    show_status_line(s);
    show_game_path(s);
    show_changed_flag(s);
}

}  // namespace

int edit_options_menu(record_store &s)
{
    std::memcpy(unused_item, s.show_dead ? "Hide" : "Show", 4);
    const char *texts[edit_item::count];
    menu_texts(texts);
    windim w;
    init_windim(&w, {25, 5, 0, 0, 1, MENU_mbar_ba, MENU_mbar_wa, 0});
    for (;;) {
        // The pop-up removes the markers of the texts it is given.
        char copies[edit_item::count][40];
        char *items[edit_item::count];
        uint8_t flags[edit_item::count] = {};
        for (int i = 0; i < edit_item::count; i++) {
            std::snprintf(copies[i], sizeof copies[i], "%s", texts[i]);
            items[i] = copies[i];
        }
        int r = main_window_popup(items, edit_item::count, "Edit Options", &w, flags, [&s] { draw_game_window(s); });
        if (r == MENU_RESIZED)
            continue;
        if (r < edit_item::count)
            return r;
        dispbox(edition::helpmsg[edition::help_edit_options], DISPBOX_HELP, help_ba, help_wa);
    }
}

void run_edit_option(record_store &s, int item)
{
    for (const edit_action &a : edit_actions) {
        if (a.item != item)
            continue;
        a.run(s);
        return;
    }
}

void show_status_line(record_store &s)
{
    int32_t money = 0;
    // Funds that are not in the file are not shown as $0.
    char funds[16] = "no funds";
    if (s.get_money(&money))
        std::snprintf(funds, sizeof funds, "$%s", funds_text(money));
    saveinfo_rec rec{};
    char date[game_date_size] = "";
    s.get_saveinfo(&rec, date);
    // The name's bytes all show as their characters, control bytes too.
    std::string line = con_glyphs(rec.name()) + "     " + date + "   (" + funds + ")";
    shade_cells(2, status_row, SCR_max_cols - 2);
    // Centred on the main window's interior, which is the console window.
    con_textattr(MENU_mbar_ba);
    hcenterstr(line.c_str(), status_row - con_win_top() + 1);
    con_textattr(MENU_mbar_wa);
}

void show_changed_flag(const record_store &s)
{
    int row = SCR_max_rows - 3;
    int col = SCR_max_cols / 2 - changed_len / 2 + 1;
    if (s.dirty_data()) {
        putstrxy(changed_text,
                 static_cast<uint8_t>(MENU_mbar_wa | 0x80),
                 static_cast<uint8_t>(col),
                 static_cast<uint8_t>(row));
        discard_changes = 0;
    } else {
        shade_cells(col, row, changed_len);
    }
}

int edit_game_name(record_store &s)
{
    saveinfo_rec rec{};
    s.get_saveinfo(&rec, nullptr);
    std::string current(rec.name().substr(0, saveinfo_name_size - 1));
    std::string prompt = "Current name   : " + con_glyphs(current) + "\r\n Enter new name :";
    char name[saveinfo_name_size];
    std::snprintf(name, sizeof name, "%s", current.c_str());
    int r =
        get_input(prompt.c_str(), name, saveinfo_name_size - 1, edition::helpmsg[edition::help_game_name], EF_PRINT);
    if (r >= 0 && current != name) {
        rec.set_name(name);
        s.put_saveinfo(&rec);
        show_status_line(s);
    }
    return r;
}

int edit_funds(record_store &s)
{
    int32_t money = 0;
    if (!s.get_money(&money)) {
        check_saveable(s, liglob_dat);
        return -1;
    }
    char prompt[96];
    std::snprintf(prompt, sizeof prompt, "Current funds    : $ %s\r\n Enter new amount : $", funds_text(money));
    char amount[funds_width + 1];
    std::snprintf(amount, sizeof amount, "%" PRId32, money);
    for (;;) {
        int r = get_input(prompt, amount, funds_width, edition::helpmsg[edition::help_funds], EF_NUMBER);
        if (r < 0)
            return r;
        int32_t value;
        if (!funds_value(amount, &value)) {
            // Ten digits reach past the range; such a number is refused, not wrapped.
            dispbox(funds_range_text, DISPBOX_ERROR, err_ba, err_wa);
            continue;
        }
        if (value != money) {
            s.put_money(&value);
            show_status_line(s);
        }
        return r;
    }
}

int about_box() { return dispbox(edition::about_text, DISPBOX_INFO, info_ba, info_wa); }
