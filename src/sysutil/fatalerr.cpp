#include "sysutil/fatalerr.h"

#include <cerrno>
#include <cstring>

#include "platform/fatal.h"

const char *error_text(int err) {
  return err == invalid_format_error ? "Invalid format" : std::strerror(err);
}

void fatal_error(const char *text) { host_fatal(text); }

void fatal_perror(const char *name) { host_fatal_about(name, error_text(errno)); }
