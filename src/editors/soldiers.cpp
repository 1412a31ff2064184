#include "editors/soldiers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "editions/edition.h"
#include "editors/navigate.h"
#include "gamedata/store.h"
#include "gamedata/xref.h"
#include "shell/editmenu.h"
#include "shell/startup.h"
#include "ui/forms.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

// Fields of the form, in ring order.
enum : int {
    f_name = 0,
    f_rank = 1,
    f_base = 2,
    f_ship = 3,
    f_armour = 4,
    f_gender = 5,
    f_appearance = 6,
    f_kill_penalty = 7,
    f_missions = 8,
    f_kills = 9,
    f_days_wounded = 10,
    f_psi_strength = 11,
    f_psi_skill = 12,
    f_psi_training = 13,
    f_base_stats = 14,  // eight rows each: base values,
    f_impr_stats = 22,  // improvements
    f_totals = 30,      // and their totals
    f_heading_base = 38,
    f_heading_impr = 39,
    f_heading_total = 40,
    f_counter = 41,
    field_count = 42
};

// The statistic rows, top to bottom, and their caps.
enum : int { row_tu, row_stamina, row_health, row_bravery, row_reactions, row_firing, row_throwing, row_strength };
constexpr int stat_rows = 8;
constexpr int stat_width = 3;
constexpr int psi_strength_cap = 150;
constexpr int psi_skill_cap = 160;
constexpr int counter_limit = 32767;
constexpr int base_name_width = base_name_size - 1;

int stat_cap(int row)
{
    return row == row_bravery ? 110 : row == row_strength ? 150 : 160;
}

constexpr uint32_t number_field = EF_NUMBER | EF_NOMINUS | EF_RANGE;
constexpr int ed = edition::is_tftd ? 0 : 1;  // column of the edition in the widths

using namespace edition;

struct field_template {
    const char *prompt;
    uint32_t flags;
    int width[2];  // TFTD, UFO
    int col, row;
    uint32_t max;
    int help;
};

// Every field but the statistic rows.
const field_template fixed_fields[] = {
    {"Soldier &Name", EF_PRINT, {21, 21}, 2, 2, 0, help_soldier_keys},
    {"&Rank    ", EF_PICKLIST, {11, 9}, 2, 4, 0, help_soldier_keys},
    {"&Base    ", EF_PICKLIST, {15, 15}, 2, 5, 0, help_soldier_assignment},
    {"&Ship    ", DLG_DISPLAY_ONLY, {10, 11}, 2, 6, 0, help_soldier_keys},
    {"&Armour  ", EF_PICKLIST, {19, 14}, 2, 7, 0, help_soldier_keys},
    {"&Gender        ", EF_CHOICE, {1, 1}, 35, 4, 0, help_gender},
    {"&Appearance    ", EF_PICKLIST, {14, 7}, 35, 5, 0, help_appearance},
    {"&Killed Penalty", number_field, {6, 6}, 35, 6, counter_limit, help_kill_penalty},
    {"No. of Missions    ", number_field, {6, 6}, 2, 9, counter_limit, help_missions},
    {"No. of &Kills       ", number_field, {6, 6}, 2, 10, counter_limit, help_kills},
    {"&Days Until Healed  ", number_field, {6, 6}, 2, 11, counter_limit, help_days_wounded},
    {"&Psi Strength       ", number_field, {3, 3}, 35, 9, psi_strength_cap, help_psi_strength},
    {"Psi S&kill          ", number_field, {3, 3}, 35, 10, psi_skill_cap, help_psi_skill},
    {"In Psi &Training?   ", EF_YESNO, {1, 1}, 35, 11, 0, help_psi_training},
};

const char *const base_prompts[stat_rows] = {
    "Time &Units         ", "&Stamina            ", "&Health             ", "&Bravery %          ",
    "&Reactions          ", "&Firing Accuracy    ", "Thr&owing Accuracy  ", "Stren&gth           ",
};
const char *const impr_prompts[stat_rows] = {
    "Time &Units       ", "&Stamina          ", "H&ealth           ", "&Bravery %        ",
    "&Reactions        ", "&Firing Accuracy  ", "Thr&owing Accuracy", "Stren&gth         ",
};

const field_template trailing_fields[] = {
    {"Base Statistics", DLG_DISPLAY_ONLY, {0, 0}, 2, 13, 0, help_statistics},
    {"Improved Statistics", DLG_DISPLAY_ONLY, {0, 0}, 32, 13, 0, help_statistics},
    {"Total", DLG_DISPLAY_ONLY, {0, 0}, 58, 13, 0, help_statistics},
    {nullptr, DLG_DISPLAY_ONLY, {0, 0}, 45, 1, 0, help_soldier_keys},
};

// The base and improvement of the rows other than bravery, which is kept
// as codes and shown in percent.
struct stat_access {
    int (soldier_rec::*base)() const;
    void (soldier_rec::*set_base)(int);
    int (soldier_rec::*impr)() const;
    void (soldier_rec::*set_impr)(int);
};
const stat_access stat_fields[stat_rows] = {
    {&soldier_rec::base_tu, &soldier_rec::set_base_tu, &soldier_rec::impr_tu, &soldier_rec::set_impr_tu},
    {&soldier_rec::base_stamina, &soldier_rec::set_base_stamina, &soldier_rec::impr_stamina,
     &soldier_rec::set_impr_stamina},
    {&soldier_rec::base_health, &soldier_rec::set_base_health, &soldier_rec::impr_health,
     &soldier_rec::set_impr_health},
    {},
    {&soldier_rec::base_reactions, &soldier_rec::set_base_reactions, &soldier_rec::impr_reactions,
     &soldier_rec::set_impr_reactions},
    {&soldier_rec::base_firing, &soldier_rec::set_base_firing, &soldier_rec::impr_firing,
     &soldier_rec::set_impr_firing},
    {&soldier_rec::base_throwing, &soldier_rec::set_base_throwing, &soldier_rec::impr_throwing,
     &soldier_rec::set_impr_throwing},
    {&soldier_rec::base_strength, &soldier_rec::set_base_strength, &soldier_rec::impr_strength,
     &soldier_rec::set_impr_strength},
};

int shown_base(const soldier_rec &s, int row)
{
    return row == row_bravery ? s.bravery_base_pct() : (s.*stat_fields[row].base)();
}
int shown_impr(const soldier_rec &s, int row)
{
    return row == row_bravery ? s.bravery_impr_pct() : (s.*stat_fields[row].impr)();
}
void store_base(soldier_rec &s, int row, int value)
{
    if (row == row_bravery)
        s.set_base_bravery(max_bravery_code - value / 10);
    else
        (s.*stat_fields[row].set_base)(value);
}
void store_impr(soldier_rec &s, int row, int value)
{
    if (row == row_bravery)
        s.set_impr_bravery(value / 10);
    else
        (s.*stat_fields[row].set_impr)(value);
}

// The improvement that brings base up to cap; none once base is there.
int maximum_impr(int base, int cap) { return base < cap ? cap - base : 0; }

// The form, its value strings and the texts they held when the record was
// shown.
constexpr int value_size = 24;
dlg_field fields[field_count];
char value_text[field_count][value_size];
char shown_text[field_count][value_size];
char *values[field_count];

const char *rank_list[soldier_ranks];
const char *race_list[soldier_races];
const char *armour_list[armour_types + 1];
// The base choices, and the reference each stands for by its position.
const char *base_list[base_records];
char base_texts[base_records][base_name_size];
int16_t base_list_refs[base_records];
int base_list_count;

record_pager pager;
// Where a successful search goes once the shown record is stored.
int found_index = -1;
int found_ordinal;

// The search pattern, for the whole run of the program.
char pattern[soldier_name_max + 1];
bool have_pattern;

// The soldiers and SOLDIER.DAT's change flag as they were when the editor
// opened, put back when it ends with Esc.
soldier_rec kept_soldiers[soldier_records];
int kept_changed;

void set_field(dlg_field &f, const field_template &t)
{
    f = {};
    f.prompt = t.prompt;
    f.field.flags = t.flags;
    f.field.width = uint16_t(t.width[ed]);
    f.field.col = uint8_t(t.col);
    f.field.row = uint8_t(t.row);
    f.field.min = 0;
    f.field.max = t.max;
    f.field.help = helpmsg[t.help];
    f.field.help_win = &helpwin;
}

void set_stat_field(dlg_field &f, const char *prompt, int col, int row)
{
    const int help = row == row_bravery ? help_bravery : row == row_strength ? help_strength : help_statistics;
    set_field(f, {prompt, number_field, {stat_width, stat_width}, col, 14 + row, uint32_t(stat_cap(row)), help});
}

// The reference that names the base at index i of bases, or -1: the
// LOC.DAT record that locates it, or the soldiers' reference inferred for it.
int16_t base_ref_of(int i)
{
    if (refs_are_exact()) {
        for (int16_t ref = 0; ref < loc_records; ref++)
            if (base_ref_index(ref) == i)
                return ref;
        return -1;
    }
    for (int16_t ref : store.base_refs)
        if (ref != -1 && base_ref_index(ref) == i)
            return ref;
    return -1;
}

// Entry pos of the base list: the base's name, or, when an earlier entry
// already shows that text, the name cut to make room for the first " (n)"
// from 2 that makes it new. The chosen text alone then tells which base
// was meant.
void set_base_text(int pos, std::string_view name)
{
    char *text = base_texts[pos];
    char mark[16] = "";
    for (int n = 2;; n++) {
        const size_t mark_len = std::strlen(mark);
        const size_t keep = std::min(name.size(), size_t(base_name_width) - mark_len);
        std::memcpy(text, name.data(), keep);
        std::memcpy(text + keep, mark, mark_len + 1);
        if (get_picklist(base_list, pos, text) < 0)
            break;
        std::snprintf(mark, sizeof mark, " (%d)", n);
    }
    base_list[pos] = text;
}

// The valid bases that a reference names, in record order.
void build_base_list()
{
    base_list_count = 0;
    for (int i = 0; i < base_records; i++) {
        const int16_t ref = isvalid_base(store.bases[i]) ? base_ref_of(i) : int16_t(-1);
        if (ref == -1)
            continue;
        set_base_text(base_list_count, store.bases[i].name());
        base_list_refs[base_list_count++] = ref;
    }
}

// Position in the base list of the base that ref names, or -1.
int base_list_position(int ref)
{
    for (int pos = 0; pos < base_list_count; pos++)
        if (base_list_refs[pos] == ref)
            return pos;
    return -1;
}

void build_form()
{
    for (int i = 0; i < f_base_stats; i++)
        set_field(fields[i], fixed_fields[i]);
    for (int row = 0; row < stat_rows; row++) {
        set_stat_field(fields[f_base_stats + row], base_prompts[row], 2, row);
        set_stat_field(fields[f_impr_stats + row], impr_prompts[row], 32, row);
        set_field(fields[f_totals + row], {nullptr, DLG_DISPLAY_ONLY, {stat_width, stat_width}, 57, 14 + row, 0,
                                           help_statistics});
    }
    for (int i = f_heading_base; i < field_count; i++)
        set_field(fields[i], trailing_fields[i - f_heading_base]);

    set_picklist(rank_list, soldier_ranks, soldier_rank, &fields[f_rank].field);
    fields[f_rank].field.list_count = soldier_ranks;
    set_picklist(race_list, soldier_races, soldier_race, &fields[f_appearance].field);
    fields[f_appearance].field.list_count = soldier_races;
    armour_list[0] = "(None)";
    set_picklist(armour_list + 1, armour_types, &inv_name[armour_item_first], nullptr);
    fields[f_armour].field.list = armour_list;
    fields[f_armour].field.list_count = armour_types + 1;
    fields[f_gender].field.valid_chars = "MF";

    base_list_count = 0;
    if (isvalid_lookup(0)) {
        build_base_list();
        fields[f_base].field.list = base_list;
        fields[f_base].field.list_count = uint16_t(base_list_count);
    } else {
        fields[f_base].field.flags = DLG_DISPLAY_ONLY;
    }
    for (int i = 0; i < field_count; i++)
        values[i] = value_text[i];
}

int width_of(int field) { return fields[field].field.width; }

void put_text(int field, std::string_view text)
{
    std::snprintf(values[field], value_size, "%-.*s", int(std::min<size_t>(text.size(), width_of(field))),
                  text.data());
}
// A number filled with blanks to the field's width, on the right of the
// digits or, for the totals, on their left.
void put_number(int field, unsigned value, bool right_aligned = false)
{
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%u", value);
    const int pad = std::max(0, std::min(width_of(field), value_size - 1) - n);
    std::snprintf(values[field], value_size, "%*s%s%*s", right_aligned ? pad : 0, "", digits,
                  right_aligned ? 0 : pad, "");
}
unsigned number_of(int field) { return unsigned(std::strtoul(values[field], nullptr, 10)); }

void put_totals()
{
    for (int row = 0; row < stat_rows; row++)
        put_number(f_totals + row, number_of(f_base_stats + row) + number_of(f_impr_stats + row), true);
}

// Keeps the codes the form shows within their tables, and the bravery
// improvement within what the base leaves to 110 %.
void normalise(soldier_rec &s)
{
    if (s.rank() < soldier_rank_dead || s.rank() > max_soldier_rank)
        s.set_rank(soldier_rank_dead);
    if (s.armour() > armour_types)
        s.set_armour(0);
    if (s.gender() > 1)
        s.set_gender(0);
    if (s.appearance() >= soldier_races)
        s.set_appearance(0);
    s.set_base_bravery(s.base_bravery() % (max_bravery_code + 1));
    s.set_impr_bravery(s.impr_bravery() % (s.base_bravery() + 1));
}

void show_record(const soldier_rec &s)
{
    put_text(f_name, s.name());
    put_text(f_rank, soldier_rank[s.rank() + 1]);
    if (const int pos = base_list_position(s.base_ref()); pos >= 0) {
        put_text(f_base, base_list[pos]);
    } else {
        const base_rec *base = xlate_base_name(int16_t(s.base_ref()));
        put_text(f_base, base ? base->name() : "IN TRANSIT");
    }
    const char *ship = xlate_ship_name(int16_t(s.craft_ref()));
    put_text(f_ship, ship ? ship : "(None)");
    put_text(f_armour, armour_list[s.armour()]);
    put_text(f_gender, s.gender() ? "F" : "M");
    put_text(f_appearance, soldier_race[s.appearance()]);
    // The counters as the 16-bit words they are.
    put_number(f_kill_penalty, uint16_t(s.kill_penalty()));
    put_number(f_missions, uint16_t(s.missions()));
    put_number(f_kills, uint16_t(s.kills()));
    put_number(f_days_wounded, uint16_t(s.days_wounded()));
    put_number(f_psi_strength, s.psi_strength());
    put_number(f_psi_skill, s.psi_skill());
    put_text(f_psi_training, s.psi_training() ? "Y" : "N");
    for (int row = 0; row < stat_rows; row++) {
        put_number(f_base_stats + row, shown_base(s, row));
        put_number(f_impr_stats + row, shown_impr(s, row));
    }
    put_totals();
    for (int i = f_heading_base; i < f_counter; i++)
        values[i][0] = '\0';
    rec_cntstr(values[f_counter], pager.ordinal, pager.count, pager.index);
    std::memcpy(shown_text, value_text, sizeof shown_text);
}

bool edited(int field) { return std::strcmp(values[field], shown_text[field]) != 0; }

// Writes back the fields whose text the user changed: a field the record's
// value did not fit (a long name, an unknown or ambiguous base) stays as
// it was unless it was edited.
void store_record(soldier_rec &s)
{
    if (edited(f_name))
        s.set_name(values[f_name]);
    if (edited(f_rank))
        if (int pos = get_picklist(rank_list, soldier_ranks, values[f_rank]); pos >= 0)
            s.set_rank(pos - 1);
    if (edited(f_base))
        if (int pos = get_picklist(base_list, base_list_count, values[f_base]);
            pos >= 0 && base_list_refs[pos] != s.base_ref()) {
            s.set_base_ref(base_list_refs[pos]);
            s.set_craft_ref(-1);
        }
    if (edited(f_armour))
        if (int pos = get_picklist(armour_list, armour_types + 1, values[f_armour]); pos >= 0)
            s.set_armour(pos);
    if (edited(f_gender))
        s.set_gender(std::strcmp(values[f_gender], "M") == 0 ? 0 : 1);
    if (edited(f_appearance))
        if (int pos = get_picklist(race_list, soldier_races, values[f_appearance]); pos >= 0)
            s.set_appearance(pos);
    if (edited(f_kill_penalty))
        s.set_kill_penalty(int(number_of(f_kill_penalty)));
    if (edited(f_missions))
        s.set_missions(int(number_of(f_missions)));
    if (edited(f_kills))
        s.set_kills(int(number_of(f_kills)));
    if (edited(f_days_wounded))
        s.set_days_wounded(int(number_of(f_days_wounded)));
    if (edited(f_psi_strength))
        s.set_psi_strength(int(number_of(f_psi_strength)));
    if (edited(f_psi_skill))
        s.set_psi_skill(int(number_of(f_psi_skill)));
    if (edited(f_psi_training))
        s.set_psi_training(std::strcmp(values[f_psi_training], "Y") == 0 ? 1 : 0);
    for (int row = 0; row < stat_rows; row++) {
        if (edited(f_base_stats + row))
            store_base(s, row, int(number_of(f_base_stats + row)));
        if (edited(f_impr_stats + row))
            store_impr(s, row, int(number_of(f_impr_stats + row)));
    }
}

// After a command rewrote the values: totals, screen, change marks.
int show_command_result()
{
    put_totals();
    refresh_display();
    post_changes();
    put_soldier(1, store.soldiers);
    return DLG_STAY;
}

void maximise_values()
{
    for (int row = 0; row < stat_rows; row++)
        put_number(f_impr_stats + row, maximum_impr(int(number_of(f_base_stats + row)), stat_cap(row)));
    put_number(f_psi_strength, psi_strength_cap);
    put_number(f_psi_skill, psi_skill_cap);
}

int maximise_soldier(dlg_field *, char **, int)
{
    maximise_values();
    return show_command_result();
}

int maximise_all(dlg_field *, char **, int)
{
    for (soldier_rec &s : store.soldiers) {
        if (!isvalid_soldier(&s))
            continue;
        s.set_psi_strength(psi_strength_cap);
        s.set_psi_skill(psi_skill_cap);
        for (int row = 0; row < stat_rows; row++)
            if (row != row_bravery)
                store_impr(s, row, maximum_impr(shown_base(s, row), stat_cap(row)));
        s.set_impr_bravery(s.base_bravery());
    }
    maximise_values();
    return show_command_result();
}

int randomise_soldier(dlg_field *, char **, int)
{
    for (int row = 0; row < stat_rows; row++) {
        const int half = stat_cap(row) / 2;
        int base = std::rand() % half;
        int impr = std::rand() % half;
        if (row == row_bravery) {
            base -= base % 10;
            impr -= impr % 10;
        }
        put_number(f_base_stats + row, unsigned(base));
        put_number(f_impr_stats + row, unsigned(impr));
    }
    // The psi values take the second of two draws.
    std::rand();
    put_number(f_psi_strength, unsigned(std::rand() % psi_strength_cap));
    std::rand();
    put_number(f_psi_skill, unsigned(std::rand() % psi_skill_cap));
    return show_command_result();
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// A pattern of lower-case letters only finds its letters in any case;
// any other pattern, the empty one too, only exactly as written.
bool folds_case(const char *p)
{
    if (!*p)
        return false;
    for (; *p; p++)
        if (*p < 'a' || *p > 'z')
            return false;
    return true;
}

bool name_matches(std::string_view name, const char *p, bool fold)
{
    char lowered[soldier_layout<edition::is_tftd>::name_area];
    if (fold) {
        std::transform(name.begin(), name.end(), lowered, ascii_lower);
        name = std::string_view(lowered, name.size());
    }
    return name.find(p) != std::string_view::npos;
}

// The box text of a pattern that was not found; a '%' of the pattern is
// doubled, as the box reads its text as a format.
void not_found_text(char *text, size_t size)
{
    char quoted[2 * sizeof pattern];
    size_t n = 0;
    for (const char *p = pattern; *p; p++) {
        if (*p == '%')
            quoted[n++] = '%';
        quoted[n++] = *p;
    }
    quoted[n] = '\0';
    std::snprintf(text, size, " \"%s\" not found.", quoted);
}

int search_soldiers(dlg_field *, char **, int)
{
    char text[sizeof pattern];
    std::snprintf(text, sizeof text, "%s", have_pattern ? pattern : values[f_name]);
    if (get_input("Search string", text, soldier_name_max, helpmsg[help_soldier_search], EF_PRINT) < 0)
        return DLG_STAY;
    std::snprintf(pattern, sizeof pattern, "%s", text);
    have_pattern = true;

    const bool fold = folds_case(pattern);
    int16_t index = pager.index;
    int ordinal = pager.ordinal;
    for (int step = 0; step < soldier_records; step++) {
        if (!nextprev_record(kind_soldiers, &index, 1) || index == pager.index)
            break;
        ordinal = ordinal % pager.count + 1;
        if (name_matches(store.soldiers[index].name(), pattern, fold)) {
            found_index = index;
            found_ordinal = ordinal;
            return DLG_NEXT_REC;
        }
    }
    char box[sizeof " \"\" not found." + 2 * sizeof pattern];
    not_found_text(box, sizeof box);
    dispbox(box, DISPBOX_ERROR, err_ba, err_wa);
    return DLG_STAY;
}

}  // namespace

int edit_soldiers()
{
    if (open_pager(&pager, kind_soldiers) == 0) {
        dispbox(" No valid soldier records!", DISPBOX_ERROR, err_ba, err_wa);
        return 0;
    }
    std::copy(std::begin(store.soldiers), std::end(store.soldiers), kept_soldiers);
    kept_changed = store.files[soldier_dat].changed;
    build_form();

    windim w;
    init_windim(&w, {edition::is_tftd ? 6 : 8, 2, 0, 0, 1, input_ba, input_wa, 1, -1});
    user_fcn_hkeys = "MXJZ";
    user_fcn[0] = maximise_soldier;
    user_fcn[1] = maximise_all;
    user_fcn[2] = search_soldiers;
    user_fcn[3] = randomise_soldier;

    int changed = 0;
    int r;
    do {
        soldier_rec &s = store.soldiers[pager.index];
        normalise(s);
        show_record(s);
        found_index = -1;
        r = dlg_textentry(&w, " Edit Soldier Data ", fields, values, field_count, 1);
        if (r == -2 || r == DLG_NOMEM)
            menu_errmsg(r);
        if (r == DLG_CHANGED || r == DLG_PREV_REC || r == DLG_NEXT_REC)
            store_record(s);
        if (r == DLG_CHANGED)
            changed = 1;
        else if (r == DLG_ESC)
            changed = 0;
        if (found_index >= 0 && r == DLG_NEXT_REC) {
            pager.index = int16_t(found_index);
            pager.ordinal = found_ordinal;
        } else {
            page_step(&pager, r);
        }
    } while (r == DLG_PREV_REC || r == DLG_NEXT_REC);

    if (r == DLG_ESC) {
        std::copy(std::begin(kept_soldiers), std::end(kept_soldiers), store.soldiers);
        store.files[soldier_dat].changed = kept_changed;
    } else if (changed) {
        put_soldier(1, store.soldiers);
    }
    return r;
}
