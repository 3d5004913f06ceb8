// The changes window on Win32: a modal dialog with a line saying what
// changed, a list of every code whose entry differs from the file (code,
// before, now, what happened), and OK; Esc closes it too.
#include <windows.h>
#include <commctrl.h>

#include <iterator>
#include "directory/changes/change_list.h"
#include "window/list_dialog.h"
#include "window/main_window.h"

namespace {
constexpr int kChangeListId = 100;

constexpr short kDialogWidth = 400;
constexpr short kDialogHeight = 230;
constexpr DialogPlace kSummaryPlace = {7, 7, 386, 18};
constexpr DialogPlace kListPlace = {7, 28, 386, 172};
constexpr DialogPlace kOkPlace = {331, 209, 62, 14};

constexpr DialogColumn kChangeColumns[] = {
    {"Kurzwahl", 36}, {"Vorher", 130}, {"Jetzt", 130}, {"\xC4nderung", 0},
};
constexpr int kColumnCount = static_cast<int>(std::size(kChangeColumns));

constexpr char kTitle[] = "\xC4nderungen seit dem Speichern";

BOOL FillChanges(HWND dialog, const void* input) {
  const ChangesView& view = *static_cast<const ChangesView*>(input);
  AddDialogSummary(dialog, view.summary, kSummaryPlace);
  HWND list = AddDialogList(dialog, kListPlace, kChangeListId, kChangeColumns, std::size(kChangeColumns));
  for (int r = 0; r < static_cast<int>(view.rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(view.rows[r].size()) && c < kColumnCount; ++c)
      SetDialogCell(list, r, c, view.rows[r][c]);
  FitListToDialog(dialog, list);
  HWND ok = AddDialogControl(dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, kOkPlace, IDOK);
  SetFocus(view.rows.empty() ? ok : list);
  if (!view.rows.empty()) {
    LVITEMW item = {};
    item.stateMask = item.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
  }
  return FALSE;  // the focus is set
}
}  // namespace

void ShowChangesWindow(const ChangesView& view) {
  // Over the window that is active: the main window, or the closing
  // question that offered it.
  HWND owner = GetActiveWindow();
  if (!owner) owner = TheMainWindow().window;
  RunListDialog(owner, kTitle, kDialogWidth, kDialogHeight, FillChanges, &view);
}
