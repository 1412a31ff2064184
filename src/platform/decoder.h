// Terminal input to key codes and mouse reports. Bytes go in with the time
// they arrived; a sequence that has not ended waits for more, a lone Esc is
// delivered once the Esc delay has passed, a sequence left unfinished past
// the longer sequence delay is dropped, and so is every sequence that means
// no key we know: nothing ever turns into stray typed characters. A
// bracketed paste gives KEY_PASTE, then its printable characters as
// pasted_key codes; its line ends, tabs and control bytes are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/backend.h"

struct input_decoder {
    uint8_t pending[64];
    size_t len = 0;
    uint64_t last_ms = 0;      // arrival of the newest pending byte
    int esc_delay_ms = 25;     // a lone Esc
    int seq_delay_ms = 100;    // the rest of a begun sequence
    bool utf8 = true;          // multi-byte characters are UTF-8 (else Latin-1)
    uint8_t buttons = 0;       // mouse buttons held, as the reports tell
    uint8_t lost_release = 0;  // a button pressed again while held
    bool discarding = false;   // inside a sequence too long to hold
    bool pasting = false;      // between the marks of a bracketed paste
};

// The Esc delay: ESCDELAY in milliseconds when set and sensible, else 25.
int esc_delay_from_env();

// Decodes bytes that arrived at now_ms; appends the events they complete.
void decoder_feed(input_decoder &d, const uint8_t *bytes, size_t n, uint64_t now_ms, std::vector<host_event> &out);
// When bytes are pending: the time at which decoder_expire must run; 0 when
// nothing waits.
uint64_t decoder_deadline(const input_decoder &d);
// Ends what is pending when its delay has passed at now_ms (a lone Esc
// becomes 27, Esc and O Alt+O, an unfinished sequence is dropped).
void decoder_expire(input_decoder &d, uint64_t now_ms, std::vector<host_event> &out);
