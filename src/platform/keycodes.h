// Key codes as the PC keyboard gives them: ordinary characters are their
// CP437 code, extended keys their scan code x 256. The input decoder makes
// them of terminal input; the keyboard buffer (ui/keybd.h) hands them on.
#pragma once

#include <cstdint>

// Key codes the screens act on.
inline constexpr uint16_t KEY_BACKSPACE = 8;
inline constexpr uint16_t KEY_TAB = 9;
inline constexpr uint16_t KEY_ENTER = 13;
inline constexpr uint16_t KEY_ESC = 27;
inline constexpr uint16_t KEY_SPACE = 32;
inline constexpr uint16_t KEY_SHIFT_TAB = 0x0F00;
inline constexpr uint16_t KEY_F1 = 0x3B00;
inline constexpr uint16_t KEY_HOME = 0x4700;
inline constexpr uint16_t KEY_UP = 0x4800;
inline constexpr uint16_t KEY_PGUP = 0x4900;
inline constexpr uint16_t KEY_LEFT = 0x4B00;
inline constexpr uint16_t KEY_RIGHT = 0x4D00;
inline constexpr uint16_t KEY_END = 0x4F00;
inline constexpr uint16_t KEY_DOWN = 0x5000;
inline constexpr uint16_t KEY_PGDN = 0x5100;
inline constexpr uint16_t KEY_INS = 0x5200;
inline constexpr uint16_t KEY_DEL = 0x5300;
inline constexpr uint16_t KEY_CTRL_LEFT = 0x7300;
inline constexpr uint16_t KEY_CTRL_RIGHT = 0x7400;
inline constexpr uint16_t KEY_CTRL_END = 0x7500;
inline constexpr uint16_t KEY_CTRL_HOME = 0x7700;
// No key: the screen took a new size while the program allowed it
// (host_allow_resize); the cells hold nothing of the new size yet.
inline constexpr uint16_t KEY_RESIZE = 0xFE00;  // a scan code no key has
// A paste began (the terminal's bracketed paste): its characters follow as
// pasted_key codes, the character with another scan code no key has.
inline constexpr uint16_t KEY_PASTE = 0xFD00;
inline constexpr uint16_t pasted_scan = 0xFC;
constexpr uint16_t pasted_key(uint8_t c) { return static_cast<uint16_t>(pasted_scan << 8 | c); }

// Scan codes of the letters A to Z; Alt with a letter gives its scan code
// x 256.
inline constexpr uint16_t kb_alt_alpha[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                              0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                              0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
