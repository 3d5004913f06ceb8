/*
 * Decides whether clearing can act on the list's choice, and clears it. With at most one entry
 * chosen, both functions use the single-entry path; with several, they walk the chosen slots.
 */
#include "directory/editing/choice.h"

#include "directory/editing/editing.h"
#include "directory/editing/field_typing.h"
#include "directory/state/entry_view.h"
#include "directory/editing/number_check.h"
#include "directory/state/window_ops.h"

bool ChoiceClearable(const ProgramState& state) {
  // With one or no entry chosen, the current slot must have a row and both fields must hold text.
  if (!SeveralChosen()) return SlotHasRow(state.currentSlot) && FieldsFilled();
  for (int slot : ChosenSlots()) {
    const DialEntry& entry = state.table.slots[slot];
    if (!entry.number.empty() || !entry.name.empty()) return true;
  }
  return false;
}

void ClearChosenEntries(ProgramState& state) {
  if (!SeveralChosen()) return ClearEntry(state);
  for (int slot : ChosenSlots()) {
    DialEntry& entry = state.table.slots[slot];
    // Entries that are already empty are skipped before MayClear and are not redrawn.
    if (entry.number.empty() && entry.name.empty()) continue;
    // A refused slot keeps its contents; the loop goes on with the remaining chosen slots.
    if (!MayClear(state, slot)) continue;
    entry.number.clear();
    entry.name.clear();
    ShowEntryCells(state, slot);
  }
}

void ChooseAllEntries(ProgramState& state) {
  if (ListRowCount() == 0) return;
  SelectAllListRows();
  SelectCurrentSlot(state);
}
