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
#include "directory/contacts/import_preview.h"
#include "directory/state/program_state.h"
#include "directory/state/window_ops.h"
#include "system/wide_text.h"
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

constexpr int kSummaryTextId = 0xFFFF;  // as AddDialogSummary gives it

// Rows that name an entry show its code.
bool ShowsCode(const ContactRow& row) {
  switch (row.verdict) {
    case ContactVerdict::Taken:
    case ContactVerdict::TickToTake:
    case ContactVerdict::Changes:
    case ContactVerdict::Unchanged:
    case ContactVerdict::NotInTable: return true;
    default: return false;
  }
}

std::wstring ResultText(const DialTable& table, const ContactRow& row) {
  std::wstring text;
  for (const std::string& piece : VerdictPieces(table, row)) text += (text.empty() ? L"" : L" \u2192 ") + Widen(piece);
  return text;
}

void SetTickBox(HWND list, int row, int image) {
  LVITEMW item = {};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(image);
  SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

// Rows that can be taken get a box, ticked as the placement takes them;
// the others none. The first column grows by the box.
// True while the program puts the boxes in: the list clears every box as it
// gets them, which is no user's tick taken away.
bool& SettingBoxes() {
  static bool setting = false;
  return setting;
}

void AddTickBoxes(HWND list, const std::vector<ContactRow>& rows) {
  SettingBoxes() = true;
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    SetTickBox(list, r, Tickable(rows[r]) ? (rows[r].ticked ? 2 : 1) : 0);
  SettingBoxes() = false;
  int boxWidth = 0, boxHeight = 0;
  ImageList_GetIconSize(ListView_GetImageList(list, LVSIL_STATE), &boxWidth, &boxHeight);
  const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, width + boxWidth + Scaled(kBoxGap, WindowDpi(list)));
}

// The cells a tick can change: the entry it goes into, and the result.
void ShowPlacement(HWND list, int r, const PreviewInput& input) {
  const ContactRow& row = input.preview->rows[r];
  SetDialogCell(list, r, 1, ShowsCode(row) ? input.table->slots[row.slot].index : std::string());
  SetDialogCellWide(list, r, 4, ResultText(*input.table, row));
}

void FillRows(HWND list, const PreviewInput& input) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  const std::vector<ContactRow>& rows = input.preview->rows;
  SendMessageW(list, LVM_SETITEMCOUNT, rows.size(), 0);
  bool anyTickable = false;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const ContactRow& row = rows[r];
    // An entry the table does not hold has no line in it.
    SetDialogCell(list, r, 0, row.line > 0 ? RowPlace(row) : std::string());
    SetDialogCell(list, r, 2, row.number);
    SetDialogCell(list, r, 3, row.name);
    ShowPlacement(list, r, input);
    anyTickable |= Tickable(row);
  }
  if (anyTickable) AddTickBoxes(list, rows);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

bool AnyToTake(const ImportPreview& preview) {
  for (const ContactRow& row : preview.rows)
    if (TakesRow(row)) return true;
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
// other row would give it one. A tick goes through the rule of ticks; one
// it refuses stays off, and the user reads why.
bool OnRowChanging(HWND dialog, const NMLISTVIEW& change, const PreviewInput& input, LRESULT& result) {
  ImportPreview& preview = *input.preview;
  const ContactRow* row = ChangedRow(change, preview);
  if (!row) return false;
  if (SettingBoxes()) {
    result = FALSE;
    return true;
  }
  const int image = StateImage(change.uNewState);
  if (!Tickable(*row)) {
    result = image != 0;
    return true;
  }
  result = FALSE;
  if (image == 0 || (image == 2) == row->ticked) return true;
  std::string why;
  if (!TickRow(*input.table, ListRowCount(), preview, static_cast<size_t>(change.iItem), image == 2, why)) {
    result = TRUE;
    if (!why.empty()) MessageBoxW(dialog, Widen(why).c_str(), Widen(kWindowTitle).c_str(), MB_ICONINFORMATION);
  }
  return true;
}

// A tick set or taken away: the row shows where it goes, the summary its
// counts, and Übernehmen follows whether anything would be taken.
void OnRowChanged(HWND dialog, const NMLISTVIEW& change, const PreviewInput& input) {
  ContactRow* row = ChangedRow(change, *input.preview);
  // Filling the list notifies before the buttons exist.
  if (!row || !Tickable(*row) || !GetDlgItem(dialog, IDOK)) return;
  ShowPlacement(GetDlgItem(dialog, kRowListId), change.iItem, input);
  const std::string& summary = *input.summary;
  const std::string path = summary.substr(0, summary.find('\n'));
  SetDlgItemTextW(dialog, kSummaryTextId, Widen(PreviewSummary(*input.preview, path)).c_str());
  OfferConfirm(dialog, AnyToTake(*input.preview));
}

// Unchanged rows in grey: they are read, but nothing happens to them.
LRESULT OnRowPaint(NMLVCUSTOMDRAW& draw, const ImportPreview& preview) {
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
  const size_t r = draw.nmcd.dwItemSpec;
  if (r < preview.rows.size() && preview.rows[r].verdict == ContactVerdict::Unchanged)
    draw.clrText = GetSysColor(COLOR_GRAYTEXT);
  return CDRF_DODEFAULT;
}

bool OnPreviewNotify(HWND dialog, const NMHDR& header, const void* from, LRESULT& result) {
  if (header.idFrom != kRowListId) return false;
  const PreviewInput& input = *static_cast<const PreviewInput*>(from);
  if (header.code == NM_CUSTOMDRAW) {
    result = OnRowPaint(*reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header)), *input.preview);
    return true;
  }
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  if (header.code == LVN_ITEMCHANGING) return OnRowChanging(dialog, change, input, result);
  if (header.code == LVN_ITEMCHANGED) OnRowChanged(dialog, change, input);
  return false;
}

// Where the keyboard starts: on Übernehmen when rows are taken; on the first
// row to tick when only ticks could take any; else on Abbrechen.
void FocusFirst(HWND dialog, HWND list, const ImportPreview& preview) {
  if (AnyToTake(preview)) {
    SetFocus(GetDlgItem(dialog, IDOK));
    return;
  }
  for (int r = 0; r < static_cast<int>(preview.rows.size()); ++r) {
    if (preview.rows[r].verdict != ContactVerdict::TickToTake) continue;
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
