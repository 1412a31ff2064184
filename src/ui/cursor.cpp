/*
 * Saves and restores the host's text cursor through a fixed array used as a stack, and runs the
 * waiting spinner on top of it. A save reads position and shape from the host, and a restore
 * writes them back, converting between the host's 1-based cells and 0-based packed words.
 */
#include "ui/cursor.h"

#include "platform/backend.h"
#include "platform/cells.h"
#include "ui/keybd.h"

namespace {

cursor_entry cursor_stack[CURSOR_STACK_SIZE];
int top = -1;

void set_shape(uint16_t shape) { host_set_cursor_shape(static_cast<uint8_t>(shape >> 8), static_cast<uint8_t>(shape)); }

void set_position(uint16_t position)
{
    host_set_cursor_pos(static_cast<uint8_t>((position & 0xFF) + 1), static_cast<uint8_t>((position >> 8) + 1));
}

// Every switch to the headless backend starts on an empty stack.
[[maybe_unused]] const bool reset_at_switch = (headless_on_reset(cursor_reset_stack), true);

}  // namespace

cursor_entry *cursor(uint8_t op)
{
    if (op == 0) {
        // With all ten entries in use, a further save replaces the top one.
        if (top < CURSOR_STACK_SIZE - 1)
            top++;
        uint8_t x, y, start, end;
        host_get_cursor_pos(&x, &y);
        host_get_cursor_shape(&start, &end);
        // Column 5, row 3 packs as 0x0204.
        cursor_stack[top] = {static_cast<uint16_t>(((y - 1) << 8) | (x - 1)),
                             static_cast<uint16_t>((start << 8) | end)};
        return &cursor_stack[top];
    }
    if (op <= 3) {
        if (top < 0)
            return nullptr;
        // The popped slot stays readable through the returned pointer until the next save
        // overwrites it.
        cursor_entry *e = &cursor_stack[top--];
        if (op != 3)
            set_position(e->position);
        if (op != 2)
            set_shape(e->shape);
        return e;
    }
    set_shape(op == 4 ? 0x2000 : op == 7 ? 0x0407 : 0x0607);
    return nullptr;
}

void cursor_reset_stack() { top = -1; }

void spin_cursor(int ms)
{
    static const char spinner[] = "|/-\\";
    uint8_t x, y;
    host_get_cursor_pos(&x, &y);
    // The bar turns in the cell's own colours: only the character changes.
    uint8_t *under = vid_cell(x, y);
    if (under == nullptr)
        return;
    // Saved before hiding, so that the final restore brings the old shape back.
    cursor(0);
    cursor(4);
    for (int i = 0; !kb_keywaiting(); i = (i + 1) % 4) {
        under[0] = static_cast<uint8_t>(spinner[i]);
        kb_wait(ms);
    }
    under[0] = ' ';
    cursor(1);
}
