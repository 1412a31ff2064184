// What the research and manufacture editors share: whether a file they
// need can be used and why not, the check of the files' static bytes, the
// base whose blocks they show (Alt-B), the refusals of the ties in words,
// and the change flags of the files a command changed.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "editors/list_runner.h"
#include "gamedata/base.h"
#include "gamedata/tie_result.h"

class record_store;

// Why the game's file of index cannot be used (missing, or not holding
// the records of this edition's file); empty when it can.
std::string file_unusable(record_store &s, int file);
// The reason of the first of files that cannot be used; empty when all can.
std::string files_unusable(record_store &s, std::initializer_list<int> files);

// Why nothing may be changed: a file's static bytes disagree with this
// edition's lists (another release of the game); empty when they agree.
std::string static_bytes_disagree(record_store &s);
// Why the per-base columns are display-only: which block of PROJECT.DAT
// and BPROD.DAT is whose cannot be told; empty when it can.
std::string block_order_unknown(record_store &s);

// What may not be changed in an editor's files: nothing when their static
// bytes disagree with the edition's lists, the base's columns when the
// order of the blocks cannot be told (empty: no such limit).
struct edit_limits {
    std::string read_only;
    std::string block_order;
    // The mark the caption shows for them; empty for none.
    std::string caption_mark() const;
};
// The limits of the game's files, said in a box when there are any, as an
// editor opens.
edit_limits limits_on_opening(record_store &s);

// The words of a refusal, for the game s holds.
std::string refusal_text(record_store &s, tie_result r);
// Sounds the tone and shows why an edit was refused: false when r is done.
bool refused(record_store &s, tie_result r);
// Sounds the tone and shows text.
void refuse(const std::string &text);

// The base record in slot; an empty one where BASE.DAT holds no such slot.
base_rec base_in(record_store &s, int slot);
// The slot of the first base, 0 when there is none.
int first_base(record_store &s);
// Alt-B: the base chosen from a pick list of the bases; current when the
// list was left with Esc or there is no other base.
int choose_base(record_store &s, int current);
// Alt-B of a list whose base shown is base.
list_command base_command(record_store &s, int &base);
// The base in slot as the caption names it.
std::string base_caption_name(record_store &s, int slot);
// The caption of a list of the base in slot: its name, all of the staff
// named and how many of them are at work, and the limits' mark.
std::string staff_caption(record_store &s, int slot, const char *staff, int all, int busy, const edit_limits &limits);

// The staff the base in slot has at work on projects (none where the
// file of the projects is missing).
struct staff_at_work {
    int scientists;
    int engineers;
};
staff_at_work at_work(record_store &s, int slot);
// Why the base in slot may not hold these staff counts (fewer than it has
// at work); empty when it may.
std::string staff_refusal(record_store &s, int slot, int scientists, int engineers);

// The records of some files as they were: after a command, each file whose
// records differ from them is marked changed.
class records_before {
public:
    records_before(record_store &s, std::initializer_list<int> files);
    // Marks each file that changed; true when one did.
    bool mark_changes() const;

private:
    record_store &store_;
    std::vector<int> files_;
    std::vector<std::vector<unsigned char>> kept_;
};
