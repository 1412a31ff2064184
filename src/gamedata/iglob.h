// IGLOB.DAT: the game's clock, craft and UFO counters and, in a file of 64
// bytes, the difficulty. The file is a row of 32-bit words; a file of 60
// bytes was written by a release that keeps no difficulty.
#pragma once

#include "editions/edition.h"
#include "gamedata/records.h"

inline constexpr int iglob_word_size = 4;
inline constexpr int iglob_words = 16;           // with the difficulty
inline constexpr int iglob_words_no_level = 15;  // without
inline constexpr int iglob_difficulty_word = 15;

struct iglob_word : rec_image<iglob_word_size> {
    int32_t value() const { return i32(0); }
    void set_value(int32_t v) { set_i32(0, v); }
};
static_assert(sizeof(iglob_word) == iglob_word_size);

// The difficulty levels in order, and the code each edition keeps for
// them (TFTD skips 3 and 5).
inline constexpr int difficulty_levels = 5;
inline constexpr const char *difficulty_name[difficulty_levels] = {
    "Beginner", "Experienced", "Veteran", "Genius", "Superhuman"};
inline constexpr int difficulty_code[difficulty_levels] = {0, 1, 2, edition::is_tftd ? 4 : 3, edition::is_tftd ? 6 : 4};

// The level (0 to 4) a code stands for, or -1 for a code of no level.
constexpr int difficulty_level(int32_t code)
{
    for (int i = 0; i < difficulty_levels; i++)
        if (difficulty_code[i] == code)
            return i;
    return -1;
}
