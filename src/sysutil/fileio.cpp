#include "sysutil/fileio.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

namespace {

flist *flist_head = nullptr;

bool write_all(int fd, const char *buf, ssize_t n)
{
    while (n > 0) {
        ssize_t done = write(fd, buf, static_cast<size_t>(n));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        buf += done;
        n -= done;
    }
    return true;
}

bool copy_data(int from, int to)
{
    size_t size = 16384;
    char *buf = static_cast<char *>(std::malloc(size));
    while (!buf && size > 128) {
        size /= 2;
        buf = static_cast<char *>(std::malloc(size));
    }
    if (!buf)
        return false;
    bool ok = true;
    for (;;) {
        ssize_t n = read(from, buf, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!write_all(to, buf, n)) {
            ok = false;
            break;
        }
    }
    std::free(buf);
    return ok;
}

// Copies from into a new file beside target, flushed and then renamed over
// target: an old target (or a link of that name) is replaced only by a
// complete copy, and nothing is written through a link.
bool copy_beside(int from, const std::string &target, mode_t mode)
{
    std::string temp;
    int to = create_beside(target, &temp);
    if (to < 0)
        return false;
    bool ok = copy_data(from, to) && fchmod(to, mode & 0666) == 0 && fsync(to) == 0;
    // Renamed while still open, so that its lock keeps another copy's sweep
    // away until it has its name.
    if (ok && rename(temp.c_str(), target.c_str()) != 0)
        ok = false;
    int err = errno;
    close(to);
    if (ok)
        sync_dir_of(target);
    else
        unlink(temp.c_str());
    errno = err;
    return ok;
}

// Where the directory takes no new file, an existing target of its own
// (a regular file with no other name, not a link) is written over.
bool copy_over(int from, const char *target)
{
    int to = open(target, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (to < 0)
        return false;
    struct stat st;
    bool ok = fstat(to, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && lseek(from, 0, SEEK_SET) == 0 &&
              ftruncate(to, 0) == 0 && copy_data(from, to) && fsync(to) == 0;
    int err = errno;
    if (close(to) != 0 && ok) {
        ok = false;
        err = errno;
    }
    errno = err;
    return ok;
}

bool copy_to_target(int from, const char *target, mode_t mode)
{
    errno = 0;
    if (copy_beside(from, target, mode))
        return true;
    int err = errno;
    struct stat st;
    if (!dir_refuses_files(err) || lstat(target, &st) != 0)
        return false;
    return copy_over(from, target);
}

// Wildcard match without regard to case; "*" and "?" as DOS reads them,
// and a pattern ending in ".*" also matches a name without an extension.
bool match_here(const char *p, const char *s)
{
    for (; *p; p++, s++) {
        if (*p == '*') {
            for (;; s++) {
                if (match_here(p + 1, s))
                    return true;
                if (!*s)
                    return false;
            }
        }
        if (!*s)
            return false;
        if (*p != '?' && std::tolower(static_cast<unsigned char>(*p)) != std::tolower(static_cast<unsigned char>(*s)))
            return false;
    }
    return !*s;
}

bool dos_match(const std::string &pattern, const char *name)
{
    if (pattern == "*.*" || match_here(pattern.c_str(), name))
        return true;
    size_t n = pattern.size();
    return n >= 2 && pattern.compare(n - 2, 2, ".*") == 0 && !std::strchr(name, '.') &&
           match_here(pattern.substr(0, n - 2).c_str(), name);
}

uint8_t dos_attributes(const char *name, const struct stat &st)
{
    uint8_t attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= FA_DIREC;
    else if (S_ISREG(st.st_mode))
        attr |= FA_ARCH;
    else
        attr |= FA_SYSTEM;
    if (name[0] == '.' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
        attr |= FA_HIDDEN;
    if (!(st.st_mode & S_IWUSR))
        attr |= FA_RDONLY;
    return attr;
}

// Local time in the packed DOS words, held within the years DOS can show.
void dos_time(time_t t, uint16_t *ftime, uint16_t *fdate)
{
    struct tm tm {};
    localtime_r(&t, &tm);
    int year = tm.tm_year - 80;
    if (year < 0) {
        *ftime = 0;
        *fdate = (1 << 5) | 1;
        return;
    }
    if (year > 127)
        year = 127;
    *ftime = static_cast<uint16_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
    *fdate = static_cast<uint16_t>(year << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
}

// Appends at *end and moves end on; false when memory runs out.
bool append_node(flist **&end, const ffblk &entry)
{
    flist *node = static_cast<flist *>(std::malloc(sizeof(flist)));
    if (!node)
        return false;
    node->entry = entry;
    node->next = nullptr;
    *end = node;
    end = &node->next;
    return true;
}

}  // namespace

int file_copy(const char *source, const char *target)
{
    int from = open(source, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (from < 0)
        return 0;
    // Only a regular file is copied (a pipe would wait for ever), and never
    // onto itself.
    struct stat src, dst;
    bool ok = fstat(from, &src) == 0 && S_ISREG(src.st_mode) &&
              !(stat(target, &dst) == 0 && src.st_dev == dst.st_dev && src.st_ino == dst.st_ino);
    if (ok)
        ok = copy_to_target(from, target, src.st_mode);
    int err = errno;
    close(from);
    errno = err;
    return ok;
}

char *normfspec(char *path)
{
    std::string spec = host_path(path);
    if (is_prnfile(spec.c_str())) {
        fspec_parts p = split_fspec(spec);
        std::string device = std::string(p.name) + std::string(p.ext);
        for (char &c : device)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        store_path(path, device);
        return path;
    }
    struct stat st;
    if (!spec.empty() && spec.back() != path_sep && stat(spec.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        spec += path_sep;
    fspec_parts p = split_fspec(spec);
    std::string joined =
        std::string(p.dir) + std::string(p.name.empty() ? "*" : p.name) + std::string(p.ext.empty() ? ".*" : p.ext);
    std::string full = full_path(joined);
    if (full.empty() || !store_path(path, full))
        store_path(path, joined);
    return path;
}

int trimfspec(char *path)
{
    int seps = 0;
    for (const char *p = path; *p && seps < 3; p++)
        if (*p == path_sep)
            seps++;
    std::string text(path);
    fspec_parts p = split_fspec(text);
    if (p.dir.size() <= 4 || seps < 3)
        return 0;
    size_t last = p.dir.size() >= 2 ? p.dir.rfind(path_sep, p.dir.size() - 2) : std::string_view::npos;
    if (last == std::string_view::npos)
        return 0;
    std::string shorter =
        std::string(1, path_sep) + "..." + std::string(p.dir.substr(last)) + std::string(p.name) + std::string(p.ext);
    return store_path(path, shorter) ? 1 : 0;
}

std::string fit_path(std::string_view path, int width)
{
    if (width < 0)
        width = 0;
    size_t room = static_cast<size_t>(width);
    if (path.size() <= room)
        return std::string(path);
    if (room <= 3)
        return std::string(room, '.');
    size_t start = path.size() - (room - 3);
    while (start < path.size() && (static_cast<unsigned char>(path[start]) & 0xC0) == 0x80)
        start++;
    return "..." + std::string(path.substr(start));
}

int is_prnfile(const char *path)
{
    std::string text = host_path(path);
    std::string name(split_fspec(text).name);
    if (name.empty())
        return 0;
    if (strcasecmp(name.c_str(), "PRN") == 0)
        return 1;
    for (int i = 1; i <= 3; i++) {
        char lpt[8];
        std::snprintf(lpt, sizeof lpt, "LPT%d", i);
        if (strcasecmp(name.c_str(), lpt) == 0)
            return 1;
    }
    return 0;
}

int file_exists(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0;
}

int is_sharing() { return locks_work(program_file(nullptr).c_str()); }

flist *build_flist(const char *spec, int attrib)
{
    std::string text = host_path(spec);
    fspec_parts p = split_fspec(text);
    std::string dir(p.dir), pattern = std::string(p.name) + std::string(p.ext);
    DIR *d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return flist_head;
    bool root = full_path(dir) == std::string(1, path_sep);
    uint8_t hidden_bits = FA_HIDDEN | FA_SYSTEM | FA_DIREC;
    flist **end = &flist_head;
    while (*end)
        end = &(*end)->next;
    while (dirent *e = readdir(d)) {
        bool dots = std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0;
        if ((root && dots) || !dos_match(pattern, e->d_name))
            continue;
        std::string entry_path = dir + e->d_name;
        struct stat st;
        if (stat(entry_path.c_str(), &st) != 0)
            continue;
        ffblk entry{};
        entry.ff_attrib = dos_attributes(e->d_name, st);
        if (entry.ff_attrib & hidden_bits & ~attrib)
            continue;
        dos_time(st.st_mtime, &entry.ff_ftime, &entry.ff_fdate);
        entry.ff_fsize = S_ISDIR(st.st_mode) ? 0 : static_cast<int64_t>(st.st_size);
        std::snprintf(entry.ff_name, sizeof entry.ff_name, "%s", e->d_name);
        if (!append_node(end, entry))
            break;
    }
    closedir(d);
    return flist_head;
}

void free_flist()
{
    while (flist_head) {
        flist *next = flist_head->next;
        std::free(flist_head);
        flist_head = next;
    }
}

int count_flist()
{
    int n = 0;
    for (const flist *node = flist_head; node; node = node->next)
        n++;
    return n;
}
