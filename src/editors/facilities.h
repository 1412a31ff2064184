// The facility statistics editor: the cost, build time, upkeep, defence
// and accuracy of every facility type in one table.
#pragma once

class record_store;

// Runs the table; returns the form's result.
int edit_facils(record_store &s);
