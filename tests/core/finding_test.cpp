// Finding entries: which texts match, in which order the rows are searched,
// and what a hit or no hit does to the window.
#include <doctest/doctest.h>

#include <string>
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/commands/event_loop.h"
#include "directory/finding/finding.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "text/find_match.h"

// An umlaut matches its other case and its two-letter spelling, and the sharp s matches a double
// s. A bare vowel never stands for an umlaut, and accented letters outside A-Z and the umlauts
// keep their case. An empty part matches nothing, and neither does a part longer than the text.
TEST_CASE("find matching: A-Z and the umlauts without regard to case, umlauts and their spelt-out forms alike") {
  struct Case {
    const char* text;
    const char* part;
    bool found;
  };
  const Case cases[] = {
      {"M\xFCller", "m\xFCller", true},         {"M\xDCLLER", "m\xFCller", true},
      {"m\xFCller", "M\xDCLLER", true},         {"\xC4rztehaus", "\xE4rzte", true},
      {"B\xD6HM", "b\xF6hm", true},             {"b\xF6hm", "B\xD6HM", true},
      {"Gr\xFC\xDF" "e", "GR\xDC\xDF" "E", true}, {"Zentrale Ost", "ale o", true},
      {"0711 1234", "11 12", true},             {"Mueller", "m\xFCller", true},
      {"M\xFCller", "Mueller", true},           {"M\xFCller", "MUELLER", true},
      {"Stra\xDF" "e", "strasse", true},        {"Strasse", "STRA\xDF" "E", true},
      {"Goethe", "G\xF6the", true},             {"Sch\xE4" "fer", "schae", true},
      {"Baeckerei \xD6zt\xFCrk", "b\xE4" "ckerei oezt", true},
      {"M\xFCller", "Muller", false},           {"Caf\xE9", "CAF\xC9", false},
      {"Mueller", "Muller", false},             {"Stra\xDF" "e", "strase", false},
      {"Nord", "", false},                      {"", "a", false},
      {"ab", "abc", false},                     {"Anna", "nna", true},
  };
  // Capturing both strings makes a failing case name its text and part.
  for (const Case& c : cases) {
    CAPTURE(c.text);
    CAPTURE(c.part);
    CHECK(ContainsFolded(c.text, c.part) == c.found);
  }
}

namespace {
// Wraps a key id into a command event, the form RunTurn takes for F3 and Ctrl+F.
Event Command(int id) { return {kCommandEvent, 0, 0, id}; }

// Names and numbers in codes of the editing fixture: "0711 X" and "Name X".
struct FindFixture : EditFixture {
  // Seven rows. Rows 1 and 6 hold the same name, so repeated searches alternate between them. Row
  // 3 is empty, row 4 is all capitals, and row 5's name starts with an umlaut.
  FindFixture() : EditFixture({"Mayer", "Meier", "*Zentrale", "", "MAIER", "m\xFCller", "Meier"}) {
    ResetFakeDialogs();
  }
  // Puts the text into the find dialog's field, then runs one turn with F3's command, as after
  // typing in the dialog.
  void Find(const std::string& text) {
    window().findText = text;
    RunTurn(state, Command(kKeyFindNext));
  }
  // Selects the row and sends the list's click event. That makes the row the current slot and
  // loads its fields, as a real click does.
  void Pick(int row) {
    window().selectedRow = row;
    RunTurn(state, {kControlEvent, kEntryList, kListClickEvent, 0});
  }
};
}  // namespace

TEST_CASE_FIXTURE(FindFixture, "find order: from the row after the current slot, wrapping around") {
  struct Case {
    int current;  // the row picked before the search
    const char* text;
    int row;      // -1: not found
  };
  // Traced: with current row 1 and "meier", rows 2 to 5 miss (row 4 holds an "a"), so row 6 is
  // found. With current row 6 the search wraps to row 0 and finds row 1. With current row 5 and
  // its own name, rows 6 and 0 to 4 miss, so the current row itself is found last. The empty row 3
  // has no "name" text, so the search from row 2 reaches row 4.
  const Case cases[] = {
      {0, "meier", 1},        {1, "meier", 6},       {6, "meier", 1},
      {4, "name m", 5},       {5, "ZENTRALE", 2},    {3, "0711 M", 4},
      {1, "M\xDCLLER", 5},    {5, "m\xFCller", 5},   {0, "Schmidt", -1},
      {2, "name", 4},         {6, "0711 mayer", 0},
  };
  for (const Case& c : cases) {
    CAPTURE(c.current);
    CAPTURE(c.text);
    state.currentSlot = c.current;
    CHECK(FindRow(state, c.text) == c.row);
  }
  // With no row selected the current slot is the row count: the search
  // starts at the top.
  state.currentSlot = 7;
  CHECK(FindRow(state, "meier") == 1);
}

// A hit must act like a click. The selection moves, the list scrolls to the row, the row becomes
// current, and its number and name fill the fields. Searching changes no entry, so the table stays
// unmodified.
TEST_CASE_FIXTURE(FindFixture, "a hit selects, shows and takes the row as a click would") {
  Pick(1);
  Find("meier");
  CHECK(window().selectedRow == 6);
  CHECK(window().shownRow == 6);
  CHECK(state.currentSlot == 6);
  CHECK(window().fields[kNumberField] == "0711 Meier");
  CHECK(window().fields[kNameField] == "Name Meier");
  CHECK(TheFakeDialogs().messages.empty());
  // F3 again wraps around to the first.
  Find("meier");
  CHECK(state.currentSlot == 1);
  CHECK_FALSE(state.modified);
}

// The typing into row 0 is stored in slot 0 before the search moves on. The new name now matches
// too, but the search starts after row 0, so it lands on row 1.
TEST_CASE_FIXTURE(FindFixture, "typing is taken over before the search leaves the entry") {
  Pick(0);
  Type("0711 1", "Meier neu");
  Find("meier");
  CHECK(slot(0).name == "Meier neu");
  CHECK(state.currentSlot == 1);  // the search started after the entry typed into
  CheckRowsShowSlots(state);
}

TEST_CASE_FIXTURE(FindFixture, "no hit: a message with the window title, nothing else changes") {
  Pick(4);
  // The snapshot is taken after the pick, so CheckUnchanged covers the whole state that a miss
  // must leave as it is.
  Snapshot before(state);
  Find("Schmidt");
  before.CheckUnchanged(state);
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  CHECK(TheFakeDialogs().messages[0].title == kWindowTitle);
  // The message quotes the searched text between German quotation marks.
  CHECK(TheFakeDialogs().messages[0].text == "\x84Schmidt\x93 wurde nicht gefunden.");
}

TEST_CASE_FIXTURE(FindFixture, "Ctrl+F opens the dialog; F3 before any text opens it too") {
  RunTurn(state, Command(kKeyFind));
  CHECK(window().findDialogOpened == 1);
  // With no text entered yet, F3 opens the dialog a second time rather than searching, and shows
  // no message.
  Find("");
  CHECK(window().findDialogOpened == 2);
  CHECK(TheFakeDialogs().messages.empty());
}
