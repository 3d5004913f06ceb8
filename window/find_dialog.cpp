#include "window/find_dialog.h"

#include <commdlg.h>
#include <string>
#include "directory/state/window_ops.h"
#include "system/system_library.h"
#include "system/wide_text.h"

namespace {
constexpr int kFindTextSize = 128;
// Always down, always without regard to case, parts of words too: the
// dialog offers none of these choices.
constexpr DWORD kFindFlags = FR_DOWN | FR_HIDEUPDOWN | FR_HIDEMATCHCASE | FR_HIDEWHOLEWORD;

// The dialog reads and writes its request while it is open: it must stay put.
struct FindState {
  HWND dialog = nullptr;
  FINDREPLACEW request = {};
  wchar_t text[kFindTextSize] = {};
  bool used = false;  // a search was asked for at least once
};

FindState& Find() {
  static FindState find;
  return find;
}
// Beside the window, right or left, where the screen has room, else below
// or above it: never over the rows it finds. Where none has room, the
// system's place stays.
void PlaceBesideWindow(HWND dialog, HWND window) {
  RECT d, w;
  if (!dialog || !window || !GetWindowRect(dialog, &d) || !GetWindowRect(window, &w)) return;
  const int width = d.right - d.left, height = d.bottom - d.top;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const POINT places[] = {{w.right, w.top}, {w.left - width, w.top}, {w.left, w.bottom}, {w.left, w.top - height}};
  for (const POINT& at : places) {
    if (at.x < 0 || at.y < 0 || at.x + width > screenWidth || at.y + height > screenHeight) continue;
    SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
}
}  // namespace

UINT FindDialogMessage() {
  static const UINT message = RegisterWindowMessageW(FINDMSGSTRINGW);
  return message;
}

bool HandledByFindDialog(MSG& msg) {
  HWND dialog = Find().dialog;
  return dialog && IsDialogMessageW(dialog, &msg);
}

FindReport OnFindDialogMessage(LPARAM lParam) {
  const FINDREPLACEW* request = reinterpret_cast<const FINDREPLACEW*>(lParam);
  if (request != &Find().request) return FindReport::Other;
  if (request->Flags & FR_DIALOGTERM) {
    Find().dialog = nullptr;
    return FindReport::Closed;
  }
  if (request->Flags & FR_FINDNEXT) {
    Find().used = true;
    return FindReport::FindNext;
  }
  return FindReport::Other;
}

void CloseFindDialog() {
  FindState& find = Find();
  if (find.dialog) DestroyWindow(find.dialog);
  find.dialog = nullptr;
}

void OpenFindDialogOver(HWND owner) {
  FindState& find = Find();
  if (find.dialog) {
    SetActiveWindow(find.dialog);
    return;
  }
  find.request = {};
  find.request.lStructSize = sizeof find.request;
  find.request.hwndOwner = owner;
  find.request.lpstrFindWhat = find.text;
  find.request.wFindWhatLen = kFindTextSize;
  find.request.Flags = kFindFlags;
  auto* findText = SystemFunction<decltype(FindTextW)>(SystemLibrary::CommonDialogs, "FindTextW");
  find.dialog = findText ? findText(&find.request) : nullptr;
  PlaceBesideWindow(find.dialog, owner);
}

std::string FindDialogText() {
  const FindState& find = Find();
  if (!find.used) return {};
  return NarrowReplacing(std::wstring(find.text, wcsnlen(find.text, kFindTextSize)), ';');
}
