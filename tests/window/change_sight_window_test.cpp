// What changed, in sight on the real window: the status bar's line after a
// change and its "Geändert", the changes window, and the closing question
// with its count and its button to the changes.
#include "tests/window/window_fixture.h"

#include <algorithm>
#include <string>
#include <vector>
#include "directory/changes/change_list.h"
#include "directory/commands/commands.h"
#include "directory/editing/editing.h"
#include "directory/commands/event_loop.h"
#include "directory/state/program_state.h"
#include "directory/storage/closing.h"
#include "directory/storage/saving.h"
#include "directory/editing/undo.h"
#include "directory/state/window_ops.h"

namespace {
std::wstring StatusPart(HWND bar, int part) {
  wchar_t text[256] = {};
  SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text));
  return text;
}

HWND ShownBox(const char* title) {
  HWND box = FindWindowA("#32770", title);
  return box && IsWindowVisible(box) ? box : nullptr;
}

// 20 entries, 100..119; Müller at 103 and Schäfer at 104, 110 free.
struct SightWindow : WindowFixture {
  ProgramState state;
  SightWindow() {
    for (int row = 0; row < 20; ++row) {
      DialEntry entry{std::to_string(100 + row), "0711 " + std::to_string(row), "Eintrag " + std::to_string(row)};
      if (row == 3) entry.name = "M\xFCller, Hans";
      if (row == 4) entry.name = "Sch\xE4" "fer, Eva";
      if (row == 10) entry = {"110", "", ""};
      state.table.slots[row] = entry;
      AddListRow(entry.index + "\n" + entry.number + "\n" + entry.name);
    }
    MarkSaved(state);
    state.currentSlot = kNoSlot;
    Turns();
  }
  std::vector<Event> Turns() {
    return Pump([this](const Event& e) { RunTurn(state, e); });
  }
  void Press(UINT vk, int modifiers = kNoModifier) {
    PressKey(vk, modifiers, [this](const Event& e) { RunTurn(state, e); });
  }
  void Choose(int row) {
    SelectListRow(row);
    SelectCurrentSlot(state);
    SetFocus(w.list);
    Turns();
  }
};

// Reads what the closing question says, opens the changes from it, reads
// those, closes them and answers Abbrechen.
struct QuestionReader {
  std::string question;
  std::string changesSummary;
  int changeRows = -1;
  int step = 0;
};
QuestionReader gReader;
void CALLBACK ReadQuestion(HWND, UINT, UINT_PTR, DWORD) {
  if (HWND changes = ShownBox("\xC4nderungen seit dem Speichern")) {
    char text[256] = {};
    GetDlgItemTextA(changes, 0xFFFF, text, sizeof text);
    gReader.changesSummary = text;
    gReader.changeRows = static_cast<int>(SendMessageW(GetDlgItem(changes, 100), LVM_GETITEMCOUNT, 0, 0));
    PostMessageW(changes, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(changes, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  HWND box = ShownBox(kWindowTitle);
  if (!box) return;
  if (gReader.step == 0) {
    char text[512] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    gReader.question = text;
    gReader.step = 1;
    PostMessageW(box, WM_COMMAND, IDHELP, 0);  // the fourth button: the changes
    return;
  }
  if (gReader.step == 1 && gReader.changeRows >= 0) {
    gReader.step = 2;
    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
  }
}
}  // namespace

TEST_CASE_FIXTURE(SightWindow, "the status bar says what a change did and \"Ge\xE4ndert\" while it is unsaved") {
  CHECK(StatusPart(w.statusBar, 1).empty());
  CHECK(StatusPart(w.statusBar, 2).empty());
  Choose(3);
  Press(VK_DOWN);
  CHECK(state.table.slots[4].name == "M\xFCller, Hans");
  CHECK(StatusPart(w.statusBar, 1) == L"M\u00FCller, Hans: 103 \u2192 104");
  CHECK(StatusPart(w.statusBar, 2) == L"\tGe\u00E4ndert");

  Press('Z', kCtrl);
  CHECK(StatusPart(w.statusBar, 1) == L"R\u00FCckg\u00E4ngig: M\u00FCller, Hans: 104 \u2192 103");
  CHECK(StatusPart(w.statusBar, 2).empty());  // back to what the file holds

  Choose(10);
  Choose(5);
  Press(VK_DELETE);
  CHECK(StatusPart(w.statusBar, 1) == L"Kurzwahl 105 geleert");
  CHECK(StatusPart(w.statusBar, 2) == L"\tGe\u00E4ndert");
}

TEST_CASE_FIXTURE(SightWindow, "the closing question counts what a save writes and opens the changes window, which Esc closes") {
  Choose(3);
  Press(VK_DOWN);  // Müller and Schäfer swap: two entries moved
  Choose(7);
  Press(VK_DELETE);
  gReader = QuestionReader{};
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, ReadQuestion);
  const ClosingOutcome outcome = AskToSave(state);
  KillTimer(nullptr, timer);
  CHECK(outcome == ClosingOutcome::Stay);
  CHECK(gReader.question == "\xC4nderungen speichern\n\n2 Eintr\xE4ge verschoben, 1 geleert");
  CHECK(gReader.changesSummary == "Seit dem Laden oder Speichern: 2 Eintr\xE4ge verschoben, 1 geleert.");
  CHECK(gReader.changeRows == 3);
  CHECK(state.modified);  // Abbrechen keeps everything
}

namespace {
// The closing question's fourth button as it shows: the width its words
// need in its font, the width it has, and whether it lies inside the box.
struct ChangesButtonSeen {
  int textWidth = -1;
  int buttonWidth = -1;
  bool insideBox = false;
  int marginLeft = -1;   // left of the box's first button
  int marginRight = -1;  // right of this one, the last
};
ChangesButtonSeen gButton;
void MeasureChangesButton(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = ShownBox(kWindowTitle);
  HWND button = box ? GetDlgItem(box, IDHELP) : nullptr;
  if (!button) return;
  wchar_t words[64] = {};
  GetWindowTextW(button, words, 64);
  HDC dc = GetDC(button);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
  SIZE text = {};
  GetTextExtentPoint32W(dc, words, static_cast<int>(wcslen(words)), &text);
  SelectObject(dc, old);
  ReleaseDC(button, dc);
  RECT inButton, inBox, buttonRect;
  GetClientRect(button, &inButton);
  GetClientRect(box, &inBox);
  GetWindowRect(button, &buttonRect);
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&buttonRect), 2);
  int firstLeft = buttonRect.left;
  for (int id : {IDYES, IDNO, IDCANCEL}) {
    RECT r;
    if (!GetWindowRect(GetDlgItem(box, id), &r)) continue;
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
    firstLeft = std::min<int>(firstLeft, r.left);
  }
  gButton = {text.cx, inButton.right, buttonRect.left >= 0 && buttonRect.right <= inBox.right, firstLeft,
             static_cast<int>(inBox.right - buttonRect.right)};
  PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
}
}  // namespace

TEST_CASE_FIXTURE(SightWindow, "display scale: the closing question's button to the changes shows its whole words") {
  Choose(5);
  Press(VK_DELETE);
  gButton = ChangesButtonSeen{};
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, MeasureChangesButton);
  AskToSave(state);
  KillTimer(nullptr, timer);
  REQUIRE(gButton.textWidth > 0);
  // Room for the words and the margins a push button keeps beside them.
  CHECK(gButton.textWidth + 2 * GetSystemMetrics(SM_CXEDGE) < gButton.buttonWidth);
  CHECK(gButton.insideBox);
  // Widened no more than the button needs: about the margin on its left.
  CHECK(gButton.marginRight <= gButton.marginLeft + 8);
}
