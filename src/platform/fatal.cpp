#include "platform/fatal.h"

#include <cstdio>
#include <cstdlib>

void host_fatal(const char *text) {
  std::fprintf(stderr, "\n\a%s\n", text);
  std::exit(1);
}

void host_fatal_about(const char *name, const char *text) {
  std::fprintf(stderr, "\n\a%s: %s\n", name, text);
  std::exit(1);
}
