// The Datei menu's speed-dial files opened last, put in as it opens.
#pragma once
#include <windows.h>

// When menu is the Datei menu (the one with Beenden): its &1..&4 items made
// anew from the settings file, above Beenden; nothing for another menu.
void ShowRecentFiles(HMENU menu);
