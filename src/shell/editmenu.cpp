#include "shell/editmenu.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editors/form_runner.h"
#include "gamedata/store.h"
#include "platform/files.h"
#include "shell/edititems.h"
#include "shell/findgames.h"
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
constexpr uint8_t menu_col = 25;
constexpr int menu_row = 5;
constexpr char changed_text[] = "Data has been changed.";
constexpr int changed_len = sizeof changed_text - 1;
constexpr int funds_width = 11;  // -2147483648
constexpr char discard_question[] = " Discard all changes and reload the saved game from disk? (Yes/No) ";
constexpr char funds_range_text[] = " The funds must lie between -2147483648 and 2147483647. ";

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

// Where the menu and the notice go for a menu of n items: the menu at
// column 25, row 5 and the notice three rows above the bottom while the
// menu ends above it; a longer menu ends above the key line, starting as
// low as it can below the status line, and the notice takes the free row
// above the status line.
struct menu_layout {
    int menu_row;
    int notice_row;
};

menu_layout edit_menu_layout(int n)
{
    const int height = n + 2;  // the frame's lines
    const int notice_row = SCR_max_rows - 3;
    if (menu_row + height <= notice_row)
        return {menu_row, notice_row};
    const int key_row = SCR_max_rows - 1;
    return {std::max(status_row + 1, std::min(menu_row, key_row - height)), status_row - 1};
}

// The main window of an open game, as the main loop draws it.
void draw_game_window(record_store &s, edit_entries t)
{
    draw_title_window();
    show_status_line(s);
    show_game_path(s);
    show_changed_flag(s, t);
}

}  // namespace

int edit_options_menu(record_store &s) { return edit_options_menu(s, edit_items); }

int edit_options_menu(record_store &s, edit_entries t)
{
    const int count = edit_item_count(t);
    for (;;) {
        // The screen may have taken a new size since the last round.
        windim w;
        init_windim(
            &w,
            {menu_col, static_cast<uint8_t>(edit_menu_layout(count).menu_row), 0, 0, 1, MENU_mbar_ba, MENU_mbar_wa, 0});
        // The pop-up removes the markers of the texts it is given.
        std::vector<std::string> copies;
        for (const edit_entry &e : t)
            if (e.in_this_edition())
                copies.emplace_back(e.shown ? e.shown(s) : e.text);
        std::vector<char *> items;
        for (std::string &c : copies)
            items.push_back(c.data());
        std::vector<uint8_t> flags(copies.size());
        int r = main_window_popup(
            items.data(), count, "Edit Options", &w, flags.data(), [&s, t] { draw_game_window(s, t); });
        if (r == MENU_RESIZED)
            continue;
        if (r < count)
            return r;
        // F1: the help of the item under the highlight.
        const edit_entry *e = edit_item_entry(t, r - count);
        if (e && e->help.text())
            dispbox(e->help.text(), DISPBOX_HELP, help_ba, help_wa);
    }
}

void run_edit_option(record_store &s, int item)
{
    const edit_entry *e = edit_item_entry(edit_items, item);
    if (!e || !e->run)
        return;
    // An editor's window is no wider than 80 columns: on a wider screen the
    // status line would show beside it.
    shade_cells(2, status_row, SCR_max_cols - 2);
    edit_context context{s};
    e->run(context);
    show_status_line(s);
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

void show_changed_flag(const record_store &s) { show_changed_flag(s, edit_items); }

void show_changed_flag(const record_store &s, edit_entries t)
{
    int row = edit_menu_layout(edit_item_count(t)).notice_row;
    int col = SCR_max_cols / 2 - changed_len / 2 + 1;
    if (s.dirty_data()) {
        putstrxy(changed_text,
                 static_cast<uint8_t>(MENU_mbar_wa | 0x80),
                 static_cast<uint8_t>(col),
                 static_cast<uint8_t>(row));
        shell.discard_changes = 0;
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

namespace {

// Yes to the question whether changes are thrown away; No (the default)
// for every other key and when the box closes by itself.
bool discard_confirmed()
{
    int key = dispbox(discard_question, DISPBOX_INFO, info_ba, info_wa);
    return key == 'y' || key == 'Y';
}

}  // namespace

void discard_edits(record_store &s)
{
    if (s.dirty_data() && !discard_confirmed())
        return;
    shell.discard_changes = 1;
    close_files(s);
    s.read_all_records();
    show_status_line(s);
}

std::string ufo_game_folder()
{
    const std::vector<game_folder> found = find_game_folders(home_dir(), config_dir(), other_game);
    return found.empty() ? std::string() : found.front().path;
}

int about_box() { return dispbox(edition::about_text, DISPBOX_INFO, info_ba, info_wa); }
