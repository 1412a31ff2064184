// The main window behind the menus: the full-screen title window with its
// shaded interior and key line, the game path on its bottom frame line, and
// its menus, during which the screen may take a new size.
#pragma once

#include <cstdint>
#include <functional>

struct windim;

void draw_title_window();
// The game path on the title window's bottom frame line.
void show_game_path();
// Shows a menu of the main window once (items as popup takes them), the
// screen allowed to take a new size meanwhile. The menu's result; on
// MENU_RESIZED the screen is measured anew and redraw draws the main window
// at the new size, for the caller to show its menu again.
int main_window_popup(char **items, int count, const char *title, const windim *w, uint8_t *flags,
                      const std::function<void()> &redraw);
