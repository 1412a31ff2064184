/*
 * Tells used soldier slots from unused ones by rank, and by name only where the rank is -1.
 */
#include "gamedata/soldier.h"

template <bool Tftd>
int isvalid_soldier(const soldier_image<Tftd> *s)
{
    const int rank = s->rank();
    if (rank < soldier_rank_dead || rank > max_soldier_rank)
        return 0;
    if (rank != soldier_rank_dead)
        return 1;
    const std::string_view name = s->name();
    if (name.empty())
        return 0;
    for (const char c : name) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 32 || b > 126)
            return 0;
    }
    return 1;
}

// The template's body is visible only here, so both layouts are instantiated for callers in other
// files to link against.
template int isvalid_soldier(const soldier_image<true> *s);
template int isvalid_soldier(const soldier_image<false> *s);

int is_living_soldier(const soldier_rec *s) { return s->rank() != soldier_rank_dead && isvalid_soldier(s); }
