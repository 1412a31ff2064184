// The host's directory listing with what the file picker shows of each
// entry.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string_view>

// One entry of a directory, links followed.
struct dir_entry {
    const char *name;  // valid while take (below) runs
    bool directory, regular;
    bool owner_writes;
    int64_t size;
    std::tm changed;  // local time of the last change
};

// Calls take with every entry of dir (ending in the separator; empty for
// the current directory) whose name wanted accepts and whose status can be
// had, in the directory's order, until take returns false. Nothing when
// dir cannot be read.
void list_dir(std::string_view dir, const std::function<bool(const char *name)> &wanted,
              const std::function<bool(const dir_entry &entry)> &take);
