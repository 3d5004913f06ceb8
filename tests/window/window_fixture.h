// The real main window in the test process, and helpers that drive it with
// the platform's own messages.
#pragma once
#include <doctest/doctest.h>
#include <functional>
#include <string>
#include <vector>
#include <windows.h>
#include <commctrl.h>
#include "window/event_wait.h"
#include "window/find_dialog.h"
#include "window/main_window.h"

// Takes every event the queue holds right now, as the loop would; observe
// runs as each event is returned, before the next message is taken.
inline std::vector<Event> Pump(const std::function<void(const Event&)>& observe = {}) {
  std::vector<Event> events;
  MSG msg;
  // Bounded: a control's timer must not keep the test waiting. Peeking
  // first: it hands messages sent from elsewhere (activation, focus, from
  // other windows on the display) to the window procedure, which may record
  // an event that only the check after it sees.
  for (int i = 0; i < 2000 && (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) || HasPendingEvents()); ++i) {
    events.push_back(WaitEvent());
    if (observe) observe(events.back());
  }
  return events;
}

inline std::vector<int> Commands(const std::vector<Event>& events) {
  std::vector<int> ids;
  for (const Event& e : events)
    if (e.kind == kCommandEvent) ids.push_back(e.commandId);
  return ids;
}

inline int CountControlEvents(const std::vector<Event>& events, int controlId, int type) {
  int count = 0;
  for (const Event& e : events)
    if (e.kind == kControlEvent && e.controlId == controlId && e.eventType == type) ++count;
  return count;
}

enum Modifiers { kNoModifier = 0, kShift = 1, kCtrl = 2 };

// Holds the modifier keys in the thread's key state, as a user would.
inline void SetModifiers(int modifiers) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = (modifiers & kShift) ? 0x80 : 0;
  keys[VK_CONTROL] = (modifiers & kCtrl) ? 0x80 : 0;
  SetKeyboardState(keys);
}

// A key press posted to the control that has the focus; observe runs for
// each event taken, as in Pump.
inline std::vector<Event> PressKey(UINT vk, int modifiers = kNoModifier,
                                   const std::function<void(const Event&)>& observe = {}) {
  SetModifiers(modifiers);
  HWND target = GetFocus();
  LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16;
  PostMessageA(target, WM_KEYDOWN, vk, scan | 1);
  std::vector<Event> events = Pump(observe);
  PostMessageA(target, WM_KEYUP, vk, scan | 1 | (1u << 30) | (1u << 31));
  std::vector<Event> more = Pump(observe);
  SetModifiers(kNoModifier);
  events.insert(events.end(), more.begin(), more.end());
  return events;
}

// The menu window the system shows, or null.
inline HWND OpenMenuWindow() {
  for (HWND w = FindWindowW(L"#32768", nullptr); w; w = FindWindowExW(nullptr, w, L"#32768", nullptr))
    if (IsWindowVisible(w)) return w;
  return nullptr;
}

// A right click or a menu key opens a menu whose own loop waits for the
// user: while one of these lives, each menu that opens is closed again at
// the next timer tick, which that loop dispatches. A tick before the menu
// shows does nothing, so a slow display cannot leave a menu open.
struct MenusClosed {
  MenusClosed() { timer = SetTimer(nullptr, 0, 50, Tick); }
  ~MenusClosed() { KillTimer(nullptr, timer); }
  MenusClosed(const MenusClosed&) = delete;
  MenusClosed& operator=(const MenusClosed&) = delete;
  static int& Closed() {
    static int closed = 0;
    return closed;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!OpenMenuWindow()) return;
    ++Closed();
    EndMenu();
  }
  UINT_PTR timer = 0;
};

struct WindowFixture {
  WindowFixture() {
    InitCommonControls();
    ClearPendingEvents();
    BuildMainWindow(MainWindowProc);
    REQUIRE(TheMainWindow().window != nullptr);
    ShowMainWindow();
    SetForegroundWindow(TheMainWindow().window);
    Pump();
  }
  ~WindowFixture() {
    CloseFindDialog();
    DestroyMainWindow();
    Pump();
    ClearPendingEvents();
  }
  const MainWindow& w = TheMainWindow();
};

// A control's rectangle in the main window's client coordinates.
inline RECT ClientRectOf(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, TheMainWindow().window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// A control's text and a list cell's, in the system's code page.
inline std::string TextOf(HWND control) {
  char text[256] = {};
  GetWindowTextA(control, text, sizeof text);
  return text;
}

inline std::string CellOf(HWND list, int row, int column) {
  char text[256] = {};
  LVITEMA item = {};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
  return text;
}

inline std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}
