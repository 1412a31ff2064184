/*
 * Paints the full-screen backdrop and runs menus over it. Positions derive from SCR_max_cols and
 * SCR_max_rows at each call, so drawing again after a resize fits the new size.
 */
#include "shell/mainwindow.h"

#include <cstdint>
#include <functional>
#include <string>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "platform/backend.h"
#include "sysutil/fileio.h"
#include "ui/conio.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/video.h"

namespace {

constexpr uint8_t shade = 176;
constexpr char key_help[] = "F1=help   Enter=done   Esc=abort   Spacebar/arrows=select options";

}  // namespace

void draw_title_window()
{
    windim w;
    init_windim(&w, {1, 1, SCR_max_cols, SCR_max_rows, 3, MENU_mbar_ba, MENU_mbar_wa, 0});
    create_window(edition::main_title, 0, nullptr, &w);
    for (int y = 2; y < SCR_max_rows; y++)
        for (int x = 2; x < SCR_max_cols; x++)
            putcharxy(shade, MENU_mbar_wa, static_cast<uint8_t>(x), static_cast<uint8_t>(y));
    // The row counts from the window's top: with 25 rows and a top of 2, screen row 24 becomes 23.
    hcenterstr(key_help, SCR_max_rows - 1 - con_win_top() + 1);
}

void show_game_path(const record_store &s)
{
    // On 80 columns the path gets 74 cells; with its two blanks it spans columns 3 to 78.
    std::string shown = " " + fit_path(s.gamepath, SCR_max_cols - 6) + " ";
    putstrxy(shown.c_str(), MENU_mbar_ba, 3, SCR_max_rows);
}

int main_window_popup(char **items, int count, const char *title, const windim *w, uint8_t *flags,
                      const std::function<void()> &redraw)
{
    host_allow_resize(true);
    const int r = popup(items, count, title, w, nullptr, flags);
    host_allow_resize(false);
    if (r == MENU_RESIZED) {
        // Measured before redraw, which would otherwise draw at the old size.
        reinit_video();
        redraw();
    }
    return r;
}
