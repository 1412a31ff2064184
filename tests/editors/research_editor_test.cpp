// The research and manufacture editors over an invented campaign under
// way at Alpha (the first base): the ties and the refusals reached through
// their keys, and the files' bytes as the write-back leaves them.
#include "editors/research_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editors/bases.h"
#include "editors/list_runner.h"
#include "editors/production_editor.h"
#include "editors/research_kit.h"
#include "editors/stores.h"
#include "gamedata/research_ties.h"
#include "gamedata/store.h"
#include "support/editor_screen.h"
#include "support/research_fixture.h"

namespace {

using fixture::research_game;

// The campaign has 20 of these at work on its project, which leaves 10 free.
constexpr int alpha_scientists = 30;
// Ten of these make the campaign's product, so ten are free.
constexpr int alpha_engineers = 20;
constexpr int topic = fixture::campaign_project_topic;  // researched at Alpha by 20
constexpr int product = fixture::campaign_product;      // made at Alpha by 10
// The two games number their topics differently, so the live alien used here depends on the
// edition.
constexpr int live_alien = edition::is_tftd ? 80 : 90;
constexpr int unused = 44;

// The campaign's five research and manufacture files live in model, apart from the rest of the
// game. A test changes model or game first, calls load_model to put both in the store, queues its
// keys and only then runs an editor. The expected result is a copy of model with a tie function
// applied, compared byte for byte with what the write-back leaves on disk.
class research_editor_test : public two_base_game {
protected:
    research_editor_test() : two_base_game(41) {}
    void SetUp() override
    {
        two_base_game::SetUp();
        game.bases[size_t(alpha)].set_scientists(alpha_scientists);
        game.bases[size_t(alpha)].set_engineers(alpha_engineers);
        model = fixture::campaign_research(41);
    }
    // The game with the model's files, loaded.
    void load_model()
    {
        // The five files have consecutive numbers from research_dat to bprod_dat, so a place among
        // them is turned into a file number by adding research_dat. The other helpers rely on this
        // too.
        for (int pos = 0; pos < fixture::research_dat_count; ++pos)
            game.other[size_t(research_dat + pos)] = fixture::research_image(model, pos);
        load();
    }
    int run_research() { return run_editor(edit_research); }
    int run_production() { return run_editor(edit_production); }
    // The highlight on line row of the list.
    void go_to_line(int row)
    {
        keys({KEY_HOME});
        for (int i = 0; i < row; i++)
            keys({KEY_DOWN});
    }
    // The five files as the write-back leaves them, the game then closed.
    research_game saved_research()
    {
        // Every file is written, marked or not, so bytes changed in memory without a mark show up
        // in the comparison as well.
        for (int f = research_dat; f <= bprod_dat; f++)
            EXPECT_EQ(store.write_game_file(f), 1) << game_file_table[f].name;
        // After this the store holds no game. Whatever a test wants from it, such as the changed
        // flags, must be read earlier, and another run needs a new load_model.
        fixture::unload_game(store);
        return fixture::read_research(dir);
    }
    // The files marked changed, by their place among the five.
    std::vector<int> changed_files() const
    {
        std::vector<int> files;
        for (int pos = 0; pos < fixture::research_dat_count; pos++)
            if (store.changed(research_dat + pos))
                files.push_back(pos);
        return files;
    }
    // Where two models' files differ, by their place among the five.
    static std::vector<int> differing_files(const research_game &a, const research_game &b)
    {
        std::vector<int> files;
        for (int pos = 0; pos < fixture::research_dat_count; pos++)
            if (fixture::research_image(a, pos) != fixture::research_image(b, pos))
                files.push_back(pos);
        return files;
    }
    // The saved files are the model with a tie applied, and only the files
    // it changed are marked.
    void expect_saved_as(const research_game &want, const char *what)
    {
        // The flags are taken first, because saved_research writes the files and then closes the
        // game.
        const std::vector<int> changed = changed_files();
        // The two lists must be equal, so the check fails both for a changed file left unmarked
        // and for a mark on a file whose bytes are the same.
        EXPECT_EQ(changed, differing_files(model, want)) << what;
        // A tie that changed nothing would make want equal to model, and the other checks would
        // then pass without proving anything.
        EXPECT_FALSE(changed.empty()) << what;
        const research_game got = saved_research();
        // An empty list means the two images agree at every offset. Otherwise the failure prints
        // the offsets that differ.
        for (int pos = 0; pos < fixture::research_dat_count; pos++)
            EXPECT_EQ(fixture::differing_bytes(fixture::research_image(got, pos), fixture::research_image(want, pos)),
                      std::vector<size_t>{})
                << what << ": " << fixture::research_file_name(pos);
    }

    research_game model;
};

TEST_F(research_editor_test, EachCommandWritesWhatItsTieWrites)
{
    // Each row pairs a key in the editor with the tie function that must have the same effect, so
    // the test holds no list of expected bytes of its own.
    const struct row {
        const char *what;
        int topic;
        char letter;
        std::function<tie_result(research_game &)> tie;
    } rows[] = {
        {"Alt-R opens the UFOpaedia, manufacture and topics",
         29,
         'R',
         [](research_game &g) { return mark_researched(g.files(), 29); }},
        {"Alt-R ends the project at Alpha",
         topic,
         'R',
         [](research_game &g) { return mark_researched(g.files(), topic); }},
        {"Alt-A on an unknown topic", 30, 'A', [](research_game &g) { return make_available(g.topics, 30); }},
        {"Alt-A on a live alien",
         live_alien,
         'A',
         [](research_game &g) { return make_available(g.topics, live_alien); }},
        {"Alt-N on a researched topic",
         45,
         'N',
         [](research_game &g) { return clear_topic(g.topics, g.projects, 45); }},
    };
    for (const row &r : rows) {
        // The tie works on a copy, and model stays as the starting point for the next row and for
        // differing_files.
        research_game want = model;
        ASSERT_EQ(r.tie(want), tie_result::done) << r.what;
        load_model();
        go_to_line(r.topic);
        // The Alt key makes the change in the store, and Enter leaves the list and keeps it.
        keys({alt(r.letter), KEY_ENTER});
        EXPECT_EQ(run_research(), list_changed) << r.what;
        expect_saved_as(want, r.what);
    }
}

TEST_F(research_editor_test, RefusalsSayWhyAndChangeNothing)
{
    // Laser Pistol (Gauss Pistol) researched: it needs topic 0.
    ASSERT_EQ(mark_researched(model.files(), 29), tie_result::done);
    // This makes sure that the last row below is refused on account of topic 29 and not for some
    // other reason.
    ASSERT_EQ(first_dependent(model.topics, 0), 29);
    const struct row {
        const char *what;
        int topic;
        char letter;
        std::string says;
    } rows[] = {
        {"Alt-R on an unused topic", unused, 'R', "never uses this topic"},
        {"Alt-A on an unused topic", unused, 'A', "never uses this topic"},
        {"Alt-N on an unused topic", unused, 'N', "never uses this topic"},
        {"Alt-R on a live alien", live_alien, 'R', "never marks an interrogation researched"},
        {"Alt-N while a base researches it", topic, 'N', "Alpha is researching this topic"},
        {"Alt-N while a researched topic needs it",
         0,
         'N',
         std::string(edition::research_topic[29].name) + " is researched and needs"},
    };
    for (const row &r : rows) {
        load_model();
        go_to_line(r.topic);
        keys({alt(r.letter)});
        // The mark lies between the Alt key and the Esc that closes the message, so it catches the
        // screen with the refusal on it.
        const int box = mark();
        // Enter would keep a change if there were one, so list_unchanged shows that the refused
        // command made none.
        keys({KEY_ESC, KEY_ENTER});
        EXPECT_EQ(run_research(), list_unchanged) << r.what;
        EXPECT_NE(at(box).line_with(r.says), "") << r.what;
        EXPECT_EQ(changed_files(), std::vector<int>{}) << r.what;
        EXPECT_EQ(differing_files(saved_research(), model), std::vector<int>{}) << r.what;
    }
}

TEST_F(research_editor_test, SpaceEditsTheDaysAndScientistsOfTheBaseShown)
{
    load_model();
    const int free = alpha_scientists;  // the project's 20 and the 10 no topic takes
    go_to_line(topic);
    // Space opens the line's fields with the days first, and Tab goes on to the scientists.
    keys({KEY_SPACE});
    retype("123");
    keys({KEY_TAB});
    retype(std::to_string(free).c_str());
    // This Enter takes the edited line. The one queued after the mark leaves the list.
    keys({KEY_ENTER});
    const int edited = mark();
    keys({KEY_ENTER});
    EXPECT_EQ(run_research(), list_changed);
    EXPECT_NE(at(edited).line_with("Scientists 30: 30 at work, 0 free"), "");
    research_game want = model;
    // Block 0 is Alpha's, the base the editor shows when it opens.
    want.projects[0].set_days(topic, 123);
    want.projects[0].set_scientists(topic, free);
    expect_saved_as(want, "days and scientists");
}

TEST_F(research_editor_test, DaysZeroEndsTheProjectAndMoreScientistsThanFreeAreRefused)
{
    load_model();
    go_to_line(topic);
    keys({KEY_SPACE, KEY_TAB});
    // The line editor keeps a value out of range from being taken.
    retype(std::to_string(alpha_scientists + 1).c_str());
    // Enter tries to take 31 scientists where Alpha has 30, Esc gives up the edit, and the last
    // Enter leaves the list.
    keys({KEY_ENTER, KEY_ESC, KEY_ENTER});
    run_research();
    EXPECT_EQ(changed_files(), std::vector<int>{});
    EXPECT_EQ(differing_files(saved_research(), model), std::vector<int>{});

    load_model();
    go_to_line(topic);
    keys({KEY_SPACE});
    // Only the days are typed. The scientists must go to 0 with them, as want expects below, since
    // scientists need days left to work on.
    retype("0");
    keys({KEY_ENTER, KEY_ENTER});
    EXPECT_EQ(run_research(), list_changed);
    research_game want = model;
    want.projects[0].set_days(topic, 0);
    want.projects[0].set_scientists(topic, 0);
    expect_saved_as(want, "days 0");
}

TEST_F(research_editor_test, ScientistsWithoutDaysAreRefusedAndLeaveTheFileUnchanged)
{
    // Topic 30 starts out not available, and Space on it would be refused for that reason before
    // the scientists could be typed.
    ASSERT_EQ(make_available(model.topics, 30), tie_result::done);
    load_model();
    go_to_line(30);
    // Tab passes over the days and leaves them at 0, so the 5 typed next are scientists without
    // any days.
    keys({KEY_SPACE, KEY_TAB});
    retype("5");
    keys({KEY_ENTER});
    const int box = mark();
    keys({KEY_ESC, KEY_ENTER});
    EXPECT_EQ(run_research(), list_unchanged);
    EXPECT_NE(at(box).line_with("Scientists need days left"), "");
    EXPECT_EQ(changed_files(), std::vector<int>{});
}

TEST_F(research_editor_test, SpaceOnATopicThatIsNotAvailableSaysWhy)
{
    load_model();
    // The refusal tested here depends on this state of the campaign, so a change to the fixture
    // fails at this line and not at the message.
    ASSERT_FALSE(model.topics[30].available());
    go_to_line(30);
    keys({KEY_SPACE});
    const int box = mark();
    keys({KEY_ESC, KEY_ENTER});
    EXPECT_EQ(run_research(), list_unchanged);
    EXPECT_NE(at(box).line_with("Only a topic that is available"), "");
}

TEST_F(research_editor_test, AltBShowsAnotherBaseWhoseColumnsAreItsOwn)
{
    // The days go to Beta's block alone, so finding 77 in the topic's line shows that the columns
    // are read from Beta.
    model.projects[size_t(beta)].set_days(topic, 77);
    load_model();
    // Alt-B opens a choice of bases, in which two Downs and Enter pick Beta.
    keys({alt('B'), KEY_DOWN, KEY_DOWN, KEY_ENTER});
    go_to_line(topic);
    const int shown = mark();
    // Switching the base shown is no edit, so Esc leaves the list with nothing to put back.
    keys({KEY_ESC});
    EXPECT_EQ(run_research(), list_esc);
    EXPECT_NE(at(shown).line_with("Base: Beta"), "");
    const std::string line = at(shown).line_with(edition::research_topic[topic].name);
    EXPECT_NE(line.find("77"), std::string::npos) << line;
}

TEST_F(research_editor_test, F1ExplainsEachEditorsStatesAndKeys)
{
    const struct row {
        bool production;
        const char *says;
    } rows[] = {
        {false, "Alt-A     Make the topic available: the safe way to mend a stuck"},
        {false, edition::is_tftd ? "(topics 42-44, 65 and 93, which the game never offers" : "(topics 42-44, which"},
        {true, "Alt-C     Cancel the entry: all four values 0, as the game"},
    };
    for (const row &r : rows) {
        load_model();
        keys({KEY_F1});
        const int help = mark();
        // The first Esc closes the help and the second leaves the list.
        keys({KEY_ESC, KEY_ESC});
        EXPECT_EQ(r.production ? run_production() : run_research(), list_esc);
        EXPECT_NE(at(help).line_with(r.says), "") << r.says;
    }
}

TEST_F(research_editor_test, EscPutsEveryFileBack)
{
    load_model();
    go_to_line(29);
    // Marking topic 29 researched changes more than one file, and Esc has to restore each of them
    // and its flag.
    keys({alt('R'), KEY_ESC});
    EXPECT_EQ(run_research(), list_esc);
    EXPECT_EQ(changed_files(), std::vector<int>{});
    EXPECT_EQ(differing_files(saved_research(), model), std::vector<int>{});
}

TEST_F(research_editor_test, FilesOfAnotherReleaseOpenReadOnly)
{
    // A corpse topic whose item is not the corpse's: another order of topics.
    model.topics[45].set_u8(research_ofs::item, model.topics[45].item() + 1);
    load_model();
    // The message comes up as the editor opens, so its mark goes before any key.
    const int opened = mark();
    keys({KEY_ESC});
    go_to_line(29);
    keys({alt('R')});
    const int refused = mark();
    keys({KEY_ESC, KEY_ENTER});
    EXPECT_EQ(run_research(), list_unchanged);
    EXPECT_NE(at(opened).line_with("RESEARCH.DAT record 45"), "");
    EXPECT_NE(at(refused).line_with("Nothing here can be changed."), "");
    EXPECT_EQ(changed_files(), std::vector<int>{});
}

TEST_F(research_editor_test, BlocksOfUnknownOrderAreShownOnlyButAltRStillEndsEveryProject)
{
    // Alpha lost: Beta's slot lies above a free one.
    fixture::remove_base(game, alpha);
    // The bases are no longer what the campaign's blocks were laid out for, and the editor cannot
    // tell which block belongs to which base.
    load_model();
    const int opened = mark();
    keys({KEY_ESC});
    go_to_line(topic);
    // Editing days or scientists needs the block of one particular base, so it is refused here.
    // Alt-R ends the topic's project in every block and does not need to know whose each one is.
    keys({KEY_SPACE});
    const int space = mark();
    keys({KEY_ESC, alt('R'), KEY_ENTER});
    EXPECT_EQ(run_research(), list_changed);
    EXPECT_NE(at(opened).line_with("which block"), "");
    EXPECT_NE(at(space).line_with("which block"), "");
    research_game want = model;
    ASSERT_EQ(mark_researched(want.files(), topic), tie_result::done);
    expect_saved_as(want, "Alt-R with blocks of unknown order");
}

TEST_F(research_editor_test, AGameWithoutResearchFilesOpensAndTheEditorsNameWhatIsMissing)
{
    // The same -1 also stands for an uncut file in game.length, so a row for a missing file
    // differs from an undamaged one only through game.present.
    constexpr int missing = -1;
    const struct row {
        int file;
        int length;       // the file cut to this length, or missing
        bool production;  // the editor run: manufacture, else research
        std::vector<uint16_t> keys;
        const char *says;
    } rows[] = {
        {research_dat, missing, false, {}, "has no RESEARCH.DAT"},
        {research_dat, 100, false, {}, "RESEARCH.DAT holds 100 bytes"},
        {product_dat, missing, true, {}, "has no PRODUCT.DAT"},
        {bprod_dat, missing, true, {}, "has no BPROD.DAT"},
        {bprod_dat, 1000, true, {}, "BPROD.DAT holds 1000 bytes"},
        {up_dat, missing, false, {alt('R')}, "has no UP.DAT"},
        {project_dat, missing, false, {alt('R')}, "has no PROJECT.DAT"},
    };
    for (const row &r : rows) {
        // The damage of the last row is undone first, so that each row has just one file wrong.
        game.present.fill(true);
        game.length.fill(-1);
        game.present[size_t(r.file)] = r.length != missing;
        game.length[size_t(r.file)] = r.length;
        // The last round's load left a file under this name. Without the removal a row for a
        // missing file could still find it. Removing a name that does not exist is no error.
        std::filesystem::remove(tmp.path + "/GAME_1/" + game_file_table[r.file].name);
        load_model();
        // A row with keys is one where the list opens without the file and the message comes only
        // when Alt-R needs it. In the other rows the message comes up as the editor starts.
        for (uint16_t k : r.keys)
            keys({k});
        const int box = mark();
        keys({KEY_ESC});
        // Where the list did open, closing the message returns to it, and one more key is needed
        // to leave.
        if (!r.keys.empty())
            keys({KEY_ENTER});
        EXPECT_EQ(r.production ? run_production() : run_research(), list_unchanged) << r.says;
        EXPECT_NE(at(box).line_with(r.says), "") << r.says;
        EXPECT_EQ(changed_files(), std::vector<int>{}) << r.says;
        EXPECT_EQ(store.dirty_data(), 0) << r.says;
    }
}

TEST_F(research_editor_test, AGameWhoseBaseFileHoldsNoBaseShowsTheListsOfNone)
{
    // The file is present but has no records, unlike a missing file.
    game.length[base_dat] = 0;
    load_model();
    // Both editors run on the same loaded game, so dirty_data below covers the two together.
    for (bool production : {false, true}) {
        const int shown = mark();
        keys({KEY_ESC});
        EXPECT_EQ(production ? run_production() : run_research(), list_esc);
        EXPECT_NE(at(shown).line_with("Base: (no base)   "), "") << production;
    }
    EXPECT_EQ(store.dirty_data(), 0);
}

TEST_F(research_editor_test, OtherEditorsWorkInAGameWithoutResearchFiles)
{
    for (int f = research_dat; f <= bprod_dat; f++)
        game.present[size_t(f)] = false;
    load_model();
    // The stores' last page holds the staff; Alt-X sets every count.
    keys({KEY_PGUP, alt('X'), KEY_ENTER});
    // edit_stores works on one base's record, and the lambda gives it the shape run_editor calls.
    // The record is looked up when the editor runs, from the store as loaded.
    EXPECT_EQ(run_editor([this](record_store &s) { return edit_stores(s, s.records<base_rec>()[size_t(alpha)]); }), 1);
    EXPECT_TRUE(store.changed(base_dat));
    EXPECT_EQ(store.write_game_file(base_dat), 1);
    // The stores' change must mark the base file alone and none of the five files this game lacks.
    EXPECT_EQ(changed_files(), std::vector<int>{});
}

// The manufacture editor: the per-base edits and Alt-C through the ties.
TEST_F(research_editor_test, ProductionEditsWriteWhatTheirTiesWrite)
{
    const base_rec *bases = game.bases.data();
    // The production ties take the base slots next to the products and blocks, because how many
    // engineers a base has limits how many it can put to work.
    const std::span<const base_rec> slots(bases, game.bases.size());
    const int buildable = 11;  // opened by a topic researched from the start
    // An entry not yet opened by research is refused, and the first row would then test that
    // refusal instead.
    ASSERT_TRUE(model.products[buildable].buildable());
    const struct row {
        const char *what;
        int entry;
        std::vector<std::string> values;  // typed into the line's fields, Tab between them
        std::vector<uint16_t> keys;
        std::function<void(research_game &)> ties;
    } rows[] = {
        {"a total starts an entry",
         buildable,
         {"3"},
         {},
         [&](research_game &g) {
             EXPECT_EQ(set_production_total(g.products, g.production, slots, 0, buildable, 3), tie_result::done);
         }},
        {"hours, engineers, total and made",
         product,
         {"50", "15", "6", "2"},
         {},
         [&](research_game &g) {
             // The ties run in the order of the fields on the line. The 15 engineers fit because
             // the entry's own 10 count with the 10 free, which allows up to 20.
             EXPECT_EQ(set_production_hours(g.products, g.production, slots, 0, product, 50), tie_result::done);
             EXPECT_EQ(set_production_engineers(g.products, g.production, slots, 0, product, 15), tie_result::done);
             EXPECT_EQ(set_production_total(g.products, g.production, slots, 0, product, 6), tie_result::done);
             EXPECT_EQ(set_production_made(g.products, g.production, slots, 0, product, 2), tie_result::done);
         }},
        {"Alt-C cancels",
         product,
         {},
         {alt('C')},
         [&](research_game &g) {
             EXPECT_EQ(cancel_production(g.products, g.production, slots, 0, product), tie_result::done);
         }},
    };
    for (const row &r : rows) {
        research_game want = model;
        r.ties(want);
        load_model();
        go_to_line(r.entry);
        // Rows with values open the line with Space first. The Alt-C row has none, and its key
        // acts on the list itself.
        if (!r.values.empty()) {
            keys({KEY_SPACE});
            for (size_t k = 0; k < r.values.size(); k++) {
                retype(r.values[k].c_str());
                // Tab goes between two values and Enter follows the last, so four values take
                // three Tabs and one Enter. With the single "3" the fields after the first are
                // left alone.
                keys({k + 1 < r.values.size() ? uint16_t(KEY_TAB) : uint16_t(KEY_ENTER)});
            }
        }
        for (uint16_t k : r.keys)
            keys({k});
        keys({KEY_ENTER});
        // The result is not looked at here, because expect_saved_as compares both the flags and
        // the saved bytes.
        run_production();
        expect_saved_as(want, r.what);
    }
}

TEST_F(research_editor_test, ProductionRefusesWhatResearchHasNotOpenedAndEngineersNotFree)
{
    ASSERT_FALSE(model.products[0].buildable());
    load_model();
    go_to_line(0);
    keys({KEY_SPACE});
    const int box = mark();
    // This closes only the message. The list stays open, and the keys that follow go on in the
    // same run.
    keys({KEY_ESC});
    go_to_line(product);
    const int line = mark();
    keys({KEY_SPACE, KEY_TAB});
    // The limit is all 20 of Alpha's engineers, not the 10 free, since those already on this entry
    // can stay. So 21 is the first number refused.
    retype(std::to_string(alpha_engineers + 1).c_str());
    keys({KEY_ENTER, KEY_ESC, KEY_ENTER});
    run_production();
    EXPECT_NE(at(box).line_with("Research has not opened this entry"), "");
    // The mark was set before the edit began, so these are the campaign's own figures: 20
    // engineers, 10 of them on the product.
    EXPECT_NE(at(line).line_with("20: 10 at work, 10 free"), "");
    EXPECT_EQ(changed_files(), std::vector<int>{});
    EXPECT_EQ(differing_files(saved_research(), model), std::vector<int>{});
}

// The stores show the staff at work and keep a count from going below.
TEST_F(research_editor_test, StoresShowTheStaffAtWorkAndRefuseFewer)
{
    // The rows lie on both sides of the limit: with 20 scientists at work 19 is refused and 20 is
    // taken, and with 10 engineers 9 is refused and 10 is taken.
    const struct row {
        bool scientists;
        int count;
        const char *says;  // null: taken
    } rows[] = {
        {true, 19, "Alpha has 20 scientists at work"},
        {false, 9, edition::is_tftd ? "Alpha has 10 technicians at work" : "Alpha has 10 engineers at work"},
        {true, 20, nullptr},
        {false, 10, nullptr},
    };
    for (const row &r : rows) {
        load_model();
        // The last page ends with the scientists and the engineers.
        keys({KEY_PGUP, KEY_END});
        // End lands on the engineers, the last line, and the scientists are the line above.
        if (r.scientists)
            keys({KEY_UP});
        const int shown = mark();
        keys({KEY_SPACE});
        retype(std::to_string(r.count).c_str());
        keys({KEY_ENTER});
        const int box = mark();
        // Only a refusal leaves a message to close. After a value that is taken, Esc would leave
        // the editor and put the old count back.
        if (r.says)
            keys({KEY_ESC});
        keys({KEY_ENTER});
        run_editor([this](record_store &s) { return edit_stores(s, s.records<base_rec>()[size_t(alpha)]); });
        EXPECT_NE(at(shown).line_with("Scientists, 20 busy"), "");
        EXPECT_NE(at(shown).line_with(std::string(edition::engineers_label) + ", 10 busy"), "");
        const base_rec &b = store.records<base_rec>()[size_t(alpha)];
        const int now = r.scientists ? b.scientists() : b.engineers();
        if (r.says) {
            EXPECT_NE(at(box).line_with(r.says), "") << r.says;
            // A refused count leaves the whole staff as it was, 30 or 20. It is not raised to the
            // number at work.
            EXPECT_EQ(now, r.scientists ? alpha_scientists : alpha_engineers) << r.says;
        } else {
            EXPECT_EQ(now, r.count);
        }
    }
}

TEST_F(research_editor_test, BaseCopyIsRefusedWhereItWouldLeaveFewerStaffThanAtWork)
{
    // Alpha without staff copied over Beta, whose staff are at work.
    std::swap(model.projects[size_t(alpha)], model.projects[size_t(beta)]);
    // The bases and their project and production blocks are swapped together, so the staff and the
    // work they do stay with each other.
    std::swap(model.production[size_t(alpha)], model.production[size_t(beta)]);
    std::swap(game.bases[size_t(alpha)], game.bases[size_t(beta)]);
    // The names are set back after the swap, so slot alpha is still called Alpha and the keys
    // below pick the same lines.
    game.bases[size_t(alpha)].set_name("Alpha");
    game.bases[size_t(beta)].set_name("Beta");
    load_model();
    keys({alt('C'), KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER});  // (All bases), Alpha, Beta
    const int box = mark();
    // One Esc closes the message and the other leaves the base editor.
    keys({KEY_ESC, KEY_ESC});
    run_editor(edit_bases);
    EXPECT_NE(at(box).line_with("Beta has 20 scientists at work"), "");
    // These 30 came to Beta with the swap, and keeping them shows that nothing was copied before
    // the refusal.
    EXPECT_EQ(store.records<base_rec>()[size_t(beta)].scientists(), alpha_scientists);
    EXPECT_EQ(store.changed(base_dat), false);
}

// The real saved game of UFO Defense, copied: Area 52 has its 70 scientists
// on UFO Navigation; marking that researched and saving changes exactly
// the bytes the game would have.
TEST_F(research_editor_test, RealGameMarkingUfoNavigationResearchedChangesExactlyItsBytes)
{
    const std::string real = fixture::real_saved_game();
    // The saved game is optional and belongs to one edition, so the test is skipped where it
    // cannot run.
    if (real.empty() || edition::is_tftd)
        GTEST_SKIP() << "no saved game of the UFO game here";
    // The real game replaces the invented one, and model is not used in this test.
    game = fixture::read_game(real);
    load();
    keys({KEY_PGUP});
    const int stores = mark();
    keys({KEY_ESC});
    run_editor([](record_store &s) { return edit_stores(s, s.records<base_rec>()[0]); });
    EXPECT_NE(at(stores).line_with("Scientists, 70 busy"), "");
    EXPECT_NE(at(stores).line_with("Engineers, 30 busy"), "");

    constexpr int navigation = 18;
    go_to_line(navigation);
    const int line = mark();
    keys({alt('R'), KEY_ENTER});
    run_research();
    EXPECT_NE(at(line).line_with("Base: Area 52   Scientists 70: 70 at work, 0 free"), "");
    shell.unattended = 1;
    // The editor has changed only the store so far. The files in dir compared below must have been
    // written by the time this returns.
    close_files(store);

    // One list of byte offsets for each game file. A file that gets no list below must be the same
    // byte for byte.
    std::vector<std::vector<size_t>> want(static_cast<size_t>(fixture::file_count));
    // An offset is the record number times the record size plus the field's place in the record.
    // Topic 18 becomes researched, and topics 19 and 61 become available through it.
    want[research_dat] = {navigation * research_rec_size + research_ofs::researched,
                          19 * research_rec_size + research_ofs::available,
                          61 * research_rec_size + research_ofs::available};
    // The days take two bytes for each topic, so those of topic 18 start at byte 36, and only that
    // first byte differs. The scientists follow with one byte for each topic.
    want[project_dat] = {2 * navigation, project_scientists_ofs + navigation};
    want[up_dat] = {100 * article_rec_size + article_ofs::status};
    want[product_dat] = {31 * product_rec_size + product_ofs::locked};
    // The copy is compared with the original saved game, which the test only reads. Any byte
    // changed beyond those listed fails under the name of its file.
    for (int file = 0; file < fixture::file_count; file++)
        EXPECT_EQ(fixture::differing_bytes(fixture::read_file(real, file), fixture::read_file(dir, file)),
                  want[size_t(file)])
            << fixture::file_name(file);
}

}  // namespace
