// Importing contacts: a table of input files against the preview (which
// row goes into which entry, and why any row is not taken), then the
// import itself against the table, the list, the flag and undo.
#include <doctest/doctest.h>

#include <string>
#include <vector>
#include "directory/commands.h"
#include "directory/contact_import.h"
#include "directory/dialogs.h"
#include "directory/editing.h"
#include "directory/undo.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_dialogs_import.h"
#include "tests/fakes/fake_system.h"

namespace {
using V = ContactVerdict;
const std::string kCsv = "C:\\Daten\\Kontakte.csv";

// Ten rows. Free: 1, 3, 6, 9. Not free: filled (0, 5), pinned (2, and 7
// although empty), a name without number (4), no index of its own (8).
struct ImportFixture {
  ProgramState state;
  ImportFixture() {
    ResetFakeWindow();
    ResetFakeSystem();
    ResetFakeDialogs();
    ResetFakeImportDialog();
    const std::vector<DialEntry> entries = {
        {"100", "0711 100", "Zentrale"}, {"101", "", ""}, {"1102", "0711 102", "Notruf"},
        {"103", "", ""}, {"104", "", "Nur Name"}, {"105", "0711 105", "Empfang"},
        {"106", "", ""}, {"1107", "", ""}, {"", "", ""}, {"109", "", ""},
    };
    std::vector<std::array<std::string, 3>> rows;
    for (size_t s = 0; s < entries.size(); ++s) {
      state.table.slots[s] = entries[s];
      rows.push_back({entries[s].index, entries[s].number, entries[s].name});
    }
    FakeWindowRows(rows);
    for (int id : {kIndexField, kNumberField, kNameField}) TheFakeWindow().fields[id] = "";
    state.speedDialFolder = "C:\\Daten\\";
    state.speedDialFileName = "Default.kw";
    state.savedTable = state.table;  // as loaded
  }
  ImportPreview Preview(const std::string& bytes) const {
    return BuildImportPreview(state.table, 10, bytes, kCsv);
  }
};

struct Expected {
  int64_t line;
  V verdict;
  int slot;  // -1: none
  std::string number, name;
};

void CheckRows(const ImportPreview& preview, const std::vector<Expected>& expected) {
  REQUIRE(preview.failure == "");
  REQUIRE(preview.rows.size() == expected.size());
  int taken = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    CAPTURE(i);
    const ContactRow& row = preview.rows[i];
    CHECK(row.line == expected[i].line);
    CHECK(static_cast<int>(row.verdict) == static_cast<int>(expected[i].verdict));
    CHECK(row.slot == expected[i].slot);
    CHECK(row.number == expected[i].number);
    CHECK(row.name == expected[i].name);
    if (row.verdict == V::Taken) ++taken;
  }
  CHECK(preview.taken == taken);
}
}  // namespace

TEST_CASE("import preview: separators, quoting, encodings and header names") {
  struct Case {
    const char* what;
    std::string bytes;
    bool utf8, header;
    char separator;
    std::vector<Expected> rows;
  } cases[] = {
      {"a German mail program's export, UTF-8 with byte order mark",
       "\xEF\xBB\xBF" "Anrede;Vorname;Nachname;Firma;Telefon gesch\xC3\xA4" "ftlich;Mobiltelefon;E-Mail-Adresse\r\n"
       "Herr;Hans;M\xC3\xBCller;Acme;0711 1234;0170 1;h@acme.de\r\n"
       ";;;B\xC3\xA4" "ckerei Gro\xC3\x9F;;0170 2;\r\n"
       "Frau;Eva;\xC5\x90sz;;0711 5;;\r\n"
       "Herr;Karl;Klein;;;;k@x.de\r\n"
       ";Ute;;;0711 6;;\r\n",
       true, true, ';',
       {{2, V::Taken, 1, "0711 1234", "M\xFCller, Hans"},
        {3, V::Taken, 3, "0170 2", "B\xE4" "ckerei Gro\xDF"},
        {4, V::NotWindows1252, -1, "0711 5", "?sz, Eva"},
        {5, V::NoNumber, -1, "", "Klein, Karl"},
        {6, V::Taken, 6, "0711 6", "Ute"}}},
      {"an English export with commas and quotes",
       "First Name,Last Name,Company,Business Phone,Mobile Phone,Home Phone\r\n"
       "John,\"Doe, Jr.\",,+1 555 0100,,\r\n"
       ",,\"Smith & Co\",,,030 99\r\n",
       false, true, ',',
       {{2, V::Taken, 1, "+1 555 0100", "Doe, Jr., John"}, {3, V::Taken, 3, "030 99", "Smith & Co"}}},
      {"Windows-1252 without a header: name, then number",
       "M\xFCller;0711 1\r\nSch\xE4" "fer;0711 2\r\n\r\n;;\r\nOhne Nummer\r\n;0711 3\r\n",
       false, false, ';',
       {{1, V::Taken, 1, "0711 1", "M\xFCller"}, {2, V::Taken, 3, "0711 2", "Sch\xE4" "fer"},
        {5, V::NoNumber, -1, "", "Ohne Nummer"}, {6, V::NoName, -1, "0711 3", ""}}},
      {"UTF-8 without byte order mark, LF line ends, blanks around fields",
       "  J\xC3\xBCrgen  ;  0711 3 \n\xE2\x82\xAC-Stelle;0711 4\n", true, false, ';',
       {{1, V::Taken, 1, "0711 3", "J\xFCrgen"}, {2, V::Taken, 3, "0711 4", "\x80-Stelle"}}},
      {"Windows-1252 bytes that are no character", "Gut;0711 1\r\nA\x81" "B;0711 2\r\n", false, false, ';',
       {{1, V::Taken, 1, "0711 1", "Gut"}, {2, V::NotWindows1252, -1, "0711 2", "A\x81" "B"}}},
      {"separator, quotes and line breaks inside quoted fields",
       "Name;Telefon;Notiz\r\n"
       "\"Firma; Zweig\";0711 4;x\r\n"
       "\"Meier\r\nGmbH\";0711 5;\"zwei\r\nZeilen\"\r\n"  // lines 3 to 5
       "\"Sagt \"\"Hallo\"\"\";0711 6;\r\n"
       "Steuer\x01zeichen;0711 7;\r\n",
       false, true, ';',
       {{2, V::Separator, -1, "0711 4", "Firma; Zweig"},
        {3, V::Taken, 1, "0711 5", "Meier GmbH"},
        {6, V::Taken, 3, "0711 6", "Sagt \"Hallo\""},
        {7, V::ControlCharacter, -1, "0711 7", "Steuer\x01zeichen"}}},
      {"the number check: characters, and at most 20 digits here",
       "Name;Telefon\r\nKlammer;+49 (711) 1\r\nLang;012345678901234567890\r\nGenau;01234567890123456789\r\nStern;*31#\r\n",
       false, true, ';',
       {{2, V::NotDialable, 1, "+49 (711) 1", "Klammer"},
        {3, V::NotDialable, 1, "012345678901234567890", "Lang"},
        {4, V::Taken, 1, "01234567890123456789", "Genau"},
        {5, V::Taken, 3, "*31#", "Stern"}}},
      {"a Kurzwahl column: named entries first, the others in order into what is left",
       "Kurzwahl;Rufnummer;Name\r\n"
       ";0711 11;Automatisch\r\n"
       "106;0711 12;Sechs\r\n"
       "100;0711 13;Belegt\r\n"
       "1102;0711 14;Fest\r\n"
       "107;0711 15;Fest leer\r\n"
       "104;0711 16;Nur Name\r\n"
       "999;0711 17;Gibt es nicht\r\n"
       "1a;0711 18;Kein Index\r\n"
       "101;0711 19;Eins\r\n"
       "101;0711 20;Eins noch mal\r\n",
       false, true, ';',
       {{2, V::Taken, 3, "0711 11", "Automatisch"},
        {3, V::Taken, 6, "0711 12", "Sechs"},
        {4, V::EntryFilled, 0, "0711 13", "Belegt"},
        {5, V::EntryFilled, 2, "0711 14", "Fest"},
        {6, V::EntryFilled, 7, "0711 15", "Fest leer"},
        {7, V::EntryFilled, 4, "0711 16", "Nur Name"},
        {8, V::NoSuchEntry, -1, "0711 17", "Gibt es nicht"},
        {9, V::NoSuchEntry, -1, "0711 18", "Kein Index"},
        {10, V::Taken, 1, "0711 19", "Eins"},
        {11, V::EntryFilled, 1, "0711 20", "Eins noch mal"}}},
      {"numbers the directory or the file has already; no free entry left",
       "Name;Telefon\r\nSchon da;0711-100\r\nA;0711 1\r\nB;0711 2\r\nA doppelt;07111\r\nC;0711 3\r\nD;0711 4\r\nE;0711 5\r\n",
       false, true, ';',
       {{2, V::NumberPresent, 0, "0711-100", "Schon da"},
        {3, V::Taken, 1, "0711 1", "A"},
        {4, V::Taken, 3, "0711 2", "B"},
        {5, V::NumberTwice, -1, "07111", "A doppelt"},
        {6, V::Taken, 6, "0711 3", "C"},
        {7, V::Taken, 9, "0711 4", "D"},
        {8, V::NoFreeEntry, -1, "0711 5", "E"}}},
  };
  ImportFixture f;
  for (const Case& c : cases) {
    CAPTURE(c.what);
    const ImportPreview preview = f.Preview(c.bytes);
    CHECK(preview.utf8 == c.utf8);
    CHECK(preview.header == c.header);
    CHECK(preview.separator == c.separator);
    CheckRows(preview, c.rows);
  }
}

TEST_CASE("import preview: files that cannot be imported say why") {
  std::string tooManyRows;
  for (int i = 0; i <= kMaxContactRows; ++i) tooManyRows += "Name " + std::to_string(i) + ";0711 " + std::to_string(i) + "\r\n";
  const std::string longLine = "Name;Telefon\r\nA;0711 1\r\n" + std::string(1 << 20, 'x') + "\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"header without a number column", "Name;E-Mail\r\nA;a@b.de\r\n", "keine Spalte f\xFCr die Rufnummer"},
      {"header without a name column", "Telefon;E-Mail\r\n0711;a@b.de\r\n", "keine Spalte f\xFCr den Namen"},
      {"a binary file", std::string("MZ\x90\0\x03\0\0\0", 8) + "Name;0711\r\n", "Nullbytes"},
      {"UTF-16 text", std::string("\xFF\xFEN\0a\0m\0e\0", 10), "UTF-16"},
      {"nothing but empty rows", "\r\n;;\r\n ; \r\n", "keine Kontakte"},
      {"only a header", "Name;Telefon\r\n", "keine Kontakte"},
      {"more rows than are read", tooManyRows, "mehr als 5000 Zeilen"},
      {"a line of 1 MB", longLine, "Zeile 3 ist l\xE4nger als 64 KB"},
  };
  ImportFixture f;
  for (const Case& c : cases) {
    CAPTURE(c.what);
    const ImportPreview preview = f.Preview(c.bytes);
    CHECK(preview.failure.find(c.says) != std::string::npos);
    CHECK(preview.failure.find(kCsv) != std::string::npos);
    CHECK(preview.rows.empty());
    CHECK(preview.taken == 0);
  }
}

TEST_CASE("import preview: up to 100 digits for the speed-dial numbers 296 to 299") {
  DialTable table;
  for (int s = 0; s < kFileSlotCount; ++s) table.slots[s] = {std::to_string(100 + s), "x", "y"};
  table.slots[195] = {"295", "", ""};
  table.slots[196] = {"296", "", ""};
  const std::string digits30(30, '5');
  const ImportPreview preview =
      BuildImportPreview(table, kFileSlotCount, "Kurzwahl;Telefon;Name\r\n295;" + digits30 + ";A\r\n;" + digits30 + ";B\r\n", kCsv);
  REQUIRE(preview.rows.size() == 2);
  CHECK(preview.rows[0].verdict == V::NotDialable);
  CHECK(VerdictText(table, preview.rows[0]).find("bis 20 Ziffern") != std::string::npos);
  CHECK(preview.rows[1].verdict == V::NotDialable);  // the next free entry is 295 as well
  table.slots[195].name = "belegt";
  CHECK(BuildImportPreview(table, kFileSlotCount, "B;" + digits30 + "\r\n", kCsv).rows[0].slot == 196);
  CHECK(BuildImportPreview(table, kFileSlotCount, "Kurzwahl;Telefon;Name\r\n296;" + digits30 + ";A\r\n", kCsv).taken == 1);
}

TEST_CASE("import preview: the summary and every reason a user reads") {
  ImportFixture f;
  const ImportPreview preview = f.Preview("\xEF\xBB\xBFName;Telefon\r\nA;0711 1\r\n;;\r\nB;\r\n");
  CHECK(PreviewSummary(preview, kCsv) ==
        kCsv + "\nUTF-8, getrennt durch \x84;\x93, mit Kopfzeile, 1 leere Zeilen.\n"
               "1 von 2 Kontakten kommen in freie Eintr\xE4ge; 1 werden nicht \xFC" "bernommen (Grund in der Liste).");
  ContactRow row;
  row.slot = 5;
  row.otherLine = 7;
  row.wantedEntry = "999";
  const std::pair<V, const char*> texts[] = {
      {V::Taken, "wird \xFC" "bernommen"},
      {V::NoNumber, "keine Rufnummer"},
      {V::NoName, "kein Name"},
      {V::Separator, "Rufnummer oder Name enth\xE4lt \x84;\x93"},
      {V::NotWindows1252, "Zeichen au\xDF" "erhalb von Windows-1252 (als ? gezeigt)"},
      {V::ControlCharacter, "Steuerzeichen in Rufnummer oder Name"},
      {V::NotDialable, "Rufnummer nicht w\xE4hlbar (nur Ziffern, Leerzeichen, / - + * #, bis 20 Ziffern)"},
      {V::NoSuchEntry, "Kurzwahl \x84" "999\x93 gibt es nicht"},
      {V::EntryFilled, "Kurzwahl 105 ist schon belegt"},
      {V::NumberPresent, "Rufnummer steht schon unter Kurzwahl 105"},
      {V::NumberTwice, "gleiche Rufnummer wie Zeile 7"},
      {V::NoFreeEntry, "kein freier Eintrag mehr"},
  };
  for (const auto& [verdict, text] : texts) {
    row.verdict = verdict;
    CHECK(VerdictText(f.state.table, row) == text);
  }
}

TEST_CASE("import: confirmed, the rows go into the table as one change") {
  ImportFixture f;
  TheFakeSystem().files[kCsv] = "Name;Telefon\r\nM\xFCller;0711 1\r\nOhne;\r\nSchmidt;0711 2\r\n";
  const auto filesBefore = TheFakeSystem().files;
  const DialTable tableBefore = f.state.table;
  TheFakeDialogs().openAnswers.push_back(kCsv);
  RunCommand(f.state, kKeyImport);

  REQUIRE(TheFakeImportDialog().shown.size() == 1);
  CHECK(TheFakeDialogs().openCalls.at(0).defaultName == "C:\\Daten\\");
  CHECK(TheFakeDialogs().openCalls.at(0).pattern.find("*.csv;*.txt") != std::string::npos);
  CHECK(f.state.table.slots[1].number == "0711 1");
  CHECK(f.state.table.slots[1].name == "M\xFCller");
  CHECK(f.state.table.slots[3].number == "0711 2");
  CHECK(f.state.table.slots[3].name == "Schmidt");
  CHECK(f.state.modified);
  CHECK(f.state.currentSlot == 1);
  CHECK(TheFakeWindow().selectedRow == 1);
  CHECK(TheFakeWindow().shownRow == 1);
  CHECK(TheFakeWindow().fields[kNumberField] == "0711 1");
  CheckRowsShowSlots(f.state);
  CHECK(TheFakeSystem().files == filesBefore);  // nothing written until saved
  CHECK(TheFakeDialogs().messages.empty());

  RunCommand(f.state, kKeyUndo);
  for (int s = 0; s < kSlotCount; ++s) {
    CAPTURE(s);
    CHECK(f.state.table.slots[s].number == tableBefore.slots[s].number);
    CHECK(f.state.table.slots[s].name == tableBefore.slots[s].name);
  }
  CheckRowsShowSlots(f.state);
  CHECK_FALSE(f.state.modified);
  CHECK_FALSE(UndoLastChange(f.state));  // the import was one step
}

TEST_CASE("import: cancelled, refused or unreadable, nothing changes") {
  ImportFixture f;
  TheFakeSystem().files[kCsv] = "Name;Telefon\r\nA;0711 1\r\n";
  TheFakeSystem().files["C:\\Daten\\gross.csv"] = std::string(kMaxContactFileBytes + 1, 'x');
  TheFakeSystem().files["C:\\Daten\\leer.csv"] = "Name;Telefon\r\n";
  struct Case {
    const char* what;
    std::string chosen;    // empty: the open dialog is cancelled
    bool confirm;
    const char* message;   // empty: none
  } cases[] = {
      {"open dialog cancelled", "", true, ""},
      {"preview cancelled", kCsv, false, ""},
      {"missing file", "C:\\Daten\\fehlt.csv", true, "Die Datei C:\\Daten\\fehlt.csv kann nicht gelesen werden."},
      {"file above the size limit", "C:\\Daten\\gross.csv", true, "gr\xF6\xDF" "er als 8 MB"},
      {"no contacts", "C:\\Daten\\leer.csv", true, "keine Kontakte"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    ResetFakeDialogs();
    ResetFakeImportDialog();
    TheFakeImportDialog().confirm = c.confirm;
    if (!c.chosen.empty()) TheFakeDialogs().openAnswers.push_back(c.chosen);
    const Snapshot before(f.state);
    RunCommand(f.state, kKeyImport);
    before.CheckUnchanged(f.state);
    CHECK_FALSE(UndoLastChange(f.state));
    if (*c.message) {
      REQUIRE(TheFakeDialogs().messages.size() == 1);
      CHECK(TheFakeDialogs().messages[0].text.find(c.message) != std::string::npos);
      CHECK(TheFakeDialogs().messages[0].style == kMbIconError);
      CHECK(TheFakeImportDialog().shown.empty());
    } else {
      CHECK(TheFakeDialogs().messages.empty());
    }
  }
}

TEST_CASE("import: a file above the size limit is not read") {
  ResetFakeSystem();
  TheFakeSystem().files["a.csv"] = std::string(kMaxContactFileBytes, 'x');
  std::string bytes;
  CHECK(ReadContactFile("a.csv", bytes) == ContactFileRead::Read);
  CHECK(bytes.size() == static_cast<size_t>(kMaxContactFileBytes));
  TheFakeSystem().files["a.csv"] += "y";
  CHECK(ReadContactFile("a.csv", bytes) == ContactFileRead::TooLarge);
  CHECK(bytes.empty());
  TheFakeSystem().files["a.csv"] = "Name;Telefon\r\n";
  TheFakeSystem().unreadable.insert("a.csv");
  CHECK(ReadContactFile("a.csv", bytes) == ContactFileRead::Unreadable);
}

TEST_CASE("import: typing not yet taken over counts as filled, and stays one undo step of its own") {
  ImportFixture f;
  TheFakeSystem().files[kCsv] = "Name;Telefon\r\nA;0711 1\r\n";
  TheFakeWindow().selectedRow = 1;
  f.state.currentSlot = 1;
  TheFakeWindow().fields[kNumberField] = "0711 99";
  TheFakeWindow().fields[kNameField] = "Getippt";
  TheFakeDialogs().openAnswers.push_back(kCsv);
  RunCommand(f.state, kKeyImport);
  CHECK(f.state.table.slots[1].name == "Getippt");
  CHECK(f.state.table.slots[3].name == "A");
  RunCommand(f.state, kKeyUndo);
  CHECK(f.state.table.slots[1].name == "Getippt");
  CHECK(f.state.table.slots[3].name == "");
}
