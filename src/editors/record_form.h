// A record's form, bound once: each field's prompt, kind, width, place,
// limits and help, and how its value is shown from the record and taken
// back into it. Showing and storing a record are loops over the bindings.
// A field is stored only when its text differs from the text shown for the
// record, so a value the form cannot show (an unknown code, a number wider
// than its field) stays in the record byte for byte unless the user edits
// that field; getters therefore return what the form shows, normalised,
// and never change the record.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editions/edition.h"
#include "ui/forms.h"

struct windim;

// The width of a field in the edition being built.
constexpr int per_edition(int tftd, int ufo) { return edition::is_tftd ? tftd : ufo; }

enum class field_kind {
    label,          // a prompt without a value
    text,           // printable text
    number,         // 0 to max, "%-*d" (right-aligned: "%*d")
    signed_number,  // sign allowed, no range check, "%+*d"
    pick,           // a position in a pick list
    yes_no,         // "Y" for 1, "N" for 0
    choice,         // one of the characters of choices; the value is its position
    counter,        // the record counter of a paging editor
};

// How a field looks. The binders of record_form set the kind and what
// goes with it.
struct field_spec {
    const char *prompt;          // '&' before the hot letter; null for none
    int width;                   // 0: the length of the value
    int col, row;                // inside the window, from 1
    int help;                    // entry of the help table
    bool read_only = false;      // drawn, never selected
    bool right_aligned = false;  // numbers
    field_kind kind = field_kind::label;
    uint32_t max = 0;                   // number: the largest value taken
    const char *const *list = nullptr;  // pick: the choices
    int list_count = 0;
    const char *choices = nullptr;  // choice: the characters allowed
};

// The form's fields and their value texts, apart from any record type.
class form_values {
public:
    int add(const field_spec &spec);
    int size() const { return int(specs_.size()); }
    const field_spec &spec(int i) const { return specs_[size_t(i)]; }
    // Makes field i display-only (or selectable again).
    void set_read_only(int i, bool read_only);

    // The value of field i, cut to the field's width.
    void put_text(int i, std::string_view text);
    // A number in the field's format.
    void put_number(int i, long value);
    // A value as the field's kind shows it: a number, a position in the
    // pick list or among the choices, 1 or 0 for Y or N.
    void put_value(int i, long value);
    const char *text_of(int i) const { return texts_[size_t(i)].data(); }
    // The value field i's text stands for, as put_value takes it; none
    // when the text is no entry of its list or choices.
    std::optional<long> value_of(int i) const;

    // Remembers every text as shown for the record.
    void mark_shown();
    // True when the user changed field i since mark_shown.
    bool edited(int i) const;

    // The form's Alt-commands: Alt with keys[k] runs commands[k], given
    // the running dialog.
    void set_commands(const char *keys, std::initializer_list<user_fcn_t> commands);

    // Runs the form in dlg and w (see dlg_textentry); paging 1 ends it with
    // DLG_PREV_REC or DLG_NEXT_REC on PgUp and PgDn and keeps dlg's window
    // open for the next record. A failure to open the form is reported in
    // the menus' error box.
    int run(form_dialog &dlg, windim *w, const char *title, int paging);

private:
    static constexpr size_t value_size = EF_MAX_WIDTH + 1;
    using value_text = std::array<char, value_size>;
    std::vector<field_spec> specs_;
    std::vector<dlg_field> fields_;
    std::vector<value_text> texts_, shown_;
    std::vector<char *> values_;
    const char *command_keys_ = nullptr;
    std::vector<user_fcn_t> commands_;
};

// One field of a form over records of type Rec.
template <typename Rec>
struct field_binding {
    // The value shown: a number, or a position as form_values::put_value
    // takes it; a pick getter gives -1 when the record's value is no entry
    // of the list, and the field then shows text.
    std::function<long(const Rec &)> get;
    std::function<void(Rec &, long)> set;  // null: the field is never stored
    std::function<std::string(const Rec &)> text;
    std::function<void(Rec &, std::string_view)> set_text;
};

// A form over records of type Rec. A record of a one-page table is the
// whole array (Rec = facil_rec[17], say), each field's binding reading its
// own row.
template <typename Rec>
class record_form : public form_values {
public:
    using getter = std::function<long(const Rec &)>;
    using setter = std::function<void(Rec &, long)>;
    using text_getter = std::function<std::string(const Rec &)>;
    using text_setter = std::function<void(Rec &, std::string_view)>;

    int text(field_spec s, text_getter get, text_setter set)
    {
        return bind(s, field_kind::text, {nullptr, nullptr, std::move(get), std::move(set)});
    }
    // Display-only text.
    int display(field_spec s, text_getter get)
    {
        s.read_only = true;
        return bind(s, field_kind::text, {nullptr, nullptr, std::move(get), nullptr});
    }
    // A number from 0 to max; without set it is display-only. A value
    // below 0, which the field cannot take, shows with its sign.
    int number(field_spec s, uint32_t max, getter get, setter set = nullptr)
    {
        s.max = max;
        s.read_only = s.read_only || !set;
        return bind(s, field_kind::number, {std::move(get), std::move(set), nullptr, nullptr});
    }
    // A number with its sign; without set it is display-only.
    int signed_number(field_spec s, getter get, setter set = nullptr)
    {
        s.read_only = s.read_only || !set;
        return bind(s, field_kind::signed_number, {std::move(get), std::move(set), nullptr, nullptr});
    }
    // The position in list of count entries; fallback shows a value that
    // is no entry of the list.
    int pick(field_spec s, const char *const *list, int count, getter get, setter set, text_getter fallback = nullptr)
    {
        s.list = list;
        s.list_count = count;
        return bind(s, field_kind::pick, {std::move(get), std::move(set), std::move(fallback), nullptr});
    }
    int yes_no(field_spec s, getter get, setter set)
    {
        return bind(s, field_kind::yes_no, {std::move(get), std::move(set), nullptr, nullptr});
    }
    // The position of one of the characters of choices.
    int choice(field_spec s, const char *choices, getter get, setter set)
    {
        s.choices = choices;
        return bind(s, field_kind::choice, {std::move(get), std::move(set), nullptr, nullptr});
    }
    // A display-only prompt without a value.
    int label(field_spec s)
    {
        s.read_only = true;
        return bind(s, field_kind::label, {});
    }
    // The record counter (17 cells) of a paging editor.
    int counter(field_spec s)
    {
        s.read_only = true;
        return bind(s, field_kind::counter, {});
    }

    // Makes field i display-only while a record shown is one that
    // read_only holds for, selectable for the others.
    void read_only_when(int i, std::function<bool(const Rec &)> read_only)
    {
        read_only_[size_t(i)] = std::move(read_only);
    }

    // Fills every value from rec; the counter, when there is one, takes
    // counter_text.
    void show(const Rec &rec, const char *counter_text = "")
    {
        for (int i = 0; i < size(); i++) {
            const field_binding<Rec> &b = bindings_[size_t(i)];
            if (read_only_[size_t(i)])
                set_read_only(i, read_only_[size_t(i)](rec));
            switch (spec(i).kind) {
            case field_kind::label: put_text(i, ""); break;
            case field_kind::counter: put_text(i, counter_text); break;
            case field_kind::text: put_text(i, b.text(rec)); break;
            default: show_value(i, b, rec); break;
            }
        }
        mark_shown();
    }

    // Writes into rec the fields the user changed.
    void store(Rec &rec) const
    {
        for (int i = 0; i < size(); i++) {
            const field_binding<Rec> &b = bindings_[size_t(i)];
            if (!edited(i))
                continue;
            if (b.set_text)
                b.set_text(rec, text_of(i));
            else if (const std::optional<long> v = value_of(i); b.set && v)
                b.set(rec, *v);
        }
    }

private:
    std::vector<field_binding<Rec>> bindings_;
    std::vector<std::function<bool(const Rec &)>> read_only_;  // null: as the field was bound

    int bind(field_spec s, field_kind kind, field_binding<Rec> b)
    {
        s.kind = kind;
        bindings_.push_back(std::move(b));
        read_only_.emplace_back();
        return add(s);
    }
    void show_value(int i, const field_binding<Rec> &b, const Rec &rec)
    {
        const long v = b.get(rec);
        if (v < 0 && spec(i).kind == field_kind::pick)
            put_text(i, b.text ? b.text(rec) : std::string());
        else
            put_value(i, v);
    }
};
