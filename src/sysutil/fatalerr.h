// Ending the program on an error: a message on standard error after a
// newline and a bell, then exit code 1 (exit routines run). The host layer's
// host_fatal (platform/fatal.h) does the ending; this adds the texts of the
// error numbers.
#pragma once

// errno value for a file of the wrong size or layout, which the host's
// error numbers have no text for.
inline constexpr int invalid_format_error = 0x4000;
// errno value for a saved game of the other game of the series.
inline constexpr int other_game_error = 0x4001;

// The message text of an errno value, the two above included.
const char *error_text(int err);

// Writes "\n\a<text>\n" to standard error and exits with code 1.
[[noreturn]] void fatal_error(const char *text);

// Writes "\n\a<name>: <text of errno>\n" to standard error and exits with
// code 1.
[[noreturn]] void fatal_perror(const char *name);
