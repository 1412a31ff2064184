// Forms driven through the headless screen: a small form of a display-only
// heading, a name, a range-checked age and a hidden code, worked with key
// and mouse scripts; a user function doubles as a probe of the open form.
#include "ui/forms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "script.h"
#include "ui/conio.h"
#include "ui/cursor.h"
#include "ui/keybd.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/video.h"

using namespace script;

namespace {

constexpr uint16_t ALT_A = 0x1E00, ALT_C = 0x2E00, ALT_G = 0x2200, ALT_J = 0x2400, ALT_M = 0x3200, ALT_P = 0x1900,
                   ALT_Q = 0x1000;
constexpr uint8_t WA = 0x1E, BA = 0x1A;

// Cells of the screen while the probe ran, and how often it ran.
std::vector<uint8_t> seen;
int probes = 0;

int probe(form_dialog &)
{
    seen.assign(SCR_vid_address, SCR_vid_address + SCR_max_cols * SCR_max_rows * 2);
    ++probes;
    return DLG_STAY;
}

uint8_t seen_char(int x, int y) { return seen[((y - 1) * SCR_max_cols + (x - 1)) * 2]; }
uint8_t seen_attr(int x, int y) { return seen[((y - 1) * SCR_max_cols + (x - 1)) * 2 + 1]; }
std::string seen_text(int x, int y, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>(seen_char(x + i, y));
    return s;
}

int rename_user(form_dialog &dlg)
{
    std::snprintf(dlg.values()[1], 26, "%s", "Max");
    dlg.refresh_display();
    dlg.post_changes();
    return DLG_STAY;
}

int set_age_user(form_dialog &dlg)
{
    std::snprintf(dlg.values()[2], 4, "%s", "42");
    dlg.refresh_display();
    return DLG_STAY;
}

int next_record_user(form_dialog &) { return DLG_NEXT_REC; }

// Window at (5, 3): interior from (6, 4). Prompts at column 7; the values
// of rows 4 to 7 start at columns 15, 14, 13 and 14; the frame's right
// column is 40 and its bottom row 8.
class Form : public ::testing::Test {
protected:
    char title[8] = "Header", name[32] = "Bob", age[8] = "30", code[8] = "pw";
    char *values[4] = {title, name, age, code};
    dlg_field fields[4]{};
    windim w{};
    form_dialog dlg;

    void SetUp() override
    {
        fresh_screen(0x07);
        seen.clear();
        probes = 0;
        fields[0] = {"Title", {}};
        fields[0].field.flags = DLG_DISPLAY_ONLY;
        fields[1] = {"&Name", {}};
        fields[1].field.flags = EF_PRINT;
        fields[1].field.width = 25;
        fields[2] = {"&Age", {}};
        fields[2].field.flags = EF_NUMBER | EF_RANGE;
        fields[2].field.width = 3;
        fields[2].field.min = 1;
        fields[2].field.max = 99;
        fields[3] = {"&Code", {}};
        fields[3].field.flags = EF_PRINT | EF_HIDDEN;
        fields[3].field.width = 6;
        for (int i = 0; i < 4; ++i) {
            fields[i].field.col = 2;
            fields[i].field.row = static_cast<uint8_t>(i + 1);
        }
        init_windim(&w, {5, 3, 0, 0, 1, BA, WA, 0, -1});
    }

    int run(int paging = 0, int count = 4) { return dlg_textentry(dlg, &w, " Form ", fields, values, count, paging); }
    void use_probe(const char *keys = "P") { dlg.set_commands(keys, {probe}); }
    static bool screen_blank()
    {
        for (int i = 0; i < SCR_max_cols * SCR_max_rows; ++i)
            if (SCR_vid_address[i * 2] != ' ' || SCR_vid_address[i * 2 + 1] != 0x07)
                return false;
        return true;
    }
};

TEST_F(Form, DrawsPromptsAndValuesAndStartsOnTheFirstSelectableField)
{
    use_probe();
    keys({ALT_P, KEY_ESC});
    EXPECT_EQ(run(), DLG_ESC);
    ASSERT_EQ(probes, 1);
    EXPECT_EQ(w.x1, 40);
    EXPECT_EQ(w.y1, 8);
    EXPECT_EQ(seen_text(7, 4, 14), "Title   Header");
    EXPECT_EQ(seen_attr(7, 4), BA);  // display-only: the frame's colour
    EXPECT_EQ(seen_attr(15, 4), WA);
    EXPECT_EQ(seen_text(7, 5, 16), "Name   Bob      ");
    EXPECT_EQ(seen_attr(7, 5), 0x1F);  // hot letter bright
    EXPECT_EQ(seen_attr(8, 5), WA);
    EXPECT_EQ(seen_attr(17, 5), BA);  // the rest of the value's cells
    EXPECT_EQ(seen_text(7, 7, 13), "Code" + std::string(9, ' '));
    EXPECT_EQ(seen_attr(14, 7), WA);  // a hidden value shows as blanks
    EXPECT_EQ(seen_attr(16, 7), BA);
    EXPECT_TRUE(screen_blank());  // Esc closed the window
    EXPECT_EQ(dlg.command_keys(), nullptr);
}

TEST_F(Form, AcceptsWithAndWithoutChanges)
{
    keys({KEY_CTRL_END, 'A', 'l', KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    EXPECT_STREQ(name, "Al");
    keys({KEY_TAB, KEY_ENTER});
    EXPECT_EQ(run(), DLG_UNCHANGED);
    EXPECT_TRUE(screen_blank());
}

TEST_F(Form, TabAndShiftTabWrapAroundPastTheDisplayOnlyField)
{
    keys({KEY_SHIFT_TAB, 'z', 'z', KEY_TAB, KEY_TAB, KEY_CTRL_END, '7', KEY_TAB, KEY_TAB, 'Q', KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    EXPECT_STREQ(code, "zz");
    EXPECT_STREQ(age, "7");
    EXPECT_STREQ(name, "Qob");
}

TEST_F(Form, EscKeepsTheValuesOfFieldsLeftNormally)
{
    keys({KEY_CTRL_END, 'A', 'l', KEY_TAB, KEY_CTRL_END, '9', KEY_ESC});
    EXPECT_EQ(run(), DLG_ESC);
    EXPECT_STREQ(name, "Al");
    EXPECT_STREQ(age, "30");
}

TEST_F(Form, WidthZeroTakesTheInitialLength)
{
    fields[1].field.width = 0;
    kb_toggle(KB_INSERT, 1);
    keys({KEY_END, 'x', KEY_ENTER});
    EXPECT_EQ(run(), DLG_UNCHANGED);
    EXPECT_STREQ(name, "Bob");
    EXPECT_EQ(headless_bells(), 1);
}

TEST_F(Form, HotKeysAndClicksMoveTheFocus)
{
    keys({ALT_A, KEY_CTRL_END, '4', KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    EXPECT_STREQ(age, "4");

    click(8, 6);  // on "Age"
    keys({KEY_CTRL_END, '5', KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    EXPECT_STREQ(age, "5");
    EXPECT_EQ(headless_bells(), 0);

    click(20, 20);  // nowhere
    click(8, 4);    // the display-only prompt
    keys({ALT_Q, KEY_ENTER});
    EXPECT_EQ(run(), DLG_UNCHANGED);
    EXPECT_EQ(headless_bells(), 3);
}

TEST_F(Form, AClickOnAValueSelectsItsFieldAndAClickBesideItNothing)
{
    click(13, 6);  // on the age's value
    keys({KEY_CTRL_END, '6', KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    EXPECT_STREQ(age, "6");
    EXPECT_EQ(headless_bells(), 0);

    // Between the age's prompt and its value, and past the name's value:
    // the name stays the field being edited.
    click(11, 6);
    click(40, 5);
    keys({KEY_CTRL_END, 'Q', KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    EXPECT_STREQ(name, "Q");
    EXPECT_STREQ(age, "6");
    EXPECT_EQ(headless_bells(), 2);
}

TEST_F(Form, AValueLongerThanItsFieldIsDrawnWholeWhereThereIsRoom)
{
    std::snprintf(title, sizeof title, "%s", "1167%");
    fields[0].field.width = 4;
    use_probe();
    keys({ALT_P, KEY_ESC});
    EXPECT_EQ(run(), DLG_ESC);
    EXPECT_EQ(seen_text(15, 4, 6), "1167% ");
    // The name's prompt on the same row, five cells on: the value stops a
    // cell before it.
    fields[1].field.row = 1;
    fields[1].field.col = 15;
    use_probe();
    keys({ALT_P, KEY_ESC});
    EXPECT_EQ(run(), DLG_ESC);
    EXPECT_EQ(seen_text(15, 4, 6), "1167 N");
}

// A paragraph of 2,000 characters with line ends, as a terminal pastes it.
std::string bracketed_paste()
{
    std::string text;
    while (text.size() < 2000)
        text += "d1.\r\nAl\tq ";
    return "\x1b[200~" + text + "\x1b[201~";
}

TEST_F(Form, APasteGoesIntoTheFieldBeingEditedOnly)
{
    // Overwriting from the start, then inserting into a full field: the
    // paste is cut at the width, nothing of it moves to another field.
    keys({KEY_CTRL_END});
    headless_bytes(bracketed_paste().c_str());
    keys({KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    EXPECT_STREQ(name, "d1.Alq d1.Alq d1.Alq d1.A");
    EXPECT_STREQ(age, "30");
    EXPECT_STREQ(code, "pw");
    EXPECT_EQ(headless_bells(), 1);  // what was cut

    // Into the age, a number field: what it does not take is left out.
    kb_toggle(KB_INSERT, 1);
    keys({ALT_A, KEY_CTRL_END});
    headless_bytes("\x1b[200~4x\r\n2\x1b[201~");
    keys({KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    EXPECT_STREQ(age, "42");
    EXPECT_STREQ(name, "d1.Alq d1.Alq d1.Alq d1.A");
}

TEST_F(Form, OnlyThePromptOfTheFieldBeingEditedIsLit)
{
    use_probe();
    // Name, then Code and Age by hot key, then Name by a click; the probe
    // runs once Age is put out.
    keys({ALT_C, ALT_A});
    click(7, 5);
    keys({KEY_TAB, ALT_P, KEY_ESC});
    EXPECT_EQ(run(), DLG_ESC);
    ASSERT_EQ(probes, 1);
    ASSERT_NE(menu_hot_attr(), WA);
    for (int y = 5; y <= 7; ++y)
        EXPECT_EQ(seen_attr(8, y), WA) << "row " << y;
}

TEST_F(Form, UserFunctionsKeepTheFormOpenOrEndIt)
{
    dlg.set_commands("MJ", {rename_user, next_record_user});
    keys({ALT_M, KEY_END, 'i', KEY_ENTER});
    EXPECT_EQ(run(), DLG_CHANGED);
    EXPECT_STREQ(name, "Maxi");  // the same field, with the rewritten value

    dlg.set_commands("MJ", {rename_user, next_record_user});
    keys({ALT_J});
    EXPECT_EQ(run(), DLG_NEXT_REC);
    EXPECT_STREQ(dlg.command_keys(), "MJ");  // the window is still open
    keys({KEY_ENTER});
    EXPECT_EQ(run(), DLG_UNCHANGED);
    EXPECT_EQ(dlg.command_keys(), nullptr);
    EXPECT_TRUE(screen_blank());
    keys({ALT_J, KEY_ENTER});  // the commands went with the window
    EXPECT_EQ(run(), DLG_UNCHANGED);
    EXPECT_EQ(headless_bells(), 1);
}

TEST_F(Form, RefreshDisplayRedrawsFromTheValueStrings)
{
    dlg.set_commands("GP", {set_age_user, probe});
    keys({ALT_G, ALT_P, KEY_ESC});
    EXPECT_EQ(run(), DLG_ESC);
    ASSERT_EQ(probes, 1);
    EXPECT_EQ(seen_text(13, 6, 3), "42 ");
}

TEST_F(Form, PagingKeepsTheWindowAndTheChangedFlag)
{
    keys({KEY_CTRL_END, 'A', KEY_PGDN});
    EXPECT_EQ(run(1), DLG_NEXT_REC);
    EXPECT_STREQ(name, "A");
    EXPECT_EQ(text(7, 8, 24), "PgUp/PgDn=prev/next page");
    EXPECT_EQ(getcharxy(40, 4), 24);
    EXPECT_EQ(getcharxy(40, 7), 25);
    EXPECT_EQ(script::attr(7, 8), BA);

    std::strcpy(name, "Carl");  // the next record
    use_probe();
    keys({ALT_P, KEY_PGUP});
    EXPECT_EQ(run(1), DLG_PREV_REC);
    EXPECT_EQ(seen_text(14, 5, 5), "Carl ");
    EXPECT_EQ(seen_char(5, 3), 218);  // the same window, only redrawn

    keys({KEY_ENTER});
    EXPECT_EQ(run(1), DLG_CHANGED);  // the change of the first record counts
    EXPECT_TRUE(screen_blank());
    keys({KEY_ENTER});
    EXPECT_EQ(run(1), DLG_UNCHANGED);  // a new window starts afresh
}

TEST_F(Form, AWindowLeftOpenByPagingGoesWithItsDialog)
{
    {
        form_dialog paging;
        keys({KEY_PGDN});
        EXPECT_EQ(dlg_textentry(paging, &w, " Form ", fields, values, 4, 1), DLG_NEXT_REC);
        EXPECT_FALSE(screen_blank());
    }
    EXPECT_TRUE(screen_blank());
}

TEST_F(Form, ClicksOnThePageMarks)
{
    click(40, 7);
    EXPECT_EQ(run(1), DLG_NEXT_REC);
    click(40, 4);
    EXPECT_EQ(run(1), DLG_PREV_REC);
    keys({KEY_ESC});
    EXPECT_EQ(run(1), DLG_ESC);
    EXPECT_EQ(headless_bells(), 0);

    click(40, 7);  // without paging the marks mean nothing
    keys({KEY_ENTER});
    EXPECT_EQ(run(0), DLG_UNCHANGED);
    EXPECT_EQ(headless_bells(), 1);

    const page_marks marks = pgupdn_msg(&w);
    EXPECT_EQ(valid_updn_msel(marks, 40, 4), DLG_PREV_REC);
    EXPECT_EQ(valid_updn_msel(marks, 40, 7), DLG_NEXT_REC);
    EXPECT_EQ(valid_updn_msel(marks, 40, 5), 0);
    EXPECT_EQ(valid_updn_msel(marks, 39, 4), 0);
}

TEST_F(Form, FormsWithNothingToEdit)
{
    EXPECT_EQ(run(0, 0), DLG_NOMEM);
    fields[1].field.flags = fields[2].field.flags = fields[3].field.flags = DLG_DISPLAY_ONLY;
    EXPECT_EQ(run(), DLG_NOTHING_SELECTABLE);
    EXPECT_TRUE(screen_blank());
    w.x0 = 60;  // does not fit on the screen
    EXPECT_EQ(run(), DLG_NOMEM);
    EXPECT_EQ(headless_pending(), 0);
}

}  // namespace
