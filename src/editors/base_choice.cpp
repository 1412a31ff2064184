/*
 * Builds the pick list in one pass over the base records, writing text, slot and reference to
 * parallel arrays at the same position. The lookups then scan those arrays linearly and return the
 * first match. The list is a snapshot, so it has to be built again after bases or references
 * change.
 */
#include "editors/base_choice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "editors/navigate.h"
#include "gamedata/records.h"
#include "gamedata/store.h"
#include "gamedata/xref.h"

int16_t base_ref_of(record_store &s, int i)
{
    // Exact references are tried in record order, so the lowest record that resolves to i wins;
    // otherwise the inferred ones are searched, where -1 marks an unused entry.
    if (refs_are_exact(s)) {
        for (int16_t ref = 0; ref < loc_records; ref++)
            if (base_ref_index(s, ref) == i)
                return ref;
        return -1;
    }
    for (int16_t ref : s.refs.base_refs)
        if (ref != -1 && base_ref_index(s, ref) == i)
            return ref;
    return -1;
}

// Entry pos: the name, or, when an earlier entry already shows that text,
// the name cut to make room for the first " (n)" from 2 that makes it new.
void base_choices::set_text(int pos, std::string_view name)
{
    constexpr size_t name_width = base_name_size - 1;
    char *text = texts_[pos];
    char mark[16] = "";
    for (int n = 2;; n++) {
        const size_t mark_len = std::strlen(mark);
        // The mark always fits whole and the name gives way: " (2)" takes four characters, leaving
        // name_width - 4 for the name.
        const size_t keep = std::min(name.size(), name_width - mark_len);
        std::memcpy(text, name.data(), keep);
        std::memcpy(text + keep, mark, mark_len + 1);
        // Just the pos entries already listed are searched, so the entry being written cannot
        // match itself.
        if (get_picklist(list_, pos, text) < 0)
            break;
        std::snprintf(mark, sizeof mark, " (%d)", n);
    }
    list_[pos] = text;
}

void base_choices::build(record_store &s) { build(s, false); }

void base_choices::build_named(record_store &s) { build(s, true); }

void base_choices::build(record_store &s, bool named_only)
{
    count_ = 0;
    const std::span<base_rec> bases = s.records<base_rec>();
    for (int i = 0; i < int(bases.size()); i++) {
        if (!isvalid_base(bases[size_t(i)]))
            continue;
        const int16_t ref = base_ref_of(s, i);
        if (ref == -1 && !named_only)
            continue;
        set_text(count_, bases[size_t(i)].name());
        slots_[count_] = i;
        refs_[count_++] = ref;
    }
}

int base_choices::position_of_slot(int slot) const
{
    for (int pos = 0; pos < count_; pos++)
        if (slots_[pos] == slot)
            return pos;
    return -1;
}

int base_choices::position_of(int ref) const
{
    for (int pos = 0; pos < count_; pos++)
        if (refs_[pos] == ref)
            return pos;
    return -1;
}
