// The menu bar and the row menu on the real window, built from the core's
// menu table; their items greyed by the core's availability when they open.
#pragma once
#include <windows.h>

struct ProgramState;

// The bar with its four menus, for the window's creation; null when the
// system cannot make it (the window then has none).
HMENU CreateMenuBar();
// The state whose commands the menus offer; null: every item stays as built.
void SetMenuState(const ProgramState* state);
// WM_INITMENUPOPUP (also sent for the key of an item): each item of the
// menu enabled exactly while its command is available.
void OnInitMenuPopup(HMENU menu);
// The id a menu item of the command carries in WM_COMMAND.
int MenuItemId(int commandId);
// The command of a menu item's id; 0 for an id no item carries.
int CommandOfMenuItem(int itemId);
// The menu of a list row, made when first wanted.
HMENU RowMenu();
// Opens the row menu: at screen point where of a right click, or, from the
// keyboard (where -1), beside the chosen row of list. Its command comes as
// WM_COMMAND to window.
void ShowRowMenu(HWND window, HWND list, LPARAM where);
