// Ending the program on an error the host layer cannot go on from: a message
// on standard error after a newline and a bell, then exit code 1 (exit
// routines run, so the terminal is given back first). The program's own
// fatal errors (sysutil/fatalerr.h) end this way too.
#pragma once

#include <string>
#include <string_view>

// Text from outside the program (a path, a name read from a file) as it may
// go to standard error: every control character (00h-1Fh, 7Fh and the C1
// controls) becomes a visible stand-in, the CP437 picture of a control byte
// (in UTF-8 when the locale is, else its ASCII stand-in) and "?" for a C1
// control, so that nothing in it acts on the terminal.
std::string visible_text(std::string_view text);

// Writes "\n\a<text>\n" to standard error and exits with code 1.
[[noreturn]] void host_fatal(const char *text);

// Writes "\n\a<name>: <text>\n" to standard error and exits with code 1;
// name (a path, as a rule) is shown as visible_text.
[[noreturn]] void host_fatal_about(const char *name, const char *text);
