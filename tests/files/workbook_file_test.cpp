// The exported workbook as other programs' zip readers see it: Python's
// zipfile and, where installed, unzip list the six parts and find every
// CRC right; an XML parser reads each cell of the sheet as text.
#include <doctest/doctest.h>

#include <cstdio>
#include <string>
#include "directory/output/spreadsheet_export.h"
#include "tests/files/scratch_folder.h"

#ifndef _WIN32
namespace {
// The command's output and whether it ended with status 0.
bool Run(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  return pclose(pipe) == 0;
}

const char kParts[] =
    "[Content_Types].xml _rels/.rels xl/workbook.xml xl/_rels/workbook.xml.rels "
    "xl/worksheets/sheet1.xml xl/styles.xml";

// Every cell of sheet1 as "ref type text", one a line.
const char kReadCells[] = R"(
import sys, zipfile, xml.etree.ElementTree as ET
ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
z = zipfile.ZipFile(sys.argv[1])
out = sys.stdout.buffer
out.write((" ".join(z.namelist()) + "\n").encode())
for part in z.namelist():
    if part.endswith(".xml") or part.endswith(".rels"):
        ET.fromstring(z.read(part))
sheet = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
for c in sheet.iter("{%s}c" % ns["m"]):
    t = "".join(x.text or "" for x in c.iter("{%s}t" % ns["m"]))
    out.write(("%s %s %s\n" % (c.get("r"), c.get("t"), t)).encode("utf-8"))
)";
}  // namespace

TEST_CASE("workbook file: zip readers list its parts with right CRCs, and its cells read back as text") {
  ScratchFolder scratch;
  DialTable table;
  table.slots[0] = {"100", "07111234567", "M\xFCller, J\xF6rg"};
  table.slots[1] = {"101", "+4930123456789", "=SUMME(A1) & <x>"};
  table.slots[2] = {"102", "12345678901234567890", "\x80uro\x01"};
  table.slots[199] = {"1299", "112", "Notruf"};
  const std::string path = (scratch.folder / "Kurzwahl.xlsx").string();
  WriteBytes(path, WorkbookExportBytes(table));

  std::string output;
  REQUIRE_MESSAGE(Run("python3 -m zipfile -t '" + path + "'", output), output);
  const std::string script = (scratch.folder / "cells.py").string();
  WriteBytes(script, kReadCells);
  REQUIRE_MESSAGE(Run("python3 '" + script + "' '" + path + "'", output), output);
  CHECK(output ==
        std::string(kParts) + "\n"
        "A1 inlineStr Kurzwahl\nB1 inlineStr Rufnummer\nC1 inlineStr Name\n"
        "A2 inlineStr 100\nB2 inlineStr 07111234567\nC2 inlineStr M\xC3\xBCller, J\xC3\xB6rg\n"
        "A3 inlineStr 101\nB3 inlineStr +4930123456789\nC3 inlineStr =SUMME(A1) & <x>\n"
        "A4 inlineStr 102\nB4 inlineStr 12345678901234567890\nC4 inlineStr \xE2\x82\xACuro_x0001_\n"
        "A5 inlineStr 1299\nB5 inlineStr 112\nC5 inlineStr Notruf\n");
  if (Run("command -v unzip", output)) {
    REQUIRE_MESSAGE(Run("unzip -tq '" + path + "'", output), output);
    REQUIRE(Run("unzip -Z1 '" + path + "' | tr '\\n' ' '", output));
    CHECK(output == std::string(kParts) + " ");
  }
}
#endif
