// Several entries chosen at once: clearing them is one step of the history,
// and while several are chosen no single entry is the fields' or the moves'.
#include <doctest/doctest.h>

#include <set>
#include <string>
#include <vector>
#include "directory/editing/choice.h"
#include "directory/commands/commands.h"
#include "directory/commands/event_loop.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"

namespace {
const Event kClick = {kControlEvent, kEntryList, kListClickEvent, 0};
Event Command(int id) { return {kCommandEvent, 0, 0, id}; }

// What Shift or Ctrl with clicks leaves in the list: rows selected, the
// first with the focus mark; then the loop's turn for the click.
void ChooseRows(EditFixture& f, const std::vector<int>& rows) {
  f.window().selectedRow = rows.front();
  f.window().alsoSelected = std::set<int>(rows.begin() + 1, rows.end());
  RunTurn(f.state, kClick);
}

// A click without Shift or Ctrl: that row alone.
void ClickOne(EditFixture& f, int row) { ChooseRows(f, {row}); }

void SetNumber(EditFixture& f, int slot, const std::string& number) {
  f.state.table.slots[slot].number = number;
  f.window().rows[slot][kNumberColumn] = number;
  f.state.savedTable = f.state.table;
}
}  // namespace

TEST_CASE("Entf clears every chosen entry as one step: one Ctrl+Z takes all back, Ctrl+Y again") {
  struct Case {
    const char* what;
    std::vector<std::string> codes;
    std::vector<int> chosen;
    std::vector<std::string> after;
    const char* note;
  };
  const Case cases[] = {
      {"four next to each other", {"A", "B", "C", "D", "E", "F"}, {1, 2, 3, 4},
       {"A", "", "", "", "", "F"}, "4 Eintr\xE4ge geleert"},
      {"scattered", {"A", "B", "C", "D", "E", "F"}, {0, 2, 5}, {"", "B", "", "D", "E", ""},
       "3 Eintr\xE4ge geleert"},
      // A pinned entry is cleared as it is when chosen alone; it keeps its index.
      {"with a pinned entry", {"A", "*P", "B", "C"}, {0, 1, 2}, {"", "*", "", "C"},
       "3 Eintr\xE4ge geleert"},
      // The note counts what was cleared, not what was chosen.
      {"with empty ones", {"A", "", "B", ""}, {0, 1, 2, 3}, {"", "", "", ""}, "2 Eintr\xE4ge geleert"},
      {"two, one of them empty", {"A", "", "B"}, {0, 1}, {"", "", "B"}, "Kurzwahl 100 geleert"},
      {"name-only and number-only", {"~A", "B~", "C"}, {0, 1}, {"", "", "C"}, "2 Eintr\xE4ge geleert"},
  };
  for (const Case& c : cases) {
    INFO(c.what);
    for (int key : {kKeyDelete}) {
      CAPTURE(key);
      EditFixture f(c.codes);
      ResetFakeDialogs();
      ChooseRows(f, c.chosen);
      REQUIRE(CommandAvailable(f.state, key));

      RunTurn(f.state, Command(key));
      CheckTable(f.state, c.after);
      CheckRowsShowSlots(f.state);
      CHECK(f.window().statusNote == c.note);
      CHECK(f.state.modified);
      // Asked nothing, as clearing one entry asks nothing.
      CHECK(TheFakeDialogs().messages.empty());
      // The choice stays, so the user sees what was cleared.
      CHECK(SelectedListRows() == c.chosen);

      RunTurn(f.state, Command(kKeyUndo));
      CheckTable(f.state, c.codes);
      CheckRowsShowSlots(f.state);
      CHECK_FALSE(f.state.modified);
      CHECK(f.state.undo.steps.empty());

      RunTurn(f.state, Command(kKeyRedo));
      CheckTable(f.state, c.after);
      CheckRowsShowSlots(f.state);
      CHECK(f.state.modified);
    }
  }
}

TEST_CASE("A 110 or 112 among the chosen entries is cleared only after its question") {
  struct Case {
    const char* what;
    std::vector<int> answers;
    std::vector<std::string> afterNumbers;  // of slots 0..3
  };
  const Case cases[] = {
      {"Nein keeps the emergency number, the others go", {kIdNo}, {"", "110", "", "0711 D"}},
      {"Ja clears it with the others", {kIdYes}, {"", "", "", "0711 D"}},
  };
  for (const Case& c : cases) {
    INFO(c.what);
    EditFixture f({"A", "B", "C", "D"});
    SetNumber(f, 1, "110");
    ResetFakeDialogs();
    TheFakeDialogs().answers = {c.answers.begin(), c.answers.end()};
    ChooseRows(f, {0, 1, 2});

    RunTurn(f.state, Command(kKeyDelete));
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    CHECK(TheFakeDialogs().messages[0].text.find("Kurzwahl 101 enth\xE4lt den Notruf") == 0);
    for (int slot = 0; slot < 4; ++slot) {
      CAPTURE(slot);
      CHECK(f.slot(slot).number == c.afterNumbers[slot]);
    }
    CheckRowsShowSlots(f.state);
    CHECK(f.state.undo.steps.size() == 1);
  }
}

TEST_CASE("While several entries are chosen the fields are empty and read-only, one-entry commands grey") {
  EditFixture f({"A", "B", "C", "D"});
  ResetFakeDialogs();
  ClickOne(f, 1);
  REQUIRE(f.state.currentSlot == 1);
  REQUIRE(f.window().fields[kNumberField] == "0711 B");
  REQUIRE(CommandAvailable(f.state, kKeyUp));

  ChooseRows(f, {1, 2});
  CHECK(f.state.currentSlot == kNoSlot);
  for (int id : {kIndexField, kNumberField, kNameField}) CHECK(f.window().fields[id].empty());
  CHECK(f.window().fieldsReadOnly);
  for (int id : {kKeyUp, kKeyDown, kKeyReturn, kKeyMoveTo,
                 kKeyEditEntry, kReturnInList})
    CHECK_FALSE(CommandAvailable(f.state, id));
  CHECK(CommandAvailable(f.state, kKeyDelete));
  CHECK(CommandAvailable(f.state, kKeyPrint));
  CHECK(CommandAvailable(f.state, kKeyExport));
  CHECK_FALSE(f.window().buttonEnabled[kKeyUp]);
  CHECK(f.window().buttonEnabled[kKeyDelete]);

  // The arrows and Ctrl+M do nothing to a choice of several.
  const DialTable before = f.state.table;
  for (int id : {kKeyUp, kKeyDown, kKeyMoveTo, kKeyReturn}) RunTurn(f.state, Command(id));
  CHECK(f.state.table == before);
  CHECK(TheFakeDialogs().messages.empty());

  // Choosing one row again brings them back.
  ClickOne(f, 2);
  CHECK(f.state.currentSlot == 2);
  CHECK(f.window().fields[kNumberField] == "0711 C");
  CHECK_FALSE(f.window().fieldsReadOnly);
  CHECK(CommandAvailable(f.state, kKeyUp));
}

TEST_CASE("Clearing a choice of empty entries is not offered; Ctrl+A chooses every row") {
  EditFixture f({"A", "", "", "B"});
  ResetFakeDialogs();
  ChooseRows(f, {1, 2});
  CHECK_FALSE(CommandAvailable(f.state, kKeyDelete));
  CHECK_FALSE(f.window().buttonEnabled[kKeyDelete]);

  RunTurn(f.state, Command(kKeyChooseAll));
  CHECK(SelectedListRows() == std::vector<int>{0, 1, 2, 3});
  CHECK(f.state.currentSlot == kNoSlot);
  CHECK(f.window().fieldsReadOnly);
  RunTurn(f.state, Command(kKeyDelete));
  CheckTable(f.state, {"", "", "", ""});
  CHECK(f.window().statusNote == "2 Eintr\xE4ge geleert");
}

TEST_CASE("Ctrl+A first takes over the typing on the chosen entry, and stops where it cannot") {
  EditFixture f({"A", "B", "C"});
  ResetFakeDialogs();
  ClickOne(f, 0);
  f.Type("0711 99", "Name X");
  RunTurn(f.state, Command(kKeyChooseAll));
  CHECK(f.slot(0).number == "0711 99");
  CHECK(SelectedListRows().size() == 3);

  ClickOne(f, 1);
  f.Type("", "Name Y");
  RunTurn(f.state, Command(kKeyChooseAll));
  CHECK(TheFakeDialogs().messages.size() == 1);
  CHECK(SelectedListRows() == std::vector<int>{1});
  CHECK(f.window().fields[kNameField] == "Name Y");
}
