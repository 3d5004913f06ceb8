// Properties of reading any bytes as a workbook: the package reader, the
// XML of Excel's sheets and shared strings and of LibreOffice's tables, and
// the contacts made of the cells. The first byte chooses what the rest is
// read as, so that the parts inside a package (checksummed, which mutations
// rarely pass) are reached directly too. Whatever the bytes, nothing is
// read beyond the limits, and a refused workbook has no rows.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "directory/contacts/workbook_import.h"
#include "files/contact_workbook.h"
#include "files/workbook_reader.h"
#include "files/zip_reader.h"

#define REQUIRE(condition) \
  do {                     \
    if (!(condition)) std::abort(); \
  } while (0)

namespace {
void CheckRows(const std::vector<WorkbookRow>& rows) {
  int64_t cells = 0, last = 0;
  for (const WorkbookRow& row : rows) {
    REQUIRE(row.number > last);
    last = row.number;
    REQUIRE(!row.cells.empty() && !row.cells.back().empty());
    cells += static_cast<int64_t>(row.cells.size());
  }
  REQUIRE(cells <= kMaxWorkbookCells);
  Workbook book;
  book.rows = rows;
  const ContactFile file = ContactFileOfWorkbook(book);
  REQUIRE(static_cast<int64_t>(file.cards.size()) <= kMaxContactRows);
  for (const ContactCard& card : file.cards) REQUIRE(card.line >= 1 && card.line <= last);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<WorkbookRow> rows;
  switch (data[0] % 4) {
    case 0: {
      const Workbook book = ReadWorkbook(bytes);
      if (book.fault != WorkbookFault::None) REQUIRE(book.rows.empty());
      CheckRows(book.rows);
      const ContactSourceRead read = ReadContactSource(bytes);
      if (IsZipPackage(bytes)) REQUIRE(read.refusal.empty() == (book.fault == WorkbookFault::None));
      ZipPackage package;
      if (OpenZipPackage(bytes, package) == PackageFault::None) {
        REQUIRE(package.entries.size() <= kMaxPackageEntries);
        for (const PackageEntry& entry : package.entries) {
          std::string part;
          if (ReadPackageEntry(package, entry, part) == PackageFault::None) REQUIRE(part.size() == entry.size);
          REQUIRE(package.inflated <= kMaxInflatedBytes);
        }
      }
      break;
    }
    case 1: {
      // Shared strings and a sheet, split where the first NUL is.
      const size_t split = bytes.find('\0');
      std::vector<std::string> strings;
      if (split != std::string::npos && ReadSharedStrings(bytes.substr(0, split), strings) != WorkbookFault::None)
        break;
      const std::string sheet = split == std::string::npos ? bytes : bytes.substr(split + 1);
      if (ReadXlsxSheet(sheet, strings, rows) == WorkbookFault::None) CheckRows(rows);
      else REQUIRE(rows.empty());
      break;
    }
    case 2: {
      const size_t tables = OdsTableNames(bytes).size();
      for (size_t table = 0; table < tables && table < 3; ++table) {
        if (ReadOdsTable(bytes, table, rows) == WorkbookFault::None) CheckRows(rows);
        else REQUIRE(rows.empty());
      }
      break;
    }
    case 3: NumberCellText(bytes); break;
  }
  return 0;
}
