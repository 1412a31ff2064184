#include "editors/form_runner.h"

#include <cstring>

#include "gamedata/store.h"

edit_snapshot::edit_snapshot(void *records, size_t bytes, int file)
    : records_(records),
      kept_(static_cast<const uint8_t *>(records), static_cast<const uint8_t *>(records) + bytes),
      file_(file),
      kept_changed_(store.files[file].changed)
{
}

void edit_snapshot::restore() const
{
    std::memcpy(records_, kept_.data(), kept_.size());
    store.files[file_].changed = kept_changed_;
}
