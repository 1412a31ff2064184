/*
 * Checks that a store reads game files, edits them in memory and writes them back without
 * disturbing other bytes. The tests fill a directory, mostly with seeded random bytes that can be
 * generated again as the expected image, call the store and compare what is on disk. An edit made
 * directly through records() needs mark_changed() and then write_game_file() to reach its file, so
 * that order recurs, with unload_game() before files are read back. Later tests cover odd files:
 * short, read-only, not regular, left by an interrupted save or locked by another copy.
 */
#include "gamedata/store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "gamedata/game_dir.h"
#include "support/ordinary_user.h"

namespace {

// Record files of the store with their record sizes and counts.
struct file_shape {
    // Position in game_file_table. It is also added to the random seed, so files with different
    // indexes get different contents.
    int index;
    int rec_size;
    int records;
};
const file_shape record_files[] = {
    {base_dat, edition::base_rec_size, base_records},
    {soldier_dat, edition::soldier_rec_size, soldier_records},
    {craft_dat, edition::craft_rec_size, craft_records},
    {facil_dat, facil_rec_size, facil_records},
    {diplom_dat, diplom_rec_size, diplom_records},
    {astore_dat, acont_rec_size, acont_records},
    {research_dat, research_rec_size, research_topics},
    {project_dat, project_block_size, project_blocks},
    {up_dat, article_rec_size, article_entries},
    {product_dat, product_rec_size, product_entries},
    {bprod_dat, bprod_block_size, bprod_blocks},
    {transfer_dat, transfer_rec_size, transfer_records},
    {iglob_dat, iglob_word_size, iglob_words},
};

class store_test : public game_dir_test {
protected:
    // Every record file (and the header files) filled with random bytes.
    void write_random_game(unsigned seed)
    {
        // The seed of a file is the game's seed plus its index, so a test can rebuild an image
        // without reading it: the round trip test writes with seed 100 and later regenerates each
        // of these files from 100 + f.index.
        for (const file_shape &f : record_files)
            write(game_file_table[f.index].name, random_bytes(size_t(f.rec_size) * f.records, seed + f.index));
        // These two are not in record_files and get seeds of their own. GEOSCAPE.DAT is not
        // written at all, and the round trip test relies on its absence.
        write("SAVEINFO.DAT", random_bytes(saveinfo_rec_size, seed + 20));
        write("LIGLOB.DAT", random_bytes(148, seed + 21));
    }
};

// get and put of one kind by record number, on a buffer of the kind.
struct kind_access {
    const char *kind;
    int records;
    size_t rec_size;
    // Both take a record number counted from 1 and a buffer of at least rec_size bytes. Plain byte
    // pointers let one loop drive all the record types.
    std::function<int(int, unsigned char *)> get, put;
};

// Rec cannot be deduced from the arguments, so the caller names it; the cast to Rec then decides
// which get and put are called. The lambdas hold the store by reference and must not outlive it.
template <typename Rec>
kind_access access(record_store &s, const char *kind, int records)
{
    return {kind,
            records,
            sizeof(Rec),
            [&s](int n, unsigned char *b) { return s.get(n, reinterpret_cast<Rec *>(b)); },
            [&s](int n, unsigned char *b) { return s.put(n, reinterpret_cast<const Rec *>(b)); }};
}

std::vector<kind_access> kinds(record_store &s)
{
    return {access<base_rec>(s, "base", base_records),
            access<soldier_rec>(s, "soldier", soldier_records),
            access<craft_rec>(s, "ship", craft_records),
            access<acont_rec>(s, "alien", acont_records),
            access<facil_rec>(s, "facil", facil_records),
            access<diplom_rec>(s, "diplom", diplom_records)};
}

}  // namespace

// Runs the same bounds checks over the six kinds. Numbers start at 1, so 0 is as invalid as -1,
// and records + 1 is the first number past the end: with 50 alien slots, 50 is accepted and 51
// refused.
TEST_F(store_test, record_numbers_outside_the_range_change_nothing)
{
    write_random_game(1);
    for (const kind_access &k : kinds(store)) {
        for (const int n : {0, -1, k.records + 1}) {
            // The buffer starts with a known pattern, so a refused get that still copied something
            // would show up as a changed byte.
            bytes_t buf(k.rec_size, 0x5A);
            EXPECT_EQ(k.get(n, buf.data()), 0) << k.kind << " " << n;
            EXPECT_EQ(buf, bytes_t(k.rec_size, 0x5A)) << k.kind << " " << n;
            EXPECT_EQ(k.put(n, buf.data()), 0) << k.kind << " " << n;
        }
        // A refused put must not mark its file as changed either, or a later save would write a
        // file nobody edited.
        EXPECT_EQ(store.dirty_data(), 0) << k.kind;
        // The last record is in range: it arrives whatever it holds.
        bytes_t buf(k.rec_size, 0x5A);
        // The result of get is ignored on purpose: random bytes may not make a valid record, and
        // only the copying is being tested.
        k.get(k.records, buf.data());
        EXPECT_NE(buf, bytes_t(k.rec_size, 0x5A)) << k.kind;
    }
}

// Edits one field in each of several files, saves everything and compares whole files with images
// built independently of the store. Comparing whole files catches a write at a wrong offset as
// well as a lost edit.
TEST_F(store_test, round_trip_changes_only_the_edited_bytes)
{
    write_random_game(100);
    const bytes_t liglob_before = read(liglob_dat);
    store.read_all_records();
    saveinfo_rec info;
    ASSERT_EQ(store.get_saveinfo(&info, nullptr), 1);
    int32_t money;
    ASSERT_EQ(store.get_money(&money), 1);

    // Each edit flips bits of the present value instead of setting a constant, so the field surely
    // changes whatever the random bytes were. Index 2 is the third record, which get and put would
    // call number 3.
    store.records<base_rec>()[2].set_engineers(store.records<base_rec>()[2].engineers() ^ 0xFF);
    store.records<soldier_rec>()[249].set_kills(store.records<soldier_rec>()[249].kills() ^ 0x0101);
    store.records<craft_rec>()[7].set_fuel(store.records<craft_rec>()[7].fuel() ^ 0x0001);
    store.records<facil_rec>()[16].set_hit_pct(store.records<facil_rec>()[16].hit_pct() ^ 0x80);
    store.records<diplom_rec>()[15].set_funding_change(store.records<diplom_rec>()[15].funding_change() ^ 0x4000);
    store.records<acont_rec>()[49].set_held_at(store.records<acont_rec>()[49].held_at() ^ 0x0F);
    info.set_name("Edited");
    // The flipped bit lies in the highest byte of the 32-bit value. Stored low byte first, that is
    // the byte at offset 3, which is where the expected LIGLOB.DAT image is flipped.
    money ^= 0x01000000;
    // Changes made through records() are not noticed by the store, so each edited file has to be
    // marked. The name and the money go through put_saveinfo and put_money and need no mark here.
    store.mark_changed(base_dat);
    store.mark_changed(soldier_dat);
    store.mark_changed(craft_dat);
    store.mark_changed(facil_dat);
    store.mark_changed(diplom_dat);
    store.mark_changed(astore_dat);
    ASSERT_EQ(store.put_saveinfo(&info), 1);
    ASSERT_EQ(store.put_money(&money), 1);

    // What each file should hold afterwards: the random image with the one
    // edited field.
    bytes_t expect[game_file_count];
    // The same lengths and seeds as in write_random_game(100) give the same bytes again, so the
    // expectation does not depend on anything the store has read.
    for (const file_shape &f : record_files)
        expect[f.index] = random_bytes(size_t(f.rec_size) * f.records, 100 + f.index);
    auto flip = [&](int index, size_t ofs, unsigned char mask) { expect[index][ofs] ^= mask; };
    flip(base_dat, 2 * edition::base_rec_size + base_ofs::engineers, 0xFF);
    // The mask 0x0101 touches both bytes of the kills field, hence two flips, at the field's
    // offset and one past it.
    flip(soldier_dat, 249 * edition::soldier_rec_size + soldier_rec::L::kills, 0x01);
    flip(soldier_dat, 249 * edition::soldier_rec_size + soldier_rec::L::kills + 1, 0x01);
    flip(craft_dat, 7 * edition::craft_rec_size + craft_ofs::fuel, 0x01);
    flip(facil_dat, 16 * facil_rec_size + facil_ofs::hit_pct, 0x80);
    // The mask 0x4000 lies wholly in the high byte of the field, so only the second byte changes,
    // by 0x40.
    flip(diplom_dat, 15 * diplom_rec_size + diplom_ofs::funding_change + 1, 0x40);
    flip(astore_dat, 49 * acont_rec_size + acont_ofs::held_at, 0x0F);
    expect[saveinfo_dat] = image_of(info);
    expect[liglob_dat] = liglob_before;
    expect[liglob_dat][3] ^= 0x01;

    // Writing succeeds for every entry of the table, including GEOSCAPE.DAT, which has no file and
    // no changes waiting.
    for (int i = 0; i < game_file_count; i++)
        EXPECT_EQ(store.write_game_file(i), 1) << game_file_table[i].name;
    fixture::unload_game(store);
    for (int i = 0; i < game_file_count; i++) {
        if (i != geoscape_dat) {
            EXPECT_EQ(read(i), expect[i]) << game_file_table[i].name;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "GEOSCAPE.DAT"));
}

// Pins down where get takes a record from: the disk while the file is unmarked, even if memory
// already differs, and memory once it is marked.
TEST_F(store_test, gets_read_memory_once_the_file_changed)
{
    write_random_game(5);
    // Counting loads the file into memory. All slots of this random image count as valid, so the
    // facility kind rejects none of them for its contents.
    ASSERT_EQ(store.count_valid(facil_dat), facil_records);
    // Record number 5 is index 4 in memory. This copy is taken before the edit, to be compared
    // with what get returns afterwards.
    facil_rec disk5;
    store.get(5, &disk5);
    store.records<facil_rec>()[4].set_defense(store.records<facil_rec>()[4].defense() ^
                                              0x7F);  // changed in memory only

    facil_rec got;
    store.get(5, &got);
    EXPECT_EQ(std::memcmp(got.bytes, disk5.bytes, sizeof got.bytes), 0) << "flag clear: from disk";
    store.mark_changed(facil_dat);
    EXPECT_EQ(store.dirty_data(), 1);
    store.get(5, &got);
    EXPECT_EQ(std::memcmp(got.bytes, store.records<facil_rec>()[4].bytes, sizeof got.bytes), 0)
        << "flag set: from memory";
    // The mark belongs to one file: marking the facilities leaves the diplomacy file unmarked.
    EXPECT_EQ(store.changed(facil_dat), 1);
    EXPECT_EQ(store.changed(diplom_dat), 0);
}

// Checks which base and craft slots count as valid, first on files as they lie on disk, then for
// bases on marked changes in memory, where both get and count_valid have to follow the edit.
TEST_F(store_test, base_and_ship_validity_from_disk_and_memory)
{
    base_rec b[base_records];
    craft_rec c[craft_records];
    // Filling with 0x41 gives every base a name that is not empty. Clearing only the first byte of
    // the second base ends its name at once, which is enough to make that slot unused.
    std::memset(b, 0x41, sizeof b);
    std::memset(c, 0x00, sizeof c);
    b[1].bytes[0] = 0;  // deleted base: the rest of the record left behind
    // Of these types 0, 4 and 2 are valid, while 5 and 255 are not, so the count is 3. Record
    // numbers 3 and 4 hold 5 and 255 and are refused; number 2 holds 4 and is accepted.
    const int ship_types[] = {0, 4, 5, 255, 2};
    for (int i = 0; i < 5; i++)
        c[i].set_craft_type(ship_types[i]);
    for (int i = 5; i < craft_records; i++)
        c[i].set_craft_type(255);
    write("BASE.DAT", image_of(b));
    write("CRAFT.DAT", image_of(c));

    EXPECT_EQ(store.count_valid(base_dat), base_records - 1);
    EXPECT_EQ(store.get(2, &b[0]), 0);
    EXPECT_EQ(store.count_valid(craft_dat), 3);
    EXPECT_EQ(store.get(3, &c[0]), 0);
    EXPECT_EQ(store.get(4, &c[0]), 0);
    EXPECT_EQ(store.get(2, &c[0]), 1);

    // One base is removed and the deleted one gets a name again, so the total stays at
    // base_records - 1. Only the two get calls show that the right slots changed places.
    store.records<base_rec>()[5].bytes[0] = 0;
    store.records<base_rec>()[1].set_name("Rebuilt");
    store.mark_changed(base_dat);
    EXPECT_EQ(store.get(6, &b[0]), 0);
    EXPECT_EQ(store.get(2, &b[0]), 1);
    EXPECT_EQ(store.count_valid(base_dat), base_records - 1);
}

// A slot counts as valid if its soldier lives or is dead with a readable name. Slots 0 and 3 live
// and slot 9 is dead, which gives 3 valid and 2 living. Slot 10 has a byte above 0x7F in its name,
// and slot 11 has rank 6 and no name; neither counts.
TEST_F(store_test, soldier_slots_counted_as_living_dead_and_unused)
{
    soldier_rec s[soldier_records];
    std::memset(s, 0, sizeof s);
    for (soldier_rec &r : s)
        r.set_rank(-1);  // unused: empty name
    s[0].set_rank(0);
    s[3].set_rank(5);
    s[9].set_name("Dead Soldier");
    s[10].set_name("Bad\x80");
    s[11].set_rank(6);
    write("SOLDIER.DAT", image_of(s));
    // No base has a name and every craft slot has type 255, so the soldiers are the only valid
    // records in this game.
    write("BASE.DAT", bytes_t(size_t(edition::base_rec_size) * base_records));
    write("CRAFT.DAT", bytes_t(size_t(edition::craft_rec_size) * craft_records, 0xFF));

    EXPECT_EQ(store.count_valid(soldier_dat), 3);
    EXPECT_EQ(store.count_valid(soldier_dat), 3);
    EXPECT_EQ(store.count_live_soldiers(), 2);
}

// The file is written under a lower case name, and the store has to find it there. At the end that
// name must still be the only entry in the directory.
TEST_F(store_test, files_are_found_without_regard_to_case_and_never_created)
{
    write("soldier.dat", random_bytes(size_t(edition::soldier_rec_size) * soldier_records, 9));
    soldier_rec s;
    store.get(1, &s);
    // A shorter run from the same seed gives the beginning of the longer one, so the first record
    // can be checked without keeping the whole image.
    EXPECT_EQ(std::memcmp(s.bytes, random_bytes(sizeof s.bytes, 9).data(), sizeof s.bytes), 0);

    // Without FACIL.DAT and GEOSCAPE.DAT: nothing read, nothing written.
    EXPECT_EQ(store.count_valid(facil_dat), 0);
    store.mark_changed(facil_dat);
    // The missing file has changes waiting, so writing it fails. GEOSCAPE.DAT is missing as well
    // but unmarked, so there is nothing to write and the call succeeds.
    EXPECT_EQ(store.write_game_file(facil_dat), 0);
    EXPECT_EQ(store.write_game_file(geoscape_dat), 1);
    fixture::unload_game(store);
    EXPECT_EQ(std::filesystem::directory_iterator(dir)->path().filename(), "soldier.dat");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

// A file without write permission must still load, while saving to it has to report failure and
// leave it alone.
TEST_F(store_test, read_only_files_are_read_but_not_written)
{
    const bytes_t img = random_bytes(size_t(edition::soldier_rec_size) * soldier_records, 13);
    write("SOLDIER.DAT", img);
    std::filesystem::permissions(dir / "SOLDIER.DAT",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    // Permission bits do not stop root, so the check runs as an ordinary user, in a child process
    // because the change of user must not affect later tests. Exit code 2 means the user could not
    // be changed, 3 that reading failed and 4 that the write claimed success. _Exit skips
    // destructors, so the child does not tear down what the parent still uses.
    EXPECT_EXIT(
        {
            if (!become_ordinary_user(dir.string()))
                std::_Exit(2);
            soldier_rec s;
            if (!store.rw_record(soldier_dat, 0, s.bytes, sizeof s.bytes) ||
                std::memcmp(s.bytes, img.data(), sizeof s.bytes) != 0)
                std::_Exit(3);
            store.mark_changed(soldier_dat);
            std::_Exit(store.write_game_file(soldier_dat) == 0 ? 0 : 4);
        },
        ::testing::ExitedWithCode(0),
        "");
    EXPECT_EQ(read("SOLDIER.DAT"), img);
}

// With three whole craft records and a 10-byte fragment, the whole ones can be read and saved, but
// the file must not grow to its full size.
TEST_F(store_test, short_file_yields_the_whole_records_and_keeps_its_length)
{
    const size_t length = 3 * size_t(edition::craft_rec_size) + 10;
    bytes_t img = random_bytes(length, 11);
    // The loop reaches the fragment too, because its first byte lies inside the file. Its type is
    // therefore valid, and the count of 3 shows that it is left out for being incomplete.
    for (int i = 0; i < 4; i++)
        if (size_t(i) * edition::craft_rec_size < length)
            img[size_t(i) * edition::craft_rec_size] = 1;  // a valid type
    write("CRAFT.DAT", img);
    EXPECT_EQ(store.count_valid(craft_dat), 3);

    store.records<craft_rec>()[0].set_fuel(1234);
    store.mark_changed(craft_dat);
    // The result is 0 although the first record does arrive on disk, so a failed write does not
    // mean that the file is unchanged.
    EXPECT_EQ(store.write_game_file(craft_dat), 0);  // the records past the end are not written
    fixture::unload_game(store);
    const bytes_t after = read(craft_dat);
    ASSERT_EQ(after.size(), length);
    craft_rec back;
    std::memcpy(back.bytes, after.data(), sizeof back.bytes);
    EXPECT_EQ(back.fuel(), 1234);
    // Everything after the first record, including the 10 loose bytes, has to match the original
    // image.
    EXPECT_TRUE(
        std::equal(after.begin() + edition::craft_rec_size, after.end(), img.begin() + edition::craft_rec_size));
}

// Loads a real game and writes it back with one counter raised. Real contents cover combinations
// that random bytes are unlikely to produce.
TEST_F(store_test, real_saved_game_comes_back_byte_for_byte)
{
    if (!copy_real_game())
        GTEST_SKIP() << "no real saved game of this edition";
    bytes_t before[game_file_count];
    for (int i = 0; i < game_file_count; i++)
        before[i] = read(i);
    store.read_all_records();
    saveinfo_rec info;
    int32_t money;
    ASSERT_EQ(store.get_saveinfo(&info, nullptr), 1);
    ASSERT_EQ(store.get_money(&money), 1);
    store.records<soldier_rec>()[0].set_missions(store.records<soldier_rec>()[0].missions() + 1);
    // The files are marked though only a soldier was edited. This makes the store write its
    // records from memory, so anything lost in loading would show as a difference.
    store.mark_changed(base_dat);
    store.mark_changed(soldier_dat);
    store.mark_changed(craft_dat);
    store.mark_changed(astore_dat);
    store.mark_changed(facil_dat);
    store.mark_changed(diplom_dat);
    store.put_saveinfo(&info);
    store.put_money(&money);
    for (int i = 0; i < game_file_count; i++)
        EXPECT_EQ(store.write_game_file(i), 1) << game_file_table[i].name;
    fixture::unload_game(store);

    for (int i = 0; i < game_file_count; i++) {
        if (i == soldier_dat)
            continue;
        EXPECT_EQ(read(i), before[i]) << game_file_table[i].name;
    }
    bytes_t soldier_after = read(soldier_dat);
    ASSERT_EQ(soldier_after.size(), before[soldier_dat].size());
    size_t differing = 0;
    // Adding 1 changes one byte, or two when the low byte carries, as from 0x00FF to 0x0100. More
    // than two would mean that something else was written.
    for (size_t k = 0; k < soldier_after.size(); k++)
        differing += soldier_after[k] != before[soldier_dat][k];
    EXPECT_GE(differing, 1u);
    EXPECT_LE(differing, 2u);
    soldier_rec first;
    std::memcpy(first.bytes, soldier_after.data(), sizeof first.bytes);
    EXPECT_EQ(first.missions(), store.records<soldier_rec>()[0].missions());
}

// write_game_file_to puts the changed records into a stream the caller supplies. The store must
// keep its own stream, and the game's file must stay as it was.
TEST_F(store_test, records_written_into_a_copy_leave_the_file_as_it_was)
{
    write_random_game(31);
    const bytes_t before = read(soldier_dat);
    store.records<soldier_rec>()[1].bytes[0] ^= 0xFF;
    store.mark_changed(soldier_dat);
    FILE *const stream = store.stream(soldier_dat);

    FILE *copy = std::tmpfile();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(std::fwrite(before.data(), 1, before.size(), copy), before.size());
    // Pushes the buffered bytes out, so that the copy has its full length before the store works
    // on it.
    ASSERT_EQ(std::fflush(copy), 0);
    EXPECT_EQ(store.write_game_file_to(soldier_dat, copy), 1);
    EXPECT_EQ(store.stream(soldier_dat), stream);
    // One byte more than expected is requested, so a copy that had grown would come out longer and
    // fail the comparison.
    bytes_t written(before.size() + 1);
    std::rewind(copy);
    written.resize(std::fread(written.data(), 1, written.size(), copy));
    bytes_t expect = before;
    // Index 1 is the second record, so its first byte lies exactly one record length into the
    // file.
    expect[edition::soldier_rec_size] ^= 0xFF;
    EXPECT_EQ(written, expect);
    std::fclose(copy);
    // A copy without the file's bytes gains none: its length is kept.
    FILE *empty = std::tmpfile();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(store.write_game_file_to(soldier_dat, empty), 0);
    EXPECT_EQ(std::ftell(empty), 0);
    std::fclose(empty);

    fixture::unload_game(store);
    EXPECT_EQ(read(soldier_dat), before);
}

// reset() has to drop the streams, marks, references and path, and discard a waiting edit instead
// of saving it.
TEST_F(store_test, a_fresh_store_forgets_the_game_without_writing_it)
{
    const fixture::saved_game g = fixture::plausible_game(4);
    ASSERT_FALSE(fixture::load_game(store, g, dir.string()).empty());
    // The references must be exact beforehand, or finding them not exact after the reset would
    // prove nothing.
    ASSERT_EQ(refs_are_exact(store), 1);
    store.records<soldier_rec>()[0].set_missions(store.records<soldier_rec>()[0].missions() + 1);
    store.mark_changed(soldier_dat);
    ASSERT_NE(store.stream(soldier_dat), nullptr);

    store.reset();
    for (int i = 0; i < game_file_count; i++) {
        EXPECT_EQ(store.stream(i), nullptr) << game_file_table[i].name;
        EXPECT_EQ(store.changed(i), 0) << game_file_table[i].name;
    }
    EXPECT_STREQ(store.gamepath, "");
    EXPECT_EQ(store.refs.craft_ref_count, 0);
    EXPECT_EQ(refs_are_exact(store), 0);
    // Without a game path nothing is read, from this directory or any other.
    EXPECT_TRUE(store.records<soldier_rec>().empty());
    EXPECT_TRUE(store.records<base_rec>().empty());
    // The edit was marked but never written, so the file must still equal the image generated for
    // the game.
    EXPECT_EQ(read(soldier_dat), fixture::file_image(g, soldier_dat));
}

// ASTORE.DAT holds 50 slots, and in the TFTD edition 300 when it is exactly
// that long; any other length is read as 50 slots and keeps its length.
TEST_F(store_test, containment_holds_as_many_slots_as_its_length_allows)
{
    // Only exactly 300 records in the TFTD edition give 300 slots. Five more bytes or one record
    // fewer fall back to acont_records.
    struct {
        int records_on_disk;
        size_t extra;  // bytes past the whole records
        int read;      // slots the store reads
    } cases[] = {
        {acont_records, 0, acont_records},
        {300, 0, edition::is_tftd ? 300 : acont_records},
        {300, 5, acont_records},
        {299, 0, acont_records},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.records_on_disk << " records and " << c.extra << " bytes");
        store.reset();
        // reset() has emptied the path, so it must be set again for each case, with the slash at
        // its end.
        std::snprintf(store.gamepath, sizeof store.gamepath, "%s/", tmp.path.c_str());
        bytes_t img = random_bytes(size_t(c.records_on_disk) * acont_rec_size + c.extra, 31);
        for (int i = 0; i < c.records_on_disk; i++)
            img[size_t(i) * acont_rec_size] = i % 2 ? 0 : 3;  // every other slot holds an alien
        write("ASTORE.DAT", img);

        EXPECT_EQ(store.records_of(astore_dat), c.read);
        // Aliens sit at even indexes, so 50 slots hold 25 and 300 hold 150. Number c.read - 1 is
        // then an even index, for example 49 is index 48, and holds race 3.
        EXPECT_EQ(store.count_valid(astore_dat), (c.read + 1) / 2);
        acont_rec last;
        EXPECT_EQ(store.get(c.read - 1, &last), 1);
        EXPECT_EQ(last.race_code(), 3);
        // In the longer files index 50 holds an alien on disk too, but number 51 is refused
        // because the store takes only 50 slots.
        EXPECT_EQ(store.get(c.read + 1, &last), 0);

        // The last slot read changes; every other byte, read or not, stays.
        store.records<acont_rec>()[c.read - 1].set_rank_code(store.records<acont_rec>()[c.read - 1].rank_code() ^ 0x21);
        store.mark_changed(astore_dat);
        EXPECT_EQ(store.write_game_file(astore_dat), 1);
        fixture::unload_game(store);
        bytes_t expect = img;
        expect[size_t(c.read - 1) * acont_rec_size + acont_ofs::rank_code] ^= 0x21;
        EXPECT_EQ(read(astore_dat), expect);
    }
}

// Pipes and directories under a game file's name must be treated like absent files, and the store
// must not block on opening them.
TEST_F(store_test, a_game_file_that_is_no_regular_file_counts_as_missing)
{
    write_random_game(41);
    struct odd_case {
        const char *name;
        bool fifo;  // else a directory
    };
    const odd_case cases[] = {{"SOLDIER.DAT", true}, {"LOC.DAT", true}, {"FACIL.DAT", false}};
    for (const odd_case &c : cases) {
        // Removing a name that does not exist is no error, which matters for LOC.DAT:
        // write_random_game does not create it.
        std::filesystem::remove(dir / c.name);
        if (c.fifo)
            ASSERT_EQ(mkfifo((dir / c.name).c_str(), 0644), 0);
        else
            std::filesystem::create_directory(dir / c.name);
    }
    // A pipe opened for reading waits for a writer: the alarm ends the wait.
    EXPECT_EXIT(
        {
            alarm(10);
            store.read_all_records();
            bool missing = store.stream(soldier_dat) == nullptr && store.count_valid(soldier_dat) == 0 &&
                           store.stream(facil_dat) == nullptr && store.count_valid(facil_dat) == 0;
            std::_Exit(missing ? 0 : 3);
        },
        ::testing::ExitedWithCode(0),
        "");
}

// Opening a game sweeps temporary files, but only old, unlocked regular files named after a game
// file with a six-character ending. The cases break these conditions one at a time.
TEST_F(store_test, opening_a_game_removes_what_a_save_cut_short_left_behind)
{
    write_random_game(43);
    struct temp_case {
        const char *name;
        bool old;
        bool removed;
    };
    const temp_case cases[] = {
        {".SOLDIER.DAT.a1B2c3", true, true},     // a save cut short
        {".soldier.bak.Zz9Yx8", true, true},     // a backup cut short, in any case
        {".SAVEINFO.DAT.q1w2e3", false, false},  // a save running now
        {".NOTES.TXT.a1B2c3", true, false},      // not a file of ours
        {".SOLDIER.DAT.a1B2", true, false},      // not a name we make
    };
    const time_t hour_ago = std::time(nullptr) - 3600;
    for (const temp_case &c : cases) {
        write(c.name, {1, 2, 3});
        // A file just written has a current time and could belong to a running save, so only the
        // cases marked old are set back an hour.
        if (c.old) {
            const struct timespec times[2] = {{hour_ago, 0}, {hour_ago, 0}};
            utimensat(AT_FDCWD, (dir / c.name).c_str(), times, 0);
        }
    }
    // The new version of a save another copy started before this one and
    // still runs: locked by it while it is open.
    std::string held_temp;
    const int held = create_beside((dir / "CRAFT.DAT").string(), &held_temp);
    ASSERT_GE(held, 0);
    const struct timespec long_ago[2] = {{hour_ago, 0}, {hour_ago, 0}};
    // With its time set back, the lock alone keeps this file from being removed.
    futimens(held, long_ago);
    // A link of such a name is not ours either, and what it names stays.
    std::filesystem::create_symlink(dir / "SOLDIER.DAT", dir / ".BASE.DAT.l1n2k3");
    const struct timespec times[2] = {{hour_ago, 0}, {hour_ago, 0}};
    // Ages the link itself. Without AT_SYMLINK_NOFOLLOW the times of SOLDIER.DAT would change and
    // the link would still look new.
    utimensat(AT_FDCWD, (dir / ".BASE.DAT.l1n2k3").c_str(), times, AT_SYMLINK_NOFOLLOW);
    store.read_all_records();
    for (const temp_case &c : cases)
        EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / ".BASE.DAT.l1n2k3"));
    EXPECT_TRUE(std::filesystem::exists(dir / "SOLDIER.DAT"));
    EXPECT_TRUE(std::filesystem::exists(held_temp));
    // Once its maker is gone, it is what a save cut short left behind.
    close(held);
    // The sweep belongs to opening a game, so the game is opened again to have the file looked at
    // now that its lock is gone.
    store.open_game((dir.string() + "/").c_str());
    store.read_all_records();
    EXPECT_FALSE(std::filesystem::exists(held_temp));
}

// Uses a leftover that the sweep would normally remove, with the same name and age as in the test
// before, and shows that a lock on a game file holds the sweep back.
TEST_F(store_test, a_game_another_copy_holds_is_not_swept)
{
    write_random_game(44);
    write(".SOLDIER.DAT.a1B2c3", {1, 2, 3});
    const time_t hour_ago = std::time(nullptr) - 3600;
    const struct timespec times[2] = {{hour_ago, 0}, {hour_ago, 0}};
    utimensat(AT_FDCWD, (dir / ".SOLDIER.DAT.a1B2c3").c_str(), times, 0);
    // Another copy has the game open (on a file system without locks on
    // new files, what it leaves beside them is not locked).
    const int other = open((dir / "DIPLOM.DAT").c_str(), O_RDWR);
    // A flock lock belongs to the open file, not to the process, so a second open in this same
    // process conflicts with the store just as another program would.
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(store.open_game_files(), 0);
    EXPECT_EQ(errno, file_in_use_error);
    // Reading the records is tried as well, since that path also opens the game and must not sweep
    // it either.
    store.read_all_records();
    EXPECT_TRUE(std::filesystem::exists(dir / ".SOLDIER.DAT.a1B2c3"));
    close(other);
}
