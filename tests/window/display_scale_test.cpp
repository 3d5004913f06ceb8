// The window at the display scale of its monitor: every number of the
// 96-DPI design scaled, fonts for that scale, cells that show as much of
// their text as at 96 DPI. ctest runs these cases again in a prefix set to
// 120, 144 and 192 DPI; RUFDEPOT_DPI names the scale a run expects.
#include "tests/window/window_fixture.h"

#include <cstdlib>
#include <string>
#include "directory/state/window_ops.h"
#include "window/layout.h"

namespace {
int ExpectedDpi() {
  const char* wanted = std::getenv("RUFDEPOT_DPI");
  return wanted ? std::atoi(wanted) : 96;
}

int S(int value, int dpi) { return MulDiv(value, dpi, 96); }

// Windows 10's call, looked up as the program does.
int DpiOf(HWND window) {
  using Function = UINT(WINAPI*)(HWND);
  auto found = reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  REQUIRE(bool(found));
  return static_cast<int>(found(window));
}

std::string RectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

struct Design {
  int id;
  int x, y, width, height;
};
constexpr Design kControls[] = {
    {6, 6, 50, 390, 392},  // the list
    {1, 6, 30, 60, 20},
    {3, 66, 30, 112, 20},
    {5, 176, 30, 220, 20},
};
constexpr int kColumnWidths[] = {60, 110, 200};

// Everything the layout table sizes, checked at dpi.
void CheckLayoutAt(const MainWindow& w, int dpi) {
  CAPTURE(dpi);
  RECT client;
  GetClientRect(w.window, &client);
  CHECK(client.right == S(402, dpi));
  CHECK(client.bottom == S(474, dpi));
  for (const Design& d : kControls) {
    CAPTURE(d.id);
    RECT expected = {S(d.x, dpi), S(d.y, dpi), S(d.x + d.width, dpi), S(d.y + d.height, dpi)};
    CHECK(RectText(ClientRectOf(GetDlgItem(w.window, d.id))) == RectText(expected));
  }
  // The last column takes what the others leave (RoomLeft).
  for (int column = 0, left = 0; column < 2; left += kColumnWidths[column++]) {
    CAPTURE(column);
    CHECK(SendMessageW(w.list, LVM_GETCOLUMNWIDTH, column, 0) == S(left + kColumnWidths[column], dpi) - S(left, dpi));
  }
  int edges[4] = {};
  CHECK(SendMessageW(w.statusBar, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)) == 3);
  CHECK(edges[0] == S(176, dpi));
  CHECK(edges[1] == S(328, dpi));
  CHECK(edges[2] == S(386, dpi));
  CHECK(ClientRectOf(w.statusBar).bottom == client.bottom);
  CHECK(ClientRectOf(w.statusBar).right == client.right);
  // The toolbar stays above the fields.
  CHECK(ClientRectOf(w.toolbar).bottom <= S(30, dpi));

  int cx = 0, cy = 0;
  HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageW(w.toolbar, TB_GETIMAGELIST, 0, 0));
  REQUIRE(images != nullptr);
  ImageList_GetIconSize(images, &cx, &cy);
  CHECK(cx == S(16, dpi));
  CHECK(cy == S(16, dpi));
  CHECK(ImageList_GetImageCount(images) >= 19);
}

// How many characters of text fit into width pixels of a list cell, with
// the font the cell is drawn with.
int FittingCharacters(HFONT font, const std::wstring& text, int width) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  int fit = 0;
  SIZE size;
  GetTextExtentExPointW(dc, text.c_str(), static_cast<int>(text.size()), width, &fit, nullptr, &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return fit;
}

// The system's dialog font as it is at 96 DPI.
HFONT DesignFont() {
  LOGFONTW font = {};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  HDC screen = GetDC(nullptr);
  const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  font.lfHeight = MulDiv(font.lfHeight, 96, systemDpi);
  return CreateFontIndirectW(&font);
}
}  // namespace

TEST_CASE_FIXTURE(WindowFixture, "display scale: the window has the scale the run was started for") {
  // Without this a run at 144 DPI could pass on a prefix left at 96.
  CHECK(DpiOf(w.window) == ExpectedDpi());
}

TEST_CASE_FIXTURE(WindowFixture, "display scale: window, list, fields, columns, status part and toolbar pictures scaled") {
  CheckLayoutAt(w, ExpectedDpi());
  // The window's own small icon where it has one, else the class's, which
  // the system took from the resource at its own scale.
  HICON small = reinterpret_cast<HICON>(SendMessageW(w.window, WM_GETICON, ICON_SMALL, 0));
  CHECK((small == nullptr) == (ExpectedDpi() == 96));
  if (!small) small = reinterpret_cast<HICON>(GetClassLongPtrW(w.window, GCLP_HICONSM));
  REQUIRE(small != nullptr);
  ICONINFO info = {};
  REQUIRE(GetIconInfo(small, &info));
  BITMAP mask = {};
  GetObjectW(info.hbmMask, sizeof mask, &mask);
  CHECK(mask.bmWidth == S(16, ExpectedDpi()));
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
}

TEST_CASE_FIXTURE(WindowFixture, "display scale: edges that meet in the design meet at every scale") {
  // A rounded width would move a right edge by a pixel; scaled edges stay together.
  struct Meeting {
    const char* where;
    int first;
    LONG RECT::*firstEdge;
    int second;
    LONG RECT::*secondEdge;
  };
  constexpr Meeting kMeetings[] = {
      {"list and index field on the left", kEntryList, &RECT::left, kIndexField, &RECT::left},
      {"list and name field on the right", kEntryList, &RECT::right, kNameField, &RECT::right},
      {"index field and number field", kIndexField, &RECT::right, kNumberField, &RECT::left},
      {"fields above the list", kNameField, &RECT::bottom, kEntryList, &RECT::top},
  };
  CAPTURE(ExpectedDpi());
  for (const Meeting& m : kMeetings) {
    INFO(m.where);
    const RECT first = ClientRectOf(GetDlgItem(w.window, m.first));
    const RECT second = ClientRectOf(GetDlgItem(w.window, m.second));
    CHECK(first.*m.firstEdge == second.*m.secondEdge);
  }
}

TEST_CASE_FIXTURE(WindowFixture, "display scale: each cell shows as many characters as at 96 DPI") {
  const int dpi = ExpectedDpi();
  const std::wstring texts[] = {L"1100", L"04083 1573 99999 12", L"\u00D6zdemir Praxis, S\u00FCd \u2013 \u00E4rztlicher Notdienst K\u00F6ln"};
  HFONT listFont = reinterpret_cast<HFONT>(SendMessageW(w.list, WM_GETFONT, 0, 0));
  REQUIRE(listFont != nullptr);
  HFONT design = DesignFont();
  for (int column = 0; column < 3; ++column) {
    CAPTURE(column);
    const int margin = 12;  // the cell's padding, left and right
    int atDesign = FittingCharacters(design, texts[column], kColumnWidths[column] - margin);
    int atScale = FittingCharacters(listFont, texts[column],
                                    static_cast<int>(SendMessageW(w.list, LVM_GETCOLUMNWIDTH, column, 0)) - S(margin, dpi));
    // Nothing is cut; at 200 % the font's rounding may leave room for one
    // more. The names' column takes the room left, which may hold more.
    CHECK(atScale >= atDesign);
    if (column < 2) CHECK(atScale <= atDesign + 1);
  }
  for (int id : {kNumberField, kNameField}) {
    CAPTURE(id);
    HFONT fieldFont = reinterpret_cast<HFONT>(SendMessageW(ControlWindow(id), WM_GETFONT, 0, 0));
    CHECK(fieldFont == listFont);
  }
  DeleteObject(design);
}

TEST_CASE_FIXTURE(WindowFixture, "display scale: moved to a monitor of another scale, the window takes the suggested rectangle and scales again") {
  const int start = ExpectedDpi();
  const int other = start == 144 ? 96 : 144;
  for (int dpi : {other, start}) {
    RECT suggested = {30, 40, 30 + S(402, dpi) + 10, 40 + S(474, dpi) + 30};
    RECT client = {0, 0, S(402, dpi), S(474, dpi)};
    // Windows suggests the whole window scaled, its menu bar included.
    AdjustWindowRect(&client, layout::kWindowStyle, TRUE);
    suggested.right = suggested.left + client.right - client.left;
    suggested.bottom = suggested.top + client.bottom - client.top;
    SendMessageW(w.window, 0x02E0, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    RECT outer;
    GetWindowRect(w.window, &outer);
    CHECK(RectText(outer) == RectText(suggested));
    CheckLayoutAt(w, dpi);
  }
}

namespace {
// The width the list's columns have together, and the room inside its
// borders and beside its vertical scroll bar.
void CheckColumnsFill(const MainWindow& w) {
  RECT client;
  GetClientRect(w.list, &client);
  int sum = 0;
  for (int c = 0; c < 3; ++c) sum += static_cast<int>(SendMessageW(w.list, LVM_GETCOLUMNWIDTH, c, 0));
  CHECK((GetWindowLongW(w.list, GWL_STYLE) & WS_VSCROLL) != 0);
  CHECK((GetWindowLongW(w.list, GWL_STYLE) & WS_HSCROLL) == 0);
  CHECK(sum == client.right);
  SCROLLINFO bar = {sizeof bar, SIF_RANGE | SIF_PAGE};
  if (GetScrollInfo(w.list, SB_HORZ, &bar)) CHECK(bar.nMax - bar.nMin + 1 <= static_cast<int>(bar.nPage));
}
}  // namespace

TEST_CASE_FIXTURE(WindowFixture, "display scale: the list never scrolls sideways, its last column takes the room left, also maximised and restored") {
  CAPTURE(ExpectedDpi());
  FillList(ListFilling::Begin);
  for (int row = 0; row < 200; ++row)
    AddListRow(std::to_string(100 + row) + "\n0711 " + std::to_string(row) + "\nEintrag " + std::to_string(row));
  FillList(ListFilling::End);
  Pump();
  CheckColumnsFill(w);
  ShowWindow(w.window, SW_MAXIMIZE);
  Pump();
  CheckColumnsFill(w);
  ShowWindow(w.window, SW_MINIMIZE);
  Pump();
  ShowWindow(w.window, SW_RESTORE);
  Pump();
  CheckColumnsFill(w);
  ShowWindow(w.window, SW_RESTORE);  // from maximised, back to the design size
  Pump();
  CheckLayoutAt(w, ExpectedDpi());
  CheckColumnsFill(w);
}

namespace {
std::wstring StatusPartText(HWND bar, int part) {
  wchar_t text[512] = {};
  SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text));
  return text;
}
int TextWidth(HWND bar, const std::wstring& text) {
  HDC dc = GetDC(bar);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(bar, WM_GETFONT, 0, 0)));
  SIZE size = {};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(bar, dc);
  return size.cx;
}
RECT StatusPartRect(HWND bar, int part) {
  RECT r = {};
  SendMessageW(bar, SB_GETRECT, part, reinterpret_cast<LPARAM>(&r));
  return r;
}
// The part shows its text whole: the text is narrower than the part.
void CheckWhole(HWND bar, int part, const std::wstring& text) {
  CAPTURE(part);
  const RECT r = StatusPartRect(bar, part);
  CHECK(TextWidth(bar, text) < r.right - r.left);
}
}  // namespace

TEST_CASE_FIXTURE(WindowFixture, "display scale: the status bar gives the change note its room; the path is shortened in its middle, its name whole") {
  CAPTURE(ExpectedDpi());
  const std::wstring name = L"Kurzwahl Zentrale Stuttgart.kw";
  SetStatusText("C:\\Users\\Sekretariat\\Dokumente\\Telefonanlage\\Kurzwahl Zentrale Stuttgart.kw");
  // Once cut after 25 characters even in a maximised window.
  SetStatusNote({"R\xFC" "ckg\xE4ngig: 2 Eintr\xE4ge ge\xE4ndert"});
  const std::wstring note = L"R\u00FCckg\u00E4ngig: 2 Eintr\u00E4ge ge\u00E4ndert";
  Pump();
  CHECK(StatusPartText(w.statusBar, 1) == note);
  // At the design size the file's name stays whole and the note takes the
  // rest; the path gives up its folders first.
  std::wstring path = StatusPartText(w.statusBar, 0);
  CAPTURE(path);
  CHECK(path.find(L"\u2026") != std::wstring::npos);
  CHECK(path.size() > name.size());
  CHECK(path.substr(path.size() - name.size()) == name);
  CheckWhole(w.statusBar, 0, path.substr(1));
  // The parts follow each other up to "Geändert" and the size grip.
  int edges[4] = {};
  REQUIRE(SendMessageW(w.statusBar, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)) == 3);
  CHECK(edges[1] == S(328, ExpectedDpi()));
  CHECK(edges[2] == S(386, ExpectedDpi()));

  // Maximised, both whole where the screen has the room (at 200 % on this
  // screen it has not: then the path gives up folders again, never its
  // name); back at the design size, shortened again.
  const std::wstring whole = L"C:\\Users\\Sekretariat\\Dokumente\\Telefonanlage\\Kurzwahl Zentrale Stuttgart.kw";
  ShowWindow(w.window, SW_MAXIMIZE);
  Pump();
  REQUIRE(SendMessageW(w.statusBar, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)) == 3);
  const int margins = 2 * S(12, ExpectedDpi());
  const std::wstring maximised = StatusPartText(w.statusBar, 0).substr(1);
  if (TextWidth(w.statusBar, whole) + TextWidth(w.statusBar, note) + margins <= edges[1]) {
    CHECK(maximised == whole);
  } else {
    CHECK(maximised.find(L"\u2026") != std::wstring::npos);
    CHECK(maximised.size() >= path.size() - 1);
  }
  CHECK(maximised.substr(maximised.size() - name.size()) == name);
  CheckWhole(w.statusBar, 0, maximised);
  CheckWhole(w.statusBar, 1, note);
  ShowWindow(w.window, SW_RESTORE);
  Pump();
  CHECK(StatusPartText(w.statusBar, 0) == path);

  // A short path and no note: the design's parts.
  SetStatusNote({});
  SetStatusText("C:\\Daten\\Default.kw");
  Pump();
  REQUIRE(SendMessageW(w.statusBar, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)) == 3);
  CHECK(edges[0] == S(176, ExpectedDpi()));
  CHECK(StatusPartText(w.statusBar, 0) == L"\tC:\\Daten\\Default.kw");
}
