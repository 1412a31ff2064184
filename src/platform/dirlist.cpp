/*
 * Walks a directory once, screening names through one callback before a stat is spent on them and
 * handing the rest to a second callback that can stop the walk.
 */
#include "platform/dirlist.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string>

void list_dir(std::string_view dir, const std::function<bool(const char *name)> &wanted,
              const std::function<bool(const dir_entry &entry)> &take)
{
    std::string prefix(dir);
    DIR *d = opendir(prefix.empty() ? "." : prefix.c_str());
    if (!d)
        return;
    while (dirent *e = readdir(d)) {
        if (!wanted(e->d_name))
            continue;
        struct stat st;
        // A link whose target is gone fails here and is left out.
        if (stat((prefix + e->d_name).c_str(), &st) != 0)
            continue;
        dir_entry entry{
            e->d_name, S_ISDIR(st.st_mode), S_ISREG(st.st_mode), (st.st_mode & S_IWUSR) != 0, int64_t(st.st_size), {}};
        localtime_r(&st.st_mtime, &entry.changed);
        if (!take(entry))
            break;
    }
    closedir(d);
}
