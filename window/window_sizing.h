// A window that grows: the list takes the room beyond the design size;
// toolbar, fields and status bar keep their places. The design size at the
// window's scale is the smallest the window can be made.
#pragma once
#include <windows.h>
#include "window/main_window_parts.h"

// Places the list and the status bar for the window's client size, and
// fits the list's last column.
void LayOutForClientSize(MainWindow& w);
// The smallest outer size the user can drag the window to.
void LimitTrackSize(const MainWindow& w, MINMAXINFO& limits);
// Gives a new window the design's client size at dpi, with the frame and
// menu bar it really has.
void FitDesignClientSize(HWND window, int dpi);
// The status bar's parts at w.dpi, the path's part extraWidth wider than
// the design.
void PlaceStatusParts(const MainWindow& w, int extraWidth);
// The list's last column takes exactly the width its other columns leave,
// the vertical scroll bar's included whenever the rows need one: the list
// never scrolls sideways.
void FitLastColumn(HWND list, int dpi);
