// The headless screen the shell's and the editors' tests run on: the
// colours as the editor sets them, United States conventions, keys typed a
// moment apart, and the screen as it was just before each key was read, so
// that a test can look at a box or a form at any point of its script.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "editors/navigate.h"
#include "platform/backend.h"
#include "shell/editmenu.h"
#include "shell/mainloop.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shell/writeback.h"
#include "support/fixture.h"
#include "sysutil/co_info.h"
#include "ui/conio.h"
#include "ui/cursor.h"
#include "ui/dialogs.h"
#include "ui/forms.h"
#include "ui/keybd.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/video.h"

// A field of a form as it was drawn: its prompt as shown (no '&' marks,
// no trailing blanks), where it stood and its value's cells.
struct field_seen {
    std::string label;
    int x, y, value_x, value_y, width;
    bool selectable;
};

// The fields of the running form, none while no form runs.
inline std::vector<field_seen> fields_shown()
{
    dlg_shown_field shown[128];
    const int n = dlg_shown_fields(shown, 128);
    std::vector<field_seen> fields;
    for (int i = 0; i < n; i++) {
        std::string label;
        for (const char *p = shown[i].prompt ? shown[i].prompt : ""; *p; p++) {
            if (*p == '&' && p[1] != '&')
                continue;
            if (*p == '&')
                p++;
            label += *p;
        }
        label.erase(label.find_last_not_of(' ') + 1);
        fields.push_back(
            {label, shown[i].x, shown[i].y, shown[i].value_x, shown[i].value_y, shown[i].width, shown[i].selectable});
    }
    return fields;
}

// The nth field (from 1) whose label is label, or null.
inline const field_seen *find_field(const std::vector<field_seen> &fields, const std::string &label, int nth = 1)
{
    for (const field_seen &f : fields)
        if (f.label == label && --nth == 0)
            return &f;
    return nullptr;
}

// A copy of the screen's cells, read back, and the form's fields on it.
struct screen_copy {
    std::vector<uint8_t> cells;
    std::vector<field_seen> fields;

    std::string row(int y) const
    {
        std::string s;
        for (int x = 1; x <= SCR_max_cols; x++)
            s += static_cast<char>(cells[((y - 1) * SCR_max_cols + x - 1) * 2]);
        return s;
    }
    std::string text(int x, int y, int n) const { return row(y).substr(size_t(x - 1), size_t(n)); }
    uint8_t attr(int x, int y) const { return cells[((y - 1) * SCR_max_cols + x - 1) * 2 + 1]; }
    // The first row holding text, or an empty string.
    std::string line_with(const std::string &text) const
    {
        for (int y = 1; y <= SCR_max_rows; y++)
            if (row(y).find(text) != std::string::npos)
                return row(y);
        return "";
    }
    // The width cells three columns after prompt, found on row y at or after
    // column from: where a form shows the prompt's value.
    std::string value(int y, const std::string &prompt, int width, int from = 1) const
    {
        const std::string r = row(y);
        const size_t at = r.find(prompt, size_t(from - 1));
        if (at == std::string::npos)
            return "<no " + prompt + ">";
        return r.substr(at + prompt.size() + 3, size_t(width));
    }
    // The value cells of the nth field labelled label ("Strength" for the
    // prompt "Stren&gth   ").
    std::string field(const std::string &label, int nth = 1) const
    {
        const field_seen *f = find_field(fields, label, nth);
        if (!f)
            return "<no field " + label + ">";
        return text(f->value_x, f->value_y, f->width);
    }
    uint8_t prompt_attr(const std::string &label, int nth = 1) const
    {
        const field_seen *f = find_field(fields, label, nth);
        return f ? attr(f->x, f->y) : 0;
    }
};

// The screens seen so far, by the number of input events read before each.
inline std::map<int, screen_copy> screens_seen;
inline int keys_typed = 0;

// Steps scripted after one that needs the screen of its moment: each is
// given to the backend once everything before it has been read.
struct later_step {
    int events;
    std::function<void()> schedule;
};
inline std::deque<later_step> steps_later;

inline int events_later()
{
    int n = 0;
    for (const later_step &s : steps_later)
        n += s.events;
    return n;
}

inline void record_screen()
{
    screen_copy &sc = screens_seen[keys_typed - headless_pending() - events_later()];
    sc.cells.assign(SCR_vid_address, SCR_vid_address + SCR_max_cols * SCR_max_rows * 2);
    sc.fields = fields_shown();
    if (headless_pending() == 0 && !steps_later.empty()) {
        later_step next = std::move(steps_later.front());
        steps_later.pop_front();
        next.schedule();
    }
}

class editor_screen : public ::testing::Test {
protected:
    void SetUp() override { use_screen(80, 25); }
    // A fresh headless screen of cols x rows, set up as the program sets up
    // its own.
    void use_screen(uint8_t cols, uint8_t rows)
    {
        host_use_headless(cols, rows);
        headless_on_wait(record_screen);
        screens_seen.clear();
        steps_later.clear();
        keys_typed = 0;
        mouse_init();
        cursor_reset_stack();
        startup_menu();
        con_window(1, 1, cols, rows);
        con_textattr(0x07);
        con_clrscr();
        init_colours();
        SCR_timeout = 60;
        co_info = {};
        co_info.date_format = 0;
        std::strcpy(co_info.thousands_sep, ",");
        std::strcpy(co_info.time_sep, ":");
        shell = {};
    }
    void TearDown() override
    {
        fixture::unload_game(store);
        EXPECT_EQ(headless_pending(), 0) << "scripted input left over";
        EXPECT_TRUE(steps_later.empty()) << "scripted steps left over";
        steps_later.clear();
    }

    // Keys typed a moment apart, after what is scripted before them.
    void keys(std::initializer_list<uint16_t> codes)
    {
        for (uint16_t c : codes) {
            keys_typed++;
            if (steps_later.empty())
                headless_key(c, 0, 20);
            else
                steps_later.push_back({1, [c] { headless_key(c, 0, 20); }});
        }
    }
    // Goes to the nth field labelled label of the form on the screen when
    // the step comes, as a click on its prompt would.
    void go_to(const std::string &label, int nth = 1)
    {
        keys_typed += 2;
        steps_later.push_back({2, [label, nth] {
                                   // The fields outlive the pointer into them.
                                   const std::vector<field_seen> fields = fields_shown();
                                   const field_seen *f = find_field(fields, label, nth);
                                   if (!f) {
                                       ADD_FAILURE() << "no field labelled " << label << " on the screen";
                                       headless_key(KEY_ESC, 0, 20);
                                       headless_key(KEY_ESC, 0, 0);
                                       return;
                                   }
                                   headless_mouse(uint8_t(f->x), uint8_t(f->y), HOST_LEFT, 0, 20);
                                   headless_mouse(uint8_t(f->x), uint8_t(f->y), 0, 0, 0);
                               }});
    }
    // A left click on the cell (x, y), after what is scripted before it.
    void click(int x, int y)
    {
        keys_typed += 2;
        const auto press = [x, y] {
            headless_mouse(uint8_t(x), uint8_t(y), HOST_LEFT, 0, 20);
            headless_mouse(uint8_t(x), uint8_t(y), 0, 0, 0);
        };
        if (steps_later.empty())
            press();
        else
            steps_later.push_back({2, press});
    }
    // The screen resized to cols x rows once what is scripted before has
    // been read (taken only where the program allows it).
    void resize_to(uint8_t cols, uint8_t rows)
    {
        steps_later.push_back({0, [cols, rows] { headless_resize(cols, rows); }});
    }
    // Empties the nth field labelled label and types text.
    void type_into(const std::string &label, const char *text, int nth = 1)
    {
        go_to(label, nth);
        retype(text);
    }
    void type(const char *s)
    {
        for (; *s; ++s)
            keys({static_cast<uint8_t>(*s)});
    }
    // Empties the field at hand and types text.
    void retype(const char *text)
    {
        keys({KEY_HOME, KEY_CTRL_END});
        type(text);
    }
    // A file of the loaded game as the write-back leaves it, the game then
    // closed.
    std::vector<uint8_t> saved(int file)
    {
        EXPECT_EQ(store.write_game_file(file), 1);
        fixture::unload_game(store);
        return fixture::read_file(dir, file);
    }
    // The place in the script: at() of it is the screen before the next key
    // scripted.
    int mark() const { return keys_typed; }
    screen_copy at(int place) const
    {
        auto it = screens_seen.find(place);
        if (it == screens_seen.end())
            return {std::vector<uint8_t>(size_t(SCR_max_cols * SCR_max_rows * 2)), {}};
        return it->second;
    }
    // The characters of the screen's rows top to bottom, from column x0 to x1.
    static std::string screen_text(int x0 = 2, int x1 = 79, int y0 = 2, int y1 = 24)
    {
        std::string s;
        for (int y = y0; y <= y1; y++)
            s += headless_text(x0, y, x1 - x0 + 1);
        return s;
    }

    // A plausible game named "Base in the Pacific", saved on 15 March 2040 at
    // 21:05 with $1,250,000.
    static fixture::saved_game sample_game()
    {
        fixture::saved_game g = fixture::plausible_game(7);
        g.saveinfo.set_name("Base in the Pacific");
        fixture::set_date(g.saveinfo, 2040, 2, 15, 21, 5);
        g.money = 1250000;
        return g;
    }
    // g loaded from GAME_1 of the temporary directory under the main window
    // with its status line, as the main loop does.
    std::string load(const fixture::saved_game &g)
    {
        dir = fixture::load_game(store, g, tmp.path + "/GAME_1");
        draw_title_window();
        show_status_line(store);
        return dir;
    }

    fixture::temp_dir tmp;
    record_store store;  // the game the test edits, fresh for each test
    std::string dir;     // the game path of the loaded game
};

// Alt with a letter, as the keyboard gives it.
inline uint16_t alt(char letter) { return uint16_t(kb_alt_alpha[letter - 'A'] << 8); }

// An editor's tests over a small invented game, blank but for the bases
// Alpha and Beta, that each test adds to before it loads it.
class two_base_game : public editor_screen {
protected:
    explicit two_base_game(uint32_t seed) : game(fixture::blank_game(seed)) {}
    void SetUp() override
    {
        editor_screen::SetUp();
        alpha = fixture::add_base(game, "Alpha");
        beta = fixture::add_base(game, "Beta");
    }
    void load() { ASSERT_FALSE(editor_screen::load(game).empty()); }
    // The editor run over the keys scripted, every one of them read.
    int run_editor(const std::function<int(record_store &)> &editor)
    {
        const int r = editor(store);
        EXPECT_EQ(headless_pending(), 0) << "keys left over";
        return r;
    }
    // Opens the pick list of the field with hot letter and takes its entry
    // pos (the list opens on its first entry).
    void pick(char letter, int pos)
    {
        keys({alt(letter), KEY_DOWN});
        for (int i = 0; i < pos; i++)
            keys({KEY_DOWN});
        keys({KEY_ENTER});
    }

    fixture::saved_game game;
    int alpha = -1, beta = -1;
};
