// Small helpers for the widget tests: scripted keys and clicks for the
// headless screen, and reading cells back.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/backend.h"
#include "ui/video.h"

namespace script {

inline void keys(std::initializer_list<uint16_t> codes) {
  for (uint16_t c : codes) headless_key(c);
}

// Each character of s as a key.
inline void type(const char *s) {
  for (; *s; ++s) headless_key(static_cast<uint8_t>(*s));
}

// A click at a cell: the press, then the release, each a moment after what
// came before, so that readers see the button held.
inline void click(int x, int y, uint8_t button = HOST_LEFT) {
  headless_mouse(x, y, button, 0, 10);
  headless_mouse(x, y, 0, 0, 10);
}

inline std::string text(int x, int y, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(getcharxy(x + i, y));
  return s;
}

inline uint8_t attr(int x, int y) {
  return SCR_vid_address[((y - 1) * SCR_max_cols + (x - 1)) * 2 + 1];
}

}  // namespace script
