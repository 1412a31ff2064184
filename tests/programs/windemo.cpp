// A window drawn by the library on the real terminal, for the end-to-end
// test: a shaded background, a framed window with a centred title, a shadow
// and a line of text, shown until a key is pressed; then the terminal is
// given back as it was.
#include "ui/conio.h"
#include "ui/keybd.h"
#include "ui/screen.h"
#include "ui/video.h"

int main()
{
    if (save_screen() == nullptr)
        return 1;
    for (int y = 1; y <= SCR_max_rows; ++y)
        for (int x = 1; x <= SCR_max_cols; ++x)
            putcharxy(176, 0x13, x, y);

    // 40 x 8, centred, double frame, yellow on blue.
    windim w;
    int x0 = SCR_max_cols / 2 - 19, y0 = SCR_max_rows / 2 - 3;
    init_windim(&w, {x0, y0, x0 + 39, y0 + 7, 4, 0x1E, 0x1F, 1, -1});
    int status;
    saved_video *bg = create_window("Window demo", WIN_SAVE, &status, &w);
    if (bg == nullptr) {
        restore_screen();
        return 1;
    }
    con_gotoxy(3, 2);
    con_printf("Screen %d x %d", SCR_max_cols, SCR_max_rows);
    con_gotoxy(3, 4);
    con_puts("Press a key to close.");
    while (kb_readkey() == 0)
        kb_wait(-1);

    restore_video(bg);
    restore_screen();
    return 0;
}
