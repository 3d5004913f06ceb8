#include "window/recent_menu.h"

#include <string>
#include <vector>
#include "directory/commands/command_ids.h"
#include "directory/startup/recent_files.h"
#include "system/wide_text.h"
#include "window/layout.h"

namespace {
// As the menus number their items (window/menus.h), which call on this.
UINT ItemId(int commandId) { return static_cast<UINT>(layout::kMenuItemBase + commandId); }

bool IsRecentItem(UINT id) { return id >= ItemId(kRecentFile1) && id <= ItemId(kRecentFile4); }

int PositionOf(HMENU menu, int commandId) {
  for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position)
    if (GetMenuItemID(menu, position) == ItemId(commandId)) return position;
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
  // The Datei menu is the one that ends the program.
  if (PositionOf(menu, kKeyQuit) < 0) return;
  RemoveRecentItems(menu);
  const int quit = PositionOf(menu, kKeyQuit);
  const std::vector<std::string> files = RecentFiles();
  if (files.empty()) return;
  UINT position = static_cast<UINT>(quit);
  for (size_t i = 0; i < files.size(); ++i, ++position)
    InsertMenuW(menu, position, MF_BYPOSITION | MF_STRING, ItemId(kRecentFile1 + static_cast<int>(i)),
                Widen(RecentFileMenuText(static_cast<int>(i), files[i])).c_str());
  InsertMenuW(menu, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}
