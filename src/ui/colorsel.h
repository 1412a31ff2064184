// A colour selection dialog: attribute bytes edited through an item list
// and foreground and background palettes. Part of the library, opened by
// neither program.
#pragma once

#include <cstdint>

struct windim;

// Result of dlg_color_sel for a dialog without items.
inline constexpr int COLOR_NO_ITEMS = -2;

// Edits count attribute bytes in a colour dialog at w's x0, y0: DLG_ESC
// after Esc (every byte restored), DLG_CHANGED when any changed,
// DLG_UNCHANGED otherwise, COLOR_NO_ITEMS for count 0, DLG_NOMEM out of
// memory, or the window's failure status.
int dlg_color_sel(windim *w, const char *const *names, uint8_t **attrs, int count);
