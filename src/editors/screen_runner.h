// Runs an editor screen that is no form (the base layout, the stores) the
// way every record editor runs: the runner opens the window, draws the
// record counter and the page marks, takes Enter, Esc, F1 and (while it
// pages through records) PgUp and PgDn, keeps the file's records and
// change flag as they were on entry and puts them back on Esc, and after
// Enter with a change marks the file changed and tells at once when the
// change cannot be saved. The screen draws its record and acts on every
// other key.
#pragma once

#include <cstdint>
#include <string>

#include "editors/navigate.h"
#include "ui/screen.h"

class record_store;

// What a key did to the screen.
enum class screen_step {
    go_on,   // the screen goes on
    accept,  // ends it as Enter does
    abort,   // ends it as Esc does
};

class screen_editor {
public:
    virtual ~screen_editor() = default;
    // The window's title while slot index is shown.
    virtual std::string title(int index) = 0;
    // Draws slot index inside the open window w; the runner drew the frame
    // and title, and draws the counter and page marks after.
    virtual void draw(int index, const windim &w) = 0;
    // Shows where the next key acts, before it is read.
    virtual void show_cursor() = 0;
    // Acts on a key the runner leaves to the screen (0 for a move of the
    // pointer).
    virtual screen_step act(uint16_t key) = 0;
    // Takes the cursor away when the screen of a record ends.
    virtual void leave() {}

    // Set by the screen when it changed a record.
    bool changed = false;
};

// Where the screen's window goes and what F1 shows there.
struct screen_frame {
    windim w;
    const char *help;
};

// Pages through the pager's records from its current one, each shown by
// the screen; returns DLG_CHANGED or DLG_UNCHANGED after Enter (with or
// without a change in this call), DLG_ESC after Esc, or DLG_NOMEM when the
// window cannot be opened.
int edit_screen_pages(screen_editor &e, record_pager &pager, screen_frame frame);

// One record of the file of index, slot slot, without paging: PgUp and
// PgDn are the screen's own. The results are those of edit_screen_pages.
int edit_screen(screen_editor &e, record_store &s, int file, int slot, screen_frame frame);
