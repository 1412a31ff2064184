// Ending the program on an error the host layer cannot go on from: a message
// on standard error after a newline and a bell, then exit code 1 (exit
// routines run, so the terminal is given back first). The program's own
// fatal errors (sysutil/fatalerr.h) end this way too.
#pragma once

// Writes "\n\a<text>\n" to standard error and exits with code 1.
[[noreturn]] void host_fatal(const char *text);

// Writes "\n\a<name>: <text>\n" to standard error and exits with code 1.
[[noreturn]] void host_fatal_about(const char *name, const char *text);
