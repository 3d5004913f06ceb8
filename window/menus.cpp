/*
 * Builds the window's menu bar and the list row's context menu from the core's menu table, turning
 * each command number into a menu item id by adding a fixed base, and back again for WM_COMMAND.
 * SetMenuState stores a state pointer that OnInitMenuPopup reads each time a menu opens, to enable
 * or grey each item by its command. The row menu is built on first use and then kept, and
 * ShowRowMenu opens it at the click or beside the selected row.
 */
#include "window/menus.h"

#include <commctrl.h>
#include "directory/commands/menu_table.h"
#include "system/wide_text.h"
#include "window/layout.h"

namespace {
// A function-local static, so it is null until SetMenuState runs; until then OnInitMenuPopup
// changes nothing.
const ProgramState*& MenuState() {
  static const ProgramState* state = nullptr;
  return state;
}

// Appends every table item of menu id in table order, separators with id 0. It stops at the first
// failed append and returns false, leaving the items already added for the caller to destroy.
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

// The chosen row's index cell, bottom left, in screen coordinates; the
// list's corner when no row is chosen.
POINT BesideChosenRow(HWND list) {
  POINT point = {0, 0};
  // Starting the search at -1 finds the first selected row, or -1 when none is selected.
  const int row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  RECT cell = {LVIR_LABEL, 0, 0, 0};
  if (row >= 0 && SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&cell)))
    point = {cell.left, cell.bottom};
  // With no selected row, or a failed rectangle query, the point stays (0,0), the list's client
  // corner.
  ClientToScreen(list, &point);
  return point;
}
}  // namespace

int MenuItemId(int commandId) { return layout::kMenuItemBase + commandId; }

int CommandOfMenuItem(int itemId) {
  // The inverse of MenuItemId: base+5 gives 5. Ids at or below the base, such as the separators'
  // 0, and ids beyond the 16 bits that WM_COMMAND's low word carries give 0.
  return itemId > layout::kMenuItemBase && itemId <= 0xFFFF ? itemId - layout::kMenuItemBase : 0;
}

HMENU CreateMenuBar() {
  HMENU bar = CreateMenu();
  if (!bar) return nullptr;
  for (const MenuHeading& heading : MenuBarHeadings()) {
    HMENU menu = CreatePopupMenu();
    if (!menu || !AppendItems(menu, heading.menu) ||
        !AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), Widen(heading.words).c_str())) {
      // Destroying the bar also destroys the popups already attached to it; only the unattached
      // one needs its own call.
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
  for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position) {
    const UINT id = GetMenuItemID(menu, position);
    // Separators were appended with id 0, and GetMenuItemID reports -1 for a submenu.
    if (id == 0 || id == static_cast<UINT>(-1)) continue;  // a line, or a menu of its own
    const bool available = MenuItemAvailable(*state, CommandOfMenuItem(static_cast<int>(id)));
    EnableMenuItem(menu, position, MF_BYPOSITION | (available ? MF_ENABLED : MF_GRAYED));
  }
}

HMENU RowMenu() {
  // Kept for the whole process; a failed build leaves it null, so the next call tries again.
  static HMENU menu = nullptr;
  if (menu) return menu;
  menu = CreatePopupMenu();
  if (menu && !AppendItems(menu, MenuId::Row)) {
    DestroyMenu(menu);
    menu = nullptr;
  }
  return menu;
}

void ShowRowMenu(HWND window, HWND list, LPARAM where) {
  HMENU menu = RowMenu();
  if (!menu) return;
  // Cast through short because screen coordinates left of or above the primary monitor are
  // negative.
  POINT point = {static_cast<short>(LOWORD(where)), static_cast<short>(HIWORD(where))};
  // The keyboard's request names no point.
  if (point.x == -1 && point.y == -1) point = BesideChosenRow(list);
  // Without TPM_RETURNCMD the chosen item arrives as WM_COMMAND to window.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, window, nullptr);
}
