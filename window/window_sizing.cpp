#include "window/window_sizing.h"

#include <algorithm>
#include "window/display_scale.h"
#include "window/layout.h"

namespace {
SIZE ExtraRoom(const MainWindow& w) {
  RECT client;
  if (!GetClientRect(w.window, &client)) return {0, 0};
  return {std::max(0L, client.right - Scaled(layout::kClientWidth, w.dpi)),
          std::max(0L, client.bottom - Scaled(layout::kClientHeight, w.dpi))};
}
}  // namespace

void LayOutForClientSize(MainWindow& w) {
  if (!w.window || !w.list) return;
  // A minimised window reports an empty client area: nothing to lay out.
  if (IsIconic(w.window)) return;
  const SIZE extra = ExtraRoom(w);
  // The design's edges scaled, as at the design size, and the extra room.
  const RECT& list = layout::kListRect;
  SetWindowPos(w.list, nullptr, 0, 0, ScaledSpan(list.left, list.right, w.dpi) + extra.cx,
               ScaledSpan(list.top, list.bottom, w.dpi) + extra.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  // The names take the extra width; a width the user gave a column stays.
  const int change = extra.cx - w.listExtraWidth;
  if (change != 0) {
    const int width = static_cast<int>(SendMessageW(w.list, LVM_GETCOLUMNWIDTH, kNameColumn, 0));
    SendMessageW(w.list, LVM_SETCOLUMNWIDTH, kNameColumn, std::max(0, width + change));
    w.listExtraWidth = extra.cx;
  }
  if (w.statusBar) {
    int partRight = Scaled(layout::kStatusPartRight, w.dpi) + extra.cx;
    SendMessageW(w.statusBar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&partRight));
    SendMessageW(w.statusBar, WM_SIZE, 0, 0);
  }
  if (w.toolbar) SendMessageW(w.toolbar, TB_AUTOSIZE, 0, 0);
}

void LimitTrackSize(const MainWindow& w, MINMAXINFO& limits) {
  // The rectangle the system suggests for a new scale is taken as it is.
  if (!w.window || w.takingSuggestedRect) return;
  const RECT client = {0, 0, Scaled(layout::kClientWidth, w.dpi), Scaled(layout::kClientHeight, w.dpi)};
  const RECT outer = OuterRect(client, layout::kWindowStyle, WindowMenu::Bar, w.dpi);
  limits.ptMinTrackSize.x = outer.right - outer.left;
  limits.ptMinTrackSize.y = outer.bottom - outer.top;
}
