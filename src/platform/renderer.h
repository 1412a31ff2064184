// The cell buffer as terminal output: only the cells that differ from what
// was last sent, with cursor moves and colour changes only where needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/attrs.h"

// Where and how the hardware cursor shows.
struct render_cursor {
    uint8_t x, y;  // 1-based cell
    bool visible;
    bool block;  // block (insert) or underline (overwrite)
};

struct render_state {
    uint8_t cols = 0, rows = 0;
    std::vector<uint8_t> sent;  // the cells as the terminal shows them
    bool full = true;           // the next frame repaints everything
    attr_style style{};
    bool utf8 = true;
    int attr = -1;       // attribute in force on the terminal; -1 unknown
    int cx = 0, cy = 0;  // the terminal's cursor; 0 unknown
    int shape = -1;      // cursor style sent: 2 block, 4 underline
    int visible = -1;    // cursor shown; -1 unknown
};

// Starts afresh for a screen of cols x rows: the next frame clears the
// terminal and sends every cell.
void render_reset(render_state &r, uint8_t cols, uint8_t rows);

// Appends to out what brings the terminal from the last frame to cells
// (cols x rows, character and attribute bytes) and the cursor. A change of
// style or character set repaints everything.
void render_frame(render_state &r, const uint8_t *cells, const attr_style &style, bool utf8,
                  const render_cursor &cursor, std::string &out);
