// How keys, clicks and the close box reach the loop as events.
#include "tests/window/window_fixture.h"
#include <algorithm>
#include "directory/commands/command_ids.h"
#include "directory/commands/event_loop.h"
#include "directory/state/window_ops.h"

namespace {
// Ten rows, the i-th built from three parts split by newlines, e.g. row 3 from "103", "0711 3" and
// "Name 3"; the Pump lets the list take in the rows before any test looks at them.
struct FilledWindow : WindowFixture {
  FilledWindow() {
    for (int i = 0; i < 10; ++i) AddListRow(std::to_string(100 + i) + "\n0711 " + std::to_string(i) + "\nName " + std::to_string(i));
    Pump();
  }
  // LVM_GETITEMRECT reads r.left as its input, the part of the row to measure, so it is set before
  // the call; the point returned is the middle of the row's label, in the list's client
  // coordinates, as mouse messages carry it.
  POINT RowPoint(int row) const {
    RECT r = {};
    r.left = LVIR_LABEL;
    SendMessageA(w.list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Posted, not sent: the mouse message waits in the queue, so the pump meets it in order with
  // whatever the list sends in reply.
  void Post(UINT message, POINT at, WPARAM keys) const {
    PostMessageA(w.list, message, keys, MAKELPARAM(at.x, at.y));
  }
  // Events of one click, with the selection each event met.
  std::vector<Event> Click(UINT down, UINT up, POINT at, std::vector<int>* selectedAtClick = nullptr) {
    // Only the button-down carries the held button's flag; the button-up goes with 0, since the
    // button has just been released.
    WPARAM button = down == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON;
    Post(down, at, button);
    Post(up, at, 0);
    // The callback runs for each event as the pump takes it, so the selection it reads is the one
    // in force when that event arrived, not after the pump has finished.
    return Pump([&](const Event& e) {
      // With no vector passed the callback records nothing; each 6/0 event adds one entry, -1 when
      // no row is selected.
      if (selectedAtClick && e.kind == kControlEvent && e.controlId == 6 && e.eventType == 0)
        selectedAtClick->push_back(static_cast<int>(SendMessageA(w.list, LVM_GETNEXTITEM, -1, LVNI_SELECTED)));
    });
  }
};
}  // namespace

// Each case puts the focus on the control with that id, presses the key and expects exactly one
// command or none; CAPTURE names the failing case in the report.
TEST_CASE_FIXTURE(WindowFixture, "keys become command ids through the shortcut table, whichever control has the focus") {
  struct Case {
    int focus;
    UINT vk;
    int modifiers;
    int command;  // -1: no command
  };
  // Delete makes a command only with the focus on 6; on 3, 5 and 1 it must reach the control, as
  // the next test shows for the fields.
  const Case cases[] = {
      {6, VK_UP, kNoModifier, 1037},     {6, VK_DOWN, kNoModifier, 1039},
      {3, VK_UP, kNoModifier, 1037},     {5, VK_DOWN, kNoModifier, 1039},
      // Return says where it was pressed: in a field, or in the list.
      {3, VK_RETURN, kNoModifier, kReturnInField}, {5, VK_RETURN, kNoModifier, kReturnInField},
      {6, VK_RETURN, kNoModifier, kReturnInList},  {6, VK_F2, kNoModifier, kKeyEditEntry},
      {3, VK_F8, kNoModifier, kShowChanges},
      {3, VK_DELETE, kNoModifier, -1},   {6, VK_DELETE, kNoModifier, 1045},
      {5, VK_DELETE, kNoModifier, -1},   {1, VK_DELETE, kNoModifier, -1},
      {3, VK_ESCAPE, kNoModifier, 1026},
      {6, VK_ESCAPE, kNoModifier, 1026},
      {5, 'P', kCtrl, 1079},             {6, 'S', kCtrl, 1082},
      {3, 'S', kCtrl, 1082},             {3, 'P', kCtrl | kShift, kKeyPrintOnPaper},
      {3, 'S', kCtrl | kShift, -1},
      {6, VK_HOME, kNoModifier, -1},     {3, VK_BACK, kNoModifier, -1},
  };
  for (const Case& c : cases) {
    CAPTURE(c.focus);
    CAPTURE(c.vk);
    // The Pump lets the focus change settle before the key is pressed.
    SetFocus(GetDlgItem(w.window, c.focus));
    Pump();
    std::vector<int> commands = Commands(PressKey(c.vk, c.modifiers));
    if (c.command < 0)
      CHECK(commands.empty());
    else
      CHECK(commands == std::vector<int>{c.command});
  }
}

// Worked through: "0711" with the caret before the 0, Delete leaves "711"; the caret then at the
// end (3), Backspace leaves "71", and a typed '9' gives "719".
TEST_CASE_FIXTURE(WindowFixture, "Delete, Backspace and typing edit a field, as in any field; Return never reaches it") {
  for (HWND field : {w.numberField, w.nameField}) {
    SetWindowTextA(field, "0711");
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 0, 0);  // caret before the first digit
    CHECK(Commands(PressKey(VK_DELETE)).empty());
    // Its events are not checked here; the text read next shows that Return changed nothing in the
    // field.
    PressKey(VK_RETURN);
    char text[16] = {};
    GetWindowTextA(field, text, sizeof text);
    CHECK(std::string(text) == "711");
    SendMessageA(field, EM_SETSEL, 3, 3);
    PressKey(VK_BACK);
    // Only the character is posted, with no key-down, so just the typing path of the field is
    // tested.
    PostMessageA(field, WM_CHAR, '9', 1);
    Pump();
    GetWindowTextA(field, text, sizeof text);
    CHECK(std::string(text) == "719");
  }
}

// From the list, two Tabs reach the number field (list, index field, number field, in the order
// the Tab test below walks).
TEST_CASE_FIXTURE(WindowFixture, "Tab into a field selects its whole text, so typing replaces it") {
  SetWindowTextA(w.numberField, "0451 881527");
  SetWindowTextA(w.nameField, "Anna");
  SetFocus(w.list);
  Pump();
  PressKey(VK_TAB);
  PressKey(VK_TAB);
  REQUIRE(GetFocus() == w.numberField);
  DWORD start = 0, end = 0;
  SendMessageA(w.numberField, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  CHECK(start == 0);
  // 11 is the length of "0451 881527", so the whole text is selected.
  CHECK(end == 11);
  for (char c : std::string("0711")) PostMessageA(w.numberField, WM_CHAR, c, 1);
  Pump();
  CHECK(GetFieldText(3) == "0711");
  // Shift+Tab goes back to the index field, then two Tabs reach the name field, whose "Anna"
  // should be wholly selected: 0 to 4.
  PressKey(VK_TAB, kShift);
  PressKey(VK_TAB);
  PressKey(VK_TAB);
  REQUIRE(GetFocus() == w.nameField);
  SendMessageA(w.nameField, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  CHECK(start == 0);
  CHECK(end == 4);
}

TEST_CASE_FIXTURE(WindowFixture, "the number and name fields refuse a typed ';'") {
  for (HWND field : {w.numberField, w.nameField}) {
    SetWindowTextA(field, "ab");
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 2, 2);
    // The cast keeps chars above 127 from becoming negative in the WPARAM; of "c;d" only ';' must
    // be dropped.
    for (char c : std::string("c;d")) PostMessageA(field, WM_CHAR, static_cast<unsigned char>(c), 1);
    Pump();
    char text[16] = {};
    GetWindowTextA(field, text, sizeof text);
    CHECK(std::string(text) == "abcd");
  }
}

// Both keys are posted straight to the controls, past the other active window, so only the loop's
// own check can keep them from becoming commands.
TEST_CASE_FIXTURE(WindowFixture, "keys reach no command while another window is active") {
  HWND other = CreateWindowExA(0, "Static", "anderes Fenster", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                               nullptr, nullptr, nullptr, nullptr);
  SetActiveWindow(other);
  Pump();
  REQUIRE(GetActiveWindow() == other);
  PostMessageA(w.list, WM_KEYDOWN, VK_DOWN, 1);
  PostMessageA(w.numberField, WM_KEYDOWN, VK_RETURN, 1);
  CHECK(Commands(Pump()).empty());
  DestroyWindow(other);
}

// With no focus, the first Tab lands on the list; five presses walk the four stops and wrap to the
// list, and the Shift+Tab run goes the other way and wraps to the name field.
TEST_CASE_FIXTURE(WindowFixture, "Tab and Shift+Tab walk the four tab stops and wrap around") {
  SetFocus(nullptr);
  Pump();
  const HWND forward[] = {w.list, w.indexField, w.numberField, w.nameField, w.list};
  for (HWND expected : forward) {
    CHECK(Commands(PressKey(VK_TAB)).empty());
    CHECK(GetFocus() == expected);
  }
  const HWND backward[] = {w.nameField, w.numberField, w.indexField, w.list, w.nameField};
  for (HWND expected : backward) {
    CHECK(Commands(PressKey(VK_TAB, kShift)).empty());
    CHECK(GetFocus() == expected);
  }
  // From no focus, Shift+Tab starts at the last stop.
  SetFocus(nullptr);
  Pump();
  PressKey(VK_TAB, kShift);
  CHECK(GetFocus() == w.nameField);
}

// Row 3 must already be selected when the click's 6/0 event is taken, so the one entry recorded is
// 3.
TEST_CASE_FIXTURE(FilledWindow, "a left click on a row becomes the selection event after the selection changed") {
  std::vector<int> selected;
  std::vector<Event> events = Click(WM_LBUTTONDOWN, WM_LBUTTONUP, RowPoint(3), &selected);
  CHECK(CountControlEvents(events, 6, 0) == 1);
  CHECK(selected == std::vector<int>{3});

  // Below the last row: still the event, now with no row selected.
  selected.clear();
  // The point is meant to lie below the tenth row, where the click selects nothing and the event
  // still comes, with -1.
  events = Click(WM_LBUTTONDOWN, WM_LBUTTONUP, POINT{100, 380}, &selected);
  CHECK(CountControlEvents(events, 6, 0) == 1);
  CHECK(selected == std::vector<int>{-1});
}

TEST_CASE_FIXTURE(FilledWindow, "right clicks and the list's keys make a selection event, no click event") {
  // The event is taken once the list has selected the row.
  std::vector<int> selectedAtEvent;
  auto noteSelection = [&](const Event& e) {
    if (e.kind == kControlEvent && e.controlId == 6 && e.eventType == kListSelectEvent)
      selectedAtEvent.push_back(static_cast<int>(SendMessageA(w.list, LVM_GETNEXTITEM, -1, LVNI_SELECTED)));
  };
  // Each right click opens the row menu: closed again at once.
  MenusClosed menus;
  // Posted by hand rather than through Click so that noteSelection sees the selection when the
  // select event arrives.
  Post(WM_RBUTTONDOWN, RowPoint(2), MK_RBUTTON);
  Post(WM_RBUTTONUP, RowPoint(2), 0);
  std::vector<Event> events = Pump(noteSelection);
  CHECK(CountControlEvents(events, 6, kListClickEvent) == 0);
  CHECK(CountControlEvents(events, 6, NM_RCLICK) == 1);
  CHECK(selectedAtEvent == std::vector<int>{2});

  // A right click on the row already selected changes nothing: no event.
  events = Click(WM_RBUTTONDOWN, WM_RBUTTONUP, RowPoint(2));
  CHECK(CountControlEvents(events, 6, kListSelectEvent) == 0);

  // A double click: its first click selects, its second does not again.
  POINT at = RowPoint(4);
  // The order the system delivers a double click in: the second button-down comes as
  // WM_LBUTTONDBLCLK.
  Post(WM_LBUTTONDOWN, at, MK_LBUTTON);
  Post(WM_LBUTTONUP, at, 0);
  Post(WM_LBUTTONDBLCLK, at, MK_LBUTTON);
  Post(WM_LBUTTONUP, at, 0);
  events = Pump();
  CHECK(CountControlEvents(events, 6, kListClickEvent) == 1);
  CHECK(CountControlEvents(events, 6, kListSelectEvent) == 1);

  SetFocus(w.list);
  Pump();
  struct Case {
    UINT key;
    int row;
  };
  // From row 9 after End, Page Up is expected to reach row 0 and Page Down row 9 again, so each
  // key moves the selection and makes its event.
  for (const Case& c : {Case{VK_HOME, 0}, Case{VK_END, 9}, Case{VK_PRIOR, 0}, Case{VK_NEXT, 9}}) {
    CAPTURE(c.key);
    selectedAtEvent.clear();
    events = PressKey(c.key, kNoModifier, noteSelection);
    CHECK(CountControlEvents(events, 6, kListClickEvent) == 0);
    CHECK(selectedAtEvent == std::vector<int>{c.row});
  }
}

// Two selections set by the program: neither makes an event, and only the last stays selected.
TEST_CASE_FIXTURE(FilledWindow, "a row the program selects itself makes no selection event") {
  SelectListRow(3);
  SelectListRow(6);
  std::vector<Event> events = Pump();
  CHECK(CountControlEvents(events, 6, kListSelectEvent) == 0);
  CHECK(IsRowSelected(6));
  CHECK_FALSE(IsRowSelected(3));
}

TEST_CASE_FIXTURE(WindowFixture, "a toolbar click is a command; a disabled button sends none") {
  // The same button is clicked enabled, then disabled; the disabled run must yield no command at
  // all.
  for (bool enabled : {true, false}) {
    CAPTURE(enabled);
    EnableButton(kKeySave, enabled);
    RECT r;
    // TB_COMMANDTOINDEX turns the command id into the button's position, which TB_GETITEMRECT
    // needs; the click goes to the middle of that rectangle.
    LRESULT position = SendMessageA(w.toolbar, TB_COMMANDTOINDEX, kKeySave, 0);
    SendMessageA(w.toolbar, TB_GETITEMRECT, position, reinterpret_cast<LPARAM>(&r));
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PostMessageA(w.toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(w.toolbar, WM_LBUTTONUP, 0, at);
    std::vector<int> commands = Commands(Pump());
    CHECK(commands == (enabled ? std::vector<int>{kKeySave} : std::vector<int>{}));
  }
}

namespace {
// Wraps WaitEvent so it can be handed to RunUntilClosed as the source of events.
Event NextEvent() { return WaitEvent(); }
}  // namespace

// The close is posted before the loop starts, so the loop's first event ends it; the checks show
// that ending the loop neither destroys nor hides the window.
TEST_CASE_FIXTURE(WindowFixture, "a close request ends the loop; the window stays until the program ends") {
  ProgramState state;
  PostMessageA(w.window, WM_CLOSE, 0, 0);
  RunUntilClosed(state, NextEvent);
  CHECK(IsWindow(w.window));
  CHECK(IsWindowVisible(w.window));
}

// A message sent from another thread is handled while the pump peeks, and
// the event it records must still be taken: the run's other windows send
// activation and focus messages at any time.
namespace {
// Runs on its own thread; SendMessageW blocks it until the window's thread handles the WM_MOVE.
DWORD WINAPI SendMove(void* window) {
  SendMessageW(static_cast<HWND>(window), WM_MOVE, 0, 0);
  return 0;
}
}  // namespace

TEST_CASE_FIXTURE(WindowFixture, "an event recorded by a message sent from another thread is taken by the pump") {
  HANDLE sender = CreateThread(nullptr, 0, SendMove, w.window, 0, nullptr);
  // Until the sent message is waiting (the high word of GetQueueStatus has QS_SENDMESSAGE), the
  // pump is held back, so the message is handled inside its peek and not before it.
  REQUIRE(sender != nullptr);
  // The sender blocks until this thread looks at its messages.
  while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE)) Sleep(1);
  std::vector<Event> events = Pump();
  // The sender ends once its message has been handled; 5000 ms keeps a stuck thread from hanging
  // the test.
  CHECK(WaitForSingleObject(sender, 5000) == WAIT_OBJECT_0);
  CloseHandle(sender);
  // Exactly one WM_MOVE event, with nothing left pending, shows the event recorded during the peek
  // was taken by that same pump.
  CHECK(std::count_if(events.begin(), events.end(), [](const Event& e) { return e.kind == WM_MOVE; }) == 1);
  CHECK_FALSE(HasPendingEvents());
}

namespace {
// Answers the closing question with No as soon as it is shown, and keeps
// its text.
std::string gQuestion;
// Skips windows not of the dialog class, or not shown, and returns TRUE to keep enumerating; on
// the box it keeps the text of item 0xFFFF, posts No and returns FALSE to stop.
BOOL CALLBACK AnswerNo(HWND window, LPARAM) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
  char text[256] = {};
  GetDlgItemTextA(window, 0xFFFF, text, sizeof text);
  gQuestion = text;
  PostMessageA(window, WM_COMMAND, IDNO, 0);
  return FALSE;
}
// A thread timer with no window is dispatched by any message loop on this thread, so this runs
// inside the question's modal loop too, every 50 ms.
void CALLBACK LookForBox(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), AnswerNo, 0);
}
}  // namespace

// With modified set, the close asks the question; the No answer ends the loop with modified
// cleared and the window still there.
TEST_CASE_FIXTURE(WindowFixture, "a close request with unsaved changes runs the closing step while the window is open") {
  ProgramState state;
  state.modified = true;
  gQuestion.clear();
  // Created with no window, the timer is known only by the id returned, which KillTimer needs.
  UINT_PTR timer = SetTimer(nullptr, 0, 50, LookForBox);
  PostMessageA(w.window, WM_CLOSE, 0, 0);
  RunUntilClosed(state, NextEvent);
  KillTimer(nullptr, timer);
  CHECK(gQuestion == "\xC4nderungen speichern");
  CHECK_FALSE(state.modified);
  CHECK(IsWindow(w.window));
}

namespace {
// The closing question's buttons, and the user's two closes: the first
// answered with Escape, the second with Nein.
struct ClosingRun {
  // Counts the distinct boxes seen, each counted once through its "seen" property.
  int boxes = 0;
  // Stays true only if every box seen had all of Yes, No and Cancel.
  bool yesNoCancel = true;
  // Where the second close is posted.
  HWND main = nullptr;
  int ticksOnSeenBox = 0;  // a box that Escape did not close is ended with No
  bool escapeIgnored = false;
};
ClosingRun gClosing;
// Each new box gets the "seen" property so later ticks know it. The first box gets Escape on its
// focused control and a second close posted to the main window, which waits in the queue until the
// box is gone; any later new box gets No.
BOOL CALLBACK EscapeThenNo(HWND window, LPARAM) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
  if (GetPropA(window, "seen")) {
    // 40 ticks at 50 ms is about 2 s: a box still open then did not close on Escape, so it is
    // ended with No to keep the test from hanging.
    if (++gClosing.ticksOnSeenBox == 40) {
      gClosing.escapeIgnored = true;
      PostMessageA(window, WM_COMMAND, IDNO, 0);
    }
    return FALSE;
  }
  SetPropA(window, "seen", reinterpret_cast<HANDLE>(1));
  ++gClosing.boxes;
  // Turns false as soon as one of the three buttons is missing.
  for (int id : {IDYES, IDNO, IDCANCEL}) gClosing.yesNoCancel = gClosing.yesNoCancel && GetDlgItem(window, id);
  if (gClosing.boxes == 1) {
    HWND focus = GetFocus();
    PostMessageA(focus ? focus : window, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageA(gClosing.main, WM_CLOSE, 0, 0);  // the user tries again later
  } else {
    PostMessageA(window, WM_COMMAND, IDNO, 0);
  }
  return FALSE;
}
void CALLBACK AnswerClosing(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), EscapeThenNo, 0);
}
}  // namespace

// Two boxes expected: Escape closes the first without ending the loop, the close posted meanwhile
// asks again, and its No ends the loop with modified cleared and the window still shown.
TEST_CASE_FIXTURE(WindowFixture, "Escape at the closing question returns to the window; the next close asks again") {
  ProgramState state;
  state.modified = true;
  gClosing = ClosingRun{};
  gClosing.main = w.window;
  UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerClosing);
  PostMessageA(w.window, WM_CLOSE, 0, 0);
  RunUntilClosed(state, NextEvent);
  KillTimer(nullptr, timer);
  CHECK(gClosing.boxes == 2);
  CHECK(gClosing.yesNoCancel);
  CHECK_FALSE(gClosing.escapeIgnored);
  CHECK_FALSE(state.modified);
  CHECK(IsWindowVisible(w.window));
}
