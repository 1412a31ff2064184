/*
 * Reads and changes the per-base production blocks. The accessors turn an entry into a byte
 * offset. Above them, the edits share one gate, entry_editable, which proves that the spans are
 * whole and the indexes usable. Each edit then checks its own value against the block, the product
 * entry or the base, and writes only after its last check, so a refused edit leaves the block
 * unchanged.
 */
#include "gamedata/production.h"

#include "gamedata/research.h"

bool is_product(int entry) { return entry >= 0 && entry < product_entries; }

// Hours are four bytes wide, so entry 3 starts 12 bytes into its array; the word arrays step by
// two.
int32_t bprod_block::hours(int entry) const { return is_product(entry) ? i32(bprod_hours_ofs + 4 * entry) : 0; }

void bprod_block::set_hours(int entry, int32_t hours)
{
    if (is_product(entry))
        set_i32(bprod_hours_ofs + 4 * entry, hours);
}

// The three word arrays.
static int word(const bprod_block &block, int array, int entry)
{
    // i16 sign-extends, so the mask brings the word back to 0 to 65535: a stored 0xFFFF reads as
    // 65535, not -1.
    return is_product(entry) ? block.i16(array + 2 * entry) & 0xFFFF : 0;
}

static void set_word(bprod_block &block, int array, int entry, int value)
{
    // Only the low 16 bits are stored, so the caller has to keep the value in range: 65536 would
    // be written as 0.
    if (is_product(entry) && word(block, array, entry) != value)
        block.set_i16(array + 2 * entry, value);
}

int bprod_block::engineers(int entry) const { return word(*this, bprod_engineers_ofs, entry); }
void bprod_block::set_engineers(int entry, int v) { set_word(*this, bprod_engineers_ofs, entry, v); }
int bprod_block::total(int entry) const { return word(*this, bprod_total_ofs, entry); }
void bprod_block::set_total(int entry, int v) { set_word(*this, bprod_total_ofs, entry, v); }
int bprod_block::made(int entry) const { return word(*this, bprod_made_ofs, entry); }
void bprod_block::set_made(int entry, int v) { set_word(*this, bprod_made_ofs, entry, v); }

// The hours alone decide; engineers or a total left on an entry do not make it running.
bool is_running(const bprod_block &block, int entry) { return block.hours(entry) != 0; }

int engineers_at_work(const bprod_block &block)
{
    // Sums the whole list without asking is_running, so engineers left on an idle entry also
    // reduce what set_production_engineers can hand out.
    int sum = 0;
    for (int e = 0; e < product_entries; ++e)
        sum += block.engineers(e);
    return sum;
}

// What every per-base edit of an entry needs; running also asks for the
// entry in production.
static tie_result entry_editable(std::span<const product_rec> entries, std::span<const bprod_block> blocks,
                                 std::span<const base_rec> bases, int base, int entry, bool running)
{
    // The span sizes come first because the callers index entries and blocks directly once the
    // gate returns done.
    if (entries.size() != size_t(product_entries))
        return tie_result::no_product_file;
    if (blocks.size() != size_t(bprod_blocks))
        return tie_result::no_bprod_file;
    // Must come before the lines below, which use entry and base as indexes without a further
    // check.
    if (!is_product(entry) || base < 0 || base >= int(bases.size()) || base >= bprod_blocks)
        return tie_result::out_of_range;
    if (edition::product[entry].unused)
        return tie_result::unused_entry;
    if (!isvalid_base(bases[base]))
        return tie_result::no_base;
    // The base slot also serves as the block number, which holds only while no free slot lies
    // below a used one.
    if (!blocks_follow_slots(bases))
        return tie_result::block_order_unknown;
    if (running && !is_running(blocks[base], entry))
        return tie_result::not_running;
    return tie_result::done;
}

tie_result set_production_total(std::span<const product_rec> entries, std::span<bprod_block> blocks,
                                std::span<const base_rec> bases, int base, int entry, int total)
{
    const tie_result gate = entry_editable(entries, blocks, bases, base, entry, false);
    if (gate != tie_result::done)
        return gate;
    bprod_block &block = blocks[base];
    // Read before the hours are written, since writing them makes the entry running. An entry
    // already in production skips the buildable test and keeps the hours of its unit in hand.
    const bool starting = !is_running(block, entry);
    if (starting && !entries[entry].buildable())
        return tie_result::not_buildable;
    if (total < 1 || total > max_units)
        return tie_result::out_of_range;
    // Also applies when starting, because an idle entry may still hold a made count: with 5 made,
    // a total of 5 is refused and 6 accepted.
    if (total <= block.made(entry))
        return tie_result::total_not_above_made;
    if (starting)
        block.set_hours(entry, entries[entry].hours());
    block.set_total(entry, total);
    return tie_result::done;
}

tie_result set_production_made(std::span<const product_rec> entries, std::span<bprod_block> blocks,
                               std::span<const base_rec> bases, int base, int entry, int made)
{
    const tie_result gate = entry_editable(entries, blocks, bases, base, entry, true);
    if (gate != tie_result::done)
        return gate;
    if (made < 0)
        return tie_result::out_of_range;
    // Equality is refused too, so at least one unit stays to be made: a total of 10 allows 0 to 9.
    if (made >= blocks[base].total(entry))
        return tie_result::total_not_above_made;
    blocks[base].set_made(entry, made);
    return tie_result::done;
}

tie_result set_production_hours(std::span<const product_rec> entries, std::span<bprod_block> blocks,
                                std::span<const base_rec> bases, int base, int entry, int hours)
{
    const tie_result gate = entry_editable(entries, blocks, bases, base, entry, true);
    if (gate != tie_result::done)
        return gate;
    // Zero would take the entry out of production, which is left to cancel_production; the upper
    // bound is one full unit's hours.
    if (hours < 1 || hours > entries[entry].hours())
        return tie_result::out_of_range;
    if (blocks[base].hours(entry) != hours)
        blocks[base].set_hours(entry, hours);
    return tie_result::done;
}

tie_result set_production_engineers(std::span<const product_rec> entries, std::span<bprod_block> blocks,
                                    std::span<const base_rec> bases, int base, int entry, int engineers)
{
    const tie_result gate = entry_editable(entries, blocks, bases, base, entry, true);
    if (gate != tie_result::done)
        return gate;
    bprod_block &block = blocks[base];
    if (engineers < 0)
        return tie_result::out_of_range;
    // The entry's own engineers are taken out of the sum, as the new number replaces them. With 50
    // at the base, 40 at work and 10 of those here, free is 50 - (40 - 10) = 20.
    const int free = bases[base].engineers() - (engineers_at_work(block) - block.engineers(entry));
    if (engineers > free)
        return tie_result::too_few_engineers;
    block.set_engineers(entry, engineers);
    return tie_result::done;
}

tie_result cancel_production(std::span<const product_rec> entries, std::span<bprod_block> blocks,
                             std::span<const base_rec> bases, int base, int entry)
{
    // Passes false for running, so an idle entry can be cancelled too, which releases engineers
    // still assigned to it.
    const tie_result gate = entry_editable(entries, blocks, bases, base, entry, false);
    if (gate != tie_result::done)
        return gate;
    bprod_block &block = blocks[base];
    if (block.hours(entry) != 0)
        block.set_hours(entry, 0);
    block.set_engineers(entry, 0);
    block.set_total(entry, 0);
    block.set_made(entry, 0);
    return tie_result::done;
}
