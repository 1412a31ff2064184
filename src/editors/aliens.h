// The alien containment editor: one containment slot at a time in a paging
// form, with the alien's race, rank and the base it is held at.
#pragma once

class record_store;

// Runs the editor over the occupied slots (every slot while unused records
// are shown); returns the form's last result, or 0 when there is no slot
// to show.
int edit_astores(record_store &s);
