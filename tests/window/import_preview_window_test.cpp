// The import preview the user steers, under Wine against the real controls:
// it opens showing about 25 rows with no column cut, grows with its frame
// and when maximised, sorts by a click on a heading, shows the rows chosen
// above the list, and takes ticks from Space and from a click on a box
// whatever the order; Übernehmen then takes exactly the ticked rows.
#include <doctest/doctest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "directory/contacts/contact_import.h"
#include "directory/contacts/import_texts.h"
#include "directory/editing/undo.h"
#include "directory/state/program_state.h"
#include "directory/state/window_ops.h"
#include "system/wide_text.h"
#include "tests/window/window_fixture.h"

namespace {
constexpr int kSummaryId = 0xFFFF;
constexpr int kFilterId = 102;
constexpr int kRows = 40;

// Runs act once inside the preview's modal loop, from a thread timer.
struct InPreview {
  std::function<void(HWND)> act;
  bool acted = false;
  UINT_PTR timer = 0;
};
InPreview& TheRun() {
  static InPreview run;
  return run;
}

HWND ShownDialog(HWND owner) {
  for (HWND w = FindWindowW(L"#32770", nullptr); w; w = FindWindowExW(nullptr, w, L"#32770", nullptr))
    if (IsWindowVisible(w) && GetWindow(w, GW_OWNER) == owner &&
        GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId())
      return w;
  return nullptr;
}

VOID CALLBACK RunTick(HWND, UINT, UINT_PTR, DWORD) {
  InPreview& run = TheRun();
  HWND dialog = ShownDialog(TheMainWindow().window);
  if (run.acted || !dialog) return;
  run.acted = true;
  run.act(dialog);
}

// What a message box said, answered from a timer while its loop runs.
struct BoxAnswer {
  HWND owner = nullptr;
  std::wstring text;
  int shown = 0;
};
BoxAnswer& TheBox() {
  static BoxAnswer box;
  return box;
}
VOID CALLBACK BoxTick(HWND, UINT, UINT_PTR, DWORD) {
  BoxAnswer& box = TheBox();
  HWND shown = ShownDialog(box.owner);
  if (!shown) return;
  wchar_t text[512] = {};
  GetDlgItemTextW(shown, kSummaryId, text, 512);
  box.text = text;
  ++box.shown;
  PostMessageW(shown, WM_COMMAND, IDOK, 0);
}

// The messages posted meanwhile, as the dialog's loop would take them.
void PumpDialog(HWND dialog) {
  MSG msg;
  for (int i = 0; i < 500 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
    if (!IsDialogMessageW(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
}

std::wstring Cell(HWND list, int row, int column) {
  wchar_t text[512] = {};
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 512;
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return text;
}

int Box(HWND list, int row) {
  return static_cast<int>((SendMessageW(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >> 12);
}

int Rows(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

SIZE SizeOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// The distance of a control's right and bottom edges to its dialog's client area's.
SIZE GapToEdges(HWND dialog, HWND control) {
  RECT client, r;
  GetClientRect(dialog, &client);
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return {client.right - r.right, client.bottom - r.bottom};
}

// A click on a heading, as the mouse's messages arrive at the header.
void ClickHeading(HWND list, int column) {
  HWND header = ListView_GetHeader(list);
  RECT r;
  Header_GetItemRect(header, column, &r);
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(header, WM_LBUTTONUP, 0, at);
}

int SortArrow(HWND list, int column) {
  HDITEMW item = {};
  item.mask = HDI_FORMAT;
  Header_GetItem(ListView_GetHeader(list), column, &item);
  return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

// A click on a row's box, where the list says its box is.
void ClickBox(HWND list, int row) {
  RECT bounds = {};
  ListView_GetItemRect(list, row, &bounds, LVIR_BOUNDS);
  for (int x = bounds.left; x < bounds.left + 60; ++x) {
    LVHITTESTINFO hit = {};
    hit.pt = {x, (bounds.top + bounds.bottom) / 2};
    SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    if (hit.iItem != row || !(hit.flags & LVHT_ONITEMSTATEICON)) continue;
    const LPARAM at = MAKELPARAM(hit.pt.x, hit.pt.y);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
    return;
  }
  FAIL("no box on row ", row);
}

void Space(HWND dialog, HWND list, int row) {
  SetFocus(list);
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
  ListView_SetItemState(list, row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  PostMessageW(list, WM_KEYDOWN, VK_SPACE, 1);
  PostMessageW(list, WM_KEYUP, VK_SPACE, 1 | (3u << 30));
  PumpDialog(dialog);
}

// A key on the focused control, Alt held for a letter.
void Press(HWND dialog, UINT vk) {
  HWND focus = GetFocus();
  PostMessageW(focus, WM_KEYDOWN, vk, 1);
  PostMessageW(focus, WM_KEYUP, vk, 1 | (3u << 30));
  PumpDialog(dialog);
}
void AltLetter(HWND dialog, wchar_t letter) {
  PostMessageW(GetFocus(), WM_SYSCHAR, letter, 1 | (1u << 29));
  PumpDialog(dialog);
}

// 40 entries 100..139, all filled but 101 and 102; the file brings 30
// contacts for them, one without a number, one the Zentrale's, and an
// "Ärztehaus" last.
struct SteeredPreview : WindowFixture {
  ProgramState state;
  ImportPreview preview;
  SteeredPreview() {
    for (int slot = 0; slot < kRows; ++slot) {
      DialEntry entry{std::to_string(100 + slot), "0711 " + std::to_string(900 + slot),
                      "Eintrag " + std::to_string(slot)};
      if (slot == 0) entry = {"100", "0711 1", "Zentrale"};
      if (slot == 1 || slot == 2) entry = {entry.index, "", ""};
      state.table.slots[slot] = entry;
      AddListRow(entry.index + "\n" + entry.number + "\n" + entry.name);
    }
    MarkSaved(state);
    std::string file = "Name;Telefon\r\n";
    for (int k = 1; k <= 30; ++k)
      file += "Kontakt " + std::string(k < 10 ? "0" : "") + std::to_string(k) + ";0800 " + std::to_string(k) + "\r\n";
    file += "Ohne;\r\nDoppelt;0711 1\r\n\xC4rztehaus;0800 99\r\n";
    preview = BuildImportPreview(state.table, kRows, file, "K.csv");
    Pump();
  }
};
}  // namespace

TEST_CASE("import preview steered: sized, sorted, filtered, ticked by mouse and keys; Übernehmen takes the ticked") {
  SteeredPreview f;
  REQUIRE(f.preview.rows.size() == 33);
  REQUIRE(f.preview.taken == 2);

  struct Seen {
    int perPage = 0, listWidth = 0, columnsWidth = 0, resultWidth = 0, widestResult = 0;
    SIZE opened{}, grownList{}, list{}, maximisedList{}, okGap{}, grownOkGap{}, maximisedOkGap{}, smallest{};
    std::wstring firstUp, firstDown, secondUp;
    int arrowUp = 0, arrowDown = 0, arrowOther = 0, tickKeptBySort = -1;
    int takenRows = 0, notedRows = 0, allRows = 0, sortedBox = 0;
    std::wstring sortedName, typedLine;
    std::wstring summaryAfter;
    int boxes[5] = {};
    bool maximised = false;
  } seen;
  TheBox() = {};
  TheRun() = {[&](HWND dialog) {
    HWND list = FindWindowExW(dialog, nullptr, WC_LISTVIEWW, nullptr);
    TheBox().owner = dialog;
    // Opening: about 25 rows, every column whole.
    seen.perPage = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    RECT client;
    GetClientRect(list, &client);
    seen.listWidth = client.right;
    for (int c = 0; c < 5; ++c) seen.columnsWidth += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
    seen.resultWidth = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 4, 0));
    for (int r = 0; r < Rows(list); ++r) {
      const std::wstring result = Cell(list, r, 4);
      const LRESULT width = SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(result.c_str()));
      seen.widestResult = std::max(seen.widestResult, static_cast<int>(width));
    }
    // Grown by its frame, then maximised: the list takes the room, the
    // buttons keep their distance to the corner.
    seen.opened = SizeOf(dialog);
    seen.list = SizeOf(list);
    seen.okGap = GapToEdges(dialog, GetDlgItem(dialog, IDOK));
    SetWindowPos(dialog, nullptr, 0, 0, seen.opened.cx + 120, seen.opened.cy + 80, SWP_NOMOVE | SWP_NOZORDER);
    seen.grownList = SizeOf(list);
    seen.grownOkGap = GapToEdges(dialog, GetDlgItem(dialog, IDOK));
    ShowWindow(dialog, SW_MAXIMIZE);
    PumpDialog(dialog);
    seen.maximised = IsZoomed(dialog);
    seen.maximisedList = SizeOf(list);
    seen.maximisedOkGap = GapToEdges(dialog, GetDlgItem(dialog, IDOK));
    ShowWindow(dialog, SW_RESTORE);
    MINMAXINFO limits = {};
    SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    seen.smallest = {limits.ptMinTrackSize.x, limits.ptMinTrackSize.y};

    // Typing a line's number goes to its row.
    SetFocus(list);
    PostMessageW(list, WM_CHAR, L'1', 1);
    PostMessageW(list, WM_CHAR, L'2', 1);
    PumpDialog(dialog);
    seen.typedLine = Cell(list, ListView_GetNextItem(list, -1, LVNI_FOCUSED), 0);

    // A click on "Name": German order, up; again: down. The ticks go with their rows.
    ClickHeading(list, 3);
    seen.firstUp = Cell(list, 0, 3);
    seen.secondUp = Cell(list, 1, 3);
    seen.arrowUp = SortArrow(list, 3);
    seen.tickKeptBySort = Box(list, 2);  // Kontakt 01, taken
    ClickHeading(list, 3);
    seen.firstDown = Cell(list, 0, 3);
    seen.arrowDown = SortArrow(list, 3);
    ClickHeading(list, 0);  // back to the file's order
    seen.arrowOther = SortArrow(list, 3);

    // Alt+Z reaches the choice; the arrow keys choose.
    AltLetter(dialog, L'z');
    CHECK(GetFocus() == GetDlgItem(dialog, kFilterId));
    Press(dialog, VK_DOWN);
    seen.takenRows = Rows(list);
    Press(dialog, VK_DOWN);
    seen.notedRows = Rows(list);
    Press(dialog, VK_HOME);
    seen.allRows = Rows(list);

    // Space takes row 0's tick away (101 free again); a click ticks row 2
    // (Kontakt 03, sorted by name downwards 28th), which takes 101; a click
    // takes row 1's tick away, Space ticks row 3, which takes 102; a click on
    // row 4 is refused: no free entry is left.
    const UINT_PTR boxTimer = SetTimer(nullptr, 0, 50, BoxTick);
    Space(dialog, list, 0);
    ClickHeading(list, 3);
    ClickHeading(list, 3);
    ListView_EnsureVisible(list, 28, FALSE);
    seen.sortedName = Cell(list, 28, 3);
    ClickBox(list, 28);
    seen.sortedBox = Box(list, 28);
    ClickHeading(list, 0);
    ListView_EnsureVisible(list, 0, FALSE);
    ClickBox(list, 1);
    Space(dialog, list, 3);
    ClickBox(list, 4);
    KillTimer(nullptr, boxTimer);
    for (int r = 0; r < 5; ++r) seen.boxes[r] = Box(list, r);
    wchar_t summary[1024] = {};
    GetDlgItemTextW(dialog, kSummaryId, summary, 1024);
    seen.summaryAfter = summary;
    SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  }};
  TheRun().timer = SetTimer(nullptr, 0, 50, RunTick);
  const bool confirmed = ShowImportPreview(f.preview, PreviewSummary(f.preview, "K.csv"), f.state.table);
  KillTimer(nullptr, TheRun().timer);
  REQUIRE(TheRun().acted);
  CHECK(confirmed);

  CHECK(seen.perPage >= 24);
  CHECK(seen.perPage <= 27);
  CHECK(seen.columnsWidth <= seen.listWidth);
  CHECK(seen.resultWidth > seen.widestResult);
  CHECK(seen.grownList.cx == seen.list.cx + 120);
  CHECK(seen.grownList.cy == seen.list.cy + 80);
  CHECK(seen.grownOkGap.cx == seen.okGap.cx);
  CHECK(seen.grownOkGap.cy == seen.okGap.cy);
  CHECK(seen.maximised);
  CHECK(seen.maximisedList.cx > seen.grownList.cx);
  CHECK(seen.maximisedOkGap.cx == seen.okGap.cx);
  CHECK(seen.maximisedOkGap.cy == seen.okGap.cy);
  CHECK(seen.smallest.cx > 0);
  CHECK(seen.smallest.cx < seen.opened.cx);
  CHECK(seen.smallest.cy < seen.opened.cy);

  CHECK(seen.typedLine == L"12");
  CHECK(seen.firstUp == L"\u00C4rztehaus");
  CHECK(seen.secondUp == L"Doppelt");
  CHECK(seen.arrowUp == HDF_SORTUP);
  CHECK(seen.tickKeptBySort == 2);
  CHECK(seen.firstDown == L"Ohne");
  CHECK(seen.arrowDown == HDF_SORTDOWN);
  CHECK(seen.arrowOther == 0);

  CHECK(seen.takenRows == 2);
  CHECK(seen.notedRows == 31);
  CHECK(seen.allRows == 33);

  CHECK(seen.sortedName == L"Kontakt 03");
  CHECK(seen.sortedBox == 2);
  CHECK(seen.boxes[0] == 1);
  CHECK(seen.boxes[1] == 1);
  CHECK(seen.boxes[2] == 2);
  CHECK(seen.boxes[3] == 2);
  CHECK(seen.boxes[4] == 1);
  CHECK(TheBox().shown == 1);
  CHECK(TheBox().text.find(L"Kein freier Eintrag mehr") == 0);
  CHECK(seen.summaryAfter.find(L"2 von 33 Kontakten kommen in freie Eintr\u00E4ge; 2 ohne Haken") !=
        std::wstring::npos);

  // Übernehmen: exactly rows 2 and 3, into 101 and 102, as one change.
  for (size_t r = 0; r < f.preview.rows.size(); ++r) {
    CAPTURE(r);
    CHECK(TakesRow(f.preview.rows[r]) == (r == 2 || r == 3));
  }
  const DialTable before = f.state.table;
  ApplyImport(f.state, f.preview);
  CHECK(f.state.table.slots[1].name == "Kontakt 03");
  CHECK(f.state.table.slots[2].name == "Kontakt 04");
  for (int slot = 0; slot < kFileSlotCount; ++slot)
    if (slot != 1 && slot != 2) CHECK(f.state.table.slots[slot].name == before.slots[slot].name);
}

TEST_CASE("display scale: the import preview opens within the screen, each result whole, up to 25 rows as fit") {
  SteeredPreview f;
  int perPage = 0, resultWidth = 0, widestResult = 0;
  RECT dialogRect = {}, work = {};
  TheRun() = {[&](HWND dialog) {
    HWND list = FindWindowExW(dialog, nullptr, WC_LISTVIEWW, nullptr);
    perPage = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    resultWidth = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 4, 0));
    for (int r = 0; r < Rows(list); ++r) {
      const std::wstring result = Cell(list, r, 4);
      widestResult = std::max(widestResult, static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0,
                                                                        reinterpret_cast<LPARAM>(result.c_str()))));
    }
    GetWindowRect(dialog, &dialogRect);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
    work = monitor.rcWork;
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  }};
  TheRun().timer = SetTimer(nullptr, 0, 50, RunTick);
  CHECK_FALSE(ShowImportPreview(f.preview, PreviewSummary(f.preview, "K.csv"), f.state.table));
  KillTimer(nullptr, TheRun().timer);
  REQUIRE(TheRun().acted);
  CHECK(resultWidth > widestResult);
  CHECK(dialogRect.left >= work.left);
  CHECK(dialogRect.top >= work.top);
  CHECK(dialogRect.right <= work.right);
  CHECK(dialogRect.bottom <= work.bottom);
  // 25 rows, or the screen's height taken.
  CHECK((perPage >= 24 || dialogRect.bottom - dialogRect.top == work.bottom - work.top));
}
