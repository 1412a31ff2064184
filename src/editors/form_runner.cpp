#include "editors/form_runner.h"

#include <cstdio>
#include <cstring>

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
    if (!kept_.empty())
        std::memcpy(store_.record_at(file_, 0), kept_.data(), kept_.size());
    store_.set_changed(file_, kept_changed_);
}

namespace {

void file_error(int file, const char *what)
{
    char text[160];
    std::snprintf(
        text, sizeof text, " %s is missing or shorter than its records: \n\r %s ", game_file_table[file].name, what);
    dispbox(text, DISPBOX_ERROR, err_ba, err_wa);
}

}  // namespace

int check_saveable(record_store &s, int file)
{
    if (s.file_holds_records(file))
        return 1;
    file_error(file, "this change cannot be saved.");
    return 0;
}

int check_table(record_store &s, int file)
{
    if (s.file_holds_records(file))
        return 1;
    file_error(file, "it cannot be edited.");
    return 0;
}
