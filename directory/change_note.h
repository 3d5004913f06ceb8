// What the user is told after a change to the table: the status bar says
// what happened and that unsaved changes exist.
#pragma once
#include "directory/program_state.h"

// After the command commandId left the table different from before.
void NoteChange(ProgramState& state, int commandId, const DialTable& before);
