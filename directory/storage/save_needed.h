// Whether a save would write anything: what Speichern's button, menu item
// and key all go by.
#pragma once
#include "directory/state/program_state.h"

// The file on disk would change: unsaved changes, the file gone since it
// was loaded or saved (the table is then the only place its entries are),
// or the file's bytes not the ones a save writes (another editor's line
// ends, lines the load could not take). Typing in the fields is the
// command table's to add.
bool SaveWouldWrite(const ProgramState& state);
