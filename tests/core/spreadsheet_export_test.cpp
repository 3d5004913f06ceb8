// Exporting for a spreadsheet: every filled entry, as a workbook of text
// cells or, chosen in the dialog, byte for byte as CSV in UTF-8 with a byte
// order mark; the speed-dial file never touched.
#include <doctest/doctest.h>

#include <string>
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/output/spreadsheet_export.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_system.h"

namespace {
// Paths and bytes of the fake disk. kKwBytes is checked after every export to show the speed-dial
// file stays untouched.
const std::string kKw = "C:\\Daten\\Default.kw";
const std::string kCsv = "C:\\Daten\\Default.csv";
const std::string kXlsx = "C:\\Daten\\Default.xlsx";
// The type index the fake save dialog returns when CSV is chosen.
constexpr int kCsvType = static_cast<int>(ExportForm::Csv);
const std::string kKwBytes = "100;0711 1;M\xFCller\r\n";

// Each test gets fresh fakes, a folder and file name for SuggestedExportPath to combine, and slots
// 0-4 plus the spare slot. Only four entries reach kExpected: slot 1 has only an index and is left
// out, and the spare slot does not appear either.
struct ExportFixture {
  ProgramState state;
  ExportFixture() {
    ResetFakeWindow();
    ResetFakeSystem();
    ResetFakeDialogs();
    state.speedDialFolder = "C:\\Daten\\";
    state.speedDialFileName = "Default.kw";
    state.table.slots[0] = {"100", "0711 1", "M\xFCller \x80 \x84" "B\xFCro\x93"};
    state.table.slots[1] = {"101", "", ""};
    state.table.slots[2] = {"1102", "**21", "Fest; gepinnt"};
    state.table.slots[3] = {"103", "", "Nur \"Name\""};
    state.table.slots[4] = {"104", "0711 4", ""};
    state.table.slots[kSpareSlot] = {"", "0711 200", "Ersatz"};
    TheFakeSystem().files[kKw] = kKwBytes;
    // The window's input fields are cleared, so no pending typing changes the table during an
    // export; the last test sets them on purpose.
    FakeWindowRows({{"100", "", ""}});
    for (int id : {kIndexField, kNumberField, kNameField}) TheFakeWindow().fields[id] = "";
  }
};

// Starts with the byte order mark and a header line, with CR LF after every line. Fields holding
// ";" or '"' are quoted, and inner quotes are doubled: Nur "Name" becomes "Nur ""Name""".
const std::string kExpected =
    "\xEF\xBB\xBF" "Kurzwahl;Rufnummer;Name\r\n"
    "100;0711 1;M\xC3\xBCller \xE2\x82\xAC \xE2\x80\x9E" "B\xC3\xBCro\xE2\x80\x9C\r\n"
    "1102;**21;\"Fest; gepinnt\"\r\n"
    "103;;\"Nur \"\"Name\"\"\"\r\n"
    "104;0711 4;\r\n";
}  // namespace

TEST_CASE("export: every filled entry, quoted where needed, in UTF-8 with a byte order mark") {
  ExportFixture f;
  CHECK(ExportBytes(f.state.table) == kExpected);
  // An empty table still gives the mark and the header.
  CHECK(ExportBytes(DialTable{}) == "\xEF\xBB\xBF" "Kurzwahl;Rufnummer;Name\r\n");
}

TEST_CASE("export: a field a spreadsheet would take for a formula starts with a blank in the CSV") {
  ExportFixture f;
  const struct {
    std::string number, name, line;
  } cases[] = {
      {"0711 1", "=HYPERLINK(\"x\")", "100;0711 1;\" =HYPERLINK(\"\"x\"\")\""},
      {"+49 711/123-45", "+49 Zentrale", "100; +49 711/123-45; +49 Zentrale"},
      {"-12", "- frei -", "100; -12; - frei -"},
      {"0711-1", "@SUMME(1)", "100;0711-1; @SUMME(1)"},
      {"0711 1", "M\xFCller=Maier", "100;0711 1;M\xFCller=Maier"},
      {"0711 1", " =schon mit Blank", "100;0711 1; =schon mit Blank"},
  };
  for (const auto& c : cases) {
    CAPTURE(c.name);
    DialTable table;
    table.slots[0] = {"100", c.number, c.name};
    // Size 2 means the header plus the one entry.
    REQUIRE(ExportLines(table).size() == 2);
    CHECK(ExportLines(table)[1] == c.line);
    // The workbook keeps both as they are: a text cell is never a formula.
    CHECK(ExportRows(table)[1] == std::vector<std::string>{"100", c.number, c.name});
  }
}

TEST_CASE("export: the save dialog suggests the speed-dial file's name as .xlsx in its folder") {
  ExportFixture f;
  // Only the last ending is replaced: "Filiale.Nord.kw" becomes "Filiale.Nord.xlsx". A name
  // without an ending just gets ".xlsx".
  CHECK(SuggestedExportPath(f.state) == kXlsx);
  f.state.speedDialFileName = "Filiale.Nord.kw";
  CHECK(SuggestedExportPath(f.state) == "C:\\Daten\\Filiale.Nord.xlsx");
  f.state.speedDialFileName = "ohne";
  CHECK(SuggestedExportPath(f.state) == "C:\\Daten\\ohne.xlsx");
}

TEST_CASE("export: the file's ending follows the type chosen in the dialog") {
  const struct {
    std::string path;
    ExportForm form;
    std::string expected;
  } cases[] = {
      {"C:\\a\\Liste.xlsx", ExportForm::Workbook, "C:\\a\\Liste.xlsx"},
      {"C:\\a\\Liste.XLSX", ExportForm::Workbook, "C:\\a\\Liste.XLSX"},
      {"C:\\a\\Liste.csv", ExportForm::Csv, "C:\\a\\Liste.csv"},
      {"C:\\a\\Liste.xlsx", ExportForm::Csv, "C:\\a\\Liste.csv"},
      {"C:\\a\\Liste.Csv", ExportForm::Workbook, "C:\\a\\Liste.xlsx"},
      {"C:\\a\\Liste.txt", ExportForm::Csv, "C:\\a\\Liste.txt.csv"},
      {"C:\\a\\Liste", ExportForm::Workbook, "C:\\a\\Liste.xlsx"},
      {"C:\\a.csv\\Liste", ExportForm::Csv, "C:\\a.csv\\Liste.csv"},
  };
  for (const auto& c : cases) {
    CAPTURE(c.path);
    CHECK(PathForForm(c.path, c.form) == c.expected);
  }
}

TEST_CASE("export: Ctrl+E offers the workbook first and writes it; CSV when that type is chosen") {
  ExportFixture f;
  // saveAnswers queues the path the fake dialog returns. No type is queued, so the first type in
  // the pattern, the workbook, is used.
  TheFakeDialogs().saveAnswers.push_back(kXlsx);
  RunCommand(f.state, kKeyExport);
  REQUIRE(TheFakeDialogs().saveCalls.size() == 1);
  CHECK(TheFakeDialogs().saveCalls[0].defaultName == kXlsx);
  CHECK(TheFakeDialogs().saveCalls[0].pattern ==
        "Excel-Arbeitsmappe (*.xlsx)|*.xlsx|CSV-Datei (*.csv)|*.csv|vCard (*.vcf)|*.vcf|"
        "Telefonbuch f\xFCr den Router (*.xml)|*.xml");
  CHECK(TheFakeDialogs().saveCalls[0].patternPosition == 0);
  CHECK(TheFakeDialogs().saveExtensions[0] == "xlsx");
  CHECK(TheFakeSystem().files[kXlsx] == WorkbookExportBytes(f.state.table));
  // The workbook holds one sheet with the same rows ExportRows gives, the header among them.
  CHECK(WorkbookExportBytes(f.state.table) == WorkbookBytes("Kurzwahl", ExportRows(f.state.table)));
  CHECK(TheFakeSystem().files[kKw] == kKwBytes);
  CHECK(FakeTemporaryFiles().empty());
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  // The count covers the four filled entries, not all 200 slots.
  CHECK(TheFakeDialogs().messages[0].text == "4 Eintr\xE4ge in C:\\Daten\\Default.xlsx gespeichert.");

  // doctest reruns the test case from the top for each SUBCASE, so the workbook export above has
  // already written kXlsx. The CSV goes to the .csv path that PathForForm derives.
  SUBCASE("CSV chosen with the suggested name left as it was: the CSV under its own ending") {
    ResetFakeDialogs();
    TheFakeDialogs().saveAnswers.push_back(kXlsx);
    TheFakeDialogs().saveTypes.push_back(kCsvType);
    RunCommand(f.state, kKeyExport);
    CHECK(TheFakeSystem().files[kCsv] == kExpected);
    CHECK(TheFakeSystem().files[kXlsx] == WorkbookExportBytes(f.state.table));
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    CHECK(TheFakeDialogs().messages[0].text == "4 Eintr\xE4ge in C:\\Daten\\Default.csv gespeichert.");
  }
  // The dialog confirmed the .xlsx name, not the changed .csv name, so the command asks about the
  // existing file itself. No keeps "alt" and shows only the question; Yes writes the CSV and then
  // reports success.
  SUBCASE("a file under the changed name, which the dialog did not ask about, is replaced only on Yes") {
    TheFakeSystem().files[kCsv] = "alt";
    for (int answer : {kIdNo, kIdYes}) {
      CAPTURE(answer);
      ResetFakeDialogs();
      TheFakeDialogs().saveAnswers.push_back(kXlsx);
      TheFakeDialogs().saveTypes.push_back(kCsvType);
      TheFakeDialogs().answers.push_back(answer);
      RunCommand(f.state, kKeyExport);
      REQUIRE_FALSE(TheFakeDialogs().messages.empty());
      CHECK(TheFakeDialogs().messages[0].text ==
            "Die Datei C:\\Daten\\Default.csv ist schon vorhanden.\r\nSoll sie ersetzt werden?");
      CHECK(TheFakeDialogs().messages[0].style == (kMbYesNo | kMbIconWarning | 0x100));
      CHECK(TheFakeSystem().files[kCsv] == (answer == kIdYes ? kExpected : "alt"));
      CHECK(TheFakeDialogs().messages.size() == (answer == kIdYes ? 2u : 1u));
    }
  }
}

TEST_CASE("export: Ctrl+E writes the chosen CSV file and says so; the speed-dial file stays as it was") {
  ExportFixture f;
  TheFakeDialogs().saveAnswers.push_back(kCsv);
  TheFakeDialogs().saveTypes.push_back(kCsvType);
  RunCommand(f.state, kKeyExport);
  REQUIRE(TheFakeDialogs().saveCalls.size() == 1);
  CHECK(TheFakeSystem().files[kCsv] == kExpected);
  CHECK(TheFakeSystem().files[kKw] == kKwBytes);
  CHECK(FakeTemporaryFiles().empty());
  // Exporting does not mark the table as changed.
  CHECK_FALSE(f.state.modified);
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  CHECK(TheFakeDialogs().messages[0].text == "4 Eintr\xE4ge in C:\\Daten\\Default.csv gespeichert.");
  CHECK(TheFakeDialogs().messages[0].style == kMbIconInformation);

  SUBCASE("an existing file is replaced whole") {
    // A longer old file must not leave its tail behind the 4-line export.
    TheFakeSystem().files[kCsv] = std::string(10000, 'x');
    TheFakeDialogs().saveAnswers.push_back(kCsv);
    TheFakeDialogs().saveTypes.push_back(kCsvType);
    RunCommand(f.state, kKeyExport);
    CHECK(TheFakeSystem().files[kCsv] == kExpected);
  }
}

TEST_CASE("export: cancelled or failed, nothing is left behind and a failure is told") {
  ExportFixture f;
  SUBCASE("cancelled") {
    // With no answer queued the fake dialog cancels, so neither files nor messages may change.
    const auto files = TheFakeSystem().files;
    RunCommand(f.state, kKeyExport);
    CHECK(TheFakeSystem().files == files);
    CHECK(TheFakeDialogs().messages.empty());
  }
  SUBCASE("the file cannot be replaced, also on a retry") {
    TheFakeSystem().files[kCsv] = "alt";
    TheFakeSystem().unwritable.insert(kCsv);
    // Running twice shows a failed attempt leaves nothing, such as a temporary file, that changes
    // the next try.
    for (int attempt = 0; attempt < 2; ++attempt) {
      CAPTURE(attempt);
      ResetFakeDialogs();
      TheFakeDialogs().saveAnswers.push_back(kCsv);
      TheFakeDialogs().saveTypes.push_back(kCsvType);
      RunCommand(f.state, kKeyExport);
      CHECK(TheFakeSystem().files[kCsv] == "alt");
      CHECK(TheFakeSystem().files[kKw] == kKwBytes);
      CHECK(FakeTemporaryFiles().empty());
      REQUIRE(TheFakeDialogs().messages.size() == 1);
      CHECK(TheFakeDialogs().messages[0].text ==
            "Kann die Datei C:\\Daten\\Default.csv nicht schreiben. Die Kurzwahldatei ist unver\xE4ndert.");
      CHECK(TheFakeDialogs().messages[0].style == kMbIconError);
    }
    // Once the path is writable again, the same export succeeds.
    TheFakeSystem().unwritable.clear();
    ResetFakeDialogs();
    TheFakeDialogs().saveAnswers.push_back(kCsv);
    TheFakeDialogs().saveTypes.push_back(kCsvType);
    RunCommand(f.state, kKeyExport);
    CHECK(TheFakeSystem().files[kCsv] == kExpected);
  }
  SUBCASE("the speed-dial file itself is refused, however it is written") {
    // The check against the speed-dial file ignores case and treats "/" and "\" alike.
    for (const char* path : {"C:\\Daten\\Default.kw", "c:/daten/DEFAULT.KW"}) {
      CAPTURE(path);
      ResetFakeDialogs();
      TheFakeDialogs().saveAnswers.push_back(path);
      RunCommand(f.state, kKeyExport);
      CHECK(TheFakeSystem().files[kKw] == kKwBytes);
      REQUIRE(TheFakeDialogs().messages.size() == 1);
      CHECK(TheFakeDialogs().messages[0].text.find("nicht unter dem Namen der Kurzwahldatei") != std::string::npos);
      CHECK(TheFakeDialogs().messages[0].style == kMbIconError);
    }
  }
  SUBCASE("also with its umlauts and accents in another case, as Windows reads the name") {
    f.state.speedDialFolder = "C:\\B\xFCro\\";
    f.state.speedDialFileName = "\xC4rzte \xC9" "cole.kw";
    TheFakeSystem().files["C:\\B\xFCro\\\xC4rzte \xC9" "cole.kw"] = kKwBytes;
    // Upper and lower case forms of non-ASCII letters also count as the same name. No file appears
    // under the typed spelling.
    TheFakeDialogs().saveAnswers.push_back("c:/B\xDCRO/\xE4rzte \xE9" "COLE.KW");
    RunCommand(f.state, kKeyExport);
    CHECK(TheFakeSystem().files["C:\\B\xFCro\\\xC4rzte \xC9" "cole.kw"] == kKwBytes);
    CHECK(TheFakeSystem().files.count("c:/B\xDCRO/\xE4rzte \xE9" "COLE.KW") == 0);
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    CHECK(TheFakeDialogs().messages[0].text.find("nicht unter dem Namen der Kurzwahldatei") != std::string::npos);
  }
  SUBCASE("the disk fills up while writing") {
    // kExpected is longer than 40 bytes, so the write cannot finish. Neither a partial file nor a
    // temporary file may remain.
    TheFakeSystem().writeLimit = 40;
    TheFakeDialogs().saveAnswers.push_back(kCsv);
    TheFakeDialogs().saveTypes.push_back(kCsvType);
    RunCommand(f.state, kKeyExport);
    CHECK(TheFakeSystem().files.count(kCsv) == 0);
    CHECK(FakeTemporaryFiles().empty());
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    CHECK(TheFakeDialogs().messages[0].style == kMbIconError);
  }
}

TEST_CASE("export: typing not yet taken over is exported as taken over") {
  ExportFixture f;
  // With row 0 selected and slot 0 current, the typed number and name are taken into slot 0 before
  // the bytes are built.
  TheFakeWindow().selectedRow = 0;
  f.state.currentSlot = 0;
  TheFakeWindow().fields[kNumberField] = "0711 9";
  TheFakeWindow().fields[kNameField] = "Neu";
  TheFakeDialogs().saveAnswers.push_back(kCsv);
  TheFakeDialogs().saveTypes.push_back(kCsvType);
  RunCommand(f.state, kKeyExport);
  // Framed by CR LF on both sides, so the whole line must match, not just part of it.
  CHECK(TheFakeSystem().files[kCsv].find("\r\n100;0711 9;Neu\r\n") != std::string::npos);
}
