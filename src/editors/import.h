// The soldier import of the TFTD edition: soldiers of a saved game of
// X-COM: UFO Defense, chosen in the file picker and marked in a list,
// revived into the free soldier slots of the game being edited. The UFO
// edition's build holds none of it.
#pragma once

#include <string>

class record_store;

// Runs the import, its file picker starting in ufo_folder (the UFO game's
// folder found on this machine; empty: none); 1 when at least one soldier
// was imported, else 0.
int import_soldiers(record_store &s, const std::string &ufo_folder);
