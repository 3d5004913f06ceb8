/*
 * Lays out the print rows on pages. The rows are sorted, a frame of margins, line height and
 * column blocks is derived from the paper and font metrics, and each number is split into pieces
 * that fit its column. Each entry is then placed whole in a column and page. Finally every page
 * receives positioned texts and rules: the title and date, the headings and rule of each block,
 * the rows and a page footer. All positions are in device units.
 */
#include "directory/output/print_layout.h"

#include <algorithm>
#include "text/german_order.h"

namespace {
constexpr char kEllipsis = '\x85';  // "…" in Windows-1252
constexpr char kTitleWords[] = "Kurzwahlnummern der ETS2106: ";
constexpr char kDateWords[] = "Stand: ";
constexpr char kNameHeading[] = "Name";
constexpr char kNumberHeading[] = "Rufnummer";
constexpr char kCodeHeading[] = "Kurzwahl";
constexpr char kPinnedMark[] = " fest";
constexpr char kNoEntries[] = "Keine Eintr\xE4ge mit Rufnummer.";

// In tenths of a millimetre, turned into device units with the resolution.
constexpr int kMarginTenths = 120;  // at least this far from the sheet's edge
constexpr int kGapTenths = 30;      // between the columns of a block
constexpr int kGutterTenths = 80;   // between two blocks

// 254 tenths of a millimetre make an inch. At 600 dpi the 120-tenth margin is 120*600/254 = 283
// units; the long long keeps the product from overflowing.
int Units(int tenths, int dotsPerInch) { return static_cast<int>(static_cast<long long>(tenths) * dotsPerInch / 254); }

// Only digits count: "1105" gives 1105 and a code without digits gives 0, so codes sort by value,
// not as text.
int CodeValue(const std::string& code) {
  int value = 0;
  for (char c : code)
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  return value;
}

std::string CodeText(const PrintRow& row) { return row.pinned ? row.code + kPinnedMark : row.code; }

// The text cut to width, ending in "…" where it had to be cut.
std::string Shortened(const FontMetrics& font, const std::string& text, int width) {
  if (TextWidth(font, text) <= width) return text;
  // When the ellipsis alone is wider than width, room is negative, nothing is kept, and only the
  // ellipsis is returned.
  const int room = width - font.widths[static_cast<unsigned char>(kEllipsis)];
  std::string kept;
  int used = 0;
  for (char c : text) {
    const int w = font.widths[static_cast<unsigned char>(c)];
    if (used + w > room) break;
    kept += c;
    used += w;
  }
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  return kept + kEllipsis;
}

// The number in pieces no wider than width, each at least one character.
std::vector<std::string> Pieces(const FontMetrics& font, const std::string& number, int width) {
  // The list starts with one piece, so an empty number still takes a line. A character wider than
  // width is placed alone rather than dropped.
  std::vector<std::string> pieces(1);
  int used = 0;
  for (char c : number) {
    const int w = font.widths[static_cast<unsigned char>(c)];
    if (used + w > width && !pieces.back().empty()) {
      pieces.emplace_back();
      used = 0;
    }
    pieces.back() += c;
    used += w;
  }
  return pieces;
}

// Where the parts of a page stand, in device units.
struct Frame {
  int left, right, top, bottom;
  int line;
  int blockWidth, gutter, gap;
  int rowsTop, linesPerColumn, footerY;
};

Frame FrameOf(const PaperMetrics& paper, const FontMetrics& font, int columns) {
  Frame f{};
  const int marginX = Units(kMarginTenths, paper.dotsPerInchX);
  const int marginY = Units(kMarginTenths, paper.dotsPerInchY);
  // Each edge is the inner one of the printable area and the margin.
  f.left = std::max(paper.printableLeft, marginX);
  f.top = std::max(paper.printableTop, marginY);
  f.right = std::min(paper.printableLeft + paper.printableWidth, paper.width - marginX);
  f.bottom = std::min(paper.printableTop + paper.printableHeight, paper.height - marginY);
  // A sheet too small for the margins is printed to its printable edges.
  if (f.right <= f.left || f.bottom <= f.top) {
    f.left = paper.printableLeft;
    f.top = paper.printableTop;
    f.right = paper.printableLeft + paper.printableWidth;
    f.bottom = paper.printableTop + paper.printableHeight;
  }
  // At least one unit, because line divides linesPerColumn.
  f.line = std::max(1, font.lineHeight);
  f.gap = Units(kGapTenths, paper.dotsPerInchX);
  f.gutter = columns > 1 ? Units(kGutterTenths, paper.dotsPerInchX) : 0;
  // With 1 column there is no gutter. Two columns on 4000 units with an 80-tenth gutter at 600 dpi
  // (189) give (4000-189)/2 = 1905.
  f.blockWidth = std::max(1, (f.right - f.left - f.gutter * (columns - 1)) / columns);
  // Title, a free half line, the headings, the rule; the foot below.
  f.rowsTop = f.top + f.line * 3;
  f.footerY = f.bottom - f.line;
  f.linesPerColumn = std::max(1, (f.footerY - f.line / 2 - f.rowsTop) / f.line);
  return f;
}
}  // namespace

int TextWidth(const FontMetrics& font, const std::string& text) {
  int width = 0;
  for (char c : text) width += font.widths[static_cast<unsigned char>(c)];
  return width;
}

std::vector<PrintRow> SortedPrintRows(std::vector<PrintRow> rows, PrintOrder order) {
  // A stable sort on a copy: rows with equal keys keep their given order, and ByName falls back to
  // the code value.
  std::stable_sort(rows.begin(), rows.end(), [order](const PrintRow& a, const PrintRow& b) {
    if (order == PrintOrder::ByName) {
      const int names = CompareGermanOrder(a.name, b.name);
      if (names != 0) return names < 0;
    }
    return CodeValue(a.code) < CodeValue(b.code);
  });
  return rows;
}

PrintLayout LayOutPrint(const std::vector<PrintRow>& rows, const PrintChoice& choice, const PaperMetrics& paper,
                        const FontMetrics& font, const PrintTitle& title) {
  PrintLayout layout;
  layout.sorted = SortedPrintRows(rows, choice.order);
  // Any other choice than 2 prints one column.
  const int columns = choice.columns == 2 ? 2 : 1;
  const Frame f = FrameOf(paper, font, columns);
  layout.linesPerColumn = f.linesPerColumn;

  // Measured over all rows, so the code column has the same width on every page.
  int codeWidth = TextWidth(font, kCodeHeading);
  for (const PrintRow& row : layout.sorted) codeWidth = std::max(codeWidth, TextWidth(font, CodeText(row)));
  const int headingWidth = TextWidth(font, kNumberHeading);
  // The name keeps a third of the block; the number may take the rest.
  const int numberCap = std::max(headingWidth, f.blockWidth - codeWidth - 2 * f.gap - f.blockWidth / 3);

  // Entries to pages and columns, whole: a row that does not fit below
  // starts the next column.
  std::vector<std::vector<std::string>> pieces;
  int column = 0, line = 0;
  // The first page exists before the loop, so an empty list still yields one page with the note.
  layout.pages.emplace_back();
  for (size_t k = 0; k < layout.sorted.size(); ++k) {
    pieces.push_back(Pieces(font, layout.sorted[k].number, numberCap));
    const int lines = static_cast<int>(pieces.back().size());
    // line > 0 keeps an entry taller than a column from moving on forever: it starts a fresh
    // column and runs past its foot.
    if (line > 0 && line + lines > f.linesPerColumn) {
      line = 0;
      if (++column == columns) {
        column = 0;
        layout.pages.emplace_back();
      }
    }
    layout.pages.back().entries.push_back({k, column, line, lines});
    line += lines;
  }

  const int pageCount = static_cast<int>(layout.pages.size());
  for (int p = 0; p < pageCount; ++p) {
    PrintedPage& page = layout.pages[p];
    // Fitted per page: the widest number on the page, capped at numberCap, so the number column
    // may shift from page to page.
    int numberWidth = headingWidth;
    for (const PrintedPage::Entry& e : page.entries)
      numberWidth = std::max(numberWidth, std::min(numberCap, TextWidth(font, layout.sorted[e.position].number)));

    const std::string date = kDateWords + title.date;
    const int dateWidth = TextWidth(font, date);
    // The title is cut to leave room for the date plus a gutter and a gap; the date is
    // right-aligned.
    page.texts.push_back({f.left, f.top, Shortened(font, kTitleWords + title.fileName, f.right - f.left - dateWidth - f.gutter - f.gap)});
    page.texts.push_back({f.right - dateWidth, f.top, date});

    // The headings stand one and a half lines below the title; the rule sits a quarter line above
    // the first row.
    const int headingY = f.top + f.line * 3 / 2;
    for (int c = 0; c < columns; ++c) {
      const int x = f.left + c * (f.blockWidth + f.gutter);
      const int codeX = x + f.blockWidth - codeWidth;
      const int numberX = codeX - f.gap - numberWidth;
      const int nameWidth = numberX - f.gap - x;
      page.texts.push_back({x, headingY, kNameHeading});
      page.texts.push_back({numberX, headingY, kNumberHeading});
      page.texts.push_back({codeX, headingY, kCodeHeading});
      page.rules.push_back({x, x + f.blockWidth, f.rowsTop - f.line / 4});
      for (const PrintedPage::Entry& e : page.entries) {
        if (e.column != c) continue;
        const PrintRow& row = layout.sorted[e.position];
        const int y = f.rowsTop + e.firstLine * f.line;
        page.texts.push_back({x, y, Shortened(font, row.name, nameWidth)});
        for (size_t n = 0; n < pieces[e.position].size(); ++n)
          page.texts.push_back({numberX, y + static_cast<int>(n) * f.line, pieces[e.position][n]});
        page.texts.push_back({codeX, y, CodeText(row)});
      }
    }
    // Only one page exists when sorted is empty, so the note appears just once.
    if (layout.sorted.empty()) page.texts.push_back({f.left, f.rowsTop, kNoEntries});

    // Centred between the frame's edges on the last line above the bottom.
    const std::string foot = "Seite " + std::to_string(p + 1) + " von " + std::to_string(pageCount);
    page.texts.push_back({(f.left + f.right - TextWidth(font, foot)) / 2, f.footerY, foot});
  }
  return layout;
}
