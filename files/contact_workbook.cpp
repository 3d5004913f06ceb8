#include "files/contact_workbook.h"

#include <algorithm>
#include <map>
#include "files/contact_csv.h"

namespace {
// Every field quoted, so that no separator, quote or line break in a cell
// counts, and at least two a row, so that the tab is the separator found.
void AppendRecord(const std::vector<std::string>& cells, std::string& text) {
  const size_t count = std::max<size_t>(cells.size(), 2);
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text += '\t';
    text += '"';
    if (i < cells.size())
      for (char c : cells[i]) {
        if (c == '"') text += '"';
        text += c;
      }
    text += '"';
  }
  text += '\n';
}

int64_t LineBreaks(const std::vector<std::string>& cells) {
  int64_t breaks = 0;
  for (const std::string& cell : cells)
    for (size_t i = 0; i < cell.size(); ++i)
      // CR LF is one break, as the table reader counts them.
      if (cell[i] == '\n' || (cell[i] == '\r' && (i + 1 == cell.size() || cell[i + 1] != '\n'))) ++breaks;
  return breaks;
}
}  // namespace

ContactFile ContactFileOfWorkbook(const Workbook& book) {
  ContactText text;
  text.encoding = ContactEncoding::Utf8;
  std::map<int64_t, int64_t> rowOfLine;  // the text's line where a record starts -> the sheet's row
  int64_t line = 1;
  for (const WorkbookRow& row : book.rows) {
    rowOfLine[line] = row.number;
    AppendRecord(row.cells, text.utf8);
    line += 1 + LineBreaks(row.cells);
  }
  ContactFile file;
  ReadContactTable(text, file);
  const auto sheetRow = [&rowOfLine](int64_t at) {
    const auto found = rowOfLine.upper_bound(at);
    return found == rowOfLine.begin() ? at : std::prev(found)->second;
  };
  for (ContactCard& card : file.cards) card.line = sheetRow(card.line);
  if (file.faultLine > 0) file.faultLine = sheetRow(file.faultLine);
  if (file.fault == ContactFileFault::None && file.cards.empty()) file.fault = ContactFileFault::NoContacts;
  if (file.fault == ContactFileFault::None && static_cast<int64_t>(file.cards.size()) > kMaxContactRows)
    file.fault = ContactFileFault::TooManyRows;
  if (file.fault != ContactFileFault::None) file.cards.clear();
  return file;
}
