// The headless main window the shell's tests run on: the colours as the
// editor sets them, United States conventions, and a game written into a
// temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/backend.h"
#include "platform/conio.h"
#include "shell/editmenu.h"
#include "shell/mainloop.h"
#include "shell/startup.h"
#include "shell/writeback.h"
#include "support/fixture.h"
#include "sysutil/co_info.h"
#include "sysutil/cursor.h"
#include "ui/keybd.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/video.h"

// Keys typed a moment apart, after what is scripted before them.
inline void keys(std::initializer_list<uint16_t> codes) {
  for (uint16_t c : codes) headless_key(c, 0, 20);
}
inline void type(const char *s) {
  for (; *s; ++s) headless_key(static_cast<uint8_t>(*s), 0, 20);
}

// The characters of the screen's rows top to bottom, from column x0 to x1.
inline std::string screen_text(int x0 = 2, int x1 = 79, int y0 = 2, int y1 = 24) {
  std::string s;
  for (int y = y0; y <= y1; y++) s += headless_text(x0, y, x1 - x0 + 1);
  return s;
}

class shell_screen : public ::testing::Test {
 protected:
  void SetUp() override {
    host_use_headless(80, 25);
    mouse_init();
    cursor_reset_stack();
    startup_menu();
    init_colours();
    SCR_timeout = 60;
    co_info = {};
    co_info.date_format = 0;
    std::strcpy(co_info.thousands_sep, ",");
    std::strcpy(co_info.time_sep, ":");
    show_dead = discard_changes = err_flg = unattended = 0;
    prompt_backups = 1;
    gamepath[0] = '\0';
  }
  void TearDown() override {
    fixture::unload_game();
    EXPECT_EQ(headless_pending(), 0) << "scripted input left over";
  }

  // A plausible game named "Base in the Pacific", saved on 15 March 2040 at
  // 21:05 with $1,250,000, loaded from GAME_1 of the temporary directory
  // under the main window with its status line, as the main loop does.
  static fixture::saved_game sample_game() {
    fixture::saved_game g = fixture::plausible_game(7);
    g.saveinfo.set_name("Base in the Pacific");
    fixture::set_date(g.saveinfo, 2040, 2, 15, 21, 5);
    g.money = 1250000;
    return g;
  }
  std::string load(const fixture::saved_game &g) {
    dir = fixture::load_game(g, tmp.path + "/GAME_1");
    draw_title_window();
    show_status_line();
    return dir;
  }

  fixture::temp_dir tmp;
  std::string dir;  // the game path of the loaded game
};
