// What the main window is made of: its controls, images and the state they
// share. Apart from building the window (main_window.h), so that the code
// that lays it out for a scale or a size needs nothing of that.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <string>
#include "directory/state/window_ops.h"

struct MainWindow {
  HWND window = nullptr;
  HWND statusBar = nullptr;
  HWND toolbar = nullptr;
  HWND tooltip = nullptr;  // the separate one that carries the button tips, once made
  HWND list = nullptr;
  HWND indexField = nullptr;
  HWND numberField = nullptr;
  HWND nameField = nullptr;
  HACCEL accelerators = nullptr;
  HICON images[3] = {};
  int imageIndexes[3] = {-1, -1, -1};  // of the own images in the toolbar's list
  ATOM windowClass = 0;
  // The display scale the layout is built for, and what exists only at
  // scales other than the 96-DPI design.
  int dpi = 96;
  HIMAGELIST designImages = nullptr;
  HFONT scaledFont = nullptr;
  HICON smallIcon = nullptr;
  bool takingSuggestedRect = false;  // while moved to a monitor of another scale
  // The file dropped last, as Windows-1252; empty when none could be read.
  std::string droppedFile;
  // The control that gets the keyboard back when the window is active again
  // (after a message box, a dialog, another program); the list at first.
  HWND focusOnReturn = nullptr;
  // The list is being filled with another file's rows: its notifications
  // are the program's own doing, not the user's.
  bool fillingList = false;
};

// The child window of a control id (fields 1, 3, 5, list 6, toolbar), or null.
inline HWND ControlOf(const MainWindow& w, int id) {
  switch (id) {
    case kIndexField: return w.indexField;
    case kNumberField: return w.numberField;
    case kNameField: return w.nameField;
    case kEntryList: return w.list;
    case kToolbarId: return w.toolbar;
    default: return nullptr;
  }
}
