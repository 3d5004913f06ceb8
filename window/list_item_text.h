// A list view item's text, as the program's Windows-1252 text.
#pragma once
#include <windows.h>
#include <string>

// How the text goes in: as a new item (its first column) or into an item
// that is there.
enum class ItemText { Insert, Set };
void SendItemText(HWND list, ItemText how, int row, int column, const std::string& text);
