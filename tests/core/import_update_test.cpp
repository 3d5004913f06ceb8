// A table carrying the directory's codes updates it: each row judged against
// the entry at its code, the entries it lacks listed and kept, and what is
// taken going in as one undo step.
#include <doctest/doctest.h>

#include <string>
#include <vector>
#include "directory/commands/commands.h"
#include "directory/contacts/contact_import.h"
#include "directory/contacts/import_texts.h"
#include "directory/editing/editing.h"
#include "directory/editing/undo.h"
#include "tests/core/editing_fixture.h"
#include "tests/core/import_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_dialogs_import.h"
#include "tests/fakes/fake_system.h"

namespace {
using V = ContactVerdict;
const std::string kCsv = "C:\\Daten\\Kurzwahl.csv";

// The sheet after a user's edits: sorted by name, rows 108 and 109 deleted.
const std::string kEdited =
    "Kurzwahl;Rufnummer;Name\r\n"
    "100;0711 100;Zentrale\r\n"
    "101;0711 101;Neu\r\n"
    "107;0711 4711-99;M\xFCller\r\n"
    "104;0711 104;Neuer Name\r\n"
    "1102;0711 999;Pforte\r\n"
    "103;0711 333;Statt Polizei\r\n"
    "150;0711 150;Gibt es nicht\r\n"
    "105;0711 105;Empfang\r\n"
    "105;0711 555;Doppelt\r\n";

struct Expected {
  int64_t line;
  V verdict;
  int slot;
  std::vector<std::string> result;
};
}  // namespace

TEST_CASE("import update: each row against the entry at its code, and the entries the table lacks") {
  UpdateFixture f;
  const ImportPreview preview = BuildImportPreview(f.state.table, 10, kEdited, kCsv);
  REQUIRE(preview.failure == "");
  CHECK(preview.update);
  const std::vector<Expected> expected = {
      {2, V::Unchanged, 0, {"unver\xE4ndert"}},
      {3, V::Taken, 1, {"neu"}},
      {4, V::Changes, 7, {"\xE4ndert 107: 0711 4711-20", "0711 4711-99"}},
      {5, V::Changes, 4, {"\xE4ndert 104: Alt", "Neuer Name"}},
      {6, V::Changes, 2, {"\xE4ndert 1102: 0711 102", "0711 999"}},
      {7, V::Changes, 3, {"\xE4ndert 103: 110, Polizei", "0711 333, Statt Polizei"}},
      {8, V::NoSuchEntry, -1, {"Kurzwahl \x84" "150\x93 gibt es nicht"}},
      {9, V::Unchanged, 5, {"unver\xE4ndert"}},
      {10, V::CodeTwice, 5, {"gleiche Kurzwahl wie Zeile 9"}},
      {0, V::NotInTable, 8, {"nicht in der Tabelle: bleibt"}},
      {0, V::NotInTable, 9, {"nicht in der Tabelle: bleibt"}},
  };
  REQUIRE(preview.rows.size() == expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    CAPTURE(i);
    const ContactRow& row = preview.rows[i];
    CHECK(row.line == expected[i].line);
    CHECK(static_cast<int>(row.verdict) == static_cast<int>(expected[i].verdict));
    CHECK(row.slot == expected[i].slot);
    CHECK(VerdictPieces(f.state.table, row) == expected[i].result);
    // Ticked as placed: what is new or changes; an entry not in the table not.
    CHECK(row.ticked == (row.verdict == V::Taken || row.verdict == V::Changes));
  }
  CHECK(preview.taken == 1);
  CHECK(preview.changes == 4);
  CHECK(preview.unchanged == 2);
  CHECK(preview.notInTable == 2);
  const std::string summary = PreviewSummary(preview, kCsv);
  CHECK(summary.ends_with("1 neu, 4 \xE4ndern ihren Eintrag, 2 unver\xE4ndert; 2 werden nicht \xFC" "bernommen "
                          "(Grund in der Liste).\n2 Eintr\xE4ge sind nicht in der Tabelle und bleiben "
                          "(mit Haken: werden geleert)."));

  // One of each: the singular.
  const ImportPreview one =
      BuildImportPreview(f.state.table, 10, "Kurzwahl;Rufnummer;Name\r\n107;0711 1;M\xFCller\r\n150;1;x\r\n", kCsv);
  CHECK(PreviewSummary(one, kCsv).ends_with(
      "0 neu, 1 \xE4ndert seinen Eintrag, 0 unver\xE4ndert; 1 wird nicht \xFC" "bernommen (Grund in der Liste).\n"
      "7 Eintr\xE4ge sind nicht in der Tabelle und bleiben (mit Haken: werden geleert)."));

  // Without a Kurzwahl column: free entries, as ever; nothing is listed as missing.
  const ImportPreview plain = BuildImportPreview(f.state.table, 10, "Name;Telefon\r\nNeu;0711 1\r\n", kCsv);
  CHECK_FALSE(plain.update);
  REQUIRE(plain.rows.size() == 1);
  CHECK(plain.rows[0].verdict == V::Taken);
  CHECK(VerdictText(f.state.table, plain.rows[0]) == "wird \xFC" "bernommen");
}

TEST_CASE("import update: taken as one undo step; the emergency number only when the user says so; a tick clears") {
  const struct {
    const char* what;
    int answer;  // to the question about the emergency number
    std::vector<int> tickSlots;
  } cases[] = {{"Nein, nothing ticked", kIdNo, {}}, {"Ja, 109 ticked", kIdYes, {9}}};
  for (const auto& c : cases) {
    CAPTURE(c.what);
    UpdateFixture f;
    const DialTable before = f.state.table;
    TheFakeSystem().files[kCsv] = kEdited;
    TheFakeDialogs().openAnswers.push_back(kCsv);
    TheFakeDialogs().answers.push_back(c.answer);
    TheFakeImportDialog().tickSlots = c.tickSlots;
    RunCommand(f.state, kKeyImport);

    REQUIRE(TheFakeDialogs().messages.size() == 1);
    CHECK(TheFakeDialogs().messages[0].text.starts_with("Kurzwahl 103 enth\xE4lt den Notruf 110."));
    DialTable after = before;
    after.slots[1] = {"101", "0711 101", "Neu"};
    after.slots[7].number = "0711 4711-99";
    after.slots[4].name = "Neuer Name";
    after.slots[2].number = "0711 999";  // pinned: no question of its own, as when edited
    if (c.answer == kIdYes) after.slots[3] = {"103", "0711 333", "Statt Polizei"};
    for (int slot : c.tickSlots) after.slots[slot] = {after.slots[slot].index, "", ""};
    for (int s = 0; s < kSlotCount; ++s) {
      CAPTURE(s);
      CHECK(f.state.table.slots[s].index == after.slots[s].index);
      CHECK(f.state.table.slots[s].number == after.slots[s].number);
      CHECK(f.state.table.slots[s].name == after.slots[s].name);
    }
    CheckRowsShowSlots(f.state);
    CHECK(f.state.modified);

    RunCommand(f.state, kKeyUndo);
    for (int s = 0; s < kSlotCount; ++s) {
      CAPTURE(s);
      CHECK(f.state.table.slots[s].number == before.slots[s].number);
      CHECK(f.state.table.slots[s].name == before.slots[s].name);
    }
    CheckRowsShowSlots(f.state);
    CHECK_FALSE(f.state.modified);
    CHECK_FALSE(UndoLastChange(f.state));  // the import was one step

    RunCommand(f.state, kKeyRedo);
    for (int s = 0; s < kSlotCount; ++s) {
      CAPTURE(s);
      CHECK(f.state.table.slots[s].number == after.slots[s].number);
      CHECK(f.state.table.slots[s].name == after.slots[s].name);
    }
    CheckRowsShowSlots(f.state);
    CHECK(f.state.modified);
  }
}
