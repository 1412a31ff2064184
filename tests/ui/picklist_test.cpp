// Scrolling pick lists worked with scripted keys and clicks on the headless
// screen: the window's size, paging, type-ahead, marks and the mouse.
#include "ui/picklist.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/editor_screen.h"
#include "ui/screen.h"

namespace {

// Screen cells; the inside starts one cell in because the frame is one cell wide.
constexpr int x0 = 3, y0 = 5;  // the window's corner
constexpr int inside_x = x0 + 1, inside_y = y0 + 1;

// Runs one list per script. Tests queue keys and mouse reports first, calling mark() between them,
// then run() plays the whole script, and at() gives the screen as it stood at a mark. The list
// points into items, and items points into texts, so both vectors must stay unchanged while a list
// uses them; new contents go in through set_items.
class pick_list_test : public editor_screen {
protected:
    std::vector<std::string> texts;
    std::vector<const char *> items;
    scroll_list list{};
    windim w{};

    // Some tests call this again in mid-test to get a new list and script.
    void SetUp() override
    {
        editor_screen::SetUp();
        numbered(40);
    }
    void TearDown() override
    {
        free_picklist();
        editor_screen::TearDown();
    }
    // Items "Item 01", "Item 02" ...
    void numbered(int n, const char *format = "Item %02d")
    {
        std::vector<std::string> t;
        for (int i = 1; i <= n; i++) {
            // Holds 15 characters and the terminator; snprintf cuts off anything longer.
            char text[16];
            std::snprintf(text, sizeof text, format, i);
            t.push_back(text);
        }
        set_items(t);
    }
    void set_items(const std::vector<std::string> &t)
    {
        // The strings are copied before their addresses are taken, since the caller's vector may
        // be a temporary or a local, as in numbered().
        texts = t;
        items.clear();
        for (const std::string &s : texts)
            items.push_back(s.c_str());
        // Every option goes back to its default here, so a test must set multi, sorted,
        // alt_letters or help after this call, not before.
        list = {items.data(), int(items.size()), 15, 0, 0, 1, 0, -1, &helpwin, nullptr};
    }
    int run(const char *title = "Pick")
    {
        // The far corner is left at 0, 0; scroll_popup works out the size and writes the real
        // corner back to w, where tests read it.
        init_windim(&w, {x0, y0, 0, 0, 1, 0x57, 0x5E, 1, -1});
        const int r = scroll_popup(&list, title, &w);
        // A script not used up means that the list ended earlier than the test meant it to.
        EXPECT_EQ(headless_pending(), 0) << "keys left over";
        return r;
    }
    // The pointer moves there, then presses and lets go.
    void click(int x, int y)
    {
        hover(x, y);
        // One for the press and one for the release; hover() has already counted the move.
        keys_typed += 2;
        headless_mouse(uint8_t(x), uint8_t(y), HOST_LEFT, 0, 20);
        headless_mouse(uint8_t(x), uint8_t(y), 0, 0, 20);
    }
    void hover(int x, int y)
    {
        keys_typed++;
        headless_mouse(uint8_t(x), uint8_t(y), 0, 0, 20);
    }
    // The item shown on visible row r (from 0), and the highlighted one.
    static std::string shown(const screen_copy &sc, int r) { return sc.text(inside_x + 1, inside_y + r, 7); }
    // Looks at the colour of the blank cell left of the text, which belongs to the highlight bar
    // as well, and returns the first row that has it.
    static std::string highlighted(const screen_copy &sc)
    {
        for (int r = 0; r < 15; r++)
            if (sc.attr(inside_x, inside_y + r) == *hilite_attr)
                return shown(sc, r);
        return "<none>";
    }
    // picklist holds one int for each item and is good only until free_picklist, so the values are
    // copied.
    std::vector<int> marks() const { return std::vector<int>(picklist, picklist + list.count); }
    // Takes indices from 0 and gives a vector in the form of marks(): {0, 2} in a list of four
    // becomes 1, 0, 1, 0.
    std::vector<int> marked(std::initializer_list<int> at) const
    {
        std::vector<int> m(size_t(list.count));
        for (int i : at)
            m[size_t(i)] = 1;
        return m;
    }
};

TEST_F(pick_list_test, AShortListGetsAWindowOfItsOwnSizeWithoutArrows)
{
    numbered(3);
    const int open = mark();
    keys({KEY_ESC});
    EXPECT_EQ(run(), PICK_ESC);
    EXPECT_EQ(list.rows, 3);
    // "Item 01" has 7 characters and the list adds 2. The window is another 4 columns wider, 13 in
    // all, and its 3 rows with the frame make 5.
    EXPECT_EQ(list.width, 9);
    EXPECT_EQ(w.y1 - w.y0 + 1, 5);
    EXPECT_EQ(w.x1 - w.x0 + 1, 9 + 4);
    const screen_copy sc = at(open);
    for (int r = 0; r < 3; r++)
        EXPECT_EQ(shown(sc, r), texts[size_t(r)]);
    EXPECT_EQ(sc.text(w.x1, y0 + 1, 1), "\xB3");  // the frame, no arrow
    EXPECT_EQ(sc.text(w.x1, w.y1 - 1, 1), "\xB3");
}

TEST_F(pick_list_test, ALongListShowsArrowsOnItsFrame)
{
    const int open = mark();
    keys({KEY_ESC});
    run();
    EXPECT_EQ(w.y1 - w.y0 + 1, 17);
    EXPECT_EQ(at(open).text(w.x1, y0 + 1, 1), "\x18");
    EXPECT_EQ(at(open).text(w.x1, w.y1 - 1, 1), "\x19");
}

// Keys that move the page and the highlight over 40 items in 15 rows: the
// first item shown and the highlighted one afterwards.
TEST_F(pick_list_test, KeysMoveThePageAndTheHighlight)
{
    // Pages are 15 rows. End shows the last full page, from 40 - 15 + 1 = 26. PgDn goes 1, 16, 31
    // and then stops, as 46 is past the end, so the page from 31 is only 10 items long. Down from
    // the last row does not scroll by one line but opens the next page at 16.
    const uint16_t end = KEY_END, home = KEY_HOME, up = KEY_UP, down = KEY_DOWN, pgup = KEY_PGUP, pgdn = KEY_PGDN;
    struct {
        std::vector<uint16_t> keys;
        const char *top, *lit;
    } cases[] = {
        {{}, "Item 01", "Item 01"},
        {{up}, "Item 01", "Item 01"},
        {{down, down}, "Item 01", "Item 03"},
        {{KEY_RIGHT, KEY_RIGHT, KEY_LEFT}, "Item 01", "Item 02"},
        {{end}, "Item 26", "Item 40"},
        {{end, pgdn}, "Item 26", "Item 40"},  // less than a page below: nothing
        {{end, down}, "Item 26", "Item 40"},
        {{end, home}, "Item 01", "Item 01"},
        {{pgdn}, "Item 16", "Item 16"},
        {{pgdn, pgdn, pgdn}, "Item 31", "Item 31"},
        {{pgdn, pgdn, pgdn, pgdn}, "Item 31", "Item 31"},
        {{pgdn, up}, "Item 15", "Item 15"},  // up from the first row: back by one
        {{pgdn, pgup}, "Item 01", "Item 01"},
        {{down, pgup}, "Item 01", "Item 01"},                     // before the first item: Home
        {std::vector<uint16_t>(15, down), "Item 16", "Item 16"},  // down from the last row
    };
    for (const auto &c : cases) {
        // Each case needs its own list and script, so the fixture is set up and taken down inside
        // the loop, in addition to the framework's own calls.
        SetUp();
        for (uint16_t k : c.keys)
            keys({k});
        // Enter closes the window, so the screen to check is the one just before it.
        const int before_enter = mark();
        keys({KEY_ENTER});
        EXPECT_EQ(run(), 1);
        const screen_copy sc = at(before_enter);
        EXPECT_EQ(shown(sc, 0), c.top) << c.lit;
        EXPECT_EQ(highlighted(sc), c.lit) << c.top;
        // Enter without marks chooses the highlighted item.
        const int lit = std::stoi(std::string(c.lit).substr(5)) - 1;
        EXPECT_EQ(marks(), marked({lit})) << c.lit;
        TearDown();
    }
}

// A blank marks, so the items have none here.
TEST_F(pick_list_test, TypingTheStartOfAnItemJumpsToIt)
{
    numbered(40, "Item-%02d");
    // Case does not matter. The first match is Item-30, but the page starts at 26 because one
    // starting at 30 would not be full.
    type("item-3");
    const int typed = mark();
    type("x");  // no item starts so: the text stays as it was
    const int unmatched = mark();
    // One Backspace clears all the typed text, not just its last letter, so the next search starts
    // from nothing.
    keys({KEY_BACKSPACE});
    const int cleared = mark();
    type("ITEM-07");
    const int again = mark();
    keys({KEY_DOWN});
    const int moved = mark();
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(shown(at(typed), 0), "Item-26");  // a full last page
    EXPECT_EQ(highlighted(at(typed)), "Item-30");
    const int bottom = y0 + 16;
    EXPECT_EQ(at(typed).text(x0 + 1, bottom, 8), "item-3\xC4\xC4");
    EXPECT_EQ(at(unmatched).text(x0 + 1, bottom, 8), "item-3\xC4\xC4");
    EXPECT_EQ(highlighted(at(unmatched)), "Item-30");
    EXPECT_EQ(at(cleared).text(x0 + 1, bottom, 8), std::string(8, '\xC4'));
    EXPECT_EQ(shown(at(again), 0), "Item-07");
    EXPECT_EQ(highlighted(at(again)), "Item-07");
    EXPECT_EQ(at(again).text(x0 + 1, bottom, 7), "ITEM-07");
    EXPECT_EQ(at(moved).text(x0 + 1, bottom, 7), std::string(7, '\xC4'));  // a cursor key clears it
    // Down moved the highlight from Item-07 to Item-08, which has index 7.
    EXPECT_EQ(marks(), marked({7}));
}

TEST_F(pick_list_test, SpacebarAndF5MarkAndEnterCountsTheMarks)
{
    keys({KEY_SPACE, KEY_DOWN, KEY_SPACE, KEY_DOWN, KEY_SPACE});
    const int three = mark();
    // Four steps up from item 6 end on item 2, which has no mark. Enter must return the three
    // marks and leave the highlighted item out.
    keys({KEY_UP, KEY_UP, KEY_UP, KEY_UP});  // the highlight elsewhere
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 3);
    EXPECT_EQ(marks(), marked({0, 2, 4}));
    const screen_copy sc = at(three);
    // The check mark goes in the column just after the list's width, 4 + 9 = 13.
    const int check_x = inside_x + list.width;
    for (int r = 0; r < 6; r++)
        EXPECT_EQ(sc.text(check_x, inside_y + r, 1), r % 2 == 0 ? "\xFB" : " ") << r;
    EXPECT_EQ(highlighted(sc), "Item 06");  // each Spacebar moves down

    SetUp();
    keys({KEY_SPACE, KEY_SPACE, KEY_SPACE, KEY_UP, KEY_SPACE});  // marks 1, 2, 3 and unmarks 3
    keys({0x3F00});                                              // F5 turns every mark over
    keys({KEY_ENTER});
    // Items 1 and 2 were marked, so turning all 40 over leaves 38 marks, with those two cleared.
    EXPECT_EQ(run(), 38);
    EXPECT_EQ(picklist[0] + picklist[1], 0);
}

// Two Spacebars move from item 1 to item 3, and Enter chooses that one alone, index 2.
TEST_F(pick_list_test, WithoutMarksTheSpacebarOnlyMovesAndF5DoesNothing)
{
    list.multi = 0;
    keys({KEY_SPACE, KEY_SPACE, 0x3F00, KEY_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(marks(), marked({2}));
}

TEST_F(pick_list_test, TheMouseMarksScrollsAndFollows)
{
    click(inside_x + 2, inside_y + 3);  // marks item 4, highlight below it
    const int clicked = mark();
    // Column 15 is the right frame and row 20 the last one inside. The page moves on from the
    // highlighted item, so 5 + 15 = 20 comes to the top, and the pointer on row 5 then lights item
    // 25.
    click(x0 + 12, y0 + 15);  // the down arrow on the right frame: PgDn
    const int paged = mark();
    hover(inside_x + 3, inside_y + 5);
    const int hovered = mark();
    click(inside_x + 40, inside_y + 1);  // beside the list: refused
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    // Item 25 is highlighted at Enter, but the mark on item 4 decides the result.
    EXPECT_EQ(marks(), marked({3}));
    EXPECT_EQ(highlighted(at(clicked)), "Item 05");
    EXPECT_EQ(shown(at(paged), 0), "Item 20");
    EXPECT_EQ(highlighted(at(hovered)), "Item 25");
    EXPECT_EQ(headless_bells(), 1);
}

TEST_F(pick_list_test, AClickChoosesInAListWithoutMarks)
{
    list.multi = 0;
    // No Enter is scripted: the click alone has to end the list, on the item in row 6.
    click(inside_x + 2, inside_y + 6);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(marks(), marked({6}));
}

TEST_F(pick_list_test, AltLettersEndOnlyAListThatTakesThem)
{
    // An Alt letter is a scan code in the high byte with a zero low byte. Without alt_letters the
    // list ignores it and Esc ends the list; with it, alt_letter counts from A as 0, so D gives 3.
    keys({uint16_t(kb_alt_alpha['D' - 'A'] << 8), KEY_ESC});
    EXPECT_EQ(run(), PICK_ESC);
    EXPECT_EQ(list.alt_letter, -1);

    list.alt_letters = 1;
    keys({uint16_t(kb_alt_alpha['D' - 'A'] << 8)});
    EXPECT_EQ(run(), PICK_LETTER);
    EXPECT_EQ(list.alt_letter, 3);
}

TEST_F(pick_list_test, ASortedListIsSortedByteWise)
{
    set_items({"delta", "Charlie", "alpha", "bravo"});
    list.sorted = 1;
    type("b");
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    // Capitals come before small letters in byte order, so Charlie leads. The sort rearranges the
    // caller's own pointer array, and the marks follow the new order: bravo is index 2.
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.end()),
              (std::vector<std::string>{"Charlie", "alpha", "bravo", "delta"}));
    EXPECT_EQ(marks(), marked({2}));
}

TEST_F(pick_list_test, F1ShowsTheHelpAndTheListGoesOn)
{
    list.help = " How to pick. ";
    keys({KEY_F1});
    const int help = mark();
    // This Esc closes only the help; Down and Enter then still reach the list and choose its
    // second item.
    keys({KEY_ESC, KEY_DOWN, KEY_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_NE(at(help).line_with("How to pick.").find("How to pick."), std::string::npos);
    EXPECT_EQ(marks(), marked({1}));
}

TEST_F(pick_list_test, AnEmptyListOrOneThatDoesNotFitOpensNothing)
{
    numbered(0);
    EXPECT_EQ(run(), PICK_NONE);
    numbered(3);
    // Starting at column 75, the 13 columns would end at 87, beyond the right edge. run() would
    // put the corner back at x0, y0, so scroll_popup is called directly.
    init_windim(&w, {75, 5, 0, 0, 1, 0x57, 0x5E, 1, -1});
    EXPECT_EQ(scroll_popup(&list, "Pick", &w), PICK_RANGE);
}

}  // namespace
