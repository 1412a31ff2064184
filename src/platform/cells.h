// The text screen's cells: a CP437 character byte, then an attribute byte,
// row by row, for the size the video detection measured. The screen code
// (ui/video.h) draws into them; the backends present them and read them back.
// Coordinates are 1-based (column x, row y).
#pragma once

#include <cstdint>

extern uint8_t SCR_max_cols;      // text columns (80..255)
extern uint8_t SCR_max_rows;      // text rows (25..255)
extern uint8_t *SCR_vid_address;  // the cell buffer, SCR_max_cols x SCR_max_rows cells

// The cell (x, y): its character byte, then its attribute byte; null when
// the cell lies off the screen.
uint8_t *vid_cell(int x, int y);

// Non-zero: attribute bit 7 blinks; zero: it selects bright backgrounds.
void scr_blink(uint8_t flag);
// 1 while attribute bit 7 blinks.
bool scr_blinking();

// Fills every cell with a space in light grey on black.
void video_clear();
