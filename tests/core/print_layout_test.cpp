// The printed list's pages as a pure function: every entry once, in order,
// never cut across a page or column, inside the printable area, names
// shortened and long numbers continued, for A4 and Letter, portrait and
// landscape, one and two columns.
#include <doctest/doctest.h>

#include <string>
#include <vector>
#include "directory/output/print_layout.h"

namespace {
constexpr int kDpi = 600;
// Sheets at 600 dpi, the printer reaching to 100 units (4.2 mm) of each edge.
PaperMetrics Sheet(int width, int height) {
  // Taking 200 off each length leaves 100 units at both edges, so A4's 4960 width leaves 4760
  // printable and its 7016 height leaves 6816.
  return {width, height, 100, 100, width - 200, height - 200, kDpi, kDpi};
}
const PaperMetrics kA4 = Sheet(4960, 7016);
const PaperMetrics kLetter = Sheet(5100, 6600);
const PaperMetrics kA4Landscape = Sheet(7016, 4960);

// A proportional font: W wide, digits and most letters narrower, lines of 100.
FontMetrics Font() {
  FontMetrics font;
  font.widths.fill(45);
  // At 50 per digit, the 100-digit number of a later test needs 5000 units. That is more than A4's
  // printable width of 4760, so it cannot stay on one line.
  for (char c = '0'; c <= '9'; ++c) font.widths[static_cast<unsigned char>(c)] = 50;
  // W is the widest character, and 80 of them take 7200 units, more than any column.
  font.widths['W'] = 90;
  font.widths[' '] = 25;
  font.lineHeight = 100;
  return font;
}

std::vector<PrintRow> Rows(int count) {
  std::vector<PrintRow> rows;
  // 37 is prime and no count used here is a multiple of it, so k*37 % count hits each value below
  // count once: names are distinct yet out of order. With 45 rows, k=1 gives Name 1037 and k=2
  // gives Name 1029. Every 50th row is pinned, and a count of 0 skips the loop.
  for (int k = 0; k < count; ++k)
    rows.push_back({"Name " + std::to_string(1000 + (k * 37) % count), "0711 " + std::to_string(100000 + k),
                    std::to_string(100 + k), k % 50 == 0});
  return rows;
}

const PrintTitle kTitle = {"Default.kw", "09.03.2007"};

// Finds the leftmost text on the line at y whose x is at least minX, or nullptr; passing a cell's
// x + 1 yields the next cell to its right.
const PlacedText* TextAt(const PrintedPage& page, int y, int minX) {
  const PlacedText* found = nullptr;
  for (const PlacedText& t : page.texts)
    if (t.y == y && t.x >= minX && (!found || t.x < found->x)) found = &t;
  return found;
}

// What holds for every layout: each entry once and in order, whole in its
// column, every text inside the printable area, the title and the page
// numbers on every page, and the three cells of a row apart.
void CheckLayout(const PrintLayout& layout, const PaperMetrics& paper, const FontMetrics& font, int columns) {
  const int pageCount = static_cast<int>(layout.pages.size());
  // Positions are counted across all pages, so the entries must carry 0, 1, 2 and on in page
  // order. A skipped, repeated or reordered entry fails here, and the last check compares the
  // count with the sorted rows.
  size_t next = 0;
  for (int p = 0; p < pageCount; ++p) {
    CAPTURE(p);
    const PrintedPage& page = layout.pages[p];
    for (const PrintedPage::Entry& e : page.entries) {
      CHECK(e.position == next++);
      CHECK(e.column < columns);
      CHECK(e.firstLine + e.lines <= layout.linesPerColumn);
    }
    bool foot = false, title = false;
    for (const PlacedText& t : page.texts) {
      CAPTURE(t.text);
      CHECK(t.x >= paper.printableLeft);
      // The width is measured with the same font the layout got, so the whole text, not just its
      // start, must lie inside the printable area.
      CHECK(t.x + TextWidth(font, t.text) <= paper.printableLeft + paper.printableWidth);
      CHECK(t.y >= paper.printableTop);
      CHECK(t.y + font.lineHeight <= paper.printableTop + paper.printableHeight);
      foot |= t.text == "Seite " + std::to_string(p + 1) + " von " + std::to_string(pageCount);
      title |= t.text == "Kurzwahlnummern der ETS2106: Default.kw";
    }
    CHECK(foot);
    CHECK(title);
    // The line of the first placed text must also hold the date text to its right.
    CHECK(TextAt(page, page.texts[0].y, page.texts[0].x + 1)->text == "Stand: 09.03.2007");
  }
  CHECK(next == layout.sorted.size());
}
}  // namespace

TEST_CASE("print layout: pages for 0, 1, 45 and 200 entries on A4 and Letter, portrait and landscape, 1 or 2 columns") {
  // The expected page counts follow from the lines per column. 200 rows at 60 lines take 4 A4
  // pages in one column and 2 in two. At 55 lines Letter also needs 4 and 2. At 39 lines landscape
  // needs 6 pages, or 3 in two columns, and 45 rows need 2.
  const struct {
    const char* paper;
    PaperMetrics metrics;
    int entries, columns, pages, linesPerColumn;
  } cases[] = {
      {"A4", kA4, 0, 1, 1, 60},           {"A4", kA4, 1, 1, 1, 60},
      {"A4", kA4, 45, 1, 1, 60},          {"A4", kA4, 200, 1, 4, 60},
      {"A4", kA4, 200, 2, 2, 60},         {"A4", kA4, 45, 2, 1, 60},
      {"Letter", kLetter, 200, 1, 4, 55}, {"Letter", kLetter, 200, 2, 2, 55},
      {"Letter", kLetter, 45, 1, 1, 55},  {"A4 quer", kA4Landscape, 200, 1, 6, 39},
      {"A4 quer", kA4Landscape, 200, 2, 3, 39}, {"A4 quer", kA4Landscape, 45, 1, 2, 39},
  };
  const FontMetrics font = Font();
  for (const auto& c : cases) {
    CAPTURE(c.paper);
    CAPTURE(c.entries);
    CAPTURE(c.columns);
    const PrintLayout layout = LayOutPrint(Rows(c.entries), {PrintOrder::ByName, c.columns}, c.metrics, font, kTitle);
    CHECK(layout.pages.size() == static_cast<size_t>(c.pages));
    CHECK(layout.linesPerColumn == c.linesPerColumn);
    CheckLayout(layout, c.metrics, font, c.columns);
  }
}

TEST_CASE("print layout: an empty directory is one page that says so") {
  // Neither rows nor options are given, yet the single page must still hold a notice among its
  // texts.
  const PrintLayout layout = LayOutPrint({}, {}, kA4, Font(), kTitle);
  REQUIRE(layout.pages.size() == 1);
  bool said = false;
  for (const PlacedText& t : layout.pages[0].texts) said |= t.text == "Keine Eintr\xE4ge mit Rufnummer.";
  CHECK(said);
}

TEST_CASE("print layout: a name wider than its column ends in an ellipsis before the number; the number is whole") {
  const FontMetrics font = Font();
  // At 90 per W this name is 7200 wide, beyond A4's 4760 printable width, so it has to be
  // shortened in both column counts.
  const std::string longName(80, 'W');
  for (int columns : {1, 2}) {
    CAPTURE(columns);
    const PrintLayout layout =
        LayOutPrint({{longName, "0049 711 1234567890", "150", false}}, {PrintOrder::ByName, columns}, kA4, font, kTitle);
    const PrintedPage& page = layout.pages[0];
    const PrintedPage::Entry& e = page.entries[0];
    // The row's cells: name, number, code from the left.
    const PlacedText* name = nullptr;
    for (const PlacedText& t : page.texts)
      if (t.text.size() > 3 && t.text[0] == 'W') name = &t;
    REQUIRE(name);
    // The name must end in the ellipsis mark rather than in a cut W.
    CHECK(name->text.back() == '\x85');
    const PlacedText* number = TextAt(page, name->y, name->x + 1);
    REQUIRE(number);
    CHECK(number->text == "0049 711 1234567890");
    // Strictly less: the shortened name ends before the number starts, so the cells neither touch
    // nor overlap.
    CHECK(name->x + TextWidth(font, name->text) < number->x);
    const PlacedText* code = TextAt(page, name->y, number->x + 1);
    REQUIRE(code);
    CHECK(code->text == "150");
    CHECK(number->x + TextWidth(font, number->text) < code->x);
    CHECK(e.lines == 1);
  }
}

TEST_CASE("print layout: a long number continues on the next lines, is never cut, and its row is never split") {
  const FontMetrics font = Font();
  // 100 digits at 50 each make 5000 units, wider than the whole printable width.
  const std::string digits100(100, '7');
  for (int columns : {1, 2}) {
    CAPTURE(columns);
    // The long number's row comes last on a full first column: it moves on whole.
    std::vector<PrintRow> rows = Rows(59);
    rows.push_back({"\xFF Zuletzt", digits100, "299", false});
    const PrintLayout layout = LayOutPrint(rows, {PrintOrder::ByName, columns}, kA4, font, kTitle);
    CheckLayout(layout, kA4, font, columns);
    const PrintedPage::Entry* last = nullptr;
    const PrintedPage* onPage = nullptr;
    for (const PrintedPage& page : layout.pages)
      for (const PrintedPage::Entry& e : page.entries)
        if (layout.sorted[e.position].number == digits100) last = &e, onPage = &page;
    REQUIRE(last);
    CHECK(last->lines > 1);
    CHECK(last->firstLine == 0);  // not left at the bottom, cut
    // With one column the moved row opens a second page; with two it starts the second column of
    // the same page.
    CHECK((columns == 1 ? layout.pages.size() == 2 : last->column == 1));
    // Its pieces, read down the number column, are the whole number.
    std::string joined;
    int numberX = -1;
    for (const PlacedText& t : onPage->texts)
      if (!t.text.empty() && t.text.find_first_not_of('7') == std::string::npos) {
        if (numberX < 0) numberX = t.x;
        CHECK(t.x == numberX);
        joined += t.text;
      }
    CHECK(joined == digits100);
  }
}

TEST_CASE("print layout: the number column is as wide as its page's longest number needs") {
  const FontMetrics font = Font();
  std::vector<PrintRow> rows = Rows(120);
  // Sorted first as AAA, this number sits on page 1 only. Its 24 digits and two spaces take 1250
  // units, against 525 for each of the other numbers.
  rows[0].number = "0049 711 12345678901234567";  // only on the first page (sorted first)
  rows[0].name = "AAA";
  const PrintLayout layout = LayOutPrint(rows, {PrintOrder::ByName, 1}, kA4, font, kTitle);
  REQUIRE(layout.pages.size() == 2);
  const auto numberHeadingX = [](const PrintedPage& page) {
    for (const PlacedText& t : page.texts)
      if (t.text == "Rufnummer") return t.x;
    return -1;
  };
  CHECK(numberHeadingX(layout.pages[0]) < numberHeadingX(layout.pages[1]));
  // The widened column must still end inside the printable width, measured from the x of the
  // page's first text.
  CHECK(numberHeadingX(layout.pages[0]) + TextWidth(font, rows[0].number) <
        layout.pages[0].texts[0].x + kA4.printableWidth);
}

TEST_CASE("print layout: sorted by name in German order, or by code; pinned entries marked") {
  const std::vector<PrintRow> rows = {
      {"Zander", "1", "100", false}, {"\xC4rztehaus", "2", "101", false}, {"meier", "3", "105", true},
      {"Adler", "4", "103", false}, {"Polizei", "110", "104", false},
  };
  std::vector<std::string> names;
  for (const PrintRow& row : SortedPrintRows(rows, PrintOrder::ByName)) names.push_back(row.name);
  CHECK(names == std::vector<std::string>{"Adler", "\xC4rztehaus", "meier", "Polizei", "Zander"});
  std::vector<std::string> codes;
  for (const PrintRow& row : SortedPrintRows(rows, PrintOrder::ByCode)) codes.push_back(row.code);
  CHECK(codes == std::vector<std::string>{"100", "101", "103", "104", "105"});
  const PrintLayout layout = LayOutPrint(rows, {PrintOrder::ByCode, 1}, kA4, Font(), kTitle);
  bool marked = false;
  for (const PlacedText& t : layout.pages[0].texts) marked |= t.text == "105 fest";
  CHECK(marked);
}
