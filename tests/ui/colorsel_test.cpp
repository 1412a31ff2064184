// The colour dialog driven through the headless screen: two items whose
// attribute bytes the keys and clicks change.
#include "ui/colorsel.h"

#include <gtest/gtest.h>

#include <vector>

#include "script.h"
#include "ui/keybd.h"
#include "ui/screen.h"

using namespace script;

namespace {

// Each byte in attrs belongs to the name at the same index, and the dialog writes its result
// through these pointers into a and b.
class ColorDialog : public ::testing::Test {
protected:
    const char *names[2] = {"Menu text", "Highlight"};
    uint8_t a = 0x17, b = 0x3F;
    uint8_t *attrs[2] = {&a, &b};
    windim w{};

    void SetUp() override
    {
        fresh_screen(0x07);
        init_windim(&w, {10, 2, 0, 0, 0, 0x1F, 0x1E, -1});
    }
    int run() { return dlg_color_sel(&w, names, attrs, 2); }
};

TEST_F(ColorDialog, ChangesColoursOfTheCurrentItem)
{
    struct Case {
        std::vector<uint16_t> keys;
        uint8_t a, b;
        int result;
    };
    // The high digit is the background, the low one the foreground: Right takes 0x17 to 0x18, Down
    // moves background 1 to 5. Result 1 is an accepted change, 0 none, as when End finds
    // foreground 15 already chosen, and -1 Esc.
    const Case cases[] = {
        {{KEY_TAB, KEY_RIGHT, KEY_ENTER}, 0x18, 0x3F, 1},
        {{0x3000 /* Alt-B */, KEY_DOWN, KEY_ENTER}, 0x57, 0x3F, 1},
        {{KEY_DOWN, 0x2100 /* Alt-F */, KEY_END, KEY_ENTER}, 0x17, 0x3F, 0},
        {{KEY_SPACE, KEY_RIGHT, KEY_HOME, KEY_ENTER}, 0x17, 0x30, 1},
        {{KEY_LEFT, KEY_UP, KEY_ENTER}, 0x57, 0x3F, 1},  // a row up from the first wraps
        {{KEY_TAB, KEY_RIGHT, KEY_ESC}, 0x17, 0x3F, -1},
    };
    for (const Case &c : cases) {
        // The framework runs SetUp once per test, so each further case renews the screen and
        // window here; a and b need their own reset.
        SetUp();
        a = 0x17;
        b = 0x3F;
        for (uint16_t k : c.keys)
            headless_key(k);
        EXPECT_EQ(run(), c.result);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(headless_pending(), 0);
    }
}

TEST_F(ColorDialog, ClicksSelectItemsAndSwatches)
{
    click(14, 5);  // the second item
    click(49, 5);  // foreground swatch 5
    keys({KEY_ENTER});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(a, 0x17);
    // Only the low digit of 0x3F changes.
    EXPECT_EQ(b, 0x35);
    EXPECT_EQ(dlg_color_sel(&w, names, attrs, 0), COLOR_NO_ITEMS);
}

}  // namespace
