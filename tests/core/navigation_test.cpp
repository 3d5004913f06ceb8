// Finding one's way: a speed-dial number asked for, letters and digits typed
// into the list, the next free entry; each chooses its entry as a click does.
#include <doctest/doctest.h>

#include <string>
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/commands/event_loop.h"
#include "directory/finding/navigation.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_dialogs_navigation.h"

namespace {
// Builds a command event with the command id in its last field, the form these tests pass to
// RunTurn for key commands.
Event Command(int id) { return {kCommandEvent, 0, 0, id}; }

// A directory as a file holds it: index texts 100.., some pinned (11xx).
struct NavigationFixture {
  ProgramState state;
  // Each entry is written both to a table slot and to a list row whose text joins index, number
  // and name with newlines, so table and list start in step; the three edit fields start empty.
  explicit NavigationFixture(const std::vector<std::array<std::string, 3>>& entries) {
    ResetFakeWindow();
    ResetFakeDialogs();
    ResetFakeNavigation();
    for (size_t slot = 0; slot < entries.size(); ++slot) {
      state.table.slots[slot] = {entries[slot][0], entries[slot][1], entries[slot][2]};
      AddListRow(entries[slot][0] + "\n" + entries[slot][1] + "\n" + entries[slot][2]);
    }
    for (int id : {kIndexField, kNumberField, kNameField}) TheFakeWindow().fields[id] = "";
    state.currentSlot = static_cast<int>(entries.size());  // nothing chosen yet
  }
  // Sets the window's selection and then delivers the list click, so the program takes the choice
  // the way a user click arrives.
  void Pick(int row) {
    TheFakeWindow().selectedRow = row;
    RunTurn(state, {kControlEvent, kEntryList, kListClickEvent, 0});
  }
  // Chosen as a click chooses: selected, scrolled into view, current, shown.
  void CheckChosen(int row) {
    CHECK(TheFakeWindow().selectedRow == row);
    CHECK(TheFakeWindow().shownRow == row);
    CHECK(state.currentSlot == row);
    CHECK(TheFakeWindow().fields[kIndexField] == state.table.slots[row].index);
    CHECK(TheFakeWindow().fields[kNumberField] == state.table.slots[row].number);
    CHECK(TheFakeWindow().fields[kNameField] == state.table.slots[row].name);
  }
};

// Rows 0..199 with index texts 100..299; the entry of 150 pinned as 1150.
std::vector<std::array<std::string, 3>> FullDirectory() {
  std::vector<std::array<std::string, 3>> entries;
  for (int i = 0; i < 200; ++i) {
    std::string index = std::to_string(100 + i);
    if (i == 50) index = "1150";
    // Every third entry, i divisible by 3, stays empty in number and name; the others get numbers
    // such as "0711 1" and names such as "Name 1".
    entries.push_back({index, i % 3 ? "0711 " + std::to_string(i) : "", i % 3 ? "Name " + std::to_string(i) : ""});
  }
  return entries;
}
}  // namespace

// Row 50's index is 1150, so both 150 and 1150 find it; row 51 is not pinned, so 1151 finds
// nothing; anything outside 100..299 and its pinned form gives -1.
TEST_CASE("speed-dial number to entry: the index, its pinned form, or none") {
  NavigationFixture f(FullDirectory());
  struct Case {
    int speedDial;
    int row;
  };
  const Case cases[] = {
      {100, 0}, {101, 1}, {299, 199}, {150, 50}, {1150, 50}, {1151, -1}, {151, 51},
      {99, -1}, {300, -1}, {1099, -1}, {1300, -1}, {0, -1}, {-150, -1}, {2150, -1},
  };
  for (const Case& c : cases) {
    CAPTURE(c.speedDial);
    CHECK(RowOfSpeedDial(f.state, c.speedDial) == c.row);
  }
}

// An empty refusal means the text is accepted. "102" is accepted as the plain form of the pinned
// 1102, while "1100" is refused because row 0 holds 100 unpinned; inner blanks are dropped ("10 0"
// is 100), signs are refused, one leading zero is accepted but a long run of them is not, and a
// value beyond the 32-bit unsigned range is refused rather than wrapped.
TEST_CASE("speed-dial question: what it refuses, and with which message") {
  NavigationFixture f({{"100", "1", "A"}, {"101", "", ""}, {"1102", "2", "P"}});
  const std::string range =
      "Bitte eine Kurzwahl von 100 bis 299 eingeben (feste Eintr\xE4ge: 1100 bis 1299).";
  struct Case {
    const char* typed;
    std::string refusal;
  };
  const Case cases[] = {
      {"100", ""},      {" 101 ", ""},   {"102", ""},     {"1102", ""},
      {"1100", "Die Kurzwahl 1100 steht nicht in der Kurzwahldatei."},
      {"150", "Die Kurzwahl 150 steht nicht in der Kurzwahldatei."},
      {"", range},      {"abc", range},  {"99", range},   {"300", range},
      {"-100", range},  {"+100", range}, {"10 0", ""},    {"0100", ""},
      {"00000000100", range}, {"1a0", range}, {"4294967396", range},
  };
  for (const Case& c : cases) {
    CAPTURE(c.typed);
    CHECK(SpeedDialRefusal(f.state, c.typed) == c.refusal);
  }
}

TEST_CASE("Ctrl+G: refused texts keep the question open, the accepted one is chosen like a click") {
  NavigationFixture f(FullDirectory());
  f.Pick(3);
  // "15" is out of range and "1151" is not in the file, so both are refused while the same
  // question stays open; "150" then finds row 50, held as 1150.
  TheFakeNavigation().typedNumbers = {"15", "1151", "150"};
  RunTurn(f.state, Command(kKeyGoTo));
  CHECK(TheFakeNavigation().questionsAsked == 1);
  CHECK(TheFakeNavigation().refusals.size() == 2);
  f.CheckChosen(50);
  CHECK_FALSE(f.state.modified);
  CHECK(TheFakeDialogs().messages.empty());
  // Entf and the arrows act on the entry gone to.
  CHECK(TheFakeWindow().focus == kEntryList);
}

TEST_CASE("Ctrl+G cancelled changes nothing") {
  NavigationFixture f(FullDirectory());
  f.Pick(3);
  Snapshot before(f.state);
  TheFakeNavigation().typedNumbers = {"abc"};
  RunTurn(f.state, Command(kKeyGoTo));
  before.CheckUnchanged(f.state);
}

// The name typed into row 1's field has not been taken over yet; the jump to 200, row 100, takes
// it over into slot 1 before leaving, as a click away would.
TEST_CASE("Ctrl+G takes over typing on the entry it leaves, as a click does") {
  NavigationFixture f(FullDirectory());
  f.Pick(1);
  TheFakeWindow().fields[kNameField] = "Neu";
  TheFakeNavigation().typedNumbers = {"200"};
  RunTurn(f.state, Command(kKeyGoTo));
  CHECK(f.state.table.slots[1].name == "Neu");
  f.CheckChosen(100);
}

// Matching is by prefix of the name after folding case, with an umlaut in either case matching
// both. A single letter starts the search after the current slot and wraps round to it last, so
// from row 0 "m" skips Mayer for meier, and from row 4 "a" comes back to row 4; longer text starts
// at the current slot itself, so "me" at row 1 stays on meier. Empty names are skipped, pinned
// rows are not (row 6).
TEST_CASE("typed letters: the next name that starts with them, case and umlauts folded") {
  NavigationFixture f({{"100", "1", "Mayer"},
                       {"101", "2", "meier"},
                       {"102", "3", "M\xDCLLER"},
                       {"103", "", ""},
                       {"104", "4", "Anna M\xFCller"},
                       {"105", "5", "m\xFCller"},
                       {"1106", "6", "Meister"}});
  struct Case {
    int current;  // the current slot before the typing; 7: nothing chosen
    const char* typed;
    int row;
  };
  const Case cases[] = {
      {7, "m", 0},          {0, "m", 1},          {6, "m", 0},     {1, "me", 1},
      {2, "me", 6},         {7, "M\xFC", 2},      {2, "m\xFC", 2}, {3, "m\xFC", 5},
      {7, "MEIS", 6},       {7, "anna m\xDC", 4}, {7, "x", -1},    {7, "ller", -1},
      {7, "", -1},          {4, "a", 4},
  };
  for (const Case& c : cases) {
    CAPTURE(c.current);
    CAPTURE(c.typed);
    f.state.currentSlot = c.current;
    CHECK(TypedRow(f.state, c.typed) == c.row);
  }
}

// A complete speed-dial number wins over a prefix: "115" is row 15 though 1150 also begins with
// 115. Otherwise the search for an index so begun runs as for letters: "2" from row 120 gives 121,
// from the unchosen 200 it wraps to row 100, "1" from 199 wraps to row 0, and "29" at row 195
// stays there.
TEST_CASE("typed digits choose by index: a whole speed-dial number its entry, else the next index so begun") {
  NavigationFixture f(FullDirectory());
  struct Case {
    int current;
    const char* typed;
    int row;
  };
  const Case cases[] = {
      {200, "150", 50},  {200, "1150", 50}, {200, "151", 51}, {200, "2", 100},
      {120, "2", 121},   {100, "2", 101},   {200, "29", 190}, {195, "29", 195},
      {200, "1", 0},     {199, "1", 0},     {200, "3", -1},   {200, "115", 15},
      {200, "299", 199},
  };
  for (const Case& c : cases) {
    CAPTURE(c.current);
    CAPTURE(c.typed);
    f.state.currentSlot = c.current;
    CHECK(TypedRow(f.state, c.typed) == c.row);
  }
}

// After "b" chooses Bruno, "bx" matches no name and leaves the state as it was.
TEST_CASE("typing in the list chooses like a click; no match changes nothing") {
  NavigationFixture f({{"100", "1", "Berta"}, {"101", "2", "Anton"}, {"102", "3", "Bruno"}});
  f.Pick(0);
  TheFakeNavigation().typedInList = "b";
  RunTurn(f.state, Command(kTypedInList));
  f.CheckChosen(2);
  Snapshot before(f.state);
  TheFakeNavigation().typedInList = "bx";
  RunTurn(f.state, Command(kTypedInList));
  before.CheckUnchanged(f.state);
}

// A free entry has neither number nor name and is not pinned: row 2 has a name, row 3 a number,
// row 4 is pinned, so rows 1 and 5 are the free ones. The search starts after the current slot and
// wraps, so current 1 gives 5 and current 5 gives 1; current slots past the end, 7 or 200, also
// give row 1.
TEST_CASE("next free entry: after the current one, wrapping, never pinned or half filled") {
  NavigationFixture f({{"100", "1", "A"},
                       {"101", "", ""},
                       {"102", "", "nur Name"},
                       {"103", "2", ""},
                       {"1104", "", ""},
                       {"105", "", ""},
                       {"106", "3", "B"}});
  struct Case {
    int current;
    int row;
  };
  const Case cases[] = {{0, 1}, {1, 5}, {5, 1}, {6, 1}, {7, 1}, {200, 1}, {3, 5}};
  for (const Case& c : cases) {
    CAPTURE(c.current);
    f.state.currentSlot = c.current;
    CHECK(NextFreeRow(f.state) == c.row);
  }
}

TEST_CASE("Ctrl+N chooses the next free entry like a click, or says none is free") {
  // Row 1 is the only free entry here; row 2 is pinned.
  NavigationFixture f({{"100", "1", "A"}, {"101", "", ""}, {"1102", "", ""}});
  f.Pick(0);
  TheFakeWindow().focus = kEntryList;
  RunTurn(f.state, Command(kKeyNextFree));
  f.CheckChosen(1);
  CHECK(TheFakeDialogs().messages.empty());
  // What is typed next goes into the free entry.
  CHECK(TheFakeWindow().focus == kNumberField);

  // Row 1 is filled in table, list and fields alike, so the fields hold nothing new to take over
  // and no entry is left free for the second Ctrl+N.
  f.state.table.slots[1] = {"101", "2", "B"};
  SetListCell(1, kNumberColumn, "2");
  SetListCell(1, kNameColumn, "B");
  SetFieldText(kNumberField, "2");
  SetFieldText(kNameField, "B");
  Snapshot before(f.state);
  RunTurn(f.state, Command(kKeyNextFree));
  before.CheckUnchanged(f.state);
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  CHECK(TheFakeDialogs().messages[0].text == kNoFreeEntry);
  CHECK(TheFakeDialogs().messages[0].title == kWindowTitle);
}
