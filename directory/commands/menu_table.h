// The menu bar and the row menu in one table. Each item names a command;
// the key shown beside it is the one of that command's key row, so the
// menus, the accelerators, the buttons' tips and the F1 overview cannot
// tell different stories. The window builds its menus from this at start.
#pragma once
#include <span>
#include <string>
#include "directory/state/program_state.h"

// The menus of the bar, left to right, and the menu of a list row.
enum class MenuId : unsigned char { File, Edit, Search, Help, Row };

// A line between groups of items.
constexpr int kMenuSeparator = 0;

struct MenuItem {
  MenuId menu;
  int commandId;      // kMenuSeparator for a line
  const char* words;  // with '&' before the access key
};

struct MenuHeading {
  MenuId menu;
  const char* words;  // with '&' before the access key
};

// The bar's menus in their order.
std::span<const MenuHeading> MenuBarHeadings();
// Every item of every menu, each menu's in its order.
std::span<const MenuItem> MenuItems();
// What the menu shows: the words, then a tab and the key as the F1 overview
// names it, for a command that has a key.
std::string MenuItemText(const MenuItem& item);
// The access key of words, in upper case ('\xD6' for "&\xF6"); 0 without one.
char AccessKey(const char* words);
// Whether the item can be chosen now: its command's availability.
bool MenuItemAvailable(const ProgramState& state, int commandId);
