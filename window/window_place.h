// The main window opens where it was left: size, place and maximised state
// from the settings file, on a screen that still shows it.
#pragma once
#include <windows.h>

// Shows the window at its kept place, or as built (centred, at the design
// size) when none is kept or no screen shows that place any more.
void ShowAtKeptPlace(HWND window);
// At the end: the window's normal rectangle and whether it is maximised.
void KeepPlaceOf(HWND window);
