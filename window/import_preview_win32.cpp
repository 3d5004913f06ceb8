// The import preview on Win32: a modal dialog with what was read, a list of
// every row with the entry it goes into or why it is not taken, and the
// buttons "Übernehmen" and "Abbrechen".
#include <windows.h>
#include <commctrl.h>

#include <iterator>
#include <string>
#include <vector>
#include "directory/contact_import.h"
#include "directory/program_state.h"
#include "window/list_dialog.h"
#include "window/main_window.h"

namespace {
constexpr int kRowListId = 100;

constexpr short kDialogWidth = 470;
constexpr short kDialogHeight = 250;
// Four lines: the file, what was read, where the reading stopped, the counts.
constexpr DialogPlace kSummaryPlace = {7, 7, 456, 38};
constexpr DialogPlace kListPlace = {7, 48, 456, 174};
constexpr DialogPlace kConfirmPlace = {335, 229, 62, 14};
constexpr DialogPlace kCancelPlace = {401, 229, 62, 14};

constexpr DialogColumn kRowColumns[] = {
    {"Zeile", 24}, {"Kurzwahl", 38}, {"Rufnummer", 62}, {"Name", 90}, {"Ergebnis", 230},
};

constexpr wchar_t kConfirmText[] = L"\u00DC" L"bernehmen";
constexpr wchar_t kCancelText[] = L"Abbrechen";

struct PreviewInput {
  const ImportPreview* preview;
  const std::string* summary;
  const DialTable* table;
};

void FillRows(HWND list, const PreviewInput& input) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  const std::vector<ContactRow>& rows = input.preview->rows;
  SendMessageW(list, LVM_SETITEMCOUNT, rows.size(), 0);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const ContactRow& row = rows[r];
    SetDialogCell(list, r, 0, std::to_string(row.line));
    if (row.verdict == ContactVerdict::Taken) SetDialogCell(list, r, 1, input.table->slots[row.slot].index);
    SetDialogCell(list, r, 2, row.number);
    SetDialogCell(list, r, 3, row.name);
    SetDialogCell(list, r, 4, VerdictText(*input.table, row));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

BOOL FillPreview(HWND dialog, const void* from) {
  const PreviewInput& input = *static_cast<const PreviewInput*>(from);
  AddDialogSummary(dialog, *input.summary, kSummaryPlace);
  HWND list = AddDialogList(dialog, kListPlace, kRowListId, kRowColumns, std::size(kRowColumns));
  FillRows(list, input);
  // A result too long for its column ends in "...".
  FitListToDialog(dialog, list);
  const bool anyTaken = input.preview->taken > 0;
  HWND confirm = AddDialogControl(dialog, L"BUTTON", kConfirmText,
                                  WS_TABSTOP | (anyTaken ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0, kConfirmPlace, IDOK);
  HWND cancel = AddDialogControl(dialog, L"BUTTON", kCancelText,
                                 WS_TABSTOP | (anyTaken ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON), 0, kCancelPlace, IDCANCEL);
  // Nothing to take over: only going back is offered.
  EnableWindow(confirm, anyTaken);
  SendMessageW(dialog, DM_SETDEFID, anyTaken ? IDOK : IDCANCEL, 0);
  SetFocus(anyTaken ? confirm : cancel);
  return FALSE;  // the focus is set
}
}  // namespace

bool ShowImportPreview(const ImportPreview& preview, const std::string& summary, const DialTable& table) {
  const PreviewInput input = {&preview, &summary, &table};
  return RunListDialog(TheMainWindow().window, kWindowTitle, kDialogWidth, kDialogHeight, FillPreview, &input) ==
         IDOK;
}
