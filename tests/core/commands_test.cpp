#include <doctest/doctest.h>

#include "directory/commands/commands.h"
#include "directory/editing/editing.h"
#include "tests/core/editing_fixture.h"

namespace {
using Codes = std::vector<std::string>;

// One turn of the event loop for a command: availability first, then the row.
void CommandTurn(EditFixture& f, int commandId) {
  RefreshAvailability(f.state);
  RunCommand(f.state, commandId);
}

// One turn for a left click on a row (-1: below the last row).
void ClickTurn(EditFixture& f, int row) {
  f.ClickRow(row);
  RefreshAvailability(f.state);
  SelectCurrentSlot(f.state);
}
}  // namespace

TEST_CASE("A command acts alike by key and button, and only while it is available") {
  enum Effect { kNothing, kMovedUp, kMovedDown, kCleared, kApplied };
  // The entry chosen in {"A", "*P", "C"} and what the fields hold.
  struct Case {
    const char* what;
    int chosen;
    const char* number;
    const char* name;
    int command;
    Effect effect;
  };
  const Case cases[] = {
      {"typed entry: up, over the pinned one", 2, "0800 99", "Name X", kKeyUp, kMovedUp},
      {"typed entry: down", 0, "0800 99", "Name X", kKeyDown, kMovedDown},
      {"typed entry: clear", 2, "0800 99", "Name X", kKeyDelete, kCleared},
      {"typed entry: apply", 2, "0800 99", "Name X", kKeyReturn, kApplied},
      {"pinned entry does not move", 1, "0711 P", "Name P", kKeyDown, kNothing},
      {"empty number field: no clear", 2, "", "Name C", kKeyDelete, kNothing},
      {"empty number field: no apply", 2, "", "Name C", kKeyReturn, kNothing},
      {"empty name field: the entry still moves", 2, "0711 C", "", kKeyUp, kMovedUp},
      {"';' in the name: no apply", 2, "0711 C", "Nord;S\xFC" "d", kKeyReturn, kNothing},
      {"';' in the name: clearing reads no field", 2, "0711 C", "Nord;S\xFC" "d", kKeyDelete, kCleared},
      {"nothing chosen: no move", kNoSlot, "", "", kKeyDown, kNothing},
      {"nothing chosen: no clear", kNoSlot, "0800 1", "Neu", kKeyDelete, kNothing},
      {"nothing chosen: no apply", kNoSlot, "0800 1", "Neu", kKeyReturn, kNothing},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    EditFixture f({"A", "*P", "C"});
    f.state.currentSlot = c.chosen;
    f.Type(c.number, c.name);
    Snapshot before(f.state);
    RefreshAvailability(f.state);
    CHECK(f.window().buttonEnabled[c.command] == (c.effect != kNothing));
    CHECK(CommandAvailable(f.state, c.command) == (c.effect != kNothing));

    RunCommand(f.state, c.command);

    switch (c.effect) {
      case kNothing: before.CheckUnchanged(f.state); break;
      case kMovedUp:
        CheckTable(f.state, {"C", "*P", "A"});
        CHECK(f.state.currentSlot == 0);
        CHECK(f.state.modified);
        break;
      case kMovedDown:
        CheckTable(f.state, {"C", "*P", "A"});
        CHECK(f.state.currentSlot == 2);
        CHECK(f.state.modified);
        break;
      case kCleared:
        CheckTable(f.state, {"A", "*P", ""});
        CHECK(f.state.modified);
        break;
      case kApplied:
        CHECK(f.slot(2).number == "0800 99");
        CHECK(f.slot(2).name == "Name X");
        CHECK(f.state.modified);
        break;
    }
    CheckRowsShowSlots(f.state);
  }
}

TEST_CASE("Ids without a row do nothing, the focus keys among them") {
  for (int id : {static_cast<int>(kKeyTab), static_cast<int>(kKeyShiftTab), static_cast<int>(kEntryList), -1, 99}) {
    CAPTURE(id);
    EditFixture f({"A", "B", "C"});
    f.state.currentSlot = 1;
    f.Type("0800 99", "Name X");
    Snapshot before(f.state);
    RunCommand(f.state, id);
    before.CheckUnchanged(f.state);
    CHECK_FALSE(CommandAvailable(f.state, id));
  }
}

TEST_CASE("A refused move keeps the current slot and the modified flag") {
  for (bool modified : {false, true}) {
    CAPTURE(modified);
    EditFixture f({"A", "B"});
    f.state.currentSlot = 0;
    f.state.modified = modified;
    f.window().selectedRow = 1;
    Snapshot before(f.state);
    RunCommand(f.state, kKeyUp);
    before.CheckUnchanged(f.state);
  }
}

TEST_CASE("Turns of the loop: the keys follow what the buttons show") {
  SUBCASE("click, move down past a pinned entry, rename, Return: saving becomes available") {
    EditFixture f({"A", "B", "*P", "C"});
    f.state.currentSlot = 3;  // the last line loaded
    ClickTurn(f, 1);
    CHECK(f.window().fields[kNumberField] == "0711 B");
    CommandTurn(f, kKeyDown);
    CheckTable(f.state, {"A", "C", "*P", "B"});
    CHECK(f.state.currentSlot == 3);
    CHECK(f.window().selectedRow == 3);
    CHECK(f.window().fields[kIndexField] == "103");
    f.window().fields[kNameField] = "Neuer Name";
    CommandTurn(f, kKeyReturn);
    CHECK(f.slot(3).number == "0711 B");
    CHECK(f.slot(3).name == "Neuer Name");
    CHECK(f.window().rows[3][kNameColumn] == "Neuer Name");
    CheckRowsShowSlots(f.state);
    RefreshAvailability(f.state);
    CHECK(f.window().buttonEnabled[kKeySave]);
  }

  SUBCASE("before the first click: Up moves the last entry loaded, Return and Delete do nothing") {
    EditFixture f({"A", "B", "C"});
    f.state.currentSlot = 2;
    Snapshot before(f.state);
    CommandTurn(f, kKeyReturn);
    CommandTurn(f, kKeyDelete);
    before.CheckUnchanged(f.state);
    CHECK_FALSE(f.window().buttonEnabled[kKeyDelete]);
    CHECK_FALSE(f.window().buttonEnabled[kKeyReturn]);
    CommandTurn(f, kKeyUp);
    CheckTable(f.state, {"A", "C", "B"});
    CHECK(f.window().selectedRow == 1);
    CHECK(f.state.currentSlot == 1);
  }

  SUBCASE("text typed before a move goes to the entry's new slot with the next apply") {
    EditFixture f({"A", "B", "C"});
    ClickTurn(f, 0);
    f.window().fields[kNameField] = "Getippt";
    CommandTurn(f, kKeyDown);
    CommandTurn(f, kKeyReturn);
    CHECK(f.slot(1).name == "Getippt");
    CHECK(f.slot(0).name == "Name B");
    CheckRowsShowSlots(f.state);
  }

  SUBCASE("a move reversed leaves nothing to save: the flag follows the table") {
    EditFixture f({"A", "B"});
    ClickTurn(f, 0);
    CommandTurn(f, kKeyDown);
    CHECK(f.state.modified);
    CommandTurn(f, kKeyUp);
    CheckTable(f.state, {"A", "B"});
    CHECK_FALSE(f.state.modified);
    CHECK_FALSE(f.window().buttonEnabled[kKeySave]);
  }

  SUBCASE("a pinned entry: Up and Down are swallowed") {
    EditFixture f({"A", "*P", "B"});
    ClickTurn(f, 1);
    Snapshot before(f.state);
    CommandTurn(f, kKeyUp);
    CommandTurn(f, kKeyDown);
    before.CheckUnchanged(f.state);
  }

  SUBCASE("a click below the last row of a full list: typed text goes nowhere") {
    EditFixture f(Letters(kFileSlotCount));
    ClickTurn(f, -1);
    CHECK(f.state.currentSlot == kNoSlot);
    f.Type("0800 1", "Unsichtbar");
    Snapshot before(f.state);
    for (int id : {kKeyReturn, kKeyDelete, kKeyUp, kKeyDown}) CommandTurn(f, id);
    before.CheckUnchanged(f.state);
    CHECK(f.slot(kSpareSlot).number.empty());
    RefreshAvailability(f.state);
    for (int id : {kKeyUp, kKeyDown, kKeyDelete, kKeyReturn, kKeySave}) CHECK_FALSE(f.window().buttonEnabled[id]);
  }

  SUBCASE("a click below 201 rows names no slot: nothing reads or writes past the table") {
    EditFixture f(Letters(kSlotCount));
    ClickTurn(f, -1);
    CHECK(f.state.currentSlot == kNoSlot);
    f.Type("0800 1", "Neu");
    Snapshot before(f.state);
    for (int id : {kKeyReturn, kKeyDelete, kKeyUp, kKeyDown}) CommandTurn(f, id);
    before.CheckUnchanged(f.state);
    for (int id : {kKeyUp, kKeyDown, kKeyDelete, kKeyReturn}) CHECK_FALSE(f.window().buttonEnabled[id]);
  }

  SUBCASE("a ';' pasted into the name: Return does nothing until it is gone") {
    EditFixture f({"A", "B"});
    ClickTurn(f, 1);
    f.window().fields[kNameField] = "Nord;S\xFC" "d";
    Snapshot before(f.state);
    CommandTurn(f, kKeyReturn);
    before.CheckUnchanged(f.state);
    CHECK_FALSE(f.window().buttonEnabled[kKeyReturn]);
    f.window().fields[kNameField] = "Nord S\xFC" "d";
    CommandTurn(f, kKeyReturn);
    CHECK(f.slot(1).name == "Nord S\xFC" "d");
  }

  SUBCASE("a ';' pasted into a field: Delete still clears the entry") {
    {
      EditFixture f({"A", "B"});
      ClickTurn(f, 1);
      f.window().fields[kNumberField] = "0711;1";
      CommandTurn(f, kKeyDelete);
      CHECK(f.slot(1).number.empty());
      CHECK(f.slot(1).name.empty());
      CHECK(f.state.modified);
    }
    EditFixture f({"A", "B"});
    ClickTurn(f, 1);
    f.window().fields[kNameField] = "Nord;S\xFC" "d";
    RefreshAvailability(f.state);
    CHECK(f.window().buttonEnabled[kKeyDelete]);
    CHECK_FALSE(f.window().buttonEnabled[kKeyReturn]);
  }
}

TEST_CASE("Ctrl+Z in a field with typing of its own takes that back through the command table; elsewhere the last change") {
  EditFixture f({"A", "B"});
  ClickTurn(f, 1);
  CommandTurn(f, kKeyDelete);
  REQUIRE(f.slot(1).number.empty());
  ClickTurn(f, 0);
  // Typed into the number field, which has the keyboard.
  f.window().focus = kNumberField;
  f.window().fieldUndo[kNumberField] = "0711 A";
  f.window().fields[kNumberField] = "0711 A9";
  CommandTurn(f, kKeyUndo);
  CHECK(f.window().fields[kNumberField] == "0711 A");
  CHECK(f.slot(1).number.empty());  // the clear is still there to undo
  CHECK(f.slot(0).number == "0711 A");
  CHECK(CommandAvailable(f.state, kKeyUndo));

  // With the list's keyboard, the same key takes the clear back.
  f.window().focus = kEntryList;
  CommandTurn(f, kKeyUndo);
  CHECK(f.slot(1).number == "0711 B");
  CHECK_FALSE(f.state.modified);

  // Nothing left to undo but the field's own: still available, and the field's.
  f.window().focus = kNameField;
  f.window().fieldUndo[kNameField] = "Name AB";  // typed, then deleted again
  REQUIRE(CommandAvailable(f.state, kKeyUndo));
  CommandTurn(f, kKeyUndo);
  CHECK(f.window().fields[kNameField] == "Name AB");
  CHECK(f.state.undo.steps.empty());
}

TEST_CASE("Enter in the list takes typing over and stops there; without typing it starts editing") {
  EditFixture f({"A", "B"});
  ClickTurn(f, 0);
  f.window().focus = kEntryList;
  f.window().fields[kNameField] = "Neu A";
  CommandTurn(f, kReturnInList);
  CHECK(f.slot(0).name == "Neu A");
  CHECK(f.state.modified);
  CHECK(f.window().focus == kEntryList);
  CommandTurn(f, kReturnInList);
  CHECK(f.window().focus == kNumberField);
}
