// The research editor: every topic of RESEARCH.DAT in file order with its
// state and cost, and for the base shown (Alt-B) its days left and the
// scientists on it. Alt-A makes a topic available, Alt-R marks it
// researched as the game would have, Alt-N clears it; Space edits the
// days and the scientists.
#pragma once

class record_store;

// Runs the list; its result as edit_list gives it, or list_unchanged when
// the game's RESEARCH.DAT cannot be used (a box says why).
int edit_research(record_store &s);
