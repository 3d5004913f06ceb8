// The main window in one table: ids, geometry, styles, texts and the
// toolbar's buttons. The keyboard shortcuts come from the key table.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "directory/commands/command_ids.h"
#include "directory/state/window_ops.h"
#include "resources/resource_ids.h"

namespace layout {

inline const wchar_t kClassName[] = L"RufdepotHauptfenster";
// The window can be resized, minimised and maximised; the design size is its smallest.
constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// Files dropped on the window are opened. The style is what DragAcceptFiles
// would set; given at creation, the start-up needs no shell library.
constexpr DWORD kWindowExStyle = WS_EX_ACCEPTFILES;
constexpr int kClientWidth = 402;
constexpr int kClientHeight = 474;

// The status bar's parts, left to right: the file's path, what the last
// change did, and "Geändert" while the table differs from the file. The
// path's part takes the room a larger window adds; the rest of the bar, where
// the size grip is, belongs to none.
enum StatusPart : int { kPathPart = 0, kNotePart = 1, kModifiedPart = 2 };
constexpr int kStatusPartRight[] = {176, 328, 386};
constexpr int kStatusBarId = 100;  // no one addresses the status bar by its id

// The tips come from a tooltip window of the program's own (EnsureButtonTips),
// not from one the toolbar would make at once and never use.
constexpr DWORD kToolbarStyle = WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT;
constexpr DWORD kTooltipStyle = WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP;

// Where a button's picture comes from.
enum class ImageSource { OwnIcon, Standard, None };

struct ToolbarButton {
  int commandId;  // -1 for the separator
  ImageSource source;
  int image;  // own icon 0..2, or the STD_ number of a standard image
};

constexpr int kOwnIconCount = 3;
constexpr WORD kOwnIconResources[kOwnIconCount] = {IDR_ARROW_UP_ICON, IDR_ARROW_DOWN_ICON,
                                                   IDR_TICK_ICON};

// Left to right; their tips come from the key table (ButtonTip).
constexpr ToolbarButton kToolbarButtons[] = {
    {kCmdMoveUp, ImageSource::OwnIcon, 0},
    {kCmdMoveDown, ImageSource::OwnIcon, 1},
    {kCmdClear, ImageSource::Standard, STD_DELETE},
    {kCmdApply, ImageSource::OwnIcon, 2},
    {-1, ImageSource::None, 0},
    {kCmdListing, ImageSource::Standard, STD_PRINTPRE},
    {kCmdSave, ImageSource::Standard, STD_FILESAVE},
};

// Toolbar pictures are 16 pixels at 96 DPI; from 24 pixels on, the
// standard pictures come from the platform's larger set.
constexpr int kToolbarImageSize = 16;
constexpr int kLargeStandardSize = 24;
constexpr int kStandardSmallSet = 2;
constexpr int kStandardLargeSet = IDB_STD_LARGE_COLOR;
// The window icon in the caption: 16 pixels at 96 DPI.
constexpr int kSmallIconSize = 16;

// The toolbar's image list starts with one placeholder, so the standard
// image STD_n sits at index n + 1.
constexpr int kStandardImageOffset = 1;

constexpr DWORD kListExStyle = WS_EX_CLIENTEDGE;
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                             LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS;
constexpr DWORD kListExtendedStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
constexpr RECT kListRect = {6, 50, 6 + 390, 50 + 392};

struct Column {
  const char* title;
  int width;
};
constexpr Column kColumns[] = {{"Index", 60}, {"Rufnummer", 110}, {"Name, Ort", 200}};

constexpr DWORD kFieldExStyle = WS_EX_CLIENTEDGE;
constexpr DWORD kFieldStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL;

struct Field {
  int id;
  int x, y, width, height;
  DWORD extraStyle;
};
// The number field is two pixels wider than its column and overlaps the
// name field by two pixels; the list lines up with the outer edges.
constexpr Field kFields[] = {
    {kIndexField, 6, 30, 60, 20, ES_READONLY},
    {kNumberField, 66, 30, 112, 20, 0},
    {kNameField, 176, 30, 220, 20, 0},
};

// Posted by the entry list's handler so a click reaches the loop after the
// list has updated its selection.
constexpr UINT kControlEventMessage = 13103;
// A menu item carries its command's id plus this. Were it the key's own id,
// the system would drop the key while the item is grey, and ask the menu
// about every key pressed: what a key does stays the command table's.
constexpr int kMenuItemBase = 0x8000;
// Posted for the row menu, so that it opens after the loop has taken the
// row a right click chose.
constexpr UINT kRowMenuMessage = 13104;

}  // namespace layout
