// Direct access to the text screen: characters and attributes written into
// the cell buffer (platform/cells.h), which the host layer presents on the
// terminal whenever the program waits for input. Coordinates are 1-based
// (column x, row y); nothing here checks them.
#pragma once

#include <cstdint>

#include "platform/cells.h"

extern int16_t SCR_mono;          // 1 on a display without colours
extern int16_t SCR_plain_frames;  // 1 where line drawing cannot show: frames use plain characters
extern uint8_t *hilite_attr;      // attribute for the highlighted row (hilitea callers)
extern uint8_t *unhilite_attr;    // attribute unhilitea paints a row back with

// Video mode: 7 on a monochrome display, 3 otherwise. Setting a mode changes
// nothing on a terminal; the result is the mode in force.
uint8_t get_vidmode();
uint8_t set_vidmode(uint8_t mode);

// Runs the screen detection again: display kind and blink mode. The size is
// measured by the first detection and then fixed for the run (every switch
// to the headless backend measures its screen afresh).
void reinit_video();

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

// The refusal tone: the cursor is pushed and hidden, the bell sounds, the
// cursor comes back as it was.
void errtone();
