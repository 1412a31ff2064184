/*
 * Decides from the size of IGLOB.DAT whether the difficulty can be edited. If not, a box gives the
 * reason, together with the game date when one is known. Otherwise a small form shows the date as
 * plain text and offers the levels as a list, and edit_table runs it.
 */
#include "editors/game_clock.h"

#include <cstdio>
#include <string>

#include "editions/edition.h"
#include "editors/form_runner.h"
#include "editors/record_form.h"
#include "gamedata/store.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {

using namespace edition;
using table = iglob_word[iglob_words];

// The messages below spell these two sizes out as 64 and 60 bytes, so text and constants have to
// change together.
constexpr long level_size = long(iglob_words) * iglob_word_size;
constexpr long no_level_size = long(iglob_words_no_level) * iglob_word_size;

// What a file without the level means in each edition: the DOS UFO
// Defense writes it and loses the level on loading.
constexpr const char *no_level_text = is_tftd ? " This saved game's IGLOB.DAT is 60 bytes long: it keeps no\n\r"
                                                " difficulty level, so there is none to show or change."
                                              : " This saved game's IGLOB.DAT is 60 bytes long: it was saved by a\n\r"
                                                " release of the game that keeps no difficulty level, and the game\n\r"
                                                " comes back at Beginner when it is loaded.  There is no level to\n\r"
                                                " change.";

// The date and time the load screen shows, or empty.
std::string game_date(record_store &s)
{
    saveinfo_rec rec{};
    char date[game_date_size] = "";
    if (!s.get_saveinfo(&rec, date))
        return "";
    return date;
}

std::string level_text(const table &t) { return std::to_string(t[iglob_difficulty_word].value()); }

}  // namespace

// The cases run from missing to unexpected: -1 reports no file, 60 a file without the level, 72 an
// odd size with its number, and 64 falls through to the empty string that allows editing.
std::string game_clock_refusal(long size)
{
    if (size < 0)
        return " This saved game has no IGLOB.DAT: there is no difficulty level\n\r to change.";
    if (size == no_level_size)
        return no_level_text;
    if (size != level_size) {
        char text[160];
        std::snprintf(text,
                      sizeof text,
                      " This saved game's IGLOB.DAT is %ld bytes long, neither 60 nor\n\r"
                      " 64: it is left as it is.",
                      size);
        return text;
    }
    return "";
}

int edit_game_clock(record_store &s)
{
    // A file with no records in memory counts as missing, whatever size was noted for it.
    const long size = s.records_of(iglob_dat) > 0 ? long(s.seen(iglob_dat).id.size) : -1;
    const std::string date = game_date(s);
    if (const std::string refusal = game_clock_refusal(size); !refusal.empty()) {
        const std::string box = (date.empty() ? "" : " Game date:  " + date + "\n\r\n\r") + refusal;
        dispbox(box_literal(box).c_str(), DISPBOX_INFO, info_ba, info_wa);
        return 0;
    }
    record_form<table> form;
    const std::string shown = date.empty() ? "(unknown)" : date;
    // The date has a getter and no setter, so it cannot be edited; the lambda keeps its own copy
    // of the text.
    form.display({"Game Date   ", game_date_size + 1, 2, 2, help_game_clock}, [shown](const table &) { return shown; });
    // The record stores a code while the list works with positions: difficulty_level turns the
    // code into a position, and difficulty_code turns the chosen position back.
    form.pick(
        {"&Difficulty ", 11, 2, 4, help_game_clock},
        difficulty_name,
        difficulty_levels,
        [](const table &t) { return long(difficulty_level(t[iglob_difficulty_word].value())); },
        [](table &t, long pos) { t[iglob_difficulty_word].set_value(difficulty_code[pos]); },
        level_text);
    windim w;
    init_windim(&w, {20, 8, 0, 0, 1, input_ba, input_wa, 1, -1});
    return edit_table(s, form, &w, " Game Date and Difficulty ");
}
