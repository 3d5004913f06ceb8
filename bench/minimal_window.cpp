// The yardstick for start-up: a window with a list of 200 rows and nothing
// else, built as well as Rufdepot.exe is (filled while hidden, shown once,
// left to the system at the end), closed from outside the same way. It keeps
// the same start-up trace, so the two can be compared step by step.
// Built with SAME_CONTROLS it carries the controls Rufdepot.exe has, in the
// same places: a toolbar of seven standard pictures, a status bar, three
// fields and a list of three columns and three texts a row. What Rufdepot
// takes beyond that one is the program's own; the rest is the controls'.
#include <windows.h>
#include <commctrl.h>
#include <iterator>
#include <string>
#include "window/startup_trace.h"

#ifdef SAME_CONTROLS
constexpr char kTitle[] = "Controls list";
constexpr int kColumnCount = 3;
#else
constexpr char kTitle[] = "Minimal list";
constexpr int kColumnCount = 1;
#endif

struct Column {
  const char* title;
  int width;
};
constexpr Column kColumns[] = {{"Index", 60}, {"Rufnummer", 110}, {"Name, Ort", 200}};

struct Field {
  int x, width;
  DWORD extraStyle;
};
constexpr Field kFields[] = {{6, 60, ES_READONLY}, {66, 112, 0}, {176, 220, 0}};
constexpr int kButtonImages[] = {STD_DELETE, STD_UNDO, STD_REDOW, STD_FILENEW, -1, STD_PRINTPRE,
                                 STD_FILESAVE};

static LRESULT CALLBACK MinimalProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, w, l);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  StartStartupTrace();
  InitCommonControls();
  TraceStep("common_controls");
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = MinimalProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "MinimalList";
  RegisterClassA(&windowClass);
  TraceStep("window_class");
  HWND window = CreateWindowExA(0, "MinimalList", kTitle, WS_CAPTION | WS_SYSMENU, 0, 0,
                                410, 500, nullptr, nullptr, instance, nullptr);
  TraceStep("window");
  HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                              6, 50, 390, 392, window, reinterpret_cast<HMENU>(6), instance, nullptr);
  for (int c = 0; c < kColumnCount; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.cx = kColumnCount == 1 ? 100 : kColumns[c].width;
    column.iSubItem = c;
    column.pszText = const_cast<char*>(kColumns[c].title);
    SendMessageA(list, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
  }
  TraceStep("list_and_columns");
#ifdef SAME_CONTROLS
  const LPARAM font = reinterpret_cast<LPARAM>(GetStockObject(DEFAULT_GUI_FONT));
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  SendMessageA(list, WM_SETFONT, font, FALSE);
  HWND status = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", window, 100);
  int partRight = 386;
  SendMessageA(status, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&partRight));
  SendMessageA(status, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("\tZ:\\Bench.kw"));
  TraceStep("status_bar");
  HWND toolbar = CreateToolbarEx(window, WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT, 101, 0, nullptr, 0,
                                 nullptr, 0, 0, 0, 0, 0, sizeof(TBBUTTON));
  TBADDBITMAP standard = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  SendMessageA(toolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&standard));
  TBBUTTON buttons[std::size(kButtonImages)] = {};
  for (size_t b = 0; b < std::size(buttons); ++b) {
    buttons[b].idCommand = static_cast<int>(1000 + b);
    buttons[b].iBitmap = kButtonImages[b] < 0 ? 0 : kButtonImages[b];
    buttons[b].fsStyle = kButtonImages[b] < 0 ? TBSTYLE_SEP : TBSTYLE_BUTTON;
    buttons[b].fsState = b == 0 || b == 5 ? TBSTATE_ENABLED : 0;  // as at a start
  }
  SendMessageA(toolbar, TB_ADDBUTTONSA, std::size(buttons), reinterpret_cast<LPARAM>(buttons));
  TraceStep("toolbar");
  for (const Field& f : kFields) {
    HWND field = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "",
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL | f.extraStyle,
                                 f.x, 30, f.width, 20, window, nullptr, instance, nullptr);
    SendMessageA(field, WM_SETFONT, font, FALSE);
  }
  TraceStep("fields");
#endif
  // Drawn once after the rows are in, as any list filled in one go should be.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  for (int row = 0; row < 200; ++row) {
    std::string text = std::to_string(100 + row);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = text.data();
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
#ifdef SAME_CONTROLS
    std::string cells[] = {"0511 " + std::to_string(1000 + row * 7),
                           "Eintrag " + std::to_string(row) + ", Hannover"};
    for (int c = 1; c < kColumnCount; ++c) {
      item.iSubItem = c;
      item.pszText = cells[c - 1].data();
      SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    }
#endif
  }
  TraceStep("load_and_rows");
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  TraceStep("resume_drawing");
  ShowWindow(window, SW_SHOWNORMAL);
  TraceStep("show_window");
  MSG message;
  bool painted = false;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
    if (!painted && message.message == WM_PAINT && !(HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT)) {
      painted = true;
      TraceStep("first_paint");
    }
  }
  TraceStep("idle_until_close_request");
  TraceStep("closing");
  WriteStartupTrace();
  ExitProcess(0);
}
