// Undoing and redoing changes to the table one at a time. A change is made
// one step by the command table's dispatch (ChangeAsOneStep), which notes
// the table before it.
#pragma once
#include <optional>
#include "directory/state/program_state.h"

// At most this many changes are kept; the oldest go first.
constexpr int kUndoDepth = 256;

// The table and current slot before a change; a new change empties redo.
void RecordUndoStep(ProgramState& state, UndoStep before);
// The table and the current slot as they were before the last change (or,
// for redo, after the last change undone). Returns the table it replaced,
// for the caller to show what changed; none when there is nothing to undo
// or redo. The window is the caller's.
std::optional<DialTable> RestoreUndoStep(ProgramState& state);
std::optional<DialTable> RestoreRedoStep(ProgramState& state);
bool CanUndo(const ProgramState& state);
bool CanRedo(const ProgramState& state);
// The modified flag from the table and what the file on disk holds.
void UpdateModified(ProgramState& state);
// The table now is what the file on disk holds (after a load or a save).
void MarkSaved(ProgramState& state);
// What the file on disk holds is not the table (entries restored from a
// copy): saved is the file's own entries, none when they could not be read.
void MarkUnsaved(ProgramState& state, std::optional<DialTable> saved);
// A fresh history for a table just loaded.
void ForgetUndoSteps(ProgramState& state);
