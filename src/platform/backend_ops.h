// What each backend provides behind the host interface (backend.h).
#pragma once

#include <cstdint>

#include "platform/backend.h"
#include "platform/renderer.h"

struct backend_ops {
    host_screen_info (*detect)();
    void (*take)();
    void (*give_back)();
    bool (*taken)();
    void (*present)();
    void (*read_input)();          // queues what has arrived, without waiting
    bool (*wait)(int timeout_ms);  // blocks until something is queued
    void (*bell)();
    uint64_t (*clock_ms)();
    void (*wake)();          // async-signal-safe: ends a wait early
    void (*resize_check)();  // looks at the size again (resizing allowed)
};

extern const backend_ops terminal_backend;
extern const backend_ops headless_backend;
void host_select_backend(const backend_ops *ops);

// Whether a quit handler takes requests (host_on_quit); async-signal-safe.
bool host_quit_handled();

// The event queue the backends fill.
void host_queue_event(const host_event &ev);
bool host_queue_empty();
void host_clear_queue();

// The hardware cursor as it is to show.
render_cursor host_render_cursor();
void host_reset_cursor();
