/*
 * Rescales the main window to w.dpi, with the 96 DPI design as the source of every length.
 * ApplyDpi sets fonts first, then control and column positions, the toolbar's pictures and the
 * caption's small icon. Each step keeps the object it made on the MainWindow (scaledFont,
 * smallIcon, the toolbar's list) and frees the one it replaces, so ApplyDpi can run again on every
 * change of scale. The toolbar's first list is kept in designImages for the window's life and is
 * used again whenever the scale returns to the design's.
 */
#include "window/display_scale.h"

#include <commctrl.h>
#include "window/icons.h"
#include "window/layout.h"
#include "window/main_window_parts.h"
#include "window/window_sizing.h"

namespace {
// A picture of source, centred on a transparent square of size pixels.
constexpr COLORREF kTransparentKey = RGB(255, 0, 255);
// Paints a size-square bitmap with the key colour, draws the source picture offset by half the
// spare room, then adds it masked so the key colour turns transparent; a 16-pixel picture in a
// 24-pixel square is drawn 4 pixels in from each edge.
void AddCentred(HIMAGELIST target, HIMAGELIST source, int index, int size) {
  int cx = 0, cy = 0;
  ImageList_GetIconSize(source, &cx, &cy);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, size, size);
  HGDIOBJ old = SelectObject(dc, picture);
  HBRUSH key = CreateSolidBrush(kTransparentKey);
  RECT all = {0, 0, size, size};
  FillRect(dc, &all, key);
  DeleteObject(key);
  ImageList_Draw(source, index, dc, (size - cx) / 2, (size - cy) / 2, ILD_NORMAL);
  // Takes the bitmap out of the DC before the list reads it and before it is deleted.
  SelectObject(dc, old);
  ImageList_AddMasked(target, picture, kTransparentKey);
  DeleteObject(picture);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

// The platform's standard pictures of one set, as a toolbar loads them.
HIMAGELIST StandardImages(HWND parent, int set, int size) {
  // A hidden toolbar loads the common controls' built-in set through TB_ADDBITMAP; its list is
  // duplicated before the window goes, and the caller destroys the copy; null when no toolbar
  // could be made.
  HWND loader = CreateToolbarEx(parent, WS_CHILD, 0, 0, nullptr, 0, nullptr, 0, 0, 0, size, size,
                                sizeof(TBBUTTON));
  if (!loader) return nullptr;
  TBADDBITMAP standard = {HINST_COMMCTRL, static_cast<UINT_PTR>(set)};
  SendMessageW(loader, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&standard));
  HIMAGELIST copy = ImageList_Duplicate(ToolbarImages(loader));
  DestroyWindow(loader);
  return copy;
}

// The number of the own icon shown at toolbar picture index, or -1 when that index holds none.
int OwnImageAt(const MainWindow& w, int index) {
  for (int i = 0; i < layout::kOwnIconCount; ++i)
    if (w.imageIndexes[i] == index) return i;
  return -1;
}

// The toolbar's pictures for a scale other than the design's, at the same
// indexes: the own ones drawn at that size, the standard ones of the
// nearest set centred; none is stretched.
HIMAGELIST ImagesForDpi(const MainWindow& w, int dpi) {
  const int size = Scaled(layout::kToolbarImageSize, dpi);
  // The standard set is loaded at its own size, not at size, and is centred later rather than
  // stretched.
  const bool large = size >= layout::kLargeStandardSize;
  HIMAGELIST standard = StandardImages(w.window, large ? layout::kStandardLargeSet : layout::kStandardSmallSet,
                                       large ? layout::kLargeStandardSize : layout::kToolbarImageSize);
  const int standardCount = standard ? ImageList_GetImageCount(standard) : 0;
  const int count = ImageList_GetImageCount(w.designImages);
  HIMAGELIST scaled = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, count, 4);
  for (int i = 0; i < count; ++i) {
    const int own = OwnImageAt(w, i);
    // Standard pictures sit in the design list after kStandardImageOffset, so toolbar index i maps
    // to entry i minus that offset of the set.
    const int standardIndex = i - layout::kStandardImageOffset;
    // Each pass appends one picture in order, so the buttons' image indexes mean the same as in
    // the design list; an own icon that fails to decode falls through to its design picture.
    HICON drawn = own >= 0 ? DecodeIcon(layout::kOwnIconResources[own], size) : nullptr;
    if (drawn) {
      ImageList_ReplaceIcon(scaled, -1, drawn);
      DestroyIcon(drawn);
    } else if (own < 0 && standardIndex >= 0 && standardIndex < standardCount) {
      AddCentred(scaled, standard, standardIndex, size);
    } else {
      AddCentred(scaled, w.designImages, i, size);  // the placeholder, or a size not drawn
    }
  }
  // Only the loaded set goes; the new list belongs to the caller.
  if (standard) ImageList_Destroy(standard);
  return scaled;
}

// The system's dialog font, at dpi; the stock object itself at the
// system's own scale.
HFONT FontForDpi(int dpi) {
  // The stock font already has the system's scale, so its height is scaled from systemDpi, not
  // from 96: a height of -12 at 96 becomes -18 at 144. Any failure returns the stock font.
  HFONT stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const int systemDpi = SystemDpi();
  if (dpi == systemDpi) return stock;
  LOGFONTW font = {};
  if (!GetObjectW(stock, sizeof font, &font)) return stock;
  font.lfHeight = MulDiv(font.lfHeight, dpi, systemDpi);
  HFONT scaled = CreateFontIndirectW(&font);
  return scaled ? scaled : stock;
}

void PlaceControl(HWND control, const RECT& design, int dpi) {
  if (!control) return;
  SetWindowPos(control, nullptr, Scaled(design.left, dpi), Scaled(design.top, dpi),
               ScaledSpan(design.left, design.right, dpi), ScaledSpan(design.top, design.bottom, dpi),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The new font reaches every control before the old scaled one is deleted; the stock object is
// never stored, so it is never passed to DeleteObject.
void ScaleFonts(MainWindow& w) {
  HFONT font = FontForDpi(w.dpi);
  for (HWND control : {w.list, w.indexField, w.numberField, w.nameField})
    if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (w.scaledFont) DeleteObject(w.scaledFont);
  w.scaledFont = font == GetStockObject(DEFAULT_GUI_FONT) ? nullptr : font;
}

void ScaleControls(MainWindow& w) {
  PlaceControl(w.list, layout::kListRect, w.dpi);
  for (const layout::Field& f : layout::kFields)
    PlaceControl(ControlOf(w, f.id), {f.x, f.y, f.x + f.width, f.y + f.height}, w.dpi);
  // The columns by their edges as well: the grid lines keep their places under the fields.
  int column = 0, left = 0;
  for (const layout::Column& c : layout::kColumns) {
    SendMessageW(w.list, LVM_SETCOLUMNWIDTH, column++, ScaledSpan(left, left + c.width, w.dpi));
    left += c.width;
  }
  FitLastColumn(w.list, w.dpi);
  PlaceStatusParts(w, 0);
}

void ScaleToolbar(MainWindow& w) {
  if (!w.toolbar) return;
  HIMAGELIST current = ToolbarImages(w.toolbar);
  // The first call keeps the toolbar's design list; it is never destroyed here.
  if (!w.designImages) w.designImages = current;
  HIMAGELIST wanted = w.dpi == kDesignDpi ? w.designImages : ImagesForDpi(w, w.dpi);
  SendMessageW(w.toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(wanted));
  // The list being replaced is freed only when it was one built for another scale.
  if (current && current != w.designImages) ImageList_Destroy(current);
  SendMessageW(w.toolbar, TB_AUTOSIZE, 0, 0);
}

void ScaleWindowIcon(MainWindow& w) {
  const int size = Scaled(layout::kSmallIconSize, w.dpi);
  HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APPLICATION_ICON),
                                              IMAGE_ICON, size, size, 0));
  // When the icon cannot be loaded, the old one stays in place.
  if (!icon) return;
  SendMessageW(w.window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  if (w.smallIcon) DestroyIcon(w.smallIcon);
  w.smallIcon = icon;
}
}  // namespace

void ApplyDpi(MainWindow& w) {
  ScaleFonts(w);
  ScaleControls(w);
  ScaleToolbar(w);
  ScaleWindowIcon(w);
}
