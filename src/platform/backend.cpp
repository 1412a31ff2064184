/*
 * Forwards screen, clock and bell calls to the backend table chosen by host_select_backend, and
 * keeps the event queue, the cursor and the pending quit request here, whichever backend runs. A
 * backend fills the queue; callers wait, peek, then pop. A signal only records its request and
 * wakes the wait, and host_wait_event acts on it in normal program flow.
 */
#include "platform/backend.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/backend_ops.h"

namespace {

const backend_ops *current = &terminal_backend;
std::deque<host_event> queue;

struct {
    uint8_t x = 1, y = 1;
    uint8_t start = 6, end = 7;
} hw_cursor;

void (*quit_handler)(int) = nullptr;
volatile sig_atomic_t quit_handled = 0;
volatile sig_atomic_t quit_requested = 0;  // the signal asked for, 0 for none
bool quitting = false;                     // the handler runs

// Gives the terminal back and ends as the default action of sig does.
[[noreturn]] void end_as_signal(int sig)
{
    // Comes before raise, which by default ends the process without running any exit code.
    host_give_back_terminal();
    std::fflush(stdout);
    std::fflush(stderr);
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    // A blocked signal would stay pending after raise. Should raise return all the same, _Exit
    // gives the shell's usual status, 128 + 15 = 143 for SIGTERM.
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    std::_Exit(128 + sig);
}

// A pending request to quit is taken here, at a wait.
void take_quit_request()
{
    int sig = quit_requested;
    if (!sig)
        return;
    // Cleared before the handler runs, because the handler may wait for input and come back here;
    // a new request then finds quitting set and ends the program.
    quit_requested = 0;
    if (quit_handler && !quitting) {
        quitting = true;
        quit_handler(sig);
    }
    end_as_signal(sig);
}

}  // namespace

void host_select_backend(const backend_ops *ops) { current = ops; }

namespace {
bool resize_allowed = false;
}

void host_allow_resize(bool allowed)
{
    resize_allowed = allowed;
    if (allowed)
        current->resize_check();
}
bool host_resize_allowed() { return resize_allowed; }

host_screen_info host_detect() { return current->detect(); }
void host_take_terminal() { current->take(); }
void host_give_back_terminal() { current->give_back(); }
bool host_terminal_taken() { return current->taken(); }
void host_present() { current->present(); }
void host_bell() { current->bell(); }
uint64_t host_clock_ms() { return current->clock_ms(); }
void host_wake() { current->wake(); }

void host_on_quit(void (*quit)(int sig))
{
    quit_handler = quit;
    quit_handled = quit != nullptr;
}

bool host_quit_handled() { return quit_handled; }

void host_request_quit(int sig)
{
    // Stored before the wake, so that the wait it ends finds the request.
    quit_requested = sig;
    current->wake();
}

bool host_wait_event(int timeout_ms)
{
    take_quit_request();
    // With an event already queued the backend's wait is skipped, so the cells are presented here.
    if (!queue.empty()) {
        current->present();
        return true;
    }
    bool ready = current->wait(timeout_ms);
    // Catches a request that arrived during the wait, before the caller acts on the result.
    take_quit_request();
    return ready;
}

bool host_peek_event(host_event *ev)
{
    if (queue.empty())
        current->read_input();
    if (queue.empty())
        return false;
    *ev = queue.front();
    return true;
}

void host_pop_event()
{
    if (!queue.empty())
        queue.pop_front();
}

void host_queue_event(const host_event &ev) { queue.push_back(ev); }
bool host_queue_empty() { return queue.empty(); }
void host_clear_queue() { queue.clear(); }

void host_set_cursor_pos(uint8_t x, uint8_t y)
{
    hw_cursor.x = x;
    hw_cursor.y = y;
}

void host_get_cursor_pos(uint8_t *x, uint8_t *y)
{
    *x = hw_cursor.x;
    *y = hw_cursor.y;
}

void host_set_cursor_shape(uint8_t start, uint8_t end)
{
    hw_cursor.start = start;
    hw_cursor.end = end;
}

void host_get_cursor_shape(uint8_t *start, uint8_t *end)
{
    *start = hw_cursor.start;
    *end = hw_cursor.end;
}

render_cursor host_render_cursor()
{
    return {hw_cursor.x, hw_cursor.y, !(hw_cursor.start & 0x20), (hw_cursor.start & 0x1F) <= 4};
}

void host_reset_cursor() { hw_cursor = {}; }
