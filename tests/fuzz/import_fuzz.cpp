// The import's reading of a UFO soldier file: any file there is read
// without changing it, and every soldier it offers goes into a free slot
// of the TFTD game. The user marks them all and takes them.
//
// The input's first byte chooses the TFTD game's soldiers (bit 0: every
// slot free, else every slot taken) and whether the UFO file keeps the
// input's length (bit 1) or is cut or padded to the length of one; the
// rest is the UFO file.
#include <cstdint>
#include <string>
#include <vector>

#include "editors/import.h"
#include "fuzz_support.h"
#include "gamedata/store.h"

namespace {

constexpr size_t ufo_file_size = 250 * 68;

void write_tftd_game(const std::string &dir, bool free_slots)
{
    for (int i = 0; i < game_file_count; i++) {
        const game_file_desc &d = game_file_table[i];
        if (i == geoscape_dat)
            continue;
        const size_t n = i == liglob_dat ? 148 : size_t(d.rec_size) * d.rec_count;
        const std::vector<uint8_t> bytes(n, i == soldier_dat && free_slots ? 0xFF : 0);
        fuzz::write_file(dir + d.name, bytes.data(), bytes.size());
    }
}

void type(const char *text)
{
    for (; *text; text++)
        headless_key(uint16_t(*text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::empty_scratch();
    const std::string tftd = fuzz::scratch() + "TFTD/GAME_1/";
    const std::string ufo = fuzz::scratch() + "UFO/GAME_1/SOLDIER.DAT";
    write_tftd_game(tftd, data[0] & 1);
    std::vector<uint8_t> file(data + 1, data + size);
    if (!(data[0] & 2))
        file.resize(ufo_file_size, 0);
    fuzz::write_file(ufo, file.data(), file.size());

    fuzz::start_screen(nullptr, 0);
    record_store store;
    store.open_game(tftd.c_str());
    store.read_all_records();
    // Into UFO/GAME_1, its SOLDIER.DAT chosen; every soldier marked and taken.
    type("GAME");
    headless_key(KEY_ENTER);
    type("SOL");
    headless_key(KEY_ENTER);
    headless_key(0x3F00);
    headless_key(KEY_ENTER);
    const int revived = import_soldiers(store, "");
    fuzz::check(fuzz::read_file(ufo) == file, "the UFO file changed");
    fuzz::check(revived == 0 || store.changed(soldier_dat), "soldiers revived but not stored");
    fuzz::check(revived == 0 || (data[0] & 1), "soldiers revived into a game without a free slot");
    int living = 0;
    for (const soldier_rec &s : store.records<soldier_rec>())
        living += s.rank() != soldier_rank_dead ? 1 : 0;
    fuzz::check(!(data[0] & 1) || revived == 0 || living > 0, "the revived are not in the game");
    return 0;
}
