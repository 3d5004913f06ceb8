// Dialogs of our own without a resource: their template built in memory,
// in dialog units, so that the font scales them with the system's.
#pragma once
#include <windows.h>
#include <cstddef>
#include <vector>

// Predefined classes of a dialog's controls.
enum DialogClass : WORD { kButtonClass = 0x80, kEditClass = 0x81, kStaticClass = 0x82 };

struct DialogItem {
  DWORD style;
  short x, y, cx, cy;
  WORD id;
  DialogClass atom;
  const wchar_t* text;
};

// The template of a modal dialog with a caption, centred, in the dialog font;
// extraStyle adds to its frame (a sizing border, the maximise box).
std::vector<WORD> DialogTemplate(const wchar_t* title, short width, short height, const DialogItem* items,
                                 size_t count, DWORD extraStyle = 0);
