#include "sysutil/fatalerr.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char *error_text(int err) {
  return err == invalid_format_error ? "Invalid format" : std::strerror(err);
}

void fatal_error(const char *text) {
  std::fprintf(stderr, "\n\a%s\n", text);
  std::exit(1);
}

void fatal_perror(const char *name) {
  const char *text = error_text(errno);
  std::fprintf(stderr, "\n\a%s: %s\n", name, text);
  std::exit(1);
}
