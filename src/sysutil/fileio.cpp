/*
 * Path and directory helpers that work on the caller's buffers and on one shared list of entries.
 * A path is brought into host form, split into directory, name and extension, and joined again
 * from the parts that are wanted. build_flist filters entries, translates them to DOS attributes
 * and times, and appends them to the shared list, so several calls gather several patterns.
 * free_flist has to run before a new list is begun.
 */
#include "sysutil/fileio.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/dirlist.h"
#include "platform/replace.h"

namespace {

// Head of the one directory list; its nodes belong to this code and are released by free_flist.
flist *flist_head = nullptr;

// Wildcard match without regard to case; "*" and "?" as DOS reads them,
// and a pattern ending in ".*" also matches a name without an extension.
bool match_here(const char *p, const char *s)
{
    for (; *p; p++, s++) {
        if (*p == '*') {
            for (;; s++) {
                // The rest of the pattern is tried at every remaining position, the end of the
                // name included, so a star can also stand for nothing.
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
    // With "READ*.*" the name "README" fails the plain match, then matches "READ*" once the ".*"
    // is cut off.
    size_t n = pattern.size();
    return n >= 2 && pattern.compare(n - 2, 2, ".*") == 0 && !std::strchr(name, '.') &&
           match_here(pattern.substr(0, n - 2).c_str(), name);
}

uint8_t dos_attributes(const dir_entry &e)
{
    const char *name = e.name;
    uint8_t attr = 0;
    if (e.directory)
        attr |= FA_DIREC;
    else if (e.regular)
        attr |= FA_ARCH;
    else
        attr |= FA_SYSTEM;
    // The entries "." and ".." start with a dot but are not hidden.
    if (name[0] == '.' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
        attr |= FA_HIDDEN;
    if (!e.owner_writes)
        attr |= FA_RDONLY;
    return attr;
}

// Local time in the packed DOS words, held within the years DOS can show.
void dos_time(const std::tm &tm, uint16_t *ftime, uint16_t *fdate)
{
    // tm_year counts from 1900 and DOS from 1980. Earlier times become midnight on 1 January 1980.
    int year = tm.tm_year - 80;
    if (year < 0) {
        *ftime = 0;
        *fdate = (1 << 5) | 1;
        return;
    }
    // The year has seven bits, so 2107 is the last one that fits.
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
    // end now points at the new node's own link, so the next append needs no walk through the
    // list.
    end = &node->next;
    return true;
}

}  // namespace

int file_copy(const char *source, const char *target) { return copy_file(source, target); }

char *normfspec(char *path)
{
    std::string spec = host_path(path);
    // A printer name loses its directory and is stored in capitals: "lpt1" becomes "LPT1". It must
    // not reach the steps below, which would make a file path of it.
    if (is_prnfile(spec.c_str())) {
        fspec_parts p = split_fspec(spec);
        std::string device = std::string(p.name) + std::string(p.ext);
        for (char &c : device)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        store_path(path, device);
        return path;
    }
    // Without the separator the directory's last part would be taken for a file name, and no "*"
    // would be filled in.
    if (!spec.empty() && spec.back() != path_sep && is_directory(spec))
        spec += path_sep;
    fspec_parts p = split_fspec(spec);
    std::string joined =
        std::string(p.dir) + std::string(p.name.empty() ? "*" : p.name) + std::string(p.ext.empty() ? ".*" : p.ext);
    std::string full = full_path(joined);
    // When no full path can be formed or stored, the joined parts are stored as they are.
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
    // A path with fewer than three separators, or a directory part of four characters or less,
    // would gain nothing from the dots.
    if (p.dir.size() <= 4 || seps < 3)
        return 0;
    // The search starts before the trailing separator and finds the one that opens the last
    // directory: "/home/user/games/a.dat" becomes "/.../games/a.dat".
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
    // With three cells or fewer there is room for dots alone.
    if (room <= 3)
        return std::string(room, '.');
    // For 20 bytes and a width of 10, start is 13, and the last seven bytes follow the dots.
    size_t start = path.size() - (room - 3);
    // UTF-8 continuation bytes are skipped, which can make the result shorter than the width.
    while (start < path.size() && (static_cast<unsigned char>(path[start]) & 0xC0) == 0x80)
        start++;
    return "..." + std::string(path.substr(start));
}

int is_prnfile(const char *path)
{
    std::string text = host_path(path);
    // The extension is not looked at, so "prn.txt" counts as a printer too.
    std::string name(split_fspec(text).name);
    if (name.empty())
        return 0;
    if (equal_nocase(name, "PRN"))
        return 1;
    for (int i = 1; i <= 3; i++) {
        char lpt[8];
        std::snprintf(lpt, sizeof lpt, "LPT%d", i);
        if (equal_nocase(name, lpt))
            return 1;
    }
    return 0;
}

int file_exists(const char *path) { return file_length(path) >= 0; }

int is_sharing() { return locks_work(program_file(nullptr).c_str()); }

flist *build_flist(const char *spec, int attrib)
{
    std::string text = host_path(spec);
    fspec_parts p = split_fspec(text);
    std::string dir(p.dir), pattern = std::string(p.name) + std::string(p.ext);
    // The root has no parent to go up to, so "." and ".." are left out there.
    bool root = full_path(dir) == std::string(1, path_sep);
    // Only these bits can keep an entry out; read-only and archive do not matter.
    uint8_t hidden_bits = FA_HIDDEN | FA_SYSTEM | FA_DIREC;
    flist **end = &flist_head;
    while (*end)
        end = &(*end)->next;
    auto wanted = [&](const char *name) {
        bool dots = std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
        return !(root && dots) && dos_match(pattern, name);
    };
    auto take = [&](const dir_entry &e) {
        ffblk entry{};
        entry.ff_attrib = dos_attributes(e);
        // A hidden directory needs both FA_HIDDEN and FA_DIREC in attrib. True is returned for an
        // entry passed over, since false is kept for running out of memory.
        if (entry.ff_attrib & hidden_bits & ~attrib)
            return true;
        dos_time(e.changed, &entry.ff_ftime, &entry.ff_fdate);
        entry.ff_fsize = e.directory ? 0 : e.size;
        std::snprintf(entry.ff_name, sizeof entry.ff_name, "%s", e.name);
        return append_node(end, entry);
    };
    list_dir(dir, wanted, take);
    return flist_head;
}

void free_flist()
{
    while (flist_head) {
        // The link is read before its node is freed.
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
