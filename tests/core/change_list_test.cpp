// What changed since the file was loaded or saved: the changes list, its
// count for the closing question, and the status line after each command.
#include <doctest/doctest.h>

#include <string>
#include <vector>
#include "directory/changes/change_list.h"
#include "directory/changes/change_note.h"
#include "directory/commands/command_ids.h"
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/commands/event_loop.h"
#include "tests/core/editing_fixture.h"
#include "tests/core/expected_file.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_dialogs_changes.h"
#include "tests/fakes/fake_dialogs_import.h"
#include "tests/fakes/fake_system.h"

namespace {
// Slots 0..7: entries 1, 2, free, 3, pinned 4, 5, free, free (numbers
// "0711 n", names "Name n").
struct ChangeFixture : EditFixture {
  // The table as loaded; each ListChanges call compares the current table with it.
  DialTable saved;
  // Codes as in the editing fixture: a "*" marks a pinned entry, an empty code a free slot.
  ChangeFixture() : EditFixture({"1", "2", "", "3", "*4", "5", "", ""}) {
    ResetFakeDialogs();
    ResetFakeSystem();
    ResetFakeImportDialog();
    state.speedDialFolder = "C:\\Daten\\";
    state.speedDialFileName = "Default.kw";
    // The disk holds the starting table, so the file and the saved baseline agree.
    TheFakeSystem().files[SpeedDialPath(state)] = ExpectedFile(state);  // as loaded
    saved = state.table;
  }
  void Choose(int row) {
    ClickRow(row);
    RunTurn(state, {kControlEvent, kEntryList, kListClickEvent, 0});
  }
  void Run(int commandId) { RunTurn(state, {kCommandEvent, 0, 0, commandId}); }
  // The answer is appended rather than set, so several imports in one test each take their own
  // path.
  void Import(const std::string& csv) {
    TheFakeSystem().files["C:\\Daten\\k.csv"] = csv;
    TheFakeDialogs().openAnswers.push_back("C:\\Daten\\k.csv");
    Run(kKeyImport);
  }
  // Each change as "slot kind other", in slot order, separated by "; ".
  std::string Changes() const {
    std::string seen;
    for (const CodeChange& c : ListChanges(saved, state.table)) {
      // Indexed by the kind's numeric value, so this order must match the order of the kinds.
      const char* kinds[] = {"moved", "moved away", "changed", "cleared", "new"};
      // The other slot is added only when it is non-negative: "1 moved away 2", but "0 cleared".
      seen += (seen.empty() ? "" : "; ") + std::to_string(c.slot) + " " + kinds[static_cast<int>(c.kind)] +
              (c.otherSlot >= 0 ? " " + std::to_string(c.otherSlot) : "");
    }
    return seen;
  }
  std::string Count() const { return ChangeCountText(CountChanges(ListChanges(saved, state.table))); }
};

}  // namespace

TEST_CASE_FIXTURE(ChangeFixture, "changes list: moves, clears, applies and imports, each recognised") {
  SUBCASE("a move down swaps two entries: both moved") {
    Choose(0);
    Run(kKeyDown);
    CHECK(Changes() == "0 moved 1; 1 moved 0");
    CHECK(Count() == "2 Eintr\xE4ge verschoben");
  }
  // The free slot's empty code goes to slot 1, which is listed as moved away; only one entry
  // moved, so the count is singular.
  SUBCASE("a move onto a free entry leaves its code empty, counted once") {
    Choose(1);
    Run(kKeyDown);
    CHECK(Changes() == "1 moved away 2; 2 moved 1");
    CHECK(Count() == "1 Eintrag verschoben");
  }
  SUBCASE("a move over the pinned entry") {
    Choose(3);
    Run(kKeyDown);
    CHECK(Changes() == "3 moved 5; 5 moved 3");
  }
  // Three steps down carry entry 1 to slot 3 and shift the others up. Three steps up restore every
  // slot, so both the list and the count text are empty.
  SUBCASE("moved three times, then back: nothing") {
    Choose(0);
    Run(kKeyDown);
    Run(kKeyDown);
    Run(kKeyDown);
    CHECK(Changes() == "0 moved 1; 1 moved away 0; 2 moved 3; 3 moved 0");
    CHECK(Count() == "3 Eintr\xE4ge verschoben");
    Run(kKeyUp);
    Run(kKeyUp);
    Run(kKeyUp);
    CHECK(Changes().empty());
    CHECK(Count().empty());
  }
  SUBCASE("cleared, changed and new") {
    Choose(0);
    Run(kKeyDelete);
    Choose(1);
    Type("0711 2", "Name 2, neu");
    Run(kKeyReturn);
    Choose(2);
    Type("0711 9", "Neu");
    Run(kKeyReturn);
    CHECK(Changes() == "0 cleared; 1 changed; 2 new");
    CHECK(Count() == "1 Eintrag ge\xE4ndert, 1 geleert, 1 neu");
  }
  // Clearing slot 5 and typing the same number and name at slot 7 is recognised as a move, not as
  // a clear and a new entry.
  SUBCASE("an entry cleared and typed in at another code counts as moved") {
    Choose(5);
    Run(kKeyDelete);
    Choose(7);
    Type("0711 5", "Name 5");
    Run(kKeyReturn);
    CHECK(Changes() == "5 moved away 7; 7 moved 5");
  }
  // Slot 3's entry reappears at slot 0, so slot 0 counts as moved. The entry slot 0 held went
  // nowhere, so the count also has one changed entry.
  SUBCASE("an entry moved over another that went nowhere: the other counts as changed") {
    Choose(3);
    Run(kKeyDelete);
    Choose(0);
    Type("0711 3", "Name 3");
    Run(kKeyReturn);
    CHECK(Changes() == "0 moved 3; 3 moved away 0");
    CHECK(Count() == "1 Eintrag verschoben, 1 ge\xE4ndert");
  }
  // The free slots are 2, 6 and 7; two rows fill the first two of them.
  SUBCASE("an import fills free entries") {
    Import("Name;Telefon\r\nM\xFCller;0711 91\r\nSchmidt;0711 92\r\n");
    CHECK(Changes() == "2 new; 6 new");
    CHECK(Count() == "2 Eintr\xE4ge neu");
  }
}

// Four commands change the table: the move, the delete, the typed entry and the import. Four undos
// bring back the saved table and clear the flag.
TEST_CASE_FIXTURE(ChangeFixture, "changes list: undo back to the saved state shows nothing") {
  Choose(0);
  Run(kKeyDown);
  Run(kKeyDelete);
  Choose(2);
  Type("0711 9", "Neu");
  Run(kKeyReturn);
  Import("Name;Telefon\r\nM\xFCller;0711 91\r\n");
  CHECK(Changes() == "0 moved 1; 1 new; 2 new");
  for (int i = 0; i < 4; ++i) Run(kKeyUndo);
  CHECK(Changes().empty());
  CHECK_FALSE(state.modified);
}

TEST_CASE("changes list: the count names what it counts once, in a fixed order") {
  struct Case {
    ChangeCounts counts;
    const char* text;
  };
  // The counts run in the order the text names them. Zeros are left out, and only the first
  // non-zero count is followed by the noun, singular or plural by that count; {0, 0, 1, 2} starts
  // at the third field.
  const Case cases[] = {
      {{0, 0, 0, 0}, ""},
      {{3, 1, 1, 0}, "3 Eintr\xE4ge verschoben, 1 ge\xE4ndert, 1 geleert"},
      {{1, 0, 0, 0}, "1 Eintrag verschoben"},
      {{0, 0, 1, 2}, "1 Eintrag geleert, 2 neu"},
      {{0, 2, 0, 1}, "2 Eintr\xE4ge ge\xE4ndert, 1 neu"},
  };
  for (const Case& c : cases) CHECK(ChangeCountText(c.counts) == c.text);
}

TEST_CASE_FIXTURE(ChangeFixture, "change note: what each command did, in one line") {
  // The pieces of a note are joined with " -> ", so a move reads as name, old code and new code.
  const auto note = [&](int commandId, const DialTable& before) {
    std::string joined;
    for (const std::string& piece : DescribeChange(before, state.table, commandId, state.currentSlot))
      joined += (joined.empty() ? "" : " -> ") + piece;
    return joined;
  };
  DialTable before = state.table;
  Choose(1);
  Run(kKeyDown);  // 2 past the free slot: 101 -> 102
  CHECK(note(kKeyDown, before) == "Name 2: 101 -> 102");
  before = state.table;
  Run(kKeyUp);
  CHECK(note(kKeyUp, before) == "Name 2: 102 -> 101");
  Choose(0);
  before = state.table;
  Run(kCmdMoveDown);  // 1 and 2 swap; 1 is the one moved
  CHECK(note(kCmdMoveDown, before) == "Name 1: 100 -> 101");
  before = state.table;
  Run(kKeyUndo);  // 1 back where it was chosen
  CHECK(note(kKeyUndo, before) == "R\xFC" "ckg\xE4ngig: Name 1: 101 -> 100");
  Choose(3);
  before = state.table;
  Run(kKeyDelete);
  CHECK(note(kKeyDelete, before) == "Kurzwahl 103 geleert");
  Choose(0);
  Type("0711 1", "Name 1, neu");
  before = state.table;
  Run(kKeyReturn);
  CHECK(note(kKeyReturn, before) == "Kurzwahl 100 ge\xE4ndert");
  Choose(6);
  Type("0711 9", "Neu");
  before = state.table;
  Run(kKeyReturn);
  CHECK(note(kKeyReturn, before) == "Kurzwahl 106: Neu eingetragen");
  before = state.table;
  Import("Name;Telefon\r\nM\xFCller;0711 91\r\nSchmidt;0711 92\r\n");
  CHECK(note(kKeyImport, before) == "2 Kontakte \xFC" "bernommen");
  before = state.table;
  Run(kKeyUndo);
  CHECK(note(kKeyUndo, before) == "R\xFC" "ckg\xE4ngig: 2 Eintr\xE4ge geleert");
  // An undo that left the table as it was has an empty note.
  CHECK(note(kKeyUndo, state.table).empty());
}

TEST_CASE_FIXTURE(ChangeFixture, "the closing question: its text, below it the count, and the changes a button away") {
  Choose(0);
  Run(kKeyDown);
  Choose(5);
  Run(kKeyDelete);
  ResetFakeChangesWindow();
  TheFakeDialogs().answers.push_back(kIdCancel);
  // Every turn is a close request, so the loop keeps asking until the program closes.
  RunUntilClosed(state, [] { return Event{kCloseEvent, 0, 0, 0}; });
  // Abbrechen, then Nein (the stand-in's answer when none is left).
  REQUIRE(TheFakeDialogs().messages.size() == 2);
  const ShownMessage& question = TheFakeDialogs().messages[0];
  CHECK(question.text == "\xC4nderungen speichern\n\n2 Eintr\xE4ge verschoben, 1 geleert");
  CHECK(question.style == (kMbIconQuestion | kMbYesNoCancel));
  // The changes window is offered once with each question, so there are two offers.
  REQUIRE(TheFakeChangesWindow().offered.size() == 2);
  const ChangesView& offered = TheFakeChangesWindow().offered[0];
  CHECK(offered.summary == "Seit dem Laden oder Speichern: 2 Eintr\xE4ge verschoben, 1 geleert.");
  // Three rows: the two slots of the move and the cleared slot 105. The middle row is not checked.
  REQUIRE(offered.rows.size() == 3);
  // Each row gives the code, the entry before, the entry after and what happened to it.
  CHECK(offered.rows[0] == std::vector<std::string>{"100", "0711 1  Name 1", "0711 2  Name 2", "verschoben von 101"});
  CHECK(offered.rows[2] == std::vector<std::string>{"105", "0711 5  Name 5", "", "geleert"});
}

TEST_CASE_FIXTURE(ChangeFixture, "F8 shows the changes since the file was loaded or saved, also none") {
  ResetFakeChangesWindow();
  // Shown before any change, the view has only the summary line and no rows.
  Run(kShowChanges);
  Choose(2);
  Type("0711 9", "Neu");
  Run(kShowChanges);  // the typing is taken over first, as before a save
  // Both views count: one before any change and one after the typing.
  REQUIRE(TheFakeChangesWindow().shown.size() == 2);
  CHECK(TheFakeChangesWindow().shown[0].summary ==
        "Keine \xC4nderungen seit dem Laden oder Speichern der Kurzwahldatei.");
  CHECK(TheFakeChangesWindow().shown[0].rows.empty());
  const ChangesView& view = TheFakeChangesWindow().shown[1];
  CHECK(view.summary == "Seit dem Laden oder Speichern: 1 Eintrag neu.");
  REQUIRE(view.rows.size() == 1);
  // The typed entry at code 102 appears with an empty "before" column.
  CHECK(view.rows[0] == std::vector<std::string>{"102", "", "0711 9  Neu", "neu"});
}
