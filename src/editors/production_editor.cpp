/*
 * Shows what one base manufactures as a list and lets the user edit it. spec() describes columns
 * and commands to edit_list as functions that read the records afresh at each call, so the lines
 * follow both the edits and the base shown. New values go through the set_production functions,
 * whose tie_result says whether they were taken. The same functions, run on a copy of the blocks,
 * decide beforehand whether a column may be edited at all.
 */
#include "editors/production_editor.h"

#include <algorithm>
#include <array>
#include <string>

#include "editions/edition.h"
#include "editors/list_runner.h"
#include "editors/research_kit.h"
#include "gamedata/research_ties.h"
#include "gamedata/store.h"

namespace {

std::string production_help()
{
    const std::string staff = edition::is_tftd ? "technicians" : "engineers";
    return " Every manufacture entry in the order of PRODUCT.DAT, with what the\n\r"
           " base shown makes of it: the hours a unit needs, the hours left of\n\r"
           " the unit in hand, the " +
           staff +
           " on it, the total to make and\n\r"
           " the units made so far.  Greyed entries need research first and\n\r"
           " cannot be started.\n\n\r"
           "   Spacebar  Edit the highlighted entry (Tab between its values).\n\r"
           "             A total starts an entry: its hours become one unit's.\n\r"
           "             Hours run from 1 to one unit's hours, the units made\n\r"
           "             stay below the total, and the " +
           staff +
           " come from\n\r"
           "             those of the base that no other entry takes.\n\r"
           "   Alt-C     Cancel the entry: all four values 0, as the game\n\r"
           "             leaves a finished job, so its " +
           staff +
           " become free.\n\r"
           "   Alt-B     Choose the base shown.\n\r"
           "   Enter     Accept the changes.   Esc  Cancel.";
}

// One run of the editor: the files, the base shown and why nothing or
// only some of it may be changed.
class production_list {
public:
    explicit production_list(record_store &s) : s_(s), base_(first_base(s)) {}
    int run();

private:
    record_store &s_;
    // Index of the base shown, which also picks its block in BPROD.DAT. block() reads it at each
    // call, so nothing in the columns has to be rebuilt when it changes.
    int base_;
    // Filled by run() before the list starts. An empty read_only text means that edits are
    // allowed; otherwise it is the reason shown to the user.
    edit_limits limits_;
    // list_spec takes just a pointer to this text, so it is a member and lives as long as the list
    // runs.
    std::string help_ = production_help();

    std::span<product_rec> entries() { return s_.records<product_rec>(); }
    std::span<bprod_block> blocks() { return s_.records<bprod_block>(); }
    std::span<const base_rec> bases() { return s_.records<base_rec>(); }
    bprod_block &block() { return blocks()[size_t(base_)]; }

    tie_result total_gate(int row);
    tie_result running_gate(int row);
    bool editable(tie_result gate) const { return limits_.read_only.empty() && gate == tie_result::done; }
    std::string why_not_editable(int row)
    {
        // The total's gate is asked because a total is what starts an entry, so its refusal
        // explains a line that cannot be started. A read-only reason goes first, as it holds for
        // every line.
        return limits_.read_only.empty() ? refusal_text(s_, total_gate(row)) : limits_.read_only;
    }
    long free_engineers(int row);
    std::string caption();
    void refuse_value(tie_result r, const char *range);
    list_step cancel(int row);
    list_spec spec();
};

// What a new total would meet, tried on a copy of the blocks.
tie_result production_list::total_gate(int row)
{
    std::array<bprod_block, bprod_blocks> scratch{};
    std::copy(blocks().begin(), blocks().end(), scratch.begin());
    // One more than the units made is the smallest total above them: with 4 made it tries 5. The
    // trial thus tests the entry, not a number the user has yet to type, and the real blocks stay
    // untouched.
    return set_production_total(entries(), scratch, bases(), base_, row, block().made(row) + 1);
}

// What an edit of the hours, the engineers or the units made would meet.
tie_result production_list::running_gate(int row)
{
    std::array<bprod_block, bprod_blocks> scratch{};
    std::copy(blocks().begin(), blocks().end(), scratch.begin());
    // Zero asks for no staff, so the trial cannot fail for lack of free engineers. What remains is
    // whether this entry takes such values at all.
    return set_production_engineers(entries(), scratch, bases(), base_, row, 0);
}

long production_list::free_engineers(int row)
{
    // The line's own engineers count as free, since a new value replaces them. With 50 at the
    // base, 40 at work and 10 of those on this line, others is 30 and up to 20 may be entered. The
    // clamp gives 0 when the others exceed the base's staff.
    const int others = engineers_at_work(block()) - block().engineers(row);
    return std::clamp(long(base_in(s_, base_).engineers() - others), 0L, long(max_units));
}

std::string production_list::caption()
{
    return staff_caption(
        s_, base_, edition::engineers_label, base_in(s_, base_).engineers(), engineers_at_work(block()), limits_);
}

// A refused value: a value out of range says which range holds.
void production_list::refuse_value(tie_result r, const char *range)
{
    if (r == tie_result::out_of_range)
        refuse(range);
    else
        refused(s_, r);
}

// Alt-C: the highlighted entry's job ended.
list_step production_list::cancel(int row)
{
    // Commands do not pass through a column's editable function, so the read-only state has to be
    // tested here.
    if (!limits_.read_only.empty()) {
        refuse(limits_.read_only);
        return list_step::go_on;
    }
    // Taken before the cancel, because mark_changes needs the earlier state to compare with. It
    // runs only when the cancel was not refused.
    const records_before before(s_, {bprod_dat});
    if (!refused(s_, cancel_production(entries(), blocks(), bases(), base_, row)))
        before.mark_changes();
    return list_step::go_on;
}

list_spec production_list::spec()
{
    // Just BPROD.DAT is listed, since PRODUCT.DAT is only read here. The functions below capture
    // this object, so it must outlive the list.
    list_spec l{" Manufacture ", help_.c_str(), product_entries, {}, {}, {bprod_dat}};
    l.columns.push_back({"Entry", 28, [](int row) { return std::string(edition::product[row].name); }});
    l.columns.push_back({"Unit h", 6, [this](int row) { return std::to_string(entries()[size_t(row)].hours()); }});
    // The limit comes from the line's product: at 120 hours a unit, up to 120. The column's
    // smallest value stays 0, so a typed 0 still reaches the setter, and an out_of_range result
    // brings up the range text.
    l.columns.push_back({"Hours",
                         6,
                         [this](int row) { return std::to_string(block().hours(row)); },
                         [this](int row) { return long(block().hours(row)); },
                         [this](int row, long v) {
                             refuse_value(set_production_hours(entries(), blocks(), bases(), base_, row, int(v)),
                                          " Hours run from 1 to the hours of one unit; Alt-C\n\r cancels the entry.");
                         },
                         [this](int row) { return long(entries()[size_t(row)].hours()); },
                         [this](int row) { return editable(running_gate(row)); },
                         bprod_dat});
    l.columns.push_back({edition::engineers_label,
                         11,
                         [this](int row) { return std::to_string(block().engineers(row)); },
                         [this](int row) { return long(block().engineers(row)); },
                         [this](int row, long v) {
                             refused(s_, set_production_engineers(entries(), blocks(), bases(), base_, row, int(v)));
                         },
                         [this](int row) { return free_engineers(row); },
                         [this](int row) { return editable(running_gate(row)); },
                         bprod_dat});
    // Uses total_gate where the other editable columns use running_gate, so that an entry not yet
    // started can be given its first total.
    l.columns.push_back({"Total",
                         5,
                         [this](int row) { return std::to_string(block().total(row)); },
                         [this](int row) { return long(block().total(row)); },
                         [this](int row, long v) {
                             refuse_value(set_production_total(entries(), blocks(), bases(), base_, row, int(v)),
                                          " The total runs from 1 up; Alt-C cancels the entry.");
                         },
                         [](int) { return long(max_units); },
                         [this](int row) { return editable(total_gate(row)); },
                         bprod_dat});
    l.columns.push_back({"Made",
                         5,
                         [this](int row) { return std::to_string(block().made(row)); },
                         [this](int row) { return long(block().made(row)); },
                         [this](int row, long v) {
                             // The limit is one below the total, so a total of 5 allows 4 made.
                             // With a total of 0 the limit is 0 instead of -1.
                             refused(s_, set_production_made(entries(), blocks(), bases(), base_, row, int(v)));
                         },
                         [this](int row) { return std::max(0L, long(block().total(row)) - 1); },
                         [this](int row) { return editable(running_gate(row)); },
                         bprod_dat});
    l.commands.push_back({'C', [this](int row) { return cancel(row); }});
    l.commands.push_back(base_command(s_, base_));
    l.caption = [this] { return caption(); };
    l.greyed = [this](int row) {
        // A running entry keeps its normal colour even when it is not buildable; an entry marked
        // unused is greyed in either case.
        return edition::product[row].unused || (!entries()[size_t(row)].buildable() && !is_running(block(), row));
    };
    l.why_not_editable = [this](int row) { return why_not_editable(row); };
    return l;
}

int production_list::run()
{
    // Must come before edit_list, because the editable and refusal functions read limits_ while
    // the list runs.
    limits_ = limits_on_opening(s_);
    return edit_list(s_, spec());
}

}  // namespace

int edit_production(record_store &s)
{
    // Checked before the list object exists, as its functions index the records of both files
    // without a range test.
    if (const std::string why = files_unusable(s, {product_dat, bprod_dat}); !why.empty()) {
        refuse(why);
        return list_unchanged;
    }
    production_list list(s);
    return list.run();
}
