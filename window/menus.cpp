#include "window/menus.h"

#include <commctrl.h>
#include "directory/commands/menu_table.h"
#include "directory/state/window_ops.h"
#include "system/wide_text.h"
#include "window/layout.h"
#include "window/recent_menu.h"

namespace {
const ProgramState*& MenuState() {
  static const ProgramState* state = nullptr;
  return state;
}

bool AppendItems(HMENU menu, MenuId id) {
  for (const MenuItem& item : MenuItems()) {
    if (item.menu != id) continue;
    const BOOL added = item.commandId == kMenuSeparator
                           ? AppendMenuW(menu, MF_SEPARATOR, 0, nullptr)
                           : AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(MenuItemId(item.commandId)),
                                         Widen(MenuItemText(item)).c_str());
    if (!added) return false;
  }
  return true;
}

// The last request for the row menu: the window its command goes to, the
// list, where, and on which row.
struct RowMenuRequest {
  HWND window = nullptr;
  HWND list = nullptr;
  LPARAM where = 0;
  int row = kNoListRow;
};
RowMenuRequest& TheRowMenuRequest() {
  static RowMenuRequest request;
  return request;
}

int SelectedListRow(HWND list) {
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

bool FromKeyboard(LPARAM where) { return LOWORD(where) == 0xFFFF && HIWORD(where) == 0xFFFF; }

// The chosen row's index cell, bottom left, in screen coordinates; the
// list's corner when no row is chosen.
POINT BesideChosenRow(HWND list) {
  POINT point = {0, 0};
  const int row = SelectedListRow(list);
  RECT cell = {LVIR_LABEL, 0, 0, 0};
  if (row >= 0 && SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&cell)))
    point = {cell.left, cell.bottom};
  ClientToScreen(list, &point);
  return point;
}
}  // namespace

int MenuItemId(int commandId) { return layout::kMenuItemBase + commandId; }

int CommandOfMenuItem(int itemId) {
  return itemId > layout::kMenuItemBase && itemId <= 0xFFFF ? itemId - layout::kMenuItemBase : 0;
}

HMENU CreateMenuBar() {
  HMENU bar = CreateMenu();
  if (!bar) return nullptr;
  for (const MenuHeading& heading : MenuBarHeadings()) {
    HMENU menu = CreatePopupMenu();
    if (!menu || !AppendItems(menu, heading.menu) ||
        !AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), Widen(heading.words).c_str())) {
      if (menu) DestroyMenu(menu);
      DestroyMenu(bar);
      return nullptr;
    }
  }
  return bar;
}

void SetMenuState(const ProgramState* state) { MenuState() = state; }

void OnInitMenuPopup(HMENU menu) {
  const ProgramState* state = MenuState();
  if (!state) return;
  ShowRecentFiles(menu);
  for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position) {
    const UINT id = GetMenuItemID(menu, position);
    if (id == 0 || id == static_cast<UINT>(-1)) continue;  // a line, or a menu of its own
    const bool available = MenuItemAvailable(*state, CommandOfMenuItem(static_cast<int>(id)));
    EnableMenuItem(menu, position, MF_BYPOSITION | (available ? MF_ENABLED : MF_GRAYED));
  }
}

HMENU RowMenu() {
  static HMENU menu = nullptr;
  if (menu) return menu;
  menu = CreatePopupMenu();
  if (menu && !AppendItems(menu, MenuId::Row)) {
    DestroyMenu(menu);
    menu = nullptr;
  }
  return menu;
}

void NoteRowMenuRequest(HWND window, HWND list, LPARAM where) {
  RowMenuRequest& request = TheRowMenuRequest();
  request.window = window;
  request.list = list;
  request.where = where;
  // The list has selected the row the right click chose; the loop has not
  // yet taken it, or still shows the warning that refuses it: this is the
  // row the user pointed at.
  request.row = SelectedListRow(list);
}

int RowMenuRow() { return TheRowMenuRequest().row; }

void OpenRowMenu() {
  HMENU menu = RowMenu();
  const RowMenuRequest& request = TheRowMenuRequest();
  if (!menu || !request.window) return;
  const LPARAM where = request.where;
  POINT point = {static_cast<short>(LOWORD(where)), static_cast<short>(HIWORD(where))};
  // The keyboard's request names no point.
  if (FromKeyboard(where)) point = BesideChosenRow(request.list);
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, request.window, nullptr);
}
