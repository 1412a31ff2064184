// The screen set-up, the main loop (select a game, load it, edit it, write
// it back, again) and the clean-up that runs at every exit once the screen
// is set up.
#pragma once

class record_store;

// The box colours, the menu bar colours and the help window.
void init_colours();
// The colours, the saved screen, hidden cursor, mouse, random seed, the
// exit routine and the ending on a signal to quit.
void init_screen(record_store &s);
// Writes changed files back and gives the screen back; runs at exit.
void on_exit_cleanup();
// Runs the editor from the game selector until Esc in the selection menu;
// returns the program's exit code.
int main_loop(record_store &s, int selector);
