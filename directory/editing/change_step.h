// A change to the table as one step of its history: whatever a command
// alters between its start and its end is undone by one Ctrl+Z.
#pragma once
#include "directory/state/program_state.h"

using ChangeFn = void (*)(ProgramState&);

// Runs change; when it left the table different, the table and current
// slot before it become one undo step, the modified flag follows the table
// and the change is noted for the user. True when the table changed.
bool ChangeAsOneStep(ProgramState& state, int commandId, ChangeFn change);
