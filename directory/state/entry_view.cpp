/*
 * Pushes the entries of the state's table into the list rows and the three fields, row r showing
 * slot r. Cells change through SetListCell, the selection and scrolling through SelectListRow and
 * ShowListRow, so callers change the table first and then call these to show it.
 */
#include "directory/state/entry_view.h"

#include "directory/state/window_ops.h"

// Both checks are needed: a slot inside the table may still lie past the rows the list holds.
bool SlotHasRow(int slot) { return IsTableSlot(slot) && slot < ListRowCount(); }

int RowsOfTable() {
  const int rows = ListRowCount();
  // The smaller of the list's rows and kSlotCount.
  return rows < kSlotCount ? rows : kSlotCount;
}

void ShowEntryCells(const ProgramState& state, int slot) {
  const DialEntry& entry = state.table.slots[slot];
  SetListCell(slot, kNumberColumn, entry.number);
  SetListCell(slot, kNameColumn, entry.name);
}

void ShowChangedRows(const DialTable& before, const DialTable& now) {
  const int rows = ListRowCount();
  // The loop stops at the rows shown, and only cells that differ are set, the index column
  // included.
  for (int r = 0; r < rows && r < kSlotCount; ++r) {
    const DialEntry& a = before.slots[r];
    const DialEntry& b = now.slots[r];
    if (a.index != b.index) SetListCell(r, kIndexColumn, b.index);
    if (a.number != b.number) SetListCell(r, kNumberColumn, b.number);
    if (a.name != b.name) SetListCell(r, kNameColumn, b.name);
  }
}

void ShowEntryFields(const ProgramState& state, int slot) {
  const DialEntry none;
  const bool chosen = SlotHasRow(slot);
  // Without a chosen row a default entry fills the fields, so they show empty.
  const DialEntry& entry = chosen ? state.table.slots[slot] : none;
  SetFieldText(kIndexField, entry.index);
  SetFieldText(kNumberField, entry.number);
  SetFieldText(kNameField, entry.name);
  // After the texts are set, so Ctrl+Z in a field cannot bring back the previous entry's text.
  ForgetFieldUndo();
  SetFieldInput(chosen ? FieldInput::Editable : FieldInput::ReadOnly);
}

void ShowChosenEntry(const ProgramState& state) {
  SelectListRow(state.currentSlot);
  ShowListRow(state.currentSlot);
  ShowEntryFields(state, state.currentSlot);
}

void ChooseRow(ProgramState& state, int row) {
  state.currentSlot = row;
  ShowChosenEntry(state);
}

void ShowMovedEntry(const ProgramState& state, int from, int to) {
  // Only number and name are redrawn: the index cells stay, since an index belongs to its slot.
  ShowEntryCells(state, to);
  ShowEntryCells(state, from);
  SelectListRow(to);
  ShowListRow(to);
  // Only the index field is set; the number and name fields keep their text.
  SetFieldText(kIndexField, state.table.slots[to].index);
}
