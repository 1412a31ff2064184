/*
 * Lets the user pick one of several found game folders before the main loop starts.
 * choose_found_folder works on the shared list folders_to_choose: it sizes the path column, has
 * game_folder_lines build the lines, and shows the pop-up until a folder is chosen or the program
 * ends. A line's position equals its folder's index in the list, so the pop-up's result picks the
 * folder directly. The screen must be set up first, as the widths come from SCR_max_cols.
 */
#include "shell/foldermenu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "editions/edition.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "sysutil/fileio.h"
#include "ui/dialogs.h"
#include "ui/menu.h"
#include "ui/video.h"

namespace {

// Hot keys 1 to 9, then the letters; folders past them are not offered.
constexpr char hot_keys[] = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// 9 digits and 26 letters make 35; the 1 taken off is the terminating null that sizeof counts.
constexpr int most_folders = sizeof hot_keys - 1;
constexpr char count_format[] = "%2d saved game%s";
constexpr int count_width = 14;  // "10 saved games"

constexpr char folder_help[] = " Saved games of this game were found in more than one folder.\n\r"
                               " Choose the folder whose saved games you wish to edit; the\n\r"
                               " number after each folder tells how many it holds.\n\n\r"
                               " To go straight to one folder, give it on the command line or\n\r"
                               " write it in the configuration file.";

}  // namespace

std::vector<std::string> game_folder_lines(const std::vector<game_folder> &folders, int width)
{
    std::vector<std::string> lines;
    for (size_t i = 0; i < folders.size() && i < static_cast<size_t>(most_folders); i++) {
        std::string path = fit_path(folders[i].path, width);
        char count[count_width + 1];
        std::snprintf(
            count, sizeof count, count_format, folders[i].saved_games, folders[i].saved_games == 1 ? "" : "s");
        char line[path_size + 32];
        std::snprintf(line, sizeof line, "%c.  %-*s  %s", hot_keys[i], width, path.c_str(), count);
        lines.push_back(line);
    }
    return lines;
}

void choose_found_folder(record_store &s, int selector)
{
    if (folders_to_choose.empty())
        return;
    // The paths take what the screen leaves beside the key, the count, the
    // highlight bar's margin, the frame and a column of the title window on
    // each side.
    constexpr int left = 3;
    // On 80 columns this is 80 - 4 - 20 - 2 - 2 = 52 cells.
    int width = SCR_max_cols - 2 * (left - 1) - (4 + 2 + count_width) - 2 - 2;
    size_t longest = 0;
    for (const game_folder &f : folders_to_choose)
        longest = std::max(longest, f.path.size());
    width = std::min(width, static_cast<int>(longest));
    std::vector<std::string> lines = game_folder_lines(folders_to_choose, width);
    windim w;
    init_windim(&w, {left, 5, 0, 0, 1, MENU_mbar_ba, MENU_mbar_wa, 0});
    for (;;) {
        draw_title_window();
        std::vector<std::string> copies;
        std::vector<char *> items;
        std::vector<uint8_t> flags(lines.size(), 0);
        for (const std::string &line : lines)
            copies.push_back(menu_literal(line));
        // Pointers are taken only once copies is full: a push_back that reallocates would leave
        // earlier ones dangling.
        for (std::string &copy : copies)
            items.push_back(copy.data());
        int count = static_cast<int>(items.size());
        int r = popup(items.data(), count, "Game Folders Found", &w, nullptr, flags.data());
        if (r >= count) {
            dispbox(folder_help, DISPBOX_HELP, help_ba, help_wa);
            continue;
        }
        if (r == MENU_ESC)
            std::exit(0);
        // With err_flg set, on_exit_cleanup gives the terminal back instead of calling
        // restore_screen, so the message can follow it.
        if (r < 0) {
            shell.err_flg = 1;
            menu_errmsg(r);
            std::exit(1);
        }
        use_game_folder(folders_to_choose[static_cast<size_t>(r)]);
        // Cleared only after the chosen entry has been used, since clearing destroys it; a later
        // call then returns at once.
        folders_to_choose.clear();
        // A message about the chosen game must stay readable.
        shell.err_flg = 1;
        settle_game_path(s, selector);
        // Left at 1, the flag would keep a later normal exit from restoring the screen.
        shell.err_flg = 0;
        return;
    }
}
