// The workbook writer: a zip that any unzip reads (checked here by walking
// its headers as a reader does), and a sheet in which every cell is text.
#include <doctest/doctest.h>

#include <cstdint>
#include <map>
#include <string>
#include "files/xlsx_workbook.h"
#include "files/zip_writer.h"

namespace {
uint32_t Read16(const std::string& bytes, size_t at) {
  // The REQUIRE stops the test before a read past the end of a damaged archive.
  REQUIRE(at + 2 <= bytes.size());
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}
uint32_t Read32(const std::string& bytes, size_t at) { return Read16(bytes, at) | Read16(bytes, at + 2) << 16; }

struct ReadEntry {
  std::string bytes;
  uint32_t crc = 0;
  uint32_t dosTime = 0, dosDate = 0;
};

// What an unzip program finds: from the end record through the central
// directory to each local header and its stored bytes, every copy of the
// sizes and CRC agreeing.
std::map<std::string, ReadEntry> Unzip(const std::string& zip) {
  std::map<std::string, ReadEntry> entries;
  // With no archive comment, the 22-byte end record is the last thing in the file.
  REQUIRE(zip.size() >= 22);
  const size_t end = zip.size() - 22;
  REQUIRE(Read32(zip, end) == 0x06054B50);
  // Offset 10 is the total entry count and offset 8 the count on this disk. They match in a
  // single-disk archive.
  const uint32_t count = Read16(zip, end + 10);
  CHECK(Read16(zip, end + 8) == count);
  size_t at = Read32(zip, end + 16);
  // The directory offset (16) plus its size (12) must land exactly on the end record.
  CHECK(at + Read32(zip, end + 12) == end);
  for (uint32_t n = 0; n < count; ++n) {
    REQUIRE(Read32(zip, at) == 0x02014B50);
    CHECK(Read16(zip, at + 10) == 0);  // stored
    const uint32_t crc = Read32(zip, at + 16), size = Read32(zip, at + 20);
    // Offset 20 is the packed size and 24 the unpacked size. For stored data they are equal.
    CHECK(Read32(zip, at + 24) == size);
    const uint32_t nameLength = Read16(zip, at + 28);
    // The extra field and the comment follow the name and are only skipped.
    const uint32_t skip = Read16(zip, at + 30) + Read16(zip, at + 32);
    const std::string name = zip.substr(at + 46, nameLength);
    // Offset 42 points to the local header. The CRC at 14 and size at 18 there must match the
    // directory's copies.
    const size_t local = Read32(zip, at + 42);
    REQUIRE(Read32(zip, local) == 0x04034B50);
    CHECK(Read32(zip, local + 14) == crc);
    CHECK(Read32(zip, local + 18) == size);
    CHECK(zip.substr(local + 30, Read16(zip, local + 26)) == name);
    // The data starts after the fixed 30-byte local header, the name and the extra field.
    const size_t data = local + 30 + Read16(zip, local + 26) + Read16(zip, local + 28);
    REQUIRE(data + size <= zip.size());
    // Local header offsets 10 and 12 hold the DOS time and date.
    entries[name] = {zip.substr(data, size), crc, Read16(zip, local + 10), Read16(zip, local + 12)};
    // The next central entry follows the fixed 46 bytes, the name, the extra field and the
    // comment.
    at += 46 + nameLength + skip;
  }
  return entries;
}

// The search goes on from at + 1, so overlapping matches count: "aa" occurs twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The texts are Windows-1252 bytes. They cover a formula look-alike, a 20-digit number, a leading
// blank, markup characters, an empty number in B6 and the byte 0x80.
const SheetRows kRows = {
    {"Kurzwahl", "Rufnummer", "Name"},
    {"100", "07111234567", "M\xFCller, J\xF6rg"},
    {"101", "+4930123456789", "=SUMME(A1:A3)"},
    {"102", "12345678901234567890", " Leer vorn"},
    {"1100", "110", "Polizei & <Notruf>"},
    {"103", "", "\x80-B\xFCro"},
};
}  // namespace

TEST_CASE("zip: CRC-32 of known texts") {
  const struct {
    std::string text;
    uint32_t crc;
  } cases[] = {
      {"", 0x00000000},
      {"a", 0xE8B7BE43},
      {"123456789", 0xCBF43926},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339},
      {std::string("\0\xFF", 2), 0x6CDBFD72},
  };
  for (const auto& c : cases) {
    CAPTURE(c.text);
    CHECK(Crc32(c.text) == c.crc);
  }
}

TEST_CASE("zip: each entry comes back whole, with its CRC and the fixed time; the same entries give the same bytes") {
  const std::vector<ZipEntry> entries = {
      {"a.txt", "eins"}, {"ordner/b.xml", std::string("\0zwei\r\n\xFF", 8)}, {"leer", ""}};
  // Every entry is stored. Unzip checks method 0 and equal sizes for each one.
  const std::string zip = ZipArchive(entries);
  const auto read = Unzip(zip);
  REQUIRE(read.size() == entries.size());
  for (const ZipEntry& entry : entries) {
    CAPTURE(entry.name);
    REQUIRE(read.count(entry.name) == 1);
    CHECK(read.at(entry.name).bytes == entry.bytes);
    CHECK(read.at(entry.name).crc == Crc32(entry.bytes));
    CHECK(read.at(entry.name).dosTime == 0);
    CHECK(read.at(entry.name).dosDate == 0x21);  // 1980-01-01
  }
  CHECK(ZipArchive(entries) == zip);
  // No entries still gives a valid zip: an end record alone, 22 bytes.
  CHECK(Unzip(ZipArchive({})).empty());
}

TEST_CASE("workbook: the package holds the parts a spreadsheet program looks for") {
  const auto parts = Unzip(WorkbookBytes("Kurzwahl", kRows));
  for (const char* name : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                           "xl/worksheets/sheet1.xml", "xl/styles.xml"}) {
    CAPTURE(name);
    REQUIRE(parts.count(name) == 1);
    CHECK(parts.at(name).bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0) == 0);
  }
  CHECK(parts.at("xl/workbook.xml").bytes.find("<sheet name=\"Kurzwahl\" sheetId=\"1\" r:id=\"rId1\"/>") !=
        std::string::npos);
  CHECK(parts.at("xl/worksheets/sheet1.xml").bytes == WorksheetXml(kRows));
  // Building the workbook twice gives identical bytes.
  CHECK(WorkbookBytes("Kurzwahl", kRows) == WorkbookBytes("Kurzwahl", kRows));
}

TEST_CASE("workbook: a cell's text in UTF-8, markup and what XML cannot hold escaped") {
  const struct {
    std::string text, xml;
  } cases[] = {
      {"0711 123", "0711 123"},
      {"M\xFCller \xDF", "M\xC3\xBCller \xC3\x9F"},
      {"\x80 \x84" "B\xFCro\x93", "\xE2\x82\xAC \xE2\x80\x9E" "B\xC3\xBCro\xE2\x80\x9C"},
      {"A & B <C> \"D\" 'E'", "A &amp; B &lt;C&gt; \"D\" 'E'"},
      {"=SUMME(A1)", "=SUMME(A1)"},
      {"a\x01" "b\x1F\r\x7F", "a_x0001_b_x001F__x000D__x007F_"},
      {"Tab\there", "Tab\there"},
      {"_x0041_ und _x00zz_", "_x005F_x0041_ und _x00zz_"},
  };
  for (const auto& c : cases) {
    CAPTURE(c.text);
    CHECK(CellXmlText(c.text) == c.xml);
  }
}

TEST_CASE("workbook: every cell is a text cell, formulas and numbers included; widths fit the longest text") {
  // Six rows of three cells make 18. The empty B6 is not written, which leaves 17.
  const std::string sheet = WorksheetXml(kRows);
  // 17 filled cells, each an inline string; no value or formula element anywhere.
  CHECK(Count(sheet, "<c ") == 17);
  CHECK(Count(sheet, "t=\"inlineStr\"") == 17);
  CHECK(Count(sheet, "<v>") == 0);
  CHECK(Count(sheet, "<f") == 0);
  CHECK(sheet.find("<c r=\"B2\" s=\"1\" t=\"inlineStr\"><is><t>07111234567</t></is></c>") != std::string::npos);
  CHECK(sheet.find("<c r=\"B3\" s=\"1\" t=\"inlineStr\"><is><t>+4930123456789</t></is></c>") != std::string::npos);
  CHECK(sheet.find("<c r=\"C3\" s=\"1\" t=\"inlineStr\"><is><t>=SUMME(A1:A3)</t></is></c>") != std::string::npos);
  CHECK(sheet.find("<t>12345678901234567890</t>") != std::string::npos);
  // xml:space="preserve" keeps the leading blank, which XML would otherwise let a reader drop.
  CHECK(sheet.find("<t xml:space=\"preserve\"> Leer vorn</t>") != std::string::npos);
  CHECK(sheet.find("<c r=\"A1\" s=\"2\" t=\"inlineStr\"><is><t>Kurzwahl</t></is></c>") != std::string::npos);
  CHECK(sheet.find("<c r=\"B6\"") == std::string::npos);  // an empty number: no cell
  CHECK(sheet.find("<dimension ref=\"A1:C6\"/>") != std::string::npos);
  // Columns: "Kurzwahl" (8), the 20-digit number, "Polizei & <Notruf>" (18), each with a margin of 2.
  CHECK(sheet.find("<col min=\"1\" max=\"1\" width=\"10\" style=\"1\" customWidth=\"1\"/>"
                   "<col min=\"2\" max=\"2\" width=\"22\" style=\"1\" customWidth=\"1\"/>"
                   "<col min=\"3\" max=\"3\" width=\"20\" style=\"1\" customWidth=\"1\"/>") != std::string::npos);
}
