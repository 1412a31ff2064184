// The bases a soldier, a craft or an alien can be moved to, as the pick
// list of a form: every valid base that a reference names, in record
// order. Each entry's text is the base's name, made unique with " (2)",
// " (3)" ... where an earlier entry shows the same text, so that the chosen
// text alone tells which base was meant; the reference it stands for is
// found by its position.
#pragma once

#include <cstdint>
#include <string_view>

#include "gamedata/base.h"

class record_store;

class base_choices {
public:
    // Builds the list from the bases and references as they are now.
    void build(record_store &s);
    // Builds it from every named base, whether a reference names it or
    // not (ref_at is then -1): a list of slots rather than of references.
    void build_named(record_store &s);
    const char *const *list() const { return list_; }
    int count() const { return count_; }
    // The position of the entry that stands for ref, or -1.
    int position_of(int ref) const;
    // The reference entry pos stands for.
    int16_t ref_at(int pos) const { return refs_[pos]; }
    // The slot of bases entry pos stands for, and the entry of a slot
    // (-1 when the list does not hold it).
    int slot_at(int pos) const { return slots_[pos]; }
    int position_of_slot(int slot) const;

private:
    const char *list_[base_records] = {};
    char texts_[base_records][base_name_size] = {};
    int16_t refs_[base_records] = {};
    int slots_[base_records] = {};
    int count_ = 0;

    void set_text(int pos, std::string_view name);
    void build(record_store &s, bool named_only);
};

// The reference that names the base at index i of bases, or -1: the
// LOC.DAT record that locates it, or the soldiers' reference inferred for
// it.
int16_t base_ref_of(record_store &s, int i);
