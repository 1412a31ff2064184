// A form with a text, a number and a pick-list field, then an input box, in
// a real terminal for the end-to-end test of the widgets; prints what they
// returned once the terminal is given back.
#include <cstdio>

#include "ui/conio.h"
#include "ui/cursor.h"
#include "ui/forms.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/video.h"

int main()
{
    save_screen();
    startup_menu();
    mouse_init();
    cursor(4);
    con_textattr(0x17);
    con_clrscr();

    const char *bases[] = {"Alpha", "Beta", "Gamma"};
    char name[16] = "Bob", age[4] = "30", base[9] = "Alpha";
    char *values[] = {name, age, base};
    dlg_field fields[3]{};
    fields[0] = {"&Name", {}};
    fields[0].field.flags = EF_PRINT;
    fields[0].field.width = 15;
    fields[1] = {"&Age", {}};
    fields[1].field.flags = EF_NUMBER | EF_NOMINUS | EF_RANGE;
    fields[1].field.width = 3;
    fields[1].field.min = 1;
    fields[1].field.max = 99;
    fields[2] = {"&Base", {}};
    fields[2].field.flags = EF_PICKLIST;
    fields[2].field.width = 8;
    fields[2].field.list = bases;
    fields[2].field.list_count = 3;
    for (int i = 0; i < 3; ++i) {
        fields[i].field.col = 2;
        fields[i].field.row = static_cast<uint8_t>(i + 1);
    }
    windim w{};
    init_windim(&w, {5, 3, 0, 0, 1, 0x1F, 0x1E, 1, -1});
    form_dialog dlg;
    int form = dlg_textentry(dlg, &w, " Demo ", fields, values, 3, 0);

    char text[11] = "old";
    edit_field box{};
    box.flags = EF_PRINT;
    box.buffer = text;
    box.width = 10;
    windim bw{};
    init_windim(&bw, {10, 12, 0, 0, 1, 0x1F, 0x1E, 1, 1, -1});
    int boxed = input_box("New name:", " Box ", &box, &bw);

    restore_screen();
    std::printf("form=%d name=%s age=%s base=%s box=%d text=%s\n", form, name, age, base, boxed, text);
    return 0;
}
