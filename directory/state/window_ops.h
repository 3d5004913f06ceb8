// What the core may read and change of the main window. Implemented by
// window/ on Win32 and by an in-memory stand-in in the tests.
#pragma once
#include <string>
#include <vector>

enum ControlId : int {
  kIndexField = 1,
  kNumberField = 3,
  kNameField = 5,
  kEntryList = 6,
  kToolbarId = -10000,
};

enum ListColumn : int { kIndexColumn = 0, kNumberColumn = 1, kNameColumn = 2 };

// Appends a row; text holds the cells separated by LF.
void AddListRow(const std::string& text);
// A row that does not exist is left alone.
void SetListCell(int row, int column, const std::string& text);
// Selects row with the focus mark; the list is not scrolled. kNoListRow
// leaves no row selected.
constexpr int kNoListRow = -1;
void SelectListRow(int row);
int ListRowCount();
bool IsRowSelected(int row);
// A character that Windows-1252 cannot hold (pasted in) reads as ';', so
// the field is never taken over.
std::string GetFieldText(int id);
void SetFieldText(int id, const std::string& text);
void EnableButton(int id, bool enabled);
// The status bar's first part: the speed-dial file's path.
void SetStatusText(const std::string& text);
// The status bar's line saying what the last change did: its pieces with an
// arrow (→) between them; empty pieces leave the part empty.
void SetStatusNote(const std::vector<std::string>& pieces);
// The status bar's last part: "Geändert" while unsaved changes exist, or
// empty.
void SetModifiedMark(const std::string& text);
// Empties the list for another file's rows; nothing stays selected.
void ClearList();
// Scrolls the list so that row is in view.
void ShowListRow(int row);
// Asks the window to close, as its X does: the loop then gets the close
// request, and the question whether to save comes as usual.
void RequestClose();
// Opens the modeless find dialog, or brings it to the front.
void OpenFindDialog();
// The text of the find dialog; empty before it was first used. A character
// that Windows-1252 cannot hold reads as ';', which no entry holds.
std::string FindDialogText();
// The number and name fields take typing only while an entry is chosen.
enum class FieldInput { Editable, ReadOnly };
void SetFieldInput(FieldInput input);
// The fields forget their own undo: what they show is now the entry's, and
// Ctrl+Z belongs to the list's changes.
void ForgetFieldUndo();
// Gives the keyboard to the list, or to field id with its text selected.
void FocusList();
void FocusField(int id);
// Around filling the list with another file's rows: drawn once, at the end,
// and input that came while the old rows were shown is dropped then, so it
// never acts on the new file.
enum class ListFilling { Begin, End };
void FillList(ListFilling step);
// The file dropped on the window last, in Windows-1252; empty when none.
std::string DroppedFilePath();
