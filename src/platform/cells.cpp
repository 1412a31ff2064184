#include "platform/cells.h"

#include <cstddef>

namespace {

// Room for the largest screen, so that the buffer never moves.
uint8_t cells[255 * 255 * 2];
bool blinking = true;

}  // namespace

uint8_t SCR_max_cols = 80;
uint8_t SCR_max_rows = 25;
uint8_t *SCR_vid_address = cells;

// Null off the screen: a stray coordinate can never write outside the buffer.
uint8_t *vid_cell(int x, int y)
{
    if (x < 1 || y < 1 || x > SCR_max_cols || y > SCR_max_rows)
        return nullptr;
    return SCR_vid_address + ((y - 1) * SCR_max_cols + (x - 1)) * 2;
}

void scr_blink(uint8_t flag) { blinking = flag != 0; }

bool scr_blinking() { return blinking; }

void video_clear()
{
    for (size_t i = 0; i < sizeof cells; i += 2) {
        cells[i] = ' ';
        cells[i + 1] = 0x07;
    }
}
