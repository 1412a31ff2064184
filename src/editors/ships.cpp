/*
 * Edits craft records through a paging form. edit_ships opens the pager first and stops if it
 * finds no records, then fills the pick lists, binds each field to functions that read or write
 * the craft_rec, and hands form, pager and window to edit_pages. One ship_editor holds all of
 * these for a run; some field functions and the Alt-I command point back to it, so it has to
 * outlive the form's run. The cargo command changes the record outside the form and then renews
 * the platform count.
 */
#include "editors/ships.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "editions/edition.h"
#include "editors/form_runner.h"
#include "editors/navigate.h"
#include "editors/record_form.h"
#include "editors/stores.h"
#include "gamedata/store.h"
#include "gamedata/xref.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {

using namespace edition;
using C = craft_rec;

constexpr int word_max = 32767;

// One run of the editor: its form, the lists its fields show, its pager
// and window.
struct ship_editor {
    explicit ship_editor(record_store &s) : store(s) {}
    record_store &store;
    record_form<craft_rec> form;
    int platforms_field = 0;  // refreshed after the cargo changed
    // One entry more than there are types, as entry 0 is "(None)".
    const char *type_list[craft_types + 1] = {};
    const char *weapon_list[craft_weapons + 1] = {};
    record_pager pager{};
    windim w{};

    void bind_amounts();
    void bind_weapons();
    void bind_readings();
    void build_form();
    int edit_cargo(form_dialog &dlg);
    std::string home_base(const C &c);
    // The record's slot in ships: the crew is counted by slot.
    int slot_of(const C &c) { return int(&c - store.records<craft_rec>().data()); }
};

// Positions in the lists, "(None)" first: codes the lists do not hold are
// shown as their first entry.
long shown_type(const C &c) { return craft_type_index(c) + 1; }
long shown_weapon(int weapon) { return weapon_index(weapon) + 1; }
// Undoes the shift of shown_type and shown_weapon: index 4 is shown at position 5, and position 5
// is stored as 4. Position 0 becomes the code for none that the caller passes.
int stored_code(long pos, int none) { return pos == 0 ? none : int(pos) - 1; }
// The status list is used without a "(None)" in front, so its positions are not shifted; a status
// that is not found falls back to entry 0.
long shown_status(const C &c) { return craft_status_index(c) < 0 ? 0 : craft_status_index(c); }

// A 16-bit count as the word it is.
long shown_word(int value) { return uint16_t(value); }

// Of the type's capacity, blank for a free slot.
std::string percent(const C &c, int amount, int craft_stat::*capacity)
{
    const int type = craft_type_index(c);
    if (type < 0)
        return " ";
    char text[16];
    // An amount of 50 with a capacity of 200 gives " 25%", which fills the four columns of the
    // field. The amount goes through shown_word, so a count of -1 is taken as 65535 and not as a
    // negative share.
    std::snprintf(text, sizeof text, "%3.0f%%", double(shown_word(amount)) * 100.0 / craft_stats[type].*capacity);
    return text;
}

std::string ship_editor::home_base(const C &c)
{
    if (craft_type_index(c) < 0)
        return "(None)";
    // Free slots were answered above, so a null here means a craft whose base reference finds no
    // base.
    const base_rec *b = xlate_base_name(store, int16_t(c.base_ref()));
    return b ? std::string(b->name()) : "(Unknown)";
}

void ship_editor::bind_amounts()
{
    form.number(
        {"&Fuel  ", 5, 2, 2, help_ship_editor},
        word_max,
        [](const C &c) { return shown_word(c.fuel()); },
        [](C &c, long v) { c.set_fuel(int(v)); });
    form.number(
        {"&Damage", 5, 2, 3, help_ship_editor},
        word_max,
        [](const C &c) { return shown_word(c.damage()); },
        [](C &c, long v) { c.set_damage(int(v)); });
    form.pick({"Craft &Type ", per_edition(10, 11), 2, 6, help_ship_editor},
              type_list,
              craft_types + 1,
              shown_type,
              [](C &c, long pos) { c.set_craft_type(stored_code(pos, craft_none)); });
    form.pick(
        {"Ready &Status", 11, 37, 6, help_ship_editor}, rdy_status, craft_statuses, shown_status, [](C &c, long pos) {
            c.set_status(int(pos));
        });
}

void ship_editor::bind_weapons()
{
    const int width = per_edition(16, 12);
    form.pick(
        {"&Left Weapon", width, 2, 8, help_ship_editor},
        weapon_list,
        craft_weapons + 1,
        [](const C &c) { return shown_weapon(c.left_weapon()); },
        [](C &c, long pos) { c.set_left_weapon(stored_code(pos, weapon_none)); });
    form.number(
        {"Left &Ammo  ", 5, 2, 9, help_ship_editor},
        word_max,
        [](const C &c) { return shown_word(c.left_ammo()); },
        [](C &c, long v) { c.set_left_ammo(int(v)); });
    form.pick(
        {"&Right Weapon", width, 37, 8, help_ship_editor},
        weapon_list,
        craft_weapons + 1,
        [](const C &c) { return shown_weapon(c.right_weapon()); },
        [](C &c, long pos) { c.set_right_weapon(stored_code(pos, weapon_none)); });
    // Alt-A already goes to the left ammunition.
    form.number(
        {"Right A&mmo  ", 5, 37, 9, help_ship_editor},
        word_max,
        [](const C &c) { return shown_word(c.right_ammo()); },
        [](C &c, long v) { c.set_right_ammo(int(v)); });
}

void ship_editor::bind_readings()
{
    // slot_of subtracts addresses, so this works only while c is the record inside the store and
    // not a copy of it.
    form.number(
        {"Crew", 5, 37, 2, help_ship_editor}, 0, [this](const C &c) { return long(count_crew(store, slot_of(c))); });
    // The field has a getter but no setter, and its number is kept because edit_cargo has to renew
    // it.
    platforms_field =
        form.number({"HWPs", 5, 37, 3, help_ship_editor}, 0, [](const C &c) { return long(craft_platforms(c)); });
    form.display({"Base", 15, 37, 4, help_ship_editor}, [this](const C &c) { return home_base(c); });
    // Without a prompt, at column 15 of the fuel row, this puts the percentage beside the amount.
    form.display({nullptr, 4, 15, 2, help_ship_editor},
                 [](const C &c) { return percent(c, c.fuel(), &craft_stat::max_fuel); });
    form.display({nullptr, 4, 15, 3, help_ship_editor},
                 [](const C &c) { return percent(c, c.damage(), &craft_stat::max_damage); });
    form.counter({nullptr, 0, 47, 1, help_ship_editor});
}

void ship_editor::build_form()
{
    type_list[0] = weapon_list[0] = "(None)";
    // Filling starts at the second entry to leave "(None)" in front, the shift that shown_type and
    // stored_code count on.
    set_picklist(type_list + 1, craft_types, ship_name, nullptr);
    set_picklist(weapon_list + 1, craft_weapons, ship_weapons, nullptr);
    bind_amounts();
    bind_weapons();
    bind_readings();
}

// Alt-I: the cargo of the craft on screen; the form goes on where it was.
int ship_editor::edit_cargo(form_dialog &dlg)
{
    // Taken by reference, so that edit_stores gets the record in the store itself.
    C &ship = store.records<craft_rec>()[size_t(pager.index)];
    edit_stores(store, ship);
    // The cargo changed without the form knowing, so the count is worked out anew, and it must be
    // in the field before the display is refreshed.
    form.put_number(platforms_field, craft_platforms(ship));
    dlg.refresh_display();
    return DLG_STAY;
}

}  // namespace

int edit_ships(record_store &s)
{
    ship_editor e{s};
    if (open_pager(&e.pager, s, craft_dat) == 0) {
        dispbox(" No valid ship records!", DISPBOX_ERROR, err_ba, err_wa);
        return 0;
    }
    e.build_form();
    e.form.set_commands("I", {[&e](form_dialog &dlg) { return e.edit_cargo(dlg); }});
    init_windim(&e.w, {5, 3, 0, 0, 1, input_ba, input_wa, 1, -1});
    return edit_pages(e.form, e.pager, &e.w, " Edit Ship Data ");
}
