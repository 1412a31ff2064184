#include "editors/navigate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gamedata/store.h"
#include "ui/forms.h"
#include "ui/keybd.h"
#include "ui/lineedit.h"

int show_dead = 0;

namespace {

constexpr int counter_width = 17;

// The game file whose slots a kind pages through, or -1.
int file_of_kind(int kind)
{
    switch (kind) {
    case kind_soldiers: return soldier_dat;
    case kind_aliens: return astore_dat;
    case kind_bases: return base_dat;
    case kind_ships: return craft_dat;
    }
    return -1;
}

// The test of the kind's file on a slot in memory, whatever show_dead
// says; for store.soldiers dead ones pass.
int holds_record(int kind, int index)
{
    const int file = file_of_kind(kind);
    if (file < 0)
        return 0;
    const game_file_desc &d = game_file_table[file];
    return !d.valid || d.valid(d.record(store, index));
}

int wrap_slot(int index, int slots)
{
    if (index < 0)
        return slots - 1;
    return index >= slots ? 0 : index;
}

}  // namespace

int record_slots(int kind)
{
    const int file = file_of_kind(kind);
    return file < 0 ? 0 : game_file_records(file);
}

int is_shown_record(int kind, int index)
{
    if (index < 0 || index >= record_slots(kind))
        return 0;
    switch (kind) {
    case kind_soldiers: return holds_record(kind, index) && (show_dead || store.soldiers[index].rank() != -1);
    // The aliens' craft share the file: never an unused record.
    case kind_ships: return holds_record(kind, index) || (show_dead && store.ships[index].craft_type() == craft_none);
    default: return show_dead || holds_record(kind, index);
    }
}

int nextprev_record(int kind, int16_t *index, int direction)
{
    const int slots = record_slots(kind);
    if (slots == 0)
        return 0;
    const int step = direction < 0 ? -1 : 1;
    const int start = *index;
    int candidate = wrap_slot(start + step, slots);
    for (int tried = 0; tried < slots; tried++) {
        if (is_shown_record(kind, candidate)) {
            *index = int16_t(candidate);
            return 1;
        }
        if (candidate == start)
            return holds_record(kind, start);
        candidate = wrap_slot(candidate + step, slots);
    }
    return 0;
}

int rec_cntstr(char *buf, int position, int count, int index)
{
    char text[48];
    std::snprintf(text, sizeof text, "%*d of %-*d (#%d)", 3, position, 3, count, index + 1);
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

int open_pager(record_pager *p, int kind)
{
    p->kind = kind;
    p->index = 0;
    p->ordinal = 1;
    // Counted in memory: an editor may have changed a soldier's rank, a
    // craft's type or an alien's race since the game was read.
    p->count = 0;
    for (int i = 0; i < record_slots(kind); i++)
        p->count += is_shown_record(kind, i);
    if (p->count > 0 && !is_shown_record(kind, 0))
        nextprev_record(kind, &p->index, 1);
    return p->count;
}

bool page_step(record_pager *p, int code)
{
    const int step = code == DLG_NEXT_REC ? 1 : -1;
    nextprev_record(p->kind, &p->index, step);
    p->ordinal += step;
    if (p->ordinal < 1)
        p->ordinal = p->count;
    else if (p->ordinal > p->count)
        p->ordinal = 1;
    return code == DLG_PREV_REC || code == DLG_NEXT_REC;
}
