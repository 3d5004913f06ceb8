// Datei > Drucken: the entries handed to the printer (110 and 112 too, the
// code as dialled), typing taken over first, and a failed, stopped or
// impossible print told, with the directory and its file left as they were.
#include <doctest/doctest.h>

#include "directory/commands/commands.h"
#include "directory/output/printing.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_dialogs_print.h"
#include "tests/fakes/fake_system.h"

namespace {
struct PrintFixture : EditFixture {
  PrintFixture() : EditFixture({"A", "*B", "~C", "", "D~"}) {
    ResetFakeDialogs();
    ResetFakeSystem();
    ResetFakePrinter();
    state.speedDialFolder = "C:\\Daten\\";
    state.speedDialFileName = "Default.kw";
    // 110 and 112 sit in slots 10 and 12, and savedTable matches the table, so the directory
    // starts unmodified.
    state.table.slots[10] = {"110", "110", "Polizei"};
    state.table.slots[12] = {"112", "112", "Feuerwehr"};
    state.savedTable = state.table;
    // The file on disk lets the failure cases check that it is left as it was.
    TheFakeSystem().files["C:\\Daten\\Default.kw"] = "100;0711 A;Name A\r\n";
  }
};
}  // namespace

TEST_CASE_FIXTURE(PrintFixture, "print: every entry with a number goes to the printer, 110 and 112 included") {
  RunCommand(state, kKeyPrintOnPaper);
  REQUIRE(TheFakePrinter().jobs.size() == 1);
  const PrintJob& job = TheFakePrinter().jobs[0];
  CHECK(job.title.fileName == "Default.kw");
  // Only the date's length is checked, not its value.
  CHECK(job.title.date.size() == 10);
  // Five rows: three from the fixture's entries, then 110 and 112, in that order.
  REQUIRE(job.rows.size() == 5);
  CHECK(job.rows[0].name == "Name A");
  CHECK(job.rows[1].code == "101");  // pinned 1101, dialled as 101
  CHECK(job.rows[1].pinned);
  CHECK(job.rows[2].number == "0711 D");
  CHECK(job.rows[3].number == "110");
  CHECK(job.rows[4].name == "Feuerwehr");
  CHECK(TheFakeDialogs().messages.empty());
  // Printing leaves the command available for another run.
  CHECK(CommandAvailable(state, kKeyPrintOnPaper));
}

TEST_CASE_FIXTURE(PrintFixture, "print: typing not yet taken over is printed as taken over, or nothing is printed") {
  state.currentSlot = 0;
  window().selectedRow = 0;
  window().fields[kNumberField] = "0711 A";
  // The name typed for slot 0 differs from the stored one and must reach the printed row without a
  // separate take-over.
  window().fields[kNameField] = "Neuer Name";
  RunCommand(state, kKeyPrintOnPaper);
  REQUIRE(TheFakePrinter().jobs.size() == 1);
  CHECK(TheFakePrinter().jobs[0].rows[0].name == "Neuer Name");

  ResetFakePrinter();
  // With the name empty the take-over fails, and then no job at all reaches the printer.
  window().fields[kNameField] = "";  // a name is missing: it cannot be taken over
  RunCommand(state, kKeyPrintOnPaper);
  CHECK(TheFakePrinter().jobs.empty());
}

TEST_CASE_FIXTURE(PrintFixture, "print: a failed, stopped or impossible print is told; a closed dialog is not") {
  const struct {
    PrintOutcome outcome;
    const char* text;
  } cases[] = {
      {PrintOutcome::DialogClosed, nullptr},
      {PrintOutcome::Failed,
       "Die Liste konnte auf PDF nicht gedruckt werden. Bitte den Drucker pr\xFC" "fen und erneut drucken."},
      {PrintOutcome::Cancelled,
       "Das Drucken auf PDF wurde abgebrochen; die Liste ist nicht vollst\xE4ndig gedruckt."},
      {PrintOutcome::NoPrinter,
       "Es ist kein Drucker eingerichtet. Bitte in Windows einen Drucker hinzuf\xFCgen "
       "(auch \x84Microsoft Print to PDF\x93 druckt in eine PDF-Datei)."},
  };
  const DialTable before = state.table;
  // Snapshots of table and files: no outcome may change them or set the modified flag.
  const auto files = TheFakeSystem().files;
  for (const auto& c : cases) {
    CAPTURE(static_cast<int>(c.outcome));
    ResetFakeDialogs();
    // The printer name PDF is what the expected texts quote.
    TheFakePrinter().answer = {c.outcome, 0, "PDF"};
    RunCommand(state, kKeyPrintOnPaper);
    if (c.text) {
      REQUIRE(TheFakeDialogs().messages.size() == 1);
      CHECK(TheFakeDialogs().messages[0].text == c.text);
      // Every outcome that is told uses the window title as its caption.
      CHECK(TheFakeDialogs().messages[0].title == kWindowTitle);
    } else {
      CHECK(TheFakeDialogs().messages.empty());
    }
    CHECK(state.table == before);
    CHECK_FALSE(state.modified);
    CHECK(TheFakeSystem().files == files);
  }
}
