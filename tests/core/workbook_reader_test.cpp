// Reading workbooks: packages with the parts Excel and LibreOffice write,
// each expecting the sheet's cells; damaged and hostile packages, each
// expecting the refusal; and a workbook through the import preview.
#include <doctest/doctest.h>

#include <zlib.h>

#include <optional>
#include <string>
#include <vector>
#include "directory/contacts/contact_import.h"
#include "directory/contacts/import_texts.h"
#include "files/workbook_reader.h"
#include "files/xlsx_workbook.h"
#include "files/zip_reader.h"
#include "files/zip_writer.h"

namespace {
// Zip fields are little-endian, so the low byte goes first: 0x0102 becomes the bytes 02 01.
void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
// The low half goes first, so 0x04034B50 is written as 50 4B 03 04.
void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

std::string Deflated(const std::string& bytes) {
  z_stream stream = {};
  // A negative window size gives a raw deflate stream with no zlib header or trailer, which is the
  // form a zip entry with method 8 holds.
  REQUIRE(deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK);
  // deflateBound gives the largest possible output, so one deflate call with Z_FINISH must end the
  // stream. Anything less fails the REQUIRE below.
  std::string out(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  REQUIRE(deflate(&stream, Z_FINISH) == Z_STREAM_END);
  // Shrinks the buffer to the bytes actually produced.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// A part as a spreadsheet program packs it (deflated), with what a damaged
// or crafted package declares in its place.
struct Part {
  // method 8 deflates the bytes and 0 stores them; any other value is written into the headers
  // unchanged. flags is the general-purpose bit field, where bit 0 marks encryption. An empty crc,
  // size or packedSize is computed from the part; a value that is set is written in its place, so
  // a header can declare something false.
  std::string name, bytes;
  uint16_t method = 8;
  uint16_t flags = 0;
  std::optional<uint32_t> crc, size, packedSize;
  size_t cutData = 0;  // bytes of its data missing
};

// Lays out each local header and its data, then the central directory, then the end record. The
// version, flags, method, time, CRC, sizes and name length in `common` are written into both the
// local header and the central entry, so the two copies always agree unless a Part overrides a
// field.
std::string Package(const std::vector<Part>& parts) {
  std::string out, directory;
  for (const Part& part : parts) {
    std::string data = part.method == 8 ? Deflated(part.bytes) : part.bytes;
    // The CRC covers the uncompressed bytes. value_or still runs Crc32 when an override is given.
    const uint32_t crc = part.crc.value_or(Crc32(part.bytes));
    const uint32_t size = part.size.value_or(static_cast<uint32_t>(part.bytes.size()));
    // The cut comes after compression, so it breaks the deflate stream itself. std::min keeps a
    // cut larger than the data from underflowing.
    data.resize(data.size() - std::min(part.cutData, data.size()));
    // The packed size is measured after the cut, so the header matches the shortened data and only
    // the stream is damaged.
    const uint32_t packed = part.packedSize.value_or(static_cast<uint32_t>(data.size()));
    // Taken before the local header is appended, so it is the header's own offset, as the central
    // entry records it.
    const auto offset = static_cast<uint32_t>(out.size());
    std::string common;
    Put16(common, 20);
    Put16(common, part.flags);
    Put16(common, part.method);
    Put32(common, 0x5A2E0000);  // a time and date
    Put32(common, crc);
    Put32(common, packed);
    Put32(common, size);
    Put16(common, static_cast<uint32_t>(part.name.size()));
    Put16(common, 0);
    // Local file header signature, followed by the shared fields, the name and the data.
    Put32(out, 0x04034B50);
    out += common + part.name + data;
    // The central entry adds a "version made by" field ahead of the shared fields, then a comment
    // length, disk number, internal and external attributes, and the local header's offset.
    Put32(directory, 0x02014B50);
    Put16(directory, 20);
    directory += common;
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put32(directory, 0);
    Put32(directory, offset);
    directory += part.name;
  }
  // The central directory starts here. The end record stores this offset so a reader can find the
  // directory from the end of the file.
  const auto at = static_cast<uint32_t>(out.size());
  out += directory;
  // The end record has a signature and two zero disk numbers (one Put32), then the entry count for
  // this disk and in total, the directory size and offset, and an empty comment: 22 bytes in all.
  Put32(out, 0x06054B50);
  Put32(out, 0);
  Put16(out, static_cast<uint32_t>(parts.size()));
  Put16(out, static_cast<uint32_t>(parts.size()));
  Put32(out, static_cast<uint32_t>(directory.size()));
  Put32(out, at);
  Put16(out, 0);
  return out;
}

// Every XML part of the fixtures begins with this declaration.
const char kXml[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
const char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// Excel: shared strings (one in rich text runs with a reading aid), a
// number, a text with its leading 0, an empty cell in the middle; the sheet
// "Kurzwahl" second in the workbook.
std::vector<Part> ExcelParts() {
  // "Kurzwahl" is the second sheet, linked through rId2, so the reader has to pick it by name
  // rather than by position.
  const std::string workbook =
      std::string(kXml) + "<workbook xmlns=\"" + kMain +
      "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
      "<bookViews><workbookView xWindow=\"0\"/></bookViews><sheets><sheet name=\"Tabelle1\" sheetId=\"1\" r:id=\"rId1\"/>"
      "<sheet name=\"Kurzwahl\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>";
  // The Ids are out of order. One sheet target is relative to xl/ and the other is absolute from
  // the package root. The theme target names a part that is not in the package. The reader has to
  // look each Id up and resolve both kinds of target.
  const std::string relations =
      std::string(kXml) +
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\" "
      "Target=\"theme/theme1.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
      "Target=\"worksheets/sheet2.xml\"/>"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
      "Target=\"/xl/worksheets/sheet1.xml\"/>"
      "<Relationship Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
  // Six strings, with indexes 0 to 5. Index 4 is two rich-text runs plus a phonetic run, and only
  // the runs are expected back. Index 5 holds an _x000A_ escape that is expected back as a
  // newline.
  const std::string strings =
      std::string(kXml) + "<sst xmlns=\"" + kMain + "\" count=\"6\" uniqueCount=\"6\">"
      "<si><t>Kurzwahl</t></si><si><t>Rufnummer</t></si><si><t>Name</t></si>"
      "<si><t>0711 4711-20</t></si>"
      "<si><r><rPr><b/></rPr><t>M\xC3\xBCller</t></r><r><t xml:space=\"preserve\">, J\xC3\xB6rg &amp; Co</t></r>"
      "<rPh sb=\"0\" eb=\"1\"><t>\xE3\x83\x9F</t></rPh></si>"
      "<si><t>Zeile_x000A_zwei</t></si></sst>";
  // Row 3 is missing, and B4 has a style but no value. C5 is a formula with a cached string
  // result, and B6 holds a number in exponent form. The dimension says C4 even though rows go on
  // to 6, and the expected rows include 5 and 6.
  const std::string sheet2 =
      std::string(kXml) + "<worksheet xmlns=\"" + kMain + "\"><dimension ref=\"A1:C4\"/><sheetData>"
      "<row r=\"1\" spans=\"1:3\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
      "<c r=\"C1\" t=\"s\"><v>2</v></c></row>"
      "<row r=\"2\"><c r=\"A2\"><v>107</v></c><c r=\"B2\" t=\"s\"><v>3</v></c><c r=\"C2\" t=\"s\"><v>4</v></c></row>"
      "<row r=\"4\"><c r=\"A4\" s=\"1\"><v>108</v></c><c r=\"B4\" s=\"1\"/>"
      "<c r=\"C4\" t=\"s\"><v>5</v></c></row>"
      "<row r=\"5\"><c r=\"A5\"><v>109</v></c><c r=\"B5\"><v>4971147112</v></c>"
      "<c r=\"C5\" t=\"str\"><f>\"Ha\"&amp;\"nd\"</f><v>Hand</v></c></row>"
      "<row r=\"6\"><c r=\"A6\"><v>110</v></c><c r=\"B6\"><v>4.9711471120123E+16</v></c>"
      "<c r=\"C6\" t=\"inlineStr\"><is><t>Inline</t></is></c></row>"
      "</sheetData></worksheet>";
  const std::string sheet1 = std::string(kXml) + "<worksheet xmlns=\"" + kMain +
                             "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>anderes Blatt</t></is>"
                             "</c></row></sheetData></worksheet>";
  // sheet1 comes before sheet2 in the zip, so the package order is not the workbook's sheet order.
  return {{"[Content_Types].xml", std::string(kXml) + "<Types/>"},
          {"_rels/.rels", std::string(kXml) + "<Relationships/>"},
          {"xl/workbook.xml", workbook},
          {"xl/_rels/workbook.xml.rels", relations},
          {"xl/worksheets/sheet1.xml", sheet1},
          {"xl/worksheets/sheet2.xml", sheet2},
          {"xl/sharedStrings.xml", strings}};
}

using Rows = std::vector<WorkbookRow>;
// Rows keep their sheet numbers, so 3 is skipped. B4 gives "" to hold its column. The 17-digit B6
// value stays as written. The phonetic text is dropped, and &amp; becomes &.
const Rows kExcelRows = {
    {1, {"Kurzwahl", "Rufnummer", "Name"}},
    {2, {"107", "0711 4711-20", "M\xC3\xBCller, J\xC3\xB6rg & Co"}},
    {4, {"108", "", "Zeile\nzwei"}},
    {5, {"109", "4971147112", "Hand"}},
    {6, {"110", "4.9711471120123E+16", "Inline"}},
};

// LibreOffice's own format: repeated empty cells and rows, blanks as
// <text:s/>, a comment in a cell, a figure with its display; the first
// table read, a second one passed over.
std::string OdsContent() {
  // The header row still counts as row 1. The empty cell repeated 1021 times adds no cells. The
  // two empty repeated rows move the next filled row to 5. <text:s/> is one blank and text:c="2"
  // is two. Two paragraphs are joined with a newline. The annotation is left out, but span text is
  // kept. The final run of 1048570 empty rows yields nothing.
  return std::string(kXml) +
         "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.3\">"
         "<office:body><office:spreadsheet>"
         "<table:table table:name=\"Kontakte\" table:style-name=\"ta1\">"
         "<table:table-column table:number-columns-repeated=\"3\"/>"
         "<table:table-header-rows><table:table-row><table:table-cell office:value-type=\"string\">"
         "<text:p>Kurzwahl</text:p></table:table-cell><table:table-cell office:value-type=\"string\">"
         "<text:p>Rufnummer</text:p></table:table-cell><table:table-cell office:value-type=\"string\">"
         "<text:p>Name</text:p></table:table-cell></table:table-row></table:table-header-rows>"
         "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"107\">"
         "<text:p>107</text:p></table:table-cell><table:table-cell office:value-type=\"string\">"
         "<text:p>0711<text:s/>4711-99</text:p></table:table-cell>"
         "<table:table-cell office:value-type=\"string\"><office:annotation><text:p>Notiz</text:p>"
         "</office:annotation><text:p>M\xC3\xBCller, <text:span>J\xC3\xB6rg</text:span></text:p>"
         "</table:table-cell><table:table-cell table:number-columns-repeated=\"1021\"/></table:table-row>"
         "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell table:number-columns-repeated=\"1024\"/>"
         "</table:table-row>"
         "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"108\"><text:p>108</text:p>"
         "</table:table-cell><table:table-cell/><table:table-cell office:value-type=\"string\">"
         "<text:p>Zwei</text:p><text:p>Zeilen<text:s text:c=\"2\"/>&amp; mehr</text:p></table:table-cell>"
         "</table:table-row>"
         "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"109\"><text:p>109</text:p>"
         "</table:table-cell><table:table-cell office:value-type=\"float\" office:value=\"4971147112\">"
         "<text:p>4971147112</text:p></table:table-cell><table:table-cell office:value-type=\"string\">"
         "<text:p>Figur</text:p></table:table-cell></table:table-row>"
         "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell "
         "table:number-columns-repeated=\"1024\"/></table:table-row>"
         "</table:table>"
         "<table:table table:name=\"Tabelle2\"><table:table-row><table:table-cell office:value-type=\"string\">"
         "<text:p>anderes Blatt</text:p></table:table-cell></table:table-row></table:table>"
         "</office:spreadsheet></office:body></office:document-content>";
}

std::vector<Part> OdsParts() {
  // The mimetype part is stored (the third field is the method), not deflated, and it comes first
  // in the package.
  return {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", 0},
          {"content.xml", OdsContent()},
          {"META-INF/manifest.xml", std::string(kXml) + "<manifest:manifest/>"}};
}

const Rows kOdsRows = {
    {1, {"Kurzwahl", "Rufnummer", "Name"}},
    {2, {"107", "0711 4711-99", "M\xC3\xBCller, J\xC3\xB6rg"}},
    {5, {"108", "", "Zwei\nZeilen  & mehr"}},
    {6, {"109", "4971147112", "Figur"}},
};

void CheckRows(const Workbook& book, const Rows& expected) {
  // REQUIRE stops on a fault or a wrong row count before the loop indexes rows. The faults are
  // compared as ints so a failure reports numbers.
  REQUIRE(static_cast<int>(book.fault) == static_cast<int>(WorkbookFault::None));
  REQUIRE(book.rows.size() == expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    CAPTURE(i);
    CHECK(book.rows[i].number == expected[i].number);
    CHECK(book.rows[i].cells == expected[i].cells);
  }
}

// Takes the parts by copy and changes every part with that name. A name that is not found leaves
// the copy unchanged. The lambdas in the tests capture nothing, so they convert to the function
// pointer.
std::vector<Part> With(std::vector<Part> parts, const std::string& name, void (*change)(Part&)) {
  for (Part& part : parts)
    if (part.name == name) change(part);
  return parts;
}
}  // namespace

TEST_CASE("workbook reader: the cells of the sheet as Excel and LibreOffice save it") {
  const Workbook excel = ReadWorkbook(Package(ExcelParts()));
  CheckRows(excel, kExcelRows);
  CHECK(excel.sheetName == "Kurzwahl");
  CHECK(excel.sheetCount == 2);
  CHECK(excel.kind == WorkbookKind::Xlsx);

  // Without a sheet named so, the first; without shared strings, inline ones.
  std::vector<Part> firstSheet = ExcelParts();
  // Part 2 is xl/workbook.xml. After the rename no sheet is named "Kurzwahl", so the reader falls
  // back to Tabelle1 through rId1's absolute target. That sheet has no shared strings and only an
  // inline cell.
  firstSheet[2].bytes.replace(firstSheet[2].bytes.find("Kurzwahl"), 8, "Sheet2");
  CheckRows(ReadWorkbook(Package(firstSheet)), {{1, {"anderes Blatt"}}});

  const Workbook ods = ReadWorkbook(Package(OdsParts()));
  CheckRows(ods, kOdsRows);
  CHECK(ods.sheetName == "Kontakte");
  CHECK(ods.sheetCount == 2);
  CHECK(ods.kind == WorkbookKind::Ods);

  // Our own export: stored parts, inline strings, the "_x" escape kept.
  const SheetRows own = {{"Kurzwahl", "Rufnummer", "Name"}, {"100", "0711 100", "_x0041_ A&B"}, {"101", "", "x"}};
  // The "_x0041_" text comes back literally because the writer escapes its underscore, as
  // workbook_test shows.
  CheckRows(ReadWorkbook(WorkbookBytes("Kurzwahl", own)),
            {{1, {"Kurzwahl", "Rufnummer", "Name"}}, {2, {"100", "0711 100", "_x0041_ A&B"}}, {3, {"101", "", "x"}}});
}

TEST_CASE("workbook reader: a number cell as a table shows the figure") {
  const struct {
    const char* value;
    const char* text;
  } cases[] = {
      {"107", "107"},         {"4971147112", "4971147112"}, {"4.971147112E+9", "4971147112"},
      {"107.0", "107"},       {"0.5", "0.5"},               {"-12", "-12"},
      {"1E+20", "1E+20"},     {"999999999999999", "999999999999999"},
      {"1000000000000000", "1000000000000000"},  // 16 digits: not certain, shown as held
      {"abc", "abc"},         {"", ""},
  };
  for (const auto& c : cases) {
    CAPTURE(c.value);
    // "4.971147112E+9" is expanded to 4971147112, and a trailing ".0" is dropped. Up to 15 digits
    // are written out. 1E+20, 16-digit figures, non-numbers and "" come back unchanged.
    CHECK(NumberCellText(c.value) == c.text);
  }
}

TEST_CASE("workbook reader: damaged and crafted packages are refused, each for its reason") {
  // Half the package drops the end record and the directory, so it is not recognised as a zip at
  // all.
  const auto cut = [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); };
  const struct Case {
    const char* what;
    std::string bytes;
    WorkbookFault fault;
    PackageFault packageFault;
  } cases[] = {
      {"a bad CRC", Package(With(ExcelParts(), "xl/worksheets/sheet2.xml", [](Part& p) { p.crc = 1234; })),
       WorkbookFault::Package, PackageFault::BadCrc},
      {"an entry whose data runs past the end",
       Package(With(ExcelParts(), "xl/sharedStrings.xml", [](Part& p) { p.packedSize = 1u << 20; })),
       WorkbookFault::Package, PackageFault::Truncated},
      {"a download cut short", cut(Package(ExcelParts())), WorkbookFault::Package, PackageFault::NotZip},
      {"deflated data cut short",
       Package(With(OdsParts(), "content.xml", [](Part& p) { p.cutData = 40; })),
       WorkbookFault::Package, PackageFault::Damaged},
      {"an inflate bomb that says how large it is",
       Package(With(ExcelParts(), "xl/worksheets/sheet2.xml", [](Part& p) { p.size = 200u << 20; })),
       WorkbookFault::Package, PackageFault::TooLarge},
      {"an inflate bomb that claims to be small",
       Package({{"xl/workbook.xml", std::string(8u << 20, '<'), 8, 0, std::nullopt, 100u}}),
       WorkbookFault::Package, PackageFault::Damaged},
      {"an absolute path", Package({{"/etc/passwd", "x"}, {"xl/workbook.xml", "<workbook/>"}}),
       WorkbookFault::Package, PackageFault::BadName},
      {"a drive", Package({{"C:\\x.xml", "x"}}), WorkbookFault::Package, PackageFault::BadName},
      {"a .. path", Package({{"xl/../../x.xml", "x"}}), WorkbookFault::Package, PackageFault::BadName},
      {"an encrypted part", Package(With(ExcelParts(), "xl/workbook.xml", [](Part& p) { p.flags = 1; })),
       WorkbookFault::Package, PackageFault::Encrypted},
      {"another method", Package(With(OdsParts(), "content.xml", [](Part& p) { p.method = 14; })),
       WorkbookFault::Package, PackageFault::UnknownMethod},
      {"no workbook in it", Package({{"word/document.xml", "<w/>"}}), WorkbookFault::NotSpreadsheet,
       PackageFault::None},
      {"a text document", Package({{"mimetype", "application/vnd.oasis.opendocument.text", 0}, {"content.xml", "x"}}),
       WorkbookFault::NotSpreadsheet, PackageFault::None},
      {"a sheet part missing",
       Package(With(ExcelParts(), "xl/worksheets/sheet2.xml", [](Part& p) { p.name = "xl/worksheets/other.xml"; })),
       WorkbookFault::Damaged, PackageFault::None},
      {"a shared string that is not there",
       Package(With(ExcelParts(), "xl/sharedStrings.xml", [](Part& p) { p.bytes = "<sst/>"; })),
       WorkbookFault::Damaged, PackageFault::None},
      {"no sheet", Package({{"xl/workbook.xml", "<workbook><sheets/></workbook>"}}), WorkbookFault::NoSheet,
       PackageFault::None},
  };
  // A package refusal sets WorkbookFault::Package with a PackageFault detail. Other refusals leave
  // PackageFault::None. Every refusal leaves rows empty.
  for (const Case& c : cases) {
    CAPTURE(c.what);
    const Workbook book = ReadWorkbook(c.bytes);
    CHECK(static_cast<int>(book.fault) == static_cast<int>(c.fault));
    CHECK(static_cast<int>(book.packageFault) == static_cast<int>(c.packageFault));
    CHECK(book.rows.empty());
  }
}

TEST_CASE("workbook reader: the limits on entries and cells hold however the package is made") {
  std::vector<Part> many;
  // The loop runs with <=, so it makes kMaxPackageEntries + 1 empty stored parts, one over the
  // limit.
  for (size_t i = 0; i <= kMaxPackageEntries; ++i) many.push_back({"p" + std::to_string(i), "", 0});
  CHECK(static_cast<int>(ReadWorkbook(Package(many)).packageFault) == static_cast<int>(PackageFault::TooManyEntries));

  // A cell far to the right costs every cell before it; a filled cell
  // repeated a million times as much as a million cells.
  std::vector<WorkbookRow> rows;
  // Column XFD is number 16384, so one cell there fills the 16383 empty cells before it.
  CHECK(ReadXlsxSheet("<sheetData><row r=\"1\"><c r=\"XFD1\" t=\"inlineStr\"><is><t>x</t></is></c></row></sheetData>",
                      {}, rows) == WorkbookFault::None);
  REQUIRE(rows.size() == 1);
  CHECK(rows[0].cells.size() == 16384);
  std::string wide = "<sheetData>";
  for (int r = 1; r <= 70; ++r)
    wide += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) + "\"><v>1</v></c></row>";
  // 70 rows of 16384 cells are 1,146,880 cells, which is refused where one such row is not. The
  // rows filled by the previous call are cleared.
  CHECK(ReadXlsxSheet(wide + "</sheetData>", {}, rows) == WorkbookFault::TooManyCells);
  CHECK(rows.empty());
  const std::string repeated =
      "<table:table table:name=\"T\"><table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell "
      "table:number-columns-repeated=\"16384\" office:value-type=\"string\"><text:p>x</text:p></table:table-cell>"
      "</table:table-row></table:table>";
  // 1048576 rows of 16384 filled cells must be refused by counting the repeats, and the output is
  // left empty.
  CHECK(ReadOdsTable(repeated, 0, rows) == WorkbookFault::TooManyCells);
  CHECK(rows.empty());
}
