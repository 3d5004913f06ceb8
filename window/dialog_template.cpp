/*
 * Writes a DLGTEMPLATE, then one DLGITEMTEMPLATE per item, as a vector of 16-bit words. PutDword
 * writes the low word first. Put writes NUL-terminated UTF-16. AlignToDword pads so that each item
 * starts on a four-byte boundary, as the format requires.
 */
#include "window/dialog_template.h"

namespace {
void Put(std::vector<WORD>& t, const wchar_t* text) {
  for (; *text; ++text) t.push_back(static_cast<WORD>(*text));
  t.push_back(0);
}
void AlignToDword(std::vector<WORD>& t) {
  // An odd count of words means the next word is not on a four-byte boundary.
  if (t.size() % 2) t.push_back(0);
}
void PutDword(std::vector<WORD>& t, DWORD value) {
  t.push_back(LOWORD(value));
  t.push_back(HIWORD(value));
}
}  // namespace

std::vector<WORD> DialogTemplate(const wchar_t* title, short width, short height, const DialogItem* items,
                                 size_t count, DWORD extraStyle) {
  std::vector<WORD> t;
  // DS_SETFONT requires the point size and face name after the title, which the steps below write.
  PutDword(t, DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | extraStyle);
  PutDword(t, 0);
  t.push_back(static_cast<WORD>(count));
  // x and y are 0 because DS_CENTER places the dialog.
  for (short v : {short(0), short(0), width, height}) t.push_back(static_cast<WORD>(v));
  t.push_back(0);  // no menu
  t.push_back(0);  // the standard dialog class
  Put(t, title);
  t.push_back(8);
  Put(t, L"MS Shell Dlg");
  for (size_t i = 0; i < count; ++i) {
    const DialogItem& item = items[i];
    AlignToDword(t);
    PutDword(t, item.style);
    PutDword(t, 0);
    for (short v : {item.x, item.y, item.cx, item.cy}) t.push_back(static_cast<WORD>(v));
    t.push_back(item.id);
    // 0xFFFF says that a predefined class atom follows instead of a class name.
    t.push_back(0xFFFF);
    t.push_back(item.atom);
    Put(t, item.text);
    // Zero bytes of creation data.
    t.push_back(0);  // no creation data
  }
  return t;
}
