/*
 * Snapshots the table and current slot, runs the change, and keeps the snapshot as one undo step
 * only when the table differs afterwards.
 */
#include "directory/editing/change_step.h"

#include <utility>

#include "directory/changes/change_note.h"
#include "directory/editing/undo.h"

bool ChangeAsOneStep(ProgramState& state, int commandId, ChangeFn change) {
  UndoStep before{state.table, state.currentSlot};
  change(state);
  // An unchanged table adds no undo step and leaves the modified flag alone.
  if (state.table == before.table) return false;
  RecordUndoStep(state, std::move(before));
  UpdateModified(state);
  NoteChange(state, commandId, state.undo.steps.back().table);
  return true;
}
