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
#include "tests/fakes/fake_dialogs_navigation.h"
#include "tests/fakes/fake_system.h"

namespace {
// Slots 0..7: entries 1, 2, free, 3, pinned 4, 5, free, free (numbers
// "0711 n", names "Name n").
struct ChangeFixture : EditFixture {
  DialTable saved;
  ChangeFixture() : EditFixture({"1", "2", "", "3", "*4", "5", "", ""}) {
    ResetFakeDialogs();
    ResetFakeSystem();
    ResetFakeImportDialog();
    state.speedDialFolder = "C:\\Daten\\";
    state.speedDialFileName = "Default.kw";
    TheFakeSystem().files[SpeedDialPath(state)] = ExpectedFile(state);  // as loaded
    saved = state.table;
  }
  void Choose(int row) {
    ClickRow(row);
    RunTurn(state, {kControlEvent, kEntryList, kListClickEvent, 0});
  }
  void Run(int commandId) { RunTurn(state, {kCommandEvent, 0, 0, commandId}); }
  void Import(const std::string& csv) {
    TheFakeSystem().files["C:\\Daten\\k.csv"] = csv;
    TheFakeDialogs().openAnswers.push_back("C:\\Daten\\k.csv");
    Run(kKeyImport);
  }
  // Each change as "slot kind other", in slot order, separated by "; ".
  std::string Changes() const {
    std::string seen;
    for (const CodeChange& c : ListChanges(saved, state.table)) {
      const char* kinds[] = {"moved", "moved away", "changed", "cleared", "new", "moved changed", "replaced"};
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
  SUBCASE("an entry cleared and typed in at another code counts as moved") {
    Choose(5);
    Run(kKeyDelete);
    Choose(7);
    Type("0711 5", "Name 5");
    Run(kKeyReturn);
    CHECK(Changes() == "5 moved away 7; 7 moved 5");
  }
  SUBCASE("an entry moved over another that went nowhere: the other counts as replaced") {
    Choose(3);
    Run(kKeyDelete);
    Choose(0);
    Type("0711 3", "Name 3");
    Run(kKeyReturn);
    CHECK(Changes() == "0 replaced 3; 3 moved away 0");
    CHECK(Count() == "1 Eintrag verschoben, 1 ersetzt");
  }
  SUBCASE("an import fills free entries") {
    Import("Name;Telefon\r\nM\xFCller;0711 91\r\nSchmidt;0711 92\r\n");
    CHECK(Changes() == "2 new; 6 new");
    CHECK(Count() == "2 Eintr\xE4ge neu");
  }
}

TEST_CASE_FIXTURE(ChangeFixture, "changes list: undo back to the saved state shows nothing") {
  Choose(0);
  Run(kKeyDown);
  Run(kKeyDelete);
  Choose(2);
  Type("0711 9", "Neu");
  Run(kKeyReturn);
  Import("Name;Telefon\r\nM\xFCller;0711 91\r\n");
  // Entry 1, cleared after its move, has left: replaced at its code by 2.
  CHECK(Changes() == "0 replaced 1; 1 new; 2 new");
  for (int i = 0; i < 4; ++i) Run(kKeyUndo);
  CHECK(Changes().empty());
  CHECK_FALSE(state.modified);
}

TEST_CASE("changes list: the count names what it counts once, in a fixed order") {
  struct Case {
    ChangeCounts counts;
    const char* text;
  };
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
  Run(kKeyDown);  // 1 and 2 swap; 1 is the one moved
  CHECK(note(kKeyDown, before) == "Name 1: 100 -> 101");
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
  CHECK(note(kKeyUndo, state.table).empty());
}

TEST_CASE_FIXTURE(ChangeFixture, "the closing question: its text, below it the count, and the changes a button away") {
  Choose(0);
  Run(kKeyDown);
  Choose(5);
  Run(kKeyDelete);
  ResetFakeChangesWindow();
  TheFakeDialogs().answers.push_back(kIdCancel);
  RunUntilClosed(state, [] { return Event{kCloseEvent, 0, 0, 0}; });
  // Abbrechen, then Nein (the stand-in's answer when none is left).
  REQUIRE(TheFakeDialogs().messages.size() == 2);
  const ShownMessage& question = TheFakeDialogs().messages[0];
  CHECK(question.text == "\xC4nderungen speichern\n\n2 Eintr\xE4ge verschoben, 1 geleert");
  CHECK(question.style == (kMbIconQuestion | kMbYesNoCancel));
  REQUIRE(TheFakeChangesWindow().offered.size() == 2);
  const ChangesView& offered = TheFakeChangesWindow().offered[0];
  CHECK(offered.summary == "Seit dem Laden oder Speichern: 2 Eintr\xE4ge verschoben, 1 geleert.");
  REQUIRE(offered.rows.size() == 3);
  CHECK(offered.rows[0] == std::vector<std::string>{"100", "0711 1  Name 1", "0711 2  Name 2", "verschoben von 101"});
  CHECK(offered.rows[2] == std::vector<std::string>{"105", "0711 5  Name 5", "", "geleert"});
}

TEST_CASE_FIXTURE(ChangeFixture, "F8 shows the changes since the file was loaded or saved, also none") {
  ResetFakeChangesWindow();
  Run(kShowChanges);
  Choose(2);
  Type("0711 9", "Neu");
  Run(kShowChanges);  // the typing is taken over first, as before a save
  REQUIRE(TheFakeChangesWindow().shown.size() == 2);
  CHECK(TheFakeChangesWindow().shown[0].summary ==
        "Keine \xC4nderungen seit dem Laden oder Speichern der Kurzwahldatei.");
  CHECK(TheFakeChangesWindow().shown[0].rows.empty());
  const ChangesView& view = TheFakeChangesWindow().shown[1];
  CHECK(view.summary == "Seit dem Laden oder Speichern: 1 Eintrag neu.");
  REQUIRE(view.rows.size() == 1);
  CHECK(view.rows[0] == std::vector<std::string>{"102", "", "0711 9  Neu", "neu"});
}

namespace {
// Slots 0..11 of a whole file: entries 1, 2, free, 3, pinned 4, 5, 6, 7, 8,
// free, 9, free; the rest free. An older dated copy beside it lacks 7 and 8
// (added since) and has entry 2 with its old number.
const std::string kOlderCopy = "C:\\Daten\\20070301_Default.kw";
std::vector<std::string> ScriptCodes() {
  std::vector<std::string> codes = {"1", "2", "", "3", "*4", "5", "6", "7", "8", "", "9", ""};
  codes.resize(kFileSlotCount);
  return codes;
}
struct ScriptFixture : EditFixture {
  DialTable saved;
  ScriptFixture() : EditFixture(ScriptCodes()) {
    ResetFakeDialogs();
    ResetFakeSystem();
    ResetFakeImportDialog();
    ResetFakeNavigation();
    state.speedDialFolder = "C:\\Daten\\";
    state.speedDialFileName = "Default.kw";
    TheFakeSystem().files[SpeedDialPath(state)] = ExpectedFile(state);
    ProgramState older;
    older.table = state.table;
    older.table.slots[1].number = "0700 2";
    older.table.slots[7] = {"107", "", ""};
    older.table.slots[8] = {"108", "", ""};
    TheFakeSystem().files[kOlderCopy] = ExpectedFile(older);
    TheFakeSystem().files["C:\\Daten\\k.csv"] = "Name;Telefon\r\nM\xFCller;0711 91\r\nSchmidt;0711 92\r\n";
    saved = state.table;
  }
  void Run(int commandId) { RunTurn(state, {kCommandEvent, 0, 0, commandId}); }
  // "pick N", "up", "down", "del", "type NUMBER/NAME", "ret", "moveto CODE",
  // "import", "undo", "redo", "restore" (the older copy, Ja; Nein to saving first)
  void Act(const std::string& action) {
    const size_t blank = action.find(' ');
    const std::string verb = action.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : action.substr(blank + 1);
    if (verb == "pick") {
      ClickRow(std::stoi(rest));
      RunTurn(state, {kControlEvent, kEntryList, kListClickEvent, 0});
    } else if (verb == "type") {
      Type(rest.substr(0, rest.find('/')), rest.substr(rest.find('/') + 1));
    } else if (verb == "moveto") {
      TheFakeNavigation().typedNumbers = {rest};
      Run(kKeyMoveTo);
    } else if (verb == "import") {
      TheFakeDialogs().openAnswers = {"C:\\Daten\\k.csv"};
      Run(kKeyImport);
    } else if (verb == "restore") {
      TheFakeDialogs().openAnswers = {kOlderCopy};
      TheFakeDialogs().answers = {kIdYes};  // to restoring; Nein to saving first when asked
      if (state.modified) TheFakeDialogs().answers.push_front(kIdNo);
      Run(kKeyOpen);
    } else {
      const std::pair<const char*, int> keys[] = {{"up", kKeyUp},     {"down", kKeyDown}, {"del", kKeyDelete},
                                                  {"ret", kKeyReturn}, {"undo", kKeyUndo}, {"redo", kKeyRedo}};
      for (const auto& [word, id] : keys)
        if (verb == word) Run(id);
    }
  }
  std::string Changes() const {
    std::string seen;
    for (const CodeChange& c : ListChanges(saved, state.table)) {
      const char* kinds[] = {"moved", "moved away", "changed", "cleared", "new", "moved changed", "replaced"};
      seen += (seen.empty() ? "" : "; ") + std::to_string(c.slot) + " " + kinds[static_cast<int>(c.kind)] +
              (c.otherSlot >= 0 ? " " + std::to_string(c.otherSlot) : "");
    }
    return seen;
  }
};
}  // namespace

TEST_CASE("changes list: edit scripts, each code naming one change, an entry that left always cleared or replaced") {
  struct Case {
    const char* what;
    std::vector<std::string> script;
    const char* changes;  // "slot kind [other slot]", in slot order
    const char* count;    // F8's and the closing question's
    const char* note;     // the status bar after the last step
  };
  const Case cases[] = {
      {"a far move up past the pinned entry",
       {"pick 10", "moveto 101"},
       "1 moved 10; 2 moved 1; 3 moved away 5; 5 moved 3; 6 moved 5; 7 moved 6; 8 moved 7; 9 moved 8; 10 moved away 1",
       "7 Eintr\xE4ge verschoben", "Name 9: 110 -> 101"},
      {"a far move, then a clear of an entry it shifted: replaced where it stood in the file",
       {"pick 10", "moveto 101", "pick 7", "del"},
       "1 moved 10; 2 moved 1; 3 moved away 5; 5 moved 3; 6 replaced 5; 7 moved away 8; 8 moved 7; 9 moved 8; 10 moved away 1",
       "6 Eintr\xE4ge verschoben, 1 ersetzt", "Kurzwahl 107 geleert"},
      {"a clear, then a far move over its code: cleared",
       {"pick 3", "del", "pick 10", "moveto 100"},
       "0 moved 10; 1 moved 0; 2 moved 1; 3 cleared; 5 moved away 6; 6 moved 5; 7 moved 6; 8 moved 7; 9 moved 8; 10 moved away 0",
       "7 Eintr\xE4ge verschoben, 1 geleert", "Name 9: 110 -> 100"},
      {"a far move down, undone and redone",
       {"pick 0", "moveto 108", "undo", "redo"},
       "0 moved 1; 1 moved away 0; 2 moved 3; 3 moved 5; 5 moved 6; 6 moved 7; 7 moved 8; 8 moved 0",
       "7 Eintr\xE4ge verschoben", "Wiederhergestellt: Name 1: 100 -> 108"},
      {"moved and edited: one change, counted once",
       {"pick 0", "down", "type 0711 1/Name 1, neu", "ret"},
       "0 moved 1; 1 moved changed 0", "1 Eintrag verschoben, 1 ge\xE4ndert", "Kurzwahl 101 ge\xE4ndert"},
      {"edited where it stands, its number kept", {"pick 5", "type 0711 5/Neu", "ret"}, "5 changed",
       "1 Eintrag ge\xE4ndert", "Kurzwahl 105 ge\xE4ndert"},
      {"typed over with another number and name: replaced", {"pick 5", "type 0621 9/Fremd", "ret"}, "5 replaced",
       "1 Eintrag ersetzt", "Kurzwahl 105 ersetzt"},
      {"an import redone: new, not changed", {"import", "undo", "redo"}, "2 new; 9 new", "2 Eintr\xE4ge neu",
       "Wiederhergestellt: 2 Eintr\xE4ge neu"},
      {"an import undone", {"import", "undo"}, "", "", "R\xFC" "ckg\xE4ngig: 2 Eintr\xE4ge geleert"},
      {"an older copy restored: entries added since leave, the changed number is changed",
       {"restore"}, "1 changed; 7 cleared; 8 cleared", "1 Eintrag ge\xE4ndert, 2 geleert",
       "Sicherungskopie vom 01.03.2007 geladen: 3 Eintr\xE4ge anders"},
      {"a restore undone: the entries shown before", {"restore", "undo"}, "", "",
       "R\xFC" "ckg\xE4ngig: 1 Eintrag ge\xE4ndert, 2 neu"},
      {"a restore undone and redone", {"restore", "undo", "redo"}, "1 changed; 7 cleared; 8 cleared",
       "1 Eintrag ge\xE4ndert, 2 geleert", "Wiederhergestellt: 1 Eintrag ge\xE4ndert, 2 geleert"},
      {"a clear declined at the restore's question, brought back by undo",
       {"pick 0", "del", "restore", "undo"}, "0 cleared", "1 Eintrag geleert",
       "R\xFC" "ckg\xE4ngig: 1 Eintrag ge\xE4ndert, 1 geleert, 2 neu"},
  };
  for (const Case& c : cases) {
    INFO(std::string(c.what));
    ScriptFixture f;
    for (const std::string& step : c.script) f.Act(step);
    CHECK(f.Changes() == c.changes);
    const std::vector<CodeChange> changes = ListChanges(f.saved, f.state.table);
    CHECK(ChangeCountText(CountChanges(changes)) == c.count);
    CHECK(TheFakeWindow().statusNote == c.note);
    // F8 lists the same changes, one row each.
    ResetFakeChangesWindow();
    f.Run(kShowChanges);
    REQUIRE(TheFakeChangesWindow().shown.size() == 1);
    CHECK(TheFakeChangesWindow().shown[0].rows.size() == changes.size());
  }
}

TEST_CASE("changes list: the rows say what happened at each code") {
  ScriptFixture f;
  for (const char* step : {"pick 0", "down", "type 0711 1/Name 1, neu", "ret", "pick 10", "moveto 103", "pick 7",
                           "del", "pick 9", "type 0621 9/Fremd", "ret"})
    f.Act(step);
  const ChangesView view = ChangesViewOf(f.saved, f.state.table);
  std::vector<std::string> said;
  for (const auto& row : view.rows) said.push_back(row[0] + ": " + row[3]);
  CHECK(said == std::vector<std::string>{"100: verschoben von 101", "101: verschoben von 100, ge\xE4ndert",
                                         "103: verschoben von 110", "105: verschoben von 103",
                                         "106: ersetzt durch den Eintrag von 105", "107: verschoben nach 108",
                                         // 108's own entry went on to 109 and was typed over there
                                         "108: ersetzt durch den Eintrag von 107", "109: neu",
                                         "110: verschoben nach 103"});
  CHECK(view.summary ==
        "Seit dem Laden oder Speichern: 5 Eintr\xE4ge verschoben, 1 ge\xE4ndert, 2 ersetzt, 1 neu.");
}
