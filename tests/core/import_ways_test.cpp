// Every way contacts come in: Ctrl+I's dialog (its types, and the file and
// type chosen last in the session), a contact or table file dropped on the
// window, and a workbook through the same preview.
#include <doctest/doctest.h>

#include <string>
#include "directory/commands/commands.h"
#include "directory/contacts/contact_import.h"
#include "directory/contacts/import_texts.h"
#include "directory/editing/editing.h"
#include "directory/contacts/import_ways.h"
#include "directory/editing/undo.h"
#include "files/xlsx_workbook.h"
#include "tests/core/import_fixture.h"

namespace {
// Our export after a user changed a number in Calc, as a workbook.
std::string EditedWorkbook() {
  // Three rows under a header row. The drop test below expects one row to match its slot, one to
  // change its slot and one to be new, so the summary counts 1 of each. The first column picks the
  // slot: 107 lands in slot 7 and 101 in slot 1.
  return WorkbookBytes("Kurzwahl", {{"Kurzwahl", "Rufnummer", "Name"},
                                    {"100", "0711 100", "Zentrale"},
                                    {"107", "0711 4711-99", "M\xFCller"},
                                    {"101", "0711 101", "Neu"}});
}
}  // namespace

TEST_CASE("import ways: the dialog lists contacts and tables together and keeps the last choice of the session") {
  UpdateFixture f;
  TheFakeSystem().files["D:\\Export\\Liste.csv"] = "Name;Telefon\r\nNeu;0711 1\r\n";
  // There is one queued answer, so the first open dialog returns the csv file with type position
  // 1, and later dialogs must start from that choice.
  TheFakeDialogs().openAnswers = {"D:\\Export\\Liste.csv"};
  TheFakeDialogs().openTypes = {1};  // Alle Dateien
  // The preview is declined each time, so the table stays as it was and only what each open dialog
  // was handed is checked.
  TheFakeImportDialog().confirm = false;
  RunCommand(f.state, kKeyImport);
  RunCommand(f.state, kKeyImport);  // cancelled
  RunCommand(f.state, kKeyImport);

  const auto& calls = TheFakeDialogs().openCalls;
  REQUIRE(calls.size() == 3);
  CHECK(calls[0].pattern ==
        "Kontakte und Tabellen (*.xlsx, *.ods, *.csv, *.txt, *.vcf, *.xml)|*.xlsx;*.ods;*.csv;*.txt;*.vcf;*.xml|"
        "Alle Dateien (*.*)|*.*");
  // The first dialog of the session starts in the speed-dial folder, on the combined type at
  // position 0.
  CHECK(calls[0].defaultName == "C:\\Daten\\");
  CHECK(calls[0].patternPosition == 0);
  // A cancelled dialog changes nothing of what was chosen before.
  for (size_t i : {1u, 2u}) {
    CAPTURE(i);
    // The second and third dialogs both start from the first dialog's file and its type position
    // 1.
    CHECK(calls[i].defaultName == "D:\\Export\\Liste.csv");
    CHECK(calls[i].patternPosition == 1);
  }
}

TEST_CASE("import ways: a contact or table file dropped on the window opens the preview; a .kw file opens") {
  const struct {
    const char* path;
    bool contacts;
  } cases[] = {
      {"C:\\a\\Liste.XLSX", true}, {"C:\\a\\b.ods", true},  {"C:\\a\\b.csv", true},  {"C:\\a\\b.txt", true},
      {"C:\\a\\b.vcf", true},      {"C:\\a\\b.xml", true},  {"C:\\a\\b.kw", false},  {"C:\\a\\b.pdf", false},
      {"C:\\a.csv\\b", false},     {"C:\\a\\xlsx", false},
  };
  // Going by these cases, the extension after the last dot of the file name decides, in any letter
  // case; a folder named a.csv or a file named just xlsx does not count.
  for (const auto& c : cases) {
    CAPTURE(c.path);
    CHECK(HasContactExtension(c.path) == c.contacts);
  }

  UpdateFixture f;
  // Kept so that every slot's number and name can be compared after the undo.
  const DialTable before = f.state.table;
  TheFakeSystem().files["C:\\Daten\\Kurzwahl.xlsx"] = EditedWorkbook();
  TheFakeWindow().droppedFile = "C:\\Daten\\Kurzwahl.xlsx";
  // The dropped file goes straight to the preview with no open dialog, as checked below.
  RunCommand(f.state, kDroppedContacts);
  REQUIRE(TheFakeImportDialog().shown.size() == 1);
  CHECK(TheFakeImportDialog().summaries[0].find("Excel-Arbeitsmappe (.xlsx), Blatt \x84Kurzwahl\x93, mit Kopfzeile "
                                                "des Rufdepot-Exports.\n1 neu, 1 \xE4ndert seinen Eintrag, "
                                                "1 unver\xE4ndert.\n6 Eintr\xE4ge sind nicht in der Tabelle") !=
        std::string::npos);
  CHECK(f.state.table.slots[7].number == "0711 4711-99");
  CHECK(f.state.table.slots[1].number == "0711 101");
  CHECK(TheFakeDialogs().openCalls.empty());
  // A single undo takes back both changed slots at once, and nothing is left to undo after it.
  RunCommand(f.state, kKeyUndo);
  for (int s = 0; s < kSlotCount; ++s) {
    CAPTURE(s);
    CHECK(f.state.table.slots[s].number == before.slots[s].number);
    CHECK(f.state.table.slots[s].name == before.slots[s].name);
  }
  CHECK_FALSE(UndoLastChange(f.state));
}

TEST_CASE("import ways: a workbook that cannot be read says why; nothing changes") {
  // Each case holds bytes a file named .xlsx may contain, with the reason the message must give.
  // The cut case is the first 900 bytes of the good workbook, so it begins as a workbook does.
  const struct {
    const char* what;
    std::string bytes;
    std::string says;
  } cases[] = {
      {"an old .xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(500, '\0'),
       "Sie ist eine Excel-Arbeitsmappe im alten Format (.xls) oder mit Kennwort gesch\xFCtzt. Bitte in Excel oder "
       "LibreOffice als Excel-Arbeitsmappe (.xlsx) ohne Kennwort speichern."},
      {"cut short", EditedWorkbook().substr(0, 900),
       "Sie beginnt wie ein Zip-Archiv (so sind .xlsx- und .ods-Arbeitsmappen gepackt), ist aber unvollst\xE4ndig "
       "oder besch\xE4" "digt."},
      {"an empty zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'),
       "Sie ist ein Zip-Archiv, aber keine Arbeitsmappe von Excel (.xlsx) oder LibreOffice (.ods)."},
  };
  for (const auto& c : cases) {
    CAPTURE(c.what);
    UpdateFixture f;
    const DialTable before = f.state.table;
    TheFakeSystem().files["C:\\Daten\\Kurzwahl.xlsx"] = c.bytes;
    TheFakeDialogs().openAnswers = {"C:\\Daten\\Kurzwahl.xlsx"};
    RunCommand(f.state, kKeyImport);
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    // The message is a fixed sentence naming the path, followed by the case's reason.
    CHECK(TheFakeDialogs().messages[0].text ==
          "Die Datei C:\\Daten\\Kurzwahl.xlsx kann nicht als Kontaktliste gelesen werden: " + c.says);
    // An unreadable workbook stops before the preview: no dialog, no modified flag and no undo
    // step.
    CHECK(TheFakeImportDialog().shown.empty());
    CHECK_FALSE(f.state.modified);
    CHECK_FALSE(UndoLastChange(f.state));
  }
}
