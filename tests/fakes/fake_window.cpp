#include "tests/fakes/fake_window.h"

#include <utility>
#include "directory/commands/key_table.h"
#include "directory/state/window_ops.h"
#include "text/windows1252.h"

FakeWindow& TheFakeWindow() {
  static FakeWindow window;
  return window;
}

void ResetFakeWindow() {
  FakeWindow& w = TheFakeWindow();
  w = FakeWindow{};
  for (const KeyRow& row : KeyRows())
    if (row.buttonWords) w.buttonEnabled[row.commandId] = true;
}

void FakeWindowRows(const std::vector<std::array<std::string, 3>>& rows) {
  TheFakeWindow().rows = rows;
}

void AddListRow(const std::string& text) {
  std::array<std::string, 3> row;
  size_t start = 0;
  for (size_t column = 0; column < row.size(); ++column) {
    size_t end = text.find('\n', start);
    row[column] = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  TheFakeWindow().rows.push_back(row);
}

void SetListCell(int row, int column, const std::string& text) {
  FakeWindow& w = TheFakeWindow();
  if (row < 0 || row >= static_cast<int>(w.rows.size()) || column < 0 || column > 2) return;
  w.rows[row][column] = text;
}

void SelectListRow(int row) {
  FakeWindow& w = TheFakeWindow();
  if (row != kNoListRow && (row < 0 || row >= static_cast<int>(w.rows.size()))) return;
  w.selectedRow = row;
  w.alsoSelected.clear();
}

int ListRowCount() { return static_cast<int>(TheFakeWindow().rows.size()); }

bool IsRowSelected(int row) {
  const FakeWindow& w = TheFakeWindow();
  return row >= 0 && (w.selectedRow == row || w.alsoSelected.count(row) == 1);
}

std::vector<int> SelectedListRows() {
  std::vector<int> rows;
  for (int row = 0; row < ListRowCount(); ++row)
    if (IsRowSelected(row)) rows.push_back(row);
  return rows;
}

void SelectAllListRows() {
  FakeWindow& w = TheFakeWindow();
  for (int row = 0; row < ListRowCount(); ++row)
    if (row != w.selectedRow) w.alsoSelected.insert(row);
}

std::string GetFieldText(int id) { return TheFakeWindow().fields[id]; }

void SetFieldText(int id, const std::string& text) {
  // As an edit control's, the undo forgets what was typed before.
  TheFakeWindow().fields[id] = text;
  TheFakeWindow().fieldUndo.erase(id);
}

void EnableButton(int id, bool enabled) { TheFakeWindow().buttonEnabled[id] = enabled; }

void SetStatusText(const std::string& text) { TheFakeWindow().statusText = text; }
void SetStatusNote(const std::vector<std::string>& pieces) {
  std::string joined;
  for (const std::string& piece : pieces) joined += (joined.empty() ? "" : " -> ") + piece;
  TheFakeWindow().statusNote = joined;
}
void SetModifiedMark(const std::string& text) { TheFakeWindow().modifiedMark = text; }

void ClearList() {
  FakeWindow& w = TheFakeWindow();
  w.rows.clear();
  w.selectedRow = -1;
  w.alsoSelected.clear();
}

void ShowListRow(int row) { TheFakeWindow().shownRow = row; }

std::string DroppedFilePath() { return TheFakeWindow().droppedFile; }
RowDrop LastRowDrop() { return TheFakeWindow().rowDrop; }

void OpenFindDialog() { ++TheFakeWindow().findDialogOpened; }
void RequestClose() { ++TheFakeWindow().closeRequests; }

std::string FindDialogText() { return TheFakeWindow().findText; }

void SetFieldInput(FieldInput input) { TheFakeWindow().fieldsReadOnly = input == FieldInput::ReadOnly; }

void ForgetFieldUndo() {
  FakeWindow& w = TheFakeWindow();
  ++w.fieldUndoForgotten;
  w.fieldUndo.clear();
}

bool FieldCanUndoTyping() {
  const FakeWindow& w = TheFakeWindow();
  return (w.focus == kNumberField || w.focus == kNameField) && w.fieldUndo.count(w.focus);
}

void UndoFieldTyping() {
  FakeWindow& w = TheFakeWindow();
  if (!FieldCanUndoTyping()) return;
  // Taken back twice, the typing is there again, as in an edit control.
  std::swap(w.fields[w.focus], w.fieldUndo[w.focus]);
}

int RowMenuRow() { return TheFakeWindow().rowMenuRow; }
void OpenRowMenu() { ++TheFakeWindow().rowMenusOpened; }

void FocusList() { TheFakeWindow().focus = kEntryList; }

void FocusField(int id) { TheFakeWindow().focus = id; }

void FillList(ListFilling step) {
  FakeWindow& w = TheFakeWindow();
  ++(step == ListFilling::Begin ? w.fillsBegun : w.fillsEnded);
}

bool PutClipboardText(const std::string& text) {
  FakeWindow& w = TheFakeWindow();
  if (w.clipboardRefuses) return false;
  w.clipboard = Utf8FromWindows1252(text);
  w.clipboardHoldsText = true;
  return true;
}

bool ClipboardHoldsText() { return TheFakeWindow().clipboardHoldsText; }

std::string ClipboardTextUtf8() {
  const FakeWindow& w = TheFakeWindow();
  return w.clipboardHoldsText ? w.clipboard : std::string();
}
