// The pull-down menu bar driven through the headless screen.
#include "ui/menubar.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ui/keybd.h"
#include "ui/menu_screen.h"
#include "ui/video.h"

namespace {

// The bar records live until the program ends, as an application's do.
menu_frame bar[4];

constexpr uint16_t ALT_E = 0x1200, ALT_F = 0x2100, ALT_H = 0x2300;

// Writable menu definitions, fresh for every bar.
struct bar_defs {
    std::vector<std::vector<std::string>> texts;
    std::vector<pd_menu_def> defs;
    std::vector<std::string> counts;
    std::vector<uint8_t> flags;

    bar_defs(std::initializer_list<std::initializer_list<const char *>> menus) : flags(PD_STRIDE * menus.size())
    {
        for (auto m : menus)
            texts.emplace_back(m.begin(), m.end());
        defs.resize(texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            counts.emplace_back(texts[i].size() - 1, '*');
            defs[i].name = texts[i][0].data();
            for (size_t k = 1; k < texts[i].size(); ++k)
                defs[i].items[k - 1] = texts[i][k].data();
        }
        for (size_t i = 0; i < texts.size(); ++i)
            defs[i].count_text = counts[i].c_str();
    }
    int make(int border = 1)
    {
        windim w;
        init_windim(&w, {0, 0, 0, 0, border, -1});
        return make_pdmenu(bar, defs.data(), static_cast<uint8_t>(defs.size()), flags.data(), nullptr, &w);
    }
};

std::string cell(int x, int y) { return headless_text(x, y, 1); }

class MenuBar : public menu_screen {
protected:
    void TearDown() override
    {
        MENU_mbar_y1 = 3;
        MENU_mbar_wa = 0x47;
        menu_screen::TearDown();
    }
};

TEST_F(MenuBar, NamesSpreadOverTheBar)
{
    bar_defs d{{"&File", "&Open"}, {"&Edit", "&Undo"}};
    ASSERT_EQ(d.make(), 1);
    // Gap (80 - 8 - 5) / 1 = 67: File at column 3, Edit at 74, on row 2.
    EXPECT_EQ(headless_text(3, 2, 4), "File");
    EXPECT_EQ(headless_text(74, 2, 4), "Edit");
    EXPECT_EQ(bar[1].tx, 74);
    EXPECT_EQ(headless_attr(74, 2), 0x4F);  // hot letter
    EXPECT_EQ(headless_attr(75, 2), MENU_mbar_wa);
    EXPECT_EQ(cell(1, 1), "\xC9");  // double-line bar frame
    EXPECT_EQ(cell(1, 3), "\xC8");
    EXPECT_EQ(cell(1, 4), "\xDA");  // single-line user area below it
    EXPECT_EQ(headless_attr(40, 10), MENU_user_wa);
    EXPECT_EQ(MENU_htip_x, 2);  // inside the user area's frame
    EXPECT_EQ(MENU_htip_y, 24);
}

TEST_F(MenuBar, LayoutRefusals)
{
    bar_defs one{{"&File", "&Open"}};
    EXPECT_EQ(one.make(), MENU_RANGE);
    std::string name(40, 'n');
    bar_defs wide{{name.c_str(), "x"}, {name.c_str(), "y"}};
    EXPECT_EQ(wide.make(), MENU_RANGE);
    bar_defs many{{"&File", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, {"&Edit", "x"}};
    many.counts[0] += "*";  // eleven items claimed, ten slots
    many.defs[0].count_text = many.counts[0].c_str();
    EXPECT_EQ(many.make(), MENU_RANGE);
}

TEST_F(MenuBar, PullDownUnderItsNameAndInsideTheScreen)
{
    bar_defs d{{"&File", "&Open"}, {"&Edit", "&Undo", "&Preferences ..."}};
    ASSERT_EQ(d.make(), 1);
    uint16_t key = 0;
    keys({ALT_E, KEY_DOWN, KEY_ENTER});
    headless_advance(50);
    EXPECT_EQ(pdmenu(bar, &key), 1 + 256);
    EXPECT_EQ(key, ALT_E);
    EXPECT_EQ(curr_frame, &bar[1]);
    // W = 15 + 3 + 2: the frame would end at column 93, so it moves left to
    // end at 80, its top edge on the bar's bottom edge with junctions.
    EXPECT_EQ(cell(59, 3), "\xD1");
    EXPECT_EQ(cell(80, 3), "\xB9");
    EXPECT_EQ(headless_text(61, 5, 14), "Preferences ..");
    EXPECT_EQ(headless_attr(74, 2), *hilite_attr);  // the name stays lit
    restore_pdvideo(curr_frame);
    EXPECT_EQ(cell(59, 3), "\xCD");
    EXPECT_EQ(cell(61, 5), " ");
}

TEST_F(MenuBar, LeftAndRightWrapAround)
{
    bar_defs d{{"&File", "&Open", "&Save"}, {"&Edit", "&Undo"}, {"&Help", "&About"}};
    ASSERT_EQ(d.make(), 1);
    uint16_t key = 0;
    keys({ALT_H, KEY_RIGHT, KEY_DOWN, KEY_ENTER});
    headless_advance(50);
    EXPECT_EQ(pdmenu(bar, &key), 1);
    EXPECT_EQ(curr_frame, &bar[0]);
    restore_pdvideo(curr_frame);
    keys({ALT_F, KEY_LEFT, KEY_ENTER});
    headless_advance(50);
    EXPECT_EQ(pdmenu(bar, &key), 512);
    restore_pdvideo(curr_frame);
    EXPECT_EQ(bar[0].current, 1);  // each menu reopens on its last item
}

TEST_F(MenuBar, TheItemChosenStaysCurrentWhereverThePointerRests)
{
    bar_defs d{{"&File", "&Open", "&Save", "&Quit"}, {"&Edit", "&Undo"}};
    ASSERT_EQ(d.make(), 1);
    keys({ALT_F});
    headless_mouse(4, 4, 0, 0, 50);  // resting on "Open"
    keys({KEY_DOWN, 'q'});
    headless_advance(50);
    uint16_t key = 0;
    EXPECT_EQ(pdmenu(bar, &key), 2);
    restore_pdvideo(curr_frame);
    EXPECT_EQ(bar[0].current, 2);
}

TEST_F(MenuBar, PollsWithoutAMenu)
{
    bar_defs d{{"&File", "&Open"}, {"&Edit", "&Undo"}};
    ASSERT_EQ(d.make(), 1);
    uint16_t key = 1;
    EXPECT_EQ(pdmenu(bar, &key), MENU_NOSEL);
    EXPECT_EQ(key, 0);
    struct {
        uint16_t code;
        int result;
    } cases[] = {{'x', MENU_NOSEL}, {KEY_ESC, MENU_ESC}, {ALT_H, MENU_NOSEL}, {KEY_F1, MENU_NOSEL}};
    for (auto c : cases) {
        headless_key(c.code);
        EXPECT_EQ(pdmenu(bar, &key), c.result) << c.code;
        EXPECT_EQ(key, c.code);
    }
    // Esc in a pull-down closes it and repaints its name.
    keys({ALT_F, KEY_ESC});
    headless_advance(50);
    EXPECT_EQ(pdmenu(bar, &key), MENU_NOSEL);
    EXPECT_EQ(cell(3, 3), "\xCD");
    EXPECT_EQ(headless_attr(4, 2), MENU_mbar_wa);
}

TEST_F(MenuBar, AClickOnANameDropsItDown)
{
    bar_defs d{{"&File", "&Open"}, {"&Edit", "&Undo"}};
    ASSERT_EQ(d.make(), 1);
    headless_mouse(76, 2, HOST_LEFT);  // down at the moment of the poll
    headless_mouse(76, 2, 0, 0, 50);
    keys({KEY_ENTER});
    uint16_t key = 0;
    EXPECT_EQ(pdmenu(bar, &key), 256);
    restore_pdvideo(curr_frame);
}

TEST_F(MenuBar, LowBarHasNoFrames)
{
    MENU_mbar_y1 = 2;
    bar_defs d{{"&File", "&Open"}, {"&Edit", "&Undo"}};
    ASSERT_EQ(d.make(), 1);
    EXPECT_EQ(headless_text(3, 1, 4), "File");
    uint16_t key = 0;
    keys({ALT_F, KEY_ENTER});
    headless_advance(50);
    EXPECT_EQ(pdmenu(bar, &key), 0);
    // No frame: the item's text at the name's column on the row below the bar.
    EXPECT_EQ(headless_text(2, 3, 6), " Open ");
    EXPECT_EQ(bar[0].border, 0);
    restore_pdvideo(curr_frame);
}

TEST_F(MenuBar, RepaintTakesTheNewColours)
{
    bar_defs d{{"&File", "&Open"}, {"&Edit", "&Undo"}};
    ASSERT_EQ(d.make(), 1);
    MENU_mbar_wa = 0x17;
    repaint_menu();
    EXPECT_EQ(headless_attr(40, 2), 0x17);
    EXPECT_EQ(headless_attr(4, 2), 0x17);
    EXPECT_EQ(headless_attr(3, 2), 0x1F);          // hot letter on the new background
    EXPECT_EQ(headless_attr(1, 2), MENU_mbar_ba);  // frame
    EXPECT_EQ(headless_attr(80, 2), MENU_mbar_ba);
    EXPECT_EQ(bar[0].wa, 0x17);
    EXPECT_EQ(headless_text(3, 2, 4), "File");  // characters untouched
}

}  // namespace
