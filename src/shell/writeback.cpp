#include "shell/writeback.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "gamedata/store.h"
#include "platform/files.h"
#include "shell/startup.h"
#include "sysutil/fatalerr.h"
#include "sysutil/fileio.h"
#include "ui/conio.h"
#include "ui/cursor.h"
#include "ui/dialogs.h"
#include "ui/keybd.h"

int unattended = 0;

namespace {

int make_backups = 0;

void clear_change_flags() {
  for (game_file &f : store.files) f.changed = 0;
}

// The next key, mouse movements skipped.
uint16_t next_key() {
  uint16_t key;
  while ((key = readkeyw()) == 0) {
  }
  return key;
}

// Widest path a report shows on a line of its own.
constexpr int report_path_width = 70;

// A failure of the write-back, for the user to see: lines in an error box,
// or on the standard error stream when nobody is there to close one.
void report(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string &line : lines) {
    if (!text.empty()) text += unattended ? "\n" : "\n\r";
    text += unattended ? line : " " + box_literal(line) + " ";
  }
  if (unattended)
    std::fprintf(stderr, "\n%s\n", text.c_str());
  else
    dispbox(text.c_str(), DISPBOX_ERROR, err_ba, err_wa);
}

std::string shown_path(const std::string &path) { return unattended ? path : fit_path(path, report_path_width); }

std::string reason(int err) { return std::string("(") + error_text(err) + ")"; }

// The whole file through its open stream, the one the store reads and
// locks.
bool read_whole(int index, std::vector<uint8_t> *bytes) {
  FILE *f = store.files[index].stream;
  bytes->clear();
  bool ok = std::fseek(f, 0, SEEK_SET) == 0;
  uint8_t buf[4096];
  size_t n;
  while (ok && (n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes->insert(bytes->end(), buf, buf + n);
  return ok && !std::ferror(f);
}

// Set when records of the file being saved lay past its end: a file is
// never made longer, so they are left out, and the user is told.
bool records_left_out = false;

// Writes the in-memory copy of index into f, which holds the file's bytes
// as read, through to the disk.
bool write_records_to(int index, FILE *f) {
  records_left_out = !write_game_file_to(index, f);
  return !std::ferror(f) && std::fflush(f) == 0 && fsync(fileno(f)) == 0;
}

// A new file beside path: its bytes as read with the records written over
// them, flushed to the disk, with path's permissions (and owner where
// allowed), then renamed over path. -1 when the directory takes no new
// file (errno set), 0 on another failure (errno set, nothing changed), 1
// when path was replaced.
int replace_file(int index, const std::string &path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return 0;
  std::vector<uint8_t> bytes;
  if (!read_whole(index, &bytes)) return 0;
  size_t slash = path.rfind(path_sep);
  std::string dir = path.substr(0, slash + 1);
  std::string temp = dir + "." + path.substr(slash + 1) + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return errno == EACCES || errno == EPERM || errno == EROFS ? -1 : 0;
  FILE *f = fdopen(fd, "w+b");
  if (!f) {
    int err = errno;
    close(fd);
    unlink(temp.c_str());
    errno = err;
    return 0;
  }
  // Flushed first: the store's writer measures the file before it writes.
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
            write_records_to(index, f);
  // The owner is kept where the process may give the file away; the
  // permission bits always (set after, as a change of owner may clear some).
  if (ok && fchown(fd, st.st_uid, st.st_gid) != 0) errno = 0;
  if (ok) ok = fchmod(fd, st.st_mode & 07777) == 0;
  int err = errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    errno = err;
    return 0;
  }
  // The new name must reach the disk too.
  int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return 1;
}

// Writes the records into the file itself, where the directory takes no
// new file; 1 when every byte reached the disk.
bool write_in_place(int index) {
  return write_records_to(index, store.files[index].stream);
}

// Saves the changed file of index, open at path, after a backup when asked
// for.
void save_file(int index, const std::string &path) {
  if (make_backups) {
    std::string backup = backup_name(path);
    con_printf("Copying %s to %s\n\r", path.c_str(), backup.c_str());
    errno = 0;
    if (!file_copy(path.c_str(), backup.c_str())) {
      int err = errno;
      report({"Could not copy", shown_path(path), "to", shown_path(backup), reason(err),
              "The file was not saved."});
      return;
    }
  }
  con_printf("Saving  %s\n\r", path.c_str());
  if (access(path.c_str(), W_OK) != 0) {
    report({"Could not save", shown_path(path), reason(errno)});
    return;
  }
  int done = replace_file(index, path);
  if (done == 0) {
    report({"Could not save", shown_path(path), reason(errno), "The file is as it was before."});
    return;
  }
  errno = 0;
  if (done == -1 && !write_in_place(index)) {
    report({"Could not save", shown_path(path), reason(errno ? errno : EIO)});
    return;
  }
  if (records_left_out)
    report({"Saved", shown_path(path), "but it is shorter than its records:", "those past its end were not saved."});
}

}  // namespace

void close_game_file(int index) {
  game_file &f = store.files[index];
  if (f.changed && index != geoscape_dat) {
    std::string path = find_nocase(store.gamepath, game_file_table[index].name);
    // Without a stream the records in memory never came from this file (it
    // is missing, or could not be opened when the game was read): writing
    // them would put something else in its place, and a missing game file
    // is never created.
    if (!f.stream)
      report({"The change to", shown_path(store.gamepath + std::string(game_file_table[index].name)),
              file_exists(path.c_str()) ? "could not be saved: the file could not be read."
                                        : "could not be saved: the file does not exist."});
    else
      save_file(index, path);
  }
  close_game_stream(index);
  f.changed = 0;
}

int close_files() {
  if (discard_changes) clear_change_flags();
  int changed = dirty_data();
  make_backups = changed;
  if (changed) {
    con_clrscr();
    con_puts("\n");
    if (prompt_backups && !unattended) {
      cursor(5);
      con_puts("Make backups of all changed files? ([Y]es/No/Abort) ");
      int key = std::toupper(next_key() & 0xFF);
      if (std::isprint(key)) con_putch(key);
      con_puts("\n\n\r");
      cursor(4);
      if (key == 'A') {
        make_backups = changed = 0;
        clear_change_flags();
      } else if (key == 'N') {
        make_backups = 0;
      }
    }
  }
  for (int i = 0; i < game_file_count; i++) close_game_file(i);
  if (changed && !unattended) {
    con_puts("\n-- Pause --\n\r");
    next_key();
  }
  reset_record_counters();
  return 0;
}
