// The import preview on Win32: a modal dialog with what was read, a list of
// every row with the entry it goes into or why it is not taken, and the
// buttons "Übernehmen" and "Abbrechen". A row whose number a spreadsheet
// probably changed has a box to tick (click, or Space on the row); no other
// row has one.
#include <windows.h>
#include <commctrl.h>

#include <iterator>
#include <string>
#include <vector>
#include "directory/contacts/contact_import.h"
#include "directory/contacts/import_texts.h"
#include "directory/state/program_state.h"
#include "window/display_scale.h"
#include "window/list_dialog.h"
#include "window/main_window.h"

namespace {
constexpr int kRowListId = 100;
constexpr int kBoxGap = 4;  // pixels at 96 DPI between a row's box and its line number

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
  ImportPreview* preview;  // the dialog marks the ticked rows in it
  const std::string* summary;
  const DialTable* table;
};

bool Tickable(const ContactRow& row) { return row.verdict == ContactVerdict::TickToTake; }

void SetTickBox(HWND list, int row, int image) {
  LVITEMW item = {};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(image);
  SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

// Rows to tick get an empty box, the others none; the first column grows by
// the box.
void AddTickBoxes(HWND list, const std::vector<ContactRow>& rows) {
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) SetTickBox(list, r, Tickable(rows[r]) ? 1 : 0);
  int boxWidth = 0, boxHeight = 0;
  ImageList_GetIconSize(ListView_GetImageList(list, LVSIL_STATE), &boxWidth, &boxHeight);
  const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, width + boxWidth + Scaled(kBoxGap, WindowDpi(list)));
}

void FillRows(HWND list, const PreviewInput& input) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  const std::vector<ContactRow>& rows = input.preview->rows;
  SendMessageW(list, LVM_SETITEMCOUNT, rows.size(), 0);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const ContactRow& row = rows[r];
    SetDialogCell(list, r, 0, std::to_string(row.line));
    if (row.verdict == ContactVerdict::Taken || Tickable(row))
      SetDialogCell(list, r, 1, input.table->slots[row.slot].index);
    SetDialogCell(list, r, 2, row.number);
    SetDialogCell(list, r, 3, row.name);
    SetDialogCell(list, r, 4, VerdictText(*input.table, row));
  }
  if (input.preview->tickToTake > 0) AddTickBoxes(list, rows);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

bool AnyToTake(const ImportPreview& preview) {
  if (preview.taken > 0) return true;
  for (const ContactRow& row : preview.rows)
    if (row.ticked) return true;
  return false;
}

int StateImage(UINT state) { return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12); }

// Übernehmen is offered, as the default button, exactly while something
// would be taken; else only going back is.
void OfferConfirm(HWND dialog, bool any) {
  HWND confirm = GetDlgItem(dialog, IDOK);
  EnableWindow(confirm, any);
  SendMessageW(confirm, BM_SETSTYLE, any ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_SETSTYLE, any ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON, TRUE);
  SendMessageW(dialog, DM_SETDEFID, any ? IDOK : IDCANCEL, 0);
}

// The row whose state a list notification is about; none for other changes.
ContactRow* ChangedRow(const NMLISTVIEW& change, ImportPreview& preview) {
  if (!(change.uChanged & LVIF_STATE) || change.iItem < 0 || change.iItem >= static_cast<int>(preview.rows.size()))
    return nullptr;
  return &preview.rows[change.iItem];
}

// A box appears only where there is one to tick: Space or a click on any
// other row would give it one.
bool OnRowChanging(const NMLISTVIEW& change, ImportPreview& preview, LRESULT& result) {
  const ContactRow* row = ChangedRow(change, preview);
  if (!row) return false;
  result = !Tickable(*row) && StateImage(change.uNewState) != 0;
  return true;
}

// A tick set or taken away: the row is marked, and Übernehmen follows
// whether anything would be taken.
void OnRowChanged(HWND dialog, const NMLISTVIEW& change, ImportPreview& preview) {
  ContactRow* row = ChangedRow(change, preview);
  if (!row || !Tickable(*row)) return;
  row->ticked = StateImage(change.uNewState) == 2;
  // Filling the list notifies before the buttons exist.
  if (GetDlgItem(dialog, IDOK)) OfferConfirm(dialog, AnyToTake(preview));
}

bool OnPreviewNotify(HWND dialog, const NMHDR& header, const void* from, LRESULT& result) {
  if (header.idFrom != kRowListId) return false;
  ImportPreview& preview = *static_cast<const PreviewInput*>(from)->preview;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  if (header.code == LVN_ITEMCHANGING) return OnRowChanging(change, preview, result);
  if (header.code == LVN_ITEMCHANGED) OnRowChanged(dialog, change, preview);
  return false;
}

// Where the keyboard starts: on Übernehmen when rows are taken; on the first
// row to tick when only ticks could take any; else on Abbrechen.
void FocusFirst(HWND dialog, HWND list, const ImportPreview& preview) {
  if (preview.taken > 0) {
    SetFocus(GetDlgItem(dialog, IDOK));
    return;
  }
  for (int r = 0; r < static_cast<int>(preview.rows.size()); ++r) {
    if (!Tickable(preview.rows[r])) continue;
    ListView_SetItemState(list, r, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    ListView_EnsureVisible(list, r, FALSE);
    SetFocus(list);
    return;
  }
  SetFocus(GetDlgItem(dialog, IDCANCEL));
}

BOOL FillPreview(HWND dialog, const void* from) {
  const PreviewInput& input = *static_cast<const PreviewInput*>(from);
  AddDialogSummary(dialog, *input.summary, kSummaryPlace);
  HWND list = AddDialogList(dialog, kListPlace, kRowListId, kRowColumns, std::size(kRowColumns));
  FillRows(list, input);
  // A result too long for its column ends in "...".
  FitListToDialog(dialog, list);
  AddDialogControl(dialog, L"BUTTON", kConfirmText, WS_TABSTOP | BS_PUSHBUTTON, 0, kConfirmPlace, IDOK);
  AddDialogControl(dialog, L"BUTTON", kCancelText, WS_TABSTOP | BS_PUSHBUTTON, 0, kCancelPlace, IDCANCEL);
  OfferConfirm(dialog, AnyToTake(*input.preview));
  FocusFirst(dialog, list, *input.preview);
  return FALSE;  // the focus is set
}
}  // namespace

bool ShowImportPreview(ImportPreview& preview, const std::string& summary, const DialTable& table) {
  const PreviewInput input = {&preview, &summary, &table};
  return RunListDialog(TheMainWindow().window, kWindowTitle, kDialogWidth, kDialogHeight, FillPreview, &input,
                       OnPreviewNotify) == IDOK;
}
