// Finding one's way in the real window: Ctrl+G with its dialog, names typed
// into the list, the questions before an emergency number leaves, and a
// window that grows.
#include "tests/window/window_fixture.h"

#include <iterator>
#include <string>
#include <vector>
#include "directory/commands/commands.h"
#include "directory/editing/editing.h"
#include "directory/commands/event_loop.h"
#include "directory/state/program_state.h"
#include "directory/state/window_ops.h"
#include "window/display_scale.h"
#include "window/layout.h"
#include "window/list_typing.h"

namespace {
// Row 50's entry gets index 1150 instead of 150, and both Ctrl+G with 150 and the typed digits 150
// are expected to land on it.
constexpr int kPinnedRow = 50;     // index 1150
// The constructor replaces this row's whole entry after building it, giving it index 160 and
// number 110, whatever the row's parity would have given.
constexpr int kEmergencyRow = 60;  // number 110

// Rows 10, 20 and 30 hold the names the typing test steers by. Any other odd row is named "Eintrag
// <row>". Any other even row stays nameless, and the constructor leaves it without a number too,
// so row 0 is the first free entry.
std::string NameOf(int row) {
  switch (row) {
    case 10: return "B\xE4" "cker Otto";
    case 20: return "Becker";
    case 30: return "berg";
    default: return row % 2 ? "Eintrag " + std::to_string(row) : "";
  }
}

// 200 entries, 100..299, one of them pinned and one holding the police.
struct NavigationWindow : WindowFixture {
  ProgramState state;
  NavigationWindow() {
    ForgetListTyping();
    for (int row = 0; row < kFileSlotCount; ++row) {
      // The index is 100 plus the row, so row 55 has index 155 and row 199 has index 299; only row
      // 50 differs.
      DialEntry entry{std::to_string(row == kPinnedRow ? 1150 : 100 + row), "", NameOf(row)};
      // Only named rows get a number, e.g. row 21 gets "0711 21"; rows with neither name nor
      // number count as free.
      if (!entry.name.empty()) entry.number = "0711 " + std::to_string(row);
      if (row == kEmergencyRow) entry = {"160", "110", "Polizei"};
      state.table.slots[row] = entry;
      // The list row carries the same three texts as the table slot, in the columns that CellOf
      // later reads as 0, 1 and 2.
      AddListRow(entry.index + "\n" + entry.number + "\n" + entry.name);
    }
    // One past the last slot, so no entry starts out as the current one.
    state.currentSlot = kFileSlotCount;
    Turns();
  }
  // Each pending event goes through one turn of the program's loop with this fixture's state; the
  // events are returned for tests that inspect them.
  std::vector<Event> Turns() {
    return Pump([this](const Event& e) { RunTurn(state, e); });
  }
  std::vector<Event> Press(UINT vk, int modifiers = kNoModifier) {
    return PressKey(vk, modifiers, [this](const Event& e) { RunTurn(state, e); });
  }
  void Type(const std::wstring& text) {
    // All characters are posted before a single pump, so they reach the list as one quick burst
    // and count as one typed run rather than separate starts.
    for (wchar_t c : text) PostMessageW(w.list, WM_CHAR, c, 1);
    Turns();
  }
  int SelectedRow() const {
    // Starting the search from -1 returns the first selected row, or -1 when no row is selected.
    return static_cast<int>(SendMessageW(w.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  }
  // Wholly inside the list's client area, none of it under an edge.
  bool RowInView(int row) const {
    RECT item = {};
    // LVM_GETITEMRECT reads which part of the item to measure from the rectangle's left member.
    item.left = LVIR_BOUNDS;
    SendMessageW(w.list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&item));
    RECT client;
    GetClientRect(w.list, &client);
    HWND header = reinterpret_cast<HWND>(SendMessageW(w.list, LVM_GETHEADER, 0, 0));
    RECT headerRect = {};
    if (header) GetWindowRect(header, &headerRect);
    // The header lies inside the list's client area, so a row whose top is above the header's
    // height is partly hidden; only the header's height is used, and it is zero without a header.
    const int belowHeader = headerRect.bottom - headerRect.top;
    return item.top >= belowHeader && item.bottom <= client.bottom;
  }
  // The number field has the keyboard, its whole text selected.
  void CheckNumberFieldTakesTyping() {
    CHECK(GetFocus() == w.numberField);
    DWORD start = 0, end = 0;
    SendMessageW(w.numberField, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    CHECK(start == 0);
    // A selection from 0 to the text's length means typing replaces the whole entry.
    CHECK(end == static_cast<DWORD>(GetWindowTextLengthW(w.numberField)));
  }
  // Chosen as a click chooses: selected, in view, current, in the fields.
  void CheckChosen(int row) {
    CHECK(SelectedRow() == row);
    CHECK(RowInView(row));
    CHECK(state.currentSlot == row);
    // These compare the fields with the table slot rather than with the list cells.
    CHECK(TextOf(w.indexField) == state.table.slots[row].index);
    CHECK(TextOf(w.numberField) == state.table.slots[row].number);
    CHECK(TextOf(w.nameField) == state.table.slots[row].name);
  }
};

// The shown dialog of the thread with this title, or null.
struct Search {
  std::string title;
  HWND found = nullptr;
};
BOOL CALLBACK FindByTitle(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  // "#32770" is the system's dialog class; hidden dialogs are skipped.
  if (ClassOf(window) != "#32770" || !IsWindowVisible(window)) return TRUE;
  if (TextOf(window) != search->title) return TRUE;
  search->found = window;
  return FALSE;
}
HWND ShownDialog(const std::string& title) {
  Search search{title};
  // Only the top-level windows of the test's own thread are searched.
  EnumThreadWindows(GetCurrentThreadId(), FindByTitle, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The user at the Ctrl+G dialog: types each text and presses OK; a refusal
// is read and closed before the next text.
struct GoToUser {
  // The texts to enter, in order; next is the index of the text still to be entered.
  std::vector<std::string> texts;
  size_t next = 0;
  std::vector<std::string> refusals;
  int ticks = 0;
};
// Global because a thread timer callback carries no context pointer.
GoToUser gUser;

// A thread timer that keeps being dispatched while the press that opened the dialog is being
// handled calls this. Each tick does at most one step, answering a refusal box before it puts the
// next text into the dialog.
void CALLBACK ActAtDialog(HWND, UINT, UINT_PTR, DWORD) {
  // At 50 ms a tick, 200 ticks give about ten seconds before the dialog is cancelled.
  if (++gUser.ticks > 200) {  // never hang a test run on a dialog that stays
    if (HWND any = ShownDialog("Gehe zu Kurzwahl")) PostMessageW(any, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  if (HWND box = ShownDialog(kWindowTitle)) {
    char text[256] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    gUser.refusals.push_back(text);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return;
  }
  HWND dialog = ShownDialog("Gehe zu Kurzwahl");
  // Once nothing is left to enter, the ticks just count on until the dialog closes or the limit
  // cancels it.
  if (!dialog || gUser.next >= gUser.texts.size()) return;
  // The index advances only when a text is entered, so "abc", "300" and "150" end with next at 3.
  SetDlgItemTextA(dialog, 100, gUser.texts[gUser.next++].c_str());
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

// Answers the next Yes/No question and keeps its text.
struct Answerer {
  // Each question is answered with the current value, so a test can switch it between two presses.
  int answer = IDNO;
  std::vector<std::string> questions;
};
Answerer gAnswerer;
void CALLBACK AnswerQuestion(HWND, UINT, UINT_PTR, DWORD) {
  // Any box with the window's title counts as a question, and its text is kept so later checks can
  // count the questions asked.
  HWND box = ShownDialog(kWindowTitle);
  if (!box) return;
  char text[512] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
  gAnswerer.questions.push_back(text);
  PostMessageW(box, WM_COMMAND, gAnswerer.answer, 0);
}

bool Overlap(const RECT& a, const RECT& b) {
  RECT both;
  // Rectangles that only touch share no pixel, because right and bottom are exclusive, so
  // neighbours that abut do not count as overlapping.
  return IntersectRect(&both, &a, &b) != 0;
}
}  // namespace

TEST_CASE_FIXTURE(NavigationWindow, "Ctrl+G: a refused number keeps the dialog open with a message; 150 chooses its pinned entry like a click") {
  SetFocus(w.list);
  gUser = GoToUser{};
  gUser.texts = {"abc", "300", "150"};
  // The timer must run before Press, since the dialog is handled within that press.
  UINT_PTR timer = SetTimer(nullptr, 0, 50, ActAtDialog);
  Press('G', kCtrl);
  KillTimer(nullptr, timer);
  CHECK(gUser.next == 3);
  REQUIRE(gUser.refusals.size() == 2);
  // Both refusals, one for letters and one for a number above 299, are expected to show the same
  // text.
  CHECK(gUser.refusals[0] == "Bitte eine Kurzwahl von 100 bis 299 eingeben (feste Eintr\xE4ge: 1100 bis 1299).");
  CHECK(gUser.refusals[1] == gUser.refusals[0]);
  CHECK(ShownDialog("Gehe zu Kurzwahl") == nullptr);
  CheckChosen(kPinnedRow);
  // The list keeps the keyboard, so Entf and the arrows act on this entry.
  CHECK(GetFocus() == w.list);

  // A fresh GoToUser also resets the tick count, so the second dialog gets the full time limit.
  gUser = GoToUser{};
  gUser.texts = {"299"};
  timer = SetTimer(nullptr, 0, 50, ActAtDialog);
  SetFocus(w.list);
  Press('G', kCtrl);
  KillTimer(nullptr, timer);
  // Index 299 is row 199, and the RowInView check inside CheckChosen requires it to be wholly
  // visible.
  CheckChosen(199);  // the last row wholly in view, not half under the edge
  CHECK(GetFocus() == w.list);
  // Entf acts on the entry that Ctrl+G chose, because the list still has the keyboard.
  Press(VK_DELETE);
  CHECK(state.table.slots[199].number.empty());
  CHECK(state.table.slots[199].name.empty());
}

TEST_CASE_FIXTURE(NavigationWindow, "Ctrl+N then typing: the free entry gets the typing, no other entry is chosen or changed") {
  SetFocus(w.list);
  Press(VK_END);  // from the last row the search wraps to the top
  Press('N', kCtrl);
  const int free = 0;  // the first entry without number and name
  CheckChosen(free);
  CheckNumberFieldTakesTyping();
  for (wchar_t c : std::wstring(L"0711 999")) PostMessageW(w.numberField, WM_CHAR, c, 1);
  Turns();
  // Tab is expected to carry the keyboard on to the name field.
  Press(VK_TAB);
  for (wchar_t c : std::wstring(L"Becker")) PostMessageW(w.nameField, WM_CHAR, c, 1);
  Turns();
  // Return takes the typing over into the free entry, not into row 20, which already bears the
  // name Becker.
  Press(VK_RETURN);
  CHECK(state.currentSlot == free);
  CHECK(state.table.slots[free].number == "0711 999");
  CHECK(state.table.slots[free].name == "Becker");
  CHECK(state.table.slots[20].name == "Becker");  // the entry of that name is left alone
  CHECK(state.table.slots[20].number == "0711 20");
}

TEST_CASE_FIXTURE(NavigationWindow, "F2, Return on a row and a double click put the keyboard in the number field") {
  SetFocus(w.list);
  // Digits typed in the list choose by index, so 155 chooses row 55.
  Type(L"155");
  CheckChosen(55);
  Press(VK_F2);
  CheckNumberFieldTakesTyping();

  SetFocus(w.list);
  Turns();
  Press(VK_RETURN);  // nothing typed: Return starts editing
  CheckNumberFieldTakesTyping();
  CHECK_FALSE(state.modified);

  SetFocus(w.list);
  Turns();
  RECT r = {};
  r.left = LVIR_LABEL;
  SendMessageW(w.list, LVM_GETITEMRECT, 53, reinterpret_cast<LPARAM>(&r));
  // The middle of the row's label, in the list's client coordinates as mouse messages need.
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // Down, up, double click and up is the order the system sends for a double click.
  PostMessageW(w.list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(w.list, WM_LBUTTONUP, 0, at);
  PostMessageW(w.list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageW(w.list, WM_LBUTTONUP, 0, at);
  Turns();
  CheckChosen(53);  // a row in view above the one chosen
  CheckNumberFieldTakesTyping();
}

TEST_CASE_FIXTURE(NavigationWindow, "typed letters add up to a name until a pause; umlauts folded; digits choose by index") {
  SetFocus(w.list);
  Type(L"b");
  CheckChosen(10);
  Type(L"e");
  CheckChosen(20);  // "be": Becker, not the next b
  // A wait longer than the pause that ends a typed run, so the next letter starts a new search.
  Sleep(1200);
  Type(L"B");
  // Case is ignored: the row named "berg" matches the capital B.
  CheckChosen(30);  // after the pause a new start, from the next row on
  Sleep(1200);
  Type(L"B\u00C4");
  CheckChosen(10);
  Sleep(1200);
  // Digits search the index, so 150 reaches the pinned entry with index 1150.
  Type(L"150");
  CheckChosen(kPinnedRow);
  Sleep(1200);
  Type(L"q");  // no name starts so: nothing changes
  CheckChosen(kPinnedRow);
}

TEST_CASE_FIXTURE(NavigationWindow, "clearing the police's number asks; No keeps it, Yes clears it") {
  // The program's own calls choose the row here, not a click.
  SelectListRow(kEmergencyRow);
  SelectCurrentSlot(state);
  SetFocus(w.list);
  Turns();
  gAnswerer = Answerer{};
  UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerQuestion);
  Press(VK_DELETE);
  REQUIRE(gAnswerer.questions.size() == 1);
  // The question must start with this sentence.
  CHECK(gAnswerer.questions[0].find("Kurzwahl 160 enth\xE4lt den Notruf 110.") == 0);
  CHECK(state.table.slots[kEmergencyRow].number == "110");
  CHECK(CellOf(w.list, kEmergencyRow, 1) == "110");
  // With No, the number stays and nothing counts as changed.
  CHECK_FALSE(state.modified);
  gAnswerer.answer = IDYES;
  Press(VK_DELETE);
  KillTimer(nullptr, timer);
  CHECK(gAnswerer.questions.size() == 2);
  CHECK(state.table.slots[kEmergencyRow].number.empty());
  CHECK(CellOf(w.list, kEmergencyRow, 1).empty());
  CHECK(state.modified);
}

TEST_CASE_FIXTURE(NavigationWindow, "a number the system cannot dial is applied only after Yes") {
  SelectListRow(1);
  SelectCurrentSlot(state);
  // Set directly, so the field holds a number the system cannot dial without any key press.
  SetWindowTextA(w.numberField, "0711 abc");
  SetFocus(w.numberField);
  Turns();
  gAnswerer = Answerer{};
  UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerQuestion);
  Press(VK_RETURN);
  // The first question got No, so the slot keeps its number while the field keeps the typing for
  // another try.
  CHECK(state.table.slots[1].number == "0711 1");
  CHECK(TextOf(w.numberField) == "0711 abc");
  gAnswerer.answer = IDYES;
  Press(VK_RETURN);
  KillTimer(nullptr, timer);
  REQUIRE(gAnswerer.questions.size() == 2);
  CHECK(gAnswerer.questions[1].find("Trotzdem \xFC" "bernehmen?") != std::string::npos);
  CHECK(state.table.slots[1].number == "0711 abc");
  CHECK(CellOf(w.list, 1, 1) == "0711 abc");
}

TEST_CASE_FIXTURE(WindowFixture, "a window that grows: the list takes the room, the rest keeps its place, the design size is the smallest") {
  CHECK((GetWindowLongW(w.window, GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX)) == (WS_THICKFRAME | WS_MAXIMIZEBOX));
  RECT start;
  GetWindowRect(w.window, &start);
  const RECT list0 = ClientRectOf(w.list);
  const RECT name0 = ClientRectOf(w.nameField);
  const RECT toolbar0 = ClientRectOf(w.toolbar);

  // Grows the window by 100 pixels in width and 150 in height without moving it.
  SetWindowPos(w.window, nullptr, 0, 0, start.right - start.left + 100, start.bottom - start.top + 150,
               SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  const RECT list1 = ClientRectOf(w.list);
  CHECK(list1.left == list0.left);
  CHECK(list1.top == list0.top);
  // The list takes all of the extra 100 by 150 pixels.
  CHECK(list1.right - list1.left == list0.right - list0.left + 100);
  CHECK(list1.bottom - list1.top == list0.bottom - list0.top + 150);
  const RECT name1 = ClientRectOf(w.nameField);
  CHECK(EqualRect(&name0, &name1));
  CHECK(ClientRectOf(w.toolbar).top == toolbar0.top);
  RECT client;
  GetClientRect(w.window, &client);
  CHECK(ClientRectOf(w.statusBar).bottom == client.bottom);
  CHECK(list1.bottom <= ClientRectOf(w.statusBar).top);

  // Smaller than the design cannot be made.
  SetWindowPos(w.window, nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  RECT smallest;
  GetWindowRect(w.window, &smallest);
  // The outer size stays at the design size the window started with.
  CHECK(smallest.right - smallest.left == start.right - start.left);
  CHECK(smallest.bottom - smallest.top == start.bottom - start.top);
  const RECT listSmallest = ClientRectOf(w.list);
  CHECK(EqualRect(&list0, &listSmallest));
  GetClientRect(w.window, &client);
  const HWND controls[] = {w.toolbar, w.indexField, w.numberField, w.nameField, w.list, w.statusBar};
  // Every control must lie wholly inside the client area, and no pair may overlap except the one
  // named below.
  for (size_t i = 0; i < std::size(controls); ++i) {
    const HWND a = controls[i];
    RECT ra = ClientRectOf(a);
    RECT inside;
    CHECK(IntersectRect(&inside, &ra, &client));
    CHECK(EqualRect(&inside, &ra));
    for (size_t j = i + 1; j < std::size(controls); ++j) {
      const HWND b = controls[j];
      // The number field reaches two pixels into the name field by design.
      if (a == w.numberField && b == w.nameField) continue;
      CAPTURE(ClassOf(a));
      CAPTURE(ClassOf(b));
      CHECK_FALSE(Overlap(ra, ClientRectOf(b)));
    }
  }

  // Maximizing grows the list, and restoring must give back the design layout exactly.
  ShowWindow(w.window, SW_MAXIMIZE);
  Pump();
  const RECT listMax = ClientRectOf(w.list);
  CHECK(listMax.bottom - listMax.top > list0.bottom - list0.top);
  CHECK(listMax.bottom <= ClientRectOf(w.statusBar).top);
  ShowWindow(w.window, SW_RESTORE);
  Pump();
  const RECT listRestored = ClientRectOf(w.list);
  CHECK(EqualRect(&list0, &listRestored));
}
