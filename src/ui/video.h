// Direct access to the text screen: a buffer of character and attribute
// cells (CP437 character byte, then attribute byte, row by row) that the
// host layer presents on the terminal whenever the program waits for input.
// Coordinates are 1-based (column x, row y); nothing here checks them.
#pragma once

#include <cstdint>

extern uint8_t SCR_max_cols;     // text columns (80..255)
extern uint8_t SCR_max_rows;     // text rows (25..255)
extern uint8_t *SCR_vid_address; // the cell buffer, SCR_max_cols x SCR_max_rows cells
extern int16_t SCR_mono;         // 1 on a display without colours
extern int16_t SCR_plain_frames; // 1 where line drawing cannot show: frames use plain characters
extern uint8_t *hilite_attr;     // attribute for the highlighted row (hilitea callers)
extern uint8_t *unhilite_attr;   // attribute unhilitea paints a row back with

// Video mode: 7 on a monochrome display, 3 otherwise. Setting a mode changes
// nothing on a terminal; the result is the mode in force.
uint8_t get_vidmode();
uint8_t set_vidmode(uint8_t mode);

// Runs the screen detection again: display kind and blink mode. The size is
// measured by the first detection and then fixed for the run.
void reinit_video();

// Non-zero: attribute bit 7 blinks; zero: it selects bright backgrounds.
void scr_blink(uint8_t flag);
// 1 while attribute bit 7 blinks.
bool scr_blinking();

// The cell (x, y): its character byte, then its attribute byte; null when
// the cell lies off the screen.
uint8_t *vid_cell(int x, int y);

uint8_t getcharxy(uint8_t x, uint8_t y);
// n (at most 255) characters from (x, y) into buffer (n + 1 bytes), then a 0.
void getstrxy(char *buffer, uint8_t x, uint8_t y, uint16_t n);
void putcharxy(uint8_t ch, uint8_t attr, uint8_t x, uint8_t y);
// Writes s rightwards from (x, y) in attr; past the last column it carries
// on at the start of the next row.
void putstrxy(const char *s, uint8_t attr, uint8_t x, uint8_t y);

// Sets the attribute of n cells from (x, y), keeping the characters.
void hilitea(uint8_t x, uint8_t y, uint8_t n, uint8_t attr);
// Paints n cells from (x, y) with *unhilite_attr, then the cell at
// x + hot (only when hot < n) with hot_attr.
void unhilitea(uint8_t x, uint8_t y, uint8_t n, uint8_t hot, uint8_t hot_attr);

// Fills every cell with a space in light grey on black.
void video_clear();

// The refusal tone: the cursor is pushed and hidden, the bell sounds, the
// cursor comes back as it was.
void errtone();
