// String utilities shared by the UI library and the editors: the '&' hot-key
// markers of labels, numbers with country separators, insertion and deletion
// inside a string, stripping of white space and quotes.
//
// All routines work on zero-terminated byte strings in the caller's memory,
// except expand and idecimal, which return their own static buffer (each
// call overwrites the previous result).
#pragma once

#include <cstdint>

// The '&' that marks the hot key of a label ("S&ave" marks 'a'), or null.
// A pair "&&" stands for one literal '&' and marks nothing; only the first
// marker counts.
const char *ofst_amptok(const char *s);
char *ofst_amptok(char *s);

// Removes every marker in place ("&&" becomes "&"); returns the hot-key
// character in the changed string, or null when there was no marker.
char *del_amptok(char *s);

// A new heap copy of s (release it with free) with the markers removed.
// When hot is given it receives the hot-key character in the copy, or the
// copy's first character when there is no marker. Null for a null string
// or when memory runs out.
char *strip_amptok(const char *s, char **hot);

// Removes count characters from position pos; null (and s unchanged) when
// pos + count exceeds the length or s is null.
char *strdel(char *s, int pos, int count);

// Inserts s into buf before position pos (0 <= pos < strlen(buf)); null and
// nothing changed otherwise. buf must have room for both.
char *strins(char *buf, const char *s, int pos);

// Leading and trailing white space removed in place.
char *strip_whitespace(char *s);
// Every white-space character removed in place; s may be null.
char *strip_all_whitespace(char *s);
// "'text'" or "\"text\"": closes off the last quote in place and returns the
// text after the first; anything else is returned unchanged.
char *strip_quotes(char *s);

// The greatest length among the first count strings (null entries count 0).
int max_strlen(const char *const *strs, int count);

// value in decimal with a separator between groups of three digits: the
// first character of sep, or the country's thousands separator when sep is
// null or empty. No separator is written when that character is empty.
char *expand(int64_t value, const char *sep);

// value formatted with fmt, a trusted format of exactly one floating-point
// conversion ("%.2f"); the first '.' of the result becomes the first
// character of point, or the country's decimal separator when point is null
// or empty. Null when fmt is not such a format or the result does not fit.
char *idecimal(float value, const char *fmt, const char *point);

// Reads one line from the console into buf with the console's line input:
// buf[0] is set to n + 1, buf[1] receives the number of characters read and
// the text (at most n characters, zero-terminated) starts at buf[2], so buf
// holds n + 3 bytes. Returns the text.
char *get_string(char *buf, int n);
