/*
 * Reads DPI values and sizes windows with functions from newer systems where they exist. A
 * window's own DPI comes from GetDpiForWindow, and otherwise from the screen's logical pixels.
 * OuterRect uses the DPI-aware rectangle adjustment when present, else the system-scale one.
 */
#include "window/dpi.h"

#include "system/system_library.h"

namespace {
// Newer than Windows 7: looked up by name, so the program still starts there.
using DpiForWindow = UINT WINAPI(HWND);
using AdjustForDpi = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);
}  // namespace

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignDpi;
  if (screen) ReleaseDC(nullptr, screen);
  // Without a screen DC, or with no positive answer, the design's 96 is used.
  return dpi > 0 ? dpi : kDesignDpi;
}

int WindowDpi(HWND window) {
  // Looked up once per process; null where the system lacks it.
  static const auto forWindow = SystemFunction<DpiForWindow>(SystemLibrary::User, "GetDpiForWindow");
  if (forWindow && window) {
    UINT dpi = forWindow(window);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

RECT OuterRect(const RECT& client, DWORD style, WindowMenu menu, int dpi) {
  static const auto adjust = SystemFunction<AdjustForDpi>(SystemLibrary::User, "AdjustWindowRectExForDpi");
  RECT outer = client;
  // A failed call may have changed outer, so it is reset before the fallback, which ignores dpi.
  if (!adjust || !adjust(&outer, style, menu == WindowMenu::Bar, 0, static_cast<UINT>(dpi))) {
    outer = client;
    AdjustWindowRect(&outer, style, menu == WindowMenu::Bar);
  }
  return outer;
}
