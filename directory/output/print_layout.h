// The printed list's pages, as a pure function of the entries, the paper
// and the font: where every text stands, so that the printer code only
// draws and the page count is known before the first page goes out.
#pragma once
#include <array>
#include <string>
#include <vector>
#include "files/entry_table.h"

enum class PrintOrder { ByName, ByCode };

// What the user chose beside the system's print dialog.
struct PrintChoice {
  PrintOrder order = PrintOrder::ByName;
  int columns = 1;  // 1 or 2 blocks of entries side by side
};

// One entry as printed: its name and number as stored, its code as dialled.
struct PrintRow {
  std::string name, number, code;
  bool pinned = false;
};

// The sheet in the printer's device units: its whole size, the part the
// printer can reach (offset from the sheet's corner), and its resolution.
struct PaperMetrics {
  int width = 0, height = 0;
  int printableLeft = 0, printableTop = 0, printableWidth = 0, printableHeight = 0;
  int dotsPerInchX = 0, dotsPerInchY = 0;
};

// The font as the printer draws it: the advance of each Windows-1252 byte
// and the distance between two lines, in device units.
struct FontMetrics {
  std::array<int, 256> widths{};
  int lineHeight = 0;
};

// A text whose left top corner stands at (x, y) on the sheet.
struct PlacedText {
  int x = 0, y = 0;
  std::string text;
};
// A horizontal line under the headings.
struct PlacedRule {
  int left = 0, right = 0, y = 0;
};

struct PrintedPage {
  std::vector<PlacedText> texts;
  std::vector<PlacedRule> rules;
  // Which entries (positions in the sorted list) stand on the page, each
  // with its lines (a long number continues on further lines).
  struct Entry {
    size_t position;
    int column;     // 0 or 1
    int firstLine;  // lines of the block counted from 0
    int lines;
  };
  std::vector<Entry> entries;
};

struct PrintLayout {
  std::vector<PrintRow> sorted;  // the rows in the order printed
  std::vector<PrintedPage> pages;
  int linesPerColumn = 0;
};

// The speed-dial file's name and the date for the title line.
struct PrintTitle {
  std::string fileName, date;
};

// The pages: a title line (file name, date), the column headings and a rule,
// the entries in the chosen order and columns, "Seite x von y" at the foot.
// Margins keep clear of the unprintable edge; a row never crosses a page or
// column; a name too wide for its column ends in "…"; the number column is
// as wide as the widest number of its page, and a number wider than the
// column may be continues on the next line.
PrintLayout LayOutPrint(const std::vector<PrintRow>& rows, const PrintChoice& choice, const PaperMetrics& paper,
                        const FontMetrics& font, const PrintTitle& title);

// Width of a Windows-1252 text in the font.
int TextWidth(const FontMetrics& font, const std::string& text);
// The rows sorted as chosen: by name in the German order (then by code), or
// by code.
std::vector<PrintRow> SortedPrintRows(std::vector<PrintRow> rows, PrintOrder order);
