/*
 * Moves and sizes the controls of a resizable dialog from places drawn in dialog units.
 * PlaceAnchored converts each place to pixels, then adds the client area's growth beyond the
 * design size to the edges that the control's anchor names. LimitDialogTrack turns a minimum
 * client size into the minimum outer size kept in MINMAXINFO. GrowDialog enlarges the window and
 * centres it on its monitor. All conversions go through MapDialogRect, so sizes follow the dialog
 * font.
 */
#include "window/dialog_anchors.h"

#include <algorithm>

namespace {
RECT Pixels(HWND dialog, const DialogPlace& place) {
  RECT r = {place.x, place.y, place.x + place.width, place.y + place.height};
  MapDialogRect(dialog, &r);
  return r;
}

SIZE DesignPixels(HWND dialog, SIZE design) {
  const RECT r = Pixels(dialog, {0, 0, design.cx, design.cy});
  // The rectangle starts at the origin, so its right and bottom are the width and height.
  return {r.right, r.bottom};
}
}  // namespace

void PlaceAnchored(HWND dialog, const AnchoredControl* controls, size_t count, SIZE design) {
  RECT client;
  // A minimised dialog reports an empty client area: nothing to place.
  if (IsIconic(dialog) || !GetClientRect(dialog, &client)) return;
  const SIZE at = DesignPixels(dialog, design);
  // The growth is clamped at zero, so a client area smaller than the design never shrinks
  // controls. If the design is 600 px wide and the client 700 px, dx is 100: stretching controls
  // widen by 100 and right-following ones move 100.
  const int dx = std::max<int>(0, client.right - at.cx), dy = std::max<int>(0, client.bottom - at.cy);
  // Moves are collected and applied together. If collecting fails, each remaining control is moved
  // on its own.
  HDWP moves = BeginDeferWindowPos(static_cast<int>(count));
  for (size_t i = 0; i < count; ++i) {
    const AnchoredControl& c = controls[i];
    HWND control = GetDlgItem(dialog, c.id);
    // Ids with no control in this dialog are skipped.
    if (!control) continue;
    RECT r = Pixels(dialog, c.place);
    if (c.anchor & kFollowRight) OffsetRect(&r, dx, 0);
    if (c.anchor & kFollowBottom) OffsetRect(&r, 0, dy);
    if (c.anchor & kStretchWidth) r.right += dx;
    if (c.anchor & kStretchHeight) r.bottom += dy;
    // Each control paints itself anew: bits copied from its old place may be
    // another control's, as the dialog's own moved with it.
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (moves) moves = DeferWindowPos(moves, control, nullptr, r.left, r.top, width, height, flags);
    else SetWindowPos(control, nullptr, r.left, r.top, width, height, flags);
  }
  if (moves) EndDeferWindowPos(moves);
}

void LimitDialogTrack(HWND dialog, SIZE minimum, MINMAXINFO& limits) {
  const SIZE client = DesignPixels(dialog, minimum);
  RECT outer = {0, 0, client.cx, client.cy};
  // Adds the caption and borders that the dialog's styles give; FALSE means there is no menu bar.
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  limits.ptMinTrackSize.x = outer.right - outer.left;
  limits.ptMinTrackSize.y = outer.bottom - outer.top;
}

void GrowDialog(HWND dialog, SIZE extra) {
  RECT outer;
  GetWindowRect(dialog, &outer);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  // The size is capped at the work area. For a 900 px window with extra.cx = 300 on a 1024 px work
  // area, the width is 1024.
  const int width = std::min<int>(outer.right - outer.left + extra.cx, work.right - work.left);
  const int height = std::min<int>(outer.bottom - outer.top + extra.cy, work.bottom - work.top);
  SetWindowPos(dialog, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}
