// The manufacture editor: for the base shown (Alt-B) every entry of
// PRODUCT.DAT in file order with the hours of the unit in hand, the
// engineers on it, the total to make and the units made. Space edits them,
// Alt-C cancels an entry as the game ends a job.
#pragma once

class record_store;

// Runs the list; its result as edit_list gives it, or list_unchanged when
// PRODUCT.DAT or BPROD.DAT cannot be used (a box says why).
int edit_production(record_store &s);
