/*
 * Decides whether a row may start a drag, and carries out a drop through the same targeted move
 * that MoveEntryTo performs.
 */
#include "directory/editing/drag_move.h"

#include "directory/state/entry_view.h"
#include "directory/editing/move_to.h"
#include "directory/state/window_ops.h"

bool RowDraggable(const ProgramState& state, int row) {
  if (!SlotHasRow(row)) return false;
  const DialEntry& entry = state.table.slots[row];
  return !entry.number.empty() && !IsPinned(entry);
}

void MoveDraggedEntry(ProgramState& state) {
  const RowDrop drop = LastRowDrop();
  // An empty path means there is nothing to move, so MoveEntryTo is never called.
  if (MovePath(state, drop.from, drop.to).empty()) return;
  const int slot = MoveEntryTo(state, drop.from, drop.to);
  // Getting the starting slot back means the move was refused, so the current choice stays.
  if (slot == drop.from) return;
  state.currentSlot = slot;
  ShowChosenEntry(state);
}
