/*
 * Shows the transfers under way as an editable list and writes changes straight into the save's
 * records. edit_transfers gathers the positions of the records that count as under way, spec turns
 * them into columns and commands, and edit_list runs the result. Rows hold positions, not copies,
 * so display, edits and commands all reach a record through at(). The functions inside the spec
 * keep a pointer to the transfer_list, which must therefore outlive the edit_list call.
 */
#include "editors/transfers.h"

#include <span>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "editors/list_runner.h"
#include "gamedata/store.h"
#include "gamedata/xref.h"
#include "ui/dialogs.h"
#include "ui/screen.h"
#include "ui/video.h"

namespace {

using namespace edition;

constexpr char transfers_help[] = " The goods, craft and people on their way to a base.\n\r"
                                  "\n\r"
                                  "   Alt-A     The highlighted transfer arrives at the game's next hour.\n\r"
                                  "   Alt-X     Every transfer arrives at the game's next hour.\n\r"
                                  "   Space     Edit the hours left (1 to 255) and, for items, the\n\r"
                                  "             quantity (1 to 255); Tab moves between them.\n\r"
                                  "   Enter     Done.\n\r"
                                  "   Esc       Abort.\n\r"
                                  "\n\r"
                                  " A transfer due at the next hour arrives once the game has run for\n\r"
                                  " an hour: let the clock run after loading the game.  Transfers\n\r"
                                  " cannot be made or cancelled here.";

// One run of the editor: the records under way, in file order.
struct transfer_list {
    explicit transfer_list(record_store &s) : store(s) {}
    record_store &store;
    // Maps a list row to its record's index in the file, since records not under way leave gaps:
    // with records 0, 3 and 7 under way, row 1 is record 3. It must be filled before spec() runs,
    // which takes the row count from it.
    std::vector<size_t> slots;

    // The row is not checked, so it must lie between 0 and slots.size() - 1.
    transfer_rec &at(int row) { return store.records<transfer_rec>()[slots[size_t(row)]]; }
    std::string base_text(int loc);
    std::string what_text(const transfer_rec &t);
    bool arrive(int row);
    list_spec spec();
};

std::string transfer_list::base_text(int loc)
{
    // The purchase marker is no location, so it is sorted out before the lookup. A location the
    // lookup does not find still shows its number, as in "(location 12)".
    if (loc == transfer_bought)
        return "(purchase)";
    const base_rec *b = xlate_base_name(store, int16_t(loc));
    return b ? std::string(b->name()) : "(location " + std::to_string(loc) + ")";
}

// An item name without the indent that sets ammunition under its weapon.
std::string trimmed(const char *name)
{
    while (*name == ' ')
        name++;
    return name;
}

std::string alien_text(record_store &s, int slot)
{
    const std::span<acont_rec> aliens = s.records<acont_rec>();
    // The cast turns a negative slot into a huge number, so this one test catches both ends of the
    // range.
    if (size_t(slot) >= aliens.size())
        return "Alien " + std::to_string(slot);
    const int race = alien_race_index(aliens[size_t(slot)]);
    const int rank = alien_rank_index(aliens[size_t(slot)]);
    // An unknown race or rank does not hide the other: an unknown race reads "Alien" followed by
    // the rank, and an unknown rank leaves only the race and a trailing space.
    return std::string(race < 0 ? "Alien" : alien_race[race]) + " " + (rank < 0 ? "" : alien_rank[rank]);
}

std::string transfer_list::what_text(const transfer_rec &t)
{
    // What this number refers to depends on the kind: an index into a name table for items and
    // bought craft, or a record of another file for soldiers, aliens and craft being moved. A
    // number beyond its table or file is shown as a number, so the row stays readable.
    const int what = t.what();
    const std::span<soldier_rec> soldiers = store.records<soldier_rec>();
    switch (t.kind()) {
    case transfer_item: return what < inv_name_count ? trimmed(inv_name[what]) : "Item " + std::to_string(what);
    case transfer_craft:
        // A bought craft is named by its type, one moved by its location.
        if (t.from() == transfer_bought)
            return what < ship_types ? ship_name[what] : "Craft " + std::to_string(what);
        if (const char *name = xlate_ship_name(store, int16_t(what)))
            return name;
        return "Craft " + std::to_string(what);
    case transfer_soldier:
        return size_t(what) < soldiers.size() ? std::string(soldiers[size_t(what)].name())
                                              : (is_tftd ? "Aquanaut " : "Soldier ") + std::to_string(what);
    case transfer_scientists: return "Scientists";
    case transfer_engineers: return engineers_label;
    case transfer_alien: return alien_text(store, what);
    default: return "(kind " + std::to_string(t.kind()) + ")";
    }
}

// Hours 1, never 0: the game drops a transfer of hours 0 undelivered.
bool transfer_list::arrive(int row)
{
    transfer_rec &t = at(row);
    // A refused transfer is left untouched and the file unmarked; the false result lets the
    // commands sound the error tone.
    if (!can_arrive_sooner(t))
        return false;
    t.set_hours(transfer_next_hour);
    store.mark_changed(transfer_dat);
    return true;
}

list_spec transfer_list::spec()
{
    list_spec l{" Transfers ", transfers_help, int(slots.size()), {}, {}, {transfer_dat}};
    l.caption = [] { return std::string("Alt-A=arrive next hour   Alt-X=all arrive   Space=edit   F1=help"); };
    l.columns.push_back({"From", 16, [this](int row) { return base_text(at(row).from()); }});
    l.columns.push_back({"To", 16, [this](int row) { return base_text(at(row).to()); }});
    l.columns.push_back({"What", 24, [this](int row) { return what_text(at(row)); }});
    list_column quantity{"Qty",
                         3,
                         [this](int row) { return std::to_string(at(row).quantity()); },
                         [this](int row) { return long(at(row).quantity()); },
                         [this](int row, long v) { at(row).set_quantity(int(v)); },
                         [](int) { return long(transfer_max); },
                         [this](int row) { return at(row).kind() == transfer_item; },
                         transfer_dat};
    // With this minimum and transfer_max above it, a quantity edit stays within the 1 to 255 the
    // help text promises.
    quantity.min = 1;
    l.columns.push_back(quantity);
    // The null entry stands where the quantity column has its items-only test: hours can be edited
    // for every kind of transfer.
    list_column hours{"Hours",
                      5,
                      [this](int row) { return std::to_string(at(row).hours()); },
                      [this](int row) { return long(at(row).hours()); },
                      [this](int row, long v) { at(row).set_hours(int(v)); },
                      [](int) { return long(transfer_max); },
                      nullptr,
                      transfer_dat};
    // The lowest hours that can be typed equal what arrive() writes, so an edit cannot bring a
    // transfer to 0 either.
    hours.min = transfer_next_hour;
    l.columns.push_back(hours);
    l.commands.push_back({'A', [this](int row) {
                              if (!arrive(row))
                                  errtone();
                              return list_step::go_on;
                          }});
    l.commands.push_back({'X', [this](int) {
                              bool any = false;
                              for (int row = 0; row < int(slots.size()); row++)
                                  any = arrive(row) || any;
                              if (!any)
                                  errtone();
                              return list_step::go_on;
                          }});
    return l;
}

}  // namespace

int edit_transfers(record_store &s)
{
    transfer_list t{s};
    const std::span<transfer_rec> records = s.records<transfer_rec>();
    // No records at all means the file is absent, which gets its own message; records with none
    // under way get the one below.
    if (records.empty()) {
        dispbox(" This saved game has no transfer file (TRANSFER.DAT).", DISPBOX_ERROR, err_ba, err_wa);
        return 0;
    }
    for (size_t i = 0; i < records.size(); i++)
        if (is_transfer_under_way(records[i]))
            t.slots.push_back(i);
    if (t.slots.empty()) {
        dispbox(" No transfers are under way.", DISPBOX_ERROR, err_ba, err_wa);
        return 0;
    }
    return edit_list(s, t.spec());
}
