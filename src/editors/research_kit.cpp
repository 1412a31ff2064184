/*
 * Turns the state of the saved game's files and the results of the ties into sentences for the
 * user, and supplies the base choice and change marking that the editors share. The functions that
 * look for a reason return an empty string when there is none, so callers test for empty and pass
 * the rest to refuse. An editor takes its limits once from limits_on_opening, then reports single
 * edits through refused. Lookups by slot return copies, with an empty record for a slot out of
 * range, so captions and staff counts need no checks of their own. records_before works in two
 * steps around a command: construct it first, call mark_changes afterwards.
 */
#include "editors/research_kit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editions/edition.h"
#include "editors/base_choice.h"
#include "editors/navigate.h"
#include "gamedata/research_ties.h"
#include "gamedata/store.h"
#include "ui/dialogs.h"
#include "ui/lineedit.h"
#include "ui/screen.h"

namespace {

constexpr const char *staff_word = edition::is_tftd ? "technicians" : "engineers";

// The values go through C varargs, so each must match its conversion exactly: strings are passed
// as c_str(), and a 64-bit size is cast to long long for %lld. Text beyond 319 characters is cut.
std::string format(const char *pattern, auto... values)
{
    char text[320];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// Gives -1 for a result that is not about a file; refusal_text relies on file indexes being 0 or
// more.
int file_of_result(tie_result r)
{
    switch (r) {
    case tie_result::no_research_file: return research_dat;
    case tie_result::no_project_file: return project_dat;
    case tie_result::no_article_file: return up_dat;
    case tie_result::no_product_file: return product_dat;
    case tie_result::no_bprod_file: return bprod_dat;
    default: return -1;
    }
}

// The words of the refusals that name no file.
const char *refusal_words(tie_result r)
{
    switch (r) {
    case tie_result::out_of_range: return " That value is out of range here.";
    case tie_result::unused_topic: return " The game never uses this topic: it is shown only.";
    case tie_result::live_alien:
        return " The game never marks an interrogation researched, so\n\r"
               " that it can be repeated.  Use Alt-A on the topics\n\r"
               " the interrogation would have opened.";
    case tie_result::base_researching: return " A base is researching this topic: set its days there\n\r to 0 first.";
    case tie_result::topic_depends: return " A researched topic needs this one: clear that topic first.";
    case tie_result::not_available:
        return " Only a topic that is available can be given days or\n\r scientists: make it available with Alt-A "
               "first.";
    case tie_result::already_researched: return " This topic is researched already.";
    case tie_result::no_days: return " Scientists need days left on the topic: set the days first.";
    case tie_result::too_few_scientists: return " The base has not that many scientists free.";
    case tie_result::no_base: return " This base slot holds no base.";
    case tie_result::unused_entry: return " The game never uses this entry: it is shown only.";
    case tie_result::not_buildable: return " Research has not opened this entry yet: it cannot be\n\r started.";
    case tie_result::not_running: return " This entry is not in production: give it a total first.";
    case tie_result::total_not_above_made: return " The units made must stay below the total to make.";
    // Null covers done and the results whose words need the game or the edition, which
    // refusal_text or staff_refusal builds.
    default: return nullptr;
    }
}

}  // namespace

std::string file_unusable(record_store &s, int file)
{
    const game_file_desc &d = game_file_table[file];
    // Both tests must pass. When they do not, a file without a stream is reported as missing and
    // any other by its size.
    if (s.records_of(file) > 0 && s.file_holds_records(file))
        return {};
    if (!s.stream(file))
        return format(" The saved game has no %s, which this needs.", d.name);
    return format(" %s holds %lld bytes, fewer than the %d of its\n\r"
                  " records in this edition: it cannot be used.",
                  d.name,
                  static_cast<long long>(s.seen(file).id.size),
                  d.rec_size * d.rec_count);
}

std::string files_unusable(record_store &s, std::initializer_list<int> files)
{
    // The order of the list decides which reason is shown when several files fail.
    for (int file : files)
        if (std::string why = file_unusable(s, file); !why.empty())
            return why;
    return {};
}

std::string static_bytes_disagree(record_store &s)
{
    const static_disagreement d =
        check_static_bytes(s.records<research_rec>(), s.records<article_rec>(), s.records<product_rec>());
    const char *what = nullptr;
    int file = -1;
    // Each case sets both the file and the word for its records; a result that names none of these
    // files means the bytes agree and returns an empty reason.
    switch (d.file) {
    case research_file::research: file = research_dat, what = "topics"; break;
    case research_file::up: file = up_dat, what = "UFOpaedia entries"; break;
    case research_file::product: file = product_dat, what = "manufacture entries"; break;
    default: return {};
    }
    return format(" %s record %d is not what this edition's list of\n\r"
                  " %s holds there: the files may come from a\n\r"
                  " release of the game whose order is another.\n\r"
                  " Nothing here can be changed.",
                  game_file_table[file].name,
                  d.record,
                  what);
}

std::string block_order_unknown(record_store &s)
{
    if (blocks_follow_slots(s.records<base_rec>()))
        return {};
    return " A free base slot lies below a used one, so which block\n\r"
           " of PROJECT.DAT and BPROD.DAT is whose cannot be told:\n\r"
           " the columns of the base are shown only.";
}

std::string edit_limits::caption_mark() const
{
    // The wider limit wins: when nothing may be changed, the note about the base columns would add
    // nothing.
    if (!read_only.empty())
        return "   [read-only]";
    return block_order.empty() ? std::string() : "   [base columns shown only]";
}

edit_limits limits_on_opening(record_store &s)
{
    const edit_limits limits{static_bytes_disagree(s), block_order_unknown(s)};
    // At most one box is shown, for the wider limit, but both reasons are returned, so a caller
    // can still test block_order.
    if (!limits.read_only.empty())
        refuse(limits.read_only);
    else if (!limits.block_order.empty())
        refuse(limits.block_order);
    return limits;
}

std::string refusal_text(record_store &s, tie_result r)
{
    // File results come first because their words depend on what is wrong with the file now.
    if (const int file = file_of_result(r); file >= 0) {
        const std::string why = file_unusable(s, file);
        // The tie may refuse a file that passes file_unusable, so a general sentence stands in and
        // the box is not left blank.
        return why.empty() ? format(" %s cannot be used here.", game_file_table[file].name) : why;
    }
    if (r == tie_result::block_order_unknown)
        return block_order_unknown(s);
    if (r == tie_result::too_few_engineers)
        return format(" The base has not that many %s free.", staff_word);
    const char *words = refusal_words(r);
    return words ? words : std::string();
}

void refuse(const std::string &text) { dispbox(text.c_str(), DISPBOX_ERROR, err_ba, err_wa); }

// Returns true when the edit was refused and the box shown, so a caller can use the call itself as
// its test.
bool refused(record_store &s, tie_result r)
{
    if (r == tie_result::done)
        return false;
    refuse(refusal_text(s, r));
    return true;
}

base_rec base_in(record_store &s, int slot)
{
    const std::span<base_rec> bases = s.records<base_rec>();
    // Returned by value, so changing the result does not change the saved game.
    return slot >= 0 && size_t(slot) < bases.size() ? bases[size_t(slot)] : base_rec{};
}

int first_base(record_store &s)
{
    const std::span<base_rec> bases = s.records<base_rec>();
    for (size_t i = 0; i < bases.size(); i++)
        if (isvalid_base(bases[i]))
            return int(i);
    // Slot 0 here does not promise a base; base_caption_name tests the slot again and shows "(no
    // base)".
    return 0;
}

int choose_base(record_store &s, int current)
{
    base_choices named;
    named.build_named(s);
    if (named.count() == 0) {
        refuse(" The saved game has no base.");
        return current;
    }
    const char *choices[base_records] = {};
    set_picklist(choices, named.count(), named.list(), nullptr);
    // A slot and a position in the list are different numbers: with bases in slots 0 and 3 only,
    // slot 3 is at position 1. The position is negative when the current slot is not listed, and
    // the field then starts on the first name.
    const int here = named.position_of_slot(current);
    char buffer[base_name_size];
    std::snprintf(buffer, sizeof buffer, "%s", named.list()[here >= 0 ? here : 0]);
    edit_field f{};
    f.flags = EF_PICKLIST;
    // The field points at the local buffer and choices, so both must live until input_box returns
    // and the choice is read back.
    f.buffer = buffer;
    f.width = base_name_size - 1;
    f.list = choices;
    f.list_count = uint16_t(named.count());
    f.help = " Choose the base whose columns are shown.";
    f.help_win = &helpwin;
    windim w;
    init_windim(&w, {10, 8, 0, 0, 1, input_ba, input_wa, 1, 1});
    // A result of 0 or less leaves the base as it was.
    if (input_box(" Show the base ", nullptr, &f, &w) <= 0)
        return current;
    // The field gives back a name, so it is looked up in the list and its position turned into a
    // slot; a name not found keeps the current base.
    const int k = get_picklist(choices, named.count(), buffer);
    return k >= 0 ? named.slot_at(k) : current;
}

list_command base_command(record_store &s, int &base)
{
    // The lambda keeps references to the store and to the caller's base, so both must outlive the
    // list. The row is ignored, since the base applies to the whole list.
    return {'B', [&s, &base](int) {
                base = choose_base(s, base);
                return list_step::go_on;
            }};
}

std::string base_caption_name(record_store &s, int slot)
{
    const std::span<base_rec> bases = s.records<base_rec>();
    // The bounds are tested before the record is read, so any slot number may be passed.
    if (slot < 0 || size_t(slot) >= bases.size() || !isvalid_base(bases[size_t(slot)]))
        return "(no base)";
    return std::string(bases[size_t(slot)].name());
}

namespace {

// A missing file or a slot past its end gives an empty block, which lets the staff counts run
// without special cases.
template <typename Block>
Block block_of(record_store &s, int slot)
{
    const std::span<Block> blocks = s.records<Block>();
    return slot >= 0 && size_t(slot) < blocks.size() ? blocks[size_t(slot)] : Block{};
}

}  // namespace

staff_at_work at_work(record_store &s, int slot)
{
    return {scientists_at_work(block_of<project_block>(s, slot)), engineers_at_work(block_of<bprod_block>(s, slot))};
}

std::string staff_refusal(record_store &s, int slot, int scientists, int engineers)
{
    const tie_result r =
        staff_counts_allowed(block_of<project_block>(s, slot), block_of<bprod_block>(s, slot), scientists, engineers);
    if (r == tie_result::done)
        return {};
    const staff_at_work busy = at_work(s, slot);
    // One sentence serves both kinds of staff; a refusal other than scientists_at_work is worded
    // for the engineers. Asking for 20 scientists where 30 are at work reports the 30.
    const bool few_scientists = r == tie_result::scientists_at_work;
    return format(" %s has %d %s at work on projects:\n\r it cannot have fewer.",
                  base_caption_name(s, slot).c_str(),
                  few_scientists ? busy.scientists : busy.engineers,
                  few_scientists ? "scientists" : staff_word);
}

std::string staff_caption(record_store &s, int slot, const char *staff, int all, int busy, const edit_limits &limits)
{
    return format("Base: %s   %s %d: %d at work, %d free",
                  base_caption_name(s, slot).c_str(),
                  staff,
                  all,
                  busy,
                  std::max(0, all - busy)) +
           limits.caption_mark();
}

records_before::records_before(record_store &s, std::initializer_list<int> files) : store_(s), files_(files)
{
    for (int file : files_) {
        const uint8_t *first = s.record_at(file, 0);
        const size_t n = size_t(s.records_of(file)) * size_t(game_file_table[file].rec_size);
        // A file without records adds an empty entry instead of being skipped, so kept_[k] always
        // belongs to files_[k]. The null test also avoids adding an offset to a null pointer.
        kept_.emplace_back(first, first ? first + n : first);
    }
}

bool records_before::mark_changes() const
{
    bool any = false;
    for (size_t k = 0; k < files_.size(); k++) {
        const uint8_t *first = store_.record_at(files_[k], 0);
        // The length compared is that of the copy, so the number of records must not shrink
        // between the constructor and this call. A file whose bytes came out the same is left
        // unmarked, even if the command wrote to it.
        if (!first || std::memcmp(first, kept_[k].data(), kept_[k].size()) == 0)
            continue;
        store_.mark_changed(files_[k]);
        any = true;
    }
    return any;
}
