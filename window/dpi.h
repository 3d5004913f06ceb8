// Numbers at the display scale: the design is at 96 DPI, and every length
// is scaled to the DPI of the monitor a window is on.
#pragma once
#include <windows.h>

constexpr int kDesignDpi = 96;
// Sent on Windows 8.1 and later when the window moves to a monitor of
// another scale; the headers declare it only for newer targets.
constexpr UINT kDpiChangedMessage = 0x02E0;

// value at dpi, rounded as the system rounds its own metrics.
inline int Scaled(int value, int dpi) { return MulDiv(value, dpi, kDesignDpi); }
// The length from design edge start to design edge end at dpi. The edges
// are scaled, not the length: edges that meet in the design then meet at
// every scale, where a rounded length could move one by a pixel.
inline int ScaledSpan(int start, int end, int dpi) { return Scaled(end, dpi) - Scaled(start, dpi); }

// The DPI of the monitor a window is on (Windows 10 and later), or the
// system's on older Windows.
int WindowDpi(HWND window);
// The DPI the system draws its own fonts for.
int SystemDpi();
// The outer size of a window whose client area is client, at dpi; a menu
// bar of one line is above the client area.
enum class WindowMenu { None, Bar };
RECT OuterRect(const RECT& client, DWORD style, WindowMenu menu, int dpi);
