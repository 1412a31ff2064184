// The soldier import worked with scripted keys on the headless screen: a
// TFTD game in TFTD/GAME_1 of a temporary install and a UFO soldier file
// in UFO/GAME_1 beside it, both invented here.
#include "editors/import.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "support/editor_screen.h"
#include "support/fixture.h"

namespace {

using fixture::saved_game;
namespace fs = std::filesystem;

constexpr int ufo_size = 68, tftd_size = 70;

// A UFO record as the game leaves an unused slot, every other byte random.
ufo_soldier_rec ufo_unused(uint32_t seed)
{
    ufo_soldier_rec r = fixture::random_record<ufo_soldier_rec>(seed);
    r.set_i16(0, -1);
    r.bytes[16] = 0;
    return r;
}

ufo_soldier_rec ufo_soldier(const char *name, int rank, uint32_t seed)
{
    ufo_soldier_rec r = fixture::random_record<ufo_soldier_rec>(seed);
    r.set_i16(0, rank);
    r.set_text(16, 26, name);
    r.bytes[66] = 0;
    r.bytes[67] = 0;
    return r;
}

class import_test : public editor_screen {
protected:
    saved_game game;
    std::vector<ufo_soldier_rec> ufo;
    std::string ufo_dir, tftd_dir;
    std::string ufo_folder;  // the UFO game's folder found on the machine

    void SetUp() override
    {
        editor_screen::SetUp();
        game = fixture::blank_game(21);
        ufo.clear();
        ufo_folder.clear();
        fixture::add_base(game, "Alpha");
        fixture::add_base(game, "Beta");
        ufo_dir = tmp.path + "/UFO/GAME_1/";
        fs::create_directories(ufo_dir);
        std::ofstream(ufo_dir + "BASE.DAT") << "not soldiers";
    }

    // Writes the UFO soldier file: the records given, then unused slots, cut
    // or padded to size bytes.
    void write_ufo(size_t size = 250 * ufo_size) const
    {
        std::string bytes;
        for (int i = 0; i < 250; i++) {
            const ufo_soldier_rec r = size_t(i) < ufo.size() ? ufo[size_t(i)] : ufo_unused(uint32_t(500 + i));
            bytes.append(reinterpret_cast<const char *>(r.bytes), ufo_size);
        }
        bytes.resize(size, '\0');
        std::ofstream(ufo_dir + "SOLDIER.DAT", std::ios::binary) << bytes;
    }
    void load()
    {
        write_ufo();
        tftd_dir = fixture::load_game(store, game, tmp.path + "/TFTD/GAME_1");
        ASSERT_FALSE(tftd_dir.empty());
    }
    // Goes into UFO/GAME_1 and chooses the file whose name starts so.
    void pick(const char *file = "SOL")
    {
        type("GAME");
        keys({KEY_ENTER});
        type(file);
        keys({KEY_ENTER});
    }
    int run()
    {
        const int r = import_soldiers(store, ufo_folder);
        EXPECT_EQ(headless_pending(), 0) << "keys left over";
        return r;
    }
    int first_free() const
    {
        for (int i = 0; i < soldier_records; i++)
            if (game.soldiers[size_t(i)].rank() == -1)
                return i;
        return -1;
    }
    static int word(const soldier_rec &s, int ofs) { return int16_t(s.bytes[ofs] | s.bytes[ofs + 1] << 8); }
};

// Each field of a UFO soldier, at its offset in the UFO record, lands at its
// offset in the TFTD record; every byte of the slot that no field names
// keeps what it held.
TEST_F(import_test, ConvertsEveryFieldIntoTheFirstFreeSlot)
{
    struct field {
        int ufo, tftd, width;
    };
    const field fields[] = {
        {8, 18, 2},  {10, 14, 2}, {12, 16, 2}, {14, 20, 2},  // missions, kills, wounds, penalty
        {42, 26, 1}, {43, 27, 1}, {44, 28, 1}, {48, 29, 1}, {47, 33, 1},
        {46, 34, 1}, {45, 69, 1}, {52, 64, 1},  // base values, bravery last
        {53, 1, 1},  {54, 4, 1},  {57, 5, 1},  {55, 23, 1}, {56, 24, 1},
        {58, 25, 1}, {59, 63, 1}, {61, 62, 1},                            // improvements
        {50, 67, 1}, {51, 65, 1}, {64, 2, 1},  {62, 30, 1}, {66, 31, 1},  // psi, armour, gender
        {49, 68, 1}, {60, 66, 1}, {63, 0, 1},                             // melee, psi improvement
    };
    ufo_soldier_rec u = ufo_soldier("", 4, 7);
    // A name that fills its whole field, with no NUL.
    for (int i = 0; i < 26; i++)
        u.bytes[16 + i] = uint8_t('A' + i);
    int k = 0;
    for (const field &f : fields) {
        const int value = f.width == 2 ? 1000 + 37 * k : 1 + k;
        u.bytes[f.ufo] = uint8_t(value);
        if (f.width == 2)
            u.bytes[f.ufo + 1] = uint8_t(value >> 8);
        k++;
    }
    u.bytes[66] = 1;  // a woman
    u.bytes[67] = 2;  // appearance
    u.set_i16(2, 7);  // her UFO base and craft mean nothing here
    u.set_i16(4, 3);
    ufo = {ufo_soldier("Living Before", 1, 3), u};
    fixture::add_soldier(game, "Aqua One", 2, 0);
    const int slot = first_free();
    load();
    const soldier_rec before = store.records<soldier_rec>()[slot];

    pick();
    keys({KEY_DOWN, KEY_ENTER, KEY_SPACE});
    EXPECT_EQ(run(), 1);

    const soldier_rec &s = store.records<soldier_rec>()[slot];
    std::set<int> written = {10, 11, 6, 7, 8, 9, 32};
    EXPECT_EQ(word(s, 10), 4);
    EXPECT_EQ(word(s, 6), fixture::base_loc(game, 0));
    EXPECT_EQ(word(s, 8), -1);
    EXPECT_EQ(s.bytes[32], 2);
    for (const field &f : fields) {
        for (int i = 0; i < f.width; i++) {
            EXPECT_EQ(s.bytes[f.tftd + i], u.bytes[f.ufo + i]) << "UFO offset " << f.ufo;
            written.insert(f.tftd + i);
        }
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(s.bytes + 35)), "ABCDEFGHIJKLMNOPQRSTU");
    for (int i = 35; i <= 56; i++)
        written.insert(i);
    for (int i = 0; i < tftd_size; i++) {
        if (!written.count(i)) {
            EXPECT_EQ(s.bytes[i], before.bytes[i]) << "TFTD offset " << i;
        }
    }
    EXPECT_EQ(store.changed(soldier_dat), 1);
    EXPECT_EQ(store.count_valid(soldier_dat), 2);
}

// A slot that held a dead aquanaut takes the UFO soldier's melee and psi
// improvement, not the aquanaut's.
TEST_F(import_test, MeleeAndPsiImprovementComeFromTheUfoSoldier)
{
    ufo_soldier_rec u = ufo_soldier("Close Quarters", 2, 5);
    u.set_base_melee(33);
    u.set_impr_melee(4);
    u.set_psi_impr(0);
    ufo = {u};
    const int slot = first_free();
    soldier_rec &old = game.soldiers[size_t(slot)];
    old.set_base_melee(71);
    old.set_impr_melee(9);
    old.set_psi_impr(12);
    load();
    pick();
    keys({KEY_ENTER, KEY_SPACE});
    EXPECT_EQ(run(), 1);
    const soldier_rec &s = store.records<soldier_rec>()[size_t(slot)];
    EXPECT_EQ(s.name(), "Close Quarters");
    EXPECT_EQ(s.base_melee(), 33);
    EXPECT_EQ(s.impr_melee(), 4);
    EXPECT_EQ(s.psi_impr(), 0);
}

// The revived join the first base the game shows whose reference is known;
// a game where no base reference is known gives them 0.
TEST_F(import_test, TheRevivedJoinTheFirstBaseWithAKnownReference)
{
    struct {
        const char *what;
        std::function<void(saved_game &)> setup;
        std::function<int(const saved_game &)> expected;
    } cases[] = {
        {"exact", [](saved_game &) {}, [](const saved_game &g) { return fixture::base_loc(g, 0); }},
        {"first slot lost",
         [](saved_game &g) { fixture::remove_base(g, 0); },
         [](const saved_game &g) { return fixture::base_loc(g, 1); }},
        {"inferred",
         [](saved_game &g) {
             fixture::add_soldier(g, "Keeper", 2, 1);
             g.present[fixture::loc_dat] = false;
         },
         [](const saved_game &g) { return g.soldiers[0].base_ref(); }},
        {"unknown", [](saved_game &g) { g.present[fixture::loc_dat] = false; }, [](const saved_game &) { return 0; }},
    };
    for (const auto &c : cases) {
        SetUp();
        c.setup(game);
        ufo = {ufo_soldier("Ann", 2, 1)};
        const int slot = first_free();
        load();
        pick();
        keys({KEY_ENTER, KEY_SPACE});
        EXPECT_EQ(run(), 1) << c.what;
        EXPECT_EQ(store.records<soldier_rec>()[slot].base_ref(), c.expected(game)) << c.what;
        TearDown();
    }
}

TEST_F(import_test, TheFourthLookFollowsTheGenderAndUnknownLooksKeepTheSlots)
{
    struct {
        int appearance, gender, old, expected;
    } cases[] = {{0, 0, 3, 0}, {1, 1, 3, 1}, {2, 0, 3, 2}, {3, 1, 0, 2}, {3, 0, 0, 1}, {4, 0, 3, 3}, {9, 1, 2, 2}};
    int n = 0;
    for (const auto &c : cases) {
        ufo_soldier_rec u = ufo_soldier("Look", 1, uint32_t(n));
        u.bytes[66] = uint8_t(c.gender);
        u.bytes[67] = uint8_t(c.appearance);
        ufo.push_back(u);
        game.soldiers[size_t(n++)].bytes[32] = uint8_t(c.old);
    }
    load();
    pick();
    keys({0x3F00, KEY_ENTER, KEY_SPACE});  // F5 marks them all
    EXPECT_EQ(run(), 1);
    n = 0;
    for (const auto &c : cases)
        EXPECT_EQ(store.records<soldier_rec>()[n++].appearance(), c.expected) << c.appearance << " " << c.gender;
}

TEST_F(import_test, DeadUfoSoldiersAreOfferedOnlyWithUnusedRecordsShownAndComeBackAsLowestRank)
{
    ufo = {ufo_soldier("Alive One", 3, 1),
           ufo_soldier("Dead Two", -1, 2),
           ufo_soldier("Alive Three", 5, 3),
           ufo_unused(4)};
    load();
    pick();
    const int hidden = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), 0);
    EXPECT_NE(at(hidden).line_with("There are 2 living UFO soldiers.").size(), 0u);
    EXPECT_NE(at(hidden).line_with("There are 0 living TFTD soldiers.").size(), 0u);
    EXPECT_NE(at(hidden).line_with("Alive Three").size(), 0u);
    EXPECT_EQ(at(hidden).line_with("Dead Two").size(), 0u);
    EXPECT_EQ(store.changed(soldier_dat), 0);

    store.show_dead = 1;
    pick();
    const int shown = mark();
    keys({KEY_DOWN, KEY_ENTER});
    const int report = mark();
    keys({KEY_SPACE});
    EXPECT_EQ(run(), 1);
    EXPECT_NE(at(shown).line_with("There are 3 living and dead UFO soldiers.").size(), 0u);
    EXPECT_NE(at(shown).line_with("There are 0 living and dead TFTD soldiers.").size(), 0u);
    EXPECT_NE(at(report).line_with(" Revived Dead Two from cryosleep.").size(), 0u);
    EXPECT_NE(at(report).line_with(" Imported 1 of 1 selected UFO soldiers.").size(), 0u);
    EXPECT_EQ(store.records<soldier_rec>()[0].rank(), 0);
    EXPECT_EQ(std::string(store.records<soldier_rec>()[0].name()), "Dead Two");
}

TEST_F(import_test, MoreMarkedThanFreeSlotsImportsWhatFitsAndNoneFreeIsAnError)
{
    for (int i = 0; i < soldier_records - 2; i++)
        game.soldiers[size_t(i + 2)].set_rank(1);
    game.soldiers[0].set_rank(-1);
    game.soldiers[0].set_name("Dead Aquanaut");  // a dead soldier's slot is free too
    ufo = {ufo_soldier("Ann", 1, 1), ufo_soldier("Bob", 1, 2), ufo_soldier("Cid", 1, 3)};
    load();
    pick();
    keys({0x3F00, KEY_ENTER});
    const int report = mark();
    keys({KEY_SPACE});
    EXPECT_EQ(run(), 1);
    EXPECT_NE(at(report).line_with(" Imported 2 of 3 selected UFO soldiers.").size(), 0u);
    EXPECT_EQ(at(report).line_with("Revived Cid").size(), 0u);
    EXPECT_EQ(std::string(store.records<soldier_rec>()[0].name()), "Ann");
    EXPECT_EQ(std::string(store.records<soldier_rec>()[1].name()), "Bob");
    EXPECT_EQ(store.count_valid(soldier_dat), soldier_records);

    pick();
    keys({KEY_ENTER});
    const int full = mark();
    keys({KEY_SPACE});
    EXPECT_EQ(run(), 0);
    const screen_copy sc = at(full);
    const std::string line = sc.line_with(" Error importing UFO soldiers!");
    ASSERT_NE(line.size(), 0u);
    EXPECT_NE(sc.line_with(" No TFTD soldier slot is free."), "");
    const int x = int(line.find("Error")) + 1;
    for (int y = 1; y <= 25; y++) {
        if (sc.row(y) == line) {
            EXPECT_EQ(sc.attr(x, y), 140);
        }
    }
}

// Names are reported as the TFTD records store them: their control bytes
// shown as characters, a name that fills the UFO field cut to the length
// the TFTD record takes.
TEST_F(import_test, NamesAreReportedAsStoredAndTheirControlBytesDoNotAct)
{
    const std::string names[] = {"Line\r\nBreak", "Back\b\bspace", "Bell\a"};
    for (const std::string &name : names)
        ufo.push_back(ufo_soldier(name.c_str(), 1, uint32_t(ufo.size() + 3)));
    ufo_soldier_rec full = ufo_soldier("", 2, 9);
    for (int i = 0; i < 26; i++)
        full.bytes[16 + i] = uint8_t('A' + i);
    ufo.push_back(full);
    load();
    pick();
    const int list = mark();
    keys({0x3F00, KEY_ENTER});
    const int report = mark();
    keys({KEY_SPACE});
    const int bells = headless_bells();
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(headless_bells(), bells);
    EXPECT_NE(at(list).line_with("ABCDEFGHIJKLMNOPQRSTU"), "");
    EXPECT_EQ(at(list).line_with("ABCDEFGHIJKLMNOPQRSTUV"), "");
    for (const std::string &name : names)
        EXPECT_NE(at(report).line_with(" Revived " + name + " from cryosleep."), "") << name;
    EXPECT_NE(at(report).line_with(" Revived ABCDEFGHIJKLMNOPQRSTU from cryosleep."), "");
    EXPECT_NE(at(report).line_with(" Imported 4 of 4 selected UFO soldiers."), "");
}

// Written back, the TFTD soldier file differs only in the slots that took
// the revived; the UFO file is as it was.
TEST_F(import_test, OnlyTheTargetSlotsChangeAndTheUfoFileIsUntouched)
{
    game = fixture::plausible_game(5);
    ufo = {ufo_soldier("Ann", 1, 1), ufo_soldier("Bob", 2, 2), ufo_soldier("Cid", 3, 3)};
    std::vector<int> targets;
    for (int i = 0; i < soldier_records && targets.size() < 2; i++)
        if (game.soldiers[size_t(i)].rank() == -1)
            targets.push_back(i);
    load();
    const std::vector<uint8_t> tftd_before = fixture::read_file(tftd_dir, soldier_dat);
    std::ifstream in(ufo_dir + "SOLDIER.DAT", std::ios::binary);
    const std::string ufo_before{std::istreambuf_iterator<char>(in), {}};
    pick();
    keys({KEY_SPACE, KEY_DOWN, KEY_SPACE, KEY_ENTER, KEY_SPACE});  // Ann and Cid
    EXPECT_EQ(run(), 1);
    close_game_file(store, soldier_dat);

    const std::vector<uint8_t> after = fixture::read_file(tftd_dir, soldier_dat);
    ASSERT_EQ(after.size(), tftd_before.size());
    std::set<int> changed_slots;
    for (size_t i = 0; i < after.size(); i++)
        if (after[i] != tftd_before[i])
            changed_slots.insert(int(i / tftd_size));
    EXPECT_EQ(changed_slots, std::set<int>(targets.begin(), targets.end()));
    const saved_game g = fixture::read_game(tftd_dir);
    EXPECT_EQ(std::string(g.soldiers[size_t(targets[0])].name()), "Ann");
    EXPECT_EQ(std::string(g.soldiers[size_t(targets[1])].name()), "Cid");
    std::ifstream again(ufo_dir + "SOLDIER.DAT", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), ufo_before);
}

TEST_F(import_test, AnyFileOfTheDirectoryReadsItsSoldierFile)
{
    ufo = {ufo_soldier("Ann", 1, 1)};
    load();
    pick("BASE");
    const int list = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), 0);
    EXPECT_NE(at(list).line_with("There are 1 living UFO soldiers.").size(), 0u);
    EXPECT_NE(at(list).line_with("/UFO/GAME_1/").size(), 0u);  // on the window's bottom frame
}

// Only a file of exactly 250 UFO records is read; any other size, the
// TFTD soldier file's among them, is refused and nothing changes.
TEST_F(import_test, OnlyAUfoSoldierFileIsRead)
{
    for (size_t size : {size_t(250 * tftd_size), size_t(250 * ufo_size - 1), size_t(250 * ufo_size + 1), size_t(0)}) {
        SetUp();
        ufo = {ufo_soldier("Ann", 1, 1)};
        load();
        write_ufo(size);
        pick();
        const int box = mark();
        keys({KEY_ESC});
        EXPECT_EQ(run(), 0) << size;
        const std::string line = at(box).line_with("is not a valid X-COM:UFO data file.");
        EXPECT_NE(line.size(), 0u) << size;
        EXPECT_NE(at(box).line_with("/UFO/GAME_1/SOLDIER.DAT").size(), 0u) << size;
        EXPECT_EQ(store.changed(soldier_dat), 0);
        TearDown();
    }
}

// The game being edited holds its own soldier file locked; chosen, it is
// refused as no UFO file rather than for the lock.
TEST_F(import_test, TheEditedGamesOwnSoldierFileIsRefusedForItsSize)
{
    load();
    keys({KEY_HOME, KEY_DOWN, KEY_ENTER});  // up from UFO
    type("TFTD");
    keys({KEY_ENTER});
    pick();
    const int box = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), 0);
    EXPECT_NE(at(box).line_with("is not a valid X-COM:UFO data file.").size(), 0u);
    EXPECT_NE(at(box).line_with("/TFTD/GAME_1/SOLDIER.DAT").size(), 0u);
}

TEST_F(import_test, AMissingSoldierFileIsReportedWithTheSystemsReason)
{
    load();
    fs::remove(ufo_dir + "SOLDIER.DAT");
    pick("BASE");
    const int box = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), 0);
    EXPECT_NE(at(box).line_with(" No such file or directory:").size(), 0u);
}

TEST_F(import_test, AFileWithoutSoldiersToOfferSaysSoAndWaits)
{
    ufo = {ufo_soldier("Dead Ann", -1, 1)};
    load();
    pick();
    const int info = mark();
    keys({KEY_SPACE});
    EXPECT_EQ(run(), 0);
    EXPECT_NE(at(info).line_with("There are 0 living UFO soldiers.").size(), 0u);
    EXPECT_NE(at(info).line_with("--Pause--").size(), 0u);
}

// The one real UFO saved game, copied: every valid living soldier of its
// file is offered and each revived one keeps its name, cut to the TFTD's 21
// characters.
TEST_F(import_test, TheRealUfoSoldierFileIsReadAsTheGameWroteIt)
{
    const std::string real = fixture::real_saved_game();
    if (real.empty())
        GTEST_SKIP() << "no saved game of the UFO game here";
    load();
    fs::copy_file(fs::path(real) / "SOLDIER.DAT", ufo_dir + "SOLDIER.DAT", fs::copy_options::overwrite_existing);
    std::ifstream in(ufo_dir + "SOLDIER.DAT", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), size_t(250 * ufo_size));
    std::vector<std::string> living;
    for (int i = 0; i < 250; i++) {
        ufo_soldier_rec r;
        std::memcpy(r.bytes, bytes.data() + i * ufo_size, ufo_size);
        if (isvalid_soldier(&r) && r.rank() != -1)
            living.emplace_back(r.name().substr(0, 21));
    }
    ASSERT_FALSE(living.empty());
    pick();
    keys({0x3F00, KEY_ENTER, KEY_SPACE});
    EXPECT_EQ(run(), 1);
    for (size_t i = 0; i < living.size(); i++)
        EXPECT_EQ(std::string(store.records<soldier_rec>()[i].name()), living[i]) << i;
    EXPECT_EQ(store.count_valid(soldier_dat), int(living.size()));
}

// The picker starts in the UFO install beside the TFTD one, whatever its
// folder is called or how it is spelt, else at the root.
TEST_F(import_test, ThePickerStartsAtTheUfoInstallBesideTheGame)
{
    const char *const folders[] = {"UFO", "ufo", "XCOM", "XCom", ""};
    for (const char *folder : folders) {
        SetUp();
        for (const char *old : folders)
            fs::remove_all(tmp.path + "/" + old);
        if (*folder)
            fs::create_directories(tmp.path + "/" + folder + "/GAME_1");
        load();
        const int open = mark();
        keys({KEY_ESC});
        EXPECT_EQ(run(), 0) << folder;
        const std::string title = *folder ? std::string("/.../") + folder + "/*.*" : "/*.*";
        EXPECT_NE(at(open).row(5).find(" " + title + " "), std::string::npos) << folder << at(open).row(5);
        TearDown();
    }
}

// The picker starts in the UFO game's folder that the search found, here
// where Steam keeps it below a hidden folder, and lists hidden folders.
TEST_F(import_test, ThePickerStartsInTheUfoFolderFoundAndListsHiddenFolders)
{
    const std::string steam = tmp.path + "/home/.local/share/Steam";
    ufo_folder = steam + "/steamapps/common/XCom UFO Defense/XCOM";
    fs::create_directories(ufo_folder + "/GAME_1");
    load();
    const int open = mark();
    keys({KEY_HOME, KEY_DOWN, KEY_ENTER});  // up to "XCom UFO Defense"
    for (int i = 0; i < 6; i++)
        keys({KEY_HOME, KEY_DOWN, KEY_ENTER});  // up to home
    const int in_home = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), 0);
    EXPECT_NE(at(open).row(5).find(" /.../XCOM/*.* "), std::string::npos) << at(open).row(5);
    EXPECT_NE(at(in_home).row(5).find(" /.../home/*.* "), std::string::npos) << at(in_home).row(5);
    EXPECT_NE(at(in_home).line_with(".local"), "");
}

}  // namespace
