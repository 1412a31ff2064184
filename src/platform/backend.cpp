#include "platform/backend.h"

#include <deque>

#include "platform/backend_ops.h"

namespace {

const backend_ops *current = &terminal_backend;
std::deque<host_event> queue;

struct {
  uint8_t x = 1, y = 1;
  uint8_t start = 6, end = 7;
} hw_cursor;

}  // namespace

void host_select_backend(const backend_ops *ops) { current = ops; }

host_screen_info host_detect() { return current->detect(); }
void host_take_terminal() { current->take(); }
void host_give_back_terminal() { current->give_back(); }
bool host_terminal_taken() { return current->taken(); }
void host_present() { current->present(); }
void host_bell() { current->bell(); }
uint64_t host_clock_ms() { return current->clock_ms(); }
void host_wake() { current->wake(); }

bool host_wait_event(int timeout_ms) {
  if (!queue.empty()) {
    current->present();
    return true;
  }
  return current->wait(timeout_ms);
}

bool host_peek_event(host_event *ev) {
  if (queue.empty()) current->read_input();
  if (queue.empty()) return false;
  *ev = queue.front();
  return true;
}

void host_pop_event() {
  if (!queue.empty()) queue.pop_front();
}

void host_queue_event(const host_event &ev) { queue.push_back(ev); }
bool host_queue_empty() { return queue.empty(); }
void host_clear_queue() { queue.clear(); }

void host_set_cursor_pos(uint8_t x, uint8_t y) {
  hw_cursor.x = x;
  hw_cursor.y = y;
}

void host_get_cursor_pos(uint8_t *x, uint8_t *y) {
  *x = hw_cursor.x;
  *y = hw_cursor.y;
}

void host_set_cursor_shape(uint8_t start, uint8_t end) {
  hw_cursor.start = start;
  hw_cursor.end = end;
}

void host_get_cursor_shape(uint8_t *start, uint8_t *end) {
  *start = hw_cursor.start;
  *end = hw_cursor.end;
}

render_cursor host_render_cursor() {
  return {hw_cursor.x, hw_cursor.y, !(hw_cursor.start & 0x20), (hw_cursor.start & 0x1F) <= 4};
}

void host_reset_cursor() { hw_cursor = {}; }
