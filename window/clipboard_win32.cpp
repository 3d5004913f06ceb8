// The clipboard for copy and paste in the list.
#include <cstring>
#include <string>
#include <windows.h>
#include "directory/state/window_ops.h"
#include "system/wide_text.h"
#include "window/main_window.h"

namespace {
// The 1252 text is marked German, so that a program reading it in another
// code page knows what its bytes are.
constexpr LCID kGermanLocale = 0x0407;

// Movable global memory holding size bytes from data; null on failure.
HGLOBAL GlobalCopy(const void* data, size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return nullptr;
  void* target = GlobalLock(memory);
  if (!target) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(target, data, size);
  GlobalUnlock(memory);
  return memory;
}

// The clipboard takes the memory only when SetClipboardData succeeds.
bool Hand(UINT format, HGLOBAL memory) {
  if (!memory) return false;
  if (SetClipboardData(format, memory)) return true;
  GlobalFree(memory);
  return false;
}
}  // namespace

bool PutClipboardText(const std::string& text) {
  if (!OpenClipboard(TheMainWindow().window)) return false;
  EmptyClipboard();
  const std::wstring wide = Widen(text);
  const bool unicode = Hand(CF_UNICODETEXT, GlobalCopy(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)));
  const bool ansi = Hand(CF_TEXT, GlobalCopy(text.c_str(), text.size() + 1));
  Hand(CF_LOCALE, GlobalCopy(&kGermanLocale, sizeof kGermanLocale));
  CloseClipboard();
  return unicode && ansi;
}

bool ClipboardHoldsText() { return IsClipboardFormatAvailable(CF_UNICODETEXT) != 0; }

std::string ClipboardTextUtf8() {
  if (!OpenClipboard(TheMainWindow().window)) return {};
  std::string utf8;
  // Windows makes the Unicode form of any text put there.
  if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(memory))) {
      const int length = static_cast<int>(wcsnlen(wide, GlobalSize(memory) / sizeof(wchar_t)));
      const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
      utf8.resize(size > 0 ? size : 0);
      if (size > 0) WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(), size, nullptr, nullptr);
      GlobalUnlock(memory);
    }
  }
  CloseClipboard();
  return utf8;
}
