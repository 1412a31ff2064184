#include "editors/form_runner.h"

#include <cstdio>
#include <cstring>

#include "gamedata/store.h"
#include "ui/dialogs.h"

edit_snapshot::edit_snapshot(void *records, size_t bytes, int file)
    : records_(records), kept_(static_cast<const uint8_t *>(records), static_cast<const uint8_t *>(records) + bytes),
      file_(file), kept_changed_(store.files[file].changed)
{
}

void edit_snapshot::restore() const
{
    std::memcpy(records_, kept_.data(), kept_.size());
    store.files[file_].changed = kept_changed_;
}

int check_saveable(int file)
{
    if (file_holds_records(file))
        return 1;
    char text[160];
    std::snprintf(text,
                  sizeof text,
                  " %s is missing or shorter than its records: \n\r this change cannot be saved. ",
                  game_file_table[file].name);
    dispbox(text, DISPBOX_ERROR, err_ba, err_wa);
    return 0;
}
