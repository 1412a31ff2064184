#include "shell/writeback.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "gamedata/store.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/replace.h"
#include "shell/startup.h"
#include "sysutil/fatalerr.h"
#include "sysutil/fileio.h"
#include "ui/conio.h"
#include "ui/cursor.h"
#include "ui/dialogs.h"
#include "ui/keybd.h"

namespace {

int make_backups = 0;

void clear_change_flags(record_store &s)
{
    for (int index = 0; index < game_file_count; index++)
        s.set_changed(index, false);
}

// The next key, mouse movements skipped.
uint16_t next_key()
{
    uint16_t key;
    while ((key = readkeyw()) == 0) {
    }
    return key;
}

// Widest path a report shows on a line of its own.
constexpr int report_path_width = 70;

// A failure of the write-back, for the user to see: lines in an error box,
// or on the standard error stream when nobody is there to close one.
void report(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string &line : lines) {
        if (!text.empty())
            text += shell.unattended ? "\n" : "\n\r";
        // The lines hold paths, which may hold control characters.
        text += shell.unattended ? visible_text(line) : " " + box_literal(con_glyphs(line)) + " ";
    }
    if (shell.unattended) {
        std::fprintf(stderr, "\n%s\n", text.c_str());
        return;
    }
    // A failure stays on the screen until the user has seen it.
    uint8_t timeout = SCR_timeout;
    SCR_timeout = 0;
    dispbox(text.c_str(), DISPBOX_ERROR, err_ba, err_wa);
    SCR_timeout = timeout;
}

std::string shown_path(const std::string &path) { return shell.unattended ? path : fit_path(path, report_path_width); }

std::string reason(int err) { return std::string("(") + error_text(err) + ")"; }

// What a failed save tells of the change: kept for another try while
// someone can leave the game again.
std::string change_fate()
{
    return shell.unattended ? "The change to it is lost." : "The change is kept: leave the game again to retry.";
}

// The report of a file that another program changed since it was read.
void report_changed(const std::string &path)
{
    report({shown_path(path),
            "was changed by another program since it was opened,",
            "so it was not saved.",
            "The changes to it stay in memory; Discard Changes",
            "reads the file again."});
}

// Descriptors of the files this write-back made, held (and so locked) until
// it ends: another copy opening the game meanwhile finds it in use.
std::vector<int> held_files;

void release_held_files()
{
    for (int fd : held_files)
        close_file(fd);
    held_files.clear();
}

// Writes image to a new file beside v's target, flushed to the disk, with
// the permission bits (and owner where allowed) of keeps. -1 when the directory
// takes no new file (errno set), 0 on another failure (errno set, nothing
// left behind), 1 when the new file is ready in v.
int write_beside(new_version &v, const file_keeps &keeps)
{
    v.fd = create_beside(v.target, &v.temp);
    if (v.fd < 0) {
        v.temp.clear();
        return dir_refuses_files(errno) ? -1 : 0;
    }
    bool ok = write_whole(v.fd, v.image.data(), v.image.size()) && keep_owner_and_mode(v.fd, keeps);
    if (!ok) {
        int err = errno;
        drop_new_version(v);
        errno = err;
        return 0;
    }
    return 1;
}

// Writes v's image over the open file of its index with one write. When
// that fails, the bytes written are put back as they were read, with the
// time the file had, so that the file is not left half old and half new
// and a retry finds it as it was read: 1 written, 0 failed and as it was,
// -1 failed and perhaps mixed. errno tells the first failure.
int write_in_place(const record_store &s, const new_version &v)
{
    int fd = fileno(s.stream(v.index));
    const file_seen &seen = s.seen(v.index);
    const std::vector<uint8_t> &before = seen.bytes;
    size_t written = 0;
    errno = 0;
    if (write_whole(fd, v.image.data(), v.image.size(), &written))
        return 1;
    int err = errno;
    bool restored = written == 0 || (written <= before.size() && write_whole(fd, before.data(), written));
    if (restored && written > 0)
        put_back_change_time(fd, seen.id);
    errno = err;
    return restored ? 0 : -1;
}

// 1 when the game's folder takes no new file: files are then written over
// in place instead of replaced.
bool folder_read_only(const record_store &s) { return !folder_takes_files(s.gamepath); }

}  // namespace

void drop_new_version(new_version &v)
{
    if (v.fd < 0)
        return;
    discard_beside(v.fd, v.temp);
    v.fd = -1;
    v.temp.clear();
}

save_result prepare_save(record_store &s, int index, const std::string &path, new_version *v)
{
    // The target is the file a link points to, replaced in its own directory
    // so that the link stays a link.
    *v = new_version{index, path, real_path(path), {}, -1, {}};
    // The records in memory belong to the file as it was read; another
    // program's version of it is not written over.
    if (!s.game_file_unchanged(index, path.c_str())) {
        report_changed(path);
        return save_kept;
    }
    if (!s.game_file_image(index, &v->image)) {
        bool short_file = !s.file_holds_records(index);
        report({"Could not save",
                shown_path(path),
                short_file ? "It is shorter than its records." : "It could not be read again.",
                "The file is as it was before."});
        return save_failed;
    }
    if (make_backups) {
        std::string backup = backup_name(path);
        con_printf("Copying %s to %s\n\r", con_glyphs(path).c_str(), con_glyphs(backup).c_str());
        errno = 0;
        if (!file_copy(path.c_str(), backup.c_str())) {
            int err = errno;
            report({"Could not copy",
                    shown_path(path),
                    "to",
                    shown_path(backup),
                    reason(err),
                    "The file was not saved.",
                    change_fate()});
            return save_kept;
        }
    }
    con_printf("Saving  %s\n\r", con_glyphs(path).c_str());
    file_keeps keeps;
    if (!writable_file(path.c_str(), &keeps)) {
        report({"Could not save", shown_path(path), reason(errno), change_fate()});
        return save_kept;
    }
    // A file of several names stays one file: it is written in place, as
    // every file is where the folder takes no new one.
    if (keeps.names == 1 && write_beside(*v, keeps) == 0) {
        report({"Could not save", shown_path(path), reason(errno), "The file is as it was before.", change_fate()});
        return save_kept;
    }
    return save_done;
}

save_result finish_save(record_store &s, new_version &v)
{
    // Another program may have changed the file while the new version was
    // made: looked at again just before that version takes its place.
    if (!s.game_file_unchanged(v.index, v.path.c_str())) {
        drop_new_version(v);
        report_changed(v.path);
        return save_kept;
    }
    if (v.fd >= 0) {
        if (!replace_file(v.temp, v.target)) {
            int err = errno;
            drop_new_version(v);
            report({"Could not save", shown_path(v.path), reason(err), "The file is as it was before.", change_fate()});
            return save_kept;
        }
        held_files.push_back(v.fd);
        v.fd = -1;
        return save_done;
    }
    int done = write_in_place(s, v);
    if (done != 1) {
        report({"Could not save",
                shown_path(v.path),
                reason(errno ? errno : EIO),
                done == 0 ? "The file is as it was before." : "It may hold old and new records mixed.",
                change_fate()});
        return save_kept;
    }
    return save_done;
}

namespace {

// Saves the changed file of index, open at path, after a backup when asked
// for.
save_result save_file(record_store &s, int index, const std::string &path)
{
    new_version v;
    save_result r = prepare_save(s, index, path, &v);
    return r == save_done ? finish_save(s, v) : r;
}

// The last line of a write-back: how many of the changed files were
// saved, and the names of those that were not.
void show_summary(int changed_files, int saved, const std::string &not_saved)
{
    con_printf("\n%d of %d changed files saved%s%s.\n\r",
               saved,
               changed_files,
               not_saved.empty() ? "" : "; not saved: ",
               not_saved.c_str());
}

}  // namespace

save_result close_game_file(record_store &s, int index)
{
    save_result result = save_nothing;
    if (s.changed(index) && index != geoscape_dat) {
        std::string path = find_nocase(s.gamepath, game_file_table[index].name);
        // Without a stream the records in memory never came from this file (it
        // is missing, or could not be opened when the game was read): writing
        // them would put something else in its place, and a missing game file
        // is never created.
        if (!s.stream(index)) {
            report({"The change to",
                    shown_path(s.gamepath + std::string(game_file_table[index].name)),
                    file_exists(path.c_str()) ? "could not be saved: the file could not be read."
                                              : "could not be saved: the file does not exist."});
            result = save_failed;
        } else {
            result = save_file(s, index, path);
        }
    }
    // Edits kept in memory keep the file open as it was read, so that they
    // are never written over another program's version later.
    if (result == save_kept)
        return result;
    s.set_changed(index, false);
    s.close_game_stream(index);
    return result;
}

int close_files(record_store &s)
{
    fail_writes_past_size_limit();
    if (shell.discard_changes)
        clear_change_flags(s);
    int changed = s.dirty_data();
    make_backups = changed;
    if (changed) {
        con_clrscr();
        con_puts("\n");
        if (shell.prompt_backups && !shell.unattended) {
            cursor(5);
            con_puts("Make backups of all changed files? ([Y]es/No/Abort, Esc goes back) ");
            int key = std::toupper(next_key() & 0xFF);
            if (std::isprint(key))
                con_putch(key);
            con_puts("\n\n\r");
            cursor(4);
            // Esc is how players leave every other screen: it writes nothing.
            if (key == KEY_ESC)
                return -1;
            if (key == 'A') {
                make_backups = changed = 0;
                clear_change_flags(s);
            } else if (key == 'N') {
                make_backups = 0;
            }
        }
    }
    // The list of files may be longer than the screen: it stops before
    // scrolling the first ones off.
    con_page(changed && !shell.unattended);
    if (changed && folder_read_only(s))
        con_puts("The game's folder is read-only: each file is written over in place, so a save\n\r"
                 "that is cut short can leave a file half old and half new.\n\r");
    int changed_files = 0, saved = 0;
    std::string not_saved;
    for (int i = 0; i < game_file_count; i++) {
        save_result r = close_game_file(s, i);
        if (r == save_nothing)
            continue;
        changed_files++;
        if (r == save_done)
            saved++;
        else
            not_saved += (not_saved.empty() ? "" : ", ") + std::string(game_file_table[i].name);
    }
    if (changed && !shell.unattended) {
        show_summary(changed_files, saved, not_saved);
        con_puts("\n-- Pause --\n\r");
        next_key();
    }
    con_page(false);
    release_held_files();
    return 0;
}
