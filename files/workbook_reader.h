// Reading the cells of one sheet of a workbook as spreadsheet programs save
// it: Excel's Office Open XML (.xlsx: shared strings, inline strings,
// numbers, formula results) and LibreOffice's OpenDocument (.ods). The sheet
// named "Kurzwahl" is read, else the first. A number cell comes as the
// figure the spreadsheet holds, written out as it shows it in a table
// (whole numbers below 10^15 in digits), so that the rule for numbers a
// spreadsheet changed judges it as it judges a saved table.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "files/zip_reader.h"

// Grid positions up to each row's last filled cell, and shared strings: a
// contact list of 5000 rows and 100 columns fits.
constexpr int64_t kMaxWorkbookCells = 1000000;

enum class WorkbookKind { Xlsx, Ods };

enum class WorkbookFault {
  None,
  Package,         // the zip package itself: see packageFault
  NotSpreadsheet,  // a package without a workbook (a text document, any other zip)
  NoSheet,         // a workbook without a readable sheet
  TooManyCells,    // over kMaxWorkbookCells
  Damaged,         // a part refers to what is not there (a shared string, a sheet's part)
};

struct WorkbookRow {
  int64_t number = 0;              // the sheet's row number, from 1
  std::vector<std::string> cells;  // UTF-8; empty cells in the middle as empty texts
};

struct Workbook {
  WorkbookFault fault = WorkbookFault::None;
  PackageFault packageFault = PackageFault::None;
  std::string faultPart;  // the package entry the fault was met in, if any
  WorkbookKind kind = WorkbookKind::Xlsx;
  std::string sheetName;  // UTF-8
  size_t sheetCount = 0;
  std::vector<WorkbookRow> rows;  // the rows with a filled cell, in order
};

// A zip package's first bytes: the only kind of file a workbook can be.
bool IsZipPackage(std::string_view bytes);
// Old Excel workbooks (.xls) and any password-protected Office file are
// compound documents, which this reader does not read.
bool IsCompoundDocument(std::string_view bytes);
Workbook ReadWorkbook(std::string_view bytes);

// The parts by themselves (also for the fuzz target).
WorkbookFault ReadSharedStrings(std::string_view xml, std::vector<std::string>& strings);
WorkbookFault ReadXlsxSheet(std::string_view xml, const std::vector<std::string>& sharedStrings,
                            std::vector<WorkbookRow>& rows);
// The table of that position (0: the first) in an OpenDocument content part.
WorkbookFault ReadOdsTable(std::string_view xml, size_t table, std::vector<WorkbookRow>& rows);
// The names of the tables of an OpenDocument content part, in order.
std::vector<std::string> OdsTableNames(std::string_view xml);
// A number cell's value as a table shows it: "4971147112", "0.5", "1E+20".
std::string NumberCellText(std::string_view value);
