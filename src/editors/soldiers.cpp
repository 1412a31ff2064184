/*
 * Edits soldier records in a paging form, with four commands that maximise one soldier or all,
 * randomise one, or search by name. Each data field has a function that reads the soldier_rec and,
 * where it can be edited, one that writes it; the statistics are bound in loops over row tables.
 * Commands that rewrite values put them into the form's fields and end in show_command_result,
 * which renews totals, screen and change marks; maximising all writes the records directly as
 * well. A search leaves its target in found, which edit_pages is given, and its pattern outlives
 * the editor's run.
 */
#include "editors/soldiers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editions/edition.h"
#include "editors/base_choice.h"
#include "editors/form_runner.h"
#include "editors/navigate.h"
#include "editors/record_form.h"
#include "gamedata/store.h"
#include "gamedata/xref.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {

using namespace edition;

// The statistic rows, top to bottom, and their caps.
enum : int {
    // These numbers index stat_fields, both prompt tables and the field arrays, so a row that is
    // added or moved has to change in all of them and in stat_rows.
    row_tu,
    row_stamina,
    row_health,
    row_bravery,
    row_reactions,
    row_firing,
    row_throwing,
    row_strength,
    row_melee
};
constexpr int stat_rows = 9;
constexpr int stat_heading_row = 12;  // the statistics' rows follow it
constexpr int stat_width = 3;
constexpr int psi_strength_cap = 150;
constexpr int psi_skill_cap = 160;
constexpr int psi_impr_max = 255;
constexpr int counter_limit = 32767;

// One cap serves three purposes: the limit given to the base field, the limit given to the
// improvement field, and the sum of both that maximising aims at.
int stat_cap(int row) { return row == row_bravery ? 110 : row == row_strength ? 150 : 160; }
int stat_help(int row)
{
    return row == row_bravery ? help_bravery : row == row_strength ? help_strength : help_statistics;
}

// The base and improvement of the rows other than bravery, which is kept
// as codes and shown in percent.
template <int (soldier_rec::*Get)() const>
int stat_get(const soldier_rec &s)
{
    return (s.*Get)();
}
template <void (soldier_rec::*Set)(int)>
void stat_set(soldier_rec &s, int v)
{
    (s.*Set)(v);
}
// Plain function pointers for one row. stat_get and stat_set take the member function as a
// template argument, so each instance is an ordinary function whose address fits here.
struct stat_access {
    int (*base)(const soldier_rec &);
    void (*set_base)(soldier_rec &, int);
    int (*impr)(const soldier_rec &);
    void (*set_impr)(soldier_rec &, int);
};
using S = soldier_rec;
// Kept in the order of the row enum. The bravery entry is empty, so its pointers are null and must
// not be called; the four show and store functions below branch off for that row first.
const stat_access stat_fields[stat_rows] = {
    {stat_get<&S::base_tu>, stat_set<&S::set_base_tu>, stat_get<&S::impr_tu>, stat_set<&S::set_impr_tu>},
    {stat_get<&S::base_stamina>,
     stat_set<&S::set_base_stamina>,
     stat_get<&S::impr_stamina>,
     stat_set<&S::set_impr_stamina>},
    {stat_get<&S::base_health>,
     stat_set<&S::set_base_health>,
     stat_get<&S::impr_health>,
     stat_set<&S::set_impr_health>},
    {},
    {stat_get<&S::base_reactions>,
     stat_set<&S::set_base_reactions>,
     stat_get<&S::impr_reactions>,
     stat_set<&S::set_impr_reactions>},
    {stat_get<&S::base_firing>,
     stat_set<&S::set_base_firing>,
     stat_get<&S::impr_firing>,
     stat_set<&S::set_impr_firing>},
    {stat_get<&S::base_throwing>,
     stat_set<&S::set_base_throwing>,
     stat_get<&S::impr_throwing>,
     stat_set<&S::set_impr_throwing>},
    {stat_get<&S::base_strength>,
     stat_set<&S::set_base_strength>,
     stat_get<&S::impr_strength>,
     stat_set<&S::set_impr_strength>},
    {stat_get<&S::base_melee>, stat_set<&S::set_base_melee>, stat_get<&S::impr_melee>, stat_set<&S::set_impr_melee>},
};

// Bravery as the form shows it: the codes kept within their range, so
// that the total never exceeds 110 %.
int bravery_code(const soldier_rec &s) { return s.base_bravery() % (max_bravery_code + 1); }
// Bravery codes run backwards: the higher the code, the lower the base. With a highest code of 11,
// code 8 is shown as (11 - 8) * 10 = 30 percent.
int shown_base(const soldier_rec &s, int row)
{
    return row == row_bravery ? (max_bravery_code - bravery_code(s)) * 10 : stat_fields[row].base(s);
}
// For bravery the remainder keeps the improvement code no higher than the base code, which is what
// holds the total down. With base code 8, an improvement code of 10 leaves 1 after division by 9
// and is shown as 10 percent.
int shown_impr(const soldier_rec &s, int row)
{
    return row == row_bravery ? s.impr_bravery() % (bravery_code(s) + 1) * 10 : stat_fields[row].impr(s);
}
// The inverse of shown_base. For bravery the division drops the last digit: with a highest code of
// 11, an entry of 37 is stored as 11 - 3 = 8 and comes back as 30.
void store_base(soldier_rec &s, int row, int value)
{
    if (row == row_bravery)
        s.set_base_bravery(max_bravery_code - value / 10);
    else
        stat_fields[row].set_base(s, value);
}
// Unlike the base, the bravery improvement is not reversed: 40 percent is stored as code 4.
void store_impr(soldier_rec &s, int row, int value)
{
    if (row == row_bravery)
        s.set_impr_bravery(value / 10);
    else
        stat_fields[row].set_impr(s, value);
}

// The improvement that brings base up to cap; none once base is there.
int maximum_impr(int base, int cap) { return base < cap ? cap - base : 0; }

// Codes the form cannot show are shown as the first entry of their list.
int shown_rank(const soldier_rec &s)
{
    return s.rank() < soldier_rank_dead || s.rank() > max_soldier_rank ? soldier_rank_dead : s.rank();
}
// With two entries, code 1 stays 1 and code 2 becomes 0.
int shown_code(int code, int entries) { return code < entries ? code : 0; }

// The search pattern, for the whole run of the program.
char pattern[soldier_name_max + 1];
// Stays false until a first search is confirmed. It is kept apart from the pattern because an
// empty pattern counts as one too.
bool have_pattern;

// One run of the editor: its form and the fields its commands reach, the
// lists its fields show, its pager and where a search goes.
struct soldier_editor {
    explicit soldier_editor(record_store &s) : store(s) {}
    record_store &store;
    record_form<soldier_rec> form;
    int name_field = 0, psi_strength_field = 0, psi_skill_field = 0;
    int base_fields[stat_rows] = {}, impr_fields[stat_rows] = {}, total_fields[stat_rows] = {};
    const char *armour_list[armour_types + 1] = {};
    base_choices base_list;
    record_pager pager{};
    // Slot and ordinal of the last match. edit_pages gets its address, so a search can lead to a
    // record that is not the next one.
    page_jump found;

    void bind_identity();
    void bind_counters();
    void bind_statistics();
    void build_form();
    // A field without a value counts as 0, so the sums need no check of their own.
    long number_of(int field) const { return form.value_of(field).value_or(0); }
    void put_totals();
    int show_command_result(form_dialog &dlg);
    void maximise_values();
    int maximise_soldier(form_dialog &dlg);
    int maximise_all(form_dialog &dlg);
    int randomise_soldier(form_dialog &dlg);
    int search_soldiers(form_dialog &dlg);
};

void soldier_editor::bind_identity()
{
    name_field = form.text(
        {"Soldier &Name", 21, 2, 2, help_soldier_keys},
        [](const S &s) { return std::string(s.name()); },
        [](S &s, std::string_view v) { s.set_name(v); });
    // A rank sits one place further down the list than its code, so the getter adds one and the
    // setter takes it off: rank 2 is position 3.
    form.pick(
        {"&Rank    ", per_edition(11, 9), 2, 4, help_soldier_keys},
        soldier_rank,
        soldier_ranks,
        [](const S &s) { return shown_rank(s) + 1; },
        [](S &s, long pos) { s.set_rank(int(pos) - 1); });
    const int base = form.pick(
        {"&Base    ", 15, 2, 5, help_soldier_assignment},
        base_list.list(),
        base_list.count(),
        [this](const S &s) { return base_list.position_of(s.base_ref()); },
        [this](S &s, long pos) {
            // A soldier moved to another base leaves his ship.
            if (const int16_t ref = base_list.ref_at(int(pos)); ref != s.base_ref()) {
                // Reached only when the reference differs, so choosing the same base again keeps
                // the soldier on his ship.
                s.set_base_ref(ref);
                s.set_craft_ref(-1);
            }
        },
        [this](const S &s) {
            // A reference that finds no base reads as in transit, not as an error.
            const base_rec *b = xlate_base_name(store, int16_t(s.base_ref()));
            return std::string(b ? b->name() : "IN TRANSIT");
        });
    // The base is chosen only when every base can be told from its soldiers.
    form.set_read_only(base, !isvalid_lookup(store, 0));
    form.display({"&Ship    ", per_edition(10, 11), 2, 6, help_soldier_keys}, [this](const S &s) {
        const char *ship = xlate_ship_name(store, int16_t(s.craft_ref()));
        return std::string(ship ? ship : "(None)");
    });
    // Entry 0 is "(None)" and the position is stored as it is, without the shift that rank needs.
    form.pick(
        {"&Armour  ", per_edition(19, 14), 2, 7, help_soldier_keys},
        armour_list,
        armour_types + 1,
        [](const S &s) { return shown_code(s.armour(), armour_types + 1); },
        [](S &s, long pos) { s.set_armour(int(pos)); });
    form.choice(
        {"&Gender        ", 1, 35, 4, help_gender},
        "MF",
        [](const S &s) { return shown_code(s.gender(), 2); },
        [](S &s, long v) { s.set_gender(int(v)); });
    form.pick(
        {"&Appearance    ", per_edition(14, 7), 35, 5, help_appearance},
        soldier_race,
        soldier_races,
        [](const S &s) { return shown_code(s.appearance(), soldier_races); },
        [](S &s, long pos) { s.set_appearance(int(pos)); });
}

void soldier_editor::bind_counters()
{
    // The counters as the 16-bit words they are.
    form.number(
        {"&Killed Penalty", 6, 35, 6, help_kill_penalty},
        counter_limit,
        [](const S &s) { return uint16_t(s.kill_penalty()); },
        [](S &s, long v) { s.set_kill_penalty(int(v)); });
    form.number(
        {"No. of Missions    ", 6, 2, 9, help_missions},
        counter_limit,
        [](const S &s) { return uint16_t(s.missions()); },
        [](S &s, long v) { s.set_missions(int(v)); });
    form.number(
        {"No. of &Kills       ", 6, 2, 10, help_kills},
        counter_limit,
        [](const S &s) { return uint16_t(s.kills()); },
        [](S &s, long v) { s.set_kills(int(v)); });
    form.number(
        {"&Days Until Healed  ", 6, 2, 11, help_days_wounded},
        counter_limit,
        [](const S &s) { return uint16_t(s.days_wounded()); },
        [](S &s, long v) { s.set_days_wounded(int(v)); });
    form.number(
        {"Psi &Improvement    ", 3, 35, 8, help_psi_skill},
        psi_impr_max,
        [](const S &s) { return s.psi_impr(); },
        [](S &s, long v) { s.set_psi_impr(int(v)); });
    // The numbers of this field and the psi skill field are kept because the maximise and
    // randomise commands set both.
    psi_strength_field = form.number(
        {"&Psi Strength       ", 3, 35, 9, help_psi_strength},
        psi_strength_cap,
        [](const S &s) { return s.psi_strength(); },
        [](S &s, long v) { s.set_psi_strength(int(v)); });
    psi_skill_field = form.number(
        {"Psi S&kill          ", 3, 35, 10, help_psi_skill},
        psi_skill_cap,
        [](const S &s) { return s.psi_skill(); },
        [](S &s, long v) { s.set_psi_skill(int(v)); });
    form.yes_no(
        {"In Psi &Training?   ", 1, 35, 11, help_psi_training},
        [](const S &s) { return s.psi_training() ? 1 : 0; },
        [](S &s, long v) { s.set_psi_training(int(v)); });
}

// In row order, and padded with spaces to one length so that the numbers line up in a column.
const char *const base_prompts[stat_rows] = {
    "Time &Units         ",
    "&Stamina            ",
    "&Health             ",
    "&Bravery %          ",
    "&Reactions          ",
    "&Firing Accuracy    ",
    "Thr&owing Accuracy  ",
    "Stren&gth           ",
    "Me&lee Accuracy     ",
};
const char *const impr_prompts[stat_rows] = {
    "Time &Units       ",
    "&Stamina          ",
    "H&ealth           ",
    "&Bravery %        ",
    "&Reactions        ",
    "&Firing Accuracy  ",
    "Thr&owing Accuracy",
    "Stren&gth         ",
    "Me&lee Accuracy   ",
};

void soldier_editor::bind_statistics()
{
    // The functions take row by value because they are called after the loop has ended, when a
    // reference to it would no longer be valid.
    for (int row = 0; row < stat_rows; row++)
        base_fields[row] = form.number(
            {base_prompts[row], stat_width, 2, stat_heading_row + 1 + row, stat_help(row)},
            uint32_t(stat_cap(row)),
            [row](const S &s) { return shown_base(s, row); },
            [row](S &s, long v) { store_base(s, row, int(v)); });
    for (int row = 0; row < stat_rows; row++)
        impr_fields[row] = form.number(
            {impr_prompts[row], stat_width, 32, stat_heading_row + 1 + row, stat_help(row)},
            uint32_t(stat_cap(row)),
            [row](const S &s) { return shown_impr(s, row); },
            [row](S &s, long v) { store_impr(s, row, int(v)); });
    // Totals have no setter. Their getter sums the values of the record, while put_totals sums the
    // form's fields after a command.
    for (int row = 0; row < stat_rows; row++)
        total_fields[row] = form.number({.prompt = nullptr,
                                         .width = stat_width,
                                         .col = 57,
                                         .row = stat_heading_row + 1 + row,
                                         .help = help_statistics,
                                         .right_aligned = true},
                                        0,
                                        [row](const S &s) { return shown_base(s, row) + shown_impr(s, row); });
    form.label({"Base Statistics", 0, 2, stat_heading_row, help_statistics});
    form.label({"Improved Statistics", 0, 32, stat_heading_row, help_statistics});
    form.label({"Total", 0, 58, stat_heading_row, help_statistics});
    form.counter({nullptr, 0, 45, 1, help_soldier_keys});
}

void soldier_editor::build_form()
{
    armour_list[0] = "(None)";
    set_picklist(armour_list + 1, armour_types, &inv_name[armour_item_first], nullptr);
    // The list must be built before bind_identity, which asks it for its entries and their count
    // while binding the base field.
    base_list.build(store);
    bind_identity();
    bind_counters();
    bind_statistics();
}

void soldier_editor::put_totals()
{
    // Adds up the fields and not the record, since the commands put their new values into the
    // fields.
    for (int row = 0; row < stat_rows; row++)
        form.put_number(total_fields[row], number_of(base_fields[row]) + number_of(impr_fields[row]));
}

// After a command rewrote the values: totals, screen, change marks.
int soldier_editor::show_command_result(form_dialog &dlg)
{
    // The totals go in before the display is refreshed; otherwise the old sums would stand beside
    // the new values.
    put_totals();
    dlg.refresh_display();
    dlg.post_changes();
    store.mark_changed(soldier_dat);
    return DLG_STAY;
}

void soldier_editor::maximise_values()
{
    // Bases stay as they are and only the improvements move: a base of 45 under a cap of 160 gets
    // 115, and a base at or above its cap gets 0. Bravery is in percent here, so a base of 30 gets
    // 80.
    for (int row = 0; row < stat_rows; row++)
        form.put_number(impr_fields[row], maximum_impr(int(number_of(base_fields[row])), stat_cap(row)));
    form.put_number(psi_strength_field, psi_strength_cap);
    form.put_number(psi_skill_field, psi_skill_cap);
}

int soldier_editor::maximise_soldier(form_dialog &dlg)
{
    maximise_values();
    return show_command_result(dlg);
}

int soldier_editor::maximise_all(form_dialog &dlg)
{
    // Walks the records and not the pager, so soldiers on other pages change without being shown;
    // slots that hold no valid soldier are passed over.
    for (soldier_rec &s : store.records<soldier_rec>()) {
        if (!isvalid_soldier(&s))
            continue;
        s.set_psi_strength(psi_strength_cap);
        s.set_psi_skill(psi_skill_cap);
        for (int row = 0; row < stat_rows; row++)
            if (row != row_bravery)
                store_impr(s, row, maximum_impr(shown_base(s, row), stat_cap(row)));
        // Written as a code, without going through percent. An improvement code equal to the base
        // code is the most shown_impr can show: with code 8 the base is 30 percent and the
        // improvement 80, together 110.
        s.set_impr_bravery(s.base_bravery());
    }
    // The soldier on screen has his values in the form as well, so they are raised there too,
    // starting from the base fields and not from the record.
    maximise_values();
    return show_command_result(dlg);
}

int soldier_editor::randomise_soldier(form_dialog &dlg)
{
    for (int row = 0; row < stat_rows; row++) {
        // Both parts stay below half the cap, so their sum cannot pass it: under a cap of 160 each
        // is 0 to 79, at most 158 together.
        const int half = stat_cap(row) / 2;
        int base = std::rand() % half;
        int impr = std::rand() % half;
        if (row == row_bravery) {
            // Only whole tens of bravery survive being stored, so the draws are rounded down
            // first: 47 becomes 40. Otherwise the total shown could differ from the one stored.
            base -= base % 10;
            impr -= impr % 10;
        }
        form.put_number(base_fields[row], base);
        form.put_number(impr_fields[row], impr);
    }
    // The psi values take the second of two draws.
    std::rand();
    // The remainder gives 0 to 149 here and 0 to 159 for the skill below, so neither value reaches
    // its cap.
    form.put_number(psi_strength_field, std::rand() % psi_strength_cap);
    std::rand();
    form.put_number(psi_skill_field, std::rand() % psi_skill_cap);
    return show_command_result(dlg);
}

// Changes A to Z only, whatever the locale; other characters pass through as they are.
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// A pattern of lower-case letters only finds its letters in any case;
// any other pattern, the empty one too, only exactly as written.
bool folds_case(const char *p)
{
    if (!*p)
        return false;
    // A space or a digit also turns folding off: "smith" finds "Smith", but "john s" does not find
    // "John Smith".
    for (; *p; p++)
        if (*p < 'a' || *p > 'z')
            return false;
    return true;
}

bool name_matches(std::string_view name, const char *p, bool fold)
{
    // Sized by the name area of the record, so a longer name must not be passed in. The copy gets
    // no terminator; the view made from it carries the length.
    char lowered[soldier_layout<edition::is_tftd>::name_area];
    if (fold) {
        std::transform(name.begin(), name.end(), lowered, ascii_lower);
        name = std::string_view(lowered, name.size());
    }
    // An empty pattern is found in any name, so searching for it simply moves on to the next
    // soldier.
    return name.find(p) != std::string_view::npos;
}

int soldier_editor::search_soldiers(form_dialog &)
{
    char text[sizeof pattern];
    // The first search offers the name in the form, cut to soldier_name_max characters so that it
    // fits; later ones offer the last pattern.
    std::snprintf(text, sizeof text, "%.*s", soldier_name_max, have_pattern ? pattern : form.text_of(name_field));
    // A negative result returns before the pattern is copied, so the last pattern survives a
    // search that was called off.
    if (get_input("Search string", text, soldier_name_max, helpmsg[help_soldier_search], EF_PRINT) < 0)
        return DLG_STAY;
    std::snprintf(pattern, sizeof pattern, "%s", text);
    have_pattern = true;

    const bool fold = folds_case(pattern);
    // The walk uses copies, so the pager stays on its record when nothing is found.
    int16_t index = pager.index;
    int ordinal = pager.ordinal;
    for (int step = 0; step < soldier_records; step++) {
        // Being back at the starting slot means the walk has gone full circle. The soldier on
        // screen is therefore never tested himself, and the step count bounds the loop in any
        // case.
        if (!nextprev_record(store, soldier_dat, &index, 1) || index == pager.index)
            break;
        // Keeps the ordinal in step with the slot and wraps it after the last record: with 3
        // records, 2 becomes 3 and 3 becomes 1.
        ordinal = ordinal % pager.count + 1;
        if (name_matches(store.records<soldier_rec>()[size_t(index)].name(), pattern, fold)) {
            found = {index, ordinal};
            return DLG_NEXT_REC;
        }
    }
    // The box reads its text as a format: a '%' of the pattern is doubled.
    const std::string box = " \"" + box_literal(pattern) + "\" not found.";
    dispbox(box.c_str(), DISPBOX_ERROR, err_ba, err_wa);
    return DLG_STAY;
}

}  // namespace

int edit_soldiers(record_store &s)
{
    soldier_editor e{s};
    if (open_pager(&e.pager, s, soldier_dat) == 0) {
        dispbox(" No valid soldier records!", DISPBOX_ERROR, err_ba, err_wa);
        return 0;
    }
    e.build_form();
    // Letters and functions are paired by position: M maximises this soldier, X all of them, J
    // searches and Z randomises. Reordering one list means reordering the other.
    e.form.set_commands("MXJZ",
                        {[&e](form_dialog &dlg) { return e.maximise_soldier(dlg); },
                         [&e](form_dialog &dlg) { return e.maximise_all(dlg); },
                         [&e](form_dialog &dlg) { return e.search_soldiers(dlg); },
                         [&e](form_dialog &dlg) { return e.randomise_soldier(dlg); }});
    windim w;
    init_windim(&w, {per_edition(6, 8), 2, 0, 0, 1, input_ba, input_wa, 1, -1});
    return edit_pages(e.form, e.pager, &w, " Edit Soldier Data ", &e.found);
}
