// The command table: what each command id runs.
#pragma once
#include "directory/command_ids.h"
#include "directory/program_state.h"

// Runs the row of the command table for id; an id without a row, or a
// guarded shortcut whose command is unavailable, does nothing.
void RunCommand(ProgramState& state, int commandId);
// Whether the command can act now, from the state and the fields: the one
// answer for its button, its menu item and its key.
bool CommandAvailable(const ProgramState& state, int commandId);
