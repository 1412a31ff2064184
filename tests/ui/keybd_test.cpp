#include "ui/keybd.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/backend.h"
#include "ui/mouse.h"

namespace {

void start(bool mouse = true)
{
    host_use_headless(80, 25, false, mouse);
    mouse_init();
}

}  // namespace

TEST(Keyboard, EveryReaderGivesTheSameKeyCodes)
{
    start();
    headless_keys(std::array<uint16_t, 5>{KEY_F1, KEY_F1, KEY_F1, 'a', 0x1E00});
    EXPECT_EQ(kb_readkey(), KEY_F1);
    EXPECT_EQ(readkeyw(), KEY_F1);
    EXPECT_EQ(readkeym(), KEY_F1);
    EXPECT_EQ(readkeyw(), 'a');
    uint16_t alt_a = readkeyw();
    EXPECT_EQ(alt_a, 0x1E00);
    EXPECT_EQ(kb_isaltletter(alt_a), 0);
    EXPECT_EQ(kb_isaltletter(0x2C00), 25);
    EXPECT_EQ(kb_isaltletter('a'), -1);
    EXPECT_EQ(kb_isaltletter(KEY_F1), -1);
    EXPECT_EQ(kb_readkey(), 0);  // nothing waiting
    EXPECT_EQ(readkeym(), 0);
}

TEST(Keyboard, TerminalBytesThroughTheDecoder)
{
    start();
    headless_bytes("\x1b[1;5D\x1bOPx");
    EXPECT_EQ(readkeyw(), KEY_CTRL_LEFT);
    EXPECT_EQ(readkeyw(), KEY_F1);
    EXPECT_EQ(readkeyw(), 'x');
    // A lone Esc arrives once the Esc delay has passed, without spinning.
    headless_bytes("\x1b");
    int presents = headless_presents();
    EXPECT_EQ(readkeyw(), KEY_ESC);
    EXPECT_EQ(host_clock_ms(), 25u);
    EXPECT_LE(headless_presents() - presents, 3);
}

TEST(Keyboard, WaitingBlocksUntilInputOrTimeOut)
{
    start();
    headless_key('k', 0, 5000);
    int presents = headless_presents();
    EXPECT_EQ(readkeyw(), 'k');
    EXPECT_EQ(host_clock_ms(), 5000u);
    EXPECT_LE(headless_presents() - presents, 2);
    EXPECT_EQ(kb_wait(1000), 0);
    EXPECT_EQ(host_clock_ms(), 6000u);
    headless_key('m', 0, 300);
    EXPECT_EQ(kb_wait(1000), 1);
    EXPECT_EQ(host_clock_ms(), 6300u);
    EXPECT_EQ(kb_wait(1000), 1);  // the key still waits: at once
    EXPECT_EQ(host_clock_ms(), 6300u);
    kb_readkey();
    host_wake();  // as from a signal handler: the next wait ends at once
    EXPECT_EQ(kb_wait(-1), 0);
    EXPECT_EQ(host_clock_ms(), 6300u);
}

TEST(Keyboard, BufferHoldsFifteenKeystrokes)
{
    start();
    EXPECT_EQ(kb_stufstr("abcdefghijklmnopqrst"), 15);
    EXPECT_EQ(kb_stufc('x', 0), 0);
    EXPECT_EQ(kb_readkey(), 'a');
    EXPECT_EQ(kb_stufc(0, 0x3B), 1);
    kb_clrbuf();
    EXPECT_EQ(kb_readkey(), 0);
    // A stuffed keystroke gives its character, or its scan code when it has none.
    kb_stufc('q', 0x10);
    kb_stufc(0, 0x49);
    EXPECT_EQ(kb_readkey(), 'q');
    EXPECT_EQ(kb_readkey(), KEY_PGUP);
    // Typed keys beyond the buffer's room wait their turn and none is lost.
    for (int i = 0; i < 20; i++)
        headless_key(static_cast<uint16_t>('A' + i));
    for (int i = 0; i < 20; i++)
        EXPECT_EQ(readkeyw(), 'A' + i);
}

TEST(Keyboard, ASwitchToTheHeadlessBackendStartsAfresh)
{
    start();
    kb_stufstr("abc");
    for (int i = 0; i < 20; i++)
        headless_key('x');
    kb_service();  // the keys the full buffer has no room for wait behind it
    kb_toggle(KB_INSERT, 1);
    start();
    EXPECT_FALSE(kb_keywaiting());
    EXPECT_EQ(kb_chktoggle(KB_INSERT), 0);
}

TEST(Keyboard, EnhancedKeyboardTestConsumesWaitingKeys)
{
    start();
    kb_stufstr("xyz");
    EXPECT_EQ(kb_isextkb(), 1);
    EXPECT_EQ(kb_readkey(), 0);
    kb_stufstr("0123456789abcdef");  // full: the test keystroke finds no room
    EXPECT_EQ(kb_isextkb(), 0);
}

TEST(Keyboard, FlagBytes)
{
    start();
    EXPECT_EQ(kb_chktoggle(KB_INSERT), 0);  // Insert starts off
    headless_key(KEY_INS);
    EXPECT_EQ(readkeyw(), KEY_INS);
    EXPECT_NE(kb_chktoggle(KB_INSERT), 0);
    headless_key(KEY_INS);
    readkeyw();
    EXPECT_EQ(kb_chktoggle(KB_INSERT), 0);

    headless_key(KEY_CTRL_LEFT, HOST_CTRL);
    readkeyw();
    EXPECT_NE(kb_chktoggle(KB_CTRL), 0);
    EXPECT_NE(kb_chkshift(0), 0);  // left Ctrl
    EXPECT_EQ(kb_chktoggle(KB_ALT), 0);
    headless_key('A', HOST_SHIFT);
    readkeyw();
    EXPECT_EQ(kb_chktoggle(KB_CTRL), 0);
    EXPECT_NE(kb_chktoggle(KB_LSHIFT), 0);

    EXPECT_EQ(kb_toggle(KB_ALT, 1), 0);
    EXPECT_EQ(kb_chktoggle(KB_ALT), 0);
    EXPECT_EQ(kb_toggle(KB_CAPS, 1), 1);
    EXPECT_NE(kb_chktoggle(KB_CAPS), 0);
    EXPECT_EQ(kb_toggle(KB_CAPS, 0), 1);
    EXPECT_EQ(kb_chktoggle(KB_CAPS), 0);
    EXPECT_EQ(kb_chktoggle(9), 0);
}

TEST(Keyboard, ClicksFoldedIntoKeyCodes)
{
    start();
    struct {
        uint8_t buttons;
        uint16_t keyw, keym;
    } cases[] = {{HOST_LEFT, KEY_LCLICK, KEY_LCLICK_ENTER},
                 {HOST_RIGHT, KEY_ESC, KEY_ESC},
                 {HOST_LEFT | HOST_RIGHT, KEY_LRCLICK, 3},
                 {HOST_MIDDLE, KEY_MCLICK, 4},
                 {HOST_MIDDLE | HOST_RIGHT, 6, 6}};
    for (auto &c : cases) {
        for (bool waiting : {true, false}) {
            headless_mouse(10, 10, c.buttons);
            headless_mouse(10, 10, 0, 0, 200);
            uint64_t before = host_clock_ms();
            uint16_t got = 0;
            if (waiting)
                got = readkeyw();
            else
                while (!(got = readkeym()))
                    kb_wait(-1);
            EXPECT_EQ(got, waiting ? c.keyw : c.keym) << int(c.buttons);
            EXPECT_EQ(host_clock_ms(), before + 200);  // after the release
        }
    }
}

TEST(Keyboard, AClickWhosePressAndReleaseCameTogetherCounts)
{
    start();
    headless_bytes("\x1b[<0;4;4M\x1b[<0;4;4m");
    kb_wait(-1);
    EXPECT_EQ(any_pressed(), HOST_LEFT);  // once; then the state as it is
    EXPECT_EQ(any_pressed(), 0);
    headless_bytes("\x1b[<0;4;4M\x1b[<0;4;4m");
    kb_wait(-1);
    EXPECT_EQ(readkeym(), KEY_LCLICK_ENTER);
}

TEST(Keyboard, AKeyTypedDuringARightClickWins)
{
    start();
    headless_mouse(3, 3, HOST_RIGHT);
    headless_key('z', 0, 100);
    headless_mouse(3, 3, 0, 0, 100);
    EXPECT_EQ(readkeyw(), 'z');
    // A left click never gives way. (The key ended the wait for the right
    // button's release: the pointer's move may be told first.)
    headless_mouse(3, 3, HOST_LEFT);
    headless_key('y', 0, 100);
    headless_mouse(3, 3, 0, 0, 100);
    uint16_t key;
    while ((key = readkeyw()) == 0) {
    }
    EXPECT_EQ(key, KEY_LCLICK);
    EXPECT_EQ(readkeyw(), 'y');
}

TEST(Keyboard, MovementGivesOneZeroPerBurst)
{
    start();
    headless_mouse(5, 5, 0);
    headless_mouse(6, 5, 0);
    headless_mouse(7, 6, 0);
    headless_key('k', 0, 50);
    EXPECT_EQ(readkeyw(), 0);
    EXPECT_EQ(mousex, 7);
    EXPECT_EQ(mousey, 6);
    EXPECT_EQ(readkeyw(), 'k');
    // Reports for the same cell are no movement.
    headless_mouse(7, 6, 0);
    headless_key('j', 0, 50);
    EXPECT_EQ(readkeyw(), 'j');
}

TEST(Keyboard, WithoutMouseReportsOnlyKeysCount)
{
    start(false);
    EXPECT_EQ(mbuttons, 0);
    headless_mouse(5, 5, HOST_LEFT);
    headless_key('k', 0, 10);
    EXPECT_EQ(readkeyw(), 'k');
    EXPECT_EQ(mousex, 0);
}
