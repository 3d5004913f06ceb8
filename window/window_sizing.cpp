#include "window/window_sizing.h"

#include <algorithm>
#include <iterator>
#include "system/system_library.h"
#include "window/dpi.h"
#include "window/layout.h"

namespace {
SIZE ExtraRoom(const MainWindow& w) {
  RECT client;
  if (!GetClientRect(w.window, &client)) return {0, 0};
  return {std::max(0L, client.right - Scaled(layout::kClientWidth, w.dpi)),
          std::max(0L, client.bottom - Scaled(layout::kClientHeight, w.dpi))};
}

// The vertical scroll bar's width at dpi; Windows 10's call, looked up by
// name, knows each scale's own metrics.
int VerticalBarWidth(int dpi) {
  using MetricsForDpi = int WINAPI(int, UINT);
  static const auto forDpi = SystemFunction<MetricsForDpi>(SystemLibrary::User, "GetSystemMetricsForDpi");
  if (forDpi) {
    const int width = forDpi(SM_CXVSCROLL, static_cast<UINT>(dpi));
    if (width > 0) return width;
  }
  return MulDiv(GetSystemMetrics(SM_CXVSCROLL), dpi, SystemDpi());
}

// The list's client width once its rows have the vertical bar they need:
// a list still being filled has no bar yet, but will have one.
int RoomForColumns(HWND list, int dpi) {
  RECT client;
  if (!GetClientRect(list, &client)) return 0;
  const bool hasBar = (GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL) != 0;
  const LRESULT rows = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
  const LRESULT perPage = SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0);
  if (!hasBar && rows > perPage) return client.right - VerticalBarWidth(dpi);
  return client.right;
}
}  // namespace

void FitLastColumn(HWND list, int dpi) {
  if (!list) return;
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  if (columns <= 0) return;
  int taken = 0;
  for (int c = 0; c + 1 < columns; ++c) taken += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
  const int width = std::max(0, RoomForColumns(list, dpi) - taken);
  if (SendMessageW(list, LVM_GETCOLUMNWIDTH, columns - 1, 0) != width)
    SendMessageW(list, LVM_SETCOLUMNWIDTH, columns - 1, width);
}

void PlaceStatusParts(const MainWindow& w, int extraWidth) {
  if (!w.statusBar) return;
  int edges[std::size(layout::kStatusPartRight)];
  for (size_t i = 0; i < std::size(edges); ++i)
    edges[i] = Scaled(layout::kStatusPartRight[i], w.dpi) + extraWidth;
  SendMessageW(w.statusBar, SB_SETPARTS, std::size(edges), reinterpret_cast<LPARAM>(edges));
  SendMessageW(w.statusBar, WM_SIZE, 0, 0);  // follows the window's width
}

void LayOutForClientSize(MainWindow& w) {
  if (!w.window || !w.list) return;
  // A minimised window reports an empty client area: nothing to lay out.
  if (IsIconic(w.window)) return;
  const SIZE extra = ExtraRoom(w);
  // The design's edges scaled, as at the design size, and the extra room.
  const RECT& list = layout::kListRect;
  SetWindowPos(w.list, nullptr, 0, 0, ScaledSpan(list.left, list.right, w.dpi) + extra.cx,
               ScaledSpan(list.top, list.bottom, w.dpi) + extra.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  // The names take the extra width, and whatever the other columns leave.
  FitLastColumn(w.list, w.dpi);
  PlaceStatusParts(w, extra.cx);
  if (w.toolbar) SendMessageW(w.toolbar, TB_AUTOSIZE, 0, 0);
}

namespace {
// The room the frame and the menu bar take: the bar may be drawn taller
// than the system's sizing function assumes (at some scales its font is),
// so the window's own rectangles say it where they can.
SIZE FrameRoom(HWND window, int dpi) {
  RECT outer, client;
  if (window && !IsIconic(window) && GetWindowRect(window, &outer) && GetClientRect(window, &client) &&
      client.right > 0 && client.bottom > 0)
    return {(outer.right - outer.left) - client.right, (outer.bottom - outer.top) - client.bottom};
  const RECT none = {0, 0, 0, 0};
  const RECT frame = OuterRect(none, layout::kWindowStyle, WindowMenu::Bar, dpi);
  return {frame.right - frame.left, frame.bottom - frame.top};
}
}  // namespace

void LimitTrackSize(const MainWindow& w, MINMAXINFO& limits) {
  // The rectangle the system suggests for a new scale is taken as it is.
  if (!w.window || w.takingSuggestedRect) return;
  const SIZE frame = FrameRoom(w.window, w.dpi);
  limits.ptMinTrackSize.x = Scaled(layout::kClientWidth, w.dpi) + frame.cx;
  limits.ptMinTrackSize.y = Scaled(layout::kClientHeight, w.dpi) + frame.cy;
}

void FitDesignClientSize(HWND window, int dpi) {
  RECT client, outer;
  if (!GetClientRect(window, &client) || !GetWindowRect(window, &outer)) return;
  const int wide = Scaled(layout::kClientWidth, dpi) - client.right;
  const int high = Scaled(layout::kClientHeight, dpi) - client.bottom;
  if (wide == 0 && high == 0) return;
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + wide, outer.bottom - outer.top + high,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}
