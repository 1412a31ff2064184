#include "editors/import.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "editors/base_choice.h"
#include "editors/navigate.h"
#include "gamedata/store.h"
#include "platform/files.h"
#include "sysutil/fatalerr.h"
#include "sysutil/fileio.h"
#include "ui/conio.h"
#include "ui/dialogs.h"
#include "ui/filepick.h"
#include "ui/keybd.h"
#include "ui/picklist.h"
#include "ui/screen.h"
#include "ui/video.h"

namespace {

using U = soldier_layout<false>;
using T = soldier_layout<true>;

// A UFO soldier file holds 250 records of 68 bytes, nothing else.
constexpr long ufo_file_size = long(soldier_records) * U::size;
// Hidden folders too: the Steam library lies below ~/.local.
constexpr int file_attrib = FA_ARCH | FA_DIREC | FA_SYSTEM | FA_RDONLY | FA_HIDDEN;
constexpr int picker_rows = 15;
constexpr uint8_t error_attr = 140;  // blinking light red

// Fields that mean the same in both games, copied as they are.
struct same_field {
    int ufo, tftd;
};
constexpr same_field same_words[] = {
    {U::missions, T::missions},
    {U::kills, T::kills},
    {U::days_wounded, T::days_wounded},
    {U::kill_penalty, T::kill_penalty},
};
constexpr same_field same_bytes[] = {
    {U::base_tu, T::base_tu},
    {U::base_health, T::base_health},
    {U::base_stamina, T::base_stamina},
    {U::base_throwing, T::base_throwing},
    {U::base_firing, T::base_firing},
    {U::base_strength, T::base_strength},
    {U::base_reactions, T::base_reactions},
    {U::base_bravery, T::base_bravery},
    {U::impr_tu, T::impr_tu},
    {U::impr_health, T::impr_health},
    {U::impr_strength, T::impr_strength},
    {U::impr_stamina, T::impr_stamina},
    {U::impr_reactions, T::impr_reactions},
    {U::impr_firing, T::impr_firing},
    {U::impr_throwing, T::impr_throwing},
    {U::impr_bravery, T::impr_bravery},
    {U::base_melee, T::base_melee},
    {U::impr_melee, T::impr_melee},
    {U::psi_strength, T::psi_strength},
    {U::psi_skill, T::psi_skill},
    {U::psi_training, T::psi_training},
    {U::psi_impr, T::psi_impr},
    {U::armour, T::armour},
    {U::gender, T::gender},
};

// The UFO soldiers on offer, in file order, and the directory they came from.
struct ufo_roster {
    std::vector<ufo_soldier_rec> soldiers;
    std::vector<std::string> names;
    std::string dir;
};

void error_box(const char *format, const std::string &a, const std::string &b = "")
{
    char text[512];
    std::snprintf(text, sizeof text, format, box_literal(a).c_str(), box_literal(b).c_str());
    dispbox(text, DISPBOX_ERROR, err_ba, err_wa);
}

// Where the picker starts: the UFO game folder found on this machine, else
// the UFO game installed beside the TFTD one (a folder UFO or XCOM, in any
// letter case, two levels above the game), else the root.
std::string start_spec(const record_store &s, const std::string &ufo_folder)
{
    if (!ufo_folder.empty() && is_directory(ufo_folder))
        return ufo_folder + path_sep;
    const std::string parent = std::string(s.gamepath) + ".." + path_sep + ".." + path_sep;
    for (const char *folder : {"UFO", "XCOM"}) {
        const std::string dir = find_nocase(parent, folder);
        if (is_directory(dir))
            return dir + path_sep;
    }
    return std::string(1, path_sep);
}

// The directory of the file the user picks; false after Esc or an error.
bool choose_dir(const record_store &s, const std::string &ufo_folder, std::string *dir)
{
    char spec[path_size];
    std::snprintf(spec, sizeof spec, "%s", start_spec(s, ufo_folder).c_str());
    fnames req{
        spec, file_attrib, 1, 0, picker_rows, 0, 0, nullptr, &helpwin, edition::helpmsg[edition::help_import_file]};
    windim w;
    init_windim(&w, {3, 5, 0, 0, 1, input_ba, input_wa, 1, -1});
    ffblk found{};
    const int r = pickfile(&req, &found, &w);
    if (r == PICK_NONE)
        error_box(" No files found in %s", host_text_shown(spec));
    else if (r == PICK_NOMEM)
        error_box(" Out of memory.", "");
    if (r < 1)
        return false;
    *dir = std::string(split_fspec(spec).dir);
    return true;
}

// Reads the UFO soldiers of dir's SOLDIER.DAT that are offered: every
// valid one, the dead only while show_dead is set. The file is only read.
bool read_roster(const record_store &s, ufo_roster *r)
{
    const std::string path = find_nocase(r->dir, "SOLDIER.DAT");
    // The size first: the game being edited keeps its own file locked, and
    // that file is refused for its size, not for the lock.
    const long long size = file_length(path);
    if (size >= 0 && size != ufo_file_size) {
        error_box(" %s\n\r is not a valid X-COM:UFO data file.", host_text_shown(path));
        return false;
    }
    FILE *f = open_deny_write(path.c_str(), "rb");
    if (!f) {
        error_box(" %s:\n\r %s", error_text(errno), host_text_shown(path));
        return false;
    }
    ufo_soldier_rec rec;
    for (int n = 0; n < soldier_records && std::fread(rec.bytes, sizeof rec.bytes, 1, f) == 1; n++) {
        if (!isvalid_soldier(&rec) || (!s.show_dead && rec.rank() == soldier_rank_dead))
            continue;
        r->soldiers.push_back(rec);
        // Offered by the name the TFTD record takes: as many characters as
        // it stores.
        r->names.emplace_back(rec.name().substr(0, soldier_name_max));
    }
    std::fclose(f);
    return true;
}

// The base the revived join: the first base that has a known reference;
// 0 when none has.
int16_t home_base_ref(record_store &s)
{
    base_choices choices;
    choices.build(s);
    return choices.count() > 0 ? choices.ref_at(0) : 0;
}

int free_slot(record_store &s)
{
    const std::span<soldier_rec> soldiers = s.records<soldier_rec>();
    for (size_t i = 0; i < soldiers.size(); i++)
        if (soldiers[i].rank() == soldier_rank_dead)
            return int(i);
    return -1;
}

// The TFTD look with the same hair: the UFO's fourth look is the first or
// second of the TFTD's by gender; codes past it leave the slot's own.
int tftd_appearance(const ufo_soldier_rec &u, int old)
{
    const int code = u.appearance();
    if (code < 3)
        return code;
    if (code == 3)
        return u.gender() == 1 ? 2 : 1;
    return old;
}

// Revives u into the first free slot; false when there is none.
bool revive(record_store &s, const ufo_soldier_rec &u, int16_t base_ref)
{
    const int slot = free_slot(s);
    if (slot < 0)
        return false;
    soldier_rec rec = s.records<soldier_rec>()[size_t(slot)];
    rec.set_rank(u.rank() == soldier_rank_dead ? 0 : u.rank());
    rec.set_base_ref(base_ref);
    rec.set_craft_ref(-1);
    for (const same_field &f : same_words)
        rec.set_i16(f.tftd, u.i16(f.ufo));
    for (const same_field &f : same_bytes)
        rec.set_u8(f.tftd, u.u8(f.ufo));
    rec.set_name(u.name());
    rec.set_appearance(tftd_appearance(u, rec.appearance()));
    s.put(slot + 1, &rec);
    return true;
}

void write_counts(record_store &s, const ufo_roster &r)
{
    const char *dead = s.show_dead ? " and dead" : "";
    const int tftd = s.show_dead ? s.count_valid(soldier_dat) : s.count_live_soldiers();
    con_printf(" There are %zu living%s UFO soldiers.\n\r There are %d living%s TFTD soldiers.",
               r.soldiers.size(),
               dead,
               tftd,
               dead);
}

void pause()
{
    con_puts("\n\r--Pause--");
    while (readkeyw() == 0) {
    }
}

// Revives the marked soldiers while slots are free and reports it; the
// number revived.
int revive_marked(record_store &s, const ufo_roster &r, int chosen)
{
    con_clrscr();
    const int16_t base_ref = home_base_ref(s);
    int revived = 0;
    for (size_t i = 0; i < r.soldiers.size(); i++) {
        if (!picklist[i] || !revive(s, r.soldiers[i], base_ref))
            continue;
        // The name's control bytes show as characters; they do not act.
        con_printf(" Revived %s from cryosleep.\n\r", con_glyphs(r.names[i]).c_str());
        revived++;
    }
    if (revived > 0) {
        con_printf("\n\r Imported %d of %d selected UFO soldiers.", revived, chosen);
        build_ref_tables(s);
    } else {
        const uint8_t attr = con_getattr();
        con_textattr(error_attr);
        con_puts("\n\n\r Error importing UFO soldiers!");
        con_textattr(attr);
        // Only a full game refuses every marked soldier.
        con_puts("\n\r No TFTD soldier slot is free.");
    }
    pause();
    return revived;
}

// The names in a list at the left; the number revived.
int offer(record_store &s, const ufo_roster &r)
{
    std::vector<const char *> items;
    for (const std::string &name : r.names)
        items.push_back(name.c_str());
    scroll_list list{items.data(),
                     int(items.size()),
                     SCR_max_rows - 10,
                     0,
                     0,
                     1,
                     0,
                     -1,
                     &helpwin,
                     edition::helpmsg[edition::help_import_list]};
    windim w;
    init_windim(&w, {3, 5, 0, 0, 1, input_ba, input_wa, 1, -1});
    const int n = scroll_popup(&list, "UFO Soldiers", &w);
    const int revived = n >= 1 && n <= list.count ? revive_marked(s, r, n) : 0;
    free_picklist();
    return revived;
}

constexpr char info_text[] =
    " Select an X-COM:UFO soldier from the list at\n\r the left and press Enter.\n\n\r"
    " You can mark multiple soldiers for inclusion\n\r by selecting each soldier and hitting the\n\r"
    " Spacebar.\n\n\r Press F5 to mark/unmark all soldiers.\n\n\r"
    " You can jump directly to a soldier by typing\n\r enough of his name to uniquely identify him.\n\n\r";

}  // namespace

int import_soldiers(record_store &s, const std::string &ufo_folder)
{
    ufo_roster roster;
    if (!choose_dir(s, ufo_folder, &roster.dir) || !read_roster(s, &roster))
        return 0;
    windim w;
    init_windim(&w, {30, 5, SCR_max_cols - 3, SCR_max_rows - 4, 1, input_ba, input_wa, 0, -1});
    int status = 0;
    saved_video *info = create_window(nullptr, WIN_SAVE, &status, &w);
    if (!info)
        return 0;
    con_puts(info_text);
    const std::string dir = host_text_shown(fit_path(roster.dir, SCR_max_cols - 33));
    putstrxy(dir.c_str(), w.ba, 32, w.y1);
    write_counts(s, roster);
    int revived = 0;
    if (roster.soldiers.empty())
        pause();  // a file without soldiers to offer says so
    else
        revived = offer(s, roster);
    restore_video(info);
    return revived > 0;
}
