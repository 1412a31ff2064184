/*
 * Adds texts for the program's own two error numbers to those of strerror and passes messages to
 * the host layer to end the program.
 */
#include "sysutil/fatalerr.h"

#include <cerrno>
#include <cstring>

#include "platform/fatal.h"

const char *error_text(int err)
{
    if (err == invalid_format_error)
        return "Invalid format";
    if (err == other_game_error)
        return "Saved game of the other game";
    return std::strerror(err);
}

void fatal_error(const char *text) { host_fatal(text); }

void fatal_perror(const char *name) { host_fatal_about(name, error_text(errno)); }
