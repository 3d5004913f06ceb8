#include "window/window_place.h"

#include "directory/startup/window_place.h"

void ShowAtKeptPlace(HWND window) {
  const std::optional<WindowPlace> kept = KeptWindowPlace();
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  RECT rect = kept ? RECT{kept->left, kept->top, kept->right, kept->bottom} : RECT{};
  // A screen since unplugged or rearranged would leave the window out of sight.
  if (!kept || !MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) || !GetWindowPlacement(window, &placement)) {
    ShowWindow(window, SW_SHOWNORMAL);
    return;
  }
  // Never smaller than the design, which the window was built at.
  const RECT& built = placement.rcNormalPosition;
  if (rect.right - rect.left < built.right - built.left) rect.right = rect.left + (built.right - built.left);
  if (rect.bottom - rect.top < built.bottom - built.top) rect.bottom = rect.top + (built.bottom - built.top);
  placement.rcNormalPosition = rect;
  placement.flags = 0;
  placement.showCmd = kept->maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  SetWindowPlacement(window, &placement);
}

void KeepPlaceOf(HWND window) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof placement;
  if (!window || !IsWindowVisible(window) || !GetWindowPlacement(window, &placement)) return;
  const RECT& r = placement.rcNormalPosition;
  // Minimised at the end, it opens as it was before.
  const bool maximized = placement.showCmd == SW_SHOWMAXIMIZED ||
                         (placement.showCmd == SW_SHOWMINIMIZED && (placement.flags & WPF_RESTORETOMAXIMIZED));
  KeepWindowPlace({r.left, r.top, r.right, r.bottom, maximized});
}
