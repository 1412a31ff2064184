// Runs a record form the way every record editor does. A paging editor
// shows one slot of a file at a time, with the counter and the wrap rules
// of the pager; a one-page table shows every record of its file at once.
// Both keep the file's records and change flag as they were on entry and
// put them back on Esc; after Enter with a change they mark the file
// changed. Records stored while paging stay in memory whatever the form's
// result.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "editors/navigate.h"
#include "editors/record_form.h"
#include "gamedata/store.h"

struct windim;

// The records of one game file and its change flag as they were when an
// editor opened.
class edit_snapshot {
public:
    edit_snapshot(record_store &s, int file);
    // Puts the records and the flag back.
    void restore() const;

private:
    record_store &store_;
    int file_;
    std::vector<uint8_t> kept_;
    bool kept_changed_;
};

// Where the next record shown goes after a command (a search) ended the
// form with DLG_NEXT_REC: that slot at that ordinal instead of the next one.
struct page_jump {
    static constexpr int16_t none = -1;  // no jump: the next slot
    int16_t index = none;
    int ordinal = 0;
};

// 1 when the game file of index can take its records back; otherwise an
// error box tells that a change to it cannot be saved and why (the file is
// missing, not a regular file, unreadable, in use or shorter than its
// records), and the result is 0.
int check_saveable(record_store &s, int file);

// Pages through the pager's records from its current one; returns the
// form's last result. jump, when given, is read after each record.
template <typename Rec>
int edit_pages(record_form<Rec> &form, record_pager &pager, windim *w, const char *title, page_jump *jump = nullptr)
{
    record_store &s = *pager.store;
    const std::span<Rec> records = s.records<Rec>();
    const edit_snapshot kept(s, file_of<Rec>);
    form_dialog dlg;  // its window stays open from record to record
    bool changed = false;
    int r;
    do {
        Rec &rec = records[size_t(pager.index)];
        char counter[24];
        rec_cntstr(counter, pager.ordinal, pager.count, pager.index);
        form.show(rec, counter);
        if (jump)
            *jump = {};
        r = form.run(dlg, w, title, 1);
        if (r == DLG_CHANGED || r == DLG_PREV_REC || r == DLG_NEXT_REC)
            form.store(rec);
        if (r == DLG_CHANGED)
            changed = true;
        else if (r == DLG_ESC)
            changed = false;
        if (jump && jump->index != page_jump::none && r == DLG_NEXT_REC) {
            pager.index = jump->index;
            pager.ordinal = jump->ordinal;
        } else {
            page_step(&pager, r);
        }
    } while (r == DLG_PREV_REC || r == DLG_NEXT_REC);

    if (r == DLG_ESC) {
        kept.restore();
    } else if (changed) {
        s.mark_changed(file_of<Rec>);
        check_saveable(s, file_of<Rec>);
    }
    return r;
}

// 1 when the file of index holds every record of its table; otherwise an
// error box tells that it cannot be edited and why, and the result is 0.
int check_table(record_store &s, int file);

// Shows every record of a table in one page (the form's record is the
// whole array); returns the form's result, or DLG_ESC when the file does
// not hold the whole table.
template <typename Rec, size_t N>
int edit_table(record_store &s, record_form<Rec[N]> &form, windim *w, const char *title)
{
    static_assert(N == size_t(game_file_table[file_of<Rec>].rec_count));
    if (!check_table(s, file_of<Rec>))
        return DLG_ESC;
    Rec(&table)[N] = *reinterpret_cast<Rec(*)[N]>(s.records<Rec>().data());
    const edit_snapshot kept(s, file_of<Rec>);
    form.show(table);
    form_dialog dlg;
    const int r = form.run(dlg, w, title, 0);
    if (r == DLG_CHANGED) {
        form.store(table);
        s.mark_changed(file_of<Rec>);
    } else if (r == DLG_ESC) {
        kept.restore();
    }
    return r;
}
