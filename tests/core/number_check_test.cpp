// Numbers the telephone system can dial: the faults of a number, the
// questions before an odd number is applied or an emergency number leaves
// its entry, and the check of all entries.
#include <doctest/doctest.h>

#include <string>
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/editing/editing.h"
#include "directory/commands/event_loop.h"
#include "directory/editing/number_check.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "text/dialable_number.h"

namespace {
Event Command(int id) { return {kCommandEvent, 0, 0, id}; }
// Twenty digits, the longest number most speed-dial numbers take, as the cases below show.
const std::string k20Digits = "01234567890123456789";

struct CheckFixture : EditFixture {
  // Clears the fake dialogs after the fixture's set-up, so only messages shown during the test are
  // counted.
  explicit CheckFixture(const std::vector<std::string>& codes) : EditFixture(codes) { ResetFakeDialogs(); }
  // ClickRow sets the selection and the list click turn lets the program act on it, including
  // taking over typing on the entry being left.
  void Pick(int row) {
    ClickRow(row);
    RunTurn(state, {kControlEvent, kEntryList, kListClickEvent, 0});
  }
  // Updates the table and the list cell together so they stay in step for CheckRowsShowSlots.
  void SetNumber(int slot, const std::string& number) {
    state.table.slots[slot].number = number;
    SetListCell(slot, kNumberColumn, number);
  }
  const std::vector<ShownMessage>& messages() { return TheFakeDialogs().messages; }
};

// Yes/No, warning sign, "Nein" the default.
constexpr unsigned kQuestionStyle = kMbYesNo | kMbIconWarning | 0x100;
}  // namespace

// Allowed characters are digits, blanks and / - + * #, so parentheses, a dot, a tab or a NUL byte
// are character faults; a number with only allowed signs and no digit is NoDigit, and an empty
// number is no fault. The digit limit depends on the index: 20 at 150, 295 and 1150, 21 accepted
// at 296 and 1299, and 100 at 299 with 101 refused; a character fault is reported ahead of a
// length fault.
TEST_CASE("number faults: characters, digits, length by speed-dial number") {
  struct Case {
    std::string number;
    int index;
    NumberFault fault;
  };
  const Case cases[] = {
      {"0711 123456", 150, NumberFault::None},
      {"+49 (711) 1234", 150, NumberFault::Characters},
      {"0711/12-34 *5#", 150, NumberFault::None},
      {"110", 101, NumberFault::None},
      {"112", 1102, NumberFault::None},
      {"0711.1234", 150, NumberFault::Characters},
      {"Zentrale", 150, NumberFault::Characters},
      {"0711\t1234", 150, NumberFault::Characters},
      {std::string("07\0" "11", 5), 150, NumberFault::Characters},
      {"- / -", 150, NumberFault::NoDigit},
      {"   ", 150, NumberFault::NoDigit},
      {"", 150, NumberFault::None},
      {k20Digits, 150, NumberFault::None},
      {k20Digits + "0", 150, NumberFault::TooManyDigits},
      {k20Digits + "0", 1150, NumberFault::TooManyDigits},
      {k20Digits + "0", 296, NumberFault::None},
      {k20Digits + "0", 1299, NumberFault::None},
      {k20Digits + "0", 295, NumberFault::TooManyDigits},
      {std::string(100, '9'), 299, NumberFault::None},
      {std::string(101, '9'), 299, NumberFault::TooManyDigits},
      {std::string(101, '9') + "x", 299, NumberFault::Characters},
  };
  for (const Case& c : cases) {
    CAPTURE(c.number);
    CAPTURE(c.index);
    CHECK(FaultOf(c.number, c.index) == c.fault);
    // For every non-empty number IsDialableNumber agrees with FaultOf; the empty number is left
    // out of that check.
    if (!c.number.empty()) CHECK((c.fault == NumberFault::None) == IsDialableNumber(c.number, c.index));
  }
}

// Only blanks around the number are ignored; an inner blank, a leading zero or an extra character
// makes it an ordinary number.
TEST_CASE("emergency numbers: 110 and 112 only, blanks around them aside") {
  const std::pair<const char*, bool> cases[] = {
      {"110", true}, {"112", true}, {" 112 ", true}, {"0110", false}, {"1100", false},
      {"11 0", false}, {"111", false}, {"", false}, {"112/", false},
  };
  for (const auto& [number, emergency] : cases) {
    CAPTURE(number);
    CHECK(IsEmergencyNumber(number) == emergency);
  }
}

TEST_CASE("applying a number the system cannot dial asks first, and No keeps the entry") {
  struct Case {
    const char* typed;
    bool asks;
  };
  const Case cases[] = {
      {"0711 999", false}, {"0711 abc", true}, {"---", true}, {"012345678901234567890", true},
      {"+49 711 / 12-34", false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.typed);
    // Each number is tried with both answers on a fresh fixture; a number without fault is applied
    // without a question, whatever answer is queued.
    for (int answer : {kIdNo, kIdYes}) {
      CheckFixture f({"A", "B"});
      f.Pick(1);
      f.Type(c.typed, "Name B");
      TheFakeDialogs().answers = {answer};
      RunTurn(f.state, Command(kKeyReturn));
      REQUIRE(f.messages().size() == (c.asks ? 1u : 0u));
      const bool applied = !c.asks || answer == kIdYes;
      CHECK((f.slot(1).number == c.typed) == applied);
      CHECK(f.state.modified == applied);
      CheckRowsShowSlots(f.state);
      if (!c.asks) continue;
      CHECK(f.messages()[0].style == kQuestionStyle);
      CHECK(f.messages()[0].title == kWindowTitle);
      const std::string& text = f.messages()[0].text;
      // The question shows the typed text, enclosed as checked here, and names speed-dial 101, the
      // chosen slot 1.
      CHECK(text.find(std::string("\x84") + c.typed + "\x93") != std::string::npos);
      CHECK(text.find("Kurzwahl 101") != std::string::npos);
      CHECK(text.find("Trotzdem \xFC" "bernehmen?") != std::string::npos);
      // Typing stays in the fields for the user to mend.
      CHECK(f.window().fields[kNumberField] == c.typed);
    }
  }
}

TEST_CASE("No to an odd number typed before another row is chosen keeps the typing and its entry chosen") {
  CheckFixture f({"A", "B", "C"});
  f.Pick(1);
  f.Type("0711 abc", "Name B");
  TheFakeDialogs().answers = {kIdNo};
  f.Pick(2);  // the click leaves the entry: its typing is taken over first
  REQUIRE(f.messages().size() == 1);
  // No keeps the old entry chosen with its typing in the fields, and row 2 does not become
  // current.
  CHECK(f.state.currentSlot == 1);
  CHECK(f.window().fields[kNumberField] == "0711 abc");
  CHECK(f.slot(1).number != "0711 abc");
  CHECK_FALSE(f.state.modified);
}

// Slot 1 already holds the faulty number; retyping it unchanged with a new name asks nothing.
TEST_CASE("an odd number already stored is not asked about again when only the name changes") {
  CheckFixture f({"A", "B"});
  f.SetNumber(1, "0711 abc");
  f.Pick(1);
  f.Type("0711 abc", "Neuer Name");
  RunTurn(f.state, Command(kKeyReturn));
  CHECK(f.messages().empty());
  CHECK(f.slot(1).name == "Neuer Name");
}

// Slot 1 holds the emergency number in each case. Clear and MoveDown act on slot 1 itself,
// MoveUpOnto chooses slot 2 and moves it up onto slot 1, and Overwrite types another number into
// slot 1; all four ask the same question, ending in their own verb.
TEST_CASE("clearing, moving away or overwriting 110 or 112 asks first; No changes nothing") {
  enum Action { Clear, MoveDown, MoveUpOnto, Overwrite };
  struct Case {
    Action action;
    const char* verb;
  };
  const Case cases[] = {
      {Clear, "Trotzdem leeren?"},
      {MoveDown, "Trotzdem verschieben?"},
      {MoveUpOnto, "Trotzdem verschieben?"},
      {Overwrite, "Trotzdem \xFC" "berschreiben?"},
  };
  for (const Case& c : cases) {
    for (const char* emergency : {"110", "112"}) {
      for (int answer : {kIdNo, kIdYes}) {
        CAPTURE(c.verb);
        CAPTURE(emergency);
        CAPTURE(answer);
        CheckFixture f({"A", "B", "C"});
        f.state.table.slots[1].number = emergency;
        f.state.table.slots[1].name = "Notruf";
        SetListCell(1, kNumberColumn, emergency);
        SetListCell(1, kNameColumn, "Notruf");
        f.Pick(c.action == MoveUpOnto ? 2 : 1);
        if (c.action == Overwrite) f.Type("0711 5", "Notruf");
        // Availability is recomputed from the state set up here, before the snapshot is taken.
        RefreshAvailability(f.state);
        Snapshot before(f.state);
        TheFakeDialogs().answers = {answer};
        const int command = c.action == Clear       ? kKeyDelete
                            : c.action == MoveDown  ? kKeyDown
                            : c.action == MoveUpOnto ? kKeyUp
                                                     : kKeyReturn;
        RunTurn(f.state, Command(command));
        REQUIRE(f.messages().size() == 1);
        CHECK(f.messages()[0].style == kQuestionStyle);
        CHECK(f.messages()[0].text ==
              std::string("Kurzwahl 101 enth\xE4lt den Notruf ") + emergency +
                  ". Die Telefonanlage hat die Notrufnummern 110 und 112 voreingestellt; sie sollen "
                  "nicht entfernt werden.\r\n\r\n" + c.verb);
        if (answer == kIdNo) {
          before.CheckUnchanged(f.state);
        } else {
          CHECK(f.state.modified);
          // Yes lets the action through, so slot 1 no longer holds the emergency number.
          CHECK(f.slot(1).number != emergency);
          CheckRowsShowSlots(f.state);
        }
      }
    }
  }
}

TEST_CASE("ordinary clearing, moving and applying ask nothing") {
  CheckFixture f({"A", "B", "C"});
  f.Pick(1);
  // Down moves B from slot 1 to slot 2 and keeps it chosen, so Delete clears slot 2; then slot 0
  // gets a new number, and none of these steps asks a question.
  RunTurn(f.state, Command(kKeyDown));
  RunTurn(f.state, Command(kKeyDelete));
  f.Pick(0);
  f.Type("0711 9", "Neu");
  RunTurn(f.state, Command(kKeyReturn));
  CHECK(f.messages().empty());
  CHECK(f.slot(0).number == "0711 9");
  CHECK(f.slot(2).number.empty());
}

// Slots 0, 2 and 5 hold "0711 12-34", "071112 34" and "0711/1234", all with the digits 07111234,
// so duplicates are compared by digits alone and listed under that digit string with their
// speed-dial numbers, the pinned slot 5 as 1105. Slot 3 has 21 digits at 103, over its limit; the
// empty slot 4 is not listed.
TEST_CASE("the check lists every undialable entry and every number stored twice, and changes nothing") {
  CheckFixture f({"A", "B", "C", "D", "", "*F", "G"});
  f.SetNumber(0, "0711 12-34");
  f.SetNumber(1, "Zentrale");
  f.SetNumber(2, "071112 34");
  f.SetNumber(3, k20Digits + "9");
  f.SetNumber(5, "0711/1234");
  f.SetNumber(6, "---");
  f.Pick(2);
  Snapshot before(f.state);
  RunTurn(f.state, Command(kKeyCheckNumbers));
  // The check runs with slot 2 chosen and leaves state, table and window unchanged.
  before.CheckUnchanged(f.state);
  REQUIRE(f.messages().size() == 1);
  CHECK(f.messages()[0].style == kMbIconInformation);
  CHECK(f.messages()[0].text ==
        "Rufnummern gepr\xFC" "ft; ge\xE4ndert wurde nichts.\r\n"
        "\r\nDiese Eintr\xE4ge kann die Telefonanlage so nicht w\xE4hlen:\r\n"
        "101: \x84Zentrale\x93 enth\xE4lt andere Zeichen als Ziffern, Leerzeichen und / - + * #\r\n"
        "103: \x84" + k20Digits + "9\x93 hat mehr als 20 Ziffern\r\n"
        "106: \x84---\x93 enth\xE4lt keine Ziffer\r\n"
        "\r\nDiese Rufnummern stehen mehrfach im Verzeichnis (mit ihren Kurzwahlen):\r\n"
        "\x84" "07111234\x93: 100, 102, 1105\r\n");
}

TEST_CASE("the check with nothing to report says so; a long report is cut") {
  CheckFixture f({"A", "B", "", "C"});
  f.SetNumber(0, "0711 1");
  f.SetNumber(1, "0711 2");
  f.SetNumber(3, "+49 711 3");
  RunTurn(f.state, Command(kKeyCheckNumbers));
  REQUIRE(f.messages().size() == 1);
  CHECK(f.messages()[0].text ==
        "Alle Rufnummern kann die Telefonanlage so w\xE4hlen, und keine steht doppelt im Verzeichnis.");

  CheckFixture many(Letters(30));
  // Each "x" number is a character fault, giving 30 report lines for 100..129.
  for (int slot = 0; slot < 30; ++slot) many.SetNumber(slot, "x" + std::to_string(slot));
  RunTurn(many.state, Command(kKeyCheckNumbers));
  const std::string& text = many.messages().back().text;
  // The report keeps the first 20, up to 119, and ends with a note counting the 10 left out.
  CHECK(text.find("119: \x84x19\x93") != std::string::npos);
  CHECK(text.find("120: \x84x20\x93") == std::string::npos);
  CHECK(text.find("\x85 und 10 weitere\r\n") != std::string::npos);
}
