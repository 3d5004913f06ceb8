/*
 * Builds modal list dialogs from an in-memory template and places their controls in dialog units.
 * RunListDialog packs fill, its input and the kind's hooks into a DialogStart on its own stack and
 * passes its address as the init parameter. The dialog procedure stores that address in DWLP_USER
 * and calls fill once. It then routes WM_NOTIFY to kind.notify and other messages to kind.handle.
 */
#include "window/list_dialog.h"

#include <commctrl.h>
#include <vector>
#include "system/wide_text.h"
#include "window/dialog_template.h"
#include "window/display_scale.h"
#include "window/window_sizing.h"
#include "window/list_item_text.h"

namespace {
constexpr int kSummaryId = 0xFFFF;

// Read back from DWLP_USER; it lives in RunListDialog's frame, which lasts because
// DialogBoxIndirectParamW returns only when the dialog ends.
struct DialogStart {
  FillDialog fill;
  const void* input;
  ListDialogKind kind;
};

const DialogStart* StartOf(HWND dialog) {
  return reinterpret_cast<const DialogStart*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// A dialog procedure's return only says whether a message was handled, so the hook's answer goes
// through DWLP_MSGRESULT; FALSE leaves default handling when there is no hook or it declines.
INT_PTR OnDialogNotify(HWND dialog, const NMHDR& header) {
  const DialogStart* start = StartOf(dialog);
  LRESULT result = 0;
  if (!start || !start->kind.notify || !start->kind.notify(dialog, header, start->input, result)) return FALSE;
  SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
  return TRUE;
}

// Messages before WM_INITDIALOG (WM_GETMINMAXINFO) find no start yet.
bool HandledByKind(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const DialogStart* start = StartOf(dialog);
  return start && start->kind.handle && start->kind.handle(dialog, message, wParam, lParam, start->input);
}

INT_PTR CALLBACK ListDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Kept first: filling the list already notifies.
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const DialogStart& start = *reinterpret_cast<const DialogStart*>(lParam);
      // fill's BOOL becomes the WM_INITDIALOG result: TRUE lets the system focus the first tab
      // stop.
      return start.fill(dialog, start.input);
    }
    case WM_NOTIFY:
      return OnDialogNotify(dialog, *reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
      // Only OK and Cancel end the dialog, with their id as its result; other commands go to the
      // kind's handle hook.
      if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return HandledByKind(dialog, message, wParam, lParam);
      EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    default:
      return HandledByKind(dialog, message, wParam, lParam);
  }
}

// MapDialogRect scales by the dialog's font; a lone width converts as {0, 0, width, 0}, whose
// right is the width in pixels.
RECT PixelsOf(HWND dialog, const DialogPlace& place) {
  RECT r = {place.x, place.y, place.x + place.width, place.y + place.height};
  MapDialogRect(dialog, &r);
  return r;
}
}  // namespace

HWND AddDialogControl(HWND dialog, const wchar_t* windowClass, const std::wstring& text, DWORD style,
                      DWORD exStyle, const DialogPlace& place, int id) {
  const RECT r = PixelsOf(dialog, place);
  HWND control = CreateWindowExW(exStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  // Without this the control keeps the system font, not the one its dialog units were measured in.
  SendMessageW(control, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
  return control;
}

void AddDialogSummary(HWND dialog, const std::string& text, const DialogPlace& place) {
  AddDialogControl(dialog, L"STATIC", Widen(text), SS_LEFT | SS_NOPREFIX, 0, place, kSummaryId);
}

HWND AddDialogList(HWND dialog, const DialogPlace& place, int id, const DialogColumn* columns, size_t count,
                   DWORD extraStyle) {
  HWND list = AddDialogControl(dialog, WC_LISTVIEWW, L"",
                               WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | extraStyle,
                               WS_EX_CLIENTEDGE, place, id);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (size_t c = 0; c < count; ++c) {
    std::wstring title = Widen(columns[c].title);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = title.data();
    column.cx = PixelsOf(dialog, {0, 0, columns[c].width, 0}).right;
    SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
  }
  return list;
}

void SetDialogCell(HWND list, int row, int column, const std::string& text) {
  // Column 0 inserts the row, so a row's first cell must be set before its others.
  SendItemText(list, column == 0 ? ItemText::Insert : ItemText::Set, row, column, text);
}

// Only sets, so the row must exist; taken by value because pszText needs a writable buffer.
void SetDialogCellWide(HWND list, int row, int column, std::wstring wide) {
  LVITEMW item = {};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void FitListToDialog(HWND dialog, HWND list) { FitLastColumn(list, WindowDpi(dialog)); }

INT_PTR RunListDialog(HWND owner, const std::string& title, short width, short height, FillDialog fill,
                      const void* input, NotifyDialog notify) {
  ListDialogKind kind;
  kind.notify = notify;
  return RunListDialog(owner, title, width, height, fill, input, kind);
}

INT_PTR RunListDialog(HWND owner, const std::string& title, short width, short height, FillDialog fill,
                      const void* input, const ListDialogKind& kind) {
  // words must outlive DialogBoxIndirectParamW, which reads the template from it.
  const std::vector<WORD> words = DialogTemplate(Widen(title).c_str(), width, height, nullptr, 0, kind.extraStyle);
  const DialogStart start = {fill, input, kind};
  return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()), owner,
                                 ListDialogProc, reinterpret_cast<LPARAM>(&start));
}
