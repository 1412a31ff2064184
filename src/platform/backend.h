// The host's screen, keyboard, mouse, bell and clock behind one small
// interface. Two backends implement it: the terminal (raw mode on /dev/tty,
// xterm control sequences out, decoded terminal input in) and a headless
// one for tests (scripted input, a clock the test advances, cells read back).
//
// The cell buffer itself is platform/cells.h (SCR_vid_address); a backend
// only measures the screen, presents the buffer and delivers input events.
//
// Life of the program on the terminal:
//   reinit_video()            measures the terminal (fatal when < 80 x 25);
//                             nothing is taken over yet
//   host_take_terminal()      raw mode, alternate screen, mouse reporting;
//                             standard error is kept aside from here on
//   ... draw into the cells, read keys (waiting presents the cells) ...
//   host_give_back_terminal() modes back, alternate screen left, kept
//                             standard error written out
// save_screen and restore_screen (ui/screen.h) make the two calls; the give
// back also runs at exit, on fatal signals and is safe to repeat.
//
// Tests switch to the headless backend with host_use_headless (below) before
// they touch the screen or the keyboard.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Modifier bits of an input event.
inline constexpr uint8_t HOST_SHIFT = 1;
inline constexpr uint8_t HOST_ALT = 2;
inline constexpr uint8_t HOST_CTRL = 4;

// Mouse button bits, as the mouse driver reports them.
inline constexpr uint8_t HOST_LEFT = 1;
inline constexpr uint8_t HOST_RIGHT = 2;
inline constexpr uint8_t HOST_MIDDLE = 4;

// One decoded input event: a key, or a mouse report. A mouse report carries
// the cell it happened in and the buttons held after it.
struct host_event {
    enum kind_t : uint8_t { none, key, mouse } kind;
    uint16_t code;    // key code (key events)
    uint8_t mods;     // HOST_SHIFT | HOST_ALT | HOST_CTRL
    uint8_t x, y;     // 1-based cell (mouse events)
    uint8_t buttons;  // HOST_LEFT | HOST_RIGHT | HOST_MIDDLE held (mouse events)
};

// What the screen measured at detection.
struct host_screen_info {
    uint8_t cols, rows;  // 80..255, 25..255
    bool mono;           // no colours (dumb terminal, NO_COLOR)
    bool utf8;           // the locale's character set is UTF-8
    bool mouse;          // the terminal is expected to report the mouse
};

// Measures the screen of the current backend. On the terminal: the window
// size (no larger than COLUMNS and LINES when set), colours, locale; a
// terminal smaller than 80 x 25 ends the program with a fatal message. The
// first measurement fixes the size for the run.
host_screen_info host_detect();

// Takes over the terminal; a no-op for the headless backend and when
// already taken.
void host_take_terminal();
// Gives the terminal back (see above); harmless when not taken.
void host_give_back_terminal();
// 1 while the terminal is taken over.
bool host_terminal_taken();

// Sends what changed in the cells (and the cursor) since the last present.
void host_present();

// Looks at the next decoded event without waiting (reading what input has
// arrived); false when none is ready. host_pop_event takes it.
bool host_peek_event(host_event *ev);
void host_pop_event();
// Presents, then blocks until an event is ready or timeout_ms passes
// (-1: no limit). true when an event is ready. Never spins.
bool host_wait_event(int timeout_ms);
// Ends the current (or next) wait at once with false, as a time-out would.
// Async-signal-safe: a signal handler that wants the program to look at a
// flag calls it instead of making every wait poll.
void host_wake();

// Quitting on request. SIGTERM, SIGHUP and the terminal going away ask the
// program to quit. Without a handler the terminal is given back and the
// program ends as the signal's default action does. With one registered,
// the request waits for the next wait for input, where nothing is half
// done; quit(sig) then runs there, once, and may still draw and write
// files. When it returns, the terminal is given back and the program ends
// as the signal would. A request that comes while quit runs ends the
// program at its next wait: nobody is there to answer.
void host_on_quit(void (*quit)(int sig));
// Asks to quit as signal sig does. Async-signal-safe.
void host_request_quit(int sig);

// Whether the screen may take a new size now. While it may (a menu with
// nothing drawn that depends on the size), a terminal resized to at least
// 80 x 25 is measured anew at once: host_detect gives the new size and
// KEY_RESIZE is queued, for the program to redraw everything. While it may
// not, the size stays as measured: a smaller terminal shows a notice until
// it is large enough again. Allowing looks at the size at once, so that a
// change made meanwhile is not missed.
void host_allow_resize(bool allowed);
bool host_resize_allowed();

// The bell (the refusal tone); presents first.
void host_bell();

// Monotonic milliseconds (the headless clock in tests).
uint64_t host_clock_ms();

// The hardware cursor: position (1-based cell) and shape as BIOS scan
// lines; a start line with bit 5 set (20h) hides it. Shown on the terminal
// at the next present: start line 0-4 a block, otherwise an underline.
void host_set_cursor_pos(uint8_t x, uint8_t y);
void host_get_cursor_pos(uint8_t *x, uint8_t *y);
void host_set_cursor_shape(uint8_t start, uint8_t end);
void host_get_cursor_shape(uint8_t *start, uint8_t *end);

// --- headless backend (tests) ---

// Switches to the headless backend with a screen of cols x rows, clears
// its state (cells, scripted input, event queue, cursor, clock at 0), then
// runs every reset registered with headless_on_reset. mouse: whether the
// "terminal" reports the mouse (mbuttons then 3).
void host_use_headless(uint8_t cols, uint8_t rows, bool mono = false, bool mouse = true, bool utf8 = true);
// Registers reset to run at every host_use_headless from then on. The
// layers above register at start-up what they keep of the host's state
// (the keyboard buffer, the mouse state, the cursor stack, the video
// detection), so that every switch starts them afresh too.
void headless_on_reset(void (*reset)());

// The headless screen resized to cols x rows: taken at once while the
// program allows it (KEY_RESIZE queued), ignored otherwise.
void headless_resize(uint8_t cols, uint8_t rows);

// Scripted input. Each event becomes ready delay_ms after the previous
// scripted one (or after now, when that is later).
void headless_key(uint16_t code, uint8_t mods = 0, int delay_ms = 0);
void headless_keys(std::span<const uint16_t> codes);
// A mouse report: pointer at (x, y), buttons held after it.
void headless_mouse(uint8_t x, uint8_t y, uint8_t buttons, uint8_t mods = 0, int delay_ms = 0);
// Raw terminal bytes, run through the input decoder as they would arrive.
void headless_bytes(const char *bytes, int delay_ms = 0);
// Moves the clock on.
void headless_advance(int ms);
// Number of scripted events not yet taken.
int headless_pending();
// The characters of n cells from (x, y) as CP437 bytes, and one cell's
// attribute.
std::string headless_text(uint8_t x, uint8_t y, int n);
uint8_t headless_attr(uint8_t x, uint8_t y);
// Times the bell has sounded and times the cells were presented.
int headless_bells();
int headless_presents();
// Calls hook at the start of every wait for input, while the screen shows
// what the program has drawn before it reads on (null: none). Cleared by
// host_use_headless.
void headless_on_wait(void (*hook)());
// A wait with no limit and nothing scripted would never end: the headless
// backend then reports the test's mistake on standard error and aborts.
