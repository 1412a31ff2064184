// Keyboard input as one stream of 16-bit key codes (platform/keycodes.h),
// mouse clicks folded in by readkeyw and readkeym. Keys pass through an
// emulated BIOS keyboard buffer of 15 keystrokes; flag bytes keep the lock,
// Insert and shift states.
#pragma once

#include <cstdint>
#include <string>

#include "platform/keycodes.h"

// Codes readkeyw and readkeym make of mouse clicks.
inline constexpr uint16_t KEY_LCLICK = 0xFF01;        // readkeyw: left button
inline constexpr uint16_t KEY_LRCLICK = 0xFF03;       // readkeyw: left and right
inline constexpr uint16_t KEY_MCLICK = 0xFF04;        // readkeyw: middle button
inline constexpr uint16_t KEY_LCLICK_ENTER = 0xFF0D;  // readkeym: left button

// Bits of the first flag byte (kb_chktoggle, kb_toggle).
inline constexpr int KB_RSHIFT = 0, KB_LSHIFT = 1, KB_CTRL = 2, KB_ALT = 3;
inline constexpr int KB_SCROLL = 4, KB_NUM = 5, KB_CAPS = 6, KB_INSERT = 7;

// The next key code without waiting; 0 when none is waiting. Keyboard only.
uint16_t kb_readkey();
// Waits for a key, a mouse click (FF01h left, FF03h left and right, FF04h
// middle, 27 right) or a mouse movement (0, once the movement has stopped).
uint16_t readkeyw();
// As kb_readkey, but a mouse click (after its release) gives FF0Dh for the
// left button, 27 for the right one and the button mask otherwise.
uint16_t readkeym();

// Pastes (KEY_PASTE and the characters after it) are taken while taken is
// set, by the field being edited: the readers then give KEY_PASTE for the
// characters of a paste that have come, and kb_pasted_text tells them.
// Otherwise a paste is dropped with one tone as it begins.
void kb_take_pastes(bool taken);
std::string kb_pasted_text();

// 1 when a key is waiting in the keyboard buffer.
bool kb_keywaiting();
// 1 at once when a key is waiting or input has just arrived; otherwise
// presents the screen and blocks until a key or a mouse report arrives or
// timeout_ms passes (-1: no limit): 1 when something arrived, 0 on
// time-out. Loops that poll kb_readkey or readkeym wait here between polls.
int kb_wait(int timeout_ms);

// 0-25 for an Alt+letter key (A = 0), -1 otherwise.
int kb_isaltletter(uint16_t key);
// First and second flag byte AND (1 << bit).
int kb_chktoggle(int bit);
int kb_chkshift(int bit);
// Sets (on != 0) or clears a lock or Insert state, bits 4-7 only; 1 when
// done, 0 for another bit.
int kb_toggle(int bit, uint8_t on);
// Discards every waiting key.
void kb_clrbuf();
// Stores one keystroke (scan code high, character low) in the keyboard
// buffer; 1 when stored, 0 when the buffer is full.
int kb_stufc(uint8_t ch, uint8_t scan);
// Stuffs each character of s with scan code 0; the number stored.
int kb_stufstr(const char *s);
// 1 when the keyboard offers the enhanced services (waiting keys are consumed).
int kb_isextkb();

// Moves what input has arrived into the keyboard buffer and the mouse state
// without waiting; the number of events taken. The readers call it; so does
// every mouse service.
int kb_service();
// Sets the Shift, Ctrl and Alt bits of the flag bytes from event modifiers.
void kb_set_shift_state(uint8_t mods);
// Resets the buffer and the flag bytes (Insert off), as at start-up; every
// switch to the headless backend does it too.
void kb_reset();
