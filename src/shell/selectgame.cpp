#include "shell/selectgame.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "platform/fatal.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shell/writeback.h"
#include "sysutil/fatalerr.h"
#include "ui/dialogs.h"
#include "ui/menu.h"

char slot_text[10][slot_line_size];
uint8_t slot_disabled[10];

namespace {

constexpr int slots = 10;
static_assert(sizeof slot_text / slot_line_size == slots);
constexpr int name_width = 26;

// Opening a battle save warns first; the user goes on with any key.
constexpr char battle_warning[] = " This game was saved in the middle of a battle.\n\n\r"
                                  " The battle keeps its own copies of the soldiers taking part, and\n\r"
                                  " the game may write them back over the changes made here to those\n\r"
                                  " soldiers when the battle ends.\n\n\r"
                                  " Press any key to go on.";

// How many slots the menu offers: the ten beside gamepath, or only the
// game itself when gamepath names no slot directory and has no others.
int slots_offered(const record_store &s)
{
    char probe[path_size];
    std::snprintf(probe, sizeof probe, "%s", s.gamepath);
    return mk_gamepath(1, probe) ? slots : 1;
}

// The lines of the slots offered (count of them), from the slots beside
// gamepath; ends the program when no slot holds a valid game.
void build_slot_lines(const record_store &s, int count)
{
    int valid = 0, invalid = 0;
    for (int i = 1; i <= count; i++) {
        char *line = slot_text[i - 1];
        // Each slot is read into a store of its own, closed when it goes.
        record_store slot;
        std::memcpy(slot.gamepath, s.gamepath, sizeof slot.gamepath);
        mk_gamepath(i, slot.gamepath);
        saveinfo_rec rec;
        char date[game_date_size];
        if (slot.get_saveinfo(&rec, date)) {
            std::string_view name = rec.name().substr(0, name_width - 1);
            // The mark of a battle save stands in one column whatever the date's length.
            std::snprintf(line,
                          slot_line_size,
                          rec.in_battle() ? "%d.  %-*.*s  %-20s  (battle)" : "%d.  %-*.*s  %s",
                          i % slots,
                          name_width,
                          static_cast<int>(name.size()),
                          name.data(),
                          date);
            slot_disabled[i - 1] = 0;
            if (check_game_path(slot, 0, nullptr)) {
                valid++;
            } else {
                if (errno == other_game_error)
                    std::snprintf(line,
                                  slot_line_size,
                                  "%d.  <%s saved game: use %s>",
                                  i % slots,
                                  edition::other_game_short,
                                  edition::other_program);
                else
                    std::snprintf(line, slot_line_size, "%d.  <invalid saved game>", i % slots);
                slot_disabled[i - 1] = 1;
                invalid++;
            }
        } else if (errno == file_in_use_error) {
            // Another program has the game open: its line stays as it was shown,
            // and choosing it says why it cannot be opened.
            if (!line[0] || slot_disabled[i - 1])
                std::snprintf(line, slot_line_size, "%d.  <in use by another program>", i % slots);
            slot_disabled[i - 1] = 0;
            valid++;
        } else {
            std::snprintf(line, slot_line_size, "%d.  <no saved game found>", i % slots);
            slot_disabled[i - 1] = 1;
        }
    }
    if (valid == 0) {
        shell.err_flg = 1;
        char text[path_size + 48];
        std::snprintf(text,
                      sizeof text,
                      "No %ssaved games found in %s",
                      invalid ? "valid " : "",
                      visible_text(s.gamepath).c_str());
        truncate_gamepath(text);
        fatal_error(text);
    }
}

// The number of the leading digits of text, held at 11 once past 10 (no
// such slot); 0 without digits.
int slot_number(const char *text)
{
    int n = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); text++)
        n = n > slots ? slots + 1 : n * 10 + (*text - '0');
    return n > slots ? slots + 1 : n;
}

}  // namespace

int select_saved_game(record_store &s)
{
    // Read afresh each time: a game written back or changed by the game
    // itself since shows as it is now.
    const int count = slots_offered(s);
    build_slot_lines(s, count);
    draw_title_window();
    windim w;
    init_windim(&w, {12, 5, 0, 0, 1, MENU_mbar_ba, MENU_mbar_wa, 0});
    for (;;) {
        // The pop-up takes '&' for a marker: a name shows as it is.
        std::string copies[slots];
        char *items[slots];
        uint8_t flags[slots];
        for (int i = 0; i < count; i++) {
            copies[i] = menu_literal(slot_text[i]);
            items[i] = copies[i].data();
            flags[i] = slot_disabled[i] ? MI_DISABLED : 0;
        }
        int r = main_window_popup(items, count, "Saved Games Selection", &w, flags, draw_title_window);
        if (r == MENU_RESIZED)
            continue;
        if (r >= count) {
            dispbox(edition::helpmsg[edition::help_select_game], DISPBOX_HELP, help_ba, help_wa);
            continue;
        }
        if (r < -1) {
            shell.err_flg = 1;
            menu_errmsg(r);
            std::exit(1);
        }
        return r;
    }
}

int choose_game(record_store &s, int *selector, saveinfo_rec *rec, char *date)
{
    if (*selector == 0) {
        int r = select_saved_game(s);
        *selector = r;
        if (r == -1)
            return 0;
        *selector = r + 1;
    }
    if (*selector == -1) {
        if (const char *underscore = std::strrchr(s.gamepath, '_'))
            *selector = slot_number(underscore + 1);
    }
    // What was read of another game is forgotten.
    char path[path_size];
    std::memcpy(path, s.gamepath, sizeof path);
    mk_gamepath(*selector, path);
    s.open_game(path);
    // Every file is taken now: a game of which another copy holds any file
    // (while it saves, those it has written) is in use.
    int ok = s.get_saveinfo(rec, date) && s.open_game_files();
    const int err = errno;
    draw_title_window();
    if (ok && rec->in_battle())
        dispbox(battle_warning, DISPBOX_INFO, info_ba, info_wa);
    errno = err;
    return ok;
}
