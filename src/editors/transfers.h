// The transfers editor: the transfers under way, one line each, whose hours
// left (and an item transfer's quantity) the user may change, and which the
// user may make arrive at the game's next hour. Transfers are never made or
// removed here: the soldier, craft or alien on its way is marked in other
// files, which would be left wrong.
#pragma once

class record_store;

// Runs the editor: the list runner's result, or 0 when the game has no
// transfer file or no transfer under way (after saying so).
int edit_transfers(record_store &s);
