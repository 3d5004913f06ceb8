// The main window as built, read back through the controls' own messages.
#include <cstring>
#include "tests/window/window_fixture.h"
#include "directory/commands/commands.h"
#include "directory/state/program_state.h"
#include "directory/state/window_ops.h"
#include "window/layout.h"

namespace {
// Compares field by field, because RECT has no operator==; the toolbar test uses it to match a
// tool's rectangle against its button's.
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Rectangles are compared as this text, so that a failed check prints both sides as four readable
// numbers instead of two opaque structs.
std::string RectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}
LONG StyleOf(HWND window) { return GetWindowLongA(window, GWL_STYLE); }
LONG ExStyleOf(HWND window) { return GetWindowLongA(window, GWL_EXSTYLE); }
}  // namespace

// The client size is exact: 402 wide and 474 high, which is also where the status bar must end.
TEST_CASE_FIXTURE(WindowFixture, "the window: caption window with a sizing border and a maximise box, 402 x 474 client, centred") {
  char title[128] = {};
  GetWindowTextA(w.window, title, sizeof title);
  CHECK(std::string(title) == kWindowTitle);
  // The system adds WS_VISIBLE and WS_CLIPSIBLINGS to every shown top-level window.
  CHECK((StyleOf(w.window) & ~(WS_VISIBLE | WS_CLIPSIBLINGS)) == (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  CHECK(GetMenu(w.window) != nullptr);  // the menu bar, above the design's client area
  // Exact equality means the class carries no style besides double-click messages.
  CHECK(GetClassLongA(w.window, GCL_STYLE) == CS_DBLCLKS);
  CHECK(GetClassLongPtrA(w.window, GCLP_HICON) != 0);
  CHECK((ExStyleOf(w.window) & WS_EX_ACCEPTFILES) != 0);  // dropped files are opened

  RECT client;
  GetClientRect(w.window, &client);
  CHECK(client.right == 402);
  CHECK(client.bottom == 474);

  RECT outer;
  GetWindowRect(w.window, &outer);
  // Centring is checked with integer division on the outer frame. A 1920-pixel screen and a
  // 418-pixel frame give a left edge of (1920 - 418) / 2 = 751.
  CHECK(outer.left == (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
  CHECK(outer.top == (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);
}

TEST_CASE_FIXTURE(WindowFixture, "the controls: ids, classes, styles and places") {
  struct Expected {
    int id;
    const char* className;
    RECT rect;
    LONG style;
  };
  // The three edit fields share this style and differ only in ES_READONLY on field 1.
  const LONG field = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL;
  const Expected table[] = {
      {6, "SysListView32", {6, 50, 396, 442},
       WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS},
      {1, "Edit", {6, 30, 66, 50}, field | ES_READONLY},
      {3, "Edit", {66, 30, 178, 50}, field},  // two pixels into field 5
      {5, "Edit", {176, 30, 396, 50}, field},
  };
  // Each control is looked up by its dialog id. A missing id stops that row with REQUIRE before
  // any member is read through a null handle.
  for (const Expected& e : table) {
    CAPTURE(e.id);
    HWND control = GetDlgItem(w.window, e.id);
    REQUIRE(control != nullptr);
    CHECK(ClassOf(control) == e.className);
    CHECK(RectText(ClientRectOf(control)) == RectText(e.rect));
    // The high word holds the general window styles, and it must match exactly. The low word holds
    // class-specific bits, which the next check only requires to be present. This leaves room for
    // bits a control class adds itself.
    CHECK((StyleOf(control) & 0xFFFF0000) == (e.style & 0xFFFF0000));
    CHECK((StyleOf(control) & e.style) == e.style);
    // Every one of the four controls carries the sunken client edge.
    CHECK((ExStyleOf(control) & WS_EX_CLIENTEDGE) != 0);
    CHECK(reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)) ==
          GetStockObject(DEFAULT_GUI_FONT));
  }
  CHECK(GetWindowLongA(w.toolbar, GWL_ID) == -10000);
  CHECK(ClientRectOf(w.toolbar).top == 0);
  // The status bar's bottom equals the main window's client height, so it is docked at the bottom.
  CHECK(ClientRectOf(w.statusBar).bottom == 474);
}

TEST_CASE_FIXTURE(WindowFixture, "the entry list: three columns, grid lines, full-row selection, no rows") {
  const LRESULT ex = SendMessageA(w.list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
  // Exact equality: no extended list style beyond grid lines and full-row selection.
  CHECK(ex == (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
  CHECK(SendMessageA(w.list, LVM_GETITEMCOUNT, 0, 0) == 0);
  struct Col {
    const char* title;
    int width;
  };
  // The last column takes the room the others leave: no sideways scrolling.
  RECT client;
  GetClientRect(w.list, &client);
  // The third width is derived from the list's current client width. A client 386 wide gives 386 -
  // 60 - 110 = 216.
  const Col columns[] = {{"Index", 60}, {"Rufnummer", 110}, {"Name, Ort", static_cast<int>(client.right) - 60 - 110}};
  for (int i = 0; i < 3; ++i) {
    CAPTURE(i);
    char text[64] = {};
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.pszText = text;
    column.cchTextMax = sizeof text;
    // A nonzero result means the column exists, and only then are its fields worth checking.
    REQUIRE(SendMessageA(w.list, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column)));
    CHECK(std::string(text) == columns[i].title);
    CHECK(column.cx == columns[i].width);
    // Only the alignment bits are compared, because fmt can carry other flags.
    CHECK((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_LEFT);
    CHECK(column.iSubItem == i);
  }
  LVCOLUMNA none = {};
  none.mask = LVCF_WIDTH;
  // Asking for a fourth column must fail, which shows the list has exactly three.
  CHECK(SendMessageA(w.list, LVM_GETCOLUMNA, 3, reinterpret_cast<LPARAM>(&none)) == 0);
}

namespace {
// The pixels of one image of an image list, drawn on white.
std::vector<COLORREF> ImagePixels(HIMAGELIST list, int index) {
  // Each image is painted onto a white bitmap that matches the screen's format and read back pixel
  // by pixel. Masked parts then show as white in both lists being compared. The vector runs row by
  // row, cx * cy entries.
  int cx = 0, cy = 0;
  ImageList_GetIconSize(list, &cx, &cy);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, cx, cy);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all = {0, 0, cx, cy};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ImageList_Draw(list, index, dc, 0, 0, ILD_NORMAL);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) pixels.push_back(GetPixel(dc, x, y));
  // The original bitmap goes back into the DC before the new bitmap is deleted. Each GDI object is
  // released in the reverse order of its creation.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// The pointer comes onto a button as the system tells the control under it:
// first which cursor to show, then the move itself.
void PointAt(HWND control, POINT at) {
  // WM_SETCURSOR carries the window under the pointer in wParam, and the hit-test code and
  // triggering mouse message in lParam. This is the same pair the system sends before a real move.
  SendMessageW(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  SendMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
}
void PointAtButton(HWND toolbar, int position) {
  RECT item;
  SendMessageW(toolbar, TB_GETITEMRECT, position, reinterpret_cast<LPARAM>(&item));
  // The pointer lands in the middle of the button's rectangle, in toolbar client coordinates.
  PointAt(toolbar, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
}

// The standard images as a fresh toolbar of the same kind holds them.
struct ReferenceToolbar {
  HWND toolbar;
  HIMAGELIST ownImages = nullptr;
  ReferenceToolbar() {
    // The reference toolbar is created without WS_VISIBLE, so it never shows. It lives only as
    // long as the test that builds it.
    toolbar = CreateToolbarEx(TheMainWindow().window, WS_CHILD | TBSTYLE_FLAT, 1, 0, nullptr, 0,
                              nullptr, 0, 0, 0, 0, 0, sizeof(TBBUTTON));
    TBADDBITMAP standard = {HINST_COMMCTRL, 2};
    SendMessageA(toolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&standard));
  }
  ~ReferenceToolbar() { DestroyWindow(toolbar); }
  HIMAGELIST Images() const {
    return reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0));
  }
};
}  // namespace

TEST_CASE_FIXTURE(WindowFixture, "the toolbar: seven places with their ids, images and tooltips") {
  struct Place {
    int id;
    BYTE style;
    // The images are matched by pixels, not by index. Two lists that hold the same pictures in
    // different ways still compare equal.
    int standardImage;  // STD_ number, or -1 for an own image, -2 for none
    int ownImage;
    const char* tooltip;
  };
  const Place places[] = {
      {kKeyUp, TBSTYLE_BUTTON, -1, 0, "Eintrag nach oben schieben (Pfeil oben)"},
      {kKeyDown, TBSTYLE_BUTTON, -1, 1, "Eintrag nach unten schieben (Pfeil unten)"},
      {kKeyDelete, TBSTYLE_BUTTON, -1, 3, "Eintrag leeren (Entf)"},
      {kKeyReturn, TBSTYLE_BUTTON, -1, 2, "Ge\xE4nderten Eintrag \xFC" "bernehmen (Enter)"},
      {-1, TBSTYLE_SEP, -2, -1, nullptr},
      {kKeyPrint, TBSTYLE_BUTTON, -1, 4, "Sortierte Liste an Editor \xFC" "bergeben (Strg p)"},
      {kKeySave, TBSTYLE_BUTTON, -1, 5, "Speichern (Strg s)"},
  };
  REQUIRE(SendMessageA(w.toolbar, TB_BUTTONCOUNT, 0, 0) == 7);
  HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(w.toolbar, TB_GETIMAGELIST, 0, 0));
  REQUIRE(images != nullptr);
  ReferenceToolbar reference;
  REQUIRE(reference.Images() != nullptr);

  PointAtButton(w.toolbar, 0);
  HWND tips = w.tooltip;
  REQUIRE(tips != nullptr);
  CHECK(ClassOf(tips) == "tooltips_class32");
  // Owned by the toolbar, which the system records as its top-level window.
  CHECK(GetWindow(tips, GW_OWNER) == GetAncestor(w.toolbar, GA_ROOT));
  // The tooltip window in use is a separate one, not the toolbar's built-in tooltip.
  CHECK(tips != reinterpret_cast<HWND>(SendMessageA(w.toolbar, TB_GETTOOLTIPS, 0, 0)));
  CHECK((StyleOf(tips) & (WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP)) == (WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP));
  CHECK((ExStyleOf(tips) & WS_EX_TOPMOST) != 0);
  // There are six tools for seven places, because the separator gets no tip.
  CHECK(SendMessageA(tips, TTM_GETTOOLCOUNT, 0, 0) == 6);

  for (int position = 0; position < 7; ++position) {
    const Place& p = places[position];
    CAPTURE(position);
    TBBUTTON button = {};
    REQUIRE(SendMessageA(w.toolbar, TB_GETBUTTON, position, reinterpret_cast<LPARAM>(&button)));
    CHECK(button.idCommand == p.id);
    CHECK(button.fsStyle == p.style);
    // A separator has no state, image or tip to check.
    if (p.style == TBSTYLE_SEP) continue;
    CHECK(button.fsState == TBSTATE_ENABLED);
    if (p.standardImage >= 0) {
      CHECK(button.iBitmap == p.standardImage + 1);
      CHECK(ImagePixels(images, button.iBitmap) == ImagePixels(reference.Images(), p.standardImage));
    } else {
      // The own image at the button's index is the decoded icon itself.
      HIMAGELIST alone = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
      int cx = 0, cy = 0;
      ImageList_GetIconSize(images, &cx, &cy);
      ImageList_SetIconSize(alone, cx, cy);
      ImageList_ReplaceIcon(alone, -1, w.images[p.ownImage]);
      CHECK(ImagePixels(images, button.iBitmap) == ImagePixels(alone, 0));
      ImageList_Destroy(alone);
    }

    char text[128] = {};
    TTTOOLINFOA tool = {};
    // A tool is found by its owner window and uId, and uId is the button's position, not its
    // command id. The version-1 size is the smallest the tooltip accepts.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = w.toolbar;
    tool.uId = position;
    tool.lpszText = text;
    // wParam gives the buffer size, so the text is cut off at 127 characters rather than
    // overrunning the buffer.
    SendMessageA(tips, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    CHECK(std::string(text) == p.tooltip);
    TTTOOLINFOA found = {};
    found.cbSize = TTTOOLINFOA_V1_SIZE;
    found.hwnd = w.toolbar;
    found.uId = position;
    REQUIRE(SendMessageA(tips, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&found)));
    // TTF_SUBCLASS lets the tooltip watch the toolbar's mouse messages itself, without relaying.
    CHECK((found.uFlags & TTF_SUBCLASS) != 0);
    RECT item;
    SendMessageA(w.toolbar, TB_GETITEMRECT, position, reinterpret_cast<LPARAM>(&item));
    // Each tool covers exactly its button's rectangle.
    CHECK(SameRect(found.rect, item));
  }
}

// The tips are created lazily, on the first time the pointer is over the toolbar, and never again.
TEST_CASE_FIXTURE(WindowFixture, "the buttons' tips are made once, when the pointer first comes onto the toolbar") {
  CHECK(w.tooltip == nullptr);
  CHECK(SendMessageW(w.toolbar, TB_GETTOOLTIPS, 0, 0) == 0);  // nor does the toolbar make its own
  // Hovering over the list and a field must not create them.
  PointAt(w.list, {20, 40});
  PointAt(w.nameField, {5, 5});
  Pump();
  CHECK(w.tooltip == nullptr);

  // At start-up most buttons are unavailable; the first one pointed at may be one.
  for (const layout::ToolbarButton& button : layout::kToolbarButtons) EnableButton(button.commandId, false);
  PointAtButton(w.toolbar, 1);
  HWND tips = w.tooltip;
  REQUIRE(tips != nullptr);
  CHECK(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0) == 6);
  PointAtButton(w.toolbar, 5);
  PointAtButton(w.toolbar, 0);
  // Later hovers reuse the same window, and the count stays at six, so no tool is added twice.
  CHECK(w.tooltip == tips);
  CHECK(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0) == 6);
  // Hovering stays free of events: no loop turn runs a command for it.
  CHECK(Commands(Pump()).empty());
}

// Every own image must be a real icon of 32 by 32 pixels.
TEST_CASE_FIXTURE(WindowFixture, "the own images are 32 x 32 icons decoded from the resources") {
  for (HICON image : w.images) {
    REQUIRE(image != nullptr);
    ICONINFO info = {};
    REQUIRE(GetIconInfo(image, &info));
    BITMAP mask = {};
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    CHECK(info.fIcon);
    CHECK(mask.bmWidth == 32);
    // A monochrome icon has no colour bitmap, and its mask holds the AND and XOR halves stacked,
    // so it is twice as high: 64.
    CHECK(mask.bmHeight == (info.hbmColor ? 32 : 64));
    // GetIconInfo hands the caller its own bitmaps, so both must be deleted here.
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
  }
  // Resource 1 must also load at the small 16 by 16 size.
  CHECK(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1), IMAGE_ICON, 16, 16, 0) != nullptr);
}

TEST_CASE_FIXTURE(WindowFixture, "the status bar: the path, what the last change did, and whether unsaved changes exist") {
  int edges[4] = {};
  // Room for four edges is given, but only three come back, so the bar has exactly three parts.
  // Each edge is a part's right side: widths 176, 152 and 58.
  CHECK(SendMessageA(w.statusBar, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)) == 3);
  CHECK(edges[0] == 176);
  CHECK(edges[1] == 328);
  CHECK(edges[2] == 386);
}

TEST_CASE_FIXTURE(WindowFixture, "the keyboard shortcuts: the eight of the design and the added ones, each once") {
  const ACCEL expected[] = {
      {FVIRTKEY | FNOINVERT, VK_TAB, 1212},
      {FVIRTKEY | FNOINVERT | FSHIFT, VK_TAB, 1213},
      {FVIRTKEY | FNOINVERT, VK_UP, 1037},
      {FVIRTKEY | FNOINVERT, VK_DOWN, 1039},
      {FVIRTKEY | FNOINVERT, VK_RETURN, 1012},
      {FVIRTKEY | FNOINVERT, VK_DELETE, 1045},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'P', 1079},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'S', 1082},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'Z', 1089},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'Y', 1090},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'O', 1078},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'F', 1069},
      {FVIRTKEY | FNOINVERT, VK_F3, 1113},
      {FVIRTKEY | FNOINVERT, VK_F1, 1111},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'E', 1068},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'I', 1072},
      {FVIRTKEY | FNOINVERT, VK_ESCAPE, 1026},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'G', 1070},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'N', 1077},
      {FVIRTKEY | FNOINVERT, VK_F7, 1117},
      {FVIRTKEY | FNOINVERT, VK_F2, 1112},
      {FVIRTKEY | FNOINVERT, VK_F8, 1120},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'M', 1076},
      {FVIRTKEY | FNOINVERT | FALT, VK_F4, 1114},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'A', 1064},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'C', 1066},
      {FVIRTKEY | FNOINVERT | FCONTROL, 'V', 1085},
      {FVIRTKEY | FNOINVERT | FCONTROL | FSHIFT, 'P', 1140},
  };
  // The expected table's length is the count the program's table must match.
  constexpr int kCount = static_cast<int>(std::size(expected));
  // With a null buffer the call returns the entry count. The REQUIRE makes sure the fixed array
  // holds every row.
  REQUIRE(CopyAcceleratorTableA(w.accelerators, nullptr, 0) == kCount);
  ACCEL entries[kCount] = {};
  CopyAcceleratorTableA(w.accelerators, entries, kCount);
  // The order of an accelerator table matters only between rows of one key.
  for (const ACCEL& e : expected) {
    CAPTURE(e.cmd);
    int found = 0;
    // Comparing only the low seven bits of fVirt leaves any higher bit of a copied row out of the
    // match.
    for (const ACCEL& entry : entries)
      if ((entry.fVirt & 0x7F) == e.fVirt && entry.key == e.key && entry.cmd == e.cmd) ++found;
    // Exactly one match for each expected row, together with the equal count above, makes the two
    // tables the same set: nothing is missing, doubled or extra.
    CHECK(found == 1);
  }
}

TEST_CASE("the common controls of version 6 are loaded, from the side-by-side store") {
  // The fixture builds the window first, so the common controls are already loaded when their path
  // is read.
  WindowFixture fixture;
  char path[MAX_PATH] = {};
  GetModuleFileNameA(GetModuleHandleA("comctl32.dll"), path, sizeof path);
  std::string lower(path);
  // The path is lowercased so the folder name matches regardless of its case. The cast to unsigned
  // char keeps tolower's argument in range for bytes above 127.
  for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  CAPTURE(lower);
  CHECK(lower.find("winsxs") != std::string::npos);
}
