/*
 * Wraps the POSIX file calls in services for paths, case-blind lookup, locking and saving. The
 * path functions work on text alone, apart from those that must ask the system where something
 * lies. Saving rests on advisory locks: a temporary file is locked from its making until it is
 * closed, and the sweep for leftovers takes the same kind of lock to tell an abandoned file from
 * one in use. Locks belong to the open file, so closing the descriptor gives them up.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

bool store_path(char *buf, std::string_view text, size_t longest)
{
    // The second test keeps room for the terminator even when a caller passes a longest beyond the
    // buffer.
    if (text.size() > longest || text.size() >= static_cast<size_t>(path_size))
        return false;
    std::memcpy(buf, text.data(), text.size());
    buf[text.size()] = '\0';
    return true;
}

std::string host_path(std::string_view typed)
{
    std::string path(typed);
    for (char &c : path)
        if (c == '\\')
            c = path_sep;
    return path;
}

// The parts are views into path, so its text must outlive them. "a/b.tar.gz" gives "a/", "b.tar"
// and ".gz"; ".profile" is all name, since a dot at position 0 starts no extension, and neither
// does the last dot of "..".
fspec_parts split_fspec(std::string_view path)
{
    size_t slash = path.rfind(path_sep);
    size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    std::string_view file = path.substr(start);
    size_t dot = file.rfind('.');
    if (dot == 0 || dot == std::string_view::npos || file == "..")
        dot = file.size();
    return {path.substr(0, start), file.substr(0, dot), file.substr(dot)};
}

// Works on the text only and never asks whether the parts exist, so ".." after a symbolic link
// drops the link's name, not a level of its target. "/a/./b//../c/" becomes "/a/c/", and a ".." at
// the root has nothing to drop.
std::string full_path(std::string_view path)
{
    std::string whole;
    if (path.empty() || path[0] != path_sep) {
        char cwd[path_size];
        if (!getcwd(cwd, sizeof cwd))
            return {};
        whole = cwd;
        whole += path_sep;
    }
    whole += path;

    // The parts point into whole, which must not change until out is built.
    std::vector<std::string_view> parts;
    std::string_view rest(whole);
    while (!rest.empty()) {
        size_t end = rest.find(path_sep);
        std::string_view part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (std::string_view part : parts) {
        out += path_sep;
        out += part;
    }
    // Covers the root, where no part is left, as well as a trailing separator.
    if (out.empty() || whole.back() == path_sep)
        out += path_sep;
    return out;
}

bool equal_nocase(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string find_nocase(std::string_view dir, std::string_view name)
{
    std::string exact = std::string(dir) + std::string(name);
    struct stat st;
    // The link itself is asked for, not its target, so a dangling link still counts as an exact
    // match.
    if (lstat(exact.c_str(), &st) == 0)
        return exact;
    DIR *d = opendir(dir.empty() ? "." : std::string(dir).c_str());
    if (!d)
        return exact;
    // Of several names that differ only in case, the first in byte order
    // wins, so that the choice does not depend on the directory's order.
    std::string best;
    while (dirent *e = readdir(d)) {
        if (equal_nocase(e->d_name, name) && (best.empty() || best > e->d_name))
            best = e->d_name;
    }
    closedir(d);
    return best.empty() ? exact : std::string(dir) + best;
}

// The case is taken letter by letter: "x.Da" gives "x.Bak", the K following the last letter "a". A
// character that is not a lower-case letter, such as a digit, leaves its place in upper case, and
// so does a missing extension.
std::string backup_name(std::string_view path)
{
    fspec_parts p = split_fspec(path);
    std::string_view ext = p.ext.empty() ? p.ext : p.ext.substr(1);

    std::string bak = "BAK";
    for (size_t i = 0; i < bak.size(); i++) {
        // Each letter follows the case of the extension's letter in its place
        // (the last one past the extension's end).
        size_t at = ext.empty() ? 0 : std::min(i, ext.size() - 1);
        if (!ext.empty() && std::islower(static_cast<unsigned char>(ext[at])))
            bak[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(bak[i])));
    }
    return find_nocase(p.dir, std::string(p.name) + "." + bak);
}

FILE *open_deny_write(const char *path, const char *mode)
{
    bool writes = std::strpbrk(mode, "wa+") != nullptr;
    // Opened without waiting (a named pipe would block until a writer comes)
    // and kept only when it is a regular file.
    int fd = open(path, (writes ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    // Waiting is switched back on once the file is known to be regular, because only the opening
    // had to return at once.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        errno = ENOENT;
        return nullptr;
    }
    FILE *f = fdopen(fd, mode);
    if (!f) {
        // close may change errno, so the reason fdopen gave is kept across it.
        int err = errno;
        close(fd);
        errno = err;
        return nullptr;
    }
    // Only a lock held elsewhere refuses the file; any other failure of flock lets it open without
    // a lock. LOCK_NB makes a held lock fail at once instead of waiting for its owner.
    if (flock(fileno(f), (writes ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        fclose(f);
        // Set after fclose, which could overwrite it.
        errno = file_in_use_error;
        return nullptr;
    }
    return f;
}

// The checks run from the outside in: open_deny_write reports a pipe or directory as missing, so
// existence and kind must be settled by stat before its errno can be trusted to mean anything
// else.
std::string why_not_opened(const char *path)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return errno == ENOENT ? "does not exist" : std::string("cannot be read: ") + std::strerror(errno);
    if (!S_ISREG(st.st_mode))
        return "is not a regular file";
    FILE *f = open_deny_write(path, "rb");
    // The file opens now, so whatever stopped the caller is no longer to be seen and no closer
    // reason can be given.
    if (f) {
        fclose(f);
        return "cannot be read";
    }
    return errno == file_in_use_error ? "is in use by another program"
                                      : std::string("cannot be read: ") + std::strerror(errno);
}

int create_beside(const std::string &path, std::string *temp)
{
    size_t slash = path.rfind(path_sep);
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    *temp = path.substr(0, start) + "." + path.substr(start) + ".XXXXXX";
    // mkostemp writes the chosen letters over the X's in *temp, so "dir/A.DAT" may yield
    // "dir/.A.DAT.x1Y2z3". made_beside recognises exactly this shape; the two must change
    // together.
    int fd = mkostemp(temp->data(), O_CLOEXEC);
    // Locked while it is open, so that another copy's sweep leaves it alone;
    // where the file system has no locks, the sweep goes by its age.
    if (fd >= 0)
        flock(fd, LOCK_EX | LOCK_NB);
    return fd;
}

namespace {

file_identity identity_from(const struct stat &st)
{
    return {uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

}  // namespace

bool identity_of(FILE *f, file_identity *id)
{
    struct stat st;
    if (fstat(fileno(f), &st) != 0)
        return false;
    *id = identity_from(st);
    return true;
}

bool identity_of(const char *path, file_identity *id)
{
    struct stat st;
    if (stat(path, &st) != 0)
        return false;
    *id = identity_from(st);
    return true;
}

void put_back_change_time(int fd, const file_identity &id)
{
    // UTIME_OMIT leaves the time of last access as it is.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(id.changed_sec), long(id.changed_nsec)}};
    futimens(fd, times);
}

// The size is taken once at the start: bytes added later are not read, and a file that shrinks
// meanwhile ends in a read of 0 bytes and so in false. pread leaves the file position where it
// was.
bool read_whole(int fd, std::vector<uint8_t> *bytes)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return false;
    bytes->assign(static_cast<size_t>(st.st_size), 0);
    size_t got = 0;
    while (got < bytes->size()) {
        ssize_t n = pread(fd, bytes->data() + got, bytes->size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// Writes at explicit offsets, so the file position does not matter, and never shortens the file:
// old bytes past n stay. A short write goes on from where it stopped, and *written is set on
// failure too, so the caller can tell how much of the old content is gone.
bool write_whole(int fd, const uint8_t *data, size_t n, size_t *written)
{
    size_t done = 0;
    bool ok = true;
    while (ok && done < n) {
        ssize_t w = pwrite(fd, data + done, n - done, static_cast<off_t>(done));
        if (w < 0 && errno == EINTR)
            continue;
        ok = w > 0;
        if (ok)
            done += static_cast<size_t>(w);
    }
    if (written)
        *written = done;
    return ok && fsync(fd) == 0;
}

namespace {

// Taken during start-up, in whole seconds; a file changed in that same second does not count as
// older and stays.
const time_t program_start = std::time(nullptr);

// 1 when entry is "." + one of names + "." + the six letters or digits that
// create_beside adds.
bool made_beside(const char *entry, const std::vector<std::string> &names)
{
    size_t n = std::strlen(entry);
    // Nine is the shortest possible: two dots, a name of one character and six more. In
    // ".A.DAT.x1Y2z3", 13 long, the second dot stands at 6 and the middle is the 5 characters
    // "A.DAT".
    if (n < 9 || entry[0] != '.' || entry[n - 7] != '.')
        return false;
    for (size_t i = n - 6; i < n; i++)
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    std::string middle(entry + 1, n - 8);
    for (const std::string &name : names)
        if (equal_nocase(middle, name))
            return true;
    return false;
}

// Removes the temporary file at path when no running program owns it: it
// is a regular file, older than this program and not locked by its maker.
bool remove_if_stale(const std::string &path)
{
    // A symbolic link is refused instead of followed, and a named pipe cannot hold up the sweep.
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    // The lock is tried last, so files ruled out by kind or age are never locked, even briefly.
    // Only a lock held elsewhere speaks against removal; on a file system without locks the age
    // alone decides.
    bool stale = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < program_start &&
                 !(flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK);
    // Removed while this lock is held, so that no save can take it up meanwhile.
    bool removed = stale && unlink(path.c_str()) == 0;
    close(fd);
    return removed;
}

}  // namespace

int remove_stale_beside(const std::string &dir, const std::vector<std::string> &names)
{
    DIR *d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return 0;
    int removed = 0;
    while (dirent *e = readdir(d)) {
        if (!made_beside(e->d_name, names))
            continue;
        if (remove_if_stale(dir + e->d_name))
            removed++;
    }
    closedir(d);
    return removed;
}

void fail_writes_past_size_limit() { signal(SIGXFSZ, SIG_IGN); }

int dir_refuses_files(int err) { return err == EACCES || err == EPERM || err == EROFS; }

// A rename changes the directory, not the file, so syncing the file alone would not make the new
// name last through a crash. The sync is an extra: when the directory cannot be opened, nothing is
// reported.
void sync_dir_of(const std::string &path)
{
    size_t slash = path.rfind(path_sep);
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

int locks_work(const char *path)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    // A refusal because another program holds the lock also proves that locks work. Closing the
    // descriptor drops the lock taken for the trial.
    int ok = flock(fd, LOCK_SH | LOCK_NB) == 0 || errno == EWOULDBLOCK;
    close(fd);
    return ok;
}

std::string program_file(const char *argv0)
{
    char exe[path_size];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    // readlink adds no terminator, so the length has to come from its result.
    if (n > 0)
        return std::string(exe, static_cast<size_t>(n));
    return argv0 ? argv0 : "";
}

std::string config_dir()
{
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over, as the XDG base directory standard asks, and HOME
    // is tried next.
    if (xdg && xdg[0] == path_sep)
        return std::string(xdg) + path_sep;
    const char *home = std::getenv("HOME");
    if (home && home[0])
        return std::string(home) + path_sep + ".config" + path_sep;
    return {};
}

std::string home_dir()
{
    const char *home = std::getenv("HOME");
    if (!home || home[0] != path_sep)
        return {};
    std::string dir(home);
    // Keeps a HOME of "/" from becoming "//".
    if (dir.back() != path_sep)
        dir += path_sep;
    return dir;
}

std::vector<std::string> dir_entries(std::string_view dir)
{
    std::vector<std::string> names;
    DIR *d = opendir(dir.empty() ? "." : std::string(dir).c_str());
    if (!d)
        return names;
    while (dirent *e = readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.emplace_back(e->d_name);
    closedir(d);
    // readdir promises no order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool is_directory(std::string_view path)
{
    struct stat st;
    return stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

long long file_length(std::string_view path)
{
    struct stat st;
    if (stat(std::string(path).c_str(), &st) != 0)
        return -1;
    return static_cast<long long>(st.st_size);
}

std::string real_path(std::string_view path)
{
    // Given a null buffer, realpath allocates the result with malloc, so it must be released with
    // free.
    char *resolved = realpath(std::string(path).c_str(), nullptr);
    if (!resolved)
        return std::string(path);
    std::string out(resolved);
    std::free(resolved);
    return out;
}
