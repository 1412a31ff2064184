// What the fuzz targets share: a scratch folder in memory where the host
// offers one, a check that stops the run, and the headless screen with
// keys taken from the input.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/keycodes.h"
#include "shell/mainloop.h"
#include "shell/startup.h"
#include "shell/writeback.h"
#include "sysutil/co_info.h"
#include "ui/conio.h"
#include "ui/cursor.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace fuzz {

inline void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

// A folder of its own for the run, emptied for each input and removed at
// the end; ends in the separator.
inline const std::string &scratch()
{
    // Never destroyed: the folder is removed at exit, after the statics.
    static const std::string *dir = [] {
        char shm[] = "/dev/shm/vanto-fuzz-XXXXXX";
        char tmp[] = "/tmp/vanto-fuzz-XXXXXX";
        char *made = mkdtemp(shm) ? shm : mkdtemp(tmp);
        check(made != nullptr, "no scratch folder");
        std::atexit([] { std::filesystem::remove_all(scratch()); });
        return new std::string(std::string(made) + "/");
    }();
    return *dir;
}

inline void empty_scratch()
{
    for (const auto &e : std::filesystem::directory_iterator(scratch()))
        std::filesystem::remove_all(e.path());
}

inline void write_file(const std::string &path, const uint8_t *data, size_t n)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE *out = std::fopen(path.c_str(), "wb");
    check(out != nullptr, "cannot write a file");
    check(std::fwrite(data, 1, n, out) == n, "short write");
    std::fclose(out);
}

inline std::vector<uint8_t> read_file(const std::string &path)
{
    std::vector<uint8_t> bytes;
    FILE *in = std::fopen(path.c_str(), "rb");
    if (!in)
        return bytes;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(in);
    return bytes;
}

// The keys a user types, as the input's bytes choose them.
inline constexpr uint16_t typed_keys[] = {
    KEY_ENTER, KEY_ESC, KEY_TAB, KEY_SHIFT_TAB, KEY_PGUP,  KEY_PGDN, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_HOME,
    KEY_END,   KEY_DEL, KEY_INS, KEY_BACKSPACE, KEY_SPACE, KEY_F1,   0x3F00, '0',      '1',      '5',       '9',
    '-',       'a',     'Z',     'y',           'n',       '&',      '%',    0x1E00,   0x1F00,   0x2000,    0x3200};

// Keys for every wait of the screens: those the input holds, then keys
// that leave whatever waits.
struct key_feed {
    const uint8_t *data = nullptr;
    size_t size = 0, at = 0;
    int leaving = 0;
};
inline key_feed feed;

inline void feed_a_key()
{
    if (headless_pending() > 0)
        return;
    uint16_t key;
    if (feed.at < feed.size) {
        key = typed_keys[feed.data[feed.at++] % (sizeof typed_keys / sizeof typed_keys[0])];
    } else {
        // Esc leaves a screen; a question may want an answer.
        static constexpr uint16_t leave[] = {KEY_ESC, KEY_ESC, KEY_ESC, 'n', KEY_ENTER};
        check(feed.leaving < 400, "a screen that keys cannot leave");
        key = leave[feed.leaving++ % (sizeof leave / sizeof leave[0])];
    }
    headless_key(key);
}

// A fresh headless screen as the program sets up its own, its keys from
// data.
inline void start_screen(const uint8_t *data, size_t size)
{
    host_use_headless(80, 25);
    headless_on_wait(feed_a_key);
    feed = {data, size, 0, 0};
    mouse_init();
    cursor_reset_stack();
    startup_menu();
    con_window(1, 1, 80, 25);
    con_textattr(0x07);
    con_clrscr();
    init_colours();
    SCR_timeout = 0;
    co_info = {};
    std::snprintf(co_info.thousands_sep, sizeof co_info.thousands_sep, ",");
    std::snprintf(co_info.time_sep, sizeof co_info.time_sep, ":");
    shell = {};
}

}  // namespace fuzz
