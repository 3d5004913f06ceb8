// Commands act on the highlighted entry, and typed changes are never dropped:
// the selection step follows every selection the user makes, and typing is
// taken over (as Return would) before anything leaves the entry or reads the
// table.
#include <doctest/doctest.h>

#include "files/disk_stamp.h"

#include <string>
#include <vector>
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/editing/editing.h"
#include "directory/editing/field_typing.h"
#include "directory/commands/event_loop.h"
#include "directory/storage/closing.h"
#include "directory/storage/saving.h"
#include "tests/core/editing_fixture.h"
#include "tests/core/expected_file.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_dialogs_navigation.h"
#include "tests/fakes/fake_system.h"

namespace {
// kPath joins the fixture's speedDialFolder and speedDialFileName, so every save in these tests is
// expected here; change the folder or file name in the fixture and this must change with them.
const std::string kPath = "C:\\Daten\\Default.kw";
// After a save this holds the bytes that were on disk before it, so tests compare it with onDisk;
// its absence shows that no save got as far as copying.
const std::string kBackup = "C:\\Daten\\20070309_Default.kw";
// Tests match only the start of the closing question's text with starts_with, so the rest of the
// question may change freely.
const std::string kPrompt = "\xC4nderungen speichern";

// kClick and kSelect differ only in the notification code from the entry list; the tests check
// that both run the selection step, and that a click with no row differs from a selection event
// with no row.
const Event kClick = {kControlEvent, kEntryList, kListClickEvent, 0};
const Event kSelect = {kControlEvent, kEntryList, kListSelectEvent, 0};
const Event kClose = {kCloseEvent, 0, 0, 0};
// The id goes in the last field, which the tests read back as commandId.
Event Command(int id) { return {kCommandEvent, 0, 0, id}; }

// Five entries on disk and in the list; slot 2 is pinned, slot 3 empty.
struct SafeFixture : EditFixture {
  // The file bytes written at construction; later checks compare the file with it to show nothing
  // was written, and compare the backup with it to show a save kept the old contents.
  std::string onDisk;
  // Both fakes are reset before the file is stored, so every fixture, including those made fresh
  // inside loops, starts with no other files and no recorded dialogs; the navigation fake is not
  // reset here.
  SafeFixture() : EditFixture({"A", "B", "*P", "", "C"}) {
    ResetFakeSystem();
    ResetFakeDialogs();
    state.speedDialFolder = "C:\\Daten\\";
    state.speedDialFileName = "Default.kw";
    state.listingPath = "C:\\Arbeit\\_Rufdepot.tmp";
    onDisk = ExpectedFile(state);
    TheFakeSystem().files[kPath] = onDisk;
    state.diskStamp = StampOfBytes(onDisk);  // as loaded
  }
  // One turn of the loop, as the window would deliver the event.
  void Turn(const Event& event) { RunTurn(state, event); }
  // The user picks a row and the selection step runs.
  void Pick(int row) {
    // ClickRow only sets the selection; delivering kClick afterwards is what runs the selection
    // step, as a real click would.
    ClickRow(row);
    Turn(kClick);
  }
  // Passes only when all three fields match the slot's stored values, that is after a reload from
  // the table or a revert.
  void CheckFieldsShow(int slot) {
    CHECK(window().fields[kIndexField] == state.table.slots[slot].index);
    CHECK(window().fields[kNumberField] == state.table.slots[slot].number);
    CHECK(window().fields[kNameField] == state.table.slots[slot].name);
  }
};

// Shared by every test that runs the loop, so each one assigns it in full before RunUntilClosed.
std::vector<Event> gScript;
Event Scripted() {
  // Stops the test if the loop asks for more events than were scripted, for example when the last
  // kClose did not end it.
  REQUIRE_FALSE(gScript.empty());
  Event next = gScript.front();
  gScript.erase(gScript.begin());
  return next;
}
}  // namespace

TEST_CASE_FIXTURE(SafeFixture, "Every selection the user makes runs the selection step") {
  // The window reports a click with its own event and every other selection
  // (Home, End, Page keys, a typed letter, a right click) as a selection event.
  constexpr int kUnchanged = -2;
  struct Case {
    const char* how;
    Event event;
    int selectedRow;
    int currentSlot;  // afterwards; kUnchanged: as before
  };
  const Case cases[] = {
      {"left click", kClick, 4, 4},
      {"End key", kSelect, 4, 4},
      {"Home key", kSelect, 0, 0},
      {"right click", kSelect, 3, 3},
      {"typed letter onto a pinned row", kSelect, 2, 2},
      {"left click below the last row: no entry chosen", kClick, -1, kNoSlot},
      {"selection event that left no row selected", kSelect, -1, kUnchanged},
      {"another notification of the list", {kControlEvent, kEntryList, -5, 0}, 4, kUnchanged},
  };
  for (const Case& c : cases) {
    CAPTURE(c.how);
    // Picking row 1 first makes every case start from the same slot, so an unchanged result can be
    // checked as slot 1.
    Pick(1);
    REQUIRE(state.currentSlot == 1);
    window().selectedRow = c.selectedRow;
    Turn(c.event);
    // A click below the last row clears the choice to kNoSlot, while a selection event with no
    // row, or another list notification, leaves slot 1 chosen.
    const int expected = c.currentSlot == kUnchanged ? 1 : c.currentSlot;
    CHECK(state.currentSlot == expected);
    if (expected == kNoSlot) {
      // With no entry chosen all three fields must be blank, so typing there has nothing to apply
      // to.
      for (int id : {kIndexField, kNumberField, kNameField}) CHECK(window().fields[id].empty());
    } else {
      CheckFieldsShow(expected);
    }
  }
}

TEST_CASE_FIXTURE(SafeFixture, "End then Delete clears the highlighted entry, not the one clicked before") {
  Pick(1);
  // End reaches the window as a selection event only; unless kSelect runs the selection step,
  // Delete would still act on slot 1.
  window().selectedRow = 4;  // End
  Turn(kSelect);
  Turn(Command(kKeyDelete));
  CHECK(slot(4).number.empty());
  // Slot 1 keeps its number, so the delete went only to the highlighted entry.
  CHECK(slot(1).number == "0711 B");
  CheckRowsShowSlots(state);
}

TEST_CASE("Typing is taken over before it is left or read") {
  struct Case {
    const char* what;
    Event event;  // after typing into the fields of slot 1
    int selectedRow;
  };
  // Three selections and four commands; only kCmdSave and kKeySave write the file, while the
  // listing and print commands read the table into listingLines.
  const Case cases[] = {
      {"a click on another row", kClick, 4},
      {"a key that selects another row", kSelect, 4},
      {"a click on the same row", kClick, 1},
      {"button 5", Command(kCmdSave), 1},
      {"Ctrl+S", Command(kKeySave), 1},
      {"button 4", Command(kCmdListing), 1},
      {"Ctrl+P", Command(kKeyPrint), 1},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    // A fresh fixture per case, because saves write files and set or clear modified.
    SafeFixture fresh;
    fresh.Pick(1);
    fresh.Type("0711 999", "Name B");
    fresh.window().selectedRow = c.selectedRow;
    fresh.Turn(c.event);

    CHECK(fresh.slot(1).number == "0711 999");
    CHECK(fresh.slot(1).name == "Name B");
    CheckRowsShowSlots(fresh.state);
    const bool command = c.event.kind == kCommandEvent;
    const bool saved = command && (c.event.commandId == kCmdSave || c.event.commandId == kKeySave);
    if (saved) {
      CHECK_FALSE(fresh.state.modified);
      CHECK(TheFakeSystem().files.at(kPath) == ExpectedFile(fresh.state));
      // Slot 1 is written as entry 101, so the typed values must appear in its line of the saved
      // file.
      CHECK(TheFakeSystem().files.at(kPath).find("101;0711 999;Name B\r\n") != std::string::npos);
      CHECK(TheFakeSystem().files.at(kBackup) == fresh.onDisk);
    } else {
      CHECK(fresh.state.modified);  // so saving and closing know of it
    }
    // Listing and printing must see the typed number, which proves the typing reached the table
    // before it was read.
    if (command && !saved) {
      bool listed = false;
      for (const std::string& line : fresh.state.listingLines)
        listed = listed || line.find("0711 999") != std::string::npos;
      CHECK(listed);
    }
  }
}

TEST_CASE("Typing that cannot be taken over stops what would leave it, with a message; Esc reverts") {
  struct Case {
    const char* typing;
    std::string number, name;
    // Where the focus must land; when both fields are empty the number field is named first.
    int faultyField;
  };
  const Case cases[] = {
      {"empty number", "", "Name neu", kNumberField},
      {"empty name", "0711 999", "", kNameField},
      {"both emptied", "", "", kNumberField},
      {"a ';' in the number", "0711;999", "Name neu", kNumberField},
      {"a ';' in the name", "0711 999", "Neu;er", kNameField},
  };
  // Every command that reads the table or leaves the entry, whichever way it
  // comes: the command table takes the typing over first for all of them.
  const Event leaving[] = {kClick,
                           kSelect,
                           Command(kKeySave),
                           Command(kCmdSave),
                           Command(kCmdListing),
                           Command(kKeyPrint),
                           Command(kKeyOpen),
                           Command(kDroppedFile),
                           Command(kKeyFindNext),
                           Command(kKeyExport),
                           Command(kKeyImport),
                           Command(kKeyGoTo),
                           Command(kKeyNextFree),
                           Command(kKeyCheckNumbers),
                           Command(kKeyMoveTo),
                           Command(kShowChanges),
                           Command(kTypedInList)};
  // Each of the 5 faulty typings is tried with each of the 17 events, giving 85 fresh fixtures.
  for (const Case& c : cases) {
    for (const Event& event : leaving) {
      CAPTURE(c.typing);
      CAPTURE(event.kind);
      CAPTURE(event.commandId);
      SafeFixture fresh;
      // Resetting here matters because the fixture does not reset the navigation fake, and
      // questionsAsked is checked below.
      ResetFakeNavigation();
      fresh.Pick(1);
      fresh.Type(c.number, c.name);
      const bool selects = event.kind == kControlEvent;
      // Only the list's own events move the selection to row 4; commands keep row 1.
      if (selects) fresh.window().selectedRow = 4;
      // Inputs for find, drop, go-to style and typing-in-list commands are set up, so that a
      // command which wrongly went on would find what it needs and leave a file, dialog, listing
      // or question behind.
      fresh.window().findText = "Name";
      fresh.window().droppedFile = "C:\\Daten\\Filiale.kw";
      TheFakeNavigation().typedNumbers = {"104"};
      TheFakeNavigation().typedInList = "C";
      fresh.Turn(event);
      // Nothing went on: no file written, no listing, no dialog, the entry
      // still chosen with the typing in its fields.
      CheckTable(fresh.state, {"A", "B", "*P", "", "C"});
      CheckRowsShowSlots(fresh.state);
      CHECK(TheFakeSystem().files.at(kPath) == fresh.onDisk);
      CHECK(TheFakeSystem().files.count(kBackup) == 0);
      CHECK(fresh.state.listingLines.empty());
      CHECK(TheFakeDialogs().openCalls.empty());
      CHECK(TheFakeDialogs().saveCalls.empty());
      CHECK(TheFakeNavigation().questionsAsked == 0);
      CHECK(fresh.state.currentSlot == 1);
      // A selection event had moved the row to 4; it must be put back to row 1 so the list matches
      // the entry still being edited.
      CHECK(fresh.window().selectedRow == 1);
      CHECK(fresh.window().fields[kNumberField] == c.number);
      CHECK(fresh.window().fields[kNameField] == c.name);
      // Exactly one message: the warning, with nothing shown by the command itself.
      REQUIRE(TheFakeDialogs().messages.size() == 1);
      const ShownMessage& shown = TheFakeDialogs().messages[0];
      // Slot 1 is named 101 in the message, which repeats the typing as it stands.
      CHECK(shown.text == UntakenTypingMessage("101", c.number, c.name));
      CHECK(shown.text.find("Eintrag 101") != std::string::npos);
      CHECK(shown.style == kMbIconWarning);
      CHECK(fresh.window().focus == c.faultyField);

      // Esc puts the stored entry back; the same command then goes on.
      fresh.Turn(Command(kKeyRevert));
      // Esc restores the stored values of slot 1, so the typing no longer blocks anything.
      fresh.CheckFieldsShow(1);
      if (selects) fresh.window().selectedRow = 4;
      TheFakeDialogs().openAnswers.clear();
      fresh.Turn(event);
      // At least one, because the first warning stays recorded and the command may show messages
      // of its own when it now goes on.
      CHECK(TheFakeDialogs().messages.size() >= 1);
      // Verschieben nach goes on to the code it is given; the others leave
      // the table as it is.
      if (event.commandId == kKeyMoveTo) continue;
      CheckTable(fresh.state, {"A", "B", "*P", "", "C"});
      // Nothing is modified, because the faulty typing was reverted rather than applied.
      CHECK_FALSE(fresh.state.modified);
    }
  }
}

TEST_CASE("What the message says is missing") {
  struct Case {
    std::string number, name, says;
  };
  const Case cases[] = {
      {"", "Name", "Die Rufnummer fehlt."},
      {"0711", "", "Der Name fehlt."},
      {"", "", "Rufnummer und Name fehlen."},
      {"07;11", "Name", "in der Rufnummer."},
      {"0711", "Na;me", "in dem Namen."},
  };
  for (const Case& c : cases) {
    CAPTURE(c.says);
    // Built directly, without any state, with 107 as the entry's label.
    const std::string text = UntakenTypingMessage("107", c.number, c.name);
    CHECK(text.find("Eintrag 107") != std::string::npos);
    CHECK(text.find(c.says) != std::string::npos);
    // Every variant names Esc as the way out.
    CHECK(text.find("Esc") != std::string::npos);
  }
}

TEST_CASE_FIXTURE(SafeFixture, "Ctrl+Z undoes typing that cannot be taken over, then the list's last change") {
  Pick(0);
  Turn(Command(kKeyDelete));
  Pick(1);
  Type("", "Name B");
  // Earlier dialogs are cleared so that only what the undo shows is counted.
  ResetFakeDialogs();
  Turn(Command(kKeyUndo));
  CHECK(TheFakeDialogs().messages.empty());
  CheckFieldsShow(1);
  // The first undo only reverted the fields; the deletion of slot 0 is still in the table.
  CHECK(slot(0).number.empty());
  Turn(Command(kKeyUndo));
  // The second undo takes back the deletion, so the table and the modified flag are as loaded.
  CheckTable(state, {"A", "B", "*P", "", "C"});
  CHECK_FALSE(state.modified);
}

TEST_CASE_FIXTURE(SafeFixture, "Taking typing over, and every selection, ends the fields' own undo") {
  Pick(1);
  const int afterPick = window().fieldUndoForgotten;
  // fieldUndoForgotten counts how often the fields' own undo was ended; selecting must already
  // raise it.
  CHECK(afterPick > 0);
  Type("0711 999", "Name B");
  Turn(Command(kKeyReturn));
  CHECK(window().fieldUndoForgotten > afterPick);
  const int afterReturn = window().fieldUndoForgotten;
  Type("0711 998", "Name B");
  // Picking row 4 first applies the typing to slot 1 and then ends the field undo again.
  Pick(4);  // taken over on the way
  CHECK(slot(1).number == "0711 998");
  CHECK(window().fieldUndoForgotten > afterReturn);
}

TEST_CASE_FIXTURE(SafeFixture, "Typing before the first click or with no row selected goes nowhere") {
  // Before the first click the fields are empty; below the last row the
  // current slot has no row: applying is unavailable in both.
  Turn(Command(kKeySave));
  CHECK(TheFakeSystem().files.at(kPath) == onDisk);
  // A click below the last row: no slot is chosen, so the typing that follows has nowhere to go.
  Pick(-1);
  Type("0711 999", "Niemand");
  window().selectedRow = 0;
  // Selecting row 0 drops the typing and loads slot 0; the table stays as loaded.
  Turn(kSelect);
  CheckTable(state, {"A", "B", "*P", "", "C"});
  CheckFieldsShow(0);
}

TEST_CASE_FIXTURE(SafeFixture, "Closing takes typing over first, then asks") {
  SUBCASE("typing that applies: the question comes, Ja saves it") {
    Pick(4);
    Type("0711 4444", "Name C");
    gScript = {kClose};
    // Ja answers the closing question and Ok the message that confirms the save, giving the two
    // messages checked below.
    TheFakeDialogs().answers = {kIdYes, kIdOk};
    RunUntilClosed(state, Scripted);
    CHECK_FALSE(state.modified);
    REQUIRE(TheFakeDialogs().messages.size() == 2);
    CHECK(TheFakeDialogs().messages[0].text.starts_with(kPrompt));
    CHECK(TheFakeSystem().files.at(kPath).find("104;0711 4444;Name C\r\n") != std::string::npos);
  }
  SUBCASE("typing that cannot apply: the window stays with a message; after Esc it closes") {
    Pick(4);
    Type("0711 4444", "");
    // The first close stays with the warning, Esc reverts, and the second close ends without
    // asking because nothing is modified.
    gScript = {kClose, Command(kKeyRevert), kClose};
    RunUntilClosed(state, Scripted);
    // All three events used means the first close did not end the loop.
    CHECK(gScript.empty());
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    CHECK(TheFakeDialogs().messages[0].text == UntakenTypingMessage("104", "0711 4444", ""));
    CHECK(window().focus == kNameField);
    CHECK_FALSE(state.modified);
    CHECK(TheFakeSystem().files.at(kPath) == onDisk);
    CHECK(TheFakeSystem().files.count(kBackup) == 0);
  }
  SUBCASE("saved already: no question") {
    Pick(4);
    Type("0711 4444", "Name C");
    gScript = {Command(kKeySave), kClose};
    // Only the save's Ok is queued, since closing after the save asks nothing.
    TheFakeDialogs().answers = {kIdOk};
    RunUntilClosed(state, Scripted);
    REQUIRE(TheFakeDialogs().messages.size() == 1);  // the saved message only
    CHECK(TheFakeSystem().files.at(kPath).find("104;0711 4444;Name C\r\n") != std::string::npos);
  }
}

TEST_CASE_FIXTURE(SafeFixture, "The closing question offers Ja, Nein and Abbrechen") {
  Pick(0);
  Turn(Command(kKeyDelete));
  REQUIRE(state.modified);
  // The file a save of the state with slot 0 cleared must produce.
  const std::string cleared = ExpectedFile(state);

  SUBCASE("Abbrechen, Escape or a box that failed return to the window with everything kept") {
    // 0 stands for a box that could not be shown.
    for (int answer : {static_cast<int>(kIdCancel), 0}) {
      CAPTURE(answer);
      ResetFakeDialogs();
      const Snapshot before(state);
      TheFakeDialogs().answers = {answer};
      CHECK(AskToSave(state) == ClosingOutcome::Stay);
      before.CheckUnchanged(state);
      REQUIRE(TheFakeDialogs().messages.size() == 1);
      // The question must show the question icon together with Ja, Nein and Abbrechen.
      CHECK(TheFakeDialogs().messages[0].style == (kMbIconQuestion | kMbYesNoCancel));
      CHECK(TheFakeSystem().files.at(kPath) == onDisk);
      CHECK(TheFakeSystem().files.count(kBackup) == 0);
    }
  }
  SUBCASE("after Abbrechen the loop goes on; the next close can save") {
    // Cancel, then the user saves by the toolbar and closes: no second question.
    gScript = {kClose, Command(kCmdSave), kClose};
    // Abbrechen answers the first close, and Ok answers the message after the toolbar save.
    TheFakeDialogs().answers = {kIdCancel, kIdOk};
    RunUntilClosed(state, Scripted);
    CHECK(gScript.empty());
    CHECK_FALSE(state.modified);
    CHECK(TheFakeSystem().files.at(kPath) == cleared);
    CHECK(TheFakeSystem().files.at(kBackup) == onDisk);
    REQUIRE(TheFakeDialogs().messages.size() == 2);
    CHECK(TheFakeDialogs().messages[0].text.starts_with(kPrompt));
  }
  SUBCASE("Nein ends without writing") {
    TheFakeDialogs().answers = {kIdNo};
    CHECK(AskToSave(state) == ClosingOutcome::End);
    CHECK_FALSE(state.modified);
    CHECK(TheFakeSystem().files.at(kPath) == onDisk);
    CHECK(TheFakeSystem().files.count(kBackup) == 0);
  }
  SUBCASE("Ja saves and ends") {
    TheFakeDialogs().answers = {kIdYes, kIdOk};
    CHECK(AskToSave(state) == ClosingOutcome::End);
    CHECK_FALSE(state.modified);
    CHECK(TheFakeSystem().files.at(kPath) == cleared);
    CHECK(TheFakeSystem().files.at(kBackup) == onDisk);
  }
  SUBCASE("Ja with a failing save asks again; Abbrechen then keeps the changes") {
    TheFakeSystem().failingCall["create temporary"] = 1;  // the backup copy's fresh file
    // Ja starts the save, Ok answers its failure message, and Abbrechen answers the question when
    // it is asked again.
    TheFakeDialogs().answers = {kIdYes, kIdOk, kIdCancel};
    CHECK(AskToSave(state) == ClosingOutcome::Stay);
    CHECK(state.modified);
    CHECK(slot(0).number.empty());
    // The failed save must leave the old file in place.
    CHECK(TheFakeSystem().files.at(kPath) == onDisk);
  }
}

TEST_CASE_FIXTURE(SafeFixture, "One click on another row while typing cannot be taken over: one message, the typing stays") {
  Pick(1);
  Type("", "Name B");
  // A click reports the changed selection first, then the click itself.
  window().selectedRow = 4;
  // The selection event comes first: with faulty typing the row is put back and the one warning is
  // shown.
  Turn(kSelect);
  CHECK(window().selectedRow == 1);  // put back
  // The click that follows must not warn a second time; the entry and its blank number stay.
  Turn(kClick);
  CHECK(TheFakeDialogs().messages.size() == 1);
  CHECK(state.currentSlot == 1);
  CHECK(window().fields[kNumberField].empty());
  // A click on the entry itself leaves nothing and says nothing.
  Turn(kClick);
  CHECK(TheFakeDialogs().messages.size() == 1);
  CHECK(window().fields[kNameField] == "Name B");
}
