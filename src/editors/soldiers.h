// The soldier editor: one soldier at a time in a paging form, with the
// commands to maximise, randomise and search.
#pragma once

class record_store;

// Runs the editor over the shown soldiers; returns the form's last result,
// or 0 when there is no soldier to show.
int edit_soldiers(record_store &s);
