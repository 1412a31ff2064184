#include "gamedata/store.h"
#include "shell/foldermenu.h"
#include "shell/mainloop.h"
#include "shell/startup.h"
#include "sysutil/co_info.h"

int main(int argc, char **argv)
{
    startup_country();
    // The game being edited, for the whole run of the program.
    static record_store store;
    int selector = parse_args(store, argc, argv);
    init_screen(store);
    choose_found_folder(store, selector);
    return main_loop(store, selector);
}
