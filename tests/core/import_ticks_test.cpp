// The user steers the preview: every row that can be taken has a tick,
// set as the placement takes it; a row left out for want of free entries,
// ticked, takes the next free one or is refused with the reason; Übernehmen
// takes exactly the ticked rows.
#include <doctest/doctest.h>

#include <string>
#include "directory/commands/commands.h"
#include "directory/contacts/contact_import.h"
#include "directory/contacts/import_texts.h"
#include "directory/editing/editing.h"
#include "directory/contacts/import_preview.h"
#include "directory/editing/undo.h"
#include "tests/core/import_fixture.h"

namespace {
using V = ContactVerdict;
const std::string kCsv = "C:\\Daten\\Liste.csv";
// Two free entries (101, 106) for four contacts.
const std::string kFour = "Name;Telefon\r\nAnna;0711 1\r\nBert;0711 2\r\nCora;0711 3\r\nDirk;0711 4\r\n";
}  // namespace

TEST_CASE("import ticks: ticked as placed; a left-out row takes a freed entry, or is refused with the reason") {
  UpdateFixture f;
  ImportPreview preview = BuildImportPreview(f.state.table, 10, kFour, kCsv);
  REQUIRE(preview.rows.size() == 4);
  const V placed[] = {V::Taken, V::Taken, V::NoFreeEntry, V::NoFreeEntry};
  for (size_t i = 0; i < 4; ++i) {
    CAPTURE(i);
    CHECK(preview.rows[i].verdict == placed[i]);
    CHECK(preview.rows[i].ticked == (i < 2));
    CHECK(Tickable(preview.rows[i]));
  }
  std::string why;
  CHECK_FALSE(TickRow(f.state.table, 10, preview, 2, true, why));
  CHECK(why == "Kein freier Eintrag mehr: Alle freien Eintr\xE4ge sind an angehakte Zeilen vergeben. Bitte zuerst "
               "bei einer anderen Zeile den Haken entfernen.");
  CHECK_FALSE(preview.rows[2].ticked);
  CHECK(preview.rows[2].verdict == V::NoFreeEntry);

  CHECK(TickRow(f.state.table, 10, preview, 0, false, why));
  CHECK(preview.taken == 1);
  CHECK(preview.unticked == 1);
  CHECK(PreviewSummary(preview, kCsv).ends_with(
      "1 von 4 Kontakten kommt in einen freien Eintrag; 1 ohne Haken; 2 werden nicht \xFC" "bernommen (Grund in der "
      "Liste)."));
  CHECK(TickRow(f.state.table, 10, preview, 2, true, why));
  CHECK(preview.rows[2].verdict == V::Taken);
  CHECK(preview.rows[2].slot == 1);
  // The first row's entry went to another: ticked again, none is left for it.
  CHECK_FALSE(TickRow(f.state.table, 10, preview, 0, true, why));
  CHECK(why.starts_with("Kein freier Eintrag mehr"));

  // A row the placement refused for a reason of its own has no tick.
  const ImportPreview refused = BuildImportPreview(f.state.table, 10, "Name;Telefon\r\nOhne;\r\n", kCsv);
  REQUIRE(refused.rows.size() == 1);
  CHECK_FALSE(Tickable(refused.rows[0]));
}

TEST_CASE("import ticks: Übernehmen takes exactly the ticked rows, as one undo step") {
  UpdateFixture f;
  const DialTable before = f.state.table;
  TheFakeSystem().files[kCsv] = kFour;
  TheFakeDialogs().openAnswers.push_back(kCsv);
  TheFakeImportDialog().untickLines = {2};
  TheFakeImportDialog().tickLines = {4, 5};
  RunCommand(f.state, kKeyImport);

  CHECK(TheFakeImportDialog().refusals.size() == 1);  // Dirk: no entry left
  CHECK(f.state.table.slots[1].name == "Cora");
  CHECK(f.state.table.slots[6].name == "Bert");
  for (int s : {0, 2, 3, 4, 5, 7, 8, 9}) {
    CAPTURE(s);
    CHECK(f.state.table.slots[s].number == before.slots[s].number);
    CHECK(f.state.table.slots[s].name == before.slots[s].name);
  }
  CheckRowsShowSlots(f.state);
  RunCommand(f.state, kKeyUndo);
  CHECK(f.state.table.slots[1].name == "");
  CHECK(f.state.table.slots[6].name == "");
  CHECK_FALSE(f.state.modified);
  CHECK_FALSE(UndoLastChange(f.state));
}
