/*
 * Keeps a byte copy of a file's records so that an editor can undo its work, and tells the user
 * why a file cannot be edited or saved.
 */
#include "editors/form_runner.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "ui/dialogs.h"

edit_snapshot::edit_snapshot(record_store &s, int file) : store_(s), file_(file), kept_changed_(s.changed(file))
{
    const int n = s.records_of(file);
    if (n > 0) {
        const uint8_t *first = s.record_at(file, 0);
        kept_.assign(first, first + size_t(n) * size_t(game_file_table[file].rec_size));
    }
}

void edit_snapshot::restore() const
{
    // Without records there is no first record to copy to; the flag is put back all the same.
    if (!kept_.empty())
        std::memcpy(store_.record_at(file_, 0), kept_.data(), kept_.size());
    store_.set_changed(file_, kept_changed_);
}

namespace {

// Tells why the file of index cannot take a change: missing, not a
// regular file, unreadable, in use or shorter than its records.
void file_error(const record_store &s, int file, const char *what)
{
    const char *name = game_file_table[file].name;
    // A file with an open stream was opened, so its length is the reason left to give; otherwise
    // the path is examined for what kept it from opening.
    const std::string why =
        s.stream(file) ? "is shorter than its records" : why_not_opened(find_nocase(s.gamepath, name).c_str());
    char text[160];
    std::snprintf(text, sizeof text, " %s %s: \n\r %s ", name, box_literal(why).c_str(), what);
    dispbox(text, DISPBOX_ERROR, err_ba, err_wa);
}

}  // namespace

int check_saveable(record_store &s, int file)
{
    if (s.file_holds_records(file))
        return 1;
    file_error(s, file, "this change cannot be saved.");
    return 0;
}

int check_table(record_store &s, int file)
{
    if (s.file_holds_records(file))
        return 1;
    file_error(s, file, "it cannot be edited.");
    return 0;
}
