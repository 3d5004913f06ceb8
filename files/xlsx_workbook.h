// An Office Open XML workbook (.xlsx) of one sheet of texts, as Excel and
// LibreOffice open it by double click: every cell a text cell, so that
// numbers keep their leading zeros, their '+' and every digit, and nothing
// beginning with '=' becomes a formula. The first row is the header (bold,
// kept in view when scrolling); each column is wide enough for its longest
// text. The package is a zip of stored parts with fixed times: the same rows
// always give the same bytes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Rows of cells in Windows-1252; at most 26 columns.
using SheetRows = std::vector<std::vector<std::string>>;

// The .xlsx file's bytes.
std::string WorkbookBytes(const std::string& sheetName, const SheetRows& rows);
// The worksheet part (xl/worksheets/sheet1.xml) by itself.
std::string WorksheetXml(const SheetRows& rows);
// A Windows-1252 text as the character data of a cell in UTF-8: markup
// characters as entities, and the characters XML cannot hold (controls) and
// a literal "_xHHHH_" in the workbook's own escape "_xHHHH_".
std::string CellXmlText(std::string_view text);
