// The command table: what each command id runs, and what the dispatch does
// around it, so that no command has to remember it.
#pragma once
#include "directory/commands/command_ids.h"
#include "directory/state/program_state.h"

// Runs the row of the command table for id: the typing in the fields first
// taken over where the row says so (stopping when it cannot be), nothing at
// all while the command is unavailable, and a change to the table made one
// undo step. An id without a row does nothing. Keys, buttons, menus, drops
// and window messages all come through here.
void RunCommand(ProgramState& state, int commandId);
// Whether the command can act now, from the state and the fields: the one
// answer for its button, its menu item and its key.
bool CommandAvailable(const ProgramState& state, int commandId);
// Turn step: every toolbar button enabled exactly while its command is
// available.
void RefreshAvailability(ProgramState& state);
