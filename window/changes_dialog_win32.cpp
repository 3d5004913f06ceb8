// The changes window on Win32: a modal dialog with a line saying what
// changed, a list of every code whose entry differs from the file (code,
// before, now, what happened), and OK; Esc closes it too. Built from an
// in-memory template, its controls laid out in dialog units.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>
#include "directory/change_list.h"
#include "directory/program_state.h"
#include "system/wide_text.h"
#include "window/display_scale.h"
#include "window/main_window.h"
#include "window/window_sizing.h"

namespace {
constexpr int kSummaryId = 0xFFFF;  // as a message box's text, for whatever reads boxes
constexpr int kChangeListId = 100;

struct Place {
  int x, y, width, height;  // dialog units
};
constexpr int kDialogWidth = 400;
constexpr int kDialogHeight = 230;
constexpr Place kSummaryPlace = {7, 7, 386, 18};
constexpr Place kListPlace = {7, 28, 386, 172};
constexpr Place kOkPlace = {331, 209, 62, 14};

struct ChangeColumn {
  const char* title;
  int width;  // dialog units; the last takes what is left
};
constexpr ChangeColumn kChangeColumns[] = {
    {"Kurzwahl", 36}, {"Vorher", 130}, {"Jetzt", 130}, {"\xC4nderung", 0},
};

constexpr wchar_t kFontName[] = L"MS Shell Dlg";
constexpr WORD kFontPoints = 8;
constexpr char kTitle[] = "\xC4nderungen seit dem Speichern";

std::vector<WORD> DialogTemplate() {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
  auto* head = reinterpret_cast<DLGTEMPLATE*>(words.data());
  head->style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  head->cx = kDialogWidth;
  head->cy = kDialogHeight;
  words.push_back(0);  // menu
  words.push_back(0);  // class
  for (wchar_t c : Widen(kTitle)) words.push_back(c);
  words.push_back(0);
  words.push_back(kFontPoints);
  for (const wchar_t* c = kFontName; *c; ++c) words.push_back(*c);
  words.push_back(0);
  return words;
}

RECT PixelsOf(HWND dialog, const Place& place) {
  RECT r = {place.x, place.y, place.x + place.width, place.y + place.height};
  MapDialogRect(dialog, &r);
  return r;
}

HWND AddControl(HWND dialog, const wchar_t* windowClass, const std::wstring& text, DWORD style, DWORD exStyle,
                const Place& place, int id) {
  const RECT r = PixelsOf(dialog, place);
  HWND control = CreateWindowExW(exStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
  return control;
}

void FillRows(HWND dialog, HWND list, const ChangesView& view) {
  for (int c = 0; c < static_cast<int>(std::size(kChangeColumns)); ++c) {
    std::wstring title = Widen(kChangeColumns[c].title);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = title.data();
    column.cx = PixelsOf(dialog, {0, 0, kChangeColumns[c].width, 0}).right;
    SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
  }
  for (int r = 0; r < static_cast<int>(view.rows.size()); ++r) {
    const std::vector<std::string>& cells = view.rows[r];
    for (int c = 0; c < static_cast<int>(cells.size()) && c < static_cast<int>(std::size(kChangeColumns)); ++c) {
      std::wstring text = Widen(cells[c]);
      LVITEMW item = {};
      item.mask = LVIF_TEXT;
      item.iItem = r;
      item.iSubItem = c;
      item.pszText = text.data();
      SendMessageW(list, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
  }
  FitLastColumn(list, WindowDpi(dialog));
}

BOOL OnInitDialog(HWND dialog, const ChangesView& view) {
  AddControl(dialog, L"STATIC", Widen(view.summary), SS_LEFT | SS_NOPREFIX, 0, kSummaryPlace, kSummaryId);
  HWND list = AddControl(dialog, WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                         WS_EX_CLIENTEDGE, kListPlace, kChangeListId);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  FillRows(dialog, list, view);
  HWND ok = AddControl(dialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, kOkPlace, IDOK);
  SetFocus(view.rows.empty() ? ok : list);
  if (!view.rows.empty()) {
    LVITEMW item = {};
    item.stateMask = item.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
  }
  return FALSE;  // the focus is set
}

INT_PTR CALLBACK ChangesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(dialog, *reinterpret_cast<const ChangesView*>(lParam));
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
}  // namespace

void ShowChangesWindow(const ChangesView& view) {
  const std::vector<WORD> words = DialogTemplate();
  // Over the window that is active: the main window, or the closing
  // question that offered it.
  HWND owner = GetActiveWindow();
  if (!owner) owner = TheMainWindow().window;
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()), owner,
                          ChangesProc, reinterpret_cast<LPARAM>(&view));
}
