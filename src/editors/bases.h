// The base layout editor: one base at a time, its 6 x 6 facility grid
// beside the list of facility types. Facilities are placed finished (the
// decoder one day short), the 2 x 2 facility always whole; Alt-N renames
// the base, Alt-C copies it with its stores over one or every other base,
// Alt-I opens its stores; PgUp and PgDn page through the bases.
#pragma once

#include <string>
#include <string_view>

class record_store;

// Runs the editor over the shown bases: 1 or 0 after Enter (with or
// without a change in this call), -1 after Esc, which puts every base and
// the change flag of BASE.DAT back; 0 when there is no base to show.
int edit_bases(record_store &s);

// The name of a copy of the base named name: the name without its
// numeric suffix ("-n" at its end), cut so that the result keeps within
// 15 characters, then "-" and the number. With *counter 0 the number is
// the suffix's plus 1 (1 without a suffix), else *counter plus 1; it is
// kept in *counter for the next copy.
std::string make_copy_name(std::string_view name, int *counter);
