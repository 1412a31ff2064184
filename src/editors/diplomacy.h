// The funding and diplomacy editor: every funding country's standing, its
// funding for the current month and last month's change, with their totals.
#pragma once

class record_store;

// Runs the table; returns the form's result, or 0 when the saved game's
// month names no funding word and nothing is shown.
int edit_diploms(record_store &s);
