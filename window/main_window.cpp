#include "window/main_window.h"

#include <commctrl.h>
#include "directory/commands/key_table.h"
#include "directory/state/program_state.h"
#include "system/wide_text.h"
#include "window/accelerators.h"
#include "window/display_scale.h"
#include "window/icons.h"
#include "window/layout.h"
#include "window/list_typing.h"
#include "window/menus.h"
#include "window/startup_trace.h"
#include "window/window_sizing.h"

MainWindow& TheMainWindow() {
  static MainWindow mainWindow;
  return mainWindow;
}

HWND ControlWindow(int id) { return ControlOf(TheMainWindow(), id); }

namespace {

// IDC_ARROW and IDI_APPLICATION in their wide form.
const LPCWSTR kArrowCursor = MAKEINTRESOURCEW(32512);
const LPCWSTR kApplicationIcon = MAKEINTRESOURCEW(32512);

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

ATOM RegisterMainClass(WNDPROC procedure) {
  WNDCLASSW windowClass = {};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = Instance();
  windowClass.hIcon = LoadIconW(Instance(), MAKEINTRESOURCEW(IDI_APPLICATION_ICON));
  windowClass.hCursor = LoadCursorW(nullptr, kArrowCursor);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = layout::kClassName;
  return RegisterClassW(&windowClass);
}

// The outer rectangle, centred on the screen, of a client area of the
// design's size at dpi.
RECT CentredRect(int dpi) {
  RECT client = {0, 0, Scaled(layout::kClientWidth, dpi), Scaled(layout::kClientHeight, dpi)};
  RECT outer = OuterRect(client, layout::kWindowStyle, WindowMenu::Bar, dpi);
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int width = outer.right - outer.left;
  int height = outer.bottom - outer.top;
  if (width > screenWidth) width = screenWidth;
  if (height > screenHeight) height = screenHeight;
  int left = (screenWidth - width) / 2;
  int top = (screenHeight - height) / 2;
  return {left, top, left + width, top + height};
}

// Made at the system's scale; a window that lands on a monitor of another
// scale takes that one's size at once.
HWND CreateCentredWindow(int& dpi) {
  dpi = SystemDpi();
  RECT r = CentredRect(dpi);
  // The bar is built from the menu table, without resources: a few calls.
  HMENU menu = CreateMenuBar();
  HWND window = CreateWindowExW(layout::kWindowExStyle, layout::kClassName, Widen(kWindowTitle).c_str(),
                                layout::kWindowStyle, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, nullptr, menu, Instance(), nullptr);
  if (!window) {
    if (menu) DestroyMenu(menu);
    return nullptr;
  }
  int actual = WindowDpi(window);
  if (actual != dpi) {
    dpi = actual;
    r = CentredRect(dpi);
    SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  FitDesignClientSize(window, dpi);
  return window;
}

void CreateStatusBar(MainWindow& w) {
  w.statusBar = CreateStatusWindowW(WS_CHILD | WS_VISIBLE, L"", w.window, layout::kStatusBarId);
  PlaceStatusParts(w, 0);
}

void AddTooltip(const MainWindow& w, int commandId, const std::string& text) {
  if (!w.tooltip) return;
  LRESULT position = SendMessageW(w.toolbar, TB_COMMANDTOINDEX, commandId, 0);
  if (position == -1) return;
  std::wstring wide = Widen(text);
  TTTOOLINFOW tool = {};
  tool.cbSize = TTTOOLINFOW_V1_SIZE;
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = w.toolbar;
  tool.uId = position;
  SendMessageW(w.toolbar, TB_GETITEMRECT, position, reinterpret_cast<LPARAM>(&tool.rect));
  tool.lpszText = wide.data();
  SendMessageW(w.tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(w.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void AddButtonTips(const MainWindow& w) {
  for (const layout::ToolbarButton& button : layout::kToolbarButtons)
    if (button.source != layout::ImageSource::None)
      AddTooltip(w, button.commandId, ButtonTip(button.commandId));
}

// A button's picture is the index of its image in the toolbar's list; own
// icons are appended to that list as their buttons come.
TBBUTTON ButtonOf(MainWindow& w, HIMAGELIST images, const layout::ToolbarButton& button) {
  TBBUTTON added = {};
  added.idCommand = button.commandId;
  added.fsState = TBSTATE_ENABLED;
  switch (button.source) {
    case layout::ImageSource::OwnIcon:
      added.iBitmap = images ? ImageList_ReplaceIcon(images, -1, w.images[button.image]) : -1;
      w.imageIndexes[button.image] = added.iBitmap;
      added.fsStyle = TBSTYLE_BUTTON;
      break;
    case layout::ImageSource::Standard:
      added.iBitmap = button.image + layout::kStandardImageOffset;
      added.fsStyle = TBSTYLE_BUTTON;
      break;
    case layout::ImageSource::None:
      added.fsStyle = TBSTYLE_SEP;
      break;
  }
  return added;
}

void CreateToolbar(MainWindow& w) {
  w.toolbar = CreateToolbarEx(w.window, layout::kToolbarStyle, static_cast<UINT>(kToolbarId), 0,
                              nullptr, 0, nullptr, 0, 0, 0, 0, 0, sizeof(TBBUTTON));
  TraceStep("toolbar");
  if (!w.toolbar) return;

  // One image list, set once: the toolbar lays out its buttons again each
  // time a list is set, and each time buttons are added.
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 16, 8);
  // A placeholder first keeps STD_n at n + 1.
  if (images) ImageList_ReplaceIcon(images, -1, LoadIconW(nullptr, kApplicationIcon));
  SendMessageW(w.toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  TBADDBITMAP standard = {HINST_COMMCTRL, layout::kStandardSmallSet};
  SendMessageW(w.toolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&standard));
  TraceStep("standard_images");
  TBBUTTON buttons[std::size(layout::kToolbarButtons)];
  for (size_t i = 0; i < std::size(buttons); ++i)
    buttons[i] = ButtonOf(w, images, layout::kToolbarButtons[i]);
  SendMessageW(w.toolbar, TB_ADDBUTTONSW, std::size(buttons), reinterpret_cast<LPARAM>(buttons));
  TraceStep("buttons");
}

void CreateList(MainWindow& w, HFONT font) {
  const RECT& r = layout::kListRect;
  w.list = CreateWindowExW(layout::kListExStyle, WC_LISTVIEWW, nullptr, layout::kListStyle, r.left,
                           r.top, r.right - r.left, r.bottom - r.top, w.window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEntryList)), Instance(),
                           nullptr);
  if (!w.list) return;
  SendMessageW(w.list, LVM_SETEXTENDEDLISTVIEWSTYLE, layout::kListExtendedStyle,
               layout::kListExtendedStyle);
  SendMessageW(w.list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  TakeListTyping(w.list);
  int position = 0;
  for (const layout::Column& c : layout::kColumns) {
    std::wstring title = Widen(c.title);
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = c.width;
    column.pszText = title.data();
    column.iSubItem = position;
    SendMessageW(w.list, LVM_INSERTCOLUMNW, position, reinterpret_cast<LPARAM>(&column));
    ++position;
  }
}

// Numbers and names end up in a Windows-1252 file whose fields are
// separated by ';': neither a ';' nor a character the file cannot hold
// gets in. Control characters (Backspace, Ctrl+V) pass on.
bool RefusedCharacter(WPARAM unit) {
  if (unit == ';') return true;
  return unit >= 0x20 && !FitsWindows1252(static_cast<wchar_t>(unit));
}

// The edit class's own procedure, shared by the fields. Taken over with
// SetWindowLongPtr, not SetWindowSubclass: that one looks up a window
// property for every message the field gets, a trip to the window server
// under Wine, and the fields are asked for their text after every event.
WNDPROC& EditProcedure() {
  static WNDPROC procedure = nullptr;
  return procedure;
}

LRESULT CALLBACK RefuseCharacters(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && RefusedCharacter(wParam)) {
    MessageBeep(MB_OK);
    return 0;
  }
  return CallWindowProcW(EditProcedure(), field, message, wParam, lParam);
}

HWND CreateField(const MainWindow& w, const layout::Field& f, HFONT font) {
  HWND field = CreateWindowExW(layout::kFieldExStyle, L"Edit", L"", layout::kFieldStyle | f.extraStyle,
                               f.x, f.y, f.width, f.height, w.window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(f.id)), Instance(),
                               nullptr);
  if (!field) return nullptr;
  SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (f.id != kIndexField) {
    const LONG_PTR previous =
        SetWindowLongPtrW(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RefuseCharacters));
    if (previous) EditProcedure() = reinterpret_cast<WNDPROC>(previous);
  }
  return field;
}

void CreateFields(MainWindow& w, HFONT font) {
  for (const layout::Field& f : layout::kFields) {
    HWND field = CreateField(w, f, font);
    if (f.id == kIndexField) w.indexField = field;
    if (f.id == kNumberField) w.numberField = field;
    if (f.id == kNameField) w.nameField = field;
  }
}

bool IsTabStop(HWND child) {
  return IsWindowEnabled(child) && IsWindowVisible(child) &&
         (GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP);
}

// The list works out its item sizes and scroll bars in its first paint with
// rows: it sets its bars and places its header again, three times over, and
// on a window on screen each of these costs a round of messages and
// redrawing. Printed once into a memory DC while the window is still hidden,
// it does that work there; its first paint on screen then only draws.
void SettleListLayout(HWND list) {
  if (!list) return;
  HDC memory = CreateCompatibleDC(nullptr);
  if (!memory) return;
  SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
  DeleteDC(memory);
}

}  // namespace

void BuildMainWindow(WNDPROC procedure) {
  MainWindow& w = TheMainWindow();
  w.windowClass = RegisterMainClass(procedure);
  TraceStep("window_class");
  w.window = CreateCentredWindow(w.dpi);
  TraceStep("window");
  if (!w.window) return;
  CreateStatusBar(w);
  TraceStep("status_bar");
  for (int i = 0; i < layout::kOwnIconCount; ++i) w.images[i] = DecodeIcon(layout::kOwnIconResources[i]);
  TraceStep("decode_icons");
  CreateToolbar(w);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  CreateList(w, font);
  FitLastColumn(w.list, w.dpi);
  TraceStep("list_and_columns");
  CreateFields(w, font);
  TraceStep("fields");
  // Built as the 96-DPI design, so that this scale keeps every pixel of it.
  // There the caption shows the class's small icon, which the system takes
  // from the resource's 16-pixel drawing: nothing to load or set again.
  if (w.dpi != kDesignDpi) {
    ApplyDpi(w);
    LayOutForClientSize(w);
  }
  w.accelerators = CreateKeyAccelerators();
  TraceStep("accelerators");
}

void ShowMainWindow() {
  const MainWindow& w = TheMainWindow();
  if (!w.window) return;
  SettleListLayout(w.list);
  TraceStep("settle_list");
  ShowWindow(w.window, SW_SHOWNORMAL);
  TraceStep("show_window");
  FocusControl(w.focusOnReturn ? w.focusOnReturn : w.list);
}

void FocusControl(HWND control) {
  MainWindow& w = TheMainWindow();
  if (!control) return;
  w.focusOnReturn = control;
  // A window that is hidden or not active takes it when it is shown or
  // activated: the find dialog keeps Return while it is in front.
  if (IsWindowVisible(w.window) && GetActiveWindow() == w.window) SetFocus(control);
}

void OnMainWindowActivation(bool active) {
  MainWindow& w = TheMainWindow();
  HWND focus = GetFocus();
  if (!active) {
    if (focus && GetParent(focus) == w.window) w.focusOnReturn = focus;
    return;
  }
  HWND wanted = w.focusOnReturn ? w.focusOnReturn : w.list;
  if (wanted && IsWindowVisible(w.window) && IsWindowEnabled(wanted)) SetFocus(wanted);
}

void RescaleMainWindow(int dpi, const RECT& suggested) {
  MainWindow& w = TheMainWindow();
  if (!w.window || dpi <= 0) return;
  w.dpi = dpi;
  w.takingSuggestedRect = true;
  SetWindowPos(w.window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  w.takingSuggestedRect = false;
  ApplyDpi(w);
  LayOutForClientSize(w);
  AddButtonTips(w);  // the tips, where there are any, cover the buttons' new places
}

void EnsureButtonTips() {
  MainWindow& w = TheMainWindow();
  if (w.tooltip || !w.toolbar) return;
  w.tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, layout::kTooltipStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, w.toolbar, nullptr,
                              Instance(), nullptr);
  if (!w.tooltip) return;
  SetWindowPos(w.tooltip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  AddButtonTips(w);
}

void DestroyMainWindow() {
  MainWindow& w = TheMainWindow();
  // A toolbar does not destroy an image list that was set on it.
  HIMAGELIST images = w.toolbar ? ToolbarImages(w.toolbar) : nullptr;
  if (w.window) DestroyWindow(w.window);
  if (images) ImageList_Destroy(images);
  if (w.designImages && w.designImages != images) ImageList_Destroy(w.designImages);
  if (w.scaledFont) DeleteObject(w.scaledFont);
  if (w.smallIcon) DestroyIcon(w.smallIcon);
  if (w.accelerators) DestroyAcceleratorTable(w.accelerators);
  for (HICON image : w.images)
    if (image) DestroyIcon(image);
  if (w.windowClass) UnregisterClassW(layout::kClassName, GetModuleHandleW(nullptr));
  w = MainWindow{};
}

void MoveFocus(FocusStep step) {
  HWND window = TheMainWindow().window;
  HWND focus = GetFocus();
  if (focus && GetParent(focus) != window) focus = nullptr;
  UINT onward = step == FocusStep::Next ? GW_HWNDNEXT : GW_HWNDPREV;
  UINT wrapTo = step == FocusStep::Next ? GW_HWNDFIRST : GW_HWNDLAST;
  HWND first = GetWindow(GetWindow(window, GW_CHILD), wrapTo);
  HWND candidate = focus ? GetWindow(focus, onward) : first;
  // Each child is visited at most once, so a window without tab stops ends too.
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!candidate) candidate = first;
    if (IsTabStop(candidate)) {
      FocusControl(candidate);
      if (candidate != TheMainWindow().list) SendMessageW(candidate, EM_SETSEL, 0, -1);
      return;
    }
    candidate = GetWindow(candidate, onward);
  }
}

void SetListDrawing(ListDrawing drawing) {
  const MainWindow& w = TheMainWindow();
  // The status bar paints at once when its text is set, and then again in
  // the window's first paint: held too, it paints only there.
  for (HWND control : {w.list, w.statusBar}) {
    if (!control) continue;
    SendMessageW(control, WM_SETREDRAW, drawing == ListDrawing::Resumed, 0);
    if (drawing == ListDrawing::Resumed) InvalidateRect(control, nullptr, TRUE);
  }
}
