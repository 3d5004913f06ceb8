/*
 * Keeps up to kUndoDepth earlier tables with their current slot. savedDepth is the step count at
 * the last save, or -1 once no undo can reach it; undoing compares the depth with it to set the
 * modified flag.
 */
#include "directory/undo.h"

#include <utility>

namespace {
int Depth(const ProgramState& state) { return static_cast<int>(state.undo.steps.size()); }
}  // namespace

void RecordUndoStep(ProgramState& state) {
  UndoHistory& undo = state.undo;
  // A change after undoing past the saved state leads away from it for good.
  if (Depth(state) < undo.savedDepth) undo.savedDepth = -1;
  if (Depth(state) >= kUndoDepth) {
    undo.steps.pop_front();
    // With the oldest step gone, the saved state sits one step lower; from 0 it falls out as -1.
    if (undo.savedDepth >= 0) --undo.savedDepth;
  }
  undo.steps.push_back({state.table, state.currentSlot});
}

std::optional<DialTable> RestoreUndoStep(ProgramState& state) {
  UndoHistory& undo = state.undo;
  if (undo.steps.empty()) return std::nullopt;
  UndoStep step = std::move(undo.steps.back());
  undo.steps.pop_back();
  DialTable replaced = std::move(state.table);
  state.table = std::move(step.table);
  state.currentSlot = step.currentSlot;
  state.modified = Depth(state) != undo.savedDepth;
  return replaced;
}

void MarkSaved(ProgramState& state) { state.undo.savedDepth = Depth(state); }

void ForgetUndoSteps(ProgramState& state) { state.undo = UndoHistory{}; }
