/*
 * Steps through the slots of a game file, leaving out those the editors do not show, and supplies
 * the small screen helpers that go with paging. is_shown_record decides what counts as a record;
 * nextprev_record walks by that test, and open_pager counts by it, so slot and ordinal stay in
 * step. An editor calls open_pager first, then page_step after each screen.
 */
#include "editors/navigate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gamedata/store.h"
#include "ui/forms.h"
#include "ui/keybd.h"
#include "ui/lineedit.h"

namespace {

constexpr int counter_width = 17;

// The test of the file on a slot in memory, whatever show_dead says; dead
// soldiers pass.
int holds_record(record_store &s, int file, int index)
{
    const game_file_desc &d = game_file_table[file];
    // A file without a test of its own counts every slot as a record.
    return !d.valid || d.valid(s.record_at(file, index));
}

int wrap_slot(int index, int slots)
{
    // Right for a single step past either end: with 8 slots, -1 becomes 7 and 8 becomes 0.
    if (index < 0)
        return slots - 1;
    return index >= slots ? 0 : index;
}

}  // namespace

int record_slots(record_store &s, int file) { return file >= 0 && file < game_file_count ? s.records_of(file) : 0; }

int is_shown_record(record_store &s, int file, int index)
{
    if (index < 0 || index >= record_slots(s, file))
        return 0;
    switch (file) {
    case soldier_dat:
        return holds_record(s, file, index) && (s.show_dead || s.records<soldier_rec>()[size_t(index)].rank() != -1);
    // The aliens' craft share the file: never an unused record.
    case craft_dat:
        // Setting show_dead adds just the slots of type craft_none, so craft that fail the file's
        // test for another reason stay hidden.
        return holds_record(s, file, index) ||
               (s.show_dead && s.records<craft_rec>()[size_t(index)].craft_type() == craft_none);
    default: return s.show_dead || holds_record(s, file, index);
    }
}

int nextprev_record(record_store &s, int file, int16_t *index, int direction)
{
    const int slots = record_slots(s, file);
    if (slots == 0)
        return 0;
    const int step = direction < 0 ? -1 : 1;
    const int start = *index;
    int candidate = wrap_slot(start + step, slots);
    for (int tried = 0; tried < slots; tried++) {
        if (is_shown_record(s, file, candidate)) {
            *index = int16_t(candidate);
            return 1;
        }
        // Tested after is_shown_record, so a lone shown record is found again at the start. A
        // start that is not shown ends the walk here.
        if (candidate == start)
            return holds_record(s, file, start);
        candidate = wrap_slot(candidate + step, slots);
    }
    return 0;
}

int rec_cntstr(char *buf, int position, int count, int index)
{
    char text[48];
    std::snprintf(text, sizeof text, "%*d of %-*d (#%d)", 3, position, 3, count, index + 1);
    // Slot 6 as 3 of 12 gives "  3 of 12  (#7)", 15 characters, and two blanks fill it up. Longer
    // texts are cut.
    const size_t n = std::min(std::strlen(text), size_t(counter_width));
    std::memcpy(buf, text, n);
    std::memset(buf + n, ' ', counter_width - n);
    buf[counter_width] = '\0';
    return counter_width;
}

void set_picklist(const char **dest, int count, const char *const *source, edit_field *field)
{
    if (field)
        field->list = dest;
    for (int i = 0; i < count; i++)
        dest[i] = source[i];
}

int get_picklist(const char *const *list, int count, const char *text)
{
    for (int i = 0; i < count; i++)
        if (std::strcmp(list[i], text) == 0)
            return i;
    return NOT_IN_LIST;
}

int chk_arrow_click(const page_marks &marks, int x, int y, uint16_t *key)
{
    const int mark = *key == KEY_LCLICK ? valid_updn_msel(marks, x, y) : 0;
    if (mark == 0)
        return KEY_LCLICK;
    *key = mark == DLG_PREV_REC ? KEY_PGUP : KEY_PGDN;
    return mark;
}

int open_pager(record_pager *p, record_store &s, int file)
{
    *p = {&s, file, 0, 1, 0};
    // Counted in memory: an editor may have changed a soldier's rank, a
    // craft's type or an alien's race since the game was read.
    for (int i = 0; i < record_slots(s, file); i++)
        p->count += is_shown_record(s, file, i);
    // Slot 0 may be hidden; stepping forward from it finds the first shown slot, which keeps
    // ordinal 1.
    if (p->count > 0 && !is_shown_record(s, file, 0))
        nextprev_record(s, file, &p->index, 1);
    return p->count;
}

bool page_step(record_pager *p, int code)
{
    const int step = code == DLG_NEXT_REC ? 1 : -1;
    nextprev_record(*p->store, p->file, &p->index, step);
    // The ordinal wraps as the slot does: from 5 of 5 a step forward gives 6, hence 1.
    p->ordinal += step;
    if (p->ordinal < 1)
        p->ordinal = p->count;
    else if (p->ordinal > p->count)
        p->ordinal = 1;
    return code == DLG_PREV_REC || code == DLG_NEXT_REC;
}
