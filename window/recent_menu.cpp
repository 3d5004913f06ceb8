#include "window/recent_menu.h"

#include <string>
#include <vector>
#include "directory/command_ids.h"
#include "directory/recent_files.h"
#include "system/wide_text.h"
#include "window/main_window.h"
#include "window/menus.h"

namespace {
bool IsRecentItem(UINT id) {
  const int command = CommandOfMenuItem(static_cast<int>(id));
  return command >= kRecentFile1 && command <= kRecentFile4;
}

int PositionOf(HMENU menu, int commandId) {
  for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position)
    if (GetMenuItemID(menu, position) == static_cast<UINT>(MenuItemId(commandId))) return position;
  return -1;
}

// The items of the last opening go, and the line below them.
void RemoveRecentItems(HMENU menu) {
  int first = -1;
  for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position)
    if (IsRecentItem(GetMenuItemID(menu, position))) {
      DeleteMenu(menu, position, MF_BYPOSITION);
      first = position;
    }
  if (first >= 0) DeleteMenu(menu, first, MF_BYPOSITION);
}
}  // namespace

void ShowRecentFiles(HMENU menu) {
  HMENU bar = GetMenu(TheMainWindow().window);
  if (!bar || GetSubMenu(bar, 0) != menu) return;
  RemoveRecentItems(menu);
  const int quit = PositionOf(menu, kKeyQuit);
  if (quit < 0) return;
  const std::vector<std::string> files = RecentFiles();
  if (files.empty()) return;
  UINT position = static_cast<UINT>(quit);
  for (size_t i = 0; i < files.size(); ++i, ++position)
    InsertMenuW(menu, position, MF_BYPOSITION | MF_STRING, MenuItemId(kRecentFile1 + static_cast<int>(i)),
                Widen(RecentFileMenuText(static_cast<int>(i), files[i])).c_str());
  InsertMenuW(menu, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}
