// The headless screen that the menu tests draw on, and their input scripts.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/backend.h"
#include "ui/cursor.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/script.h"

// An 80 x 25 screen with a mouse, the menu colours as at start-up and no
// help-tip line.
class menu_screen : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_use_headless(80, 25);
        mouse_init();
        cursor_reset_stack();
        startup_menu();
    }
    void TearDown() override
    {
        MENU_htip_x = MENU_htip_y = 0;
        EXPECT_EQ(headless_pending(), 0) << "scripted input left over";
    }

    // Keys and clicks a moment apart, after what is scripted before them.
    static constexpr int apart_ms = 50;
    static void keys(std::initializer_list<uint16_t> codes) { script::keys(codes, apart_ms); }
    static void click(int x, int y, uint8_t button = HOST_LEFT) { script::click(x, y, button, apart_ms); }
};
