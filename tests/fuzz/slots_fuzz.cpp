// The selection menu's reading of the ten slots: any header and any soldier
// file in each slot gives a line that fits, and the menu runs and leaves.
// The tenth slot always holds a valid game, so that the menu has one.
//
// The input is a series of chunks [slot][kind][count][count bytes]: the
// bytes are the slot's SAVEINFO.DAT (kind bit 0 clear), its SOLDIER.DAT is
// of this edition's size (bit 1), of the other game's (bit 2), or missing;
// bit 3 names the files in lower case.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "fuzz_support.h"
#include "gamedata/store.h"
#include "shell/selectgame.h"

namespace {

struct slot_files {
    std::vector<uint8_t> saveinfo;
    bool has_saveinfo = false;
    long soldier_size = -1;
    bool lower = false;
};

void write_slot(int n, const slot_files &s)
{
    const std::string dir = fuzz::scratch() + "GAME_" + std::to_string(n) + "/";
    if (s.has_saveinfo)
        fuzz::write_file(dir + (s.lower ? "saveinfo.dat" : "SAVEINFO.DAT"), s.saveinfo.data(), s.saveinfo.size());
    if (s.soldier_size >= 0) {
        const std::vector<uint8_t> soldiers(size_t(s.soldier_size), 0);
        fuzz::write_file(dir + (s.lower ? "soldier.dat" : "SOLDIER.DAT"), soldiers.data(), soldiers.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::empty_scratch();
    slot_files slots[10];
    saveinfo_rec valid{};
    valid.set_name("Invented");
    valid.set_i16(saveinfo_ofs::year, 2040);
    valid.set_i16(saveinfo_ofs::day, 15);
    slots[9] = {std::vector<uint8_t>(valid.bytes, valid.bytes + saveinfo_rec_size),
                true,
                long(edition::soldier_dat_size),
                false};
    for (size_t at = 0; at + 3 <= size;) {
        const int n = data[at] % 9;
        const uint8_t kind = data[at + 1];
        const size_t count = std::min<size_t>(data[at + 2], size - at - 3);
        slot_files &s = slots[n];
        if (!(kind & 1)) {
            s.saveinfo.assign(data + at + 3, data + at + 3 + count);
            s.has_saveinfo = true;
        }
        s.soldier_size = kind & 2   ? long(edition::soldier_dat_size)
                         : kind & 4 ? long(edition::other_soldier_dat_size)
                                    : -1;
        s.lower = kind & 8;
        at += 3 + count;
    }
    for (int n = 0; n < 10; n++)
        write_slot(n + 1, slots[n]);
    fuzz::start_screen(nullptr, 0);
    record_store store;
    store.open_game((fuzz::scratch() + "GAME_1/").c_str());
    headless_key(KEY_ESC);
    fuzz::check(select_saved_game(store) == -1, "Esc did not leave the menu");
    for (const char *line : slot_text)
        fuzz::check(std::memchr(line, '\0', slot_line_size) != nullptr, "a slot line without its end");
    fuzz::check(!store.dirty_data(), "reading the slots changed a file");
    return 0;
}
