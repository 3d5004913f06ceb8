// How Win32 messages become the loop's events.
#pragma once
#include <windows.h>
#include "directory/commands/event_loop.h"

// The main window's procedure: records events for WaitEvent.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The next event; blocks while there is none.
Event WaitEvent();
// True while WaitEvent would answer without taking a message.
bool HasPendingEvents();
// Forgets recorded events (a fresh window in the tests).
void ClearPendingEvents();

// What the program does when Windows ends the session (log-off, shut-down):
// mayEnd answers whether it may (it asks about unsaved changes), end runs
// once it does. Null: nothing to ask, and the process simply ends.
struct SessionEnd {
  bool (*mayEnd)() = nullptr;
  void (*end)() = nullptr;
};
void SetSessionEnd(SessionEnd handlers);
