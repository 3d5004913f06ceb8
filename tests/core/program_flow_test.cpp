// The platform-free start-up steps and the loop's turn, against the stand-ins.
#include <doctest/doctest.h>
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/commands/event_loop.h"
#include "directory/startup/program_flow.h"
#include "directory/state/window_ops.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_system.h"
#include "tests/fakes/fake_window.h"

namespace {
struct Fresh {
  Fresh() {
    ResetFakeSystem();
    ResetFakeWindow();
    ResetFakeDialogs();
    // The folder and file name make SpeedDialPath C:\Daten\Default.kw, the key that Show writes
    // to.
    state.speedDialFolder = "C:\\Daten\\";
    state.speedDialFileName = "Default.kw";
  }
  // Table and list of a small loaded file.
  void Rows(const std::vector<std::array<std::string, 3>>& rows) {
    // Window rows and table slots get the same triples, so list and directory agree as they would
    // after a load.
    FakeWindowRows(rows);
    for (size_t i = 0; i < rows.size(); ++i) state.table.slots[i] = {rows[i][0], rows[i][1], rows[i][2]};
  }
  // Opens the speed-dial file with the given bytes and shows it.
  void Show(const std::string& bytes) {
    TheFakeSystem().files["C:\\Daten\\Default.kw"] = bytes;
    TextFile file;
    REQUIRE(OpenForReading(SpeedDialPath(state), file));
    // ShowDirectory's result goes to WarnAboutLoad, so the warnings appear as they would after a
    // real load.
    WarnAboutLoad(state, ShowDirectory(state, file));
  }
  ProgramState state;
};
}  // namespace

TEST_CASE_FIXTURE(Fresh, "the listing file of an earlier run is removed at start; none is no error") {
  TheFakeSystem().currentFolder = "D:\\Arbeit\\";
  TheFakeSystem().files["D:\\Arbeit\\_Rufdepot.tmp"] = "alt";
  // The listing path lies in the current folder, and the leftover file from the earlier run is
  // deleted.
  SettleListingPath(state);
  CHECK(state.listingPath == "D:\\Arbeit\\_Rufdepot.tmp");
  CHECK(TheFakeSystem().files.count("D:\\Arbeit\\_Rufdepot.tmp") == 0);
  // A second call, with nothing left to delete, still sets the same path without an error.
  SettleListingPath(state);
  CHECK(state.listingPath == "D:\\Arbeit\\_Rufdepot.tmp");
}

TEST_CASE_FIXTURE(Fresh, "a file of the expected form: path in the status bar, one row per line, no warning") {
  std::string bytes;
  // Row 7 gets code 1107 instead of 107, so the list must show codes as they stand in the file.
  for (int k = 0; k < 200; ++k) bytes += std::to_string(k == 7 ? 1107 : 100 + k) + ";0711" + std::to_string(k) + ";Name " + std::to_string(k) + "\r\n";
  Show(bytes);
  CHECK(TheFakeWindow().statusText == "C:\\Daten\\Default.kw");
  REQUIRE(TheFakeWindow().rows.size() == 200);
  CHECK(TheFakeWindow().rows[7] == std::array<std::string, 3>{"1107", "07117", "Name 7"});
  CHECK(TheFakeWindow().rows[199] == std::array<std::string, 3>{"299", "0711199", "Name 199"});
  CHECK(TheFakeDialogs().messages.empty());
  // Loading leaves nothing selected and the fields empty.
  CHECK(TheFakeWindow().selectedRow == -1);
  CHECK(TheFakeWindow().fields[kNumberField].empty());
}

TEST_CASE_FIXTURE(Fresh, "lines that a save would drop are named once, as a warning with the window title") {
  Show("100;1;a\r\nKopfzeile\r\n101;2;b\r\n100;3;c\r\n");
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  const ShownMessage& m = TheFakeDialogs().messages[0];
  CHECK(m.title == kWindowTitle);
  CHECK(m.style == kMbIconWarning);
  CHECK(m.text.find("C:\\Daten\\Default.kw") != std::string::npos);
  CHECK(m.text.find("Zeile 1, 2\n") != std::string::npos);
}

TEST_CASE_FIXTURE(Fresh, "every kind of warning after a load comes in one message, lines not taken over first") {
  const std::string untaken =
      "Die Kurzwahldatei C:\\Daten\\Default.kw enth\xE4lt Zeilen, die nicht \xFC" "bernommen werden "
      "konnten (keine g\xFCltige Position, oder die Position wird sp\xE4ter in der Datei noch "
      "einmal belegt):\nZeile 2\nBeim Speichern fehlen diese Zeilen in der Datei.\n";
  const std::string cut = " enth\xE4lt Zeilen mit Text nach dem dritten \";\":\nZeile 1\n"
                          "Beim Speichern fehlt dieser Text in der Datei.\n";
  const std::string unread = " konnte nicht vollst\xE4ndig gelesen werden.\nBeim Speichern fehlt "
                             "der nicht gelesene Rest der Datei.\n";
  const std::string utf8 = " ist als UTF-8 gespeichert: ihre Umlaute stehen nicht in der Form, die "
                           "die Software der Telefonanlage liest.\n";
  const std::string file = "Die Kurzwahldatei C:\\Daten\\Default.kw";
  struct Case {
    const char* what;
    std::string bytes;
    int readFailsAfter;  // -1: the whole file is read
    std::string message;
  };
  // The first part names the file, and each later part begins with Sie in its place. Parts follow
  // the order dropped lines, cut text, then unread rest or UTF-8.
  const Case cases[] = {
      {"cut text alone", "100;1;a;Rest\r\n101;2;b\r\n", -1, file + cut},
      {"untaken and cut", "100;1;a;Rest\r\nKopfzeile\r\n101;2;b\r\n", -1, untaken + "\nSie" + cut},
      {"untaken, cut and UTF-8", "100;1;a;Rest\r\nKopfzeile\r\n101;2;M\xC3\xBCller\r\n", -1,
       untaken + "\nSie" + cut + "\nSie" + utf8},
      {"cut and UTF-8", "100;1;M\xC3\xBCller;Rest\r\n", -1, file + cut + "\nSie" + utf8},
      {"unread rest and cut", "100;1;a;Rest\r\n" + std::string(5000, 'x'), 14, file + cut + "\nSie" + unread},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    ResetFakeDialogs();
    TheFakeSystem().readFailsAfter = c.readFailsAfter;
    Show(c.bytes);
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    const ShownMessage& m = TheFakeDialogs().messages[0];
    CHECK(m.title == kWindowTitle);
    CHECK(m.style == kMbIconWarning);
    CHECK(m.text == c.message);
    // In every case the first line's number is taken over despite its extra text.
    CHECK(state.table.slots[0].number == "1");
  }
}

TEST_CASE_FIXTURE(Fresh, "every event makes a turn: availability first, then the event's own handling") {
  Rows({{"100", "1", "a"}, {"101", "2", "b"}, {"102", "3", "c"}});
  TheFakeWindow().selectedRow = 1;
  state.modified = true;
  TheFakeWindow().buttonEnabled[5] = false;

  const int kPaint = 15;  // any message the loop does not know
  CHECK(RunTurn(state, {kPaint, 0, 0, 0}) == TurnOutcome::Continue);
  CHECK(TheFakeWindow().buttonEnabled[5]);  // the save button follows the flag
  // After the turn no slot is current, even though row 1 is selected in the list.
  CHECK(state.currentSlot == kNoSlot);

  struct Case {
    Event event;
    bool selects;
  };
  const Case cases[] = {
      {{kControlEvent, kEntryList, -5, 0}, false},       // right click
      {{kControlEvent, kNumberField, 0, 0}, false},      // a field's notification
      {{kControlEvent, kEntryList, kListClickEvent, 0}, true},
  };
  for (const Case& c : cases) {
    CAPTURE(c.event.controlId);
    // Each case starts with slot 0 shown in the fields, so a selection shows up as slot 1 current
    // and b in the name field.
    state.currentSlot = 0;
    TheFakeWindow().fields[kNumberField] = "1";
    TheFakeWindow().fields[kNameField] = "a";
    CHECK(RunTurn(state, c.event) == TurnOutcome::Continue);
    CHECK((state.currentSlot == 1) == c.selects);
    CHECK((TheFakeWindow().fields[kNameField] == "b") == c.selects);
  }
  CHECK(RunTurn(state, {kCloseEvent, 0, 0, 0}) == TurnOutcome::Quit);
}

namespace {
std::vector<Event> gScript;
Event Scripted() {
  // Hands out the script front first, one event per call.
  Event next = gScript.front();
  gScript.erase(gScript.begin());
  return next;
}
}  // namespace

TEST_CASE_FIXTURE(Fresh, "the loop ends at a close request and then asks about unsaved changes") {
  Rows({{"100", "1", "a"}, {"101", "2", "b"}});
  TheFakeWindow().selectedRow = 0;
  // The click makes slot 0 current, the move puts its entry below b, and the close ends the loop
  // before the last event is taken.
  gScript = {{kControlEvent, kEntryList, kListClickEvent, 0},
             {kCommandEvent, 0, 0, kCmdMoveDown},
             {kCloseEvent, 0, 0, 0},
             {kCommandEvent, 0, 0, kCmdMoveUp}};  // never taken
  TheFakeDialogs().answers = {kIdNo};
  RunUntilClosed(state, Scripted);
  CHECK(gScript.size() == 1);
  CHECK(TheFakeWindow().rows[1][2] == "a");
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  CHECK(TheFakeDialogs().messages[0].text.starts_with("\xC4nderungen speichern"));
  // Answering No to the save question leaves the modified flag cleared.
  CHECK_FALSE(state.modified);
}

TEST_CASE_FIXTURE(Fresh, "a close request runs through the command table: typing first, then the closing question") {
  struct Case {
    const char* what;
    const char* typedName;  // in the name field of entry 100; nullptr: none
    bool unsaved;
    int answer;
    TurnOutcome outcome;
    bool asked;
  } cases[] = {
      {"nothing unsaved: the loop ends without a word", nullptr, false, kIdCancel, TurnOutcome::Quit, false},
      {"unsaved, Nein: the loop ends", nullptr, true, kIdNo, TurnOutcome::Quit, true},
      {"unsaved, Abbrechen: back to the window", nullptr, true, kIdCancel, TurnOutcome::Continue, true},
      {"typing to take over makes the question", "Neu", false, kIdCancel, TurnOutcome::Continue, true},
      {"typing that cannot be taken over: its message, no question", "", false, kIdNo, TurnOutcome::Continue,
       false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    ResetFakeWindow();
    ResetFakeDialogs();
    Rows({{"100", "1", "a"}, {"101", "2", "b"}});
    // The file and savedTable match the table, so only the unsaved cases differ from what is on
    // disk.
    TheFakeSystem().files[SpeedDialPath(state)] = "100;1;a\r\n101;2;b\r\n";
    state.savedTable = state.table;
    state.currentSlot = 0;
    TheFakeWindow().selectedRow = 0;
    TheFakeWindow().fields[kNumberField] = "1";
    // A typed Neu differs from a, so taking it over makes a change that the closing question asks
    // about; an empty name cannot be taken over.
    TheFakeWindow().fields[kNameField] = c.typedName ? c.typedName : "a";
    state.modified = c.unsaved;
    // The unsaved change is made in slot 1, away from the slot being typed into.
    if (c.unsaved) state.table.slots[1].name = "b neu";
    TheFakeDialogs().answers = {c.answer};

    CHECK(RunTurn(state, {kCloseEvent, 0, 0, 0}) == c.outcome);

    const auto& shown = TheFakeDialogs().messages;
    const bool asked = !shown.empty() && shown[0].text.starts_with("\xC4nderungen speichern");
    CHECK(asked == c.asked);
    // For the empty typed name there is a single warning instead of the question, and the field
    // keeps what was typed.
    if (c.typedName && !*c.typedName) {
      REQUIRE(shown.size() == 1);
      CHECK(shown[0].style == kMbIconWarning);
      CHECK(TheFakeWindow().fields[kNameField] == "");  // the typing stays
    }
  }
}
