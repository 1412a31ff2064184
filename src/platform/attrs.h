// Attribute bytes as terminal colour changes. The PC orders its colours
// black, blue, green, cyan, red, magenta, brown, grey; ANSI swaps red and
// blue.
#pragma once

#include <cstdint>
#include <string>

// How the terminal shows attributes.
struct attr_style {
    bool linux_console;  // bright foregrounds as bold, 8 backgrounds
    bool mono;           // no colours: bold, faint and reverse only
    bool blink;          // bit 7 blinks (else it selects a bright background)
    bool operator==(const attr_style &) const = default;
};

// The ANSI colour number of a PC colour 0-7.
int ansi_colour(int pc_colour);
// Appends the select-graphic-rendition sequence that shows attr from any
// previous state (it resets first, then sets foreground and background).
void append_attr_sgr(std::string &out, uint8_t attr, const attr_style &style);

// Appends what changes the terminal from showing attribute from to showing
// to: only the parts that differ, nothing when they show alike.
void append_attr_change(std::string &out, uint8_t from, uint8_t to, const attr_style &style);

// Whether a blank cell looks the same in attribute a as in b: only the
// background shows (and what reverses or brightens it).
bool attr_blank_alike(uint8_t a, uint8_t b, const attr_style &style);
