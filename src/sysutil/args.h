// The command-line switch test.
#pragma once

// 1 when the first two characters of arg are "/" or "-" followed by ch,
// without regard to case; longer words that start so match too.
int chksw(const char *arg, int ch);
