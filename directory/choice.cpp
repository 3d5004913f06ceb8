/*
 * Extends clearing and choosing to the list's multiple selection. ChosenSlots keeps the selected
 * rows that SlotHasRow accepts. With more than one row selected, clearing checks and empties each
 * chosen entry. With one row or none, it falls back to the current slot and its fields.
 */
#include "directory/choice.h"

#include "directory/editing.h"
#include "directory/entry_view.h"
#include "directory/number_check.h"
#include "directory/window_ops.h"

std::vector<int> ChosenSlots() {
  std::vector<int> slots;
  for (int row : SelectedListRows())
    if (SlotHasRow(row)) slots.push_back(row);
  return slots;
}

bool SeveralChosen() { return SelectedListRows().size() > 1; }

bool ChoiceClearable(const ProgramState& state) {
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
    // Empty entries are skipped before MayClear, so it is asked only about entries that a clear
    // would change.
    if (entry.number.empty() && entry.name.empty()) continue;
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
