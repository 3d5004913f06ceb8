/*
 * A process-wide flag is raised only while LVM_SETITEMSTATE is sent, so change notifications it
 * triggers synchronously can ask ListSelectedByProgram whether the program caused them.
 */
#include "window/list_selection.h"

#include <commctrl.h>

namespace {
bool& Selecting() {
  static bool selecting = false;
  return selecting;
}
}  // namespace

void SelectListRowQuietly(HWND list, int row, UINT state) {
  LVITEMW item = {};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = state;
  Selecting() = true;
  SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  Selecting() = false;
}

bool ListSelectedByProgram() { return Selecting(); }
