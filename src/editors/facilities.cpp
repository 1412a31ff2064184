/*
 * Shows one table with a row for each facility type and five numbers in each row, and writes
 * accepted values back through the record's setters. The form is built first and then handed to
 * edit_table, which stores or restores the records. The columns array drives the binding, while
 * the headings are fixed text that has to be kept aligned with it by hand.
 */
#include "editors/facilities.h"

#include <cstdio>

#include "editions/edition.h"
#include "editors/form_runner.h"
#include "editors/record_form.h"
#include "gamedata/base.h"
#include "gamedata/store.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {

using namespace edition;
using table = facil_rec[facil_records];

constexpr int label_width = 28;
constexpr int first_row = 4;  // of the table, under the two heading lines
constexpr uint32_t word_max = 32767;
constexpr uint32_t byte_max = 255;

// The five numbers of a row, left to right.
struct column {
    int col, width;
    uint32_t max;
    // Pointers to the record's accessors let one loop in bind_row serve all the columns.
    int (facil_rec::*get)() const;
    void (facil_rec::*set)(int);
};
const column columns[] = {
    {2, 5, word_max, &facil_rec::build_cost, &facil_rec::set_build_cost},
    {39, 3, byte_max, &facil_rec::build_time, &facil_rec::set_build_time},
    {46, 3, byte_max, &facil_rec::maint_cost, &facil_rec::set_maint_cost},
    {55, 5, word_max, &facil_rec::defense, &facil_rec::set_defense},
    {64, 3, byte_max, &facil_rec::hit_pct, &facil_rec::set_hit_pct},
};

// One run of the editor: its form and the texts its labels show.
struct facility_table {
    record_form<table> form;
    char row_labels[facil_records][label_width + 1];
    char headings[2][80];

    void bind_row(int type);
    void build_form();
};

const char *row_name(int type) { return type == big_facility_type ? hangar_label : facil_long_names[type]; }

void facility_table::bind_row(int type)
{
    std::snprintf(row_labels[type], sizeof row_labels[type], "%-*s", label_width, row_name(type));
    // c has to stay a reference: the first column is recognised by its address in columns, which a
    // copy would not share.
    for (const column &c : columns) {
        // The row's label is the prompt of its first number.
        const char *prompt = &c == &columns[0] ? row_labels[type] : " ";
        // The lambdas hold type and the accessor by value, because the form calls them after this
        // function has returned.
        form.number(
            {prompt, c.width, c.col, first_row + type, help_facil_stats},
            c.max,
            [type, get = c.get](const table &t) { return long((t[type].*get)()); },
            [type, set = c.set](table &t, long v) { (t[type].*set)(int(v)); });
    }
}

void facility_table::build_form()
{
    // This comes before the rows are bound, since bind_row copies the names into the labels and
    // would miss any set later.
    set_fac_long_names();
    for (int type = 0; type < facil_records; type++)
        bind_row(type);
    std::snprintf(
        headings[0], sizeof headings[0], "%-*s   COST/$k  DAYS  MAINT/$k  DEFENSE  HIT%%", label_width, "FACILITY");
    std::snprintf(
        headings[1], sizeof headings[1], "%-*s   -------  ----  --------  -------  ----", label_width, "--------");
    form.label({headings[0], 0, 2, 2, help_facil_stats});
    form.label({headings[1], 0, 2, 3, help_facil_stats});
}

}  // namespace

int edit_facils(record_store &s)
{
    facility_table t;
    t.build_form();
    windim w;
    init_windim(&w, {4, 3, 0, 0, 1, input_ba, input_wa, 1, -1});
    return edit_table(s, t.form, &w, " Edit Base Facilities ");
}
