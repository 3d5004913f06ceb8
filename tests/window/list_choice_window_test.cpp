// The list as Windows lists work, on the real controls: Shift and Ctrl with
// a click and Ctrl+A choose several rows, a drag with the mouse moves an
// entry, Ctrl+C puts the chosen entries on the clipboard.
#include "tests/window/window_fixture.h"

#include <iterator>
#include <string>
#include <vector>
#include "directory/commands/event_loop.h"
#include "directory/state/program_state.h"
#include "directory/state/window_ops.h"
#include "window/row_drag.h"

namespace {
constexpr int kRows = 40;
constexpr int kPinnedRow = 7;

struct ChoiceWindow : WindowFixture {
  ProgramState state;

  ChoiceWindow() {
    for (int slot = 0; slot < kRows; ++slot) {
      const bool pinned = slot == kPinnedRow;
      DialEntry entry{std::to_string((pinned ? 1100 : 100) + slot), "0711 " + std::to_string(slot),
                      "Name " + std::to_string(slot)};
      state.table.slots[slot] = entry;
      AddListRow(entry.index + "\n" + entry.number + "\n" + entry.name);
    }
    state.savedTable = state.table;
    state.currentSlot = kNoSlot;
    SetDragState(&state);
    SetFocus(w.list);
    Turns();
  }
  ~ChoiceWindow() { SetDragState(nullptr); }

  std::vector<Event> Turns() {
    return Pump([this](const Event& e) { RunTurn(state, e); });
  }

  POINT RowPoint(int row) const {
    RECT r = {LVIR_LABEL, 0, 0, 0};
    SendMessageA(w.list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  // A click on a row with the modifiers held, as the list reads them.
  void ClickRow(int row, int modifiers = kNoModifier) {
    SetModifiers(modifiers);
    const POINT at = RowPoint(row);
    WPARAM keys = ((modifiers & kShift) ? MK_SHIFT : 0) | ((modifiers & kCtrl) ? MK_CONTROL : 0);
    PostMessageA(w.list, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(at.x, at.y));
    PostMessageA(w.list, WM_LBUTTONUP, keys, MAKELPARAM(at.x, at.y));
    Turns();
    SetModifiers(kNoModifier);
  }

  std::vector<int> Selected() const {
    std::vector<int> rows;
    for (int row = -1; (row = static_cast<int>(SendMessageA(w.list, LVM_GETNEXTITEM, row, LVNI_SELECTED))) >= 0;)
      rows.push_back(row);
    return rows;
  }

  // Button down on from, moves in steps to to, button up there: the
  // messages the mouse gives the list, in their order, with the button held
  // in between.
  void DragRow(int from, POINT to) {
    const POINT start = RowPoint(from);
    PostMessageA(w.list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
      const POINT at = {start.x + (to.x - start.x) * i / steps, start.y + (to.y - start.y) * i / steps};
      PostMessageA(w.list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    }
    PostMessageA(w.list, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    Turns();
  }
};

std::wstring ClipboardUnicode() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(memory))) {
      text = wide;
      GlobalUnlock(memory);
    }
  }
  CloseClipboard();
  return text;
}

std::string ClipboardAnsi() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE memory = GetClipboardData(CF_TEXT)) {
    if (const auto* bytes = static_cast<const char*>(GlobalLock(memory))) {
      text = bytes;
      GlobalUnlock(memory);
    }
  }
  CloseClipboard();
  return text;
}
}  // namespace

TEST_CASE("Shift+click and Ctrl+click choose several rows; the fields are then empty and read-only") {
  ChoiceWindow f;
  f.ClickRow(2);
  CHECK(f.state.currentSlot == 2);
  CHECK(TextOf(f.w.numberField) == "0711 2");

  f.ClickRow(5, kShift);
  CHECK(f.Selected() == std::vector<int>{2, 3, 4, 5});
  CHECK(f.state.currentSlot == kNoSlot);
  CHECK(TextOf(f.w.numberField).empty());
  CHECK((GetWindowLongW(f.w.numberField, GWL_STYLE) & ES_READONLY) != 0);

  f.ClickRow(9, kCtrl);
  CHECK(f.Selected() == std::vector<int>{2, 3, 4, 5, 9});
  f.ClickRow(3, kCtrl);
  CHECK(f.Selected() == std::vector<int>{2, 4, 5, 9});

  // One Delete clears them all, as one step.
  PressKey(VK_DELETE, kNoModifier, [&](const Event& e) { RunTurn(f.state, e); });
  for (int row : {2, 4, 5, 9}) {
    CAPTURE(row);
    CHECK(CellOf(f.w.list, row, 1).empty());
    CHECK(f.state.table.slots[row].number.empty());
  }
  CHECK(CellOf(f.w.list, 3, 1) == "0711 3");
  CHECK(f.state.undo.steps.size() == 1);
  PressKey('Z', kCtrl, [&](const Event& e) { RunTurn(f.state, e); });
  for (int row : {2, 4, 5, 9}) CHECK(CellOf(f.w.list, row, 1) == "0711 " + std::to_string(row));
  CHECK_FALSE(f.state.modified);

  // A plain click chooses one row again, with its fields.
  f.ClickRow(6);
  CHECK(f.Selected() == std::vector<int>{6});
  CHECK(f.state.currentSlot == 6);
  CHECK(TextOf(f.w.numberField) == "0711 6");
  CHECK((GetWindowLongW(f.w.numberField, GWL_STYLE) & ES_READONLY) == 0);
}

TEST_CASE("With several rows chosen the arrows move nothing; with one they move it") {
  ChoiceWindow f;
  f.ClickRow(1);
  f.ClickRow(4, kShift);
  REQUIRE(f.Selected().size() == 4);
  // Several chosen, the arrows move nothing; one chosen, they move it.
  const DialTable before = f.state.table;
  PressKey(VK_DOWN, kNoModifier, [&](const Event& e) { RunTurn(f.state, e); });
  CHECK(f.state.table == before);
  f.ClickRow(1);
  PressKey(VK_DOWN, kNoModifier, [&](const Event& e) { RunTurn(f.state, e); });
  CHECK(f.state.table.slots[2].number == "0711 1");
  CHECK(f.Selected() == std::vector<int>{2});
}

TEST_CASE("Ctrl+A chooses every row in the list, and marks the text in a field") {
  ChoiceWindow f;
  f.ClickRow(1);
  PressKey('A', kCtrl, [&](const Event& e) { RunTurn(f.state, e); });
  CHECK(f.Selected().size() == static_cast<size_t>(kRows));
  CHECK(f.state.currentSlot == kNoSlot);

  f.ClickRow(1);
  SetFocus(f.w.nameField);
  f.Turns();
  SendMessageA(f.w.nameField, EM_SETSEL, 0, 0);
  PressKey('A', kCtrl, [&](const Event& e) { RunTurn(f.state, e); });
  DWORD start = 0, end = 0;
  SendMessageA(f.w.nameField, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  CHECK(start == 0);
  CHECK(end == 6);  // "Name 1"
  CHECK(TextOf(f.w.nameField) == "Name 1");
  CHECK(f.Selected() == std::vector<int>{1});
}

TEST_CASE("Ctrl+C puts the chosen entries on the clipboard as Unicode and as Windows-1252 text") {
  ChoiceWindow f;
  f.state.table.slots[1].name = "M\xFCller";
  SetListCell(1, 2, "M\xFCller");
  f.ClickRow(0);
  f.ClickRow(1, kShift);
  PressKey('C', kCtrl, [&](const Event& e) { RunTurn(f.state, e); });
  CHECK(ClipboardUnicode() == L"100\t0711 0\tName 0\r\n101\t0711 1\tM\u00FCller\r\n");
  CHECK(ClipboardAnsi() == "100\t0711 0\tName 0\r\n101\t0711 1\tM\xFCller\r\n");
  CHECK(f.state.undo.steps.empty());

  // In a field Ctrl+C is the field's own: the list's text stays.
  f.ClickRow(3);
  SetFocus(f.w.nameField);
  f.Turns();
  SendMessageA(f.w.nameField, EM_SETSEL, 0, 4);
  PressKey('C', kCtrl, [&](const Event& e) { RunTurn(f.state, e); });
  CHECK(ClipboardUnicode() == L"Name");
}

TEST_CASE("A row dragged with the mouse and let go on another moves the entry there as one step") {
  ChoiceWindow f;
  SetForegroundWindow(f.w.window);
  f.Turns();
  // Down over the pinned entry: the entries between move up one place.
  f.DragRow(5, f.RowPoint(9));
  CHECK(f.state.table.slots[9].number == "0711 5");
  CHECK(f.state.table.slots[5].number == "0711 6");
  CHECK(f.state.table.slots[6].number == "0711 8");
  CHECK(f.state.table.slots[kPinnedRow].number == "0711 7");
  CHECK(CellOf(f.w.list, 9, 1) == "0711 5");
  CHECK(f.state.currentSlot == 9);
  CHECK(f.Selected() == std::vector<int>{9});
  CHECK(f.state.undo.steps.size() == 1);

  // Let go outside the list: nothing moves.
  const DialTable before = f.state.table;
  RECT list;
  GetClientRect(f.w.list, &list);
  f.DragRow(2, {list.right + 40, f.RowPoint(4).y});
  CHECK(f.state.table == before);
  // A pinned entry is not dragged.
  f.DragRow(kPinnedRow, f.RowPoint(2));
  CHECK(f.state.table == before);
}
