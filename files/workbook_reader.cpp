/*
 * Reads the cell texts of one sheet from a zip-packaged workbook, either Office Open XML or
 * OpenDocument. ReadWorkbook opens the package and picks the format by its entries. PartReader
 * fetches each part and records any fault in the shared Workbook, which each later step checks
 * before going on. Both formats walk the XML token by token and feed cells into a Grid, which
 * orders rows by number and charges every grid position, gaps included, against kMaxWorkbookCells.
 * Any fault leaves the workbook with no rows, so a caller never sees a half-read sheet.
 */
#include "files/workbook_reader.h"

#include <charconv>
#include <cmath>
#include <map>
#include "files/xml_scan.h"
#include "text/utf8.h"

namespace {
constexpr char kKurzwahlSheet[] = "kurzwahl";  // compared without case
// Far beyond any sheet's last column (Excel's is 16384): the cell budget
// refuses such a row long before.
constexpr int64_t kColumnCap = int64_t{1} << 24;
// Caps the blanks one text:s element adds, so c="999999999" yields only 1000 spaces.
constexpr int64_t kMaxBlanks = 1000;  // one <text:s c="..."/>

// Folds only ASCII letters, so "KURZWAHL" matches, but the bytes of any other UTF-8 character must
// agree exactly.
bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Accepts only a whole count of at least 1: "0", "-3", "2x" or an empty attribute give fallback. A
// huge figure is held at kColumnCap so sums built on it stay in range.
int64_t ParseCount(std::string_view text, int64_t fallback) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return fallback;
  return std::min(value, kColumnCap);
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Office Open XML writes characters XML cannot hold as "_xHHHH_" (and a
// literal "_x" escape's underscore as "_x005F_").
std::string DecodeEscapes(const std::string& text) {
  // Text without "_x" is returned as it is, without the copying loop.
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // Needs all seven characters, "_x", four hex digits and "_": "a_x0041_b" gives "aAb", while
    // "_x41_" is kept unchanged.
    if (i + 7 <= text.size() && text[i] == '_' && text[i + 1] == 'x' && text[i + 6] == '_' && IsHex(text[i + 2]) &&
        IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5])) {
      unsigned value = 0;
      std::from_chars(text.data() + i + 2, text.data() + i + 6, value, 16);
      // A zero code becomes U+FFFD rather than a NUL byte in the text.
      AppendUtf8(out, value == 0 ? U'\uFFFD' : static_cast<char32_t>(value));
      i += 7;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// "B7" -> column 1 (from 0); -1 when the reference holds no letters.
int64_t ColumnOfReference(std::string_view reference) {
  int64_t column = 0;
  size_t i = 0;
  // Only capital letters count, in base 26 from 1: "AA3" gives 1*26+1 = 27, so column 26. The cap
  // at each step keeps a long run of letters from overflowing.
  for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i)
    column = std::min(column * 26 + (reference[i] - 'A' + 1), kColumnCap);
  return i == 0 ? -1 : column - 1;
}

// The rows as they are filled, within the cell budget.
struct Grid {
  // The map yields rows in ascending row number, whatever order the XML lists them in.
  std::map<int64_t, std::vector<std::string>> rows;
  // Positions allocated so far over all rows, counting the empty ones that pad each row up to its
  // filled cells.
  int64_t cells = 0;
  // Once set, every later cell is dropped and Into reports TooManyCells.
  bool full = false;

  void Set(int64_t row, int64_t column, const std::string& text) {
    // Rows count from 1 and columns from 0: a reference outside (a crafted
    // "r" attribute) names no cell.
    if (text.empty() || full || row < 1 || column < 0) return;
    // The row entry is created before the budget check, so a refused cell can leave an empty row
    // behind, which Into skips.
    std::vector<std::string>& cells_ = rows[row];
    if (column >= static_cast<int64_t>(cells_.size())) {
      // A first cell at column 16383 of a new row charges 16384 positions, not one.
      cells += column + 1 - static_cast<int64_t>(cells_.size());
      if (cells > kMaxWorkbookCells) {
        full = true;
        return;
      }
      cells_.resize(static_cast<size_t>(column + 1));
    }
    cells_[static_cast<size_t>(column)] = text;
  }

  WorkbookFault Into(std::vector<WorkbookRow>& out) {
    out.clear();
    // A sheet over budget yields the fault and no rows at all.
    if (full) return WorkbookFault::TooManyCells;
    for (auto& [number, cells_] : rows)
      if (!cells_.empty()) out.push_back({number, std::move(cells_)});
    return WorkbookFault::None;
  }
};

// A package entry's path: a target relative to the part that names it, or
// from the package's root when it starts with '/'.
std::string ResolvedPath(const std::string& folder, const std::string& target) {
  // Resolves segments like a path: from "xl/", "worksheets/sheet1.xml" gives
  // "xl/worksheets/sheet1.xml" and "../media/x" gives "media/x". A ".." above the root is dropped,
  // and "." and empty segments vanish.
  std::string path = target.starts_with("/") ? target.substr(1) : folder + target;
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = path.find('/', start);
    const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "/") + part;
  return joined;
}

struct XlsxSheet {
  std::string name, relation;
};

// Lists each sheet element in document order, with its name and the "id" that is looked up later
// among the workbook's relations.
std::vector<XlsxSheet> XlsxSheets(std::string_view xml) {
  std::vector<XlsxSheet> sheets;
  XmlScan scan{xml};
  for (XmlToken token; (token = NextXmlToken(scan)) != XmlToken::Finish;)
    if (token == XmlToken::Start && scan.name == "sheet")
      sheets.push_back({XmlAttribute(scan.attributes, "name"), XmlAttribute(scan.attributes, "id")});
  return sheets;
}

// Relationship id -> target, and the target of the shared strings.
std::map<std::string, std::string> XlsxRelations(std::string_view xml, std::string& sharedStrings) {
  std::map<std::string, std::string> targets;
  XmlScan scan{xml};
  for (XmlToken token; (token = NextXmlToken(scan)) != XmlToken::Finish;) {
    if (token != XmlToken::Start || scan.name != "Relationship") continue;
    const std::string target = XmlAttribute(scan.attributes, "Target");
    // A repeated Id keeps the last target.
    targets[XmlAttribute(scan.attributes, "Id")] = target;
    // When no relationship has the shared-strings type, sharedStrings keeps the caller's default.
    if (XmlAttribute(scan.attributes, "Type").ends_with("/sharedStrings")) sharedStrings = target;
  }
  return targets;
}

// The first name equal to "kurzwahl" apart from case wins; without one, index 0 is read. Both
// callers pass at least one name.
template <typename Names>
size_t ChosenSheet(const Names& names) {
  for (size_t i = 0; i < names.size(); ++i)
    if (SameNoCase(names[i], kKurzwahlSheet)) return i;
  return 0;
}

struct PartReader {
  ZipPackage& package;
  Workbook& book;
  // The part's bytes; false (and the fault noted) when it cannot be read or is missing.
  bool Read(const std::string& name, std::string& bytes, bool required = true) {
    const PackageEntry* entry = FindPackageEntry(package, name);
    // A missing optional part returns false with the fault untouched, while a part that exists but
    // fails to read always records a fault; callers tell the two apart by book.fault.
    if (!entry) {
      if (required) {
        book.fault = WorkbookFault::Damaged;
        book.faultPart = name;
      }
      return false;
    }
    const PackageFault fault = ReadPackageEntry(package, *entry, bytes);
    if (fault == PackageFault::None) return true;
    book.fault = WorkbookFault::Package;
    book.packageFault = fault;
    book.faultPart = name;
    return false;
  }
};

void ReadXlsx(PartReader& parts, Workbook& book) {
  book.kind = WorkbookKind::Xlsx;
  std::string workbookXml, relationsXml, sheetXml, stringsXml;
  if (!parts.Read("xl/workbook.xml", workbookXml)) return;
  const std::vector<XlsxSheet> sheets = XlsxSheets(workbookXml);
  // Set before any later fault, so a failed read still reports how many sheets there were.
  book.sheetCount = sheets.size();
  if (sheets.empty()) {
    book.fault = WorkbookFault::NoSheet;
    return;
  }
  std::vector<std::string> names;
  for (const XlsxSheet& sheet : sheets) names.push_back(sheet.name);
  const XlsxSheet& chosen = sheets[ChosenSheet(names)];
  book.sheetName = chosen.name;
  // Used when the relations name no shared-strings part.
  std::string sharedTarget = "sharedStrings.xml";
  if (!parts.Read("xl/_rels/workbook.xml.rels", relationsXml)) return;
  const auto targets = XlsxRelations(relationsXml, sharedTarget);
  const auto target = targets.find(chosen.relation);
  // A sheet id without a relationship is reported like a workbook without sheets.
  if (target == targets.end()) {
    book.fault = WorkbookFault::NoSheet;
    return;
  }
  std::vector<std::string> strings;
  // Shared strings are optional. If the part is absent, the list stays empty and any "s" cell
  // later makes the sheet Damaged. If it is present but unreadable, the fault from Read stops
  // here.
  if (parts.Read(ResolvedPath("xl/", sharedTarget), stringsXml, false)) {
    book.fault = ReadSharedStrings(stringsXml, strings);
    if (book.fault != WorkbookFault::None) return;
  } else if (book.fault != WorkbookFault::None) {
    return;
  }
  // Frees the shared-strings XML before the sheet's part is loaded.
  stringsXml = std::string();
  const std::string sheetPath = ResolvedPath("xl/", target->second);
  if (!parts.Read(sheetPath, sheetXml)) return;
  book.fault = ReadXlsxSheet(sheetXml, strings, book.rows);
  // Damaged can come only from a dangling shared-string index, so the sheet's part is named as the
  // place of the fault.
  if (book.fault == WorkbookFault::Damaged) book.faultPart = sheetPath;
}

void ReadOds(PartReader& parts, Workbook& book) {
  book.kind = WorkbookKind::Ods;
  std::string content;
  if (!parts.Read("content.xml", content)) return;
  // content.xml holds every table; ReadOdsTable finds the chosen one again by its position among
  // the named tables.
  const std::vector<std::string> names = OdsTableNames(content);
  book.sheetCount = names.size();
  if (names.empty()) {
    book.fault = WorkbookFault::NoSheet;
    return;
  }
  const size_t chosen = ChosenSheet(names);
  book.sheetName = names[chosen];
  book.fault = ReadOdsTable(content, chosen, book.rows);
}

// An OpenDocument package names its kind in its first entry.
bool IsOdsSpreadsheet(PartReader& parts) {
  std::string mimetype;
  if (!FindPackageEntry(parts.package, "content.xml")) return false;
  // A missing mimetype still counts as a spreadsheet when content.xml exists. An unreadable one
  // returns false with its fault kept, so ReadWorkbook does not replace it with NotSpreadsheet.
  if (!parts.Read("mimetype", mimetype, false)) return parts.book.fault == WorkbookFault::None;
  return mimetype.find("opendocument.spreadsheet") != std::string::npos;
}
}  // namespace

// Either a local file header or the end record that begins an archive without entries.
bool IsZipPackage(std::string_view bytes) { return bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06"); }

bool IsCompoundDocument(std::string_view bytes) { return bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"); }

Workbook ReadWorkbook(std::string_view bytes) {
  Workbook book;
  ZipPackage package;
  book.packageFault = OpenZipPackage(bytes, package);
  if (book.packageFault != PackageFault::None) {
    book.fault = WorkbookFault::Package;
    return book;
  }
  PartReader parts{package, book};
  // xl/workbook.xml is tested first, so a package holding both kinds of part is read as Office
  // Open XML.
  if (FindPackageEntry(package, "xl/workbook.xml")) ReadXlsx(parts, book);
  else if (IsOdsSpreadsheet(parts)) ReadOds(parts, book);
  else if (book.fault == WorkbookFault::None) book.fault = WorkbookFault::NotSpreadsheet;
  if (book.fault != WorkbookFault::None) book.rows.clear();
  return book;
}

// Each si yields one string in order, because cells refer to the strings by position.
WorkbookFault ReadSharedStrings(std::string_view xml, std::vector<std::string>& strings) {
  strings.clear();
  XmlScan scan{xml};
  std::string text;
  bool inItem = false, inText = false;
  int phonetic = 0;  // Japanese reading aids are no part of the text
  for (XmlToken token; (token = NextXmlToken(scan)) != XmlToken::Finish;) {
    if (token == XmlToken::Start && !scan.empty) {
      if (scan.name == "si") {
        inItem = true;
        text.clear();
      } else if (scan.name == "rPh") {
        ++phonetic;
      } else if (scan.name == "t") {
        inText = true;
      }
    } else if (token == XmlToken::Start && scan.name == "si") {
      // A self-closing si still takes its position, as an empty string, so later indexes stay
      // aligned.
      strings.emplace_back();
    } else if (token == XmlToken::End) {
      // Rich-text runs arrive as several t elements in one si; they are joined first and decoded
      // afterwards.
      if (scan.name == "si" && inItem) {
        if (static_cast<int64_t>(strings.size()) >= kMaxWorkbookCells) return WorkbookFault::TooManyCells;
        strings.push_back(DecodeEscapes(text));
        inItem = false;
      } else if (scan.name == "rPh") {
        // Kept from going below zero, since a negative count would hide all later text after a
        // stray closing rPh.
        phonetic = std::max(phonetic - 1, 0);
      } else if (scan.name == "t") {
        inText = false;
      }
    } else if (token == XmlToken::Text && inItem && inText && phonetic == 0) {
      text += scan.text;
    }
  }
  return WorkbookFault::None;
}

namespace {
WorkbookFault XlsxSheetRows(std::string_view xml, const std::vector<std::string>& sharedStrings,
                            std::vector<WorkbookRow>& rows) {
  Grid grid;
  XmlScan scan{xml};
  // Column starts at -1 so that a first cell without a reference lands in column 0.
  int64_t row = 0, column = -1;
  std::string type, value, inlineText;
  bool inCell = false, inValue = false, inText = false;
  int phonetic = 0;
  for (XmlToken token; (token = NextXmlToken(scan)) != XmlToken::Finish && !grid.full;) {
    if (token == XmlToken::Start) {
      if (scan.name == "row") {
        // Without a valid r, the row follows the previous one: rows without r after row 5 become
        // 6, 7, and so on.
        row = ParseCount(XmlAttribute(scan.attributes, "r"), row + 1);
        column = -1;
      } else if (scan.name == "c") {
        const int64_t at = ColumnOfReference(XmlAttribute(scan.attributes, "r"));
        // A self-closing cell still takes its column, so the next cell without a reference follows
        // it.
        column = at >= 0 ? at : column + 1;
        type = XmlAttribute(scan.attributes, "t");
        value.clear();
        inlineText.clear();
        inCell = !scan.empty;
      } else if (inCell && !scan.empty) {
        if (scan.name == "v") inValue = true;
        else if (scan.name == "t") inText = true;
        else if (scan.name == "rPh") ++phonetic;
      }
    } else if (token == XmlToken::End) {
      if (scan.name == "v") inValue = false;
      else if (scan.name == "t") inText = false;
      else if (scan.name == "rPh") phonetic = std::max(phonetic - 1, 0);
      else if (scan.name == "c" && inCell) {
        inCell = false;
        std::string text;
        // t="s" holds an index into the shared strings; a non-number, or an index past the list,
        // makes the whole sheet Damaged.
        if (type == "s") {
          size_t index = 0;
          const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
          if (error != std::errc() || end != value.data() + value.size() || index >= sharedStrings.size())
            return WorkbookFault::Damaged;
          text = sharedStrings[index];
        } else if (type == "inlineStr") {
          text = DecodeEscapes(inlineText);
        } else if (type == "str" || type == "e" || type == "b" || type == "d") {
          // Formula strings, errors, booleans and dates keep their stored text, so a boolean reads
          // "1" or "0".
          text = DecodeEscapes(value);
        } else {
          // No type, or t="n", means a number. An empty value gives empty text, which Grid::Set
          // ignores.
          text = NumberCellText(value);
        }
        grid.Set(row, column, text);
      }
    } else if (token == XmlToken::Text && inCell) {
      // Text of v builds the value; text of t outside rPh builds the inline string.
      if (inValue) value += scan.text;
      else if (inText && phonetic == 0) inlineText += scan.text;
    }
  }
  return grid.Into(rows);
}
}  // namespace

// Counts every table with a name attribute, nested ones included, which matches how OdsTableRows
// counts tables before it reaches the chosen one.
std::vector<std::string> OdsTableNames(std::string_view xml) {
  std::vector<std::string> names;
  XmlScan scan{xml};
  for (XmlToken token; (token = NextXmlToken(scan)) != XmlToken::Finish;)
    if (token == XmlToken::Start && scan.name == "table" && HasXmlAttribute(scan.attributes, "name"))
      names.push_back(XmlAttribute(scan.attributes, "name"));
  return names;
}

namespace {
// One OpenDocument cell as it is read: its text paragraphs, or its figure.
struct OdsCell {
  // The number of columns this one cell stands for.
  int64_t repeat = 1;
  std::string valueType, value, text;
  // Paragraphs seen so far, so that each one after the first starts on a new line.
  int paragraphs = 0;
  // Open paragraphs; text counts only while one is open.
  int inParagraph = 0;
  int notes = 0;  // inside a comment on the cell, whose text is no part of it
};

void OdsCellStart(const XmlScan& scan, OdsCell& cell) {
  // Resets every field so that nothing of the previous cell carries over.
  cell = OdsCell{};
  cell.repeat = ParseCount(XmlAttribute(scan.attributes, "number-columns-repeated"), 1);
  cell.valueType = XmlAttribute(scan.attributes, "value-type");
  cell.value = XmlAttribute(scan.attributes, "value");
}

// Inside a cell: paragraphs, blanks, tabs and line breaks as text.
void OdsCellInner(const XmlScan& scan, OdsCell& cell) {
  if (scan.name == "annotation") {
    if (!scan.empty) ++cell.notes;
    return;
  }
  if (cell.notes > 0) return;
  if (scan.name == "p") {
    // Paragraphs "a", "b" and "c" give "a\nb\nc". A self-closing paragraph still adds its break
    // but opens nothing.
    if (cell.paragraphs++ > 0) cell.text += '\n';
    if (!scan.empty) ++cell.inParagraph;
  } else if (scan.name == "s") {
    // c="3" gives three blanks; a missing or invalid c gives one.
    cell.text.append(static_cast<size_t>(std::min(ParseCount(XmlAttribute(scan.attributes, "c"), 1), kMaxBlanks)), ' ');
  } else if (scan.name == "tab") {
    cell.text += '\t';
  } else if (scan.name == "line-break") {
    cell.text += '\n';
  }
}

std::string OdsCellText(const OdsCell& cell) {
  // Only float cells are read from their value attribute. Every other type, currency or percentage
  // included, keeps the text the cell shows.
  if (cell.valueType == "float" && !cell.value.empty()) return NumberCellText(cell.value);
  return cell.text;
}

WorkbookFault OdsTableRows(std::string_view xml, size_t table, std::vector<WorkbookRow>& rows) {
  Grid grid;
  XmlScan scan{xml};
  size_t tables = 0;
  int depth = 0;  // within the chosen table: tables inside it are not its rows
  bool inTable = false, inCell = false;
  int64_t row = 1, rowRepeat = 1, column = 0;
  std::vector<std::pair<int64_t, std::string>> rowCells;  // column, text
  OdsCell cell;
  // Each copy of a repeated filled cell takes its own column: repeat 3 at column 2 fills columns
  // 2, 3 and 4. Empty cells only move the column, so a trailing run repeated 16384 times costs
  // nothing.
  const auto endCell = [&] {
    const std::string text = OdsCellText(cell);
    if (!text.empty())
      for (int64_t c = 0; c < cell.repeat && !grid.full; ++c) {
        rowCells.emplace_back(column + c, text);
        // The row's own list is held to the same budget, since repeats multiply before the grid
        // sees them.
        if (static_cast<int64_t>(rowCells.size()) > kMaxWorkbookCells) grid.full = true;
      }
    column = std::min(column + cell.repeat, kColumnCap);
  };
  const auto endRow = [&] {
    // A filled row repeated is there as often; empty ones only move the count.
    if (!rowCells.empty())
      for (int64_t r = 0; r < rowRepeat && !grid.full; ++r)
        for (const auto& [c, text] : rowCells) grid.Set(row + r, c, text);
    // The counter is held at 2^30 so that long runs of repeated rows cannot overflow it.
    row = std::min(row + rowRepeat, kColumnCap * 64);
    rowCells.clear();
  };
  for (XmlToken token; (token = NextXmlToken(scan)) != XmlToken::Finish && !grid.full;) {
    if (token == XmlToken::Start && scan.name == "table" && !inTable) {
      // Named tables are counted in order. Only the one at the wanted position is entered, and
      // only when it is not self-closing.
      if (HasXmlAttribute(scan.attributes, "name") && tables++ == table && !scan.empty) {
        inTable = true;
        depth = 0;
      }
      continue;
    }
    if (!inTable) continue;
    if (token == XmlToken::Start) {
      if (scan.name == "table") {
        if (!scan.empty) ++depth;
      } else if (depth > 0) {
        continue;
      } else if (scan.name == "table-row") {
        rowRepeat = ParseCount(XmlAttribute(scan.attributes, "number-rows-repeated"), 1);
        column = 0;
        rowCells.clear();
        // A self-closing row is closed at once, advancing the row count by its repeat.
        if (scan.empty) endRow();
      } else if (scan.name == "table-cell" || scan.name == "covered-table-cell") {
        OdsCellStart(scan, cell);
        inCell = !scan.empty;
        // A self-closing cell is closed at once, so its repeat still moves the column.
        if (scan.empty) endCell();
      } else if (inCell) {
        OdsCellInner(scan, cell);
      }
    } else if (token == XmlToken::End) {
      if (scan.name == "table") {
        // The end of the chosen table stops the scan; later tables are not read.
        if (depth == 0) break;
        --depth;
      } else if (depth > 0) {
        continue;
      } else if (scan.name == "annotation" && inCell) {
        cell.notes = std::max(cell.notes - 1, 0);
      } else if (scan.name == "p" && inCell && cell.notes == 0) {
        cell.inParagraph = std::max(cell.inParagraph - 1, 0);
      } else if ((scan.name == "table-cell" || scan.name == "covered-table-cell") && inCell) {
        inCell = false;
        endCell();
      } else if (scan.name == "table-row") {
        endRow();
      }
    } else if (token == XmlToken::Text && inCell && depth == 0 && cell.notes == 0 && cell.inParagraph > 0) {
      // Text counts only inside an open paragraph of a cell, outside comments and nested tables.
      cell.text += scan.text;
    }
  }
  return grid.Into(rows);
}
}  // namespace

// A sheet that cannot be read gives no rows at all, not the part read
// before the fault.
WorkbookFault ReadXlsxSheet(std::string_view xml, const std::vector<std::string>& sharedStrings,
                            std::vector<WorkbookRow>& rows) {
  const WorkbookFault fault = XlsxSheetRows(xml, sharedStrings, rows);
  // XlsxSheetRows returns Damaged before Into runs, leaving rows as the caller passed them, so
  // they are emptied here.
  if (fault != WorkbookFault::None) rows.clear();
  return fault;
}

WorkbookFault ReadOdsTable(std::string_view xml, size_t table, std::vector<WorkbookRow>& rows) {
  const WorkbookFault fault = OdsTableRows(xml, table, rows);
  if (fault != WorkbookFault::None) rows.clear();
  return fault;
}

std::string NumberCellText(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  // Trims blanks and tabs, then needs the whole rest to parse as a finite double, else returns the
  // trimmed text. "4.971147112E9" gives "4971147112" and "12.0" gives "12", while "0.5" and
  // "1E+20" keep their stored text.
  double number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number)) return std::string(value);
  // A double holds 15 digits for certain: a larger figure has lost some,
  // and shows them lost.
  if (number == std::floor(number) && std::fabs(number) < 1e15)
    return std::to_string(static_cast<int64_t>(number));
  return std::string(value);
}
