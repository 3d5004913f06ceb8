/*
 * Builds a one-sheet .xlsx package in memory. WorksheetXml turns the rows into the sheet part: a
 * frozen header row, one width per column, and every cell a text-styled inline string whose
 * content CellXmlText converts from Windows-1252 to UTF-8. WorkbookBytes wraps that sheet in fixed
 * content-type, relationship, workbook and styles parts, each prefixed with the XML declaration by
 * Part, and hands all six to ZipArchive in a fixed order. The style numbers written into columns
 * and cells are positions in the cellXfs list of kStyles, so the two must change together.
 */
#include "files/xlsx_workbook.h"

#include <algorithm>
#include <cstdio>
#include "files/zip_writer.h"
#include "text/windows1252.h"

namespace {
constexpr char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
constexpr char kMainNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr char kRelationships[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr char kPackageRelationships[] = "http://schemas.openxmlformats.org/package/2006/relationships";

// Names each part's content type by path; these paths must match the names given to ZipArchive and
// the relationship targets, or a reader finds no sheet or styles.
constexpr char kContentTypes[] =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "</Types>";

// Cell formats: 0 the default, 1 text ("@", number format 49) for the
// columns, so that what the user types there later stays text too, and 2
// bold text for the header.
constexpr int kTextStyle = 1;
// Positions in the cellXfs list of kStyles counting from 0, so reordering the xf elements there
// changes what these constants mean.
constexpr int kHeaderStyle = 2;
// The fontId, fillId and borderId of each xf are positions in the lists before it: fontId 1 is the
// bold font, used only by the header style.
constexpr char kStyles[] =
    "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"49\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" "
    "applyFont=\"1\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Standard\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";

// Column widths in characters of the default font: the longest text and a
// margin, within bounds a screen can show.
constexpr size_t kWidthMargin = 2;
constexpr size_t kMinWidth = 8;
constexpr size_t kMaxWidth = 100;

// A single letter only: ColumnCount keeps every column below 26, e.g. column 2 gives "C".
std::string ColumnLetter(size_t column) { return std::string(1, static_cast<char>('A' + column)); }

// Zero-based column and row to a reference, e.g. column 2, row 0 gives "C1".
std::string CellName(size_t column, size_t row) { return ColumnLetter(column) + std::to_string(row + 1); }

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// "_x" followed by four hex digits and "_": what a reader would take for an escape.
bool LooksEscaped(std::string_view text, size_t at) {
  // Needs seven characters from at; the size test runs first so the indexing stays in range, e.g.
  // "_x00E9_" at 0 matches while "_x00E9" does not.
  if (text.size() < at + 7 || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') return false;
  return std::all_of(text.begin() + at + 2, text.begin() + at + 6, IsHex);
}

// Four uppercase hex digits between "_x" and "_", e.g. 0x1F gives "_x001F_"; the eight bytes hold
// those seven characters and the terminator.
std::string Escape16(unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "_x%04X_", value);
  return buffer;
}

// Only the first and last characters are checked, since leading or trailing blanks are what
// xml:space="preserve" keeps in a t element.
bool HasOuterSpace(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  return !text.empty() && (blank(text.front()) || blank(text.back()));
}

// The widest row decides, capped at 26 so every column keeps a one-letter name; cells past column
// Z are not written. No rows, or only empty ones, give 0.
size_t ColumnCount(const SheetRows& rows) {
  size_t count = 0;
  for (const auto& row : rows) count = std::max(count, row.size());
  return std::min<size_t>(count, 26);
}

std::string Part(const std::string& body) { return kXmlDeclaration + body; }
}  // namespace

// Works byte by byte, one Windows-1252 character each. The escape test comes first, so the '_'
// opening a literal "_xHHHH_" becomes "_x005F_": "_x0041_" is written "_x005F_x0041_", and a
// reader undoing the escape gets "_x0041_" back. Tab and newline pass through; other controls and
// DEL become escapes, e.g. byte 0x01 gives "_x0001_".
std::string CellXmlText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (LooksEscaped(text, i)) {
      out += Escape16('_');
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
      out += Escape16(c);
    } else {
      // Each remaining byte is converted on its own, so bytes from 0x80 up become their UTF-8
      // sequences.
      out += Utf8FromWindows1252(text.substr(i, 1));
    }
  }
  return out;
}

std::string WorksheetXml(const SheetRows& rows) {
  // Every cell reference below relies on this count staying at 26 or less.
  const size_t columns = ColumnCount(rows);
  std::string xml = std::string("<worksheet xmlns=\"") + kMainNamespace + "\">";
  // Spans A1 to the last column and row, e.g. 3 columns and 10 rows give "A1:C10"; left out when
  // there is nothing to span.
  if (columns > 0 && !rows.empty())
    xml += "<dimension ref=\"A1:" + CellName(columns - 1, rows.size() - 1) + "\"/>";
  // The header stays in view when scrolling.
  xml += "<sheetViews><sheetView workbookViewId=\"0\">"
         "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
         "</sheetView></sheetViews>";
  if (columns > 0) {
    xml += "<cols>";
    for (size_t column = 0; column < columns; ++column) {
      size_t longest = 0;
      for (const auto& row : rows)
        if (column < row.size()) longest = std::max(longest, row[column].size());
      // Width counts bytes, one per character: a longest text of 3 gives 5, raised to 8; one of
      // 150 gives 152, lowered to 100.
      const size_t width = std::clamp(longest + kWidthMargin, kMinWidth, kMaxWidth);
      // Each col element covers exactly one column, numbered from 1.
      const std::string n = std::to_string(column + 1);
      xml += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + std::to_string(width) + "\" style=\"" +
             std::to_string(kTextStyle) + "\" customWidth=\"1\"/>";
    }
    xml += "</cols>";
  }
  xml += "<sheetData>";
  for (size_t r = 0; r < rows.size(); ++r) {
    // Only row 0 takes the bold header style; every later row takes the text style.
    const int style = r == 0 ? kHeaderStyle : kTextStyle;
    xml += "<row r=\"" + std::to_string(r + 1) + "\">";
    // Cells past the capped column count are not written, and a short row simply ends early.
    for (size_t column = 0; column < std::min(rows[r].size(), columns); ++column) {
      const std::string& text = rows[r][column];
      // Empty cells are left out rather than written as empty strings; each written cell names its
      // own reference, so gaps need nothing else.
      if (text.empty()) continue;
      // Inline strings keep each text in its cell, so no shared-strings part is needed, and the
      // content types list none.
      xml += "<c r=\"" + CellName(column, r) + "\" s=\"" + std::to_string(style) + "\" t=\"inlineStr\"><is><t";
      if (HasOuterSpace(text)) xml += " xml:space=\"preserve\"";
      xml += ">" + CellXmlText(text) + "</t></is></c>";
    }
    xml += "</row>";
  }
  xml += "</sheetData>";
  // Excel would flag each digit string as "number stored as text".
  if (columns > 0 && !rows.empty())
    xml += "<ignoredErrors><ignoredError sqref=\"A1:" + CellName(columns - 1, rows.size() - 1) +
           "\" numberStoredAsText=\"1\"/></ignoredErrors>";
  xml += "</worksheet>";
  return Part(xml);
}

std::string WorkbookBytes(const std::string& sheetName, const SheetRows& rows) {
  // The sheet name is converted from Windows-1252 the same way as a cell.
  const std::string workbook = std::string("<workbook xmlns=\"") + kMainNamespace + "\" xmlns:r=\"" +
                               kRelationships + "\"><sheets><sheet name=\"" + CellXmlText(sheetName) +
                               "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
  // The package root points at the workbook; the workbook's own relationships then reach the sheet
  // as rId1, which its sheet element names, and the styles as rId2.
  const std::string rootRelations =
      std::string("<Relationships xmlns=\"") + kPackageRelationships + "\">" +
      "<Relationship Id=\"rId1\" Type=\"" + kRelationships + "/officeDocument\" Target=\"xl/workbook.xml\"/>" +
      "</Relationships>";
  const std::string workbookRelations =
      std::string("<Relationships xmlns=\"") + kPackageRelationships + "\">" +
      "<Relationship Id=\"rId1\" Type=\"" + kRelationships + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>" +
      "<Relationship Id=\"rId2\" Type=\"" + kRelationships + "/styles\" Target=\"styles.xml\"/>" +
      "</Relationships>";
  const std::string styles = std::string("<styleSheet xmlns=\"") + kMainNamespace + "\">" + kStyles + "</styleSheet>";
  // Only the worksheet depends on the rows; the other parts are fixed but for the sheet name.
  return ZipArchive({
      {"[Content_Types].xml", Part(kContentTypes)},
      {"_rels/.rels", Part(rootRelations)},
      {"xl/workbook.xml", Part(workbook)},
      {"xl/_rels/workbook.xml.rels", Part(workbookRelations)},
      {"xl/worksheets/sheet1.xml", WorksheetXml(rows)},
      {"xl/styles.xml", Part(styles)},
  });
}
