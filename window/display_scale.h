// The display scale: every number of the layout is the design at 96 DPI
// and is scaled to the DPI of the monitor the window is on.
#pragma once
#include <windows.h>
#include "window/dpi.h"

struct MainWindow;

// Fonts, controls, columns, status part, toolbar pictures and the caption's
// icon of w at w.dpi, as the design has them at 96 DPI; the list at its
// design size, which LayOutForClientSize then fits to the window.
void ApplyDpi(MainWindow& w);
