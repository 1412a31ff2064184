#include "ui/keybd.h"

#include <deque>
#include <string>

#include "platform/backend.h"
#include "ui/mouse.h"

namespace {

constexpr int BUFFER_SIZE = 15;

// The BIOS keyboard buffer: keystrokes with the scan code high.
struct {
    uint16_t slot[BUFFER_SIZE];
    int head = 0, count = 0;
} kbuf;

// Keys typed while the buffer is full wait here, in order, as they would in
// the terminal; mouse reports pass them.
std::deque<host_event> held_keys;

uint8_t flags1 = 0, flags2 = 0;

// Whether a paste is taken now (a field is being edited), and the text of
// the last one taken.
bool pastes_taken = false;
std::string pasted;

bool push(uint16_t keystroke)
{
    if (kbuf.count == BUFFER_SIZE)
        return false;
    kbuf.slot[(kbuf.head + kbuf.count++) % BUFFER_SIZE] = keystroke;
    return true;
}

uint16_t pop()
{
    uint16_t k = kbuf.slot[kbuf.head];
    kbuf.head = (kbuf.head + 1) % BUFFER_SIZE;
    kbuf.count--;
    return k;
}

// A typed key into the buffer: the shift bits follow its modifiers and Ins
// toggles the Insert state. false when the buffer is full.
bool kb_accept_key(uint16_t code, uint8_t mods)
{
    if (!push(code))
        return false;
    kb_set_shift_state(mods);
    if (code == KEY_INS)
        flags1 ^= 1 << KB_INSERT;
    return true;
}

bool is_paste(uint16_t k) { return k == KEY_PASTE || (k >> 8) == pasted_scan; }

// Whether the buffer's next keystroke belongs to a paste, the keys held
// back moved in first.
bool paste_next()
{
    if (kbuf.count == 0 && !held_keys.empty())
        kb_service();
    return kbuf.count > 0 && is_paste(kbuf.slot[kbuf.head]);
}

// A paste nobody takes is dropped, with one tone as it begins: its
// characters are no keys.
void drop_paste()
{
    while (!pastes_taken && paste_next())
        if (pop() == KEY_PASTE)
            host_bell();
}

// Every switch to the headless backend starts on an empty buffer.
[[maybe_unused]] const bool reset_at_switch = (headless_on_reset(kb_reset), true);

}  // namespace

void kb_set_shift_state(uint8_t mods)
{
    flags1 = static_cast<uint8_t>(flags1 & ~0x0F);
    flags2 = static_cast<uint8_t>(flags2 & ~0x03);
    if (mods & HOST_SHIFT)
        flags1 |= 1 << KB_LSHIFT;
    if (mods & HOST_CTRL) {
        flags1 |= 1 << KB_CTRL;
        flags2 |= 1;
    }
    if (mods & HOST_ALT) {
        flags1 |= 1 << KB_ALT;
        flags2 |= 2;
    }
}

int kb_service()
{
    int taken = 0;
    while (!held_keys.empty() && kb_accept_key(held_keys.front().code, held_keys.front().mods))
        held_keys.pop_front();
    host_event ev;
    while (host_peek_event(&ev)) {
        host_pop_event();
        taken++;
        if (ev.kind == host_event::mouse)
            mouse_report(ev.x, ev.y, ev.buttons, ev.mods);
        else if (!held_keys.empty() || !kb_accept_key(ev.code, ev.mods))
            held_keys.push_back(ev);
    }
    return taken;
}

void kb_reset()
{
    kbuf.head = kbuf.count = 0;
    held_keys.clear();
    flags1 = flags2 = 0;
    pastes_taken = false;
    pasted.clear();
}

bool kb_keywaiting()
{
    kb_service();
    drop_paste();
    return kbuf.count > 0;
}

int kb_wait(int timeout_ms)
{
    if (kb_service() || kbuf.count > 0)
        return 1;
    bool arrived = host_wait_event(timeout_ms);
    kb_service();
    return arrived;
}

uint16_t kb_readkey()
{
    if (!kb_keywaiting())
        return 0;
    uint16_t k = pop();
    if (is_paste(k)) {
        // The characters of the paste that have come, as one key.
        pasted.clear();
        if (k != KEY_PASTE)
            pasted += static_cast<char>(k & 0xFF);
        while (paste_next() && kbuf.slot[kbuf.head] != KEY_PASTE)
            pasted += static_cast<char>(pop() & 0xFF);
        return KEY_PASTE;
    }
    // The console input gives the character, or 0 and then the scan code.
    return (k & 0xFF) ? (k & 0xFF) : (k & 0xFF00);
}

void kb_take_pastes(bool taken) { pastes_taken = taken; }

std::string kb_pasted_text() { return pasted; }

uint16_t readkeyw()
{
    int mask = 0;
    for (;;) {
        if (kb_keywaiting())
            break;
        mask = any_pressed();
        if (mask)
            break;
        int16_t h, v;
        get_mickeys(&h, &v);
        if (h || v) {
            do
                get_mickeys(&h, &v);
            while (h || v);
            return 0;
        }
        kb_wait(-1);
    }
    if (mask) {
        mouse_wait(mask);
        if (mask == 2)
            mask = KEY_ESC;
        if (mask == 1 || mask == 3 || mask == 4)
            return static_cast<uint16_t>(0xFF00 | mask);
    }
    return kb_keywaiting() ? kb_readkey() : static_cast<uint16_t>(mask);
}

uint16_t readkeym()
{
    if (!kb_keywaiting()) {
        int mask = any_pressed();
        if (!mask)
            return 0;
        mouse_wait(mask);
        return mask == 2 ? KEY_ESC : mask == 1 ? KEY_LCLICK_ENTER : static_cast<uint16_t>(mask);
    }
    return kb_readkey();
}

int kb_isaltletter(uint16_t key)
{
    int scan = key >> 8;
    for (int i = 0; i < 26; i++)
        if (scan == kb_alt_alpha[i])
            return i;
    return -1;
}

int kb_chktoggle(int bit) { return bit >= 0 && bit <= 7 ? flags1 & (1 << bit) : 0; }

int kb_chkshift(int bit) { return bit >= 0 && bit <= 7 ? flags2 & (1 << bit) : 0; }

int kb_toggle(int bit, uint8_t on)
{
    if (bit < KB_SCROLL || bit > KB_INSERT)
        return 0;
    if (on)
        flags1 |= static_cast<uint8_t>(1 << bit);
    else
        flags1 &= static_cast<uint8_t>(~(1 << bit));
    return 1;
}

void kb_clrbuf()
{
    while (kb_keywaiting())
        pop();
}

int kb_stufc(uint8_t ch, uint8_t scan) { return push(static_cast<uint16_t>((scan << 8) | ch)); }

int kb_stufstr(const char *s)
{
    int n = 0;
    while (s[n] && kb_stufc(static_cast<uint8_t>(s[n]), 0))
        n++;
    return n;
}

int kb_isextkb()
{
    kb_stufc(0xFF, 0xFF);
    for (int i = 0; i < 22 && kbuf.count > 0; i++)
        if (pop() == 0xFFFF)
            return 1;
    return 0;
}
