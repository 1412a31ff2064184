/*
 * Runs a screen_editor through a fixed cycle: open or retitle the window, draw the record, then
 * read keys until one ends it. edit_screen_pages repeats the cycle while page_step moves to
 * another record, whereas edit_screen goes through it once and leaves PgUp and PgDn to the screen.
 * Both take a snapshot of the file before the first key, and finish turns the last result and the
 * change flag into what the caller gets.
 */
#include "editors/screen_runner.h"

#include "editors/form_runner.h"
#include "gamedata/store.h"
#include "ui/dialogs.h"
#include "ui/forms.h"
#include "ui/keybd.h"
#include "ui/mouse.h"
#include "ui/video.h"

namespace {

// The record shown until a key ends its screen: the code it ends with.
int run_record(screen_editor &e, const screen_frame &frame, const page_marks &marks, bool paging)
{
    for (;;) {
        e.show_cursor();
        uint16_t key = readkeyw();
        // A click on a page mark pages as its key does.
        chk_arrow_click(marks, mousex, mousey, &key);
        // F1 leaves this value alone, so after the help the loop reads another key.
        screen_step step = screen_step::go_on;
        switch (key) {
        case KEY_ENTER: step = screen_step::accept; break;
        case KEY_ESC: step = screen_step::abort; break;
        case KEY_F1: dispbox(frame.help, DISPBOX_HELP, help_ba, help_wa); break;
        case KEY_PGUP:
        case KEY_PGDN:
            // With paging on, the screen never receives these two keys; with it off, they go to
            // act like other keys.
            if (paging) {
                e.leave();
                return key == KEY_PGUP ? DLG_PREV_REC : DLG_NEXT_REC;
            }
            step = e.act(key);
            break;
        default: step = e.act(key);
        }
        if (step != screen_step::go_on) {
            e.leave();
            // Accept gives DLG_CHANGED even if nothing was edited; finish settles that from the
            // change flag.
            return step == screen_step::abort ? DLG_ESC : DLG_CHANGED;
        }
    }
}

// Opens the window for the first record, retitles it for the next.
bool show_record(screen_editor &e, screen_frame &frame, saved_video **bg, int index)
{
    const std::string title = e.title(index);
    // A null bg means the window is not open yet; later records reuse the window and its one saved
    // background.
    if (!*bg) {
        int status = 0;
        *bg = create_window(title.c_str(), WIN_SAVE, &status, &frame.w);
        if (!*bg)
            return false;
    } else {
        draw_title(title.c_str(), &frame.w);
    }
    e.draw(index, frame.w);
    return true;
}

void draw_counter(const record_pager &pager, const windim &w)
{
    char counter[24];
    rec_cntstr(counter, pager.ordinal, pager.count, pager.index);
    putstrxy(counter, w.ba, uint8_t(w.x1 - 17), uint8_t(w.y0 + 1));
}

// The records the runs changed are kept or put back, as the last run ended.
int finish(record_store &s, int file, const edit_snapshot &kept, int r, bool changed)
{
    if (r == DLG_ESC) {
        kept.restore();
        return r;
    }
    if (!changed)
        return DLG_UNCHANGED;
    s.mark_changed(file);
    check_saveable(s, file);
    return DLG_CHANGED;
}

}  // namespace

int edit_screen_pages(screen_editor &e, record_pager &pager, screen_frame frame)
{
    record_store &s = *pager.store;
    const edit_snapshot kept(s, pager.file);
    saved_video *bg = nullptr;
    bool changed = false;
    int r;
    do {
        e.changed = false;
        if (!show_record(e, frame, &bg, pager.index)) {
            kept.restore();
            return DLG_NOMEM;
        }
        draw_counter(pager, frame.w);
        const page_marks marks = pgupdn_msg(&frame.w);
        r = run_record(e, frame, marks, true);
        // The screen's flag is cleared for each record, so it is gathered here: an edit on the
        // first page still counts when Enter is pressed on the third.
        changed = changed || e.changed;
    } while (page_step(&pager, r));
    restore_video(bg);
    return finish(s, pager.file, kept, r, changed);
}

int edit_screen(screen_editor &e, record_store &s, int file, int slot, screen_frame frame)
{
    const edit_snapshot kept(s, file);
    saved_video *bg = nullptr;
    e.changed = false;
    if (!show_record(e, frame, &bg, slot))
        return DLG_NOMEM;
    const page_marks marks = pgupdn_msg(&frame.w);
    const int r = run_record(e, frame, marks, false);
    restore_video(bg);
    return finish(s, file, kept, r, e.changed);
}
