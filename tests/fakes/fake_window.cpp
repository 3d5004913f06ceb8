/*
 * Backs the core's window operations with one FakeWindow for the whole process. List rows,
 * selection, fields, buttons and status texts are stored as plain values. The remaining operations
 * either answer from fields a test sets or count how often they were called. ResetFakeWindow has
 * to run between tests.
 */
#include "tests/fakes/fake_window.h"

#include "directory/state/window_ops.h"

FakeWindow& TheFakeWindow() {
  static FakeWindow window;
  return window;
}

void ResetFakeWindow() {
  FakeWindow& w = TheFakeWindow();
  w = FakeWindow{};
  // Ids 0 to 5 are set to true explicitly; any other id starts absent from the map.
  for (int id = 0; id <= 5; ++id) w.buttonEnabled[id] = true;
}

void FakeWindowRows(const std::vector<std::array<std::string, 3>>& rows) {
  TheFakeWindow().rows = rows;
}

// Splits text at line breaks into up to three columns: "7\n555\nMeier" gives index, number and
// name. Missing columns stay empty, and text after a third break is dropped.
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
  // Cells out of range are ignored without notice.
  if (row < 0 || row >= static_cast<int>(w.rows.size()) || column < 0 || column > 2) return;
  w.rows[row][column] = text;
}

void SelectListRow(int row) {
  FakeWindow& w = TheFakeWindow();
  // Only kNoListRow or an existing row is taken; anything else leaves the selection as it was.
  if (row == kNoListRow || (row >= 0 && row < static_cast<int>(w.rows.size()))) w.selectedRow = row;
}

int ListRowCount() { return static_cast<int>(TheFakeWindow().rows.size()); }

bool IsRowSelected(int row) { return row >= 0 && TheFakeWindow().selectedRow == row; }

std::string GetFieldText(int id) { return TheFakeWindow().fields[id]; }

void SetFieldText(int id, const std::string& text) { TheFakeWindow().fields[id] = text; }

void EnableButton(int id, bool enabled) { TheFakeWindow().buttonEnabled[id] = enabled; }

void SetStatusText(const std::string& text) { TheFakeWindow().statusText = text; }
void SetStatusNote(const std::vector<std::string>& pieces) {
  std::string joined;
  // Pieces are joined with " -> ", so {"A", "B"} gives "A -> B".
  for (const std::string& piece : pieces) joined += (joined.empty() ? "" : " -> ") + piece;
  TheFakeWindow().statusNote = joined;
}
void SetModifiedMark(const std::string& text) { TheFakeWindow().modifiedMark = text; }

void ClearList() {
  FakeWindow& w = TheFakeWindow();
  w.rows.clear();
  w.selectedRow = -1;
}

void ShowListRow(int row) { TheFakeWindow().shownRow = row; }

std::string DroppedFilePath() { return TheFakeWindow().droppedFile; }

void OpenFindDialog() { ++TheFakeWindow().findDialogOpened; }
void RequestClose() { ++TheFakeWindow().closeRequests; }

std::string FindDialogText() { return TheFakeWindow().findText; }

void SetFieldInput(FieldInput input) { TheFakeWindow().fieldsReadOnly = input == FieldInput::ReadOnly; }

void ForgetFieldUndo() { ++TheFakeWindow().fieldUndoForgotten; }

void FocusList() { TheFakeWindow().focus = kEntryList; }

void FocusField(int id) { TheFakeWindow().focus = id; }

void FillList(ListFilling step) {
  FakeWindow& w = TheFakeWindow();
  ++(step == ListFilling::Begin ? w.fillsBegun : w.fillsEnded);
}
