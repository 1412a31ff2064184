// The text cursor: a stack of saved positions and shapes, and the fixed
// shapes the screens use (hidden, overwrite underline, insert block). The
// host layer keeps the cursor it was last told (platform/backend.h) and
// shows it at the next present.
#pragma once

#include <cstdint>

// One saved cursor: position as the video BIOS packs it (row in the high
// byte, column in the low byte, both from 0) and shape (start scan line in
// the high byte, end scan line in the low byte).
struct cursor_entry {
    uint16_t position;
    uint16_t shape;
};

inline constexpr int CURSOR_STACK_SIZE = 10;

// op 0 save, 1 restore position and shape, 2 restore position, 3 restore
// shape (restores pop; null on an empty stack), 4 hide, 7 insert block,
// 5, 6 and anything else the normal underline. Returns the entry saved or
// restored, null for ops 4 and above.
cursor_entry *cursor(uint8_t op);

// Shows a spinning bar at the cursor, a step every ms milliseconds, until a
// key is waiting (the key stays waiting); then a space, the cursor as before.
void spin_cursor(int ms);

// Forgets every saved entry (the stack as at start-up); every switch to the
// headless backend does it too.
void cursor_reset_stack();
