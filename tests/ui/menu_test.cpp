// Pop-up menus driven through the headless screen with key and mouse scripts.
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ui/keybd.h"
#include "ui/menu_screen.h"
#include "ui/video.h"

namespace {

// Writable copies of item texts and their flags, fresh for every call as
// the menu changes both in place.
struct items {
    std::vector<std::string> texts;
    std::vector<char *> ptrs;
    std::vector<uint8_t> flags;

    items(std::initializer_list<const char *> t, std::vector<uint8_t> f = {})
        : texts(t.begin(), t.end()), flags(std::move(f))
    {
        flags.resize(texts.size());
        for (std::string &s : texts)
            ptrs.push_back(s.data());
    }
    int count() const { return static_cast<int>(texts.size()); }
    const char *text(int i) const { return ptrs[i]; }  // as the menu left it
};

windim at(int x0, int y0, int border = 1, int shadow = 0)
{
    windim w;
    init_windim(&w, {x0, y0, 0, 0, border, 0x1E, 0x13, shadow, -1});
    return w;
}

int run_popup(items &it, const windim &w, const char *title = nullptr, const char *const *tips = nullptr)
{
    return popup(it.ptrs.data(), it.count(), title, &w, tips, it.flags.data());
}

class Menu : public menu_screen {};

// A menu shown and left open, so that its cells can be looked at.
struct open_menu {
    menu_frame m{};
    int result = 0;

    open_menu(items &it, const windim &w, char *title = nullptr, int lr_mode = MENU_LR_MOVE,
              const char *const *tips = nullptr)
    {
        result = init_menu_frame(&m, title, it.ptrs.data(), it.count(), it.flags.data(), tips, &w);
        if (result == 0)
            result = show_menu(&m, m.title, lr_mode);
    }
    ~open_menu()
    {
        close_menu(&m);
        free_menu_frame(&m);
    }
};

TEST_F(Menu, HotKeysSeparatorAndDialogItem)
{
    struct {
        uint16_t key;
        int result;
    } cases[] = {{'A', 2}, {'a', 2}, {'o', 0}, {'O', 0}};
    for (auto c : cases) {
        items it{"&Open", "<separator>", "Save &As ..."};
        keys({c.key});
        EXPECT_EQ(run_popup(it, at(10, 5)), c.result) << char(c.key);
        EXPECT_EQ(it.flags, (std::vector<uint8_t>{0, MI_SEPARATOR, MI_DIALOG}));
        EXPECT_STREQ(it.text(0), "Open");
        EXPECT_STREQ(it.text(2), "Save As ...");
    }
    // S is not the third item's hot key, nor is a disabled item's hot key
    // one: nothing happens until Esc.
    items it{"&Open", "<separator>", "Save &As ...", "&Print"};
    it.flags[3] = MI_DISABLED;
    keys({'S', 'p', KEY_ESC});
    EXPECT_EQ(run_popup(it, at(10, 5)), MENU_ESC);
}

TEST_F(Menu, DrawsRowsMarksAndHotLetters)
{
    items it{"&Open", "<separator>", "Save &As ...", "&Wrap"};
    it.flags[3] = MI_CHECKED | MI_DISABLED;
    windim w = at(10, 5);
    char title[] = "&File";
    keys({KEY_ESC});
    open_menu om(it, w, title);
    ASSERT_EQ(om.result, MENU_ESC);
    // W = 11 + 3 + 2: frame from column 10 to 27, rows 5 to 10.
    EXPECT_EQ(headless_text(10, 5, 1), "\xDA");
    EXPECT_EQ(headless_text(27, 5, 1), "\xBF");
    EXPECT_EQ(headless_text(10, 10, 18), "\xC0" + std::string(16, '\xC4') + "\xD9");
    EXPECT_EQ(headless_text(16, 5, 6), " File ");  // title without its marker
    EXPECT_EQ(headless_text(11, 6, 16), " Open           ");
    EXPECT_EQ(headless_text(11, 7, 16), std::string(16, '\xC4'));
    EXPECT_EQ(headless_text(11, 8, 16), " Save As ..." + std::string(3, ' ') + "\x10");
    EXPECT_EQ(headless_text(11, 9, 16), " Wrap" + std::string(9, ' ') + "\xFB ");
    // The current row is highlighted whole; others are normal with the hot
    // letter bright white, except an unselectable row.
    for (int x = 11; x < 27; ++x) {
        EXPECT_EQ(headless_attr(x, 6), MENU_hilite) << x;
        EXPECT_EQ(headless_attr(x, 8), x == 17 ? 0x4F : MENU_mbar_wa) << x;
        EXPECT_EQ(headless_attr(x, 9), MENU_mbar_wa) << x;
    }
    EXPECT_EQ(std::string(om.m.title), "File");
    EXPECT_EQ(om.m.hot, 'F');
}

TEST_F(Menu, TheCallersTitleStaysAsItIs)
{
    items it{"One"};
    const char title[] = "&Edit Options";
    keys({KEY_ENTER});
    EXPECT_EQ(run_popup(it, at(10, 5), title), 0);
    EXPECT_STREQ(title, "&Edit Options");
}

TEST_F(Menu, DisabledFirstItemAndWrapAround)
{
    // Starts on the second item; Up wraps past the disabled ends to the last
    // selectable item, Down from there back to the first selectable one.
    struct {
        std::initializer_list<uint16_t> script;
        int result;
    } cases[] = {
        {{KEY_ENTER}, 1},
        {{KEY_UP, KEY_ENTER}, 2},
        {{KEY_UP, KEY_DOWN, KEY_ENTER}, 1},
        {{KEY_DOWN, KEY_DOWN, KEY_ENTER}, 1},
        {{KEY_END, KEY_ENTER}, 2},
        {{KEY_PGDN, KEY_HOME, KEY_ENTER}, 1},
        {{KEY_PGUP, KEY_SPACE, KEY_ENTER}, 2},
        {{KEY_LEFT, KEY_ENTER}, 2},  // Left and Right move like Up and Down
        {{KEY_RIGHT, KEY_ENTER}, 2},
    };
    int n = 0;
    for (auto c : cases) {
        items it{"Alpha", "Beta", "Gamma", "Delta"};
        it.flags = {MI_DISABLED, 0, 0, MI_DISABLED};
        keys(c.script);
        EXPECT_EQ(run_popup(it, at(10, 5)), c.result) << "case " << n++;
    }
}

TEST_F(Menu, WrapsAroundAtBothEnds)
{
    // A separator in the middle is passed over in the direction of travel.
    struct {
        const char *middle;
        std::initializer_list<uint16_t> script;
        int result;
    } cases[] = {
        {"Two", {KEY_UP, KEY_ENTER}, 2},
        {"Two", {KEY_END, KEY_DOWN, KEY_ENTER}, 0},
        {"<separator>", {KEY_DOWN, KEY_ENTER}, 2},
        {"<separator>", {KEY_END, KEY_UP, KEY_ENTER}, 0},
    };
    int n = 0;
    for (auto c : cases) {
        items it{"One", c.middle, "Three"};
        keys(c.script);
        EXPECT_EQ(run_popup(it, at(10, 5)), c.result) << "case " << n++;
    }
}

TEST_F(Menu, NothingSelectable)
{
    items it{"One", "<separator>", "Two"};
    it.flags = {MI_DISABLED, 0, MI_DISABLED};
    putcharxy('#', 0x07, 10, 5);
    headless_key(KEY_ENTER);
    EXPECT_EQ(run_popup(it, at(10, 5)), MENU_NONE);
    EXPECT_EQ(headless_pending(), 1);         // returned without waiting for a key
    EXPECT_EQ(headless_text(10, 5, 1), "#");  // and nothing left on screen
    EXPECT_EQ(readkeyw(), KEY_ENTER);
}

TEST_F(Menu, BadArguments)
{
    items it{"One", "Two"};
    windim w = at(10, 5);
    EXPECT_EQ(popup(it.ptrs.data(), it.count(), nullptr, &w, nullptr, nullptr), MENU_NONE);
    EXPECT_EQ(popup(nullptr, 2, nullptr, &w, nullptr, it.flags.data()), MENU_RANGE);
    EXPECT_EQ(popup(it.ptrs.data(), it.count(), nullptr, nullptr, nullptr, it.flags.data()), MENU_RANGE);
    EXPECT_EQ(popup(it.ptrs.data(), -1, nullptr, &w, nullptr, it.flags.data()), MENU_RANGE);
}

TEST_F(Menu, WindowMustFitTheScreen)
{
    putcharxy('#', 0x07, 70, 23);
    // Shadow off the right edge, too many rows, an item wider than the screen.
    items a{"Twelve chars"};
    EXPECT_EQ(run_popup(a, at(80 - 15, 5, 1, 1)), MENU_RANGE);
    items b{"One", "Two", "Three"};
    EXPECT_EQ(run_popup(b, at(10, 22)), MENU_RANGE);
    std::string wide(300, 'x');
    items c{wide.c_str()};
    EXPECT_EQ(run_popup(c, at(1, 1)), MENU_RANGE);
    EXPECT_EQ(headless_text(70, 23, 1), "#");  // the screen as it was
    // Exactly fitting: x1 = 65 + W + 1 = 80 without a shadow.
    items d{"Twelve chars"};
    keys({KEY_ENTER});
    EXPECT_EQ(run_popup(d, at(65, 5)), 0);
}

TEST_F(Menu, RestoresTheBackground)
{
    putcharxy('#', 0x07, 12, 6);
    putcharxy('%', 0x07, 10, 5);
    items it{"One", "Two"};
    keys({KEY_DOWN, KEY_ENTER});
    EXPECT_EQ(run_popup(it, at(10, 5, 1, 1)), 1);
    EXPECT_EQ(headless_text(12, 6, 1), "#");
    EXPECT_EQ(headless_attr(12, 6), 0x07);
    EXPECT_EQ(headless_text(10, 5, 1), "%");
}

TEST_F(Menu, F1ReportsTheCurrentItem)
{
    items it{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"};
    keys({KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_F1});
    EXPECT_EQ(run_popup(it, at(10, 5)), 17);
}

TEST_F(Menu, Mouse)
{
    // A menu of three rows at column 11 (bar 11..17), rows 6..8.
    items a{"One", "Two", "Three"};
    click(13, 7);
    EXPECT_EQ(run_popup(a, at(10, 5)), 1);
    // A right click anywhere leaves.
    items b{"One", "Two", "Three"};
    click(60, 20, HOST_RIGHT);
    EXPECT_EQ(run_popup(b, at(10, 5)), MENU_ESC);
    // A click outside the rows changes nothing.
    items c{"One", "Two", "Three"};
    click(60, 20);
    keys({KEY_ENTER});
    EXPECT_EQ(run_popup(c, at(10, 5)), 0);
    // The highlight follows the pointer onto a disabled row's next selectable
    // neighbour in the direction of travel; a click there chooses nothing.
    items d{"One", "Two", "Three"};
    d.flags[1] = MI_DISABLED;
    headless_mouse(13, 7, 0);
    keys({KEY_ENTER});
    EXPECT_EQ(run_popup(d, at(10, 5)), 2);
    items u{"One", "Two", "Three"};
    u.flags[1] = MI_DISABLED;
    headless_mouse(60, 20, 0);
    keys({KEY_END});
    headless_mouse(13, 7, 0, 0, 50);  // moving up onto the disabled row
    keys({KEY_ENTER});
    EXPECT_EQ(run_popup(u, at(10, 5)), 0);
    items e{"One", "Two", "Three"};
    e.flags[1] = MI_DISABLED;
    click(13, 7);
    keys({KEY_ESC});
    EXPECT_EQ(run_popup(e, at(10, 5)), MENU_ESC);
}

TEST_F(Menu, AKeyMovesFromTheCurrentItemWhereverThePointerRests)
{
    // The pointer came to rest over row 4 before the menu opened.
    headless_mouse(13, 9, 0);
    EXPECT_EQ(readkeyw(), 0);
    items it{"One", "Two", "Three", "Four", "Five"};
    keys({KEY_DOWN, KEY_DOWN, KEY_ENTER});
    EXPECT_EQ(run_popup(it, at(10, 5)), 2);
    // A motion takes the highlight to the pointer's row; keys go on from there.
    items moved{"One", "Two", "Three", "Four", "Five"};
    keys({KEY_DOWN});
    headless_mouse(13, 8, 0, 0, 20);  // onto row 3
    keys({KEY_DOWN, KEY_ENTER});
    EXPECT_EQ(run_popup(moved, at(10, 5)), 3);
}

TEST_F(Menu, APasteIsIgnoredWithOneTone)
{
    items it{"One", "Two", "Three"};
    headless_bytes("\x1b[200~t\r\n3\x1b[201~");
    keys({KEY_DOWN, KEY_ENTER});
    const int bells = headless_bells();
    EXPECT_EQ(run_popup(it, at(10, 5)), 1);
    EXPECT_EQ(headless_bells(), bells + 1);
}

TEST_F(Menu, JunctionsWithADoubleLineFrameBelow)
{
    struct {
        int border;
        uint8_t under_left, under_right, left, right;
    } cases[] = {
        {1, 205, 205, 209, 209},
        {1, 188, 188, 198, 185},
        {1, 200, 200, 204, 209},
        {3, 205, 205, 203, 203},
        {3, 188, 188, 204, 185},
        {3, 200, 200, 204, 204},
        {1, 'x', 196, 218, 191},
    };
    for (auto c : cases) {
        host_use_headless(80, 25);
        // The menu's corners fall on columns 10 and 16 of row 5.
        putcharxy(c.under_left, 0x07, 10, 5);
        putcharxy(c.under_right, 0x07, 16, 5);
        items it{"One"};
        keys({KEY_ESC});
        open_menu om(it, at(10, 5, c.border));
        ASSERT_EQ(om.result, MENU_ESC);
        EXPECT_EQ(uint8_t(headless_text(10, 5, 1)[0]), c.left) << c.border << " " << +c.under_left;
        EXPECT_EQ(uint8_t(headless_text(16, 5, 1)[0]), c.right) << c.border << " " << +c.under_right;
        EXPECT_EQ(headless_attr(10, 5), 0x1E);
    }
}

TEST_F(Menu, HelpTips)
{
    const char *tips[] = {"Open a file", "Save it"};
    // Without a help-tip line nothing is shown.
    std::string before = headless_text(1, 24, 80) + headless_text(1, 25, 80);
    items a{"Open", "Save"};
    keys({KEY_DOWN, KEY_ENTER});
    EXPECT_EQ(run_popup(a, at(10, 5), nullptr, tips), 1);
    EXPECT_EQ(headless_text(1, 24, 80) + headless_text(1, 25, 80), before);

    MENU_htip_x = 2;
    MENU_htip_y = 24;
    items b{"Open", "Save"};
    keys({KEY_DOWN, KEY_ENTER});
    EXPECT_EQ(run_popup(b, at(10, 5), nullptr, tips), 1);
    // The line is 80 - 2 cells long from column 2.
    EXPECT_EQ(headless_text(2, 24, 78), "Save it" + std::string(71, ' '));
    EXPECT_EQ(headless_attr(2, 24), MENU_htip_attrib);
    EXPECT_EQ(headless_attr(79, 24), MENU_htip_attrib);
    EXPECT_NE(headless_attr(80, 24), MENU_htip_attrib);
    // Esc clears the line.
    items c{"Open", "Save"};
    keys({KEY_ESC});
    EXPECT_EQ(run_popup(c, at(10, 5), nullptr, tips), MENU_ESC);
    EXPECT_EQ(headless_text(2, 24, 78), std::string(78, ' '));
}

TEST_F(Menu, HelpTipIsCutToTheLine)
{
    MENU_htip_x = 1;
    MENU_htip_y = 25;
    std::string tip(100, 'y');
    disp_helptip(tip.c_str());
    EXPECT_EQ(headless_text(1, 25, 80), std::string(80, 'y'));
    disp_helptip(nullptr);
    EXPECT_EQ(headless_text(1, 25, 80), std::string(80, 'y'));
}

TEST_F(Menu, LeftAndRightLeaveAPullDown)
{
    items a{"One", "Two"};
    keys({KEY_DOWN, KEY_RIGHT});
    open_menu om(a, at(10, 5), nullptr, MENU_LR_LEAVE);
    EXPECT_EQ(om.result, KEY_RIGHT);
    EXPECT_EQ(om.m.current, 1);  // kept for the next time the menu opens
    keys({KEY_ENTER});
    EXPECT_EQ(show_menu(&om.m, nullptr, MENU_LR_LEAVE), 1);
}

TEST_F(Menu, MenuWithoutItems)
{
    // No window: a click on the title chooses it, F1 reports 1.
    char *none[1] = {nullptr};
    uint8_t flags[1] = {0};
    windim w = at(10, 5);
    char title[] = "&Quit";
    menu_frame m{};
    ASSERT_EQ(init_menu_frame(&m, title, none, 0, flags, nullptr, &w), 0);
    EXPECT_EQ(m.hot, 'Q');
    click(9, 5);
    click(13, 5);
    EXPECT_EQ(show_menu(&m, nullptr, MENU_LR_LEAVE), 0);
    EXPECT_EQ(m.save, nullptr);
    keys({KEY_F1});
    EXPECT_EQ(show_menu(&m, nullptr, MENU_LR_LEAVE), 1);
    free_menu_frame(&m);
}

TEST_F(Menu, MonochromeColours)
{
    host_use_headless(80, 25, true);
    startup_menu();
    EXPECT_EQ(MENU_mbar_wa, 0x07);
    EXPECT_EQ(MENU_user_ba, 0x07);
    EXPECT_EQ(MENU_hilite, 0x7F);
    EXPECT_EQ(MENU_htip_attrib, 0x7F);
    EXPECT_EQ(hilite_attr, &MENU_hilite);
    EXPECT_EQ(unhilite_attr, &MENU_mbar_wa);
    MENU_mbar_wa = MENU_mbar_ba = 0x47;
    MENU_user_wa = 0x2F;
    MENU_user_ba = 0x0E;
    MENU_hilite = 0x3F;
    MENU_htip_attrib = 0x4F;
}

TEST_F(Menu, ErrorMessages)
{
    struct {
        int code;
        const char *text;
    } cases[] = {
        {-1, "Escape abort."},
        {-4, "No selectable menu options."},
        {-5, "No selection made (l/r arrow escape)."},
        {-6, "Unknown error #-6."},
        {3, "Unknown error #3."},
    };
    for (auto c : cases) {
        testing::internal::CaptureStderr();
        menu_errmsg(c.code);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("\n\a") + c.text + "\n");
    }
}

}  // namespace
