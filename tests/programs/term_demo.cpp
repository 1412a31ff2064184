// A small full-screen program for the end-to-end tests of the terminal
// layer: shows the last key code, the movements and the mouse state, and ends in the way
// its keys ask (q normally, f with a fatal error, s with a crash).
#include <csignal>
#include <cstdio>

#include "platform/backend.h"
#include "sysutil/fatalerr.h"
#include "ui/cursor.h"
#include "ui/keybd.h"
#include "ui/mouse.h"
#include "ui/video.h"

namespace {

void show(uint8_t row, const char *text)
{
    char line[81];
    std::snprintf(line, sizeof line, "%-40s", text);
    putstrxy(line, 0x07, 1, row);
}

}  // namespace

int main()
{
    reinit_video();
    host_take_terminal();
    video_clear();
    putstrxy("ready", 0x1E, 1, 1);
    putstrxy("\xC9\xCD\xBB \xB0\xB1\xB2 \xFB \xF1 \x10", 0x1F, 1, 2);
    putcharxy('Z', 0x07, SCR_max_cols, SCR_max_rows);  // the last cell never scrolls
    cursor(4);
    mouse_init();
    char text[80];
    for (int keys = 0, moves = 0;;) {
        uint16_t k = readkeyw();
        if (k)
            std::snprintf(text, sizeof text, "key=%04X count=%d", k, ++keys);
        else
            std::snprintf(text, sizeof text, "moves=%d", ++moves);
        show(k ? 4 : 7, text);
        std::snprintf(text,
                      sizeof text,
                      "mouse=%d,%d buttons=%d shift=%d ctrl=%d alt=%d",
                      mousex,
                      mousey,
                      mbuttons,
                      mouse_shift != 0,
                      mouse_ctrl != 0,
                      mouse_alt != 0);
        show(5, text);
        std::snprintf(text, sizeof text, "insert=%d", kb_chktoggle(KB_INSERT) != 0);
        show(6, text);
        if (k == 'q')
            break;
        if (k == 'f')
            fatal_error("demo fatal error");
        if (k == 's')
            std::raise(SIGSEGV);
        if (k == 'e')
            std::fprintf(stderr, "kept message\n");
        if (k == 'b')
            errtone();
    }
    host_give_back_terminal();
    return 0;
}
