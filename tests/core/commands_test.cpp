/*
 * Checks that commands reach the table only through their availability. A key and its button are
 * available together, RefreshAvailability sets the buttons from the current slot and the fields,
 * and RunCommand changes nothing where the command is refused. CommandTurn and ClickTurn repeat
 * the loop's order for a command or a click. Snapshot records the state so that CheckUnchanged can
 * prove a refused command left everything as it was. In the fixture's codes, *P is a pinned entry
 * that keeps its slot, while moves of other entries jump over it.
 */
#include <doctest/doctest.h>

#include "directory/commands/commands.h"
#include "directory/editing/editing.h"
#include "tests/core/editing_fixture.h"

namespace {
using Codes = std::vector<std::string>;

// One turn of the event loop for a command: availability first, then the row.
void CommandTurn(EditFixture& f, int commandId) {
  // Availability is worked out from the fields as they are now, before the command runs, so a key
  // acts exactly when its button shows enabled.
  RefreshAvailability(f.state);
  RunCommand(f.state, commandId);
}

// One turn for a left click on a row (-1: below the last row).
void ClickTurn(EditFixture& f, int row) {
  // ClickRow sets the list's selection, and SelectCurrentSlot then takes that row as the current
  // slot and fills the fields; row -1 gives kNoSlot.
  f.ClickRow(row);
  RefreshAvailability(f.state);
  SelectCurrentSlot(f.state);
}
}  // namespace

TEST_CASE("A key and its button act alike, and only while the command is available") {
  enum Effect { kNothing, kMovedUp, kMovedDown, kCleared, kApplied };
  // The entry chosen in {"A", "*P", "C"} and what the fields hold.
  struct Case {
    const char* what;
    int chosen;
    const char* number;
    const char* name;
    int key;
    int button;
    Effect effect;
  };
  // Worked moves: Up from slot 2 jumps the pinned slot 1 and swaps with slot 0, giving C, *P, A
  // with slot 0 current. Down from slot 0 gives the same table with slot 2 current.
  const Case cases[] = {
      {"typed entry: up, over the pinned one", 2, "0800 99", "Name X", kKeyUp, kCmdMoveUp, kMovedUp},
      {"typed entry: down", 0, "0800 99", "Name X", kKeyDown, kCmdMoveDown, kMovedDown},
      {"typed entry: clear", 2, "0800 99", "Name X", kKeyDelete, kCmdClear, kCleared},
      {"typed entry: apply", 2, "0800 99", "Name X", kKeyReturn, kCmdApply, kApplied},
      {"pinned entry does not move", 1, "0711 P", "Name P", kKeyDown, kCmdMoveDown, kNothing},
      {"empty number field: no clear", 2, "", "Name C", kKeyDelete, kCmdClear, kNothing},
      {"empty number field: no apply", 2, "", "Name C", kKeyReturn, kCmdApply, kNothing},
      {"empty name field: the entry still moves", 2, "0711 C", "", kKeyUp, kCmdMoveUp, kMovedUp},
      {"';' in the name: no apply", 2, "0711 C", "Nord;S\xFC" "d", kKeyReturn, kCmdApply, kNothing},
      {"';' in the name: clearing reads no field", 2, "0711 C", "Nord;S\xFC" "d", kKeyDelete, kCmdClear,
       kCleared},
      {"nothing chosen: no move", kNoSlot, "", "", kKeyDown, kCmdMoveDown, kNothing},
      {"nothing chosen: no clear", kNoSlot, "0800 1", "Neu", kKeyDelete, kCmdClear, kNothing},
      {"nothing chosen: no apply", kNoSlot, "0800 1", "Neu", kKeyReturn, kCmdApply, kNothing},
  };
  for (const Case& c : cases) {
    for (int id : {c.key, c.button}) {
      CAPTURE(c.what);
      CAPTURE(id);
      EditFixture f({"A", "*P", "C"});
      // The current slot is set directly and the fields are typed apart from it, so the fields
      // need not match the entry. The kNoSlot cases check that typed text alone enables nothing.
      f.state.currentSlot = c.chosen;
      f.Type(c.number, c.name);
      Snapshot before(f.state);
      RefreshAvailability(f.state);
      // A button is enabled exactly when the command has an effect, and the key's availability
      // always equals its button's.
      CHECK(f.window().buttonEnabled[c.button] == (c.effect != kNothing));
      CHECK(CommandAvailable(f.state, c.key) == CommandAvailable(f.state, c.button));

      RunCommand(f.state, id);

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
}

TEST_CASE("Ids without a row do nothing, the focus keys among them") {
  // Focus keys, the list's own control id, -1 and an id past the others have no command row, so
  // nothing changes and none of them is available.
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

TEST_CASE("A refused move by button or key keeps the current slot and the modified flag") {
  for (bool modified : {false, true}) {
    for (int id : {kCmdMoveUp, kKeyUp}) {
      CAPTURE(modified);
      CAPTURE(id);
      EditFixture f({"A", "B"});
      f.state.currentSlot = 0;
      f.state.modified = modified;
      // The list's selection deliberately disagrees with the current slot. The refused move from
      // slot 0 must not take it over, and modified must keep whichever value it had.
      f.window().selectedRow = 1;
      Snapshot before(f.state);
      RunCommand(f.state, id);
      before.CheckUnchanged(f.state);
    }
  }
}

TEST_CASE("Turns of the loop: the keys follow what the buttons show") {
  SUBCASE("click, move down past a pinned entry, rename, Return: saving becomes available") {
    EditFixture f({"A", "B", "*P", "C"});
    f.state.currentSlot = 3;  // the last line loaded
    ClickTurn(f, 1);
    CHECK(f.window().fields[kNumberField] == "0711 B");
    // B in slot 1 moves down past the pinned slot 2 to slot 3, and C takes slot 1. The current
    // slot and the list's selection follow B, so the index field shows 103.
    CommandTurn(f, kKeyDown);
    CheckTable(f.state, {"A", "C", "*P", "B"});
    CHECK(f.state.currentSlot == 3);
    CHECK(f.window().selectedRow == 3);
    CHECK(f.window().fields[kIndexField] == "103");
    f.window().fields[kNameField] = "Neuer Name";
    // Return applies the fields to slot 3, keeping B's number and taking the new name.
    CommandTurn(f, kKeyReturn);
    CHECK(f.slot(3).number == "0711 B");
    CHECK(f.slot(3).name == "Neuer Name");
    CHECK(f.window().rows[3][kNameColumn] == "Neuer Name");
    CheckRowsShowSlots(f.state);
    RefreshAvailability(f.state);
    CHECK(f.window().buttonEnabled[5]);
  }

  SUBCASE("before the first click: Up moves the last entry loaded, Return and Delete do nothing") {
    EditFixture f({"A", "B", "C"});
    f.state.currentSlot = 2;
    Snapshot before(f.state);
    // Return and Delete stay unavailable before the first click. Up acts on the current slot
    // alone, moving C from slot 2 to slot 1.
    CommandTurn(f, kKeyReturn);
    CommandTurn(f, kKeyDelete);
    before.CheckUnchanged(f.state);
    CHECK_FALSE(f.window().buttonEnabled[2]);
    CHECK_FALSE(f.window().buttonEnabled[3]);
    CommandTurn(f, kKeyUp);
    CheckTable(f.state, {"A", "C", "B"});
    CHECK(f.window().selectedRow == 1);
    CHECK(f.state.currentSlot == 1);
  }

  SUBCASE("text typed before a move goes to the entry's new slot with the next apply") {
    EditFixture f({"A", "B", "C"});
    ClickTurn(f, 0);
    f.window().fields[kNameField] = "Getippt";
    // The move does not write the typed name; the fields follow A to slot 1, so the next Return
    // puts the name there, while B, now in slot 0, keeps Name B.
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
    // Moving back makes the table equal to the saved one again, and the modified flag follows that
    // comparison, not the number of edits.
    CommandTurn(f, kKeyUp);
    CheckTable(f.state, {"A", "B"});
    CHECK_FALSE(f.state.modified);
    CHECK_FALSE(f.window().buttonEnabled[kCmdSave]);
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
    // Letters(kFileSlotCount) fills every row the list shows, so a click below them names no slot,
    // and the typed text must reach neither kSpareSlot nor any other slot.
    EditFixture f(Letters(kFileSlotCount));
    ClickTurn(f, -1);
    CHECK(f.state.currentSlot == kNoSlot);
    f.Type("0800 1", "Unsichtbar");
    Snapshot before(f.state);
    for (int id : {kKeyReturn, kKeyDelete, kKeyUp, kKeyDown}) CommandTurn(f, id);
    before.CheckUnchanged(f.state);
    CHECK(f.slot(kSpareSlot).number.empty());
    RefreshAvailability(f.state);
    for (int id : {0, 1, 2, 3, 5}) CHECK_FALSE(f.window().buttonEnabled[id]);
  }

  SUBCASE("a click below 201 rows names no slot: nothing reads or writes past the table") {
    // With kSlotCount entries the list is at its 201 rows, and kNoSlot must keep every command, by
    // key or by button id, from indexing past the table.
    EditFixture f(Letters(kSlotCount));
    ClickTurn(f, -1);
    CHECK(f.state.currentSlot == kNoSlot);
    f.Type("0800 1", "Neu");
    Snapshot before(f.state);
    for (int id : {kKeyReturn, kKeyDelete, kKeyUp, kKeyDown, kCmdApply, kCmdClear, kCmdMoveUp,
                   kCmdMoveDown})
      CommandTurn(f, id);
    before.CheckUnchanged(f.state);
    for (int id : {0, 1, 2, 3}) CHECK_FALSE(f.window().buttonEnabled[id]);
  }

  SUBCASE("a ';' pasted into the name: Return does nothing until it is gone") {
    EditFixture f({"A", "B"});
    ClickTurn(f, 1);
    f.window().fields[kNameField] = "Nord;S\xFC" "d";
    Snapshot before(f.state);
    // A ';' in the name blocks apply until it is removed; the same text without it is applied.
    CommandTurn(f, kKeyReturn);
    before.CheckUnchanged(f.state);
    CHECK_FALSE(f.window().buttonEnabled[3]);
    f.window().fields[kNameField] = "Nord S\xFC" "d";
    CommandTurn(f, kKeyReturn);
    CHECK(f.slot(1).name == "Nord S\xFC" "d");
  }

  SUBCASE("a ';' pasted into a field: Delete and button 2 still clear the entry") {
    for (int command : {kKeyDelete, kCmdClear}) {
      CAPTURE(command);
      EditFixture f({"A", "B"});
      ClickTurn(f, 1);
      f.window().fields[kNumberField] = "0711;1";
      // Clearing reads no field, so a ';' in the number does not block it, and both number and
      // name are emptied.
      CommandTurn(f, command);
      CHECK(f.slot(1).number.empty());
      CHECK(f.slot(1).name.empty());
      CHECK(f.state.modified);
    }
    EditFixture f({"A", "B"});
    ClickTurn(f, 1);
    f.window().fields[kNameField] = "Nord;S\xFC" "d";
    RefreshAvailability(f.state);
    CHECK(f.window().buttonEnabled[2]);
    CHECK_FALSE(f.window().buttonEnabled[3]);
  }
}
