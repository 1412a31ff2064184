/*
 * Runs a full-screen list described by a list_spec. edit_list copies the records of the listed
 * files, then list_screen::run draws the page and handles keys and clicks until Enter, Esc or a
 * command ends it. Values typed into a line and commands both note the files they changed in
 * changed_. An accepted run marks those files changed, while Esc makes edit_list put the copies
 * back. The highlighted line stays inside the visible page throughout.
 */
#include "editors/list_runner.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "editors/form_runner.h"
#include "editors/navigate.h"
#include "gamedata/store.h"
#include "ui/conio.h"
#include "ui/dialogs.h"
#include "ui/forms.h"
#include "ui/keybd.h"
#include "ui/lineedit.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/video.h"

namespace {

constexpr int column_gap = 1;

// One run of a list: where it is drawn, the lines shown and the files
// changed so far.
class list_screen {
public:
    // The spec is held by reference, so it has to outlive the screen.
    list_screen(record_store &s, const list_spec &spec) : store_(s), spec_(spec) {}
    int run();

private:
    record_store &store_;
    const list_spec &spec_;
    windim w_{};
    int left_ = 0, heading_y_ = 0, first_y_ = 0, page_ = 1;
    int top_ = 0, sel_ = 0;
    std::string typed_;
    std::set<int> changed_;

    int column_x(size_t c) const;
    int line_width() const;
    std::string line_text(int row) const;
    void draw_line(int row, bool highlighted);
    void draw();
    void scroll_to(int row);
    bool type_ahead_to(uint16_t key);
    void edit_line();
    bool take_field(const list_column &c, const char *text);
    list_step run_command(int letter);
    bool select_clicked();
};

// Gives the screen column where column c starts: with widths 10 and 5 before it, that is left_ +
// 11 + 6.
int list_screen::column_x(size_t c) const
{
    int x = left_;
    for (size_t i = 0; i < c; i++)
        x += spec_.columns[i].width + column_gap;
    return x;
}

int list_screen::line_width() const { return w_.x1 - 1 - left_; }

// Row -1 stands for the heading line, so headings and values share the same layout.
std::string list_screen::line_text(int row) const
{
    std::string line;
    for (const list_column &c : spec_.columns) {
        std::string text = row >= 0 ? c.text(row) : std::string(c.heading);
        // resize pads a short text and cuts a long one, which keeps the columns aligned.
        text.resize(size_t(c.width), ' ');
        line += text + std::string(column_gap, ' ');
    }
    line.resize(size_t(line_width()), ' ');
    return line;
}

void list_screen::draw_line(int row, bool highlighted)
{
    const int y = first_y_ + row - top_;
    const bool grey = spec_.greyed && spec_.greyed(row);
    putstrxy(line_text(row).c_str(), grey ? input_ba : input_wa, uint8_t(left_), uint8_t(y));
    if (highlighted)
        hilitea(uint8_t(left_), uint8_t(y), uint8_t(line_width()), *hilite_attr);
}

void list_screen::draw()
{
    if (spec_.caption) {
        std::string caption = spec_.caption();
        caption.resize(size_t(line_width()), ' ');
        putstrxy(caption.c_str(), input_ba, uint8_t(left_), uint8_t(heading_y_ - 1));
    }
    putstrxy(line_text(-1).c_str(), input_ba, uint8_t(left_), uint8_t(heading_y_));
    const std::string blank(size_t(line_width()), ' ');
    // Rows past the end of the list are blanked so that the page holds nothing from an earlier
    // drawing.
    for (int k = 0; k < page_; k++) {
        const int row = top_ + k;
        if (row < spec_.rows)
            draw_line(row, false);
        else
            putstrxy(blank.c_str(), input_wa, uint8_t(left_), uint8_t(first_y_ + k));
    }
}

// Makes row the highlighted line, scrolling as little as shows it.
void list_screen::scroll_to(int row)
{
    // clamp needs at least one row, which edit_list makes sure of before the screen runs.
    sel_ = std::clamp(row, 0, spec_.rows - 1);
    const int was_top = top_;
    // With a page of 10 lines and top_ 0, moving to row 12 sets top_ to 3, so rows 3 to 12 show
    // and the target is the last line.
    if (sel_ < top_)
        top_ = sel_;
    else if (sel_ >= top_ + page_)
        top_ = sel_ - page_ + 1;
    // Without scrolling nothing is drawn here; run takes the highlight off the old line and puts
    // it on the new one.
    if (top_ != was_top)
        draw();
}

// Letters and digits typed one after another jump to the first line whose
// first column starts with them; a letter that fits no line starts anew.
bool list_screen::type_ahead_to(uint16_t key)
{
    // The range test comes first because isalnum accepts no value beyond an unsigned char. False
    // leaves the error tone to the caller; true means the key was dealt with, even when nothing
    // matched.
    if (key > 0xFF || !std::isalnum(key))
        return false;
    std::vector<std::string> texts;
    for (int row = 0; row < spec_.rows; row++)
        texts.push_back(spec_.columns[0].text(row));
    // After "la", an x is tried as "lax" first and then as "x" alone.
    int found = type_ahead(texts, typed_ + char(key));
    if (found >= 0) {
        typed_ += char(key);
    } else {
        typed_ = std::string(1, char(key));
        found = type_ahead(texts, typed_);
    }
    if (found < 0) {
        typed_.clear();
        errtone();
        return true;
    }
    scroll_to(found);
    return true;
}

// Stores the value typed into column c of the highlighted line when it
// lies in range and differs from the line's: true when it was stored.
bool list_screen::take_field(const list_column &c, const char *text)
{
    // Parsing stops at the padding blanks after the digits; a text without digits leaves end at
    // its start and is refused. The upper limit is asked for again here, since a field stored just
    // before may have moved it.
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || value < c.min || value > c.max(sel_) || value == c.get(sel_))
        return false;
    // A setter may refuse the value: then the file has not changed.
    c.set(sel_, value);
    if (c.get(sel_) != value)
        return false;
    changed_.insert(c.file);
    return true;
}

// Space: the editable columns of the highlighted line, Tab between them;
// Enter keeps the values typed, Esc leaves the line as it was.
void list_screen::edit_line()
{
    // These are indexes into spec_.columns, while at below is an index into fields. A column needs
    // a setter to be editable, and its editable test, when it has one, must also agree for this
    // line.
    std::vector<size_t> fields;
    for (size_t c = 0; c < spec_.columns.size(); c++) {
        const list_column &col = spec_.columns[c];
        if (col.set && (!col.editable || col.editable(sel_)))
            fields.push_back(c);
    }
    if (fields.empty()) {
        const std::string why = spec_.why_not_editable ? spec_.why_not_editable(sel_) : std::string();
        if (why.empty())
            errtone();
        else
            dispbox(why.c_str(), DISPBOX_ERROR, err_ba, err_wa);
        return;
    }
    std::vector<std::string> texts;
    for (size_t c : fields)
        texts.push_back(std::to_string(spec_.columns[c].get(sel_)));
    // The starting values are kept apart from the typed texts, so that fields left alone can be
    // told from changed ones after Enter.
    std::vector<long> before;
    for (size_t c : fields)
        before.push_back(spec_.columns[c].get(sel_));
    char help[80];
    size_t at = 0;
    int r;
    do {
        const list_column &col = spec_.columns[fields[at]];
        char buffer[EF_MAX_WIDTH + 1];
        std::snprintf(buffer, sizeof buffer, "%-*s", col.width, texts[at].c_str());
        std::snprintf(help, sizeof help, " Enter any positive integer between %ld and %ld.", col.min, col.max(sel_));
        edit_field f{};
        f.flags = EF_NUMBER | EF_NOMINUS | EF_RANGE;
        f.buffer = buffer;
        f.width = uint16_t(col.width);
        // The positions are screen coordinates, but the field wants them counted from 1 inside the
        // window: column 12 in a window starting at 3 becomes 10.
        f.col = uint8_t(column_x(fields[at]) - con_win_left() + 1);
        f.row = uint8_t(first_y_ + sel_ - top_ - con_win_top() + 1);
        f.min = uint32_t(col.min);
        f.max = uint32_t(col.max(sel_));
        f.help = help;
        f.help_win = &helpwin;
        r = kb_input(&f, KB_FORM);
        // The text is saved before moving on, so a value typed in one field is still there when
        // Tab comes back to it.
        texts[at] = buffer;
        // Both directions wrap: with three fields, going back from field 0 gives (0 + 3 - 1) % 3,
        // which is 2.
        if (r == KB_NEXT_FIELD)
            at = (at + 1) % fields.size();
        else if (r == KB_PREV_FIELD)
            at = (at + fields.size() - 1) % fields.size();
    } while (r == KB_NEXT_FIELD || r == KB_PREV_FIELD);
    // Only the values the user changed are stored: a value stored first
    // may change another (days 0 take the scientists off a topic).
    if (r >= 0)
        for (size_t k = 0; k < fields.size(); k++)
            if (std::strtol(texts[k].c_str(), nullptr, 10) != before[k])
                take_field(spec_.columns[fields[k]], texts[k].c_str());
    // A value may change what the caption and other lines show.
    draw();
}

// The records of a game file in memory, as bytes.
std::vector<uint8_t> records_image(record_store &s, int file)
{
    const int n = s.records_of(file);
    if (n <= 0)
        return {};
    const uint8_t *first = s.record_at(file, 0);
    return {first, first + size_t(n) * size_t(game_file_table[file].rec_size)};
}

// A command counts as a change of each file whose records it changed.
list_step list_screen::run_command(int letter)
{
    // Letters count from 0 for A, so a command's letter has to be a capital: C matches 2.
    for (const list_command &c : spec_.commands) {
        if (c.letter - 'A' != letter)
            continue;
        // Comparing the bytes before and after spares each command from reporting what it changed.
        // Only files named in spec_.files are watched, and the same list decides what Esc
        // restores, so a command's files belong in it.
        std::vector<std::vector<uint8_t>> before;
        for (int file : spec_.files)
            before.push_back(records_image(store_, file));
        const list_step step = c.run(sel_);
        for (size_t i = 0; i < spec_.files.size(); i++)
            if (records_image(store_, spec_.files[i]) != before[i])
                changed_.insert(spec_.files[i]);
        draw();
        return step;
    }
    errtone();
    return list_step::go_on;
}

bool list_screen::select_clicked()
{
    // A click counts only on a line that holds a row, not on the blank part under a short list.
    // The row is already visible, so sel_ is set without scrolling.
    const int k = mousey - first_y_;
    if (mousex < left_ || mousex >= left_ + line_width() || k < 0 || k >= page_ || top_ + k >= spec_.rows)
        return false;
    sel_ = top_ + k;
    return true;
}

int list_screen::run()
{
    init_windim(&w_, {1, 1, SCR_max_cols, SCR_max_rows, 1, input_ba, input_wa, 0, -1});
    int status = 0;
    saved_video *bg = create_window(spec_.title, WIN_SAVE, &status, &w_);
    // A failed window ends the run like Esc, before any record was touched.
    if (!bg) {
        menu_errmsg(status ? status : DLG_NOMEM);
        return list_esc;
    }
    // The rows stop one short of the bottom border. In a window from 1 to 25 without a caption,
    // the heading is at 2 and the rows fill 3 to 24, a page of 22; a caption takes one row more.
    left_ = w_.x0 + 2;
    heading_y_ = w_.y0 + (spec_.caption ? 2 : 1);
    first_y_ = heading_y_ + 1;
    page_ = std::max(1, w_.y1 - first_y_);
    const page_marks marks = pgupdn_msg(&w_);
    draw();
    list_step step = list_step::go_on;
    while (step == list_step::go_on) {
        draw_line(sel_, true);
        uint16_t key = readkeyw();
        // This may replace a click on the page marks with another key, so it has to come before
        // the key is examined.
        chk_arrow_click(marks, mousex, mousey, &key);
        const int was = sel_;
        // Any key other than a letter or digit ends the word being typed, so the next letter
        // starts a new search.
        if (key != 0 && (key > 0xFF || !std::isalnum(key)))
            typed_.clear();
        // Commands skip the redrawing below, because run_command has already redrawn the whole
        // page.
        if (const int letter = kb_isaltletter(key); letter >= 0) {
            step = run_command(letter);
            continue;
        }
        switch (key) {
        case 0: break;
        case KEY_LCLICK:
            if (!select_clicked())
                errtone();
            break;
        case KEY_ENTER: step = list_step::accept; break;
        case KEY_ESC: step = list_step::abort; break;
        case KEY_F1: dispbox(spec_.help, DISPBOX_HELP, help_ba, help_wa); break;
        case KEY_UP: scroll_to(sel_ - 1); break;
        case KEY_DOWN: scroll_to(sel_ + 1); break;
        case KEY_PGUP: scroll_to(sel_ - page_); break;
        case KEY_PGDN: scroll_to(sel_ + page_); break;
        case KEY_HOME: scroll_to(0); break;
        case KEY_END: scroll_to(spec_.rows - 1); break;
        case KEY_SPACE: edit_line(); break;
        default:
            if (!type_ahead_to(key))
                errtone();
        }
        // A line that scrolled off the page is left alone, since its computed position would lie
        // outside the list.
        if (sel_ != was && was >= top_ && was < top_ + page_)
            draw_line(was, false);
    }
    restore_video(bg);
    if (step == list_step::abort)
        return list_esc;
    // The files are marked first and checked afterwards, so the user learns at once when an
    // accepted change cannot be saved, though the change stays in memory.
    for (int file : changed_) {
        store_.mark_changed(file);
        check_saveable(store_, file);
    }
    return changed_.empty() ? list_unchanged : list_changed;
}

}  // namespace

// Returns the first match in list order, ignoring case, or -1; an empty prefix matches the first
// text. The casts matter because tolower is undefined for negative char values.
int type_ahead(const std::vector<std::string> &texts, const std::string &prefix)
{
    for (size_t i = 0; i < texts.size(); i++) {
        const std::string &t = texts[i];
        if (t.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), t.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return int(i);
    }
    return -1;
}

int edit_list(record_store &s, const list_spec &spec)
{
    // The screen relies on both conditions: scrolling needs a row to select, and typing ahead
    // reads the first column.
    if (spec.rows <= 0 || spec.columns.empty())
        return list_unchanged;
    // The copies are taken before the screen runs, because edits and commands work directly on the
    // records in memory.
    std::vector<edit_snapshot> kept;
    for (int file : spec.files)
        kept.emplace_back(s, file);
    list_screen screen(s, spec);
    const int r = screen.run();
    if (r == list_esc)
        for (const edit_snapshot &k : kept)
            k.restore();
    return r;
}
