/*
 * Widens the program's text and sends it to a list view, either inserting a new item or setting a
 * cell of an existing one.
 */
#include "window/list_item_text.h"

#include <commctrl.h>
#include "system/wide_text.h"

void SendItemText(HWND list, ItemText how, int row, int column, const std::string& text) {
  std::wstring wide = Widen(text);
  LVITEMW item = {};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(list, how == ItemText::Insert ? LVM_INSERTITEMW : LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}
