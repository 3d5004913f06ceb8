/*
 * Searches the entries for a text in their number or name, starting after the current slot and
 * wrapping around; FindNext takes the text from the find dialog, then chooses the hit or says
 * there is none.
 */
#include "directory/finding/finding.h"

#include "directory/state/dialogs.h"
#include "directory/editing/editing.h"
#include "directory/state/entry_view.h"
#include "directory/state/window_ops.h"
#include "text/find_match.h"
#include "text/text.h"

int FindRow(const ProgramState& state, const std::string& text) {
  const int rows = ListRowCount();
  if (rows <= 0) return -1;
  // Example with 200 rows: a current slot of 199 gives start 200, and the first row tried is 0; no
  // current slot (-1) gives start 0. The current slot itself is tried last.
  const int start = state.currentSlot + 1;
  for (int i = 0; i < rows; ++i) {
    const int row = (start + i) % rows;
    // List rows that are no table slot are skipped.
    if (!IsTableSlot(row)) continue;
    const DialEntry& entry = state.table.slots[row];
    if (ContainsFolded(entry.number, text) || ContainsFolded(entry.name, text)) return row;
  }
  return -1;
}

std::string NotFoundText(const std::string& text) {
  return Quoted(text) + " wurde nicht gefunden.";
}

void OpenFind(ProgramState&) { OpenFindDialog(); }

void FindNext(ProgramState& state) {
  const std::string text = FindDialogText();
  // Without a text yet, the dialog opens instead of a search.
  if (text.empty()) return OpenFindDialog();
  const int row = FindRow(state, text);
  if (row < 0) {
    ShowMessage(kWindowTitle, NotFoundText(text), kMbIconInformation);
    return;
  }
  ChooseRow(state, row);
  FocusList();
}
