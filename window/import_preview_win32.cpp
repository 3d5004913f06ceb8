// The import preview on Win32: a modal dialog with what was read, a list of
// every row with the entry it goes into or why it is not taken, and the
// buttons "Übernehmen" and "Abbrechen". Built from an in-memory template so
// that it needs no resource; its controls are laid out in dialog units.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>
#include "directory/contact_import.h"
#include "directory/program_state.h"
#include "system/wide_text.h"
#include "window/display_scale.h"
#include "window/main_window.h"
#include "window/window_sizing.h"

namespace {
// The summary answers to the id a message box gives its text, so that what
// reads a box's text reads the summary too.
constexpr int kSummaryId = 0xFFFF;
constexpr int kRowListId = 100;

struct Place {
  int x, y, width, height;  // dialog units
};
constexpr int kDialogWidth = 470;
constexpr int kDialogHeight = 250;
// Four lines: the file, what was read, where the reading stopped, the counts.
constexpr Place kSummaryPlace = {7, 7, 456, 38};
constexpr Place kListPlace = {7, 48, 456, 174};
constexpr Place kConfirmPlace = {335, 229, 62, 14};
constexpr Place kCancelPlace = {401, 229, 62, 14};

struct RowColumn {
  const char* title;
  int width;  // dialog units
};
constexpr RowColumn kRowColumns[] = {
    {"Zeile", 24}, {"Kurzwahl", 38}, {"Rufnummer", 62}, {"Name", 90}, {"Ergebnis", 230},
};

constexpr wchar_t kConfirmText[] = L"\u00DC" L"bernehmen";
constexpr wchar_t kCancelText[] = L"Abbrechen";
constexpr wchar_t kFontName[] = L"MS Shell Dlg";
constexpr WORD kFontPoints = 8;

struct PreviewInput {
  const ImportPreview* preview;
  const std::string* summary;
  const DialTable* table;
};

// DLGTEMPLATE, then no menu, the standard class, the title and the font;
// WORD-aligned as the template wants.
std::vector<WORD> DialogTemplate() {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
  auto* head = reinterpret_cast<DLGTEMPLATE*>(words.data());
  head->style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  head->cdit = 0;
  head->cx = kDialogWidth;
  head->cy = kDialogHeight;
  words.push_back(0);  // menu
  words.push_back(0);  // class
  for (wchar_t c : Widen(kWindowTitle)) words.push_back(c);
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

HWND AddControl(HWND dialog, const wchar_t* windowClass, const wchar_t* text, DWORD style, DWORD exStyle,
                const Place& place, int id) {
  const RECT r = PixelsOf(dialog, place);
  HWND control = CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
  return control;
}

void SetCell(HWND list, int row, int column, const std::string& text) {
  std::wstring wide = Widen(text);
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

void FillRows(HWND dialog, HWND list, const PreviewInput& input) {
  for (int c = 0; c < static_cast<int>(std::size(kRowColumns)); ++c) {
    std::wstring title = Widen(kRowColumns[c].title);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = title.data();
    column.cx = PixelsOf(dialog, {0, 0, kRowColumns[c].width, 0}).right;
    SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
  }
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  const std::vector<ContactRow>& rows = input.preview->rows;
  SendMessageW(list, LVM_SETITEMCOUNT, rows.size(), 0);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const ContactRow& row = rows[r];
    std::wstring line = std::to_wstring(row.line);
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = line.data();
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    if (row.verdict == ContactVerdict::Taken) SetCell(list, r, 1, input.table->slots[row.slot].index);
    SetCell(list, r, 2, row.number);
    SetCell(list, r, 3, row.name);
    SetCell(list, r, 4, VerdictText(*input.table, row));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  // The result takes the room the other columns leave: the list never
  // scrolls sideways, and a text too long for it ends in "...".
  FitLastColumn(list, WindowDpi(dialog));
}

BOOL OnInitDialog(HWND dialog, const PreviewInput& input) {
  AddControl(dialog, L"STATIC", Widen(*input.summary).c_str(), SS_LEFT | SS_NOPREFIX, 0, kSummaryPlace, kSummaryId);
  HWND list = AddControl(dialog, WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                         WS_EX_CLIENTEDGE, kListPlace, kRowListId);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  FillRows(dialog, list, input);
  const bool anyTaken = input.preview->taken > 0;
  HWND confirm = AddControl(dialog, L"BUTTON", kConfirmText, WS_TABSTOP | (anyTaken ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                            0, kConfirmPlace, IDOK);
  HWND cancel = AddControl(dialog, L"BUTTON", kCancelText, WS_TABSTOP | (anyTaken ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON),
                           0, kCancelPlace, IDCANCEL);
  // Nothing to take over: only going back is offered.
  EnableWindow(confirm, anyTaken);
  SendMessageW(dialog, DM_SETDEFID, anyTaken ? IDOK : IDCANCEL, 0);
  SetFocus(anyTaken ? confirm : cancel);
  return FALSE;  // the focus is set
}

INT_PTR CALLBACK PreviewProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(dialog, *reinterpret_cast<const PreviewInput*>(lParam));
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

bool ShowImportPreview(const ImportPreview& preview, const std::string& summary, const DialTable& table) {
  const PreviewInput input = {&preview, &summary, &table};
  const std::vector<WORD> words = DialogTemplate();
  const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                                 reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
                                                 TheMainWindow().window, PreviewProc,
                                                 reinterpret_cast<LPARAM>(&input));
  return answer == IDOK;
}
