/*
 * Runs the import preview's list view in owner-data mode: the list holds only a row count, and
 * every cell, box state, search hit and text colour is answered from PreviewShown, whose order
 * maps list rows to indices in preview->rows. AddPreviewList creates the list, subclasses it with
 * PreviewListProc through one static ListHook, computes the order and fits the columns; the other
 * functions read shown.list, which it sets. Ticks change only through TickRow, which writes them
 * into the preview's rows, after which the row is redrawn and shown.ticked told. Heading clicks
 * and other view changes rebuild the order through ShowPreviewOrder, which keeps the focused entry
 * where it is still shown.
 */
#include "window/import_preview_list.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <iterator>
#include "directory/contacts/import_texts.h"
#include "directory/state/program_state.h"
#include "directory/state/window_ops.h"
#include "system/wide_text.h"
#include "window/dpi.h"

namespace {
constexpr int kBoxGap = 4;         // pixels at 96 DPI between a row's box and its line number
constexpr int kCellPadding = 14;   // pixels at 96 DPI the list keeps around a cell's text
constexpr int kHeadingArrow = 26;  // pixels at 96 DPI beside a heading for its sort arrow and margins
constexpr wchar_t kArrow[] = L" \u2192 ";  // between a changing row's before and after

// In the order of PreviewColumn.
constexpr DialogColumn kColumns[] = {
    {"Zeile", 24}, {"Kurzwahl", 38}, {"Rufnummer", 62}, {"Name", 90}, {"Ergebnis", 230},
};
// Result is the last column; FitResultColumn sums the widths of all columns before it.
constexpr int kResultColumn = static_cast<int>(PreviewColumn::Result);
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

std::wstring ResultText(const DialTable& table, const ContactRow& row) {
  std::wstring text;
  // Pieces are joined by the arrow; e.g. two pieces give "first → second", one piece no arrow.
  for (const std::string& piece : VerdictPieces(table, row)) text += (text.empty() ? L"" : kArrow) + Widen(piece);
  return text;
}

std::wstring CellText(const PreviewShown& shown, const ContactRow& row, int column) {
  switch (static_cast<PreviewColumn>(column)) {
    // An entry the table does not hold has no line in it.
    case PreviewColumn::Line: return row.line > 0 ? Widen(RowPlace(row)) : std::wstring();
    case PreviewColumn::Code: return Widen(RowCode(*shown.table, row));
    case PreviewColumn::Number: return Widen(row.number);
    case PreviewColumn::Name: return Widen(row.name);
    // Covers Result and any column number beyond the known ones.
    default: return ResultText(*shown.table, row);
  }
}

bool AnyTickable(const ImportPreview& preview) {
  // A single tickable row is enough for the whole list to get boxes.
  return std::any_of(preview.rows.begin(), preview.rows.end(), [](const ContactRow& row) { return Tickable(row); });
}

const ContactRow* RowAt(const PreviewShown& shown, int listRow) {
  // A listRow of -1, as ListView_GetNextItem gives when no row is focused, yields null, so callers
  // may pass it straight in.
  if (listRow < 0 || listRow >= static_cast<int>(shown.order.size())) return nullptr;
  return &shown.preview->rows[shown.order[listRow]];
}

// Text widths in the list's font, by each Windows-1252 byte's advance: one
// measurement per character instead of one per cell of thousands of rows.
struct CharWidths {
  // Indexed by byte value; of[0] is never measured and stays 0.
  int of[256] = {};
  int arrow = 0;
  // E.g. "99" measures 2 * of['9'].
  int Of(const std::string& text) const {
    int width = 0;
    for (unsigned char c : text) width += of[c];
    return width;
  }
};

CharWidths MeasureCharacters(HWND list) {
  CharWidths widths;
  HDC dc = GetDC(list);
  // The list's own font must be selected, else the DC's default font would be measured; the old
  // object is put back before the DC is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
  SIZE size;
  for (int c = 1; c < 256; ++c) {
    // A byte that widens to nothing, or whose measuring fails, keeps width 0.
    const std::wstring wide = Widen(std::string(1, static_cast<char>(c)));
    if (!wide.empty() && GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size))
      widths.of[c] = size.cx;
  }
  // One less than the array size leaves out the terminating null.
  if (GetTextExtentPoint32W(dc, kArrow, static_cast<int>(std::size(kArrow)) - 1, &size)) widths.arrow = size.cx;
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  return widths;
}

int ResultWidth(const CharWidths& widths, const DialTable& table, const ContactRow& row) {
  const std::vector<std::string> pieces = VerdictPieces(table, row);
  // n pieces are joined by n - 1 arrows, as in ResultText; e.g. three pieces add two arrow widths.
  int width = widths.arrow * static_cast<int>(pieces.size() - 1);
  for (const std::string& piece : pieces) width += widths.Of(piece);
  return width;
}

// Each column as wide as its widest text or its heading; the first also
// holds the box, and a line number of four digits.
void FitColumns(PreviewShown& shown, bool boxes) {
  HWND list = shown.list;
  const int dpi = WindowDpi(list);
  const CharWidths widths = MeasureCharacters(list);
  int widest[kColumnCount] = {};
  // Starting from "9999" keeps room for four digits even when every line number is shorter.
  widest[0] = widths.Of("9999");
  for (const ContactRow& row : shown.preview->rows) {
    // A row without a line adds 0, matching the empty cell CellText shows for it.
    widest[0] = std::max(widest[0], row.line > 0 ? widths.Of(RowPlace(row)) : 0);
    widest[1] = std::max(widest[1], widths.Of(RowCode(*shown.table, row)));
    widest[2] = std::max(widest[2], widths.Of(row.number));
    widest[3] = std::max(widest[3], widths.Of(row.name));
    widest[4] = std::max(widest[4], ResultWidth(widths, *shown.table, row));
  }
  for (int c = 0; c < kColumnCount; ++c) {
    // Both margins are given at 96 DPI and scaled to the list's DPI; the heading's width wins when
    // the texts are narrower.
    int width = std::max(widest[c] + Scaled(kCellPadding, dpi),
                         widths.Of(kColumns[c].title) + Scaled(kHeadingArrow, dpi));
    if (c == 0 && boxes) {
      int boxWidth = 0, boxHeight = 0;
      // The state image list holds the box images the list made for LVS_EX_CHECKBOXES.
      ImageList_GetIconSize(ListView_GetImageList(list, LVSIL_STATE), &boxWidth, &boxHeight);
      width += boxWidth + Scaled(kBoxGap, dpi);
    }
    // Kept so FitResultColumn never makes the last column narrower than its widest text.
    if (c == kResultColumn) shown.resultWidth = width;
    SendMessageW(list, LVM_SETCOLUMNWIDTH, c, width);
  }
}

// A tick set or taken away through the rule of ticks; one it refuses stays
// off, and the user reads why.
void TickListRow(PreviewShown& shown, int listRow) {
  const ContactRow* row = RowAt(shown, listRow);
  // A row that cannot be ticked shows no box (state image 0 in AnswerCell) and is ignored.
  if (!row || !Tickable(*row)) return;
  std::string why;
  // Asks for the opposite of the row's present tick, by its index in preview->rows rather than its
  // list row; a refusal without a reason leaves the tick as it was, silently.
  if (!TickRow(*shown.table, ListRowCount(), *shown.preview, shown.order[listRow], !row->ticked, why)) {
    if (!why.empty()) MessageBoxW(shown.dialog, Widen(why).c_str(), Widen(kWindowTitle).c_str(), MB_ICONINFORMATION);
    return;
  }
  // The virtual list stores no state, so the row must be redrawn to fetch its new box from
  // AnswerCell.
  ListView_RedrawItems(shown.list, listRow, listRow);
  if (shown.ticked) shown.ticked(shown);
}

// The list keeps no ticks of a virtual list's rows: a click on a box and
// Space are taken here, before the list would try to set them itself.
struct ListHook {
  WNDPROC classProc = nullptr;
  PreviewShown* shown = nullptr;
};
// One hook for the program: a second AddPreviewList replaces both its fields.
ListHook& TheListHook() {
  static ListHook hook;
  return hook;
}

void ChooseListRow(HWND list, int listRow) {
  // Row -1 means every row: all selections are cleared before the chosen row takes focus and
  // selection.
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
  ListView_SetItemState(list, listRow, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}

bool OnBoxClick(PreviewShown& shown, LPARAM at) {
  LVHITTESTINFO hit = {};
  hit.pt = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  SendMessageW(shown.list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  // Only a hit on the box in the first column ticks; any other click goes on to the list, which
  // selects as usual.
  if (hit.iItem < 0 || hit.iSubItem != 0 || !(hit.flags & LVHT_ONITEMSTATEICON)) return false;
  SetFocus(shown.list);
  ChooseListRow(shown.list, hit.iItem);
  TickListRow(shown, hit.iItem);
  return true;
}

LRESULT CALLBACK PreviewListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  ListHook& hook = TheListHook();
  // With no PreviewShown left or no state image list, every message goes straight to the list's
  // own procedure.
  const bool boxes = hook.shown && ListView_GetImageList(list, LVSIL_STATE);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Returning 0 without the class procedure keeps the list from toggling a state of its own; a
      // double click is taken too, so a quick second click also ticks.
      if (boxes && OnBoxClick(*hook.shown, lParam)) return 0;
      break;
    case WM_KEYDOWN:
      if (boxes && wParam == VK_SPACE) {
        // No focused row gives -1, which RowAt turns into nothing to tick.
        TickListRow(*hook.shown, ListView_GetNextItem(list, -1, LVNI_FOCUSED));
        return 0;
      }
      break;
    case WM_CHAR:
      // The WM_CHAR of the same Space would otherwise start an incremental search for a blank.
      if (boxes && wParam == L' ') return 0;  // no search for a blank
      break;
    case WM_NCDESTROY:
      // After this the hook no longer reaches the PreviewShown; the message still goes on to the
      // list.
      hook.shown = nullptr;
      break;
    default: break;
  }
  return CallWindowProcW(hook.classProc, list, message, wParam, lParam);
}

void ShowSortArrow(HWND list, const PreviewView& view) {
  HWND header = ListView_GetHeader(list);
  for (int c = 0; c < kColumnCount; ++c) {
    HDITEMW item = {};
    item.mask = HDI_FORMAT;
    Header_GetItem(header, c, &item);
    // Arrows are cleared from every heading, then set on the sorted one only.
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (static_cast<int>(view.column) == c) item.fmt |= view.descending ? HDF_SORTDOWN : HDF_SORTUP;
    Header_SetItem(header, c, &item);
  }
}

void AnswerCell(const PreviewShown& shown, LVITEMW& item) {
  const ContactRow* row = RowAt(shown, item.iItem);
  if (!row) return;
  if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
    const std::wstring text = CellText(shown, *row, item.iSubItem);
    // cchTextMax counts the terminator; e.g. a buffer of 4 shows "Hallo" as "Hal".
    const size_t length = std::min<size_t>(text.size(), static_cast<size_t>(item.cchTextMax) - 1);
    std::copy_n(text.c_str(), length, item.pszText);
    item.pszText[length] = 0;
  }
  if (item.mask & LVIF_STATE) {
    // The list asked for state images by callback (LVM_SETCALLBACKMASK), so it asks here each time
    // it draws a box.
    item.stateMask |= LVIS_STATEIMAGEMASK;
    item.state = (item.state & ~LVIS_STATEIMAGEMASK) |
                 INDEXTOSTATEIMAGEMASK(Tickable(*row) ? (row->ticked ? 2 : 1) : 0);
  }
}

// Typing in the list goes to the next row whose line starts so, as in a
// list that holds its rows itself.
LRESULT FindRow(const PreviewShown& shown, const NMLVFINDITEMW& find) {
  // -1 tells the list nothing was found.
  if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
  const std::wstring typed = find.lvfi.psz;
  const int count = static_cast<int>(shown.order.size());
  for (int step = 0; step < count; ++step) {
    // The search wraps round from iStart; e.g. with 10 rows and iStart 8 it tries rows 8, 9, 0, 1
    // and on to 7.
    const int listRow = (std::max(0, find.iStart) + step) % count;
    const std::wstring line = CellText(shown, *RowAt(shown, listRow), 0);
    // A match is a case-insensitive prefix of the line column's text.
    if (line.size() >= typed.size() && _wcsnicmp(line.c_str(), typed.c_str(), typed.size()) == 0) return listRow;
  }
  return -1;
}

// Unchanged rows in grey: they are read, but nothing happens to them.
LRESULT OnRowPaint(const PreviewShown& shown, NMLVCUSTOMDRAW& draw) {
  // Asking for each row's notification lets the next stage pick a colour per row.
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
  const ContactRow* row = RowAt(shown, static_cast<int>(draw.nmcd.dwItemSpec));
  if (row && row->verdict == ContactVerdict::Unchanged) draw.clrText = GetSysColor(COLOR_GRAYTEXT);
  return CDRF_DODEFAULT;
}
}  // namespace

HWND AddPreviewList(HWND dialog, const DialogPlace& place, int id, PreviewShown& shown) {
  // LVS_OWNERDATA: the list keeps no rows of its own and asks for each cell through
  // LVN_GETDISPINFOW.
  HWND list = AddDialogList(dialog, place, id, kColumns, std::size(kColumns), LVS_OWNERDATA);
  shown.list = list;
  const bool boxes = AnyTickable(*shown.preview);
  if (boxes) {
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    // Without this mask the list would keep box states itself instead of asking AnswerCell.
    SendMessageW(list, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
  }
  // The original procedure is kept before it is replaced, for PreviewListProc to pass messages on;
  // shown must outlive the list.
  TheListHook() = {reinterpret_cast<WNDPROC>(GetWindowLongPtrW(list, GWLP_WNDPROC)), &shown};
  SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PreviewListProc));
  shown.order = PreviewRowOrder(*shown.table, *shown.preview, shown.view);
  SendMessageW(list, LVM_SETITEMCOUNT, shown.order.size(), 0);
  // Comes after the boxes are set, so FitColumns finds their image list and widens the first
  // column for them.
  FitColumns(shown, boxes);
  return list;
}

SIZE PreviewListRoom(const PreviewShown& shown, int rows) {
  HWND list = shown.list;
  int width = 0;
  for (int c = 0; c < kColumnCount; ++c) width += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
  RECT row = {}, header = {};
  GetWindowRect(ListView_GetHeader(list), &header);
  int rowHeight = 0;
  // Measured on row 0; with no rows the height stays 0 and the room holds only the header and
  // frame.
  if (ListView_GetItemRect(list, 0, &row, LVIR_BOUNDS)) rowHeight = row.bottom - row.top;
  const int frame = 2 * GetSystemMetrics(SM_CXEDGE);
  // Room for a vertical scroll bar is always added, with the edge counted on both sides.
  return {width + GetSystemMetrics(SM_CXVSCROLL) + frame, header.bottom - header.top + rows * rowHeight + frame};
}

void FitResultColumn(const PreviewShown& shown) {
  RECT client;
  if (!shown.list || !GetClientRect(shown.list, &client)) return;
  int others = 0;
  for (int c = 0; c < kResultColumn; ++c)
    others += static_cast<int>(SendMessageW(shown.list, LVM_GETCOLUMNWIDTH, c, 0));
  // The client area leaves out the vertical scroll bar whenever there is one.
  const int width = std::max(shown.resultWidth, static_cast<int>(client.right) - others);
  if (SendMessageW(shown.list, LVM_GETCOLUMNWIDTH, kResultColumn, 0) != width)
    SendMessageW(shown.list, LVM_SETCOLUMNWIDTH, kResultColumn, width);
}

void ShowPreviewOrder(PreviewShown& shown) {
  HWND list = shown.list;
  const int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
  // The preview row index survives the reorder; rows.size() stands for none, which the order never
  // holds.
  const size_t kept = RowAt(shown, focused) ? shown.order[focused] : shown.preview->rows.size();
  shown.order = PreviewRowOrder(*shown.table, *shown.preview, shown.view);
  // Selection and focus leave every row before the count changes, so no old list row stays chosen
  // for another entry.
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SendMessageW(list, LVM_SETITEMCOUNT, shown.order.size(), 0);
  const auto at = std::find(shown.order.begin(), shown.order.end(), kept);
  if (at != shown.order.end()) {
    const int listRow = static_cast<int>(at - shown.order.begin());
    ChooseListRow(list, listRow);
    ListView_EnsureVisible(list, listRow, FALSE);
  }
  ShowSortArrow(list, shown.view);
  // The whole list is repainted, as any row may now show another entry.
  InvalidateRect(list, nullptr, FALSE);
}

bool OnPreviewListNotify(PreviewShown& shown, const NMHDR& header, LRESULT& result) {
  switch (header.code) {
    case NM_CUSTOMDRAW:
      // The custom-draw answer is written into the structure (clrText), hence the cast away from
      // const.
      result = OnRowPaint(shown, *reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header)));
      return true;
    case LVN_GETDISPINFOW:
      AnswerCell(shown, reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))->item);
      return true;
    case LVN_ODFINDITEMW:
      // The found list row, or -1.
      result = FindRow(shown, *reinterpret_cast<const NMLVFINDITEMW*>(&header));
      return true;
    case LVN_COLUMNCLICK: {
      const int column = reinterpret_cast<const NMLISTVIEW&>(header).iSubItem;
      // A column out of range leaves the notification unhandled.
      if (column < 0 || column >= kColumnCount) return false;
      SortByColumn(shown.view, static_cast<PreviewColumn>(column));
      ShowPreviewOrder(shown);
      return true;
    }
    default: return false;
  }
}
