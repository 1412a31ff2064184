// Navigation shared by the editors that page through a file of fixed slots
// (bases, soldiers, alien containment, ships): stepping to the neighbouring
// slot that holds a record, the record counter, pick-list arrays, and the
// paging state of one editor call.
#pragma once

#include <cstdint>

struct edit_field;
struct page_marks;

class record_store;

// The files whose slots the editors page through: soldiers (250 slots),
// alien containment (50, or 300 in a later TFTD game), bases (8) and ships
// (50); any file of the registry pages the same way.

// Slots of the file of index: the records it holds.
int record_slots(record_store &s, int file);
// 1 when slot index of the file holds a record the editors show: a valid
// soldier (dead ones only while show_dead is set), an occupied containment
// slot, a named base, a craft of type 0 to 4. While show_dead is set every
// slot of the other files is shown, and of CRAFT.DAT every free slot.
int is_shown_record(record_store &s, int file, int index);

// Moves *index to the next (direction >= 0) or previous shown slot,
// wrapping at both ends. When no other slot is shown the search stops at
// the start: the result is then whether the start itself holds a record
// (for soldiers, dead or not) and *index stays. Non-zero when *index names
// the slot found; *index is unchanged on failure.
int nextprev_record(record_store &s, int file, int16_t *index, int direction);

// The counter "%3d of %-3d (#%d)" for slot index shown as position out of
// count, padded with blanks to 17 characters; buf holds at least 18.
// Returns 17.
int rec_cntstr(char *buf, int position, int count, int index);

// Copies count pointers from source to dest; when field is given it takes
// dest as its pick list first. The texts are not copied.
void set_picklist(const char **dest, int count, const char *const *source, edit_field *field);

// What get_picklist returns for a text that is no entry of its list.
inline constexpr int NOT_IN_LIST = -1;

// Position of the first of count entries of list equal to text (letter
// case counts), or NOT_IN_LIST.
int get_picklist(const char *const *list, int count, const char *text);

// For a left click (*key FF01h) on one of the page marks (as pgupdn_msg
// drew them): *key becomes PgUp or PgDn and the result DLG_PREV_REC or
// DLG_NEXT_REC. Any other key stays as it is; the result is then FF01h.
int chk_arrow_click(const page_marks &marks, int x, int y, uint16_t *key);

// Paging state of one editor call: the store and file paged through, the
// slot shown, its ordinal among the shown records (from 1) and their number.
struct record_pager {
    record_store *store;
    int file;
    int16_t index;
    int ordinal;
    int count;
};

// Starts paging over the file: the count is that of the shown records as
// the store holds them now. The first record is the first shown slot.
// Returns the count; 0 means there is nothing to show.
int open_pager(record_pager *p, record_store &s, int file);

// After a screen ended with code: steps to the next record for
// DLG_NEXT_REC and to the previous one for any other code, the ordinal
// wrapping within 1 to count. True while the editor goes on showing
// records (DLG_PREV_REC or DLG_NEXT_REC).
bool page_step(record_pager *p, int code);
