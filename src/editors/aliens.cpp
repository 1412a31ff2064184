#include "editors/aliens.h"

#include <string>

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
using A = acont_rec;

constexpr int rank_shown_unknown = 6;  // "Soldier" in both editions
constexpr int held_in_transit = 255;

// One run of the editor: its form and the lists the form's fields show.
struct alien_editor {
    explicit alien_editor(record_store &s) : store(s) {}
    record_store &store;
    record_form<acont_rec> form;
    const char *race_list[game_alien_races + 1] = {};
    base_choices base_list;
    record_pager pager{};

    void build_form();
};

// A race the games do not use but the edition names shows its name and
// is not offered; other codes the lists do not hold are shown as the empty
// slot and as a soldier.
long shown_race(const A &a) { return alien_race_index(a) < game_alien_races ? alien_race_index(a) + 1 : -1L; }
std::string race_text(const A &a) { return alien_race[alien_race_index(a)]; }
long shown_rank(const A &a) { return alien_rank_index(a) < 0 ? rank_shown_unknown - 1 : alien_rank_index(a); }

std::string base_text(record_store &s, const A &a)
{
    if (a.held_at() == held_in_transit)
        return "(In transit)";
    const base_rec *b = xlate_base_name(s, int16_t(a.held_at()));
    return b ? std::string(b->name()) : "(None)";
}

void alien_editor::build_form()
{
    race_list[0] = "(None)";
    set_picklist(race_list + 1, game_alien_races, alien_race, nullptr);
    base_list.build(store);
    const int race = form.pick(
        {"&Race", 15, 2, 2, help_containment},
        race_list,
        game_alien_races + 1,
        shown_race,
        [](A &a, long pos) { a.set_race_code(int(pos)); },
        race_text);
    // A pending transfer names the slot of an alien on its way.
    form.read_only_when(race, [](const A &a) { return a.held_at() == held_in_transit && a.transit() != 0; });
    form.pick(
        {"R&ank", per_edition(12, 9), 2, 3, help_containment}, alien_rank, alien_ranks, shown_rank, [](A &a, long pos) {
            a.set_rank_code(int(pos) + 1);
        });
    const int base = form.pick(
        {"&Base", 15, 30, 3, help_containment},
        base_list.list(),
        base_list.count(),
        [this](const A &a) { return a.held_at() == held_in_transit ? -1L : long(base_list.position_of(a.held_at())); },
        [this](A &a, long pos) { a.set_held_at(base_list.ref_at(int(pos)) & 0xFF); },
        [this](const A &a) { return base_text(store, a); });
    // The base is chosen only when every base can be told, and an alien
    // on its way to a base stays on its way.
    form.read_only_when(base, [lookup = isvalid_lookup(store, 0) != 0](const A &a) {
        return !lookup || a.held_at() == held_in_transit;
    });
    form.counter({nullptr, 0, 30, 1, help_containment});
}

}  // namespace

int edit_astores(record_store &s)
{
    alien_editor e{s};
    if (open_pager(&e.pager, s, astore_dat) == 0) {
        dispbox(" No valid alien containment records!", DISPBOX_ERROR, err_ba, err_wa);
        return 0;
    }
    e.build_form();
    windim w;
    init_windim(&w, {9, 5, 0, 0, 1, input_ba, input_wa, 1, -1});
    return edit_pages(e.form, e.pager, &w, " Edit Alien Containment Data ");
}
