// Looks at a running program's main window from outside, with the
// platform's own messages, for the end-to-end tests and the start-up
// benchmark. Commands run in order; the first that fails ends the probe
// with exit code 1.
//   --title TEXT      the main window's title (default: Rufdepot's)
//   wait-rows N       waits (up to 60 s) until the list (id 6) holds N rows
//   wait-painted N    waits (up to 60 s) until the list holds N rows and the
//                     window and all its controls have been painted
//   rows              prints the number of rows
//   cell ROW COLUMN   prints the text of a list cell
//   field ID          prints the text of an edit field (1, 3 or 5)
//   button ID         prints 1 when toolbar button ID is enabled, else 0
//   button-centre ID  prints the centre of toolbar button ID, "x y" in the
//                     main window's client coordinates
//   row-centre ROW    prints the centre of a list row's first cell, "x y" in
//                     the main window's client coordinates (as all below)
//   menu-rect         prints "left top right bottom" of the open menu
//   box-button ID     prints the centre of control ID of the open message
//                     box or dialog
//   tip               prints the text of the program's tooltip on screen
//   box               prints the text of the program's open message box
//   no-box            fails when the program shows a message box
//   code-page         prints the system's ANSI code page, as this probe runs
//                     (texts print in that code page)
//   open PATH         Ctrl+O, then PATH into the open-file dialog and OK
//   import PATH       Ctrl+I, then PATH into the open-file dialog and OK
//   wait-preview N    waits (up to 60 s) until a dialog's list holds N rows
//                     and the dialog is painted (the import preview)
//   cancel-preview    closes that dialog with Abbrechen
//   wait-cell ROW COLUMN TEXT
//                     waits (up to 60 s) until the cell shows TEXT and the
//                     window has been painted
//   close             asks the main window to close
//   close-all         asks every main window of the title to close
//   post-all ID       posts command ID (as its key would) to every main
//                     window of the title at once: two copies saving together
//   answer-box        answers the program's open message box (of any copy)
//                     with Ja where it has it, else OK, printing its text
//   lock-file PATH    holds the file open without sharing it until the
//                     probe ends (with hold: until its standard input ends)
//   hold              does nothing until its standard input ends: while it
//                     runs, Wine keeps its services up between other starts
#include <windows.h>
#include <commctrl.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr int kOpenCommand = 1078;    // Ctrl+O
constexpr int kImportCommand = 1072;  // Ctrl+I
constexpr int kFileNameField = 0x47c;  // the open-file dialog's name field
std::string title = "Tarvo's ETS2106 Kurzwahlnummern verwalten";

struct Search {
  bool wantBox;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
  Search& search = *reinterpret_cast<Search*>(data);
  char text[512] = "", className[64] = "";
  GetWindowTextA(window, text, sizeof text);
  GetClassNameA(window, className, sizeof className);
  const bool isBox = std::string(className) == "#32770";
  if (IsWindowVisible(window) && title == text && isBox == search.wantBox) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

HWND FindTopLevel(bool wantBox) {
  Search search{wantBox, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND MainWindow() { return FindTopLevel(false); }

// The list of a dialog that shows one (the changes window), whatever its title.
BOOL CALLBACK MatchDialogList(HWND window, LPARAM data) {
  char className[64] = "";
  GetClassNameA(window, className, sizeof className);
  if (!IsWindowVisible(window) || std::string(className) != "#32770") return TRUE;
  HWND list = FindWindowExA(window, nullptr, WC_LISTVIEWA, nullptr);
  if (!list) return TRUE;
  *reinterpret_cast<HWND*>(data) = list;
  return FALSE;
}
HWND DialogList() {
  HWND list = nullptr;
  EnumWindows(MatchDialogList, reinterpret_cast<LPARAM>(&list));
  return list;
}

// By class: the toolbar's negative id does not survive GetDlgItem's int.
HWND Toolbar(HWND window) { return FindWindowExA(window, nullptr, TOOLBARCLASSNAMEA, nullptr); }

// A list cell lives in the other process: the item structure and the text
// buffer go into that process's memory.
std::string CellText(HWND list, int row, int column) {
  DWORD processId = 0;
  GetWindowThreadProcessId(list, &processId);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return {};
  constexpr SIZE_T kTextSize = 1024;
  char* remote = static_cast<char*>(
      VirtualAllocEx(process, nullptr, sizeof(LVITEMA) + kTextSize, MEM_COMMIT, PAGE_READWRITE));
  std::string result;
  if (remote) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = remote + sizeof(LVITEMA);
    item.cchTextMax = kTextSize;
    WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote));
    char text[kTextSize] = "";
    ReadProcessMemory(process, remote + sizeof(LVITEMA), text, kTextSize - 1, nullptr);
    result = text;
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return result;
}

// The rectangle a toolbar button takes, asked for through the other
// process's memory, in the main window's client coordinates.
bool ButtonRect(HWND window, int id, RECT& rect) {
  HWND toolbar = Toolbar(window);
  const LRESULT index = SendMessageA(toolbar, TB_COMMANDTOINDEX, id, 0);
  if (index < 0) return false;
  DWORD processId = 0;
  GetWindowThreadProcessId(toolbar, &processId);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return false;
  void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  bool got = remote && SendMessageA(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(remote)) &&
             ReadProcessMemory(process, remote, &rect, sizeof rect, nullptr);
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  if (got) MapWindowPoints(toolbar, window, reinterpret_cast<POINT*>(&rect), 2);
  return got;
}

// The list's row rectangle, asked in the other process's memory.
bool RowRect(HWND window, int row, RECT& rect) {
  HWND list = GetDlgItem(window, 6);
  DWORD processId = 0;
  GetWindowThreadProcessId(list, &processId);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return false;
  void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  RECT asked = {LVIR_LABEL, 0, 0, 0};
  bool got = remote && WriteProcessMemory(process, remote, &asked, sizeof asked, nullptr) &&
             SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(remote)) &&
             ReadProcessMemory(process, remote, &rect, sizeof rect, nullptr);
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  if (got) MapWindowPoints(list, window, reinterpret_cast<POINT*>(&rect), 2);
  return got;
}

// A rectangle on the screen in the main window's client coordinates.
void PrintCentre(HWND window, RECT r) {
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

struct TipSearch {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK MatchTip(HWND window, LPARAM data) {
  TipSearch& search = *reinterpret_cast<TipSearch*>(data);
  char className[64] = "";
  GetClassNameA(window, className, sizeof className);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (IsWindowVisible(window) && processId == search.processId && std::string(className) == "tooltips_class32") {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

std::string WindowText(HWND window) {
  char text[4096] = "";
  SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

BOOL CALLBACK FindUnpainted(HWND child, LPARAM data) {
  if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(data) = true;
    return FALSE;
  }
  return TRUE;
}

// Nothing of the window waits to be painted: it is on screen as the user sees it.
bool Painted(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return false;
  bool unpainted = false;
  EnumChildWindows(window, FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
  return !unpainted;
}

enum class Wanted { Rows, RowsPainted };

// Waits (up to 60 s) until the main window's list holds rows rows, and with
// RowsPainted until the window is painted with them too.
bool WaitForRows(int rows, Wanted wanted) {
  const DWORD interval = wanted == Wanted::RowsPainted ? 2 : 5;
  for (DWORD start = GetTickCount(); GetTickCount() - start < 60000; Sleep(interval)) {
    HWND window = MainWindow();
    if (window && SendMessageA(GetDlgItem(window, 6), LVM_GETITEMCOUNT, 0, 0) >= rows &&
        (wanted == Wanted::Rows || Painted(window)))
      return true;
  }
  return false;
}

BOOL CALLBACK CollectMainWindow(HWND window, LPARAM data) {
  char text[512] = "", className[64] = "";
  GetWindowTextA(window, text, sizeof text);
  GetClassNameA(window, className, sizeof className);
  if (IsWindowVisible(window) && title == text && std::string(className) != "#32770")
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  return TRUE;
}

// Posted one right after the other, so that the copies act together.
bool PostToAll(UINT message, WPARAM wParam) {
  std::vector<HWND> windows;
  EnumWindows(CollectMainWindow, reinterpret_cast<LPARAM>(&windows));
  for (HWND window : windows) PostMessageA(window, message, wParam, 0);
  std::printf("%d\n", static_cast<int>(windows.size()));
  return !windows.empty();
}

bool Fail(const char* what) {
  std::fprintf(stderr, "window_probe: %s\n", what);
  return false;
}

bool Run(int argc, char** argv, int& i) {
  const std::string command = argv[i++];
  auto argument = [&](int fallback) { return i < argc ? std::atoi(argv[i++]) : fallback; };
  if (command == "--title") {
    if (i < argc) title = argv[i++];
    return true;
  }
  HWND window = MainWindow();
  if (command == "wait-painted" || command == "wait-rows") {
    const bool painted = command == "wait-painted";
    if (WaitForRows(argument(1), painted ? Wanted::RowsPainted : Wanted::Rows)) return true;
    return Fail(painted ? "the window was not painted with its rows" : "the rows did not appear");
  }
  if (command == "box") {
    HWND box = FindTopLevel(true);
    if (!box) return Fail("no message box");
    std::printf("%s\n", WindowText(GetDlgItem(box, 0xFFFF)).c_str());
    return true;
  }
  if (command == "hold") {
    char byte;
    DWORD got = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &got, nullptr) && got > 0) {
    }
    return true;
  }
  if (command == "code-page") {
    std::printf("%u\n", GetACP());
    return true;
  }
  if (command == "no-box") return FindTopLevel(true) ? Fail("a message box is open") : true;
  if (command == "answer-box") {
    HWND box = FindTopLevel(true);
    if (!box) return Fail("no message box");
    std::printf("%s\n", WindowText(GetDlgItem(box, 0xFFFF)).c_str());
    // Ja where the box has it, else OK.
    const int button = GetDlgItem(box, IDYES) ? IDYES : IDOK;
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
    return true;
  }
  if (command == "dialog-rows") {
    // Each row of the open dialog's list, its cells between " | ".
    HWND list = DialogList();
    if (!list) return Fail("no dialog with a list");
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int columns = header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
    const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
      std::string line;
      for (int column = 0; column < columns; ++column) line += (column ? " | " : "") + CellText(list, row, column);
      std::printf("%s\n", line.c_str());
    }
    return true;
  }
  if (command == "post-all") return PostToAll(WM_COMMAND, MAKEWPARAM(argument(0), 1));
  if (command == "close-all") return PostToAll(WM_CLOSE, 0);
  if (command == "lock-file") {
    if (i >= argc) return Fail("no file to lock");
    HANDLE file = CreateFileA(argv[i++], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    return file != INVALID_HANDLE_VALUE ? true : Fail("the file cannot be locked");
  }
  if (!window) return Fail("no main window");
  if (command == "rows") {
    std::printf("%d\n", static_cast<int>(SendMessageA(GetDlgItem(window, 6), LVM_GETITEMCOUNT, 0, 0)));
  } else if (command == "cell") {
    const int row = argument(0), column = argument(0);
    std::printf("%s\n", CellText(GetDlgItem(window, 6), row, column).c_str());
  } else if (command == "field") {
    std::printf("%s\n", WindowText(GetDlgItem(window, argument(3))).c_str());
  } else if (command == "button") {
    std::printf("%d\n", SendMessageA(Toolbar(window), TB_ISBUTTONENABLED, argument(0), 0) ? 1 : 0);
  } else if (command == "button-centre") {
    RECT r;
    if (!ButtonRect(window, argument(0), r)) return Fail("no such button");
    std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  } else if (command == "row-centre") {
    RECT r;
    if (!RowRect(window, argument(0), r)) return Fail("no such row");
    std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  } else if (command == "menu-rect") {
    HWND menu = nullptr;
    for (HWND w = FindWindowA("#32768", nullptr); w && !menu; w = FindWindowExA(nullptr, w, "#32768", nullptr))
      if (IsWindowVisible(w)) menu = w;
    if (!menu) return Fail("no open menu");
    RECT r;
    GetWindowRect(menu, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  } else if (command == "box-button") {
    HWND box = FindTopLevel(true);
    HWND button = box ? GetDlgItem(box, argument(IDOK)) : nullptr;
    if (!button) return Fail("no such button in a box");
    RECT r;
    GetWindowRect(button, &r);
    PrintCentre(window, r);
  } else if (command == "tip") {
    TipSearch search{0, nullptr};
    GetWindowThreadProcessId(window, &search.processId);
    EnumWindows(MatchTip, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return Fail("no tip on screen");
    std::printf("%s\n", WindowText(search.found).c_str());
  } else if (command == "open" || command == "import") {
    // Ctrl+O or Ctrl+I, as the shortcut arrives, then the path into the
    // open-file dialog's name field and OK, as a user would type it.
    const std::string path = i < argc ? argv[i++] : "";
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(command == "open" ? kOpenCommand : kImportCommand, 1), 0);
    HWND dialog = nullptr;
    for (DWORD start = GetTickCount(); !dialog && GetTickCount() - start < 10000; Sleep(5)) {
      HWND box = FindTopLevel(true);
      if (box && GetDlgItem(box, kFileNameField)) dialog = box;
    }
    if (!dialog) return Fail("no open-file dialog");
    SetDlgItemTextA(dialog, kFileNameField, path.c_str());
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  } else if (command == "wait-cell") {
    // Until the list shows text in the cell and nothing waits for paint.
    const int row = argument(0), column = argument(0);
    const std::string text = i < argc ? argv[i++] : "";
    for (DWORD start = GetTickCount(); GetTickCount() - start < 60000; Sleep(2))
      if (CellText(GetDlgItem(window, 6), row, column) == text && Painted(window)) return true;
    return Fail("the cell did not show the text");
  } else if (command == "wait-preview") {
    const int rows = argument(1);
    for (DWORD start = GetTickCount(); GetTickCount() - start < 60000; Sleep(2)) {
      HWND list = DialogList();
      if (list && SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) >= rows && Painted(GetParent(list))) return true;
    }
    return Fail("no preview painted with its rows");
  } else if (command == "cancel-preview") {
    HWND list = DialogList();
    if (!list) return Fail("no dialog with a list");
    PostMessageA(GetParent(list), WM_COMMAND, IDCANCEL, 0);
  } else if (command == "close") {
    PostMessageA(window, WM_CLOSE, 0, 0);
  } else {
    return Fail("unknown command");
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc;)
    if (!Run(argc, argv, i)) return 1;
  return 0;
}
