// The screen set-up, the title window, the main loop (select a game, load
// it, edit it, write it back, again) and the clean-up that runs at every
// exit once the screen is set up.
#pragma once

#include <cstdint>

struct windim;

// The box colours, the menu bar colours and the help window.
void init_colours();
// The colours, the saved screen, hidden cursor, mouse, random seed, the
// exit routine and the ending on a signal to quit.
void init_screen();
// Writes changed files back and gives the screen back; runs at exit.
void on_exit_cleanup();
// The full-screen title window with its shaded interior and key line.
void draw_title_window();
// The screen measured anew after it took a new size, and the main window
// drawn again at that size: the title window and, while a game is open
// (with_game), its status line, game path and changed notice.
void redraw_main_window(bool with_game);
// Shows a menu of the main window once (items as popup takes them), the
// screen allowed to take a new size meanwhile. The menu's result; on
// MENU_RESIZED the main window is drawn anew at the new size and the
// caller shows its menu again.
int main_window_popup(char **items, int count, const char *title, const windim *w, uint8_t *flags, bool with_game);

// Runs the editor from the game selector until Esc in the selection menu;
// returns the program's exit code.
int main_loop(int selector);
