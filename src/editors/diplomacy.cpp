#include "editors/diplomacy.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "editions/edition.h"
#include "editors/form_runner.h"
#include "editors/record_form.h"
#include "gamedata/saveinfo.h"
#include "gamedata/store.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {

using namespace edition;
using table = diplom_rec[diplom_records];

constexpr int label_width = 24;
constexpr int first_row = 4;  // of the countries, under the two heading lines
constexpr int totals_row = first_row + diplom_records + 1;
constexpr uint32_t status_max = 3;
constexpr uint32_t funding_max = 32767;
constexpr long dollars = 1000;  // the file counts thousands

static_assert(countries == diplom_records);

// One run of the editor: its form, the texts its labels show and the
// funding word shown, checked when the editor opens.
struct funding_table {
    record_form<table> form;
    char row_labels[diplom_records][label_width + 1];
    char headings[3][80];
    int month;

    void bind_country(int q);
    void bind_headings();
    void build_form();
};

// The change is stored as the signed word it is: a typed value beyond
// it is kept at the nearest end instead of wrapping around.
int change_word(long v) { return int(std::clamp(v, -32768L, 32767L)); }

// A pact with the aliens is not a mood to set by mistake: the user is
// asked before a country's standing becomes 0.
bool pact_confirmed(int q)
{
    char text[200];
    std::snprintf(text,
                  sizeof text,
                  " A STATUS of 0 means that %s has signed a pact\n\r"
                  " with the aliens and pays no more funding.\n\r\n\r"
                  " Set it to 0?  (Y/N)",
                  country_name[q]);
    const int key = dispbox(box_literal(text).c_str(), DISPBOX_HELP, help_ba, help_wa);
    return key == 'y' || key == 'Y';
}

void funding_table::bind_country(int q)
{
    std::snprintf(row_labels[q], sizeof row_labels[q], "%-*s", label_width, country_name[q]);
    const int row = first_row + q;
    const int status = form.number(
        {row_labels[q], 1, 2, row, help_diplomacy},
        status_max,
        [q](const table &t) { return long(t[q].relation()); },
        [q](table &t, long v) {
            if (v != relation_pact || pact_confirmed(q))
                t[q].set_relation(int(v));
        });
    // Setting 1 to 3 is not known to undo a pact.
    form.read_only_when(status, [q](const table &t) { return t[q].relation() == relation_pact; });
    form.display({" ", 4, 27, row, help_diplomacy},
                 [q](const table &t) { return std::string(t[q].relation() == relation_pact ? "pact" : ""); });
    form.number(
        {.prompt = " ", .width = 5, .col = 35, .row = row, .help = help_diplomacy, .right_aligned = true},
        funding_max,
        [q, month = month](const table &t) { return long(t[q].funding(month)); },
        [q, month = month](table &t, long v) { t[q].set_funding(month, int(v)); });
    form.signed_number(
        {" ", 6, 47, row, help_diplomacy},
        [q](const table &t) { return long(t[q].funding_change()); },
        [q](table &t, long v) { t[q].set_funding_change(change_word(v)); });
    form.number(
        {.prompt = " ", .width = 5, .col = 57, .row = row, .help = help_diplomacy, .right_aligned = true},
        funding_max,
        [q](const table &t) { return long(t[q].funding_cap()); },
        [q](table &t, long v) { t[q].set_funding_cap(int(v)); });
    // A pending pact can be stopped, not made.
    const int pending = form.yes_no(
        {" ", 1, 66, row, help_diplomacy},
        [q](const table &t) { return t[q].pact_pending() != 0 ? 1L : 0L; },
        [q](table &t, long v) {
            if (v == 0)
                t[q].set_pact_pending(0);
        });
    form.read_only_when(pending, [q](const table &t) { return t[q].pact_pending() == 0; });
}

// The sums in dollars of what the form opens with; they do not follow edits.
long total_funding(const table &t, int month)
{
    long sum = 0;
    for (const diplom_rec &d : t)
        sum += d.funding(month);
    return sum * dollars;
}
long total_change(const table &t)
{
    long sum = 0;
    for (const diplom_rec &d : t)
        sum += d.funding_change();
    return sum * dollars;
}

void funding_table::bind_headings()
{
    std::snprintf(headings[0], sizeof headings[0], "%-*s", label_width, "TOTALS ($):");
    std::snprintf(headings[1],
                  sizeof headings[1],
                  "%-*s ------    --------    --------- ------  ----",
                  label_width,
                  "---------------");
    std::snprintf(headings[2],
                  sizeof headings[2],
                  "%-*s STATUS    FUNDS/$k    CHANGE/$k CAP/$k  PACT",
                  label_width,
                  "FUNDING COUNTRY");
    form.label({headings[0], 0, 2, totals_row, help_diplomacy});
    form.label({headings[1], 0, 2, totals_row - 1, help_diplomacy});
    form.signed_number({" ", 10, 30, totals_row, help_diplomacy},
                       [month = month](const table &t) { return total_funding(t, month); });
    form.signed_number({" ", 9, 44, totals_row, help_diplomacy}, total_change);
    form.label({headings[2], 0, 2, 2, help_diplomacy});
    form.label({headings[1], 0, 2, 3, help_diplomacy});
}

void funding_table::build_form()
{
    for (int q = 0; q < diplom_records; q++)
        bind_country(q);
    bind_headings();
}

}  // namespace

int edit_diploms(record_store &s)
{
    if (s.curr_month < 0 || s.curr_month >= funding_months) {
        char text[80];
        std::snprintf(text, sizeof text, " The saved game's month (%d) is invalid.", s.curr_month);
        dispbox(text, DISPBOX_ERROR, err_ba, err_wa);
        return 0;
    }
    funding_table t;
    t.month = s.curr_month;
    t.build_form();
    windim w;
    init_windim(&w, {4, 2, 0, 0, 1, input_ba, input_wa, 1, -1});
    return edit_table(s, t.form, &w, " Edit Funding/Diplomacy Data ");
}
