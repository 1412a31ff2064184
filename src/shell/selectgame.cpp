#include "shell/selectgame.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editions/edition.h"
#include "gamedata/store.h"
#include "shell/mainloop.h"
#include "shell/startup.h"
#include "shell/writeback.h"
#include "platform/fatal.h"
#include "sysutil/fatalerr.h"
#include "ui/dialogs.h"
#include "ui/menu.h"

char slot_text[10][53];
uint8_t slot_disabled[10];

namespace {

constexpr int slots = 10;
constexpr int slot_line_size = sizeof slot_text[0];
static_assert(sizeof slot_text / slot_line_size == slots);
constexpr int name_width = 26;

// The ten lines, from the slots beside gamepath; ends the program when no
// slot holds a valid game.
void build_slot_lines() {
  int valid = 0, invalid = 0;
  for (int i = 1; i <= slots; i++) {
    char *line = slot_text[i - 1];
    mk_gamepath(i, store.gamepath);
    saveinfo_rec rec;
    char date[game_date_size];
    if (get_saveinfo(&rec, date)) {
      std::string_view name = rec.name().substr(0, name_width - 1);
      std::snprintf(line, slot_line_size, "%d.  %-*.*s  %s", i % slots, name_width, static_cast<int>(name.size()),
                    name.data(), date);
      slot_disabled[i - 1] = 0;
      if (check_game_path(0, nullptr)) {
        valid++;
      } else {
        std::snprintf(line, slot_line_size, "%d.  <invalid saved game>", i % slots);
        slot_disabled[i - 1] = 1;
        invalid++;
      }
    } else {
      std::snprintf(line, slot_line_size, "%d.  <no saved game found>", i % slots);
      slot_disabled[i - 1] = 1;
    }
    // A header that could not be read may still have opened its file.
    close_files();
  }
  if (valid == 0) {
    err_flg = 1;
    char text[path_size + 48];
    std::snprintf(text, sizeof text, "No %ssaved games found in %s", invalid ? "valid " : "",
                  visible_text(store.gamepath).c_str());
    truncate_gamepath(text);
    fatal_error(text);
  }
}

// A copy of a slot line for the pop-up, which takes '&' for a marker:
// each '&' of a name is doubled so that it shows as it is.
void menu_copy(const char *line, char *copy, size_t size) {
  size_t n = 0;
  for (; *line && n + 2 < size; line++) {
    copy[n++] = *line;
    if (*line == '&') copy[n++] = '&';
  }
  copy[n] = '\0';
}

// The number of the leading digits of text, held at 11 once past 10 (no
// such slot); 0 without digits.
int slot_number(const char *text) {
  int n = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); text++) n = n > slots ? slots + 1 : n * 10 + (*text - '0');
  return n > slots ? slots + 1 : n;
}

}  // namespace

int select_saved_game() {
  if (!slot_text[0][0]) build_slot_lines();
  draw_title_window();
  windim w;
  init_windim(&w, {12, 5, 0, 0, 1, MENU_mbar_ba, MENU_mbar_wa, 0});
  for (;;) {
    char copies[slots][2 * slot_line_size];
    char *items[slots];
    uint8_t flags[slots];
    for (int i = 0; i < slots; i++) {
      menu_copy(slot_text[i], copies[i], sizeof copies[i]);
      items[i] = copies[i];
      flags[i] = slot_disabled[i] ? MI_DISABLED : 0;
    }
    int r = popup(items, slots, "Saved Games Selection", &w, nullptr, flags);
    if (r >= slots) {
      dispbox(edition::helpmsg[edition::help_select_game], DISPBOX_HELP, help_ba, help_wa);
      continue;
    }
    if (r < -1) {
      err_flg = 1;
      menu_errmsg(r);
      std::exit(1);
    }
    return r;
  }
}

int choose_game(int *selector, saveinfo_rec *rec, char *date) {
  if (*selector == 0) {
    int r = select_saved_game();
    *selector = r;
    if (r == -1) return 0;
    *selector = r + 1;
  }
  if (*selector == -1) {
    if (const char *underscore = std::strrchr(store.gamepath, '_')) *selector = slot_number(underscore + 1);
  }
  mk_gamepath(*selector, store.gamepath);
  int ok = get_saveinfo(rec, date);
  draw_title_window();
  return ok;
}
