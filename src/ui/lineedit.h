// The line editor: one text value edited in place on one screen row, with
// the IBM PC editing keys, per-field character filters and case rules,
// hidden entry, an unsigned range check for numbers, F1 help and mouse
// clicks; or a pick-list field whose value is chosen from a list that drops
// down over it. Every field of every dialog, form and editor goes through
// kb_input.
#pragma once

#include <cstdint>

struct windim;

// Field types: the low byte of edit_field::flags.
inline constexpr uint32_t EF_ANY = 0;       // any code 1-255
inline constexpr uint32_t EF_ALPHA = 1;     // letters A-Z, a-z
inline constexpr uint32_t EF_PRINT = 2;     // printable ASCII 32-126
inline constexpr uint32_t EF_YESNO = 3;     // Y or N, one wide, upper case
inline constexpr uint32_t EF_NUMBER = 4;    // "-+.0123456789"
inline constexpr uint32_t EF_PHONE = 5;     // digits and "(-) "
inline constexpr uint32_t EF_DATE = 6;      // digits and the date separator
inline constexpr uint32_t EF_TIME = 7;      // digits and the time separator
inline constexpr uint32_t EF_CHOICE = 8;    // one of valid_chars, upper case
inline constexpr uint32_t EF_PICKLIST = 9;  // chosen from list (no options)
inline constexpr uint32_t EF_TYPE_MASK = 0xFF;

// Options: the higher bits of edit_field::flags.
inline constexpr uint32_t EF_UPPER = 0x0100;    // typed letters upper-cased
inline constexpr uint32_t EF_LOWER = 0x0200;    // ... or lower-cased
inline constexpr uint32_t EF_CAPS = 0x0400;     // ... or words capitalised
inline constexpr uint32_t EF_HIDDEN = 0x0800;   // password entry, shown as '*'
inline constexpr uint32_t EF_NOMINUS = 0x1000;  // numbers: '-' refused
inline constexpr uint32_t EF_RANGE = 0x2000;    // numbers: min..max enforced

// The longest text a field takes.
inline constexpr int EF_MAX_WIDTH = 81;

// The caller's field block. buffer must hold at least width + 1 bytes; the
// editor never writes more than that into it.
struct edit_field {
    uint32_t flags;
    char *buffer;
    uint16_t width;           // cells on screen and longest text, 1-81
    const char *valid_chars;  // EF_CHOICE: the characters allowed
    const char *const *list;  // EF_PICKLIST: the choices
    uint16_t list_count;
    uint8_t col, row;          // window-relative; EF_PICKLIST: screen
                               // position of the list frame's corner
    uint8_t attr;              // 0 = derive from the console attribute
    int16_t click_x, click_y;  // cell of the left click that ended a read
    uint32_t min, max;         // EF_RANGE limits, inclusive
    const char *help;          // F1 text (a box text), null = none
    windim *help_win;          // where help is shown
};

// Modes of kb_input.
inline constexpr int KB_ALONE = 0;   // only Enter and Esc end the edit
inline constexpr int KB_FORM = 1;    // field of a form: navigation keys too
inline constexpr int KB_PAGING = 2;  // form paging records: PgUp/PgDn too

// Results besides the accepted text's length (0 or more).
inline constexpr int KB_ESC = -1;
inline constexpr int KB_BADGEOM = -2;
inline constexpr int KB_NOMEM = -3;
inline constexpr int KB_BADARGS = -5;
inline constexpr int KB_PREV_FIELD = -6;
inline constexpr int KB_NEXT_FIELD = -7;
inline constexpr int KB_PREV_REC = -8;
inline constexpr int KB_NEXT_REC = -9;
inline constexpr int KB_ALT_BASE = 81;  // 81 + i: Alt with letter i (0 = A)

// Edits the field; see the result codes above.
int kb_input(edit_field *field, int mode);
