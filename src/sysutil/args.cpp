/*
 * Matches a switch by its first letter; a null argument or a lone dash matches nothing.
 */
#include "sysutil/args.h"

#include <cctype>

int chksw(const char *arg, int ch)
{
    if (!arg || (arg[0] != '/' && arg[0] != '-') || !arg[1])
        return 0;
    auto lower = [](int c) { return std::tolower(static_cast<unsigned char>(c)); };
    return lower(arg[1]) == lower(ch);
}
