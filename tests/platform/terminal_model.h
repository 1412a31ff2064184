// A model of the terminal the renderer writes to, as far as the renderer
// uses it: characters, cursor moves, line feeds and the SGR parts of the
// editor's colours. It fails the test at anything else.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// What a terminal shows after SGR sequences.
struct shown {
    // 39 and 49 are the SGR numbers for the default colours, so a fresh value equals the state
    // after a reset.
    bool bold = false, faint = false, reverse = false, blink = false;
    int fg = 39, bg = 49;
    bool operator==(const shown &) const = default;
};

// 22 ends bold and faint together, as SGR has no separate end for each. 39 and 49 are not accepted
// as input, so colours return to the default only through 0.
inline void take_sgr_number(shown &s, int n, const std::string &seq)
{
    if (n == 0)
        s = shown{};
    else if (n == 1)
        s.bold = true;
    else if (n == 2)
        s.faint = true;
    else if (n == 22)
        s.bold = s.faint = false;
    else if (n == 5 || n == 25)
        s.blink = n == 5;
    else if (n == 7 || n == 27)
        s.reverse = n == 7;
    else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97))
        s.fg = n;
    else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107))
        s.bg = n;
    else
        ADD_FAILURE() << "unexpected " << n << " in " << seq;
}

// The numbers of a control's parameters; an empty one counts as 0.
inline std::vector<int> control_numbers(const std::string &params)
{
    // Starting with one 0 means the result is never empty: "" gives {0} and "1;;44" gives {1, 0,
    // 44}.
    std::vector<int> nums(1, 0);
    for (char c : params) {
        if (c == ';')
            nums.push_back(0);
        else if (c >= '0' && c <= '9')
            nums.back() = nums.back() * 10 + (c - '0');
    }
    return nums;
}

// Applies one whole SGR sequence ("\x1b[...m").
inline void take_sgr(shown &s, const std::string &seq)
{
    ASSERT_EQ(seq.rfind("\x1b[", 0), 0u) << seq;
    ASSERT_EQ(seq.back(), 'm') << seq;
    // Cuts off the two leading bytes and the final m: 7 bytes with "1;44" inside leave 4. With no
    // parameters the list is {0}, a reset.
    for (int n : control_numbers(seq.substr(2, seq.size() - 3)))
        take_sgr_number(s, n, seq);
}

struct model_cell {
    std::string ch = " ";
    shown look;
};

// Cursor, pen and cells persist between calls of feed, so output may come in pieces, but a
// sequence or a multi-byte character must be whole within one call.
struct terminal_model {
    int cols, rows;
    std::vector<model_cell> cells;
    int x = 1, y = 1;  // 1-based
    shown pen;

    terminal_model(int c, int r) : cols(c), rows(r), cells(static_cast<size_t>(c * r)) {}

    // Takes 1-based positions and checks no range: with 80 columns, at(3, 2) is index 82.
    model_cell &at(int cx, int cy) { return cells[static_cast<size_t>((cy - 1) * cols + cx - 1)]; }

    void feed(const std::string &out)
    {
        for (size_t i = 0; i < out.size();) {
            unsigned char b = static_cast<unsigned char>(out[i]);
            if (b == 0x1b) {
                // The search starts after the '[', which is itself among the final bytes and would
                // otherwise end the sequence at once.
                size_t end =
                    out.find_first_of("@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", i + 2);
                ASSERT_EQ(out[i + 1], '[') << "at " << i;
                ASSERT_NE(end, std::string::npos);
                control(out.substr(i, end + 1 - i));
                i = end + 1;
            } else if (b == '\n') {
                // A line feed keeps the column; only a carriage return goes back to column 1.
                ASSERT_LT(y, rows) << "a line feed on the last row scrolls";
                y++;
                i++;
            } else if (b == '\r') {
                x = 1;
                i++;
            } else {
                ASSERT_GE(b, 0x20) << "control byte " << int(b);
                // The first byte of a UTF-8 character tells its length: 0xE2, which starts the box
                // characters, means 3. Each character fills one cell.
                size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                at(x, y) = {out.substr(i, n), pen};
                if (x < cols)
                    x++;  // autowrap off: the last column keeps the cursor
                i += n;
            }
        }
    }

    void control(const std::string &seq)
    {
        char final = seq.back();
        std::string params = seq.substr(2, seq.size() - 3);
        if (!params.empty() && (params[0] == '?' || params.back() == ' '))
            return;  // modes and the cursor's shape
        std::vector<int> n = control_numbers(params);
        // A missing or zero parameter counts as 1 for moves. The erase below tests n[0] itself, as
        // there 0 and 2 differ.
        int first = n[0] ? n[0] : 1;
        if (final == 'H') {
            // The row comes first: "5;10" sets y to 5 and x to 10.
            y = first;
            x = n.size() > 1 && n[1] ? n[1] : 1;
        } else if (final == 'C') {
            x = std::min(cols, x + first);
        } else if (final == 'D') {
            x = std::max(1, x - first);
        } else if (final == 'G') {
            x = first;
        } else if (final == 'J' && n[0] == 2) {
            // Erased cells take the current pen, so colours set before the erase fill the screen;
            // the cursor stays where it is.
            cells.assign(cells.size(), model_cell{" ", pen});
        } else if (final == 'm') {
            take_sgr(pen, seq);
        } else {
            ADD_FAILURE() << "unexpected control " << seq.substr(1);
        }
    }
};
