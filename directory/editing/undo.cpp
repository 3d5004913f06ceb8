/*
 * Keeps two stacks of snapshots, each holding a table and the current slot: steps for undo and
 * redo for redo. Exchange pops a snapshot from one stack, pushes the present table onto the other,
 * and puts the snapshot in its place. After every restore the modified flag is recomputed against
 * savedTable, the copy of what the file on disk holds.
 */
#include "directory/editing/undo.h"

#include <utility>

void RecordUndoStep(ProgramState& state, UndoStep before) {
  UndoHistory& undo = state.undo;
  // A new change empties redo, since those snapshots lie on a line of changes that no longer leads
  // from the present table.
  undo.redo.clear();
  // At kUndoDepth (256) steps the oldest is dropped, so the 257th change pushes out the first.
  if (static_cast<int>(undo.steps.size()) >= kUndoDepth) undo.steps.pop_front();
  undo.steps.push_back(std::move(before));
}

namespace {
// Takes the last step of from as the table, and keeps the table it replaces
// as the last step of to.
template <typename From, typename To>
std::optional<DialTable> Exchange(ProgramState& state, From& from, To& to) {
  if (from.empty()) return std::nullopt;
  UndoStep step = std::move(from.back());
  from.pop_back();
  // The present table goes onto the opposite stack before it is replaced, so the reverse command
  // can come back to it.
  to.push_back({state.table, state.currentSlot});
  // std::exchange hands back the replaced table for the caller to compare with the new one.
  DialTable replaced = std::exchange(state.table, std::move(step.table));
  state.currentSlot = step.currentSlot;
  UpdateModified(state);
  return replaced;
}
}  // namespace

std::optional<DialTable> RestoreUndoStep(ProgramState& state) {
  return Exchange(state, state.undo.steps, state.undo.redo);
}

std::optional<DialTable> RestoreRedoStep(ProgramState& state) {
  return Exchange(state, state.undo.redo, state.undo.steps);
}

bool CanUndo(const ProgramState& state) { return !state.undo.steps.empty(); }
bool CanRedo(const ProgramState& state) { return !state.undo.redo.empty(); }

void UpdateModified(ProgramState& state) {
  // Without a saved copy the table always counts as modified.
  state.modified = !state.savedTable || state.table != *state.savedTable;
}

void MarkSaved(ProgramState& state) {
  state.savedTable = state.table;
  state.modified = false;
}

void MarkUnsaved(ProgramState& state, std::optional<DialTable> saved) {
  state.savedTable = std::move(saved);
  UpdateModified(state);
}

void ForgetUndoSteps(ProgramState& state) { state.undo = UndoHistory{}; }
