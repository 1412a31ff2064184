/*
 * Keeps the fields of a form together with their texts, and turns numbers into text and back by
 * each field's kind. The caller adds the fields, puts their values, calls mark_shown and then run;
 * afterwards edited tells which texts differ and value_of reads them. An index from add names the
 * same field in every call.
 */
#include "editors/record_form.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "ui/dialogs.h"
#include "ui/menu.h"

namespace {

uint32_t field_flags(const field_spec &s)
{
    // Read-only wins over the kind, so a field of any kind can be locked and later released by
    // set_read_only.
    if (s.read_only)
        return DLG_DISPLAY_ONLY;
    switch (s.kind) {
    case field_kind::text: return EF_PRINT;
    case field_kind::number: return EF_NUMBER | EF_NOMINUS | EF_RANGE;
    case field_kind::signed_number: return EF_NUMBER;
    case field_kind::pick: return EF_PICKLIST;
    case field_kind::yes_no: return EF_YESNO;
    case field_kind::choice: return EF_CHOICE;
    case field_kind::label:
    case field_kind::counter: break;
    }
    return DLG_DISPLAY_ONLY;
}

dlg_field make_field(const field_spec &s)
{
    dlg_field f{};
    f.prompt = s.prompt;
    f.field.flags = field_flags(s);
    f.field.width = uint16_t(std::clamp(s.width, 0, EF_MAX_WIDTH));
    f.field.col = uint8_t(s.col);
    f.field.row = uint8_t(s.row);
    f.field.max = s.max;
    f.field.list = s.list;
    // A negative count becomes 0; converted directly, -1 would turn into 65535 entries.
    f.field.list_count = uint16_t(std::max(s.list_count, 0));
    f.field.valid_chars = s.choices;
    f.field.help = edition::helpmsg[s.help];
    f.field.help_win = &helpwin;
    return f;
}

}  // namespace

int form_values::add(const field_spec &spec)
{
    // The four vectors grow together, which is what lets one index serve them all.
    specs_.push_back(spec);
    fields_.push_back(make_field(spec));
    texts_.push_back({});
    shown_.push_back({});
    return size() - 1;
}

void form_values::set_read_only(int i, bool read_only)
{
    specs_[size_t(i)].read_only = read_only;
    // The dialog field is rebuilt so that its flags follow; the text and its shown copy stay.
    fields_[size_t(i)] = make_field(specs_[size_t(i)]);
}

// The text is cut to the field's width as the line editor would cut it, so
// that a field visited without a change still reads as shown.
void form_values::put_text(int i, std::string_view text)
{
    const int width = spec(i).width;
    // One byte is left for the terminating zero. The precision bounds the reading too, so the view
    // need not end in a zero.
    size_t n = std::min(text.size(), value_size - 1);
    // What is only shown is shown whole; the form cuts it where it meets
    // the next field.
    if (width > 0 && !spec(i).read_only)
        n = std::min(n, size_t(width));
    std::snprintf(texts_[size_t(i)].data(), value_size, "%.*s", int(n), text.data());
}

void form_values::put_number(int i, long value)
{
    const field_spec &s = spec(i);
    char digits[32];
    // With width 5, 42 becomes "  +42" when signed, "   42" when right-aligned and "42   "
    // otherwise.
    if (s.kind == field_kind::signed_number)
        std::snprintf(digits, sizeof digits, "%+*ld", s.width, value);
    else if (s.right_aligned)
        std::snprintf(digits, sizeof digits, "%*ld", s.width, value);
    else
        std::snprintf(digits, sizeof digits, "%-*ld", s.width, value);
    put_text(i, digits);
}

void form_values::put_value(int i, long value)
{
    const field_spec &s = spec(i);
    switch (s.kind) {
    // A value outside the list shows as an empty text instead of reading past the entries.
    case field_kind::pick: put_text(i, value >= 0 && value < s.list_count ? s.list[value] : ""); break;
    case field_kind::yes_no: put_text(i, value ? "Y" : "N"); break;
    case field_kind::choice: {
        const bool known = s.choices && value >= 0 && size_t(value) < std::strlen(s.choices);
        const char c[2] = {known ? s.choices[value] : '\0', '\0'};
        put_text(i, c);
        break;
    }
    default: put_number(i, value); break;
    }
}

std::optional<long> form_values::value_of(int i) const
{
    const field_spec &s = spec(i);
    const char *t = text_of(i);
    switch (s.kind) {
    case field_kind::number:
    // strtol skips the leading blanks and takes the plus sign that put_number writes; an empty
    // text reads as 0.
    case field_kind::signed_number: return std::strtol(t, nullptr, 10);
    case field_kind::pick:
        for (int pos = 0; pos < s.list_count; pos++)
            if (std::strcmp(s.list[pos], t) == 0)
                return pos;
        return std::nullopt;
    case field_kind::yes_no: return std::strcmp(t, "Y") == 0 ? 1 : 0;
    case field_kind::choice:
        // The test of *t matters: strchr would find the terminating zero for an empty text and
        // give a position past the last choice.
        if (const char *p = *t && s.choices ? std::strchr(s.choices, *t) : nullptr)
            return long(p - s.choices);
        return std::nullopt;
    default: return std::nullopt;
    }
}

// Call it after the values are put and before run. A text changed and then typed back as it was
// does not count as edited.
void form_values::mark_shown() { shown_ = texts_; }

bool form_values::edited(int i) const { return std::strcmp(texts_[size_t(i)].data(), shown_[size_t(i)].data()) != 0; }

void form_values::set_commands(const char *keys, std::initializer_list<user_fcn_t> commands)
{
    command_keys_ = keys;
    commands_.assign(commands);
}

int form_values::run(form_dialog &dlg, windim *w, const char *title, int paging)
{
    // Gathered anew for each run, since add may have moved the texts and left older pointers
    // stale.
    values_.clear();
    for (value_text &t : texts_)
        values_.push_back(t.data());
    dlg.set_commands(command_keys_, commands_);
    const int r = dlg_textentry(dlg, w, title, fields_.data(), values_.data(), size(), paging);
    // These two codes get a message here, but are still returned, so the caller must handle them
    // as well.
    if (r == MENU_RANGE || r == MENU_NOMEM)
        menu_errmsg(r);
    return r;
}
