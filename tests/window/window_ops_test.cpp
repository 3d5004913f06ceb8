// The core's window operations on the real controls.
#include "tests/window/window_fixture.h"
#include "directory/state/window_ops.h"

namespace {
// Reads one cell of the main window's list as system code page text, into a zeroed 256-byte
// buffer, so anything the list returns beyond 255 bytes is cut off.
std::string Cell(int row, int column) {
  char text[256] = {};
  LVITEMA item = {};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(TheMainWindow().list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
  return text;
}
}  // namespace

TEST_CASE_FIXTURE(WindowFixture, "AddListRow splits its text at LF into the cells of a new last row") {
  struct Case {
    const char* text;
    const char* cells[3];
  };
  // Too few LFs leave the later cells empty, an empty middle part gives an empty middle cell, and
  // even an empty text adds a row.
  const Case cases[] = {
      {"105\n0711 12345\nM\xFCller, Stra\xDF" "e", {"105", "0711 12345", "M\xFCller, Stra\xDF" "e"}},
      {"106", {"106", "", ""}},
      {"107\n\nOhne Nummer", {"107", "", "Ohne Nummer"}},
      {"", {"", "", ""}},
  };
  // Each AddListRow appends, so after the n-th case the new row's index is n-1 and the count is n.
  int row = 0;
  for (const Case& c : cases) {
    CAPTURE(row);
    AddListRow(c.text);
    REQUIRE(ListRowCount() == row + 1);
    for (int column = 0; column < 3; ++column) CHECK(Cell(row, column) == c.cells[column]);
    ++row;
  }
  // The lParam is preset to 99, so reading back 0 proves the list supplied the row's value rather
  // than leaving the field untouched.
  LVITEMA item = {};
  item.mask = LVIF_PARAM;
  item.iItem = 0;
  item.lParam = 99;
  SendMessageA(w.list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  CHECK(item.lParam == 0);
}

TEST_CASE_FIXTURE(WindowFixture, "SetListCell, SelectListRow and IsRowSelected act on one row") {
  for (int i = 0; i < 5; ++i) AddListRow(std::to_string(100 + i) + "\nn\nname");
  // Only the named cell changes; column 1 of the same row keeps its "n".
  SetListCell(2, 2, "Neu \xC4rger");
  CHECK(Cell(2, 2) == "Neu \xC4rger");
  CHECK(Cell(2, 1) == "n");
  SetListCell(7, 1, "nirgends");  // no such row: nothing happens
  CHECK(ListRowCount() == 5);

  SelectListRow(3);
  CHECK(IsRowSelected(3));
  // Selecting a row also gives it the focus mark.
  CHECK(SendMessageA(w.list, LVM_GETITEMSTATE, 3, LVIS_FOCUSED) == LVIS_FOCUSED);
  SelectListRow(1);  // a single-selection list drops the earlier one
  CHECK(IsRowSelected(1));
  CHECK_FALSE(IsRowSelected(3));
  SelectListRow(kNoListRow);  // no entry chosen: no row selected, never every row
  for (int r = 0; r < 5; ++r) CHECK_FALSE(IsRowSelected(r));
  CHECK(SendMessageA(w.list, LVM_GETSELECTEDCOUNT, 0, 0) == 0);
  SelectListRow(7);  // no such row: nothing happens
  CHECK(SendMessageA(w.list, LVM_GETSELECTEDCOUNT, 0, 0) == 0);
}

TEST_CASE_FIXTURE(WindowFixture, "field texts pass through byte for byte") {
  // The texts cover empty, punctuation, bytes 0x80 to 0xFF and 300 bytes, more than the 256-byte
  // buffers the helpers read with.
  const std::string texts[] = {"", "0049 (0)711 / 123-45", "Gr\xF6\xDF" "e \x80 \xFF", std::string(300, 'x')};
  for (int id : {1, 3, 5})
    for (const std::string& text : texts) {
      CAPTURE(id);
      SetFieldText(id, text);
      CHECK(GetFieldText(id) == text);
    }
}

TEST_CASE_FIXTURE(WindowFixture, "EnableButton switches the button of a command id") {
  // Disabling before enabling shows both states for each id, whatever state the button started in.
  for (int id = 0; id <= 5; ++id) {
    CAPTURE(id);
    EnableButton(id, false);
    CHECK(SendMessageA(w.toolbar, TB_ISBUTTONENABLED, id, 0) == 0);
    EnableButton(id, true);
    CHECK(SendMessageA(w.toolbar, TB_ISBUTTONENABLED, id, 0) != 0);
  }
}

TEST_CASE_FIXTURE(WindowFixture, "SetStatusText centres the text in the one part") {
  SetStatusText("C:\\Daten\\Default.kw");
  char text[128] = {};
  // A leading tab is how a status bar part centres its text, so it comes back as part of the text.
  SendMessageA(w.statusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
  CHECK(std::string(text) == "\tC:\\Daten\\Default.kw");
  // The high word is the part's drawing type; zero is the default sunken border.
  CHECK(HIWORD(SendMessageA(w.statusBar, SB_GETTEXTLENGTHA, 0, 0)) == 0);  // sunken border
}
