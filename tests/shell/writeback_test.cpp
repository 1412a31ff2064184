/*
 * Checks what reaches the disk, and what the screen says, when changed records are saved. The
 * usual path is to write and load a sample game, change records in the store, script the keys and
 * call close_files; the files are then compared byte by byte with images built from the same game.
 * Keys are scripted before the call because the save takes them while it runs. Cases that need an
 * ordinary user's rights or a lowered file size limit mostly run in a child process, so the test
 * process keeps its own. Loops unload the game and delete its folder before the next round writes
 * it again.
 */
#include "shell/writeback.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "gamedata/store.h"
#include "shell/selectgame.h"
#include "support/editor_screen.h"
#include "support/ordinary_user.h"
#include "support/size_limit.h"

namespace fs = std::filesystem;

namespace {

// change_funds_and_soldier() and changed() describe one and the same edit, once in the store and
// once in the expected images. Whoever alters one has to alter the other.
class write_back : public editor_screen {
protected:
    // The game with new funds and a renamed first soldier, in memory only.
    void change_funds_and_soldier()
    {
        // put_money flags its file as changed by itself. The soldier is edited through a reference
        // to the record, so that flag has to be set by hand.
        int32_t money = 4321;
        store.put_money(&money);
        store.records<soldier_rec>()[0].set_name("Renamed Soldier");
        store.mark_changed(soldier_dat);
    }
    // The images of the game after that change.
    fixture::saved_game changed(fixture::saved_game g)
    {
        // The game is taken by value: the caller's copy stays as it was and still gives the
        // contents expected in the backups.
        g.money = 4321;
        g.soldiers[0].set_name("Renamed Soldier");
        return g;
    }
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    std::vector<uint8_t> file(const std::string &name)
    {
        std::ifstream in(dir + name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    // Compared with game_names(), this shows that no temporary or backup file was left behind and
    // that no game file disappeared.
    std::set<std::string> names()
    {
        std::set<std::string> found;
        for (const auto &e : fs::directory_iterator(dir))
            found.insert(e.path().filename().string());
        return found;
    }
    std::set<std::string> game_names(std::initializer_list<const char *> extra = {})
    {
        std::set<std::string> found;
        for (int f = 0; f < fixture::file_count; f++)
            found.insert(fixture::file_name(f));
        for (const char *e : extra)
            found.insert(e);
        return found;
    }
};

// The read and write system calls of this process so far and their bytes,
// as the kernel counts them.
struct io_counts {
    // The names are those of the kernel's own table: the number of read and write calls, then the
    // bytes they passed.
    long syscr = 0, syscw = 0, rchar = 0, wchar = 0;
    io_counts operator-(const io_counts &o) const
    {
        return {syscr - o.syscr, syscw - o.syscw, rchar - o.rchar, wchar - o.wchar};
    }
};
// Where the table does not exist the loop ends at once and the counts stay 0, which the test takes
// as its sign to skip. Reading the table is itself counted.
io_counts io_now()
{
    io_counts c;
    std::ifstream in("/proc/self/io");
    std::string key;
    long value;
    while (in >> key >> value) {
        if (key == "syscr:")
            c.syscr = value;
        if (key == "syscw:")
            c.syscw = value;
        if (key == "rchar:")
            c.rchar = value;
        if (key == "wchar:")
            c.wchar = value;
    }
    return c;
}

}  // namespace

// The figures of loading a game and of saving one changed soldier: each
// file is read whole once, and a save writes the changed file's image once
// (and its backup once).
TEST_F(write_back, loading_reads_each_file_once_and_a_save_writes_each_changed_file_once)
{
    if (io_now().syscr == 0)
        GTEST_SKIP() << "no /proc/self/io";
    const long soldier_size = long(soldier_records) * soldier_rec::size;
    for (uint16_t answer : {uint16_t('n'), uint16_t('y')}) {
        SCOPED_TRACE(answer == 'y' ? "with backups" : "without backups");
        // The game is written but not loaded by the fixture, so that read_all_records() is the
        // loading that gets measured.
        dir = fixture::write_game(sample_game(), tmp.path + "/GAME_1");
        std::snprintf(store.gamepath, sizeof store.gamepath, "%s", dir.c_str());
        const io_counts before_load = io_now();
        store.read_all_records();
        const io_counts load = io_now() - before_load;
        // Flipping the lowest bit gives a different value whatever the strength was, so the file
        // really changes.
        store.records<soldier_rec>()[3].set_base_strength(store.records<soldier_rec>()[3].base_strength() ^ 1);
        store.mark_changed(soldier_dat);
        keys({answer, KEY_SPACE});
        const io_counts before_save = io_now();
        close_files(store);
        const io_counts save = io_now() - before_save;
        std::printf("load: %ld reads, %ld bytes; save of SOLDIER.DAT (%ld bytes)%s: %ld writes, %ld bytes, %ld reads\n",
                    load.syscr,
                    load.rchar,
                    soldier_size,
                    answer == 'y' ? " with its backup" : "",
                    save.syscw,
                    save.wchar,
                    save.syscr);
        // Each file read whole, once: its bytes and its end, and the reading
        // of the figures themselves.
        const io_counts first = io_now();
        // Between two readings in a row lies just the cost of a reading. It is added to the
        // allowance, since the measured span contains one too.
        const long probe_bytes = (io_now() - first).rchar;
        // The sum leaves out geoscape_dat, so the allowance has no room for reading that file as
        // well.
        long game_bytes = probe_bytes;
        for (int f = 0; f < fixture::file_count; f++)
            if (f != geoscape_dat)
                game_bytes += long(fixture::read_file(dir, f).size());
        EXPECT_LE(load.rchar, game_bytes);
        // Two calls per file: one that gets the contents and one that finds the end.
        EXPECT_LE(load.syscr, 2 * fixture::file_count);
        // The image in one write; a backup is copied in blocks of 4 KiB at least.
        const long copies = answer == 'y' ? 2 : 1;
        // An exact count: the headless screen must not write anything either, and the figures are
        // printed after the second reading for the same reason.
        EXPECT_EQ(save.wchar, copies * soldier_size);
        // The division rounds up. A file of 10000 bytes would need (10000 + 4095) / 4096 = 3
        // blocks for its backup, so with the one write of the image 4 calls would be allowed.
        EXPECT_LE(save.syscw, answer == 'y' ? 1 + (soldier_size + 4095) / 4096 : 1);
        fixture::unload_game(store);
        fs::remove_all(tmp.path + "/GAME_1");
    }
}

// No key is scripted, and the screen has to be the same before and after. The streams are closed
// all the same.
TEST_F(write_back, nothing_changed_shows_nothing_and_asks_nothing)
{
    fixture::saved_game g = sample_game();
    load(g);
    std::string before = screen_text();
    close_files(store);
    EXPECT_EQ(screen_text(), before);
    for (int i = 0; i < game_file_count; i++)
        EXPECT_EQ(store.stream(i), nullptr);
    EXPECT_EQ(names(), game_names());
}

TEST_F(write_back, backup_answers_decide_the_bak_files)
{
    struct answer_case {
        uint16_t key;
        bool written, backups;
    };
    // Enter means yes, and the letter is accepted in either case. Abort writes nothing, but it
    // also drops the changes, so the store is not dirty after any of these answers.
    const answer_case cases[] = {
        {'y', true, true}, {KEY_ENTER, true, true}, {'n', true, false}, {'a', false, false}, {'A', false, false}};
    for (const answer_case &c : cases) {
        fixture::saved_game g = sample_game();
        load(g);
        // An old backup that only a new backup may replace.
        std::vector<uint8_t> old_bak = {1, 2, 3};
        // Three bytes that no real backup would hold, so an untouched old backup can be told from
        // a new one.
        std::ofstream(dir + "LIGLOB.BAK", std::ios::binary).write("\1\2\3", 3);
        change_funds_and_soldier();
        keys({c.key});
        // An abort saves nothing and ends without a pause, so no second key is scripted for it.
        if (c.written)
            keys({KEY_SPACE});  // the pause
        close_files(store);
        fixture::saved_game expect = c.written ? changed(g) : g;
        for (int f = 0; f < fixture::file_count; f++)
            EXPECT_EQ(fixture::read_file(dir, f), fixture::file_image(expect, f))
                << fixture::file_name(f) << " " << c.key;
        if (c.backups) {
            // A backup holds the file as it was before the save, hence the image of g and not of
            // expect.
            EXPECT_EQ(file("LIGLOB.BAK"), fixture::file_image(g, liglob_dat)) << c.key;
            EXPECT_EQ(file("SOLDIER.BAK"), fixture::file_image(g, soldier_dat)) << c.key;
            EXPECT_EQ(names(), game_names({"LIGLOB.BAK", "SOLDIER.BAK"})) << c.key;
        } else {
            EXPECT_EQ(file("LIGLOB.BAK"), old_bak) << c.key;
            EXPECT_EQ(names(), game_names({"LIGLOB.BAK"})) << c.key;
        }
        EXPECT_FALSE(store.dirty_data());
        fixture::unload_game(store);
        fs::remove_all(tmp.path + "/GAME_1");
    }
}

// Esc differs from Abort: close_files returns -1, the files and the old backup stay untouched, and
// the store keeps both the records and their flags, so a second call can still save them.
TEST_F(write_back, esc_at_the_backup_question_writes_nothing_and_keeps_every_change)
{
    fixture::saved_game g = sample_game();
    load(g);
    std::ofstream(dir + "LIGLOB.BAK", std::ios::binary).write("\1\2\3", 3);
    change_funds_and_soldier();
    keys({KEY_ESC});
    EXPECT_EQ(close_files(store), -1);
    for (int f = 0; f < fixture::file_count; f++)
        EXPECT_EQ(fixture::read_file(dir, f), fixture::file_image(g, f)) << fixture::file_name(f);
    EXPECT_EQ(file("LIGLOB.BAK"), std::vector<uint8_t>({1, 2, 3}));
    EXPECT_EQ(names(), game_names({"LIGLOB.BAK"}));
    ASSERT_TRUE(store.dirty_data());
    EXPECT_EQ(store.records<soldier_rec>()[0].name(), "Renamed Soldier");
    // The changes are still there to be saved later.
    keys({'n', KEY_SPACE});
    EXPECT_EQ(close_files(store), 0);
    for (int f = 0; f < fixture::file_count; f++)
        EXPECT_EQ(fixture::read_file(dir, f), fixture::file_image(changed(g), f)) << fixture::file_name(f);
}

TEST_F(write_back, texts_follow_the_file_order)
{
    fixture::saved_game g = sample_game();
    load(g);
    store.records<base_rec>()[0].set_name("Renamed Base");
    store.mark_changed(base_dat);
    change_funds_and_soldier();
    keys({'y', KEY_SPACE});
    close_files(store);
    // The rows are joined without breaks, so a line that wraps because of a long path is still
    // found as one string.
    std::string shown = screen_text();
    std::string question = "Make backups of all changed files? ([Y]es/No/Abort, Esc goes back) Y";
    std::vector<std::string> lines = {question};
    for (const char *name : {"BASE", "LIGLOB", "SOLDIER"}) {
        // Within a file the backup comes before the save, since the copy has to be taken from the
        // old contents.
        lines.push_back("Copying " + dir + name + ".DAT to " + dir + name + ".BAK");
        lines.push_back("Saving  " + dir + name + ".DAT");
    }
    lines.push_back("-- Pause --");
    size_t at = 0;
    for (const std::string &line : lines) {
        // Each search starts behind the previous hit. A line that is on the screen but in the
        // wrong place is therefore not found.
        size_t found = shown.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << shown;
        at = found + line.size();
    }
    // The question stands on the main window's second row, after an empty one.
    EXPECT_EQ(headless_text(2, 3, static_cast<int>(question.size())), question);
    EXPECT_EQ(headless_text(2, 2, 78), std::string(78, ' '));
}

TEST_F(write_back, a_list_longer_than_the_screen_waits_before_its_first_lines_scroll_off)
{
    // Paths long enough that each line takes two rows: nine files do not fit.
    fixture::saved_game g = sample_game();
    // The long folder name makes each line wrap. With a backup a file takes two lines of two rows,
    // so six files already need 24 rows, more than the 23 from row 2 to row 24.
    dir = fixture::load_game(store, g, tmp.path + "/" + std::string(40, 'p') + "/GAME_1");
    draw_title_window();
    show_status_line(store);
    int32_t money = 5;
    store.put_money(&money);
    for (int f : {base_dat, saveinfo_dat, soldier_dat, craft_dat, facil_dat, diplom_dat, astore_dat})
        store.mark_changed(f);
    keys({'y'});
    // Taken between the keys, the marks let the test look afterwards at the screen as it was when
    // the save waited for the key that follows.
    const int first_wait = mark();
    keys({KEY_SPACE});
    const int second_wait = mark();
    keys({KEY_SPACE, KEY_SPACE});
    close_files(store);
    const screen_copy more = at(first_wait);
    EXPECT_NE(more.row(24).find("-- More --"), std::string::npos) << more.row(24);
    // The first line of the list, two rows long, on the window's first row.
    const std::string first_line = more.text(2, 2, 78) + more.text(2, 3, 78);
    EXPECT_EQ(first_line.rfind("Copying " + dir + "BASE.DAT to", 0), 0u) << first_line;
    EXPECT_EQ(more.line_with("-- Pause --"), "");
    // How the lines divide over the waits depends on the length of the temporary path, so the
    // second wait may be either another page or the final pause.
    EXPECT_NE(at(second_wait).line_with("-- More --") + at(second_wait).line_with("-- Pause --"), "");
    EXPECT_FALSE(store.dirty_data());
    // The lambda builds the expected image from a changed copy and leaves g as it was.
    EXPECT_EQ(fixture::read_file(dir, liglob_dat), [&] {
        fixture::saved_game e = g;
        e.money = 5;
        return fixture::file_image(e, liglob_dat);
    }());
}

TEST_F(write_back, a_missing_file_is_reported_and_never_made)
{
    fixture::saved_game g = sample_game();
    // The file is left out when the game is written, so the store loads without any of its
    // records.
    g.present[facil_dat] = false;
    load(g);
    // No record of the missing file is in memory, but its change flag says
    // a change is to be written.
    EXPECT_TRUE(store.records<facil_rec>().empty());
    store.mark_changed(facil_dat);
    int32_t money = 1;
    store.put_money(&money);
    int bells = headless_bells();
    keys({'y', KEY_SPACE, KEY_SPACE});  // the answer, the error box, the pause
    close_files(store);
    EXPECT_GT(headless_bells(), bells);
    EXPECT_FALSE(fs::exists(dir + "FACIL.DAT"));
    // The flag of the missing file is dropped after the report, since there is nothing it could be
    // written to later.
    EXPECT_FALSE(store.dirty_data());
    EXPECT_EQ(file("LIGLOB.DAT"), [&] {
        fixture::saved_game e = g;
        e.money = 1;
        return fixture::file_image(e, liglob_dat);
    }());
}

TEST_F(write_back, a_file_that_could_not_be_read_is_not_written_over)
{
    // Another program holds LIGLOB.DAT while the game is read: the funds in
    // memory did not come from it.
    fixture::saved_game g = sample_game();
    std::string path = fixture::write_game(g, tmp.path + "/GAME_1") + "LIGLOB.DAT";
    // flock belongs to the open file, not to the process, so a lock taken through this separate
    // descriptor keeps the store out just as another program would.
    int holder = open(path.c_str(), O_RDWR);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    load(g);
    // No funds were read, so none can change.
    int32_t money = 4321;
    EXPECT_EQ(store.put_money(&money), 0);
    // The lock is released before the save. What keeps the file from being written is then that it
    // was never read, not that it is still held.
    flock(holder, LOCK_UN);
    close(holder);
    close_files(store);
    EXPECT_EQ(file("LIGLOB.DAT"), fixture::file_image(g, liglob_dat));
    EXPECT_EQ(names(), game_names());
    EXPECT_FALSE(store.dirty_data());
}

TEST_F(write_back, records_past_the_end_of_a_short_file_are_reported_as_not_saved)
{
    struct short_case {
        int index;
        int length;
    };
    // Both rounds have two changed files, of which one can be saved. In the first FACIL.DAT is too
    // short and the funds are written; in the second FACIL.DAT is whole and LIGLOB.DAT has no room
    // for the funds.
    const short_case cases[] = {
        {facil_dat, 10 * facil_rec_size},  // 7 of the 17 records missing
        {liglob_dat, 0},                   // no funds at all
    };
    for (const short_case &c : cases) {
        const char *name = game_file_table[c.index].name;
        fixture::saved_game g = sample_game();
        g.length[c.index] = c.length;
        load(g);
        std::vector<uint8_t> before = file(name);
        // The records the short file holds may change; the change is not
        // saved. The funds of an empty LIGLOB.DAT are no record at all.
        store.records<facil_rec>()[0].set_build_cost(111);
        store.mark_changed(facil_dat);
        int32_t money = 99;
        // put_money returns 0 when no funds were loaded and then sets no flag. Setting it here
        // makes the empty file count as changed, which the text "1 of 2" needs.
        if (!store.put_money(&money))
            store.mark_changed(liglob_dat);
        int bells = headless_bells();
        keys({'n', KEY_SPACE, KEY_SPACE});  // the answer, the box, the pause
        close_files(store);
        EXPECT_EQ(headless_bells(), bells + 1) << name;
        // The short file must be neither extended nor partly rewritten, although some of its
        // changed records would fit.
        EXPECT_EQ(file(name), before) << name;
        EXPECT_NE(screen_text().find("1 of 2 changed files saved; not saved: " + std::string(name) + "."),
                  std::string::npos)
            << screen_text();
        fixture::unload_game(store);
        fs::remove_all(tmp.path + "/GAME_1");
    }
}

// Without backups it is the write of the new SOLDIER.DAT that fails, with backups already its
// copy. Either way there is one error box, and LIGLOB.DAT, which comes earlier, is saved.
TEST_F(write_back, a_failed_write_or_backup_leaves_the_file_as_it_was)
{
    for (uint16_t answer : {'n', 'y'}) {
        fixture::saved_game g = sample_game();
        load(g);
        change_funds_and_soldier();
        int bells = headless_bells();
        keys({answer, KEY_SPACE, KEY_SPACE});  // the answer, the error box, the pause
        {
            // Room for LIGLOB.DAT (148 bytes) but not for SOLDIER.DAT.
            size_limit limit(1000);
            close_files(store);
        }
        // Exactly one bell: a file whose backup failed is not tried again and reported a second
        // time.
        EXPECT_EQ(headless_bells(), bells + 1) << answer;
        EXPECT_EQ(file("SOLDIER.DAT"), fixture::file_image(g, soldier_dat)) << answer;
        // One failing file does not undo or stop the others.
        EXPECT_EQ(file("LIGLOB.DAT"), fixture::file_image(changed(g), liglob_dat)) << answer;
        // No temporary file and no incomplete backup stay behind.
        EXPECT_EQ(names(), answer == 'y' ? game_names({"LIGLOB.BAK"}) : game_names()) << answer;
        fixture::unload_game(store);
        fs::remove_all(tmp.path + "/GAME_1");
    }
}

TEST_F(write_back, read_only_file_is_refused_and_read_only_directory_written_in_place)
{
    fixture::saved_game g = sample_game();
    load(g);
    change_funds_and_soldier();
    chmod((dir + "SOLDIER.DAT").c_str(), 0444);
    // Root may write regardless of permission bits, and giving up its rights cannot be undone, so
    // the save runs in a child process. Code 2 means that the change of user failed. The files
    // written by the child are then examined here.
    EXPECT_EXIT(
        {
            if (!become_ordinary_user(tmp.path))
                std::_Exit(2);
            keys({'n', KEY_SPACE, KEY_SPACE});
            close_files(store);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        "");
    EXPECT_EQ(file("SOLDIER.DAT"), fixture::file_image(g, soldier_dat));
    chmod((dir + "SOLDIER.DAT").c_str(), 0644);
    // The child's save did not touch this process's store, which still holds the changes; it is
    // emptied before the game is loaded again.
    fixture::unload_game(store);

    load(g);
    change_funds_and_soldier();
    // Without write permission on the folder no file can be created or renamed in it, but the
    // files themselves can still be written. So the save has to go into the existing file.
    chmod(dir.c_str(), 0555);
    EXPECT_EXIT(
        {
            if (!become_ordinary_user(tmp.path))
                std::_Exit(2);
            keys({'n', KEY_SPACE});
            close_files(store);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        "");
    // The folder has to be writable again, or an ordinary user could not delete what is in it
    // afterwards.
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(file("SOLDIER.DAT"), fixture::file_image(changed(g), soldier_dat));
    EXPECT_EQ(names(), game_names());
}

TEST_F(write_back, replaced_file_keeps_its_permission_bits)
{
    fixture::saved_game g = sample_game();
    load(g);
    // Bits that a newly created file would hardly get by itself, so they show whether the old
    // file's permissions were carried over.
    chmod((dir + "LIGLOB.DAT").c_str(), 0640);
    change_funds_and_soldier();
    keys({'n', KEY_SPACE});
    close_files(store);
    struct stat st;
    ASSERT_EQ(stat((dir + "LIGLOB.DAT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(file("LIGLOB.DAT"), fixture::file_image(changed(g), liglob_dat));
}

// With nobody to answer, the choice is the one that loses nothing: the old contents are kept in
// backups.
TEST_F(write_back, unattended_write_back_makes_backups_without_asking)
{
    fixture::saved_game g = sample_game();
    load(g);
    change_funds_and_soldier();
    shell.unattended = 1;
    close_files(store);  // no keys: nothing is asked and there is no pause
    EXPECT_EQ(file("LIGLOB.BAK"), fixture::file_image(g, liglob_dat));
    EXPECT_EQ(file("SOLDIER.DAT"), fixture::file_image(changed(g), soldier_dat));
}

TEST_F(write_back, a_backup_named_by_a_link_replaces_the_link_only)
{
    fixture::saved_game g = sample_game();
    load(g);
    std::string outside = tmp.path + "/someone_elses_file";
    std::ofstream(outside, std::ios::binary) << "not a game file";
    // Opening the backup's name for writing would follow this link and overwrite the file outside
    // the game folder. The link itself has to be replaced by a regular file.
    fs::create_symlink(outside, dir + "SOLDIER.BAK");
    change_funds_and_soldier();
    keys({'y', KEY_SPACE});
    close_files(store);
    std::ifstream in(outside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a game file");
    // symlink_status looks at the link and not at its target; plain status would report a regular
    // file in both cases.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir + "SOLDIER.BAK")));
    EXPECT_EQ(file("SOLDIER.BAK"), fixture::file_image(g, soldier_dat));
    EXPECT_EQ(file("SOLDIER.DAT"), fixture::file_image(changed(g), soldier_dat));
}

namespace {

// Another program's version of SOLDIER.DAT: the game's with another
// soldier renamed.
std::vector<uint8_t> other_version(fixture::saved_game g)
{
    // Not the soldier that the tests rename, so the two edits can be told apart in the file.
    g.soldiers[5].set_name("Changed Elsewhere");
    return fixture::file_image(g, soldier_dat);
}

// The path afterwards names a different file with a new inode, while a descriptor opened earlier
// still refers to the old one.
void replace_by_rename(const std::string &path, const std::vector<uint8_t> &bytes)
{
    std::ofstream(path + ".new", std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    fs::rename(path + ".new", path);
}

// Written into the same file, its size and modification time put back.
void rewrite_unseen(const std::string &path, const std::vector<uint8_t> &bytes)
{
    // The inode, size and modification time are the same as before, so a check of just those three
    // would see no change.
    struct stat st;
    stat(path.c_str(), &st);
    int fd = open(path.c_str(), O_WRONLY);
    ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(fd, times);
    close(fd);
}

}  // namespace

TEST_F(write_back, a_file_another_program_changed_is_not_written_and_its_change_is_kept)
{
    struct change_case {
        const char *how;
        void (*change)(const std::string &path, const std::vector<uint8_t> &bytes);
        bool attended;
    };
    // The two ways of changing the file call for different checks: one shows in the file's
    // identity, the other in its contents. The last case runs without keys and expects the report
    // on standard error.
    const change_case cases[] = {
        {"replaced", replace_by_rename, true},
        {"rewritten", rewrite_unseen, true},
        {"replaced, unattended", replace_by_rename, false},
    };
    for (const change_case &c : cases) {
        fixture::saved_game g = sample_game();
        load(g);
        change_funds_and_soldier();
        const std::vector<uint8_t> theirs = other_version(g);
        c.change(dir + "SOLDIER.DAT", theirs);
        int bells = headless_bells();
        shell.unattended = c.attended ? 0 : 1;
        if (c.attended)
            keys({'y', KEY_SPACE, KEY_SPACE});  // the answer, the box, the pause
        ::testing::internal::CaptureStderr();
        close_files(store);
        std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(file("SOLDIER.DAT"), theirs) << c.how;
        // The funds were changed by nobody else, so they are saved although SOLDIER.DAT is held
        // back.
        EXPECT_EQ(file("LIGLOB.DAT"), fixture::file_image(changed(g), liglob_dat)) << c.how;
        EXPECT_FALSE(fs::exists(dir + "SOLDIER.BAK")) << c.how;
        // The edit is still there, and still not written at the next try.
        EXPECT_EQ(store.changed(soldier_dat), 1) << c.how;
        EXPECT_EQ(store.records<soldier_rec>()[0].name(), "Renamed Soldier") << c.how;
        if (c.attended) {
            EXPECT_EQ(headless_bells(), bells + 1) << c.how;
            EXPECT_NE(screen_text().find("1 of 2 changed files saved; not saved: SOLDIER.DAT."), std::string::npos)
                << c.how << "\n"
                << screen_text();
        } else {
            EXPECT_NE(errors.find("was changed by another program"), std::string::npos) << c.how << errors;
        }
        // The second try runs unattended, so it needs no keys. It must refuse again: having
        // reported the conflict once does not make overwriting acceptable.
        shell.unattended = 1;
        close_files(store);
        EXPECT_EQ(file("SOLDIER.DAT"), theirs) << c.how;
        // Discarding reads the other program's version.
        shell.discard_changes = 1;
        close_files(store);
        // These flags are global and would otherwise decide how the next round's save behaves.
        shell.discard_changes = shell.unattended = 0;
        EXPECT_FALSE(store.dirty_data()) << c.how;
        EXPECT_EQ(store.stream(soldier_dat), nullptr) << c.how;
        fixture::unload_game(store);
        fs::remove_all(tmp.path + "/GAME_1");
    }
}

TEST_F(write_back, a_read_only_folder_is_announced_and_a_failed_write_leaves_the_file_whole)
{
    fixture::saved_game g = sample_game();
    load(g);
    // The first and the last record differ, so both ends of the file would change. An in-place
    // write cut off at the limit of 1000 bytes would leave new bytes at the start and old ones at
    // the end, which the final comparison would catch.
    store.records<soldier_rec>()[0].set_name("First Renamed");
    store.records<soldier_rec>()[soldier_records - 1].set_name("Last Renamed");
    store.mark_changed(soldier_dat);
    chmod(dir.c_str(), 0555);
    // Code 3 means that the note about the folder is missing or does not come before the first
    // "Saving" line.
    EXPECT_EXIT(
        {
            if (!become_ordinary_user(tmp.path))
                std::_Exit(2);
            keys({'n', KEY_SPACE, KEY_SPACE});  // the answer, the box, the pause
            {
                size_limit full_disk(1000);
                close_files(store);
            }
            std::string shown = screen_text();
            size_t note = shown.find("The game's folder is read-only");
            std::_Exit(note != std::string::npos && note < shown.find("Saving") ? 0 : 3);
        },
        ::testing::ExitedWithCode(0),
        "");
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(file("SOLDIER.DAT"), fixture::file_image(g, soldier_dat));
}

TEST_F(write_back, a_linked_game_file_stays_linked)
{
    fixture::saved_game g = sample_game();
    fixture::write_game(g, tmp.path + "/GAME_1");
    std::string elsewhere = tmp.path + "/elsewhere/";
    fs::create_directory(elsewhere);
    std::string game = tmp.path + "/GAME_1/";
    // SAVEINFO.DAT becomes a symbolic link to a file elsewhere and SOLDIER.DAT gets a second hard
    // link. Renaming a new file over either name would cut the connection and leave the file
    // elsewhere with the old data.
    fs::rename(game + "SAVEINFO.DAT", elsewhere + "SAVEINFO.DAT");
    fs::create_symlink(elsewhere + "SAVEINFO.DAT", game + "SAVEINFO.DAT");
    fs::create_hard_link(game + "SOLDIER.DAT", elsewhere + "SOLDIER.DAT");
    load(g);
    saveinfo_rec info;
    ASSERT_EQ(store.get_saveinfo(&info, nullptr), 1);
    info.set_name("Renamed Game");
    store.put_saveinfo(&info);
    change_funds_and_soldier();
    keys({'y', KEY_SPACE});
    close_files(store);
    fixture::saved_game expect = changed(g);
    expect.saveinfo.set_name("Renamed Game");
    EXPECT_TRUE(fs::is_symlink(game + "SAVEINFO.DAT"));
    EXPECT_EQ(fixture::read_file(elsewhere, saveinfo_dat), fixture::file_image(expect, saveinfo_dat));
    // Two links mean that the old inode was written in place; a replacement would have a count of
    // 1.
    EXPECT_EQ(fs::hard_link_count(game + "SOLDIER.DAT"), 2u);
    EXPECT_EQ(fixture::read_file(elsewhere, soldier_dat), fixture::file_image(expect, soldier_dat));
    // The backups are separate files in the game folder with the old contents, not further links
    // to the changed ones.
    EXPECT_EQ(file("SOLDIER.BAK"), fixture::file_image(g, soldier_dat));
    EXPECT_EQ(file("SAVEINFO.BAK"), fixture::file_image(g, saveinfo_dat));
    // Nothing extra may appear beside the link's target, neither a temporary file nor a backup.
    std::set<std::string> beside;
    for (const auto &e : fs::directory_iterator(elsewhere))
        beside.insert(e.path().filename().string());
    EXPECT_EQ(beside, (std::set<std::string>{"SAVEINFO.DAT", "SOLDIER.DAT"}));
}

TEST_F(write_back, error_boxes_wait_for_a_key)
{
    fixture::saved_game g = sample_game();
    g.present[facil_dat] = false;
    load(g);
    store.mark_changed(facil_dat);
    keys({'y'});
    // Long after any count-down would have closed the box.
    keys_typed += 2;
    // The first key closes the box after a long delay, the second ends the pause after the usual
    // short one. Had the box closed by itself, the late key would have gone to the pause instead.
    headless_key(KEY_SPACE, 0, 100000);
    headless_key(KEY_SPACE, 0, 20);
    close_files(store);
    // The screen as it was at the second wait, when the box was open; the first wait was for the
    // answer 'y'.
    screen_copy box = at(1);
    EXPECT_NE(box.line_with("the file does not exist"), "");
    EXPECT_NE(box.line_with("FACIL.DAT"), "");
    EXPECT_NE(screen_text().find("0 of 1 changed files saved; not saved: FACIL.DAT."), std::string::npos);
}

TEST_F(write_back, control_characters_of_a_path_are_shown_not_acted_on)
{
    fixture::saved_game g = sample_game();
    // A line end, a carriage return, a backspace and a bell are all legal in a Linux file name.
    dir = fixture::load_game(store, g, tmp.path + "/GA\nME\r\b\a_1");
    ASSERT_FALSE(dir.empty());
    draw_title_window();
    show_status_line(store);
    int32_t money = 7;
    store.put_money(&money);
    int bells = headless_bells();
    keys({'y', KEY_SPACE});
    close_files(store);
    EXPECT_NE(screen_text().find("Saving  " + dir + "LIGLOB.DAT"), std::string::npos) << screen_text();
    // The bell character in the path takes up a screen cell and must not sound.
    EXPECT_EQ(headless_bells(), bells);
}

// Two saves run one after the other in the same process: the first under the limit, where the
// change has to survive, and the second after the limit is lifted, where it has to reach the file.
TEST_F(write_back, a_size_limit_fails_the_save_and_keeps_the_change_for_another_try)
{
    struct limit_case {
        const char *how;
        bool read_only_folder;  // written in place
    };
    const limit_case cases[] = {{"replaced", false}, {"in place", true}};
    for (const limit_case &c : cases) {
        fixture::saved_game g = sample_game();
        load(g);
        change_funds_and_soldier();
        if (c.read_only_folder)
            chmod(dir.c_str(), 0555);
        // A write past the limit raises SIGXFSZ, whose default action ends the process, so a
        // normal exit shows that the save deals with the signal itself. Just the soft limit is
        // lowered, because an ordinary user can raise that again. Code 3 means the change or the
        // file was lost at the first save, 4 that the second did not succeed.
        EXPECT_EXIT(
            {
                if (c.read_only_folder && !become_ordinary_user(tmp.path))
                    std::_Exit(2);
                // As a shell leaves it: a write past the limit ends the process.
                signal(SIGXFSZ, SIG_DFL);
                rlimit saved;
                getrlimit(RLIMIT_FSIZE, &saved);
                rlimit low = saved;
                low.rlim_cur = 1000;  // room for LIGLOB.DAT, not for SOLDIER.DAT
                setrlimit(RLIMIT_FSIZE, &low);
                keys({'n', KEY_SPACE, KEY_SPACE});  // the answer, the box, the pause
                close_files(store);
                const bool kept = store.changed(soldier_dat) &&
                                  file("SOLDIER.DAT") == fixture::file_image(g, soldier_dat) && names() == game_names();
                setrlimit(RLIMIT_FSIZE, &saved);
                keys({'n', KEY_SPACE});
                close_files(store);
                const bool saved_later = !store.dirty_data() &&
                                         file("SOLDIER.DAT") == fixture::file_image(changed(g), soldier_dat) &&
                                         names() == game_names();
                std::_Exit(!kept ? 3 : !saved_later ? 4 : 0);
            },
            ::testing::ExitedWithCode(0),
            "")
            << c.how;
        chmod(dir.c_str(), 0755);
        fixture::unload_game(store);
        fs::remove_all(tmp.path + "/GAME_1");
    }
}

// The two halves of a save are called separately here, which gives the test a fixed moment between
// them to change the file. prepare_save gets the new version ready, and finish_save has to look at
// the file again before putting it in place.
TEST_F(write_back, a_change_made_while_the_new_version_is_written_is_found_before_it_takes_the_files_place)
{
    struct late_case {
        const char *how;
        void (*change)(const std::string &path, const std::vector<uint8_t> &bytes);  // null: none
        bool linked;                                                                 // written in place
    };
    const late_case cases[] = {
        {"replaced", replace_by_rename, false},
        {"rewritten", rewrite_unseen, false},
        {"rewritten, written in place", rewrite_unseen, true},
        {"unchanged", nullptr, false},
        {"unchanged, written in place", nullptr, true},
    };
    for (const late_case &c : cases) {
        fixture::saved_game g = sample_game();
        fixture::write_game(g, tmp.path + "/GAME_1");
        // A second hard link forces the save to write in place, as in the test of linked files.
        if (c.linked)
            fs::create_hard_link(tmp.path + "/GAME_1/SOLDIER.DAT", tmp.path + "/soldiers");
        load(g);
        change_funds_and_soldier();
        new_version v;
        ASSERT_EQ(prepare_save(store, soldier_dat, dir + "SOLDIER.DAT", &v), save_done) << c.how;
        const std::vector<uint8_t> theirs = other_version(g);
        if (c.change) {
            c.change(dir + "SOLDIER.DAT", theirs);
            keys({KEY_SPACE});  // the box
            // save_kept reports that the file was left alone and the change stays in the store.
            // The scripted key closes the box that says so.
            EXPECT_EQ(finish_save(store, v), save_kept) << c.how;
            EXPECT_EQ(file("SOLDIER.DAT"), theirs) << c.how;
            EXPECT_NE(at(mark() - 1).line_with("was changed by another program"), "") << c.how;
        } else {
            EXPECT_EQ(finish_save(store, v), save_done) << c.how;
            EXPECT_EQ(file("SOLDIER.DAT"), fixture::file_image(changed(g), soldier_dat)) << c.how;
        }
        EXPECT_EQ(names(), game_names()) << c.how;
        // LIGLOB.DAT was never saved in this test, and in some cases SOLDIER.DAT was not either.
        // Discarding ends the round without a question or a write.
        shell.discard_changes = 1;
        close_files(store);
        fixture::unload_game(store);
        fs::remove_all(tmp.path + "/GAME_1");
        fs::remove(tmp.path + "/soldiers");
    }
}

namespace {

// The pipes between a test and a copy of the editor it runs in a child.
int to_test[2], to_copy[2];

// At the pause that ends its write-back, the copy tells the test and waits
// until the test lets it go on.
void pause_at_the_end_of_the_save()
{
    // Called at the waits for a key, so it has to read the screen to know which one this is; at
    // any other than the final pause it returns at once.
    std::string shown;
    for (uint8_t y = 1; y <= 25; y++)
        shown += headless_text(1, y, 80);
    if (shown.find("-- Pause --") == std::string::npos)
        return;
    char c = 'p';
    // One byte tells the test that the pause is reached, and the read then blocks until the test
    // answers. Code 5 shows that the exchange itself failed.
    if (write(to_test[1], &c, 1) != 1 || read(to_copy[0], &c, 1) != 1)
        std::_Exit(5);
    // The hook takes itself out, so a later wait cannot stop at the pipe again.
    headless_on_wait(nullptr);
}

}  // namespace

TEST_F(write_back, a_second_copy_opening_the_game_during_a_save_finds_it_in_use)
{
    fixture::saved_game g = sample_game();
    // Written before the fork, so both processes work on the same files.
    dir = fixture::write_game(g, tmp.path + "/GAME_1");
    ASSERT_EQ(pipe(to_test), 0);
    ASSERT_EQ(pipe(to_copy), 0);
    const pid_t copy = fork();
    ASSERT_GE(copy, 0);
    if (copy == 0) {
        // The first copy: SOLDIER.DAT and LIGLOB.DAT changed, SAVEINFO.DAT
        // (the file a slot's line is read from) not.
        load(g);
        change_funds_and_soldier();
        headless_on_wait(pause_at_the_end_of_the_save);
        keys({'n', KEY_SPACE});
        close_files(store);
        std::_Exit(store.dirty_data() ? 3 : 0);
    }
    char c = 0;
    // Blocks until the first copy has reached its pause; no timing is involved.
    ASSERT_EQ(read(to_test[0], &c, 1), 1);
    // The second copy, while the first is between its last write and its end.
    std::snprintf(store.gamepath, sizeof store.gamepath, "%s", dir.c_str());
    int selector = -1;
    saveinfo_rec rec;
    char date[game_date_size];
    // SAVEINFO.DAT is neither changed nor written by the first copy, yet the game has to be
    // refused as a whole, or the second copy would show a slot whose other files are still being
    // saved.
    EXPECT_EQ(choose_game(store, &selector, &rec, date), 0);
    EXPECT_EQ(errno, file_in_use_error);
    close_files(store);
    c = 'g';
    // Lets the first copy go on. Its exit has to be awaited before the files are compared and the
    // game is opened again.
    ASSERT_EQ(write(to_copy[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(copy, &status, 0), copy);
    // Code 3 would mean that the first copy still had unsaved changes, so the second one's attempt
    // had disturbed its save.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(file("SOLDIER.DAT"), fixture::file_image(changed(g), soldier_dat));
    EXPECT_EQ(file("LIGLOB.DAT"), fixture::file_image(changed(g), liglob_dat));
    EXPECT_EQ(names(), game_names());
    // Once the first copy is done, the game opens.
    EXPECT_EQ(choose_game(store, &selector, &rec, date), 1);
    for (int fd : {to_test[0], to_test[1], to_copy[0], to_copy[1]})
        close(fd);
}
