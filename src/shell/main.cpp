#include "shell/foldermenu.h"
#include "shell/mainloop.h"
#include "shell/startup.h"
#include "sysutil/co_info.h"

int main(int argc, char **argv)
{
    startup_country();
    int selector = parse_args(argc, argv);
    init_screen();
    choose_found_folder(selector);
    return main_loop(selector);
}
