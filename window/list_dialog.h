// Dialogs of our own that show a list: a summary line, the list, buttons.
// Their controls are placed in dialog units when the dialog starts, so the
// dialog font scales them with the system's.
#pragma once
#include <windows.h>
#include <cstddef>
#include <string>

struct DialogPlace {
  int x, y, width, height;  // dialog units
};

struct DialogColumn {
  const char* title;
  int width;  // dialog units; the last column takes what the others leave
};

// A control of the dialog at place, in the dialog's font.
HWND AddDialogControl(HWND dialog, const wchar_t* windowClass, const std::wstring& text, DWORD style,
                      DWORD exStyle, const DialogPlace& place, int id);
// The summary above the list: it answers to the id a message box gives its
// text, so that what reads a box's text reads it too.
void AddDialogSummary(HWND dialog, const std::string& text, const DialogPlace& place);
// A report list with grid lines and whole rows selected, with its columns;
// extraStyle adds to its style (LVS_OWNERDATA for a virtual list).
HWND AddDialogList(HWND dialog, const DialogPlace& place, int id, const DialogColumn* columns, size_t count,
                   DWORD extraStyle = 0);
// A cell's text; the first column's cell adds the row.
void SetDialogCell(HWND list, int row, int column, const std::string& text);
void SetDialogCellWide(HWND list, int row, int column, std::wstring text);
// After the rows: the last column takes the room the others leave, so the
// list never scrolls sideways.
void FitListToDialog(HWND dialog, HWND list);
// Fills a new dialog from its input; FALSE when it set the focus itself.
using FillDialog = BOOL (*)(HWND dialog, const void* input);
// A notification from a control of the dialog; true when it answered it
// with result (the dialog's DWLP_MSGRESULT).
using NotifyDialog = bool (*)(HWND dialog, const NMHDR& header, const void* input, LRESULT& result);
// Any other message of the dialog (WM_SIZE, WM_COMMAND of its own
// controls ...); true when it handled it.
using HandleDialogMessage = bool (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, const void* input);
// What a list dialog adds to the plain one.
struct ListDialogKind {
  NotifyDialog notify = nullptr;
  HandleDialogMessage handle = nullptr;
  DWORD extraStyle = 0;  // WS_THICKFRAME | WS_MAXIMIZEBOX for one the user can size
};
// Runs a modal dialog of width and height over owner, filled by fill from
// input, its controls' notifications to notify (if any); OK and Cancel
// (also Esc and the close box) end it. Returns the id it ended with.
INT_PTR RunListDialog(HWND owner, const std::string& title, short width, short height, FillDialog fill,
                      const void* input, NotifyDialog notify = nullptr);
INT_PTR RunListDialog(HWND owner, const std::string& title, short width, short height, FillDialog fill,
                      const void* input, const ListDialogKind& kind);
