// Runs an editor whose records are a list longer than the screen, one line
// each: the highlight moves with Up and Down, PgUp and PgDn scroll a page,
// Home and End go to the ends, letters and digits typed jump to the first
// line whose first column starts with them, Space edits the highlighted
// line's editable columns (Tab and Shift-Tab between them), Alt with a
// letter runs a command of the editor. Enter keeps what was done; Esc puts
// every file the list may change back as it was on entry. A column's value
// is stored only when the user changed it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class record_store;

// One column of the lines.
struct list_column {
    const char *heading;
    int width;
    // The text of line row (cut to the width).
    std::function<std::string(int row)> text;
    // An editable number: its value on line row and how a new one is
    // stored; without set the column is display-only.
    std::function<long(int row)> get = nullptr;
    std::function<void(int row, long value)> set = nullptr;
    // The largest value line row takes (0 to it), and whether the line's
    // value may be edited at all (null: whenever set is given).
    std::function<long(int row)> max = nullptr;
    std::function<bool(int row)> editable = nullptr;
    // The game file a stored value changes.
    int file = -1;
    // The smallest value an edit takes.
    long min = 0;
};

// What a command did.
enum class list_step {
    go_on,   // the list goes on, redrawn
    accept,  // ends it as Enter does
    abort,   // ends it as Esc does
};

// Alt with letter runs run on the highlighted line.
struct list_command {
    char letter;
    std::function<list_step(int row)> run;
};

struct list_spec {
    const char *title;
    const char *help;                    // F1
    int rows;                            // lines of the list
    std::vector<list_column> columns;    // the first one is the type-ahead's
    std::vector<list_command> commands;  // Alt-letters
    std::vector<int> files;              // every file the list's edits and commands may change
    // A line above the headings, shown after every redraw (the base the
    // per-base columns show, say); null for none.
    std::function<std::string()> caption = nullptr;
    // Lines shown in the colour of what cannot be used now; null for none.
    std::function<bool(int row)> greyed = nullptr;
    // Why Space edits nothing on line row, shown in a box after the tone;
    // null or an empty text: the tone alone.
    std::function<std::string(int row)> why_not_editable = nullptr;
};

// Results of edit_list, as the forms give them.
inline constexpr int list_unchanged = 0;
inline constexpr int list_changed = 1;
inline constexpr int list_esc = -1;

// Runs the list from its first line: list_changed after Enter once a value
// or a command changed a file (each file changed is marked and checked
// for a save), list_unchanged after Enter without, list_esc after Esc.
// A command that changes records marks their file itself.
int edit_list(record_store &s, const list_spec &spec);

// The position (from 0) of the first of count texts that starts with
// prefix, letters in any case, or -1.
int type_ahead(const std::vector<std::string> &texts, const std::string &prefix);
