// A pop-up menu, or with the argument "bar" a pull-down menu bar, to be
// worked in a real terminal. The last result is shown on the top row
// ("result=N"); Esc in the pop-up, or q on the bar, ends the program.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ui/cursor.h"
#include "ui/keybd.h"
#include "ui/menu.h"
#include "ui/menubar.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/video.h"

namespace {

// The number is padded to six places, so a shorter result wipes the digits of a longer one: -1
// after 1024 leaves no stray 24.
void show_result(int result, int row)
{
    char line[41];
    std::snprintf(line, sizeof line, "result=%-6d", result);
    putstrxy(line, 0x07, 2, row);
}

void fill_background()
{
    for (int y = 1; y <= SCR_max_rows; ++y)
        for (int x = 1; x <= SCR_max_cols; ++x)
            putcharxy(176, 0x13, x, y);
}

void run_popup()
{
    fill_background();
    // A double-line frame for the menu's top corners to join.
    windim frame;
    init_windim(&frame, {5, 2, 60, 4, 4, 0x1E, 0x13, 0, -1});
    draw_box("Frame", &frame);
    const char *const texts[] = {"&Open", "<separator>", "Save &As ...", "&Wrap lines", "&Print", "E&xit"};
    const char *const tips[] = {
        "Open a file", "", "Save under another name", "Wrap long lines", "Print the file", "Leave"};
    int result = 0;
    do {
        // popup takes writable strings, so the literals are copied. The pointers are taken after
        // copies is filled, since a growing vector could move its strings.
        std::vector<std::string> copies(std::begin(texts), std::end(texts));
        std::vector<char *> items;
        for (std::string &s : copies)
            items.push_back(s.data());
        // Runs parallel to texts, separator included: index 3 is "Wrap lines", index 4 "Print".
        uint8_t flags[] = {0, 0, 0, MI_CHECKED, MI_DISABLED, 0};
        windim w;
        init_windim(&w, {12, 4, 0, 0, 1, 0x1E, 0x13, 1, -1});
        result = popup(items.data(), static_cast<int>(items.size()), "&Demo", &w, tips, flags);
        show_result(result, 1);
    } while (result != MENU_ESC);
}

void run_bar()
{
    char names[][8] = {"&File", "&Edit", "&Help"};
    char items[][16] = {"&New", "&Open ...", "<separator>", "E&xit", "&Undo", "&Copy", "&Paste", "&About ..."};
    // The eight texts are shared out as four, three and one, with as many asterisks as the menu
    // has items.
    pd_menu_def defs[3] = {{names[0], "****", {items[0], items[1], items[2], items[3]}},
                           {names[1], "***", {items[4], items[5], items[6]}},
                           {names[2], "*", {items[7]}}};
    uint8_t flags[3 * PD_STRIDE] = {};
    // Each menu owns PD_STRIDE flags, so this is item 2 of menu 1, "Paste".
    flags[PD_STRIDE + 2] = MI_DISABLED;
    static menu_frame bar[3];
    windim w;
    init_windim(&w, {0, 0, 0, 0, 1, -1});
    int r = make_pdmenu(bar, defs, 3, flags, nullptr, &w);
    show_result(r, MENU_user_y0 + 1);
    for (;;) {
        uint16_t key = 0;
        r = pdmenu(bar, &key);
        if (key == 'q')
            break;
        // Nothing was chosen and no key came, so sleep until input instead of spinning.
        if (r == MENU_NOSEL && key == 0) {
            kb_wait(-1);
            continue;
        }
        // A menu still pulled down is taken off the screen before the result is drawn.
        if (curr_frame)
            restore_pdvideo(curr_frame);
        show_result(r, MENU_user_y0 + 1);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    // The end of main undoes these steps in reverse order.
    save_screen();
    cursor(4);
    mouse_init();
    if (argc > 1 && std::strcmp(argv[1], "bar") == 0)
        run_bar();
    else
        run_popup();
    mouse_deinit();
    cursor(5);
    restore_screen();
    return 0;
}
