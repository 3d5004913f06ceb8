/*
 * Reads the list's selected rows; ChosenSlots keeps only rows with a slot, while SeveralChosen
 * counts every selected row.
 */
#include "directory/state/list_choice.h"

#include "directory/state/entry_view.h"
#include "directory/state/window_ops.h"

std::vector<int> ChosenSlots() {
  std::vector<int> slots;
  for (int row : SelectedListRows())
    if (SlotHasRow(row)) slots.push_back(row);
  return slots;
}

bool SeveralChosen() { return SelectedListRows().size() > 1; }
