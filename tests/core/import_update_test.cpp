// A table carrying the directory's codes updates it: each row judged against
// the entry at its code, the entries it lacks listed and kept, and what is
// taken going in as one undo step.
#include <doctest/doctest.h>

#include <string>
#include <vector>
#include "directory/commands/commands.h"
#include "directory/contacts/contact_import.h"
#include "directory/contacts/import_question.h"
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
// This path is where the fake open dialog and file system place each sheet.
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
  // Sheet rows come in file order, followed by one row for each filled entry the sheet lacks.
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
  // The unknown code and the repeated code make up the two rows that are not taken.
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
  // One change and one unknown code give the singular forms. Of the nine entries not named, the
  // empty entries 101 and 106 are not listed, which leaves 10 − 1 − 2 = 7.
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

TEST_CASE("import update: a row emptied in the sheet keeps its entry unless ticked; an empty one is unchanged") {
  // Code 108 is emptied while its entry is filled. 106 is already empty. 150 has no number. 108
  // appears a second time.
  const std::string emptied = "Kurzwahl;Rufnummer;Name\r\n108;;\r\n106;;\r\n150;;\r\n108;;\r\n";
  for (const bool tick : {false, true}) {
    CAPTURE(tick);
    UpdateFixture f;
    const ImportPreview preview = BuildImportPreview(f.state.table, 10, emptied, kCsv);
    REQUIRE(preview.rows.size() >= 4);
    const std::vector<Expected> expected = {
        {2, V::NotInTable, 8, {"in der Tabelle leer: bleibt"}},
        {3, V::Unchanged, 6, {"unver\xE4ndert"}},
        {4, V::NoNumber, -1, {"keine Rufnummer"}},
        {5, V::CodeTwice, 8, {"gleiche Kurzwahl wie Zeile 2"}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
      CAPTURE(i);
      const ContactRow& row = preview.rows[i];
      CHECK(row.line == expected[i].line);
      CHECK(static_cast<int>(row.verdict) == static_cast<int>(expected[i].verdict));
      CHECK(row.slot == expected[i].slot);
      CHECK(VerdictPieces(f.state.table, row) == expected[i].result);
      CHECK_FALSE(row.ticked);
    }
    // The row shows what a tick would clear.
    CHECK(preview.rows[0].number == "0711 108");
    CHECK(preview.rows[0].name == "Lager");
    // Entry 108 is named by its emptied row, so it is not listed again.
    for (size_t i = 4; i < preview.rows.size(); ++i) CHECK(preview.rows[i].slot != 8);

    TheFakeSystem().files[kCsv] = emptied;
    TheFakeDialogs().openAnswers.push_back(kCsv);
    // Ticking slot 8 clears its number and name but keeps its index. Without a tick the table
    // stays equal and unmodified.
    if (tick) TheFakeImportDialog().tickSlots = {8};
    const DialTable before = f.state.table;
    RunCommand(f.state, kKeyImport);
    DialTable after = before;
    if (tick) after.slots[8] = {"108", "", ""};
    CHECK(f.state.table == after);
    CHECK(f.state.modified == tick);
  }
}

TEST_CASE("import update: one undo step; pinned entries and 110/112 changed or cleared only after one question") {
  // The sheet without the pinned 1102, and 103 keeping its 110 under a new name.
  const std::string withoutPinned =
      "Kurzwahl;Rufnummer;Name\r\n"
      "100;0711 100;Zentrale\r\n"
      "103;110;Polizei Revier\r\n"
      "107;0711 4711-99;M\xFC" "ller\r\n";
  // The entry of 106, pinned and empty, filled.
  const std::string fillsPinned = "Kurzwahl;Rufnummer;Name\r\n1106;0711 6;Tor\r\n";
  const std::string askedAboutChanges =
      "Die \xDC" "bernahme \xE4ndert diese Eintr\xE4ge:\r\n"
      "1102 (fest): 0711 102, Pforte \xBB 0711 999, Pforte\r\n"
      "103 (Notruf): 110, Polizei \xBB 0711 333, Statt Polizei\r\n"
      "\r\nFeste Eintr\xE4ge (1100 bis 1299) werden nie verschoben; ihr Inhalt soll nicht nebenbei ge\xE4ndert "
      "werden. Die Telefonanlage hat die Notrufnummern 110 und 112 voreingestellt; sie sollen nicht entfernt "
      "werden.\r\n\r\nTrotzdem \xFC" "bernehmen? Mit \x84Nein\x93 bleiben diese Eintr\xE4ge, wie sie sind; alles "
      "andere wird \xFC" "bernommen.";
  // The singular form: only one guarded entry is cleared, so the text names one entry and gives
  // only the reason about pinned entries.
  const std::string askedAboutClearing =
      "Die \xDC" "bernahme \xE4ndert diesen Eintrag:\r\n"
      "1102 (fest): 0711 102, Pforte \xBB wird geleert\r\n"
      "\r\nFeste Eintr\xE4ge (1100 bis 1299) werden nie verschoben; ihr Inhalt soll nicht nebenbei ge\xE4ndert "
      "werden.\r\n\r\nTrotzdem \xFC" "bernehmen? Mit \x84Nein\x93 bleibt dieser Eintrag, wie er ist; alles "
      "andere wird \xFC" "bernommen.";
  // tickSlots names entries that are not in the table and should be cleared. answer is the reply
  // to the question. question is null when nothing should be asked. after lists only the entries
  // that end up different.
  const struct {
    const char* what;
    const std::string& sheet;
    std::vector<int> tickSlots;  // entries not in the table ticked to be cleared
    int answer;
    const std::string* question;  // null: nothing to ask
    std::vector<DialEntry> after;  // the entries that change (slots 0 to 9)
  } cases[] = {
      {"changed pinned entry and 110, Nein: the rest is taken", kEdited, {9}, kIdNo, &askedAboutChanges,
       {{"101", "0711 101", "Neu"}, {"104", "0711 104", "Neuer Name"}, {"107", "0711 4711-99", "M\xFCller"},
        {"109", "", ""}}},
      {"changed pinned entry and 110, Ja: all taken", kEdited, {9}, kIdYes, &askedAboutChanges,
       {{"101", "0711 101", "Neu"}, {"1102", "0711 999", "Pforte"}, {"103", "0711 333", "Statt Polizei"},
        {"104", "0711 104", "Neuer Name"}, {"107", "0711 4711-99", "M\xFCller"}, {"109", "", ""}}},
      {"pinned entry ticked to be cleared, Nein: it stays", withoutPinned, {2, 9}, kIdNo, &askedAboutClearing,
       {{"103", "110", "Polizei Revier"}, {"107", "0711 4711-99", "M\xFCller"}, {"109", "", ""}}},
      {"pinned entry ticked to be cleared, Ja: cleared", withoutPinned, {2, 9}, kIdYes, &askedAboutClearing,
       {{"1102", "", ""}, {"103", "110", "Polizei Revier"}, {"107", "0711 4711-99", "M\xFCller"}, {"109", "", ""}}},
      {"110 keeps its number, pinned entry untouched: nothing asked", withoutPinned, {9}, kIdNo, nullptr,
       {{"103", "110", "Polizei Revier"}, {"107", "0711 4711-99", "M\xFCller"}, {"109", "", ""}}},
      {"empty pinned entry filled: nothing asked", fillsPinned, {}, kIdNo, nullptr, {{"1106", "0711 6", "Tor"}}},
  };
  for (const auto& c : cases) {
    CAPTURE(c.what);
    UpdateFixture f;
    // Slot 6 is made the pinned, empty 1106 in the table, the list cell and savedTable alike. So
    // the fixture still starts unmodified.
    f.state.table.slots[6].index = "1106";
    SetListCell(6, kIndexColumn, "1106");
    f.state.savedTable = f.state.table;
    const DialTable before = f.state.table;
    TheFakeSystem().files[kCsv] = c.sheet;
    TheFakeDialogs().openAnswers.push_back(kCsv);
    // This supplies the reply to the single question. It stays unused in the cases that ask
    // nothing.
    TheFakeDialogs().answers.push_back(c.answer);
    TheFakeImportDialog().tickSlots = c.tickSlots;
    RunCommand(f.state, kKeyImport);

    if (c.question) {
      REQUIRE(TheFakeDialogs().messages.size() == 1);
      CHECK(TheFakeDialogs().messages[0].text == *c.question);
      // Return answers "Nein", as the editing commands' questions.
      CHECK(TheFakeDialogs().messages[0].style == (kMbYesNo | kMbIconWarning | kMbDefaultSecond));
    } else {
      CHECK(TheFakeDialogs().messages.empty());
    }
    DialTable after = before;
    // Starts from the old table and puts each expected entry at the slot its index maps to.
    for (const DialEntry& entry : c.after) after.slots[SlotOfIndex(entry.index)] = entry;
    // Compares index, number and name slot by slot, so a failure names the slot. It also checks
    // that the window rows show the slots.
    const auto checkTable = [&](const DialTable& expected) {
      for (int s = 0; s < kSlotCount; ++s) {
        CAPTURE(s);
        CHECK(f.state.table.slots[s].index == expected.slots[s].index);
        CHECK(f.state.table.slots[s].number == expected.slots[s].number);
        CHECK(f.state.table.slots[s].name == expected.slots[s].name);
      }
      CheckRowsShowSlots(f.state);
    };
    checkTable(after);
    CHECK(f.state.modified);

    // One undo must bring back the whole old table. modified turns false because the restored
    // table equals savedTable.
    RunCommand(f.state, kKeyUndo);
    checkTable(before);
    CHECK_FALSE(f.state.modified);
    CHECK_FALSE(UndoLastChange(f.state));  // the import was one step

    // Redo takes the import back in as answered: no second question.
    RunCommand(f.state, kKeyRedo);
    checkTable(after);
    CHECK(f.state.modified);
    // The message count stays at what the import showed, so redo asked nothing.
    CHECK(TheFakeDialogs().messages.size() == (c.question ? 1u : 0u));
  }
}

// Pinned entries 1100 to 1124 all change. The question lists 1100 to 1119 and then one line
// counting the other five, so 1120 never appears.
TEST_CASE("import update: the question about many pinned entries names the first 20 and counts the rest") {
  DialTable table;
  std::vector<ContactRow> rows(25);
  std::vector<const ContactRow*> asked;
  for (int slot = 0; slot < 25; ++slot) {
    table.slots[slot] = {std::to_string(1100 + slot), "0711 " + std::to_string(slot), "Fest"};
    rows[slot].number = "0711 99";
    rows[slot].name = "Fest";
    rows[slot].verdict = V::Changes;
    rows[slot].slot = slot;
    rows[slot].ticked = true;
    // A ticked change to an index in the pinned range counts as guarded.
    REQUIRE(ChangesGuardedEntry(table, rows[slot]));
    asked.push_back(&rows[slot]);
  }
  const std::string text = GuardedEntriesQuestion(table, asked);
  CHECK(text.find("1119 (fest): 0711 19, Fest \xBB 0711 99, Fest\r\n\x85 und 5 weitere\r\n") != std::string::npos);
  CHECK(text.find("1120") == std::string::npos);
  // Unticked, the row changes nothing and is not asked about.
  rows[0].ticked = false;
  CHECK_FALSE(ChangesGuardedEntry(table, rows[0]));
}
