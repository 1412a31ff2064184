// Host services of a save: a file replaced by a new version of it in one
// step (its owner and permission bits kept), the backup copy made before,
// and whether the game's folder takes new files at all.
#pragma once

#include <cstdint>
#include <string>

// What a new version of a file takes over from the file it replaces.
struct file_keeps {
    uint32_t owner, group, mode;
    uint64_t names;  // how many names (hard links) the file has
};

// What a new version of path keeps, when the program may write path; false
// with errno set when it may not or path has no status.
bool writable_file(const char *path, file_keeps *keeps);

// Gives the file open at fd the permission bits of keeps, and its owner
// where the process may give a file away; false with errno set when the
// bits cannot be set.
bool keep_owner_and_mode(int fd, const file_keeps &keeps);

// Puts the new file temp in target's place in one step and its name on the
// disk; false with errno set, temp left as it is, when it cannot.
bool replace_file(const std::string &temp, const std::string &target);

// Removes the new file temp, open at fd, that is not to take a place.
void discard_beside(int fd, const std::string &temp);

// Ends the program's use of the file open at fd, and so its lock.
void close_file(int fd);

// False when folder refuses new files (no permission to write, or a file
// system mounted read-only).
bool folder_takes_files(const char *folder);

// Copies source (a regular file) to target through a buffer of whatever
// memory is left; false with errno set on failure. The copy is made beside
// target and renamed over it once complete, so a failed copy leaves an old
// target as it was and a link named target is replaced, not written
// through. Where the directory takes no new file, an existing target that
// is a regular file with no other name is written over instead.
bool copy_file(const char *source, const char *target);
