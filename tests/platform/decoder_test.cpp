#include "platform/decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/keycodes.h"

namespace {

std::vector<host_event> feed(input_decoder &d, const std::string &bytes, uint64_t at)
{
    std::vector<host_event> out;
    decoder_feed(d, reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), at, out);
    return out;
}

// The key codes the bytes give once every delay has passed.
std::vector<uint16_t> keys(const std::string &bytes, bool utf8 = true)
{
    input_decoder d;
    d.utf8 = utf8;
    std::vector<host_event> events = feed(d, bytes, 1000);
    decoder_expire(d, 5000, events);
    std::vector<uint16_t> codes;
    for (const host_event &e : events)
        if (e.kind == host_event::key)
            codes.push_back(e.code);
    return codes;
}

using codes = std::vector<uint16_t>;

}  // namespace

TEST(Decoder, CharactersAndControlKeys)
{
    EXPECT_EQ(keys("aZ1 "), (codes{'a', 'Z', '1', ' '}));
    EXPECT_EQ(keys("\r\n\x7f\x08\t"), (codes{13, 13, 8, 8, 9}));
    EXPECT_EQ(keys("\x03"), codes{3});  // Ctrl-C is a key, not a signal
    EXPECT_EQ(keys(std::string("\0", 1)), codes{});
    EXPECT_EQ(keys("é╔±"), (codes{0x82, 0xC9, 0xF1}));
    EXPECT_EQ(keys("€x"), codes{'x'});            // not in CP437: refused, nothing else lost
    EXPECT_EQ(keys("\xff\x80y"), codes{'y'});     // broken UTF-8 is dropped
    EXPECT_EQ(keys("\xe9", false), codes{0x82});  // Latin-1 without UTF-8
}

TEST(Decoder, KeysOfEachTerminal)
{
    struct {
        const char *terminal, *bytes;
        uint16_t code;
    } cases[] = {{"xterm", "\x1bOP", KEY_F1},
                 {"xterm", "\x1b[1;2P", KEY_F1},
                 {"xterm", "\x1b[A", KEY_UP},
                 {"xterm", "\x1bOB", KEY_DOWN},
                 {"xterm", "\x1b[C", KEY_RIGHT},
                 {"xterm", "\x1b[D", KEY_LEFT},
                 {"xterm", "\x1b[H", KEY_HOME},
                 {"xterm", "\x1b[F", KEY_END},
                 {"xterm", "\x1bOH", KEY_HOME},
                 {"xterm", "\x1bOF", KEY_END},
                 {"xterm", "\x1b[2~", KEY_INS},
                 {"xterm", "\x1b[3~", KEY_DEL},
                 {"xterm", "\x1b[5~", KEY_PGUP},
                 {"xterm", "\x1b[6~", KEY_PGDN},
                 {"xterm", "\x1b[1;5D", KEY_CTRL_LEFT},
                 {"xterm", "\x1b[1;5C", KEY_CTRL_RIGHT},
                 {"xterm", "\x1b[1;5H", KEY_CTRL_HOME},
                 {"xterm", "\x1b[1;5F", KEY_CTRL_END},
                 {"xterm", "\x1b[Z", KEY_SHIFT_TAB},
                 {"xterm", "\x1b[27;3;97~", 0x1E00},
                 {"xterm", "\x1b[1;2A", KEY_UP},
                 {"kitty", "\x1b[122;3u", 0x2C00},
                 {"VTE", "\x1b[1;3D", KEY_LEFT},
                 {"VTE", "\x1b[3;5~", KEY_DEL},
                 {"rxvt", "\x1b[11~", KEY_F1},
                 {"rxvt", "\x1b[7~", KEY_HOME},
                 {"rxvt", "\x1b[8~", KEY_END},
                 {"rxvt", "\x1bOd", KEY_CTRL_LEFT},
                 {"rxvt", "\x1bOc", KEY_CTRL_RIGHT},
                 {"rxvt", "\x1b[7^", KEY_CTRL_HOME},
                 {"rxvt", "\x1b[8^", KEY_CTRL_END},
                 {"rxvt", "\x1b[7$", KEY_HOME},
                 {"rxvt", "\x1b[c", KEY_RIGHT},
                 {"tmux", "\x1b[1~", KEY_HOME},
                 {"tmux", "\x1b[4~", KEY_END},
                 {"tmux", "\x1b[7;5~", KEY_CTRL_HOME},
                 {"tmux", "\x1b[8;5~", KEY_CTRL_END},
                 {"linux", "\x1b[[A", KEY_F1},
                 {"linux", "\x1b[[E", 0x3F00},
                 {"linux", "\x1b\t", KEY_SHIFT_TAB},
                 {"putty", "\x1b[11~", KEY_F1},
                 {"putty", "\x1b[4~", KEY_END},
                 {"putty", "\x1bOD", KEY_LEFT},
                 {"any",
                  "\x1b"
                  "a",
                  0x1E00},
                 {"any", "\x1bZ", 0x2C00},
                 {"any", "\x1b[24~", 0x8600}};
    for (auto &c : cases)
        EXPECT_EQ(keys(c.bytes), codes{c.code}) << c.terminal << " " << c.bytes + 1;
}

TEST(Decoder, EscapeTiming)
{
    input_decoder d;
    d.esc_delay_ms = 25;
    EXPECT_TRUE(feed(d, "\x1b", 100).empty());
    EXPECT_EQ(decoder_deadline(d), 125u);
    std::vector<host_event> out;
    decoder_expire(d, 124, out);
    EXPECT_TRUE(out.empty());
    decoder_expire(d, 125, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, KEY_ESC);
    EXPECT_EQ(decoder_deadline(d), 0u);

    // A sequence split by the connection waits the longer delay.
    EXPECT_TRUE(feed(d, "\x1b", 200).empty());
    EXPECT_TRUE(feed(d, "[", 220).empty());
    EXPECT_EQ(decoder_deadline(d), 320u);
    decoder_expire(d, 260, out);
    out = feed(d, "A", 260);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].code, KEY_UP);

    // Esc Esc: the first is Esc, the second starts again.
    EXPECT_EQ(keys("\x1b\x1b[B"), (codes{KEY_ESC, KEY_DOWN}));
    EXPECT_EQ(keys("\x1b\x1b"), (codes{KEY_ESC, KEY_ESC}));
    // Esc O left alone is Alt+O.
    EXPECT_EQ(keys("\x1bO"), codes{0x1800});
}

TEST(Decoder, EscDelayFromTheEnvironment)
{
    setenv("ESCDELAY", "10", 1);
    EXPECT_EQ(esc_delay_from_env(), 10);
    setenv("ESCDELAY", "junk", 1);
    EXPECT_EQ(esc_delay_from_env(), 25);
    unsetenv("ESCDELAY");
    EXPECT_EQ(esc_delay_from_env(), 25);
}

TEST(Decoder, UnknownSequencesAreDroppedWhole)
{
    EXPECT_EQ(keys("\x1b[99~x"), codes{'x'});
    EXPECT_EQ(keys("\x1b[?1;2cx"), codes{'x'});      // a device attributes answer
    EXPECT_EQ(keys("\x1b[201~y"), codes{'y'});       // a paste's end outside a paste
    EXPECT_EQ(keys("\x1b[1;2"), codes{});            // unfinished, then the delay
    EXPECT_EQ(keys("\x1b[1\x1b[A"), codes{KEY_UP});  // broken off by a new one
    EXPECT_EQ(keys("\x1b"
                   "1"),
              codes{});
    EXPECT_EQ(keys("\x1b[<64;10;5Mz"), codes{'z'});  // the wheel
    // A sequence too long to hold is still dropped to its end.
    EXPECT_EQ(keys("\x1b[" + std::string(100, ';') + "mq"), codes{'q'});
}

TEST(Decoder, MouseReports)
{
    input_decoder d;
    auto one = [&](const std::string &bytes) {
        std::vector<host_event> out = feed(d, bytes, 0);
        EXPECT_EQ(out.size(), 1u) << bytes.substr(1);
        return out.empty() ? host_event{} : out[0];
    };
    host_event e = one("\x1b[<0;10;5M");  // left press
    EXPECT_EQ(e.kind, host_event::mouse);
    EXPECT_EQ(e.x, 10);
    EXPECT_EQ(e.y, 5);
    EXPECT_EQ(e.buttons, HOST_LEFT);
    e = one("\x1b[<32;11;5M");  // dragging with the left button
    EXPECT_EQ(e.buttons, HOST_LEFT);
    EXPECT_EQ(e.x, 11);
    e = one("\x1b[<0;11;5m");  // release
    EXPECT_EQ(e.buttons, 0);
    e = one("\x1b[<18;3;4M");  // right press with Ctrl
    EXPECT_EQ(e.buttons, HOST_RIGHT);
    EXPECT_EQ(e.mods, HOST_CTRL);
    e = one("\x1b[<35;4;4M");  // a motion without buttons: the lost release mended
    EXPECT_EQ(e.buttons, 0);
    e = one("\x1b[<1;4;4M");
    EXPECT_EQ(e.buttons, HOST_MIDDLE);
    e = one("\x1b[<1;4;4m");
    EXPECT_EQ(e.buttons, 0);
    e = one("\x1b[<12;300;4m");  // Shift and Alt, clipped to the largest screen
    EXPECT_EQ(e.mods, HOST_SHIFT | HOST_ALT);
    EXPECT_EQ(e.buttons, 0);
    EXPECT_EQ(e.x, 255);
    // The old form: button + 32, column + 32, row + 32; 3 is a release.
    e = one("\x1b[M !%");
    EXPECT_EQ(e.buttons, HOST_LEFT);
    EXPECT_EQ(e.x, 1);
    EXPECT_EQ(e.y, 5);
    e = one("\x1b[M#!%");
    EXPECT_EQ(e.buttons, 0);
    // A button pressed again while held: its release was lost, and comes
    // before the new press.
    for (const char *press : {"\x1b[<0;2;2M", "\x1b[M \"\""}) {
        one(press);
        std::vector<host_event> again = feed(d, press, 0);
        ASSERT_EQ(again.size(), 2u) << press + 1;
        EXPECT_EQ(again[0].buttons, 0) << press + 1;
        EXPECT_EQ(again[1].buttons, HOST_LEFT) << press + 1;
        one("\x1b[<0;2;2m");
    }
}

TEST(Decoder, ABracketedPasteIsTextNotKeys)
{
    // Line ends, tabs, control bytes and Escs inside are dropped, the rest
    // of a key's sequence is text; what follows the closing mark is keys.
    const codes after = {KEY_PASTE,
                         pasted_key('d'),
                         pasted_key('1'),
                         pasted_key(' '),
                         pasted_key(0x82),
                         pasted_key('O'),
                         pasted_key('P'),
                         pasted_key('.'),
                         pasted_key('A'),
                         'd'};
    EXPECT_EQ(keys("\x1b[200~d\r\n1\t \x03\x7f\xc3\xa9\x1b\x1bOP.\x1b"
                   "A\x1b[201~d"),
              after);
    // The closing mark split across reads, and a stray Esc left at the end
    // of a read, are no Esc key.
    input_decoder d;
    std::vector<host_event> events = feed(d, "\x1b[200~x\x1b", 1000);
    decoder_expire(d, 5000, events);
    for (const std::string part : {"\x1b[2", "01", "~\x1b"}) {
        std::vector<host_event> more = feed(d, part, 6000);
        events.insert(events.end(), more.begin(), more.end());
    }
    decoder_expire(d, 9000, events);
    codes got;
    for (const host_event &e : events)
        got.push_back(e.code);
    EXPECT_EQ(got, (codes{KEY_PASTE, pasted_key('x'), KEY_ESC}));
}
