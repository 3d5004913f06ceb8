// Editing the entries. Every change goes to the table slot and to the list
// row of the same number together, so that row r keeps showing slot r.
#include "directory/editing/editing.h"

#include <optional>
#include <string>
#include <utility>

#include "directory/changes/change_note.h"
#include "directory/commands/command_ids.h"
#include "directory/editing/number_check.h"
#include "directory/editing/undo.h"
#include "directory/state/entry_view.h"
#include "directory/state/window_ops.h"
#include "text/text.h"

namespace {
// Pinned entries as seen by the availability of moving.
constexpr int kMoveBlockedAbove = 999;

// The slot a move from s in direction d lands in, or s when it is refused:
// the target must be a row, and a single step over a pinned entry must not
// land on another pinned entry or leave the list.
int MoveTarget(const ProgramState& state, int s, int d) {
  int t = s + d;
  if (!SlotHasRow(t)) return s;
  if (!IsPinned(state.table.slots[t])) return t;
  t += d;
  if (!SlotHasRow(t) || IsPinned(state.table.slots[t])) return s;
  return t;
}
}  // namespace

bool EntryMovable(const ProgramState& state) {
  if (!SlotHasRow(state.currentSlot)) return false;
  const DialEntry& entry = state.table.slots[state.currentSlot];
  return !entry.number.empty() && IndexValue(entry) <= kMoveBlockedAbove;
}

int SelectedListRow() {
  const int rows = ListRowCount();
  int r = 0;
  while (r < rows && !IsRowSelected(r)) ++r;
  return r < rows ? r : kNoSlot;
}

void SelectCurrentSlot(ProgramState& state) {
  state.currentSlot = SelectedListRow();
  ShowEntryFields(state, state.currentSlot);
}

int MoveEntry(ProgramState& state, int slot, int direction) {
  if (direction != -1 && direction != +1) return slot;
  if (!SlotHasRow(slot)) return slot;
  DialEntry& from = state.table.slots[slot];
  if (IsPinned(from) || from.number.empty()) return slot;
  int target = MoveTarget(state, slot, direction);
  if (target == slot || !MayMove(state, slot, target)) return slot;
  DialEntry& to = state.table.slots[target];
  std::swap(from.number, to.number);
  std::swap(from.name, to.name);
  ShowMovedEntry(state, slot, target);
  return target;
}

void ClearEntry(ProgramState& state) {
  int c = state.currentSlot;
  if (!SlotHasRow(c) || !MayClear(state, c)) return;
  DialEntry& entry = state.table.slots[c];
  entry.number.clear();
  entry.name.clear();
  ShowEntryCells(state, c);
  SetFieldText(kNumberField, "");
  SetFieldText(kNameField, "");
}

void ApplyEntry(ProgramState& state) {
  int c = state.currentSlot;
  if (!SlotHasRow(c)) return;
  std::string number = GetFieldText(kNumberField);
  std::string name = GetFieldText(kNameField);
  if (HoldsSeparator(number) || HoldsSeparator(name)) return;
  DialEntry& entry = state.table.slots[c];
  // Taken over, the typing is the entry's: Ctrl+Z now undoes the change.
  ForgetFieldUndo();
  if (SameText(entry.number, number) && SameText(entry.name, name)) return;
  if (!MayApplyNumber(state, c, number)) return;
  entry.number = number;
  entry.name = name;
  ShowEntryCells(state, c);
}

namespace {
bool ShowRestored(ProgramState& state, int commandId, const std::optional<DialTable>& replaced) {
  if (!replaced) return false;
  ShowChangedRows(*replaced, state.table);
  // A chain of moves may have carried the entry out of view.
  ShowChosenEntry(state);
  NoteChange(state, commandId, *replaced);
  return true;
}
}  // namespace

bool UndoLastChange(ProgramState& state) {
  return ShowRestored(state, kKeyUndo, RestoreUndoStep(state));
}

bool RedoLastChange(ProgramState& state) {
  return ShowRestored(state, kKeyRedo, RestoreRedoStep(state));
}
