// Scrolling pick lists: lines of text in a framed window, moved through with
// the keys or the mouse, jumped in by typing the start of an entry, with
// entries marked by the Spacebar (F5 marks or unmarks them all). The marks
// of the last list stay in picklist for the caller to read.
#pragma once

#include <cstdint>

struct windim;

// A list to show, filled by the caller.
struct scroll_list {
    const char **items;  // the lines in the order shown; sorted in place when sorted is set
    int count;
    int rows;          // visible rows; cut to count
    int width;         // set by scroll_popup: the longest item + 2
    int sorted;        // non-zero: sort the items byte-wise first
    int multi;         // non-zero: the Spacebar and F5 mark entries
    int alt_letters;   // non-zero: an Alt+letter ends the list with 0
    int alt_letter;    // out: that letter, 0 for A to 25 for Z; -1 otherwise
    windim *help_win;  // the F1 help box
    const char *help;  // null: F1 does nothing
};

// Results besides the number of entries chosen (1 or more).
inline constexpr int PICK_ESC = -1;    // Esc or the right button
inline constexpr int PICK_RANGE = -2;  // the window does not fit
inline constexpr int PICK_NOMEM = -3;  // out of memory
inline constexpr int PICK_NONE = -4;   // a list without items
inline constexpr int PICK_LETTER = 0;  // an Alt+letter ended the list

// One flag per item of the last list (1 marked, 0 not), until
// free_picklist; null before the first list.
extern int16_t *picklist;
void free_picklist();

// Shows the list in w (x0, y0, border, colours and shadow set by the
// caller; x0 or y0 of 0 centres the window) under title, and runs it until
// Enter, Esc or an Alt+letter. Typing the start of an item brings it to the
// top row, or as near it as a full page allows. After Enter the result is the number of
// marked items; when none was marked, the highlighted one is marked and
// the result is 1. In a list without marks a click on an item chooses it.
int scroll_popup(scroll_list *list, const char *title, windim *w);
