// The backend of the tests: input comes from a script, time from a clock the
// test moves on, and the cells are read back directly.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/backend_ops.h"
#include "platform/cells.h"
#include "platform/decoder.h"
#include "platform/keycodes.h"

namespace {

struct scripted {
    uint64_t ready_ms;
    host_event event;
    std::string bytes;  // raw input for the decoder, when not empty
};

// The whole state of the simulated host. Time is only the number in clock: it moves when hl_wait
// jumps ahead or a test advances it, so no test really waits.
struct {
    host_screen_info info{80, 25, false, true, true};
    uint64_t clock = 0;
    bool woken = false;
    uint64_t last_ready = 0;
    std::deque<scripted> script;
    input_decoder decoder;
    int bells = 0;
    int presents = 0;
    void (*on_wait)() = nullptr;
} hl;

// What the layers above clear at each switch (headless_on_reset). Kept in
// a function so that it is there before the first registration, whatever
// the order in which start-up runs.
std::vector<void (*)()> &resets()
{
    static std::vector<void (*)()> registered;
    return registered;
}

// Delays add up: at clock 0, delays of 10 and then 20 make inputs ready at 10 and 30. Starting
// from the later of clock and last_ready keeps the script in time order, which lets hl_read_input
// look at the front alone.
void schedule(scripted s, int delay_ms)
{
    uint64_t base = hl.last_ready > hl.clock ? hl.last_ready : hl.clock;
    s.ready_ms = base + static_cast<uint64_t>(delay_ms > 0 ? delay_ms : 0);
    hl.last_ready = s.ready_ms;
    hl.script.push_back(std::move(s));
}

void hl_read_input()
{
    std::vector<host_event> events;
    while (!hl.script.empty() && hl.script.front().ready_ms <= hl.clock) {
        scripted &s = hl.script.front();
        if (s.bytes.empty())
            events.push_back(s.event);
        else
            decoder_feed(
                hl.decoder, reinterpret_cast<const uint8_t *>(s.bytes.data()), s.bytes.size(), s.ready_ms, events);
        hl.script.pop_front();
    }
    // Runs after the feeding, so bytes that are ready by now can still complete a sequence before
    // its delay ends it.
    decoder_expire(hl.decoder, hl.clock, events);
    for (const host_event &e : events)
        host_queue_event(e);
}

// The earliest time at which more input becomes ready; 0 when none will.
uint64_t next_ready()
{
    uint64_t next = hl.script.empty() ? 0 : hl.script.front().ready_ms;
    uint64_t dl = decoder_deadline(hl.decoder);
    if (dl && (!next || dl < next))
        next = dl;
    return next;
}

// Jumps the clock from one due time to the next until an event is queued or the limit comes first.
// With a timeout of 100 at clock 0 and a lone Esc byte due at 10, the clock goes to 10, then to 35
// when the 25 ms Esc delay ends and the key is delivered.
bool hl_wait(int timeout_ms)
{
    hl.presents++;
    // Called before the wake flag is looked at, so the hook may wake this very wait or script
    // input for it.
    if (hl.on_wait)
        hl.on_wait();
    if (hl.woken) {
        hl.woken = false;
        return false;
    }
    uint64_t limit = timeout_ms < 0 ? UINT64_MAX : hl.clock + static_cast<uint64_t>(timeout_ms);
    for (;;) {
        hl_read_input();
        if (!host_queue_empty())
            return true;
        uint64_t next = next_ready();
        if (!next || next > limit) {
            // An endless wait with nothing to come would loop forever, so the test is ended
            // loudly.
            if (timeout_ms < 0) {
                std::fprintf(stderr, "headless: waiting for input that the test never gives\n");
                std::abort();
            }
            hl.clock = limit;
            hl_read_input();
            return !host_queue_empty();
        }
        hl.clock = next;
    }
}

host_screen_info hl_detect() { return hl.info; }
void hl_nothing() {}
bool hl_taken() { return false; }
void hl_present() { hl.presents++; }
void hl_bell()
{
    hl.presents++;
    hl.bells++;
}
uint64_t hl_clock() { return hl.clock; }
void hl_wake() { hl.woken = true; }
void hl_resize_check() {}

}  // namespace

// The entries go by position and must keep the order of the fields in backend_ops.
const backend_ops headless_backend = {hl_detect,
                                      hl_nothing,
                                      hl_nothing,
                                      hl_taken,
                                      hl_present,
                                      hl_read_input,
                                      hl_wait,
                                      hl_bell,
                                      hl_clock,
                                      hl_wake,
                                      hl_resize_check};

void host_use_headless(uint8_t cols, uint8_t rows, bool mono, bool mouse, bool utf8)
{
    host_select_backend(&headless_backend);
    // The fields take utf8 before mouse, the reverse of the parameters.
    hl.info = {cols, rows, mono, utf8, mouse};
    hl.clock = hl.last_ready = 0;
    hl.woken = false;
    hl.script.clear();
    hl.decoder = input_decoder{};
    hl.bells = hl.presents = 0;
    hl.on_wait = nullptr;
    host_clear_queue();
    host_reset_cursor();
    video_clear();
    // Registered routines stay for later switches and run last, when the state above is already
    // fresh.
    for (void (*reset)() : resets())
        reset();
}

void headless_on_reset(void (*reset)()) { resets().push_back(reset); }

void headless_key(uint16_t code, uint8_t mods, int delay_ms)
{
    scripted s{};
    s.event.kind = host_event::key;
    s.event.code = code;
    s.event.mods = mods;
    schedule(std::move(s), delay_ms);
}

void headless_keys(std::span<const uint16_t> codes)
{
    for (uint16_t c : codes)
        headless_key(c);
}

void headless_mouse(uint8_t x, uint8_t y, uint8_t buttons, uint8_t mods, int delay_ms)
{
    scripted s{};
    s.event.kind = host_event::mouse;
    s.event.x = x;
    s.event.y = y;
    s.event.buttons = buttons;
    s.event.mods = mods;
    schedule(std::move(s), delay_ms);
}

void headless_bytes(const char *bytes, int delay_ms)
{
    scripted s{};
    s.bytes = bytes;
    // Empty bytes mark an entry as a ready-made event, so an empty string must not be queued.
    if (!s.bytes.empty())
        schedule(std::move(s), delay_ms);
}

void headless_advance(int ms)
{
    // Moves only the clock; input that falls due is read by the next wait or read.
    if (ms > 0)
        hl.clock += static_cast<uint64_t>(ms);
}

int headless_pending() { return static_cast<int>(hl.script.size()); }
int headless_bells() { return hl.bells; }
int headless_presents() { return hl.presents; }
void headless_on_wait(void (*hook)()) { hl.on_wait = hook; }

std::string headless_text(uint8_t x, uint8_t y, int n)
{
    std::string s;
    // Coordinates start at 1 and a cell is two bytes, the character and then its attribute: x 3, y
    // 2 on 80 columns is cell 82, its character at byte 164 and its attribute at 165. Text longer
    // than the row runs on into the next.
    for (int i = 0; i < n; i++)
        s += static_cast<char>(SCR_vid_address[((y - 1) * SCR_max_cols + (x - 1) + i) * 2]);
    return s;
}

uint8_t headless_attr(uint8_t x, uint8_t y) { return SCR_vid_address[((y - 1) * SCR_max_cols + (x - 1)) * 2 + 1]; }

// The key goes straight into the queue, ahead of input still in the script and without moving the
// clock. When resizing is not allowed, the size stays too.
void headless_resize(uint8_t cols, uint8_t rows)
{
    if (!host_resize_allowed())
        return;
    hl.info.cols = cols;
    hl.info.rows = rows;
    host_event e{};
    e.kind = host_event::key;
    e.code = KEY_RESIZE;
    host_queue_event(e);
}
