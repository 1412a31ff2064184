// Small helpers for the widget tests: scripted keys and clicks for the
// headless screen, and reading cells back.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/backend.h"
#include "ui/conio.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/video.h"

namespace script {

// An 80 x 25 headless screen with a mouse, the menu colours, and the
// console window over the whole screen cleared in attr.
inline void fresh_screen(uint8_t attr)
{
    host_use_headless(80, 25);
    startup_menu();
    mouse_init();
    con_window(1, 1, 80, 25);
    con_textattr(attr);
    con_clrscr();
}

// Keys each delay_ms after what is scripted before them.
inline void keys(std::initializer_list<uint16_t> codes, int delay_ms = 0)
{
    for (uint16_t c : codes)
        headless_key(c, 0, delay_ms);
}

// Each character of s as a key.
inline void type(const char *s)
{
    for (; *s; ++s)
        headless_key(static_cast<uint8_t>(*s));
}

// A click at a cell: the press, then the release, each delay_ms after what
// came before, so that readers see the button held.
inline void click(int x, int y, uint8_t button = HOST_LEFT, int delay_ms = 10)
{
    headless_mouse(x, y, button, 0, delay_ms);
    headless_mouse(x, y, 0, 0, delay_ms);
}

inline std::string text(int x, int y, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>(getcharxy(x + i, y));
    return s;
}

inline uint8_t attr(int x, int y) { return SCR_vid_address[((y - 1) * SCR_max_cols + (x - 1)) * 2 + 1]; }

}  // namespace script
