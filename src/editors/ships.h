// The ship editor: one X-COM craft at a time in a paging form, with its
// fuel and damage beside their percentages of the type's capacities, type,
// readiness, both weapons and their ammunition, and for reading only the
// crew, the platforms on board and the home base. Alt-I edits the cargo.
#pragma once

class record_store;

// Runs the editor over the X-COM craft (and the free slots while unused
// records are shown); returns the form's last result, or 0 when there is
// no craft to show.
int edit_ships(record_store &s);
