// File utilities: copying with whatever buffer memory is left, normalising a
// typed path or pattern into a full path, shortening a path for display,
// printer device names, file tests and the directory list of the file picker.
// Path buffers hold path_size bytes (platform/files.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"

// Directory entry attributes, as DOS numbers them.
inline constexpr uint8_t FA_RDONLY = 0x01;
inline constexpr uint8_t FA_HIDDEN = 0x02;
inline constexpr uint8_t FA_SYSTEM = 0x04;
inline constexpr uint8_t FA_LABEL = 0x08;
inline constexpr uint8_t FA_DIREC = 0x10;
inline constexpr uint8_t FA_ARCH = 0x20;

// One directory entry as a directory search delivers it. Read-only means
// the owner's write permission is off; names starting with "." are hidden; regular
// files carry the archive bit; other kinds of entry are system entries.
struct ffblk {
    uint8_t ff_attrib;
    uint16_t ff_ftime;  // DOS packed: hours 15-11, minutes 10-5, seconds/2 4-0
    uint16_t ff_fdate;  // DOS packed: years since 1980 15-9, month 8-5, day 4-0
    int64_t ff_fsize;
    char ff_name[256];
};

// A node of the directory list.
struct flist {
    ffblk entry;
    flist *next;
};

// Copies source (a regular file) to target; 1 on success, errno set on
// failure. The copy is made beside target and renamed over it once complete,
// so a failed copy leaves an old target as it was and a link named target
// is replaced, not written through. Where the directory takes no new file,
// an existing target that is a regular file with no other name is written
// over instead.
int file_copy(const char *source, const char *target);

// Rewrites the typed path in path (a path_size buffer) as a full
// path with a name and an extension ("*" and ".*" when missing); a directory
// gains a trailing separator first. Returns path.
char *normfspec(char *path);

// Replaces all directories but the last by "..." for display; 1 when path
// was shortened in place.
int trimfspec(char *path);

// path as it fits width screen cells: whole when it fits, else "..."
// followed by its end, so that the last directories stay visible (a
// multi-byte character is never cut in two).
std::string fit_path(std::string_view path, int width);

// 1 when the file-name part of path is PRN or LPT1 to LPT3, in any case.
int is_prnfile(const char *path);

// 1 when a status query on path succeeds.
int file_exists(const char *path);

// 1 when deny-write sharing (advisory locking) works for the program's file.
int is_sharing();

// Appends the entries matching spec (a directory and a pattern with "*" and
// "?", matched without regard to case) whose hidden, system and directory
// bits are all in attrib; returns the head of the list.
flist *build_flist(const char *spec, int attrib);
void free_flist();
int count_flist();
