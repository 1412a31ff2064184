#include "platform/replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/files.h"

namespace {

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

}  // namespace

bool writable_file(const char *path, file_keeps *keeps)
{
    struct stat st;
    if (access(path, W_OK) != 0 || stat(path, &st) != 0)
        return false;
    *keeps = {uint32_t(st.st_uid), uint32_t(st.st_gid), uint32_t(st.st_mode & 07777), uint64_t(st.st_nlink)};
    return true;
}

bool keep_owner_and_mode(int fd, const file_keeps &keeps)
{
    // The permission bits are set after the owner, as a change of owner may
    // clear some.
    if (fchown(fd, uid_t(keeps.owner), gid_t(keeps.group)) != 0)
        errno = 0;
    return fchmod(fd, mode_t(keeps.mode)) == 0;
}

bool replace_file(const std::string &temp, const std::string &target)
{
    if (rename(temp.c_str(), target.c_str()) != 0)
        return false;
    sync_dir_of(target);
    return true;
}

void discard_beside(int fd, const std::string &temp)
{
    unlink(temp.c_str());
    close(fd);
}

void close_file(int fd) { close(fd); }

bool folder_takes_files(const char *folder) { return access(folder, W_OK) == 0 || !dir_refuses_files(errno); }

bool copy_file(const char *source, const char *target)
{
    int from = open(source, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (from < 0)
        return false;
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
