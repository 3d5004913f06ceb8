#include "window/list_typing.h"

#include <string>
#include "directory/commands/command_ids.h"
#include "directory/state/navigation_ops.h"
#include "system/wide_text.h"

namespace {
// Longer than a pause between two letters of one name, shorter than a look
// at the list before the next name.
constexpr DWORD kTypingPause = 1000;

struct ListTyping {
  WNDPROC listProcedure = nullptr;
  std::string typed;
  DWORD lastTick = 0;
};

ListTyping& Typing() {
  static ListTyping typing;
  return typing;
}

// A blank belongs to a name only after its first letter; alone it is the
// list's own key.
bool TakesCharacter(WPARAM unit) {
  if (unit < 0x20 || unit == 0x7F) return false;
  return unit != ' ' || !Typing().typed.empty();
}

void OnTyped(HWND list, WPARAM unit) {
  ListTyping& typing = Typing();
  const DWORD now = GetTickCount();
  if (now - typing.lastTick > kTypingPause) typing.typed.clear();
  typing.lastTick = now;
  std::string character;
  // A character no entry can hold finds nothing, but keeps the letters.
  if (!Narrow(std::wstring(1, static_cast<wchar_t>(unit)), character)) return;
  typing.typed += character;
  // Through the queue, as a key of the window arrives: the loop then takes
  // over typing and chooses the entry in one of its turns.
  PostMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(kTypedInList, 1), 0);
}

LRESULT CALLBACK ListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && TakesCharacter(wParam)) {
    OnTyped(list, wParam);
    return 0;
  }
  return CallWindowProcW(Typing().listProcedure, list, message, wParam, lParam);
}
}  // namespace

void TakeListTyping(HWND list) {
  if (!list) return;
  const LONG_PTR previous = SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListProcedure));
  if (previous) Typing().listProcedure = reinterpret_cast<WNDPROC>(previous);
}

void ForgetListTyping() {
  Typing().typed.clear();
  Typing().lastTick = 0;
}

std::string TypedListText() { return Typing().typed; }
