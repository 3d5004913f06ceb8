// The window operations of the core on the real controls.
#include "directory/state/window_ops.h"

#include <iterator>
#include <vector>
#include <windows.h>
#include <commctrl.h>
#include "system/wide_text.h"
#include "window/find_dialog.h"
#include "window/main_window.h"
#include "window/layout.h"
#include "window/list_item_text.h"
#include "window/list_selection.h"
#include "window/startup_trace.h"
#include "window/window_sizing.h"

namespace {
// What a character stands for that Windows-1252 cannot hold: the field
// separator, which the core never takes over into an entry.
constexpr char kRefusedCharacter = ';';

HWND List() { return TheMainWindow().list; }

void SetCell(int row, int column, const std::string& text) {
  SendItemText(List(), ItemText::Set, row, column, text);
}
}  // namespace

void AddListRow(const std::string& text) {
  const int64_t begin = TraceClock();
  size_t end = text.find('\n');
  std::wstring first = Widen(text.substr(0, end));
  LVITEMW item = {};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = ListRowCount();
  item.pszText = first.data();
  int row = static_cast<int>(SendMessageW(List(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  if (row < 0) return;
  for (int column = 1; end != std::string::npos; ++column) {
    size_t start = end + 1;
    end = text.find('\n', start);
    SetCell(row, column, text.substr(start, end == std::string::npos ? end : end - start));
  }
  TraceAddSince("load_and_rows.of_which_adding_rows", begin);
}

void SetListCell(int row, int column, const std::string& text) {
  if (row < 0 || row >= ListRowCount()) return;
  SetCell(row, column, text);
}

void SelectListRow(int row) {
  if (row == kNoListRow) {
    // Item -1 with state 0 takes the selection and focus mark off every row.
    SelectListRowQuietly(List(), -1, 0);
    return;
  }
  if (row < 0 || row >= ListRowCount()) return;
  SelectListRowQuietly(List(), row, LVIS_SELECTED | LVIS_FOCUSED);
}

int ListRowCount() { return static_cast<int>(SendMessageW(List(), LVM_GETITEMCOUNT, 0, 0)); }

bool IsRowSelected(int row) {
  return (SendMessageW(List(), LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

std::string GetFieldText(int id) {
  HWND field = ControlWindow(id);
  if (!field) return {};
  int length = GetWindowTextLengthW(field);
  std::vector<wchar_t> buffer(length + 1);
  int got = GetWindowTextW(field, buffer.data(), length + 1);
  // A pasted character the file cannot hold reads as the field separator,
  // which the core never takes over.
  return NarrowReplacing(std::wstring(buffer.data(), got > 0 ? got : 0), kRefusedCharacter);
}

void SetFieldText(int id, const std::string& text) {
  HWND field = ControlWindow(id);
  if (field) SetWindowTextW(field, Widen(text).c_str());
}

void EnableButton(int id, bool enabled) {
  SendMessageW(TheMainWindow().toolbar, TB_ENABLEBUTTON, id, MAKELPARAM(enabled ? TRUE : FALSE, 0));
}

void SetStatusText(const std::string& text) {
  // A leading TAB centres the text in its part.
  std::wstring centred = L"\t" + Widen(text);
  SendMessageW(TheMainWindow().statusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(centred.c_str()));
}

namespace {
void SetStatusPart(int part, const std::wstring& text) {
  HWND bar = TheMainWindow().statusBar;
  // Asked every turn: a message only when the text changes, so the bar
  // does not repaint after each keystroke.
  wchar_t shown[256] = {};
  if (LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, part, 0)) < std::size(shown)) {
    SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(shown));
    if (text == shown) return;
  }
  SendMessageW(bar, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(text.c_str()));
}
}  // namespace

void SetStatusNote(const std::vector<std::string>& pieces) {
  std::wstring line;
  for (const std::string& piece : pieces) line += (line.empty() ? L"" : L" \u2192 ") + Widen(piece);
  SetStatusPart(layout::kNotePart, line);
}

void SetModifiedMark(const std::string& text) {
  // Centred, as the path is.
  SetStatusPart(layout::kModifiedPart, text.empty() ? std::wstring() : L"\t" + Widen(text));
}

void ClearList() { SendMessageW(List(), LVM_DELETEALLITEMS, 0, 0); }

void ShowListRow(int row) { SendMessageW(List(), LVM_ENSUREVISIBLE, row, FALSE); }

std::string DroppedFilePath() { return TheMainWindow().droppedFile; }

void OpenFindDialog() { OpenFindDialogOver(TheMainWindow().window); }

void RequestClose() { PostMessageW(TheMainWindow().window, WM_CLOSE, 0, 0); }

void SetFieldInput(FieldInput input) {
  const BOOL readOnly = input == FieldInput::ReadOnly;
  for (int id : {kNumberField, kNameField}) {
    HWND field = ControlWindow(id);
    if (!field) continue;
    // Asked every time an entry is shown: a message only when it changes.
    const bool now = (GetWindowLongW(field, GWL_STYLE) & ES_READONLY) != 0;
    if (now != (readOnly != FALSE)) SendMessageW(field, EM_SETREADONLY, readOnly, 0);
  }
}

void ForgetFieldUndo() {
  for (int id : {kNumberField, kNameField})
    if (HWND field = ControlWindow(id)) SendMessageW(field, EM_EMPTYUNDOBUFFER, 0, 0);
}

void FocusList() { FocusControl(List()); }

void FocusField(int id) {
  HWND field = ControlWindow(id);
  if (!field) return;
  FocusControl(field);
  SendMessageW(field, EM_SETSEL, 0, -1);
}

namespace {
// Keys and clicks that waited in the queue while the list was refilled were
// meant for the rows the user saw then.
void DropQueuedInput() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  while (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
}
}  // namespace

void FillList(ListFilling step) {
  MainWindow& w = TheMainWindow();
  const bool begin = step == ListFilling::Begin;
  w.fillingList = begin;
  SetListDrawing(begin ? ListDrawing::Suspended : ListDrawing::Resumed);
  if (begin) return;
  // The rows now need the vertical scroll bar: the names' column gives it room.
  FitLastColumn(w.list, w.dpi);
  DropQueuedInput();
  TraceRowsFilled();
}
