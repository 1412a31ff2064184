// Bytes from the terminal, in pieces at times the input chooses, through
// the input decoder: every event it gives is a key or a mouse report on
// the screen's cells, and nothing stays pending once the delays pass.
//
// The input is a series of chunks [gap][count][count bytes]: the bytes
// arrive gap milliseconds after the last.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "platform/decoder.h"

namespace {

void check_events(const std::vector<host_event> &events)
{
    for (const host_event &e : events) {
        fuzz::check(e.kind == host_event::key || e.kind == host_event::mouse, "an event of no kind");
        if (e.kind == host_event::mouse) {
            fuzz::check(e.x >= 1 && e.y >= 1, "a mouse report off the screen");
            fuzz::check((e.buttons & ~(HOST_LEFT | HOST_RIGHT | HOST_MIDDLE)) == 0, "a button that is none");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    input_decoder d;
    d.utf8 = size > 0 && (data[0] & 1);
    uint64_t now = 1000;
    std::vector<host_event> events;
    for (size_t at = size > 0 ? 1 : 0; at + 2 <= size;) {
        now += data[at];
        const size_t count = std::min<size_t>(data[at + 1], size - at - 2);
        const uint8_t *bytes = data + at + 2;
        at += 2 + count;
        decoder_expire(d, now, events);
        decoder_feed(d, bytes, count, now, events);
        fuzz::check(d.len <= sizeof d.pending, "more pending than the decoder holds");
        const uint64_t deadline = decoder_deadline(d);
        fuzz::check(d.len == 0 || deadline >= now, "a deadline in the past");
    }
    decoder_expire(d, now + 10000, events);
    fuzz::check(decoder_deadline(d) == 0 && d.len == 0, "bytes pending after every delay");
    check_events(events);
    return 0;
}
