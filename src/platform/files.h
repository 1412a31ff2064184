// Host file services that stand in for the DOS ones: host paths (the user's
// backslashes read as separators, full paths without changing letter case),
// game files found without regard to case, and deny-write sharing as an
// advisory lock.
#pragma once

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Bytes of every path buffer: the host's longest path and its terminator.
inline constexpr int path_size = PATH_MAX;

inline constexpr char path_sep = '/';

// Copies text into a path buffer of path_size bytes when it has at most
// longest characters; false, with the buffer unchanged, when it has more.
bool store_path(char *buf, std::string_view text, size_t longest = path_size - 1);

// The typed path in host form: every backslash becomes the separator.
std::string host_path(std::string_view typed);

// A path's directory (with its final separator, empty when there is none),
// name and extension (with its dot). A leading dot belongs to the name: on
// the host it marks a hidden file.
struct fspec_parts {
    std::string_view dir, name, ext;
};
fspec_parts split_fspec(std::string_view path);

// An absolute path with "." and ".." resolved and repeated separators
// folded, relative to the current directory; letter case is kept and a
// trailing separator stays. Empty when the current directory is unknown.
std::string full_path(std::string_view path);

// The path of the entry of directory dir (which ends in the separator or is
// empty for the current directory) whose name equals name without regard to
// case; an exact match wins. When there is none, dir followed by name.
std::string find_nocase(std::string_view dir, std::string_view name);

// Whether a and b are the same name without regard to the case of their
// ASCII letters, as the DOS file system compares names.
bool equal_nocase(std::string_view a, std::string_view b);

// The backup of path: its extension replaced by BAK in the case of the
// extension's letters (SOLDIER.DAT -> SOLDIER.BAK, soldier.dat ->
// soldier.bak), or an existing backup of that name in another case.
std::string backup_name(std::string_view path);

// Opens path as fopen does and takes an advisory lock on it that other
// programs honouring such locks see as deny-write: exclusive when the mode
// writes, shared otherwise. Null with errno file_in_use_error when another
// program holds the file locked; where the file system has no locks the file opens
// unlocked. Game files are read and written in place, never created: the
// mode is "rb" or "r+b". Only a regular file opens: anything else (a named
// pipe, a device, a directory) counts as missing, errno ENOENT.
FILE *open_deny_write(const char *path, const char *mode);
// The errno of a file that another program holds locked.
inline constexpr int file_in_use_error = EWOULDBLOCK;

// Why open_deny_write cannot open path for reading, for the user to read
// after the file's name: "does not exist", "is not a regular file", "is in
// use by another program" or "cannot be read: " and the system's reason.
std::string why_not_opened(const char *path);

// A new, empty file beside path, named "." + path's name + ".XXXXXX", made
// with O_EXCL (so never through a link) and mode 0600, open for reading and
// writing and locked exclusively while it stays open; its path in *temp. -1
// with errno set when none can be made.
int create_beside(const std::string &path, std::string *temp);

// What tells one file from another, and a change to it that a program
// makes in the ordinary way: where it lies, its size and when it changed.
struct file_identity {
    uint64_t device, inode;
    int64_t size;
    int64_t changed_sec, changed_nsec;
    bool operator==(const file_identity &) const = default;
};
// The identity of the file open as f, or of the one at path (its link
// followed); false when it cannot be had.
bool identity_of(FILE *f, file_identity *id);
bool identity_of(const char *path, file_identity *id);
// Gives the file open at fd the time of change id holds: a file whose
// bytes were put back as they were is then the file it was.
void put_back_change_time(int fd, const file_identity &id);

// The whole file open at fd, read from its start; false when it cannot be
// read.
bool read_whole(int fd, std::vector<uint8_t> *bytes);

// n bytes of data written over the start of the file open at fd, with one
// write where the system allows; true when all of them were written and
// reached the disk. *written (when given) tells how many were written.
bool write_whole(int fd, const uint8_t *data, size_t n, size_t *written = nullptr);

// Removes from dir (ending in the separator) the regular files create_beside
// made for any of names (matched without regard to case) that were last
// changed before the program started and that no program holds locked:
// what a save cut short left behind. Those of a save running now are
// locked by it, or newer. Returns how many were removed.
int remove_stale_beside(const std::string &dir, const std::vector<std::string> &names);

// Makes a write past the file size limit fail with EFBIG, as on a full
// disk, instead of ending the program in the middle of a save.
void fail_writes_past_size_limit();

// 1 when errno tells that a directory takes no new file.
int dir_refuses_files(int err);

// Puts the names of the directory of path on the disk (after a rename).
void sync_dir_of(const std::string &path);

// 1 when advisory locks work on the file system of path.
int locks_work(const char *path);

// The file of the running program (argv0 when the host cannot tell).
std::string program_file(const char *argv0);

// The user's configuration directory ($XDG_CONFIG_HOME, else ~/.config),
// ending in the separator; empty when neither is known.
std::string config_dir();

// The user's home directory ($HOME when it is an absolute path), ending in
// the separator; empty when it is not known.
std::string home_dir();

// The names of the entries of directory dir ("." and ".." left out), in
// byte order; empty when dir cannot be read.
std::vector<std::string> dir_entries(std::string_view dir);

// Whether path names a directory, symbolic links followed.
bool is_directory(std::string_view path);

// The size in bytes of the file at path, -1 when it has no status.
long long file_length(std::string_view path);

// path with every symbolic link, "." and ".." resolved; path itself when
// it does not exist.
std::string real_path(std::string_view path);
