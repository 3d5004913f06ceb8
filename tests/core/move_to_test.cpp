// Moving the chosen entry to another speed-dial number in one step.
#include <doctest/doctest.h>

#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/editing/editing.h"
#include "directory/editing/move_to.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_dialogs_navigation.h"

namespace {
using Codes = std::vector<std::string>;

// Chooses slot, as a click would, and moves its entry to the typed number.
void MoveChosenTo(EditFixture& f, int slot, const std::string& typed) {
  // Clicking and then selecting, in this order, makes slot the chosen entry before the command
  // runs, and the command takes its source from that choice.
  f.ClickRow(slot);
  SelectCurrentSlot(f.state);
  // Only one typed answer is queued, so the question accepts it at once and each call is a single
  // move; tests that need refusals queue more answers themselves.
  TheFakeNavigation().typedNumbers = {typed};
  RunCommand(f.state, kKeyMoveTo);
}

// Writes the number into both the table slot and the window row, so the two agree as
// CheckRowsShowSlots expects later.
void SetNumber(EditFixture& f, int slot, const std::string& number) {
  f.state.table.slots[slot].number = number;
  f.window().rows[slot][kNumberColumn] = number;
}
}  // namespace

// The typed number minus 100 gives the target slot, so "103" moves slot 0 to slot 3: B, C and D
// each shift up one place and A lands at 3. As the case names read, "*" codes are pinned entries,
// which keep their slots while the others rotate past them, e.g. A B *P C D becomes B C *P A D.
TEST_CASE("Verschieben nach: every entry between moves one place, pinned entries stay") {
  struct Case {
    const char* what;
    Codes before;
    int slot;
    const char* typed;
    Codes after;
    int target;
  };
  // In the blanks case " 10 2 " is read as 102, the inner blank included, and the empty entries of
  // the case before move like any other.
  const Case cases[] = {
      {"down three places", {"A", "B", "C", "D", "E"}, 0, "103", {"B", "C", "D", "A", "E"}, 3},
      {"up to the first row", {"A", "B", "C", "D"}, 3, "100", {"D", "A", "B", "C"}, 0},
      {"to the neighbour, as an arrow would", {"A", "B", "C"}, 1, "102", {"A", "C", "B"}, 2},
      {"down over a pinned entry", {"A", "B", "*P", "C", "D"}, 0, "103", {"B", "C", "*P", "A", "D"}, 3},
      {"up over two pinned entries", {"A", "*P", "*Q", "B", "C"}, 4, "100", {"C", "*P", "*Q", "A", "B"}, 0},
      {"through empty entries", {"A", "", "B", ""}, 0, "103", {"", "B", "", "A"}, 3},
      {"typed with blanks", {"A", "B", "C"}, 0, " 10 2 ", {"B", "C", "A"}, 2},
  };
  for (const Case& c : cases) {
    INFO(c.what);
    EditFixture f(c.before);
    ResetFakeDialogs();
    ResetFakeNavigation();
    MoveChosenTo(f, c.slot, c.typed);

    CheckTable(f.state, c.after);
    CheckRowsShowSlots(f.state);
    // The question's title names the moving entry's own number, 100 plus its slot: slot 3 gives
    // "Eintrag 103 verschieben".
    CHECK(TheFakeNavigation().lastTitle == "Eintrag " + std::to_string(100 + c.slot) + " verschieben");
    // The moved entry stays chosen, in view, in the fields.
    CHECK(f.state.currentSlot == c.target);
    CHECK(f.window().selectedRow == c.target);
    CHECK(f.window().shownRow == c.target);
    CHECK(f.window().fields[kNameField] == f.slot(c.target).name);
    CHECK(f.state.modified);
    CHECK(TheFakeDialogs().messages.empty());

    // One step back with one undo.
    RunCommand(f.state, kKeyUndo);
    CheckTable(f.state, c.before);
    CheckRowsShowSlots(f.state);
    CHECK(f.state.currentSlot == c.slot);
    CHECK_FALSE(f.state.modified);
  }
}

TEST_CASE("Verschieben nach refuses a target where the entry cannot go, and asks again") {
  EditFixture f({"A", "B", "*P", "C"});
  ResetFakeDialogs();
  ResetFakeNavigation();
  Snapshot before(f.state);
  f.ClickRow(0);
  SelectCurrentSlot(f.state);
  // Each typed answer is refused with the message at the same position below: "102" counts as the
  // pinned slot 2 (its index is 1102), so both it and "1102" are refused as pinned; "100" is the
  // entry itself; "150" lies beyond the four slots; "99" and "abc" are out of range.
  TheFakeNavigation().typedNumbers = {"102", "1102", "100", "150", "99", "abc"};
  RunCommand(f.state, kKeyMoveTo);
  const std::vector<std::string> refusals = {
      "Kurzwahl 1102 ist fest: Dorthin kann kein Eintrag verschoben werden.",
      "Kurzwahl 1102 ist fest: Dorthin kann kein Eintrag verschoben werden.",
      "Der Eintrag steht schon unter Kurzwahl 100.",
      "Die Kurzwahl 150 steht nicht in der Kurzwahldatei.",
      "Bitte eine Kurzwahl von 100 bis 299 eingeben (feste Eintr\xE4ge: 1100 bis 1299).",
      "Bitte eine Kurzwahl von 100 bis 299 eingeben (feste Eintr\xE4ge: 1100 bis 1299).",
  };
  // One refusal per rejected answer, in typed order, shows the question is asked again after each.
  CHECK(TheFakeNavigation().refusals == refusals);
  // Cancelled at last: nothing changed.
  CheckTable(f.state, {"A", "B", "*P", "C"});
  CHECK_FALSE(f.state.modified);
  // A cancelled move records no undo step.
  CHECK(f.state.undo.steps.empty());
}

TEST_CASE("Verschieben nach is unavailable where a move is: nothing chosen, pinned, no number") {
  EditFixture f({"A", "*P", "~N", "B"});
  ResetFakeNavigation();
  // Right after the fixture is built no entry is chosen, so the command is unavailable.
  CHECK_FALSE(CommandAvailable(f.state, kKeyMoveTo));
  // Slot 1 is pinned and slot 2, by the test name, has no number; choosing either leaves the
  // command unavailable, so the attempt asks nothing and moves nothing.
  for (int slot : {1, 2}) {
    CAPTURE(slot);
    MoveChosenTo(f, slot, "103");
    CHECK_FALSE(CommandAvailable(f.state, kKeyMoveTo));
    CHECK(TheFakeNavigation().questionsAsked == 0);
    CheckTable(f.state, {"A", "*P", "~N", "B"});
  }
  f.ClickRow(0);
  SelectCurrentSlot(f.state);
  CHECK(CommandAvailable(f.state, kKeyMoveTo));
}

TEST_CASE("Verschieben nach over 110 or 112 asks as a move does; No leaves everything") {
  struct Case {
    const char* what;
    int emergencySlot;
    int answer;
    bool moved;
  };
  const Case cases[] = {
      {"the moved entry holds 110, No", 0, kIdNo, false},
      {"an entry on the way holds 112, No", 2, kIdNo, false},
      {"the target holds 110, No", 3, kIdNo, false},
      {"an entry on the way holds 112, Yes", 2, kIdYes, true},
  };
  for (const Case& c : cases) {
    INFO(c.what);
    EditFixture f({"A", "B", "C", "D", "E"});
    // Slot 2 gets 112 and every other case 110; moving slot 0 to 103 covers slots 0 to 3, so the
    // moved entry, one passed over and the target each lie in the moved range.
    SetNumber(f, c.emergencySlot, c.emergencySlot == 2 ? "112" : "110");
    ResetFakeDialogs();
    ResetFakeNavigation();
    TheFakeDialogs().answers = {c.answer};
    const DialTable before = f.state.table;
    MoveChosenTo(f, 0, "103");

    // Exactly one message, the question; answering Yes adds no further message.
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    const ShownMessage& asked = TheFakeDialogs().messages[0];
    CHECK(asked.text.find("Kurzwahl " + std::to_string(100 + c.emergencySlot) + " enth\xE4lt den Notruf") == 0);
    CHECK(asked.text.find("Trotzdem verschieben?") != std::string::npos);
    // The moved number sits at slot 3 only if the move went through; No leaves slot 3 with its own
    // number.
    CHECK((f.state.table.slots[3].number == before.slots[0].number) == c.moved);
    CHECK(f.state.modified == c.moved);
    CHECK(f.state.undo.steps.size() == (c.moved ? 1u : 0u));
    CheckRowsShowSlots(f.state);
  }
}
