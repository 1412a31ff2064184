// The headless screen that the menu tests draw on, and their input scripts.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/backend.h"
#include "sysutil/cursor.h"
#include "ui/menu.h"
#include "ui/mouse.h"

// Keys typed a moment apart, after what is scripted before them.
inline void keys(std::initializer_list<uint16_t> codes) {
  for (uint16_t c : codes) headless_key(c, 0, 50);
}

// A click at a cell: the press, then the release a moment later.
inline void click(int x, int y, uint8_t button = HOST_LEFT) {
  headless_mouse(x, y, button, 0, 50);
  headless_mouse(x, y, 0, 0, 50);
}

// An 80 x 25 screen with a mouse, the menu colours as at start-up and no
// help-tip line.
class menu_screen : public ::testing::Test {
 protected:
  void SetUp() override {
    host_use_headless(80, 25);
    mouse_init();
    cursor_reset_stack();
    startup_menu();
  }
  void TearDown() override {
    MENU_htip_x = MENU_htip_y = 0;
    EXPECT_EQ(headless_pending(), 0) << "scripted input left over";
  }
};
