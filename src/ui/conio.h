// The console text window: a rectangle of the screen that plain and
// formatted console output is written into, with a window-relative cursor
// and a current text attribute. Windows, message boxes and the write-back
// messages write through it; it draws with ui/video.h and reads lines from
// the keyboard buffer (ui/keybd.h).
//
// Screen coordinates are 1-based (column, row); the cursor is relative to the
// window, (1, 1) being its top-left cell. Until con_window is called the
// window is the whole screen and the attribute 07h (light grey on black).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// In text written with con_puts, con_putmsg and con_printf, the byte DLE
// (10h) shows the byte after it as its CP437 character, even a control
// byte or DLE itself; con_glyphs marks text from outside so.
inline constexpr char con_glyph_escape = '\x10';

// Text from outside (a path, a name read from a file) marked so that the
// console shows every byte of it as its character: a line feed, carriage
// return, backspace or bell in it is shown, not acted on.
std::string con_glyphs(std::string_view text);
// The cells text takes on a line: a marked byte counts once.
int con_text_width(const char *s);

// Sets the window to columns left..right, rows top..bottom of the screen and
// puts the cursor at its first cell. A rectangle that is empty or leaves the
// screen is ignored.
void con_window(int left, int top, int right, int bottom);
// The window's edges in screen coordinates.
int con_win_left();
int con_win_top();
int con_win_right();
int con_win_bottom();

// Moves the cursor to (x, y) of the window; a position outside it is ignored.
void con_gotoxy(int x, int y);
int con_wherex();
int con_wherey();

void con_textattr(uint8_t attr);
uint8_t con_getattr();

// Fills the window with spaces in the text attribute, cursor to (1, 1).
void con_clrscr();
// Fills from the cursor to the end of its row; the cursor stays.
void con_clreol();

// Writes one character at the cursor and advances it. Line feed moves one
// row down in the same column, carriage return to the first column,
// backspace one column left (not past the first), bell sounds the tone.
// Output wraps at the window's right edge and scrolls the window up by a
// row when it passes the bottom. Every other byte is shown as its CP437
// character.
void con_putch(int c);
// While paging is on, output that would scroll rows off the window before
// they could be read first waits at "-- More --" on the bottom row for a
// key. Turning it on or off starts the count afresh.
void con_page(bool on);
// Writes a string literally, as con_putch does each character.
void con_puts(const char *s);
// Writes a box text: the pair "%%" shows as one '%', everything else
// (a lone '%' too) as con_puts shows it. The text is never a format.
void con_putmsg(const char *s);
// Formatted output with a trusted format and explicit arguments; the result
// is written literally. Returns the number of characters written.
int con_printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// Line input at the cursor: buf[0] holds the room for the line including its
// end (at most buf[0] - 1 characters are read); the characters typed are
// echoed, Backspace removes the last one, Enter ends. buf[1] receives the
// count and the zero-terminated text starts at buf[2]. Returns the text.
char *con_gets(char *buf);
