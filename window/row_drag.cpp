#include "window/row_drag.h"

#include <commctrl.h>
#include "directory/editing/drag_move.h"
#include "directory/state/window_ops.h"

namespace {
const ProgramState*& DragState() {
  static const ProgramState* state = nullptr;
  return state;
}

RowDrop& LastDrop() {
  static RowDrop drop;
  return drop;
}

constexpr UINT_PTR kScrollTimer = 0x4452;
constexpr UINT kScrollEveryMs = 60;
constexpr int kLineThickness = 2;

// The list's rows below its header, in client coordinates.
RECT RowArea(HWND list) {
  RECT area;
  GetClientRect(list, &area);
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  RECT headerRect;
  if (header && IsWindowVisible(header) && GetWindowRect(header, &headerRect))
    area.top += headerRect.bottom - headerRect.top;
  return area;
}

int RowHeight(HWND list) {
  RECT row = {LVIR_BOUNDS, 0, 0, 0};
  if (!SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row))) return 16;
  return row.bottom - row.top;
}

// The row under point, or kNoListRow.
int RowAt(HWND list, POINT point) {
  const RECT area = RowArea(list);
  if (!PtInRect(&area, point)) return kNoListRow;
  LVHITTESTINFO hit = {};
  hit.pt = {area.left + 2, point.y};  // any column of the row
  const int row = static_cast<int>(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  return row >= 0 ? row : kNoListRow;
}

// The line where the dragged entry will land: under the target row when it
// moves down, over it when it moves up. Drawn inverted, so that drawing it
// again takes it away.
struct LandingLine {
  HWND list;
  int from;
  int shownAt = kNoListRow;

  void Toggle(int row) const {
    RECT r = {LVIR_BOUNDS, 0, 0, 0};
    if (!SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r))) return;
    const int y = row > from ? r.bottom - kLineThickness : r.top;
    RECT client;
    GetClientRect(list, &client);
    if (HDC dc = GetDC(list)) {
      PatBlt(dc, client.left, y, client.right - client.left, kLineThickness, DSTINVERT);
      ReleaseDC(list, dc);
    }
  }
  void Show(int row) {
    if (row == shownAt) return;
    Hide();
    if (row == kNoListRow || row == from) return;
    Toggle(row);
    shownAt = row;
  }
  void Hide() {
    if (shownAt != kNoListRow) Toggle(shownAt);
    shownAt = kNoListRow;
  }
};

// Near the top or bottom edge (or beyond it) the list scrolls a row.
void ScrollNearEdge(HWND list, POINT point, LandingLine& line) {
  const RECT area = RowArea(list);
  const int height = RowHeight(list);
  int step = 0;
  if (point.y < area.top + height / 2) step = -height;
  if (point.y > area.bottom - height / 2) step = height;
  if (step == 0) return;
  line.Hide();
  SendMessageW(list, LVM_SCROLL, 0, step);
  UpdateWindow(list);
}

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }
}  // namespace

void SetDragState(const ProgramState* state) { DragState() = state; }

RowDrop LastRowDrop() { return LastDrop(); }

bool FollowRowDrag(HWND list, int row) {
  if (!DragState() || !RowDraggable(*DragState(), row)) return false;
  LastDrop() = {};
  LandingLine line{list, row};
  POINT pointer = {};
  int target = kNoListRow;
  bool dropped = false;
  SetCapture(list);
  SetTimer(list, kScrollTimer, kScrollEveryMs, nullptr);
  for (MSG msg; GetCapture() == list;) {
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_MOUSEMOVE && msg.hwnd == list) {
      pointer = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
      target = RowAt(list, pointer);
      line.Show(target);
    } else if (msg.message == WM_TIMER && msg.hwnd == list && msg.wParam == kScrollTimer) {
      ScrollNearEdge(list, pointer, line);
      target = RowAt(list, pointer);
      line.Show(target);
    } else if (msg.message == WM_LBUTTONUP && msg.hwnd == list) {
      pointer = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
      target = RowAt(list, pointer);
      dropped = target != kNoListRow && target != row;
      // The list ends its own tracking of the button.
      line.Hide();
      ReleaseCapture();
      DispatchMessageW(&msg);
      break;
    } else if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_RBUTTONDOWN ||
               msg.message == WM_CANCELMODE) {
      break;
    } else if (!IsMouseMessage(msg.message) && msg.message != WM_KEYDOWN && msg.message != WM_KEYUP &&
               msg.message != WM_CHAR) {
      // Painting and the like go on; keys and the mouse belong to the drag.
      DispatchMessageW(&msg);
    }
  }
  line.Hide();
  KillTimer(list, kScrollTimer);
  if (GetCapture() == list) ReleaseCapture();
  if (!dropped) return false;
  LastDrop() = {row, target};
  return true;
}
