// The import preview on Win32: a modal dialog the user can size and
// maximise, with what was read, a choice of which rows to show, a list of
// every row with the entry it goes into or why it is not taken (sorted by a
// click on a heading), and the buttons "Übernehmen" and "Abbrechen". A row
// that can be taken has a box to tick (click, or Space on the row).
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>
#include "directory/contacts/contact_import.h"
#include "directory/contacts/import_preview.h"
#include "directory/contacts/import_texts.h"
#include "directory/state/program_state.h"
#include "system/wide_text.h"
#include "window/dialog_anchors.h"
#include "window/import_preview_list.h"
#include "window/list_dialog.h"
#include "window/main_window.h"

namespace {
constexpr int kSummaryTextId = 0xFFFF;  // as AddDialogSummary gives it
constexpr int kRowListId = 100;
constexpr int kFilterLabelId = 101;
constexpr int kFilterId = 102;

// The client area, in dialog units, the places are drawn for; the smallest
// the user can drag it to; and the rows the list shows when it opens.
constexpr SIZE kDesign = {470, 250};
constexpr SIZE kSmallest = {300, 160};
constexpr int kRowsAtOpening = 25;

// Four lines of summary: the file, what was read, where the reading
// stopped, the counts. The list takes the room the dialog grows by.
constexpr AnchoredControl kControls[] = {
    {kSummaryTextId, {7, 7, 456, 38}, kStretchWidth},
    {kFilterLabelId, {7, 50, 30, 8}, kAnchorTopLeft},
    {kFilterId, {38, 48, 110, 60}, kAnchorTopLeft},
    {kRowListId, {7, 64, 456, 158}, kStretchWidth | kStretchHeight},
    {IDOK, {335, 229, 62, 14}, kFollowRight | kFollowBottom},
    {IDCANCEL, {401, 229, 62, 14}, kFollowRight | kFollowBottom},
};
constexpr const DialogPlace& PlaceOf(int id) {
  for (const AnchoredControl& c : kControls)
    if (c.id == id) return c.place;
  return kControls[0].place;
}

constexpr wchar_t kConfirmText[] = L"\u00DC" L"bernehmen";
constexpr wchar_t kCancelText[] = L"Abbrechen";
constexpr char kFilterLabel[] = "&Zeigen:";
// In the order of PreviewFilter.
constexpr const char* kFilterTexts[] = {"alle", "nur die \xFC" "bernommenen", "nur die mit Hinweis"};

struct PreviewInput {
  PreviewShown* shown;
  const std::string* summary;
};

PreviewShown& ShownOf(const void* input) { return *static_cast<const PreviewInput*>(input)->shown; }

bool AnyToTake(const ImportPreview& preview) {
  return std::any_of(preview.rows.begin(), preview.rows.end(), [](const ContactRow& row) { return TakesRow(row); });
}

// Übernehmen is offered, as the default button, exactly while something
// would be taken; else only going back is.
void OfferConfirm(HWND dialog, bool any) {
  HWND confirm = GetDlgItem(dialog, IDOK);
  EnableWindow(confirm, any);
  SendMessageW(confirm, BM_SETSTYLE, any ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_SETSTYLE, any ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON, TRUE);
  SendMessageW(dialog, DM_SETDEFID, any ? IDOK : IDCANCEL, 0);
}

// A tick set or taken away: the summary its counts, and Übernehmen follows
// whether anything would be taken.
void OnTicked(PreviewShown& shown) {
  SetDlgItemTextW(shown.dialog, kSummaryTextId, Widen(PreviewSummary(*shown.preview, shown.path)).c_str());
  OfferConfirm(shown.dialog, AnyToTake(*shown.preview));
}

void AddFilterChoice(HWND dialog) {
  AddDialogControl(dialog, L"STATIC", Widen(kFilterLabel), SS_LEFT, 0, PlaceOf(kFilterLabelId), kFilterLabelId);
  HWND choice = AddDialogControl(dialog, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                                 PlaceOf(kFilterId), kFilterId);
  for (const char* text : kFilterTexts)
    SendMessageW(choice, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
  SendMessageW(choice, CB_SETCURSEL, 0, 0);
}

void OnFilterChosen(PreviewShown& shown) {
  const LRESULT chosen = SendMessageW(GetDlgItem(shown.dialog, kFilterId), CB_GETCURSEL, 0, 0);
  if (chosen < 0 || chosen >= static_cast<LRESULT>(std::size(kFilterTexts))) return;
  shown.view.filter = static_cast<PreviewFilter>(chosen);
  ShowPreviewOrder(shown);
}

// Opens wide enough for every column and tall enough for about 25 rows, as
// far as the screen allows.
void GrowToRows(HWND dialog, const PreviewShown& shown) {
  const SIZE room = PreviewListRoom(shown, kRowsAtOpening);
  RECT list;
  GetWindowRect(shown.list, &list);
  GrowDialog(dialog, {std::max<LONG>(0, room.cx - (list.right - list.left)),
                      std::max<LONG>(0, room.cy - (list.bottom - list.top))});
}

bool OnPreviewMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, const void* input) {
  PreviewShown& shown = ShownOf(input);
  switch (message) {
    case WM_SIZE:
      PlaceAnchored(dialog, kControls, std::size(kControls), kDesign);
      FitResultColumn(shown);
      return true;
    case WM_GETMINMAXINFO:
      LimitDialogTrack(dialog, kSmallest, *reinterpret_cast<MINMAXINFO*>(lParam));
      return true;
    case WM_COMMAND:
      if (LOWORD(wParam) != kFilterId || HIWORD(wParam) != CBN_SELCHANGE) return false;
      OnFilterChosen(shown);
      return true;
    default: return false;
  }
}

bool OnPreviewNotify(HWND, const NMHDR& header, const void* input, LRESULT& result) {
  return header.idFrom == kRowListId && OnPreviewListNotify(ShownOf(input), header, result);
}

// Where the keyboard starts: on Übernehmen when rows are taken; on the first
// row to tick when only ticks could take any; else on Abbrechen.
void FocusFirst(HWND dialog, const PreviewShown& shown) {
  if (AnyToTake(*shown.preview)) {
    SetFocus(GetDlgItem(dialog, IDOK));
    return;
  }
  for (size_t r = 0; r < shown.order.size(); ++r) {
    if (shown.preview->rows[shown.order[r]].verdict != ContactVerdict::TickToTake) continue;
    const int row = static_cast<int>(r);
    ListView_SetItemState(shown.list, row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    ListView_EnsureVisible(shown.list, row, FALSE);
    SetFocus(shown.list);
    return;
  }
  SetFocus(GetDlgItem(dialog, IDCANCEL));
}

BOOL FillPreview(HWND dialog, const void* from) {
  const PreviewInput& input = *static_cast<const PreviewInput*>(from);
  PreviewShown& shown = *input.shown;
  shown.dialog = dialog;
  AddDialogSummary(dialog, *input.summary, PlaceOf(kSummaryTextId));
  AddFilterChoice(dialog);
  AddPreviewList(dialog, PlaceOf(kRowListId), kRowListId, shown);
  AddDialogControl(dialog, L"BUTTON", kConfirmText, WS_TABSTOP | BS_PUSHBUTTON, 0, PlaceOf(IDOK), IDOK);
  AddDialogControl(dialog, L"BUTTON", kCancelText, WS_TABSTOP | BS_PUSHBUTTON, 0, PlaceOf(IDCANCEL), IDCANCEL);
  OfferConfirm(dialog, AnyToTake(*shown.preview));
  GrowToRows(dialog, shown);
  FitResultColumn(shown);  // also where the screen left the dialog its design size
  FocusFirst(dialog, shown);
  return FALSE;  // the focus is set
}
}  // namespace

bool ShowImportPreview(ImportPreview& preview, const std::string& summary, const DialTable& table) {
  PreviewShown shown = {&preview, &table, summary.substr(0, summary.find('\n'))};
  shown.ticked = OnTicked;
  const PreviewInput input = {&shown, &summary};
  ListDialogKind kind;
  kind.notify = OnPreviewNotify;
  kind.handle = OnPreviewMessage;
  // Clipping its controls: the dialog's background, painted after a move,
  // would otherwise cover the buttons it has just moved.
  kind.extraStyle = WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
  return RunListDialog(TheMainWindow().window, kWindowTitle, static_cast<short>(kDesign.cx),
                       static_cast<short>(kDesign.cy), FillPreview, &input, kind) == IDOK;
}
