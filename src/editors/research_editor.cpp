/*
 * Shows the research topics as a list, one row a topic, and turns key commands and cell edits into
 * calls on the research ties. edit_research stops at an unusable research file; otherwise it
 * builds a research_list, whose run reads the limits and hands edit_list a list_spec made of
 * callbacks. Those callbacks capture the object, so they see the current base_ and limits_ at each
 * call, and the object must outlive the run. State changes go through command, which keeps a copy
 * of the records, runs a tie and marks the files that differ. Without usable project blocks the
 * list still opens, with dashes for days and scientists.
 */
#include "editors/research_editor.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "editions/edition.h"
#include "editors/list_runner.h"
#include "editors/research_kit.h"
#include "gamedata/research_ties.h"
#include "gamedata/store.h"

namespace {

// The topics this edition's game never uses.
constexpr const char *unused_topics = edition::is_tftd ? "42-44, 65 and 93" : "42-44";

std::string research_help()
{
    // The first part must be a std::string, since unused_topics is a plain pointer and two
    // character pointers cannot be added.
    return std::string(" Every topic in the order of RESEARCH.DAT: its state, its cost in\n\r"
                       " scientist-days and, at the base shown, the days left and the\n\r"
                       " scientists on it.  States: unknown (not offered yet), unknown*\n\r"
                       " (only an interrogation opens it), available (offered where its\n\r"
                       " item or live alien is at the base), researched, and unused\n\r"
                       " (topics ") +
           unused_topics +
           ", which the game never offers: shown only).\n\n\r"
           "   Alt-A     Make the topic available: the safe way to mend a stuck\n\r"
           "             tree, since the game runs its own unlocks when it\n\r"
           "             researches the topic.  Use it on an unknown* topic.\n\r"
           "   Alt-R     Mark it researched as the game would: its projects end\n\r"
           "             and their scientists become free; its UFOpaedia entry,\n\r"
           "             the manufacture and the topics it opens are opened.\n\r"
           "             Never for a live alien: the game repeats those.\n\r"
           "   Alt-N     Neither researched nor available.\n\r"
           "   Alt-B     Choose the base shown.\n\r"
           "   Spacebar  Edit the days left and the scientists (Tab between\n\r"
           "             them) of an available topic; days 0 ends the project.\n\r"
           "   Enter     Accept the changes.   Esc  Cancel.";
}

// One run of the editor: the files, the base shown and why nothing or
// only some of it may be changed.
class research_list {
public:
    explicit research_list(record_store &s) : s_(s), base_(first_base(s)) {}
    int run();

private:
    record_store &s_;
    // This slot number also indexes the project blocks, so it must stay below project_blocks.
    // Alt-B changes it through the reference given to base_command.
    int base_;
    // Empty strings mean no limit; run fills this before the list opens.
    edit_limits limits_;
    // Held as a member because spec passes on a pointer to its characters, which must stay valid
    // while the list runs.
    std::string help_ = research_help();

    std::span<research_rec> topics() { return s_.records<research_rec>(); }
    // The blocks when the file holds them all, else none.
    std::span<project_block> projects()
    {
        const std::span<project_block> p = s_.records<project_block>();
        // A file with any other number of blocks counts as having none, so project_gate can copy
        // the whole span into its fixed array without overrunning it.
        return p.size() == size_t(project_blocks) ? p : std::span<project_block>();
    }
    std::span<const base_rec> bases() { return s_.records<base_rec>(); }
    // Null when the blocks cannot be used; callers must test for that before reading days or
    // scientists.
    project_block *block() { return projects().empty() ? nullptr : &projects()[size_t(base_)]; }

    std::string state_text(int row);
    tie_result project_gate(int row);
    bool project_editable(int row) { return limits_.read_only.empty() && project_gate(row) == tie_result::done; }
    std::string why_not_editable(int row);
    long free_scientists(int row);
    std::string caption();
    // make, mark and clear share one signature so that command can run any of them through a
    // member pointer.
    list_step command(int row, tie_result (research_list::*tie)(int), std::initializer_list<int> files);
    tie_result mark(int topic);
    tie_result make(int topic) { return make_available(topics(), topic); }
    tie_result clear(int topic);
    list_spec spec();
};

std::string research_list::state_text(int row)
{
    const research_rec &rec = topics()[size_t(row)];
    // Tested before the record's own state, so an unused topic reads "unused" whatever its bytes
    // say.
    if (is_unused_topic(row))
        return "unused";
    switch (state_of(rec)) {
    case topic_state::researched: return "researched";
    case topic_state::available: return "available";
    default: return opens_only_by_interrogation(row) ? "unknown*" : "unknown";
    }
}

// What a days edit of the topic would meet, tried on a copy of the blocks.
tie_result research_list::project_gate(int row)
{
    // set_project_days works on the blocks it is given, so the trial gets a scratch copy and
    // merely asking whether a cell is editable leaves the saved game alone.
    std::array<project_block, project_blocks> scratch{};
    std::span<project_block> tried;
    if (project_block *b = block()) {
        std::copy(projects().begin(), projects().end(), scratch.begin());
        tried = scratch;
        // Passing the days the topic already has tests the topic and the base rather than a new
        // value.
        return set_project_days(topics(), tried, bases(), base_, row, b->days(row));
    }
    // With no blocks the trial still runs on an empty span, so the reason for refusing comes from
    // the same function as for a real edit.
    return set_project_days(topics(), tried, bases(), base_, row, 0);
}

std::string research_list::why_not_editable(int row)
{
    return limits_.read_only.empty() ? refusal_text(s_, project_gate(row)) : limits_.read_only;
}

// The base's scientists that no other topic takes.
long research_list::free_scientists(int row)
{
    const project_block *b = block();
    // This topic's own scientists are taken out of the busy count, because an edit replaces them.
    // With 50 at the base, 40 at work and 15 of those here, 25 work elsewhere and the limit is 25.
    const int others = b ? scientists_at_work(*b) - b->scientists(row) : 0;
    // The lower bound covers a base with more scientists at work than it holds: 10 held and 12
    // elsewhere gives 0, not -2.
    return std::clamp(long(base_in(s_, base_).scientists() - others), 0L, 255L);
}

std::string research_list::caption()
{
    if (const project_block *b = block())
        return staff_caption(s_, base_, "Scientists", base_in(s_, base_).scientists(), scientists_at_work(*b), limits_);
    return "Base: " + base_caption_name(s_, base_) + "   (" + game_file_table[project_dat].name + " cannot be used)" +
           limits_.caption_mark();
}

tie_result research_list::mark(int topic)
{
    return mark_researched({topics(), projects(), s_.records<article_rec>(), s_.records<product_rec>()}, topic);
}

tie_result research_list::clear(int topic) { return clear_topic(topics(), projects(), topic); }

// Runs a tie on the highlighted topic; each of files that it changed is
// marked, and a refusal says why.
list_step research_list::command(int row, tie_result (research_list::*tie)(int), std::initializer_list<int> files)
{
    // Only the limit on everything is tested here; an unknown block order does not stop a command
    // at this point.
    if (!limits_.read_only.empty()) {
        refuse(limits_.read_only);
        return list_step::go_on;
    }
    // The copy must be taken before the tie runs, or there would be nothing to compare with. Only
    // the listed files are compared, so a tie that writes to another file needs it added to its
    // list.
    const records_before before(s_, files);
    const tie_result r = (this->*tie)(row);
    if (r == tie_result::done) {
        before.mark_changes();
        return list_step::go_on;
    }
    // Stays empty unless the refusal can name the base or topic in the way; the test below then
    // falls back to the general words.
    char text[160] = "";
    if (r == tie_result::base_researching) {
        const int b = base_researching(projects(), row);
        std::snprintf(text,
                      sizeof text,
                      " %s is researching this topic: set its days\n\r there to 0 first.",
                      base_caption_name(s_, b).c_str());
    } else if (r == tie_result::topic_depends) {
        std::snprintf(text,
                      sizeof text,
                      " %s is researched and needs this topic:\n\r clear that one first.",
                      edition::research_topic[first_dependent(topics(), row)].name);
    }
    if (text[0])
        refuse(text);
    else
        refused(s_, r);
    return list_step::go_on;
}

list_spec research_list::spec()
{
    list_spec l{" Research ", help_.c_str(), research_topics, {}, {}, {research_dat, project_dat, up_dat, product_dat}};
    l.columns.push_back({"Topic", 28, [](int row) { return std::string(edition::research_topic[row].name); }});
    l.columns.push_back({"State", 11, [this](int row) { return state_text(row); }});
    l.columns.push_back({"Cost", 5, [this](int row) { return std::to_string(topics()[size_t(row)].cost()); }});
    // The text callback shows a dash without a block, but the value callback reads through the
    // pointer, so it needs a row that project_editable accepts. The setter repeats the call of
    // project_gate, this time on the real blocks, and shows any refusal.
    l.columns.push_back(
        {"Days",
         5,
         [this](int row) { return block() ? std::to_string(block()->days(row)) : std::string("-"); },
         [this](int row) { return long(block()->days(row)); },
         [this](int row, long v) { refused(s_, set_project_days(topics(), projects(), bases(), base_, row, int(v))); },
         [](int) { return long(max_days); },
         [this](int row) { return project_editable(row); },
         project_dat});
    // The upper limit depends on the row and is worked out at each call, so it follows edits made
    // to other topics and a change of base.
    l.columns.push_back(
        {"Scientists",
         10,
         [this](int row) { return block() ? std::to_string(block()->scientists(row)) : std::string("-"); },
         [this](int row) { return long(block()->scientists(row)); },
         [this](int row, long v) {
             refused(s_, set_project_scientists(topics(), projects(), bases(), base_, row, int(v)));
         },
         [this](int row) { return free_scientists(row); },
         [this](int row) { return project_editable(row); },
         project_dat});
    l.commands.push_back({'A', [this](int row) { return command(row, &research_list::make, {research_dat}); }});
    l.commands.push_back(
        {'R', [this](int row) {
             // Marking a topic researched can touch its projects, its article and its product
             // entries as well as the topic, so all four files are compared.
             return command(row, &research_list::mark, {research_dat, project_dat, up_dat, product_dat});
         }});
    l.commands.push_back({'N', [this](int row) { return command(row, &research_list::clear, {research_dat}); }});
    // Takes base_ by reference, so the base columns and the caption use the new base the next time
    // their callbacks run.
    l.commands.push_back(base_command(s_, base_));
    l.caption = [this] { return caption(); };
    l.greyed = [](int row) { return is_unused_topic(row); };
    l.why_not_editable = [this](int row) { return why_not_editable(row); };
    return l;
}

int research_list::run()
{
    // Must come before edit_list, whose callbacks read limits_ to decide what may be edited.
    limits_ = limits_on_opening(s_);
    return edit_list(s_, spec());
}

}  // namespace

int edit_research(record_store &s)
{
    // Checked before the list exists because the row callbacks index the topics without a size
    // test. The project file is not checked here, as its absence is handled by block and caption.
    if (const std::string why = file_unusable(s, research_dat); !why.empty()) {
        refuse(why);
        return list_unchanged;
    }
    research_list list(s);
    return list.run();
}
