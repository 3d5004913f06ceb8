// In-memory stand-in for the main window: what the core's window operations
// would have shown, open to inspection by the tests.
#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "directory/state/window_ops.h"

struct FakeWindow {
  std::vector<std::array<std::string, 3>> rows;
  int selectedRow = -1;
  // Rows selected besides selectedRow, as Shift or Ctrl with a click leaves
  // them; choosing one row drops them.
  std::set<int> alsoSelected;
  std::map<int, std::string> fields;  // by control id 1, 3, 5
  std::map<int, bool> buttonEnabled;  // by the command id of each toolbar button; all start enabled
  std::string statusText;
  std::string statusNote;    // its pieces joined by "->"
  std::string modifiedMark;
  int shownRow = -1;         // the row last scrolled into view
  std::string droppedFile;   // what DroppedFilePath answers
  RowDrop rowDrop;           // what LastRowDrop answers
  std::string findText;      // what FindDialogText answers
  int findDialogOpened = 0;  // how often OpenFindDialog was called
  bool fieldsReadOnly = false;
  int fieldUndoForgotten = 0;  // how often the fields forgot their own undo
  // What the field's own undo brings back, by control id; the field with the
  // keyboard (focus) can take its typing back while it has an entry here.
  std::map<int, std::string> fieldUndo;
  int rowMenuRow = -1;         // what RowMenuRow answers
  int rowMenusOpened = 0;      // OpenRowMenu calls
  int focus = 0;               // the control id with the keyboard; 0: none yet
  int fillsBegun = 0;          // FillList(Begin) calls
  int fillsEnded = 0;
  int closeRequests = 0;       // RequestClose calls
  // The clipboard's text, in UTF-8 as Windows hands it out as Unicode.
  bool clipboardHoldsText = false;
  std::string clipboard;
  bool clipboardRefuses = false;  // another program holds it open
};

FakeWindow& TheFakeWindow();
// Empty list, empty fields, every toolbar button enabled.
void ResetFakeWindow();
// Fills the list with rows of (index, number, name), like a load would.
void FakeWindowRows(const std::vector<std::array<std::string, 3>>& rows);
