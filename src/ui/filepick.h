// The file picker: the entries of a directory that match a pattern, in a
// scrolling pick list with directories first, each line with its
// attributes, size, date and time. Choosing a directory can enter it (".."
// goes up); Alt+H goes to the home directory and any other Alt+letter to
// the root, as there are no drive letters.
#pragma once

#include <string>
#include <string_view>

#include "sysutil/fileio.h"

struct windim;

// What to pick from, filled by the caller.
struct fnames {
    char *spec;        // path_size buffer: directory and pattern, rewritten as the user moves
    int attrib;        // the hidden, system and directory entries to list (FA_ bits)
    int detail;        // 1: attributes, size, date and time on each line; 0: the name only
    int mode;          // 0: a directory chosen is entered; 1: only a directory can be chosen;
                       // other: any entry ends the dialog
    int rows;          // visible rows of the list
    int multi;         // non-zero: several entries can be marked, their names returned
    int count;         // out: names returned
    char **names;      // out (multi): the whole names of the marked entries, heap
    windim *help_win;  // F1 help box
    const char *help;  // F1 help text
};

// Runs the picker in w (x0, y0, border, colours, shadow). The number of
// entries chosen, with found holding the (first) chosen one; PICK_NONE
// (-4) when the first listing holds nothing, or PICK_ESC, PICK_RANGE,
// PICK_NOMEM (ui/picklist.h). A directory entered or gone to that lists
// nothing sounds the refusal tone and the picker stays where it was.
int pickfile(fnames *req, ffblk *found, windim *w);

// Frees the names returned in multi mode.
void free_fnames(fnames *req);

// Host text (a name, a path) as the screen shows it in the terminal's
// encoding, with stand-ins for what cannot be shown.
std::string host_text_shown(std::string_view text);
