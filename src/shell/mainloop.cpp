#include "shell/mainloop.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "platform/backend.h"
#include "shell/editmenu.h"
#include "shell/mainwindow.h"
#include "shell/selectgame.h"
#include "shell/startup.h"
#include "shell/writeback.h"
#include "sysutil/fileio.h"
#include "ui/conio.h"
#include "ui/cursor.h"
#include "ui/dialogs.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/video.h"

namespace {

bool cleaned_up = false;
// The game the program edits, for the clean-up at exit and on a signal.
record_store *edited = nullptr;

// A request to quit (SIGTERM, SIGHUP, the terminal gone), taken at a wait
// for input: nobody is there to answer, so the clean-up writes back with
// backups; the host layer then ends the program as the signal would.
void quit_unattended(int)
{
    shell.unattended = 1;
    // A clean-up that waits for an answer is done again, without asking.
    cleaned_up = false;
    on_exit_cleanup();
}

// The game path on the title window's bottom frame line.
}  // namespace

void init_colours()
{
    scr_blink(1);
    init_box_colours();
    MENU_mbar_ba = 0x1E;
    MENU_mbar_wa = 0x13;
}

void init_screen(record_store &s)
{
    edited = &s;
    save_screen();
    // The screen is measured now: the menus take their monochrome colours
    // before the editor sets its own.
    startup_menu();
    init_colours();
    SCR_timeout = 60;
    cursor(4);
    mouse_init();
    set_mouse_xy(0, 0);
    std::srand(static_cast<unsigned>(std::time(nullptr) & 0xFFFF));
    if (std::atexit(on_exit_cleanup) != 0) {
        shell.err_flg = 1;
        std::fprintf(stderr, "\n\a%s\n", "Could not post cleanup routines!");
        on_exit_cleanup();
        std::exit(1);
    }
    host_on_quit(quit_unattended);
}

void on_exit_cleanup()
{
    if (cleaned_up)
        return;
    cleaned_up = true;
    cursor(5);
    mouse_deinit();
    // At the end there is no menu to go back to: the question is asked again.
    if (edited)
        while (close_files(*edited) < 0) {
        }
    // On the terminal the error message follows the screen given back.
    if (shell.err_flg)
        host_give_back_terminal();
    else
        restore_screen();
}

int main_loop(record_store &s, int selector)
{
    edited = &s;
    saveinfo_rec rec;
    char date[game_date_size];
    for (;;) {
        draw_title_window();
        bool from_menu = selector == 0;
        if (!choose_game(s, &selector, &rec, date)) {
            if (from_menu && selector == -1)
                break;
            // The same game is not tried again: the menu offers the others.
            const char *why = errno == file_in_use_error ? "is in use by another program." : "cannot be read.";
            std::string text =
                " The saved game in \n\r " + box_literal(con_glyphs(fit_path(s.gamepath, 70))) + " \n\r " + why + " ";
            dispbox(text.c_str(), DISPBOX_ERROR, err_ba, err_wa);
            selector = 0;
            continue;
        }
        shell.discard_changes = 0;
        // Changes the write-back kept (the user went back at the backup
        // question, another program changed their file, or the disk refused
        // it) bring the user back to this game's menu, to leave again or
        // discard them.
        for (bool again = false;; again = true) {
            if (again)
                draw_title_window();
            s.read_all_records();
            show_status_line(s);
            show_game_path(s);
            show_changed_flag(s);
            int item;
            do {
                item = edit_options_menu(s);
                hilite_attr = &MENU_hilite;
                unhilite_attr = &input_wa;
                if (item >= 0)
                    run_edit_option(s, item);
                hilite_attr = &MENU_hilite;
                unhilite_attr = &MENU_mbar_wa;
                show_changed_flag(s);
            } while (item >= 0);
            close_files(s);
            if (!s.dirty_data())
                break;
        }
        selector = 0;
    }
    return 0;
}
