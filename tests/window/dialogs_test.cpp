// The real message box and open-file dialog under Wine, answered from a
// thread timer that runs inside their modal loops.
#include <doctest/doctest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include "directory/state/dialogs.h"
#include "directory/commands/key_overview.h"
#include "system/wide_text.h"

namespace {
// Control id of the open-file dialog's file-name field, read with GetDlgItem and filled with
// SetDlgItemTextA below.
constexpr int kFileNameField = 0x47c;
constexpr int kFilterField = 0x470;
// Used twice: how long to wait for a dialog to appear, and how long one may stay open after it was
// answered.
constexpr int kGiveUpTicks = 100;  // 5 s at 50 ms
const char kTitle[] = "Tarvo's ETS2106 Kurzwahlnummern verwalten";

// Longer window texts are cut at 1023 characters; the A call returns the text in the thread's ANSI
// code page.
std::string TextOf(HWND window) {
  char text[1024] = {};
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof(name));
  return name;
}

// Enumeration stops at the first visible window of the standard dialog class, which message boxes
// and the open-file dialog both use; found stays unchanged if there is none.
BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
  if (ClassOf(window) == "#32770" && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// Static controls without text are passed over, so found receives the first one that shows text.
BOOL CALLBACK FindStaticText(HWND window, LPARAM found) {
  auto* text = reinterpret_cast<std::string*>(found);
  if (ClassOf(window) == "Static" && !TextOf(window).empty()) {
    *text = TextOf(window);
    return FALSE;
  }
  return TRUE;
}

// What the timer does once the thread's dialog is up; it runs until it
// has acted or given up.
struct DialogAnswer {
  std::function<void(HWND)> act;
  // Set once act has run, or once waiting for a dialog has been given up.
  bool acted = false;
  // Ticks counted while no dialog is up yet.
  int ticks = 0;
  // Ticks counted after acting while a dialog is still up.
  int ticksAfter = 0;
};

// A function-local static because the timer callback takes no pointer of its own through which it
// could reach the answer.
DialogAnswer& TheAnswer() {
  static DialogAnswer answer;
  return answer;
}

VOID CALLBACK AnswerTick(HWND, UINT, UINT_PTR, DWORD) {
  DialogAnswer& answer = TheAnswer();
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
  // Once acted, the same dialog may still be visible for a few ticks; it is left alone unless it
  // stays past the limit.
  if (answer.acted) {
    // Whatever is still open long after the answer (an error box of the
    // dialog, say) is cancelled, so that a failing test cannot hang.
    if (dialog && ++answer.ticksAfter > kGiveUpTicks) {
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
    return;
  }
  if (!dialog) {
    // After 100 ticks without a dialog, marking acted ends the waiting; act is then never called.
    if (++answer.ticks > kGiveUpTicks) answer.acted = true;
    return;
  }
  // acted is set before act runs, so a dialog still visible on the next tick is not answered a
  // second time.
  answer.acted = true;
  answer.act(dialog);
}

// Answers the next dialog of this thread with act.
struct AnsweredDialog {
  UINT_PTR timer;
  // Must be made before the call that shows the dialog, since that call blocks; the thread timer's
  // WM_TIMER is dispatched by the dialog's own modal loop. The assignment also resets every
  // counter from an earlier test.
  explicit AnsweredDialog(std::function<void(HWND)> act) {
    TheAnswer() = DialogAnswer{std::move(act)};
    timer = SetTimer(nullptr, 0, 50, AnswerTick);
  }
  // Without this the timer would keep firing into later tests of the same thread.
  ~AnsweredDialog() { KillTimer(nullptr, timer); }
};

// Top-level windows of this thread, standing in for the program's own.
struct ThreadWindows {
  HWND front = nullptr;      // the foreground window: the dialog's owner
  HWND other = nullptr;      // visible and enabled: disabled meanwhile
  HWND disabled = nullptr;   // already disabled: stays so
  HWND hidden = nullptr;     // not visible: left alone

  // front is made last and then made foreground, so it becomes the dialog's owner. Registering the
  // class again in a later test fails because it already exists, and the earlier registration with
  // the same procedure is used. Pump handles what creation queued before any dialog opens.
  ThreadWindows() {
    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "RufdepotDialogTest";
    RegisterClassA(&windowClass);
    other = Make("other", 400);
    disabled = Make("disabled", 600);
    hidden = Make("hidden", 700);
    front = Make("front", 100);
    EnableWindow(disabled, FALSE);
    ShowWindow(hidden, SW_HIDE);
    SetForegroundWindow(front);
    Pump();
  }
  ~ThreadWindows() {
    for (HWND window : {front, other, disabled, hidden}) DestroyWindow(window);
  }
  // The windows lie side by side at different x; a failed creation ends the test case.
  static HWND Make(const char* title, int x) {
    HWND window = CreateWindowExA(0, "RufdepotDialogTest", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  x, 100, 200, 150, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    REQUIRE(window != nullptr);
    return window;
  }
  static void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
};

// What was seen of the windows while a dialog was open.
struct SeenMeanwhile {
  std::string title;
  std::string text;
  HWND owner = nullptr;
  bool otherEnabled = true;
  bool disabledEnabled = true;
  bool hiddenEnabled = false;

  // Called from inside act, so it records the windows while the dialog is still open.
  void Look(HWND dialog, const ThreadWindows& windows) {
    title = TextOf(dialog);
    owner = GetWindow(dialog, GW_OWNER);
    otherEnabled = IsWindowEnabled(windows.other);
    disabledEnabled = IsWindowEnabled(windows.disabled);
    hiddenEnabled = IsWindowEnabled(windows.hidden);
  }
};

// While a dialog is open, the visible enabled window is disabled, the already disabled one stays
// disabled and the hidden one stays enabled.
void CheckThreadWindowsWhileOpen(const SeenMeanwhile& seen, const ThreadWindows& windows) {
  CHECK(seen.title == kTitle);
  CHECK(seen.owner == windows.front);
  CHECK_FALSE(seen.otherEnabled);
  CHECK_FALSE(seen.disabledEnabled);
  CHECK(seen.hiddenEnabled);
}

// Afterwards every window has the enabled state it had before the dialog; the disabled one is not
// enabled by mistake.
void CheckThreadWindowsAfterwards(const ThreadWindows& windows) {
  CHECK(IsWindowEnabled(windows.front));
  CHECK(IsWindowEnabled(windows.other));
  CHECK_FALSE(IsWindowEnabled(windows.disabled));
  CHECK(IsWindowEnabled(windows.hidden));
}

std::string CurrentDirectory() {
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  return folder;
}

// A folder of its own in the temporary folder, removed afterwards.
struct ScratchFolder {
  std::filesystem::path root;
  ScratchFolder() {
    std::error_code error;
    // A fixed name, cleared first, so that leftovers of an earlier run do not change the result.
    root = std::filesystem::temp_directory_path(error) / "rufdepot-dialog";
    std::filesystem::remove_all(root, error);
    std::filesystem::create_directories(root / "Daten", error);
  }
  ~ScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(root, error);
  }
};
}  // namespace

TEST_CASE("ShowMessage shows a real message box and returns the button pressed") {
  ThreadWindows windows;
  REQUIRE(GetForegroundWindow() == windows.front);
  SeenMeanwhile seen;
  AnsweredDialog answer([&](HWND box) {
    seen.Look(box, windows);
    EnumChildWindows(box, FindStaticText, reinterpret_cast<LPARAM>(&seen.text));
    PostMessageA(box, WM_COMMAND, IDNO, 0);
  });
  // A byte above 0x7F, compared byte for byte after GetWindowTextA reads it back.
  const std::string text = "\xC4nderungen speichern?";
  int result = ShowMessage(kTitle, text, kMbIconQuestion | kMbYesNo);

  CHECK(TheAnswer().acted);
  CHECK(result == kIdNo);
  CHECK(seen.text == text);
  CheckThreadWindowsWhileOpen(seen, windows);
  CheckThreadWindowsAfterwards(windows);
}

namespace {
// How the box lays out the key overview: whether a line wraps, and how far
// the widest key reaches, in the box's own font.
struct OverviewLayout {
  int lines = 0;
  int wrappedLines = 0;
  int widestShortKey = 0;  // keys followed by two tabs
  int widestLongKey = 0;   // keys followed by one tab
  int tabStop = 0;
};

// The text is laid out twice with DrawTextW and DT_CALCRECT, once wrapping at the control's client
// width and once not; each returned height divided by the line height gives a line count, e.g. 312
// px at 13 px per line is 24 lines. Equal counts mean no line wraps. tabStop is eight average
// character widths, the spacing DT_EXPANDTABS uses.
OverviewLayout MeasureOverview(HWND text) {
  OverviewLayout layout;
  const std::wstring wide = Widen(KeyOverviewText());
  RECT client;
  GetClientRect(text, &client);
  HDC dc = GetDC(text);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(text, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  layout.tabStop = 8 * metrics.tmAveCharWidth;
  const UINT format = DT_EXPANDTABS | DT_NOPREFIX | DT_CALCRECT;
  RECT wrapped = client, whole = client;
  layout.wrappedLines = DrawTextW(dc, wide.c_str(), -1, &wrapped, format | DT_WORDBREAK) / metrics.tmHeight;
  layout.lines = DrawTextW(dc, wide.c_str(), -1, &whole, format) / metrics.tmHeight;
  size_t start = 0;
  // For each line holding a tab, the key before its first tab is measured and counted as short
  // when a second tab follows at once, else as long.
  for (size_t end; (end = wide.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
    const size_t tab = wide.find(L'\t', start);
    if (tab == std::wstring::npos || tab > end) continue;
    SIZE key;
    GetTextExtentPoint32W(dc, wide.c_str() + start, static_cast<int>(tab - start), &key);
    int& widest = wide[tab + 1] == L'\t' ? layout.widestShortKey : layout.widestLongKey;
    if (key.cx > widest) widest = key.cx;
  }
  SelectObject(dc, old);
  ReleaseDC(text, dc);
  return layout;
}

// More than 100 characters tells the overview text apart from any other Static of the box.
BOOL CALLBACK FindOverviewText(HWND window, LPARAM found) {
  if (ClassOf(window) == "Static" && GetWindowTextLengthW(window) > 100) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

TEST_CASE("The key overview in a real message box: no line wraps, every action in one column") {
  ThreadWindows windows;
  OverviewLayout layout;
  AnsweredDialog answer([&](HWND box) {
    HWND text = nullptr;
    EnumChildWindows(box, FindOverviewText, reinterpret_cast<LPARAM>(&text));
    if (text) layout = MeasureOverview(text);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  });
  ShowMessage(kTitle, KeyOverviewText(), kMbIconInformation);
  // More than 20 lines also shows that the overview control was found, since the layout stays all
  // zero otherwise.
  REQUIRE(layout.lines > 20);
  CHECK(layout.wrappedLines == layout.lines);
  // Two tabs after a short key and one after a long one both end at the second stop.
  CHECK(layout.widestShortKey < layout.tabStop);
  CHECK(layout.widestLongKey < 2 * layout.tabStop);
}

TEST_CASE("ShowOpenFileDialog returns the path typed into a real open-file dialog") {
  ScratchFolder scratch;
  ThreadWindows windows;
  REQUIRE(GetForegroundWindow() == windows.front);
  // Open-file dialogs can change the process's working folder; the subcases check that it comes
  // back unchanged.
  const std::string before = CurrentDirectory();
  const std::string typed = (scratch.root / "Daten" / "Default.kw").string();
  SeenMeanwhile seen;
  std::string shownName, shownFilter;

  // The typed file does not exist, and the dialog still returns its path.
  SUBCASE("OK with a typed path, also of a file that does not exist") {
    AnsweredDialog answer([&](HWND dialog) {
      seen.Look(dialog, windows);
      shownName = TextOf(GetDlgItem(dialog, kFileNameField));
      shownFilter = TextOf(GetDlgItem(dialog, kFilterField));
      SetDlgItemTextA(dialog, kFileNameField, typed.c_str());
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    std::string result = ShowOpenFileDialog(kTitle, "Default.kw", "Kurzwahldatei (*.kw)|*.kw", 0);

    CHECK(TheAnswer().acted);
    CHECK(result == typed);
    CHECK(shownName == "Default.kw");
    CHECK(shownFilter == "Kurzwahldatei (*.kw)");
    CheckThreadWindowsWhileOpen(seen, windows);
    CheckThreadWindowsAfterwards(windows);
    CHECK(CurrentDirectory() == before);  // the working folder stays
  }
  SUBCASE("OK on an existing file in another folder leaves the current folder") {
    std::ofstream(scratch.root / "Daten" / "Default.kw") << "105;;\r\n106;;\r\n";
    AnsweredDialog answer([&](HWND dialog) {
      SetDlgItemTextA(dialog, kFileNameField, typed.c_str());
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    CHECK(ShowOpenFileDialog(kTitle, "Default.kw", "Kurzwahldatei (*.kw)|*.kw", 0) == typed);
    CHECK(CurrentDirectory() == before);
  }
  SUBCASE("Cancel returns the empty text") {
    AnsweredDialog answer([&](HWND dialog) {
      seen.Look(dialog, windows);
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    std::string result = ShowOpenFileDialog(kTitle, "Default.kw", "Kurzwahldatei (*.kw)|*.kw", 0);
    CHECK(TheAnswer().acted);
    CHECK(result.empty());
    CheckThreadWindowsWhileOpen(seen, windows);
    CheckThreadWindowsAfterwards(windows);
  }
  // A default name holding a backslash is split: the folder part becomes the starting folder, the
  // rest the shown name.
  SUBCASE("an initial folder and name from a default name with a backslash") {
    const std::string folder = (scratch.root / "Daten").string();
    AnsweredDialog answer([&](HWND dialog) {
      shownName = TextOf(GetDlgItem(dialog, kFileNameField));
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    std::string result =
        ShowOpenFileDialog(kTitle, folder + "\\Neu.kw", "Kurzwahldatei (*.kw)|*.kw", 0);
    CHECK(shownName == "Neu.kw");
    CHECK(result == folder + "\\Neu.kw");
  }
  // A wildcard as default name does not appear in the name field.
  SUBCASE("an unusable initial name leaves the field empty") {
    AnsweredDialog answer([&](HWND dialog) {
      shownName = TextOf(GetDlgItem(dialog, kFileNameField));
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ShowOpenFileDialog(kTitle, "*.kw", "Kurzwahldatei (*.kw)|*.kw", 0);
    CHECK(TheAnswer().acted);
    CHECK(shownName.empty());
  }
}
