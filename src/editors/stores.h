// The stores editor: the counts of one base (every inventory item, then
// the scientists and the engineers) or the cargo of one ship, in two
// columns of numbered entries on a full-screen window, paged with PgUp and
// PgDn. Alt-M sets the highlighted count to its maximum, Alt-X every count.
#pragma once

class record_store;
struct base_rec;
struct craft_rec;

// Edits the record in place (a record of bases or ships). Enter after a
// change marks its file changed and gives 1; Enter without one gives 0;
// Esc puts the record and the file's change flag back and gives -1. 0 as
// well when the window cannot be opened.
int edit_stores(record_store &s, base_rec &base);
int edit_stores(record_store &s, craft_rec &ship);
