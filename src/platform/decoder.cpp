/*
 * Turns the terminal's byte stream into key and mouse events. decoder_feed adds bytes to a pending
 * buffer one at a time, and drain parses from its front until a parser asks for more. Some keys
 * are also the beginning of longer sequences, so time settles what bytes cannot: once the time
 * from decoder_deadline has passed, decoder_expire resolves or drops what is pending. Held
 * buttons, paste mode and the discarding of an overlong sequence live in input_decoder and carry
 * over from one call to the next.
 */
#include "platform/decoder.h"

#include <cstdlib>

#include "platform/cp437.h"
#include "platform/keycodes.h"

namespace {

constexpr uint8_t ESC = 0x1B;

// With done, used and the event are set, and the bytes are consumed even if the event is none.
// With more, drain ignores both and keeps the bytes for the next try.
enum class parse { done, more };

// The marks around a bracketed paste: "CSI 200 ~" and "CSI 201 ~".
constexpr int paste_start = 200;
constexpr char paste_end_mark[] = "\x1b[201~";

host_event key_event(uint16_t code, uint8_t mods = 0)
{
    host_event e{};
    // Code 0 makes an event of kind none, which drain does not pass on; the parsers use it to
    // swallow input that means no key.
    e.kind = code ? host_event::key : host_event::none;
    e.code = code;
    e.mods = mods;
    return e;
}

bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Setting bit 20h folds capitals to small letters, so 'A' and 'a' both use entry 0. The caller
// must pass a letter, or the index leaves the table.
uint16_t alt_letter(int c) { return static_cast<uint16_t>(kb_alt_alpha[(c | 0x20) - 'a'] << 8); }

// A modifier parameter (1 + Shift 1 + Alt 2 + Ctrl 4) as event bits.
uint8_t mods_of(int param) { return param > 1 ? static_cast<uint8_t>((param - 1) & 7) : 0; }

// The PC's codes for extended keys with Ctrl held; the plain code otherwise.
uint16_t with_ctrl(uint16_t code)
{
    switch (code) {
    case KEY_LEFT: return KEY_CTRL_LEFT;
    case KEY_RIGHT: return KEY_CTRL_RIGHT;
    case KEY_HOME: return KEY_CTRL_HOME;
    case KEY_END: return KEY_CTRL_END;
    case KEY_UP: return 0x8D00;
    case KEY_DOWN: return 0x9100;
    case KEY_PGUP: return 0x8400;
    case KEY_PGDN: return 0x7600;
    default: return code;
    }
}

host_event ext_key(uint16_t code, uint8_t mods) { return key_event((mods & HOST_CTRL) ? with_ctrl(code) : code, mods); }

// A character with modifiers, as modifyOtherKeys, kitty and plain input
// give it.
host_event char_key(uint32_t cp, uint8_t mods)
{
    if (cp < 0x80 && is_letter(static_cast<int>(cp))) {
        if (mods & HOST_ALT)
            return key_event(alt_letter(static_cast<int>(cp)), mods);
        if (mods & HOST_CTRL)
            return key_event(static_cast<uint16_t>(cp & 0x1F), mods);
    }
    switch (cp) {
    case 0x0D:
    case 0x0A: return key_event(KEY_ENTER, mods);
    case 0x7F:
    case 0x08: return key_event(KEY_BACKSPACE, mods);
    case 0x09: return key_event((mods & HOST_SHIFT) ? KEY_SHIFT_TAB : KEY_TAB, mods);
    case 0x1B: return key_event(KEY_ESC, mods);
    case 0x00: return key_event(0);
    default: break;
    }
    // Plain input sends Ctrl+A as byte 1. Adding the Ctrl bit gives the same code and modifier as
    // the letter form, where 'a' & 1Fh = 1.
    if (cp < 0x20)
        return key_event(static_cast<uint16_t>(cp), mods | HOST_CTRL);
    int c = unicode_to_cp437(cp);
    if (c < 0)
        return key_event(0);
    // Plain input carries no modifiers, so a capital letter itself tells of Shift.
    if (c >= 'A' && c <= 'Z')
        mods |= HOST_SHIFT;
    return key_event(static_cast<uint16_t>(c), mods);
}

uint16_t letter_key(uint8_t final)
{
    switch (final) {
    case 'A': return KEY_UP;
    case 'B': return KEY_DOWN;
    case 'C': return KEY_RIGHT;
    case 'D': return KEY_LEFT;
    case 'H': return KEY_HOME;
    case 'F': return KEY_END;
    case 'P': return KEY_F1;
    case 'Q': return 0x3C00;
    case 'R': return 0x3D00;
    case 'S': return 0x3E00;
    default: return 0;
    }
}

// The keys of "CSI n ~".
uint16_t tilde_key(int n)
{
    switch (n) {
    case 1:
    case 7: return KEY_HOME;
    case 2: return KEY_INS;
    case 3: return KEY_DEL;
    case 4:
    case 8: return KEY_END;
    case 5: return KEY_PGUP;
    case 6: return KEY_PGDN;
    case 23: return 0x8500;
    case 24: return 0x8600;
    default: break;
    }
    // Two runs with a gap between them: 15 gives 3Bh + 4 = 3Fh and 17 gives 40h, while 16 lies in
    // neither and gives no key.
    if (n >= 11 && n <= 15)
        return static_cast<uint16_t>((0x3B + n - 11) << 8);
    if (n >= 17 && n <= 21)
        return static_cast<uint16_t>((0x40 + n - 17) << 8);
    return 0;
}

// The low two bits of b name the button, 4, 8 and 16 are Shift, Alt and Ctrl, and 32 marks motion.
// The held buttons are kept in d, because a report names at most one of them.
host_event mouse_event(input_decoder &d, int b, int x, int y, bool release)
{
    if (b & (64 | 128))
        return key_event(0);  // wheel and extra buttons
    // Reports number the buttons left, middle, right, and 3 means none; the HOST bits put right
    // before middle.
    static constexpr uint8_t bits[4] = {HOST_LEFT, HOST_MIDDLE, HOST_RIGHT, 0};
    uint8_t bit = bits[b & 3];
    // Every report corrects the buttons held: a motion report names the one
    // held (or none), the old form's release names none.
    if (!bit)
        d.buttons = 0;
    else if (release && !(b & 32))
        d.buttons &= static_cast<uint8_t>(~bit);
    else if (!(b & 32) && (d.buttons & bit))
        d.lost_release = bit;  // pressed again: the release between was lost
    else
        d.buttons |= bit;
    host_event e{};
    e.kind = host_event::mouse;
    // Clamped before the cast to eight bits, where a column of 300 would wrap to 44.
    e.x = static_cast<uint8_t>(x < 1 ? 1 : x > 255 ? 255 : x);
    e.y = static_cast<uint8_t>(y < 1 ? 1 : y > 255 ? 255 : y);
    e.buttons = d.buttons;
    e.mods = static_cast<uint8_t>(((b & 4) ? HOST_SHIFT : 0) | ((b & 8) ? HOST_ALT : 0) | ((b & 16) ? HOST_CTRL : 0));
    return e;
}

struct csi_params {
    uint8_t prefix = 0;  // '<', '?', '>' or '=' before the numbers
    int count = 0;
    int value[4] = {0, 0, 0, 0};
};

// Empty parameters read as 0, and count is 0 only when there are no parameter bytes after the
// prefix. It stops at 4, which keeps the index inside value.
csi_params read_params(const uint8_t *p, size_t n)
{
    csi_params cp;
    size_t i = 0;
    if (n > 0 && p[0] >= '<' && p[0] <= '?')
        cp.prefix = p[i++];
    bool sub = false;  // skipping a ':' sub-parameter
    if (i < n)
        cp.count = 1;
    for (; i < n; i++) {
        if (p[i] == ';') {
            sub = false;
            if (cp.count < 4)
                cp.count++;
        } else if (p[i] == ':') {
            // Only the number before the colon counts: "97:65;5" gives 97 and 5.
            sub = true;
        } else if (p[i] >= '0' && p[i] <= '9' && !sub) {
            int &v = cp.value[cp.count - 1];
            // Stops the growth of long digit strings: the largest value reached is 999999, so the
            // int cannot overflow.
            if (v < 100000)
                v = v * 10 + (p[i] - '0');
        }
    }
    return cp;
}

host_event csi_key(input_decoder &d, const csi_params &cp, uint8_t final)
{
    const int *v = cp.value;
    // The newer mouse form, "CSI < b ; x ; y" with M for a press or motion and m for a release.
    if (cp.prefix == '<') {
        if ((final == 'M' || final == 'm') && cp.count == 3)
            return mouse_event(d, v[0], v[1], v[2], final == 'm');
        return key_event(0);
    }
    // Sequences with another prefix are terminal replies, not keys. Without this test the answer
    // "CSI ? 1 ; 2 c" would be taken for Shift+Right below.
    if (cp.prefix)
        return key_event(0);
    switch (final) {
    case '~':
        // The modifyOtherKeys form: "CSI 27 ; 5 ; 105 ~" has modifier 5, so 5 - 1 = 4 is Ctrl, and
        // character 105, 'i'.
        if (v[0] == 27 && cp.count == 3)
            return char_key(static_cast<uint32_t>(v[2]), mods_of(v[1]));
        return ext_key(tilde_key(v[0]), mods_of(v[1]));
    case '^': return ext_key(tilde_key(v[0]), HOST_CTRL);
    case '@': return ext_key(tilde_key(v[0]), HOST_CTRL | HOST_SHIFT);
    case '$': return ext_key(tilde_key(v[0]), HOST_SHIFT);
    case 'u': return char_key(static_cast<uint32_t>(v[0]), mods_of(v[1]));
    case 'Z': return key_event(KEY_SHIFT_TAB, HOST_SHIFT);
    case 'a': return key_event(KEY_UP, HOST_SHIFT);
    case 'b': return key_event(KEY_DOWN, HOST_SHIFT);
    case 'c': return key_event(KEY_RIGHT, HOST_SHIFT);
    case 'd': return key_event(KEY_LEFT, HOST_SHIFT);
    default: break;
    }
    // "CSI 1;5D" and the older "CSI 5D" both carry the modifiers.
    return ext_key(letter_key(final), mods_of(cp.count >= 2 ? v[1] : v[0]));
}

// "ESC [": parameters, intermediates, a final byte; also the Linux
// console's function keys "ESC [ [ A" and the old mouse form "ESC [ M b x y".
parse parse_csi(input_decoder &d, const uint8_t *p, size_t n, size_t *used, host_event *ev)
{
    if (n < 3)
        return parse::more;
    // Tested before the general scan, which would take the second '[' for a final byte and leave
    // the letter behind as typed text. "ESC [ [ C" gives 3Bh + 2 = 3Dh, F3.
    if (p[2] == '[') {
        if (n < 4)
            return parse::more;
        *used = 4;
        *ev = key_event(p[3] >= 'A' && p[3] <= 'E' ? static_cast<uint16_t>((0x3B + p[3] - 'A') << 8) : 0);
        return parse::done;
    }
    // The three bytes after M are raw values offset by 32 and may look like anything, so they are
    // counted and not scanned. A space and two '!' mean button 0 at cell (1, 1).
    if (p[2] == 'M') {
        if (n < 6)
            return parse::more;
        *used = 6;
        *ev = mouse_event(d, p[3] - 32, p[4] - 32, p[5] - 32, false);
        return parse::done;
    }
    size_t i = 2;
    while (i < n && p[i] >= 0x30 && p[i] <= 0x3F)
        i++;
    size_t params_end = i;
    // rxvt ends its Shift forms with '$', which is otherwise an intermediate.
    while (i < n && p[i] >= 0x20 && p[i] <= 0x2F && p[i] != '$')
        i++;
    if (i == n)
        return parse::more;
    uint8_t final = p[i];
    // The offending byte is not consumed: an Esc that interrupts a sequence starts the next one.
    if (final != '$' && (final < 0x40 || final > 0x7E)) {
        *used = i;  // broken off by another byte: drop what came before it
        *ev = key_event(0);
        return parse::done;
    }
    *used = i + 1;
    // Skips "ESC [". A sequence with intermediate bytes is no key known here, so when params_end
    // differs from i it is swallowed whole.
    const csi_params cp = read_params(p + 2, params_end - 2);
    // From the next byte on, parse_one sends everything to parse_pasted, until the closing mark.
    if (params_end == i && final == '~' && cp.prefix == 0 && cp.count == 1 && cp.value[0] == paste_start) {
        d.pasting = true;
        *ev = key_event(KEY_PASTE);
        return parse::done;
    }
    *ev = params_end == i ? csi_key(d, cp, final) : key_event(0);
    return parse::done;
}

// "ESC O", optionally modifier digits, then one final byte.
parse parse_ss3(const uint8_t *p, size_t n, size_t *used, host_event *ev)
{
    size_t i = 2;
    while (i < n && p[i] >= '0' && p[i] <= '9')
        i++;
    // "ESC O" may also be Alt+Shift+O; if nothing follows in time, decoder_expire reports it as
    // that.
    if (i == n)
        return parse::more;
    uint8_t final = p[i];
    if (final < 0x40 || final > 0x7E) {
        *used = i;
        *ev = key_event(0);
        return parse::done;
    }
    *used = i + 1;
    // Only the last digit counts: "ESC O 5 A" gives 5 - 1 = 4, Ctrl, and so the Ctrl form of Up.
    uint8_t mods = i > 2 ? mods_of(p[i - 1] - '0') : 0;
    switch (final) {
    case 'a': *ev = key_event(0x8D00, HOST_CTRL); break;  // rxvt's Ctrl forms
    case 'b': *ev = key_event(0x9100, HOST_CTRL); break;
    case 'c': *ev = key_event(KEY_CTRL_RIGHT, HOST_CTRL); break;
    case 'd': *ev = key_event(KEY_CTRL_LEFT, HOST_CTRL); break;
    case 'M': *ev = key_event(KEY_ENTER, mods); break;
    default: *ev = ext_key(letter_key(final), mods);
    }
    return parse::done;
}

parse parse_escape(input_decoder &d, const uint8_t *p, size_t n, size_t *used, host_event *ev)
{
    if (n < 2)
        return parse::more;
    if (p[1] == '[')
        return parse_csi(d, p, n, used, ev);
    if (p[1] == 'O')
        return parse_ss3(p, n, used, ev);
    // No sequence handled here begins with two Escs, so the first is a key in its own right and
    // need not wait for its delay.
    if (p[1] == ESC) {
        *used = 1;  // the second Esc starts again
        *ev = key_event(KEY_ESC);
        return parse::done;
    }
    *used = 2;
    // '[' and 'O' never get this far, having been taken as introducers above.
    if (p[1] == '\t')
        *ev = key_event(KEY_SHIFT_TAB, HOST_SHIFT);
    else if (is_letter(p[1]))
        *ev = key_event(alt_letter(p[1]), HOST_ALT | (p[1] <= 'Z' ? HOST_SHIFT : 0));
    else
        *ev = key_event(0);
    return parse::done;
}

parse parse_utf8(const uint8_t *p, size_t n, size_t *used, host_event *ev)
{
    uint8_t b = p[0];
    size_t len = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
    *used = 1;
    *ev = key_event(0);
    // The length chain yields 3 for leads F5 to FF, so they need the second test.
    if (len == 0 || b > 0xF4)
        return parse::done;
    // Keeps 5, 4 or 3 payload bits for lengths 2, 3 and 4: C3 A9 gives 3, then 3 << 6 | 29h = E9h.
    uint32_t cp = b & (0x3F >> (len - 1));
    for (size_t i = 1; i < len; i++) {
        if (i == n)
            return parse::more;
        if ((p[i] & 0xC0) != 0x80)
            return parse::done;  // drop the lead byte only
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    *used = len;
    *ev = char_key(cp, 0);
    return parse::done;
}

// Inside a paste: the closing mark ends it; every printable character is
// a pasted one; line ends, tabs, control bytes and stray Escs are dropped.
parse parse_pasted(input_decoder &d, const uint8_t *p, size_t n, size_t *used, host_event *ev)
{
    *ev = key_event(0);
    // Waits as long as the bytes match the mark. At the first difference only the Esc is dropped
    // and the rest is read as text, so a pasted "ESC [ A" arrives as the characters "[A" and not
    // as Up.
    if (p[0] == ESC) {
        const size_t mark = sizeof paste_end_mark - 1;
        for (size_t i = 1; i < mark; i++) {
            if (i == n)
                return parse::more;
            if (p[i] != static_cast<uint8_t>(paste_end_mark[i])) {
                *used = 1;
                return parse::done;
            }
        }
        *used = mark;
        d.pasting = false;
        return parse::done;
    }
    host_event c{};
    *used = 1;
    if (p[0] >= 0x80 && d.utf8) {
        if (parse_utf8(p, n, used, &c) == parse::more)
            return parse::more;
    } else {
        c = char_key(p[0], 0);
    }
    // The Shift bit that char_key adds for capitals is not passed on.
    if (c.kind == host_event::key && c.code >= 0x20 && c.code <= 0xFF && !(c.mods & HOST_CTRL))
        *ev = key_event(pasted_key(static_cast<uint8_t>(c.code)));
    return parse::done;
}

parse parse_one(input_decoder &d, const uint8_t *p, size_t n, size_t *used, host_event *ev)
{
    // Must come first: inside a paste an escape sequence must not act as a key.
    if (d.pasting)
        return parse_pasted(d, p, n, used, ev);
    if (p[0] == ESC)
        return parse_escape(d, p, n, used, ev);
    // Without UTF-8 a high byte goes to char_key as its own code point, which reads it as Latin-1.
    if (p[0] >= 0x80 && d.utf8)
        return parse_utf8(p, n, used, ev);
    *used = 1;
    *ev = char_key(p[0], 0);
    return parse::done;
}

void drain(input_decoder &d, std::vector<host_event> &out)
{
    size_t start = 0;
    // One new byte can complete several events, because a parser may consume only the front of
    // what is pending and leave the rest to be parsed again.
    while (start < d.len) {
        size_t used = 0;
        host_event ev{};
        if (parse_one(d, d.pending + start, d.len - start, &used, &ev) == parse::more)
            break;
        // With left held, a second left press leaves buttons at 1. The copy sent first has buttons
        // 0, so the program sees a release and then the press.
        if (d.lost_release) {
            // The release that was lost comes before the new press.
            host_event up = ev;
            up.buttons = static_cast<uint8_t>(up.buttons & ~d.lost_release);
            out.push_back(up);
            d.lost_release = 0;
        }
        if (ev.kind != host_event::none)
            out.push_back(ev);
        start += used;
    }
    // Moves the unfinished bytes to the front, since parsing starts at pending[0].
    d.len -= start;
    for (size_t i = 0; i < d.len; i++)
        d.pending[i] = d.pending[start + i];
}

}  // namespace

int esc_delay_from_env()
{
    const char *s = std::getenv("ESCDELAY");
    if (!s || !*s)
        return 25;
    char *end = nullptr;
    long ms = std::strtol(s, &end, 10);
    // The whole string must be a number from 0 to 1000: "100ms" stops at the 'm' and gives 25, as
    // does a value too large for long.
    return *end == '\0' && ms >= 0 && ms <= 1000 ? static_cast<int>(ms) : 25;
}

void decoder_feed(input_decoder &d, const uint8_t *bytes, size_t n, uint64_t now_ms, std::vector<host_event> &out)
{
    // Draining after each byte keeps complete sequences from piling up, so pending holds just one
    // unfinished sequence however much input comes at once.
    for (size_t i = 0; i < n; i++) {
        uint8_t b = bytes[i];
        if (d.discarding) {
            // Drops the rest of an overlong sequence, up to its final byte.
            if (b != ESC) {
                d.discarding = !(b >= 0x40 && b <= 0x7E);
                continue;
            }
            d.discarding = false;
        }
        // A sequence that fills the buffer unfinished is dropped along with this byte. Unless the
        // byte is itself a final one, the tail still to come is discarded too; otherwise it would
        // show up as typed characters.
        if (d.len == sizeof d.pending) {
            d.len = 0;
            d.discarding = b < 0x40 || b > 0x7E;
            continue;
        }
        d.pending[d.len++] = b;
        drain(d, out);
    }
    // Each feed restarts the delay, so a sequence that arrives slowly is measured from its latest
    // bytes.
    if (n)
        d.last_ms = now_ms;
}

uint64_t decoder_deadline(const input_decoder &d)
{
    // 0 means that nothing is waiting. Discarding has a deadline too, so that a final byte that
    // never comes cannot swallow later typing.
    if (d.len == 0)
        return d.discarding ? d.last_ms + static_cast<uint64_t>(d.seq_delay_ms) : 0;
    // An Esc alone is probably the key, so it has its own delay: with 25 ms and the last byte at
    // 1000 it is reported at 1025.
    bool lone_esc = d.len == 1 && d.pending[0] == ESC;
    return d.last_ms + static_cast<uint64_t>(lone_esc ? d.esc_delay_ms : d.seq_delay_ms);
}

void decoder_expire(input_decoder &d, uint64_t now_ms, std::vector<host_event> &out)
{
    if (!decoder_deadline(d) || now_ms < decoder_deadline(d))
        return;
    d.discarding = false;
    // Inside a paste nothing pending is a key.
    if (d.pasting) {
        // Only the bytes are dropped; paste mode itself stays on.
        d.len = 0;
        return;
    }
    if (d.len == 1 && d.pending[0] == ESC)
        out.push_back(key_event(KEY_ESC));
    else if (d.len == 2 && d.pending[0] == ESC && d.pending[1] == 'O')
        out.push_back(key_event(alt_letter('O'), HOST_ALT | HOST_SHIFT));
    // Any other unfinished sequence ends here without an event.
    d.len = 0;
}
