// The history of changes crossed with the states that lost work before:
// undo and redo step by step, the modified flag following the table (not
// the number of steps), an import made with nothing chosen, and a save in
// between. Each script runs through the command table as keys would.
#include <doctest/doctest.h>

#include <sstream>
#include <string>
#include <vector>
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/commands/event_loop.h"
#include "directory/storage/closing.h"
#include "directory/storage/saving.h"
#include "directory/editing/undo.h"
#include "files/disk_stamp.h"
#include "tests/core/editing_fixture.h"
#include "tests/core/expected_file.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_dialogs_import.h"
#include "tests/fakes/fake_system.h"

namespace {
// The import file the fake file system holds; the "import" action answers the open dialog with
// this path.
const std::string kCsv = "C:\\Daten\\Kontakte.csv";
// Matches the folder and file name the constructor sets, so the save command writes here and the
// disk copy can be compared with the table.
const std::string kPath = "C:\\Daten\\Default.kw";
// A click on the entry list; ClickRow sets the row first, and the turn then reads it as the chosen
// one.
const Event kClick = {kControlEvent, kEntryList, kListClickEvent, 0};
// A command event carries its id in the last field, as a key reaches the command table.
Event Command(int id) { return {kCommandEvent, 0, 0, id}; }

// Six slots in the editing fixture's codes: A, free, *P, free, C, free.
struct HistoryFixture : EditFixture {
  std::string onDisk;
  // The file is written from the starting table and its stamp is kept, so the state reads as
  // freshly loaded and unmodified.
  HistoryFixture() : EditFixture({"A", "", "*P", "", "C", ""}) {
    ResetFakeSystem();
    ResetFakeDialogs();
    ResetFakeImportDialog();
    state.speedDialFolder = "C:\\Daten\\";
    state.speedDialFileName = "Default.kw";
    onDisk = ExpectedFile(state);
    TheFakeSystem().files[kPath] = onDisk;
    state.diskStamp = StampOfBytes(onDisk);  // as loaded
    // A header and two data rows; the import puts them into the free slots 1 and 3, as the
    // expected tables show.
    TheFakeSystem().files[kCsv] = "Name;Telefon\r\nNeu Eins;0711 91\r\nNeu Zwei;0711 92\r\n";
  }
  // "pick N", "del", "down", "up", "undo", "redo", "import", "save", "type NUMBER/NAME", "ret"
  void Act(const std::string& action) {
    // Splits the action at its first word: "type 1/x" gives the verb "type" and the rest "1/x",
    // with leading spaces skipped.
    std::istringstream words(action);
    std::string verb, rest;
    words >> verb;
    std::getline(words >> std::ws, rest);
    if (verb == "pick") {
      ClickRow(std::stoi(rest));
      RunTurn(state, kClick);
    } else if (verb == "type") {
      // The slash divides number from name: "1/x" types the number "1" and the name "x".
      const size_t slash = rest.find('/');
      Type(rest.substr(0, slash), rest.substr(slash + 1));
    } else if (verb == "import") {
      // The dialog's answer is set before the command runs, so the import finds the CSV when it
      // asks for a file.
      TheFakeDialogs().openAnswers = {kCsv};
      RunTurn(state, Command(kKeyImport));
    } else {
      // Any verb not named here falls through to undo.
      const int id = verb == "del" ? kKeyDelete : verb == "down" ? kKeyDown : verb == "up" ? kKeyUp
                   : verb == "ret" ? kKeyReturn
                   : verb == "save" ? kKeySave : verb == "redo" ? kKeyRedo : kKeyUndo;
      RunTurn(state, Command(id));
    }
  }
};
}  // namespace

TEST_CASE("Undo and redo step through the changes; the flag says whether the table differs from the file") {
  struct Case {
    const char* what;
    std::vector<std::string> script;
    std::vector<std::string> table;  // codes as in the editing fixture
    bool modified;
    bool canUndo;
    bool canRedo;
  };
  // Each case gives a script, the expected slots, and whether the table differs from the file and
  // undo and redo are offered afterwards.
  const Case cases[] = {
      {"a clear undone and redone", {"pick 0", "del", "undo", "redo"}, {"", "", "*P", "", "C"}, true, true, false},
      {"two changes undone, one redone", {"pick 0", "del", "pick 4", "del", "undo", "undo", "redo"},
       {"", "", "*P", "", "C"}, true, true, true},
      {"a new change empties redo", {"pick 0", "del", "undo", "pick 4", "del", "redo"},
       {"A", "", "*P", "", ""}, true, true, false},
      {"typing is a change: taken over, nothing is left to redo", {"pick 0", "del", "undo", "type 1/x", "redo"},
       {"1/x", "", "*P", "", "C"}, true, true, false},
      {"undo back to the loaded table clears the flag", {"pick 0", "down", "undo"},
       {"A", "", "*P", "", "C"}, false, false, true},
      {"a move and its way back: the table is the file's again", {"pick 0", "down", "up"},
       {"A", "", "*P", "", "C"}, false, true, false},
      {"saved, then undone: the file holds the change", {"pick 0", "del", "save", "undo"},
       {"A", "", "*P", "", "C"}, true, false, true},
      {"saved, undone and redone: the file's table again", {"pick 0", "del", "save", "undo", "redo"},
       {"", "", "*P", "", "C"}, false, true, false},
      {"an import undone", {"import", "undo"}, {"A", "", "*P", "", "C"}, false, false, true},
      {"an import redone across", {"import", "undo", "redo"},
       {"A", "Neu Eins", "*P", "Neu Zwei", "C"}, true, true, false},
      {"nothing to undo or redo: nothing happens", {"undo", "redo"}, {"A", "", "*P", "", "C"}, false, false, false},
  };
  for (const Case& c : cases) {
    INFO(std::string(c.what));
    // A fresh fixture for each case, so the fake file system and dialogs start over.
    HistoryFixture f;
    for (const std::string& step : c.script) f.Act(step);
    // Only as many slots as the case lists are checked; with five codes, the last free slot goes
    // unchecked.
    for (int slot = 0; slot < static_cast<int>(c.table.size()); ++slot) {
      CAPTURE(slot);
      const std::string& code = c.table[slot];
      const size_t slash = code.find('/');
      // A code with a slash is typed text, and one starting with "Neu" is an imported row checked
      // by name only; any other code is compared with the fixture's own entry for that slot.
      if (slash != std::string::npos) {
        CHECK(f.slot(slot).number == code.substr(0, slash));
        CHECK(f.slot(slot).name == code.substr(slash + 1));
      } else if (code.rfind("Neu", 0) == 0) {
        CHECK(f.slot(slot).name == code);
      } else {
        CHECK(f.slot(slot).number == EntryOf(code, slot).number);
        CHECK(f.slot(slot).name == EntryOf(code, slot).name);
      }
    }
    CheckRowsShowSlots(f.state);
    CHECK(f.state.modified == c.modified);
    // The Save button must follow the modified flag, not the history.
    CHECK(f.window().buttonEnabled[kCmdSave] == c.modified);
    CHECK(CommandAvailable(f.state, kKeyUndo) == c.canUndo);
    CHECK(CommandAvailable(f.state, kKeyRedo) == c.canRedo);
    // Closing asks exactly while the file would change.
    ResetFakeDialogs();
    // With cancel as the answer, the question is shown and nothing is saved or closed.
    TheFakeDialogs().answers = {kIdCancel};
    AskToSave(f.state);
    CHECK(TheFakeDialogs().messages.size() == (c.modified ? 1u : 0u));
  }
}

TEST_CASE("An import made with nothing chosen, undone: nothing chosen again, no row highlighted") {
  HistoryFixture f;
  REQUIRE(f.state.currentSlot == kNoSlot);
  // Nothing is highlighted before the import, so the undo has that to restore.
  f.window().selectedRow = kNoListRow;
  f.Act("import");
  REQUIRE(f.slot(1).name == "Neu Eins");
  CHECK(f.state.currentSlot == 1);  // the import shows its first entry

  f.Act("undo");
  CHECK(f.slot(1).name.empty());
  CHECK(f.state.currentSlot == kNoSlot);
  CHECK(f.window().selectedRow == kNoListRow);
  // The entry fields are emptied as well, not left showing the undone entry.
  for (int id : {kIndexField, kNumberField, kNameField}) CHECK(f.window().fields[id].empty());
  CHECK_FALSE(f.state.modified);
  // The entry commands wait for a row to be chosen, as after a load.
  for (int id : {kKeyDelete, kKeyReturn, kKeyUp, kKeyDown}) CHECK_FALSE(CommandAvailable(f.state, id));
  // Choosing a row again brings the entry commands back: delete then clears slot 4.
  f.Act("pick 4");
  f.Act("del");
  CHECK(f.slot(4).number.empty());
}
