// Opening another speed-dial file: unsaved changes are settled first, a
// cancelled or refused opening leaves everything as it was, and an opened
// file replaces everything of the previous one as a fresh start would.
#include <doctest/doctest.h>

#include "directory/storage/open_check.h"

#include <string>
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/commands/event_loop.h"
#include "directory/storage/opening.h"
#include "directory/startup/program_flow.h"
#include "directory/storage/closing.h"
#include "directory/storage/saving.h"
#include "directory/startup/settings.h"
#include "files/backup_copy.h"
#include "tests/core/editing_fixture.h"
#include "tests/core/expected_file.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_system.h"

namespace {
const std::string kFirst = "C:\\Daten\\Default.kw";
// The name the save is expected to give kFirst's backup: a dated prefix before the file name, in
// the same folder.
const std::string kFirstBackup = "C:\\Daten\\20070309_Default.kw";
const std::string kSecond = "D:\\Filiale\\Zweite.kw";
const std::string kIni = "Rufdepot.ini";
// The settings file holds the folder and the file name on separate lines; ReadSettings takes the
// speed-dial path from it, and an opening rewrites it.
const std::string kFirstIni = "C:\\Daten\\\r\nDefault.kw\r\n";
const std::string kSecondIni = "D:\\Filiale\\\r\nZweite.kw\r\n";
// Opening text of the question about unsaved changes; the tests recognise that question by this
// prefix.
const std::string kPrompt = "\xC4nderungen speichern";
const Event kClick = {kControlEvent, kEntryList, kListClickEvent, 0};
Event Command(int id) { return {kCommandEvent, 0, 0, id}; }

// One line per file slot: index 100 + k, then the number and the name, each with k appended, e.g.
// k = 7 with "0711 " gives "107;0711 7;Teilnehmer 7".
std::string FileOf(const std::string& number, const std::string& name) {
  std::string bytes;
  for (int k = 0; k < kFileSlotCount; ++k)
    bytes += std::to_string(100 + k) + ";" + number + std::to_string(k) + ";" + name + std::to_string(k) + "\r\n";
  return bytes;
}
const std::string kFirstBytes = FileOf("0711 ", "Teilnehmer ");
const std::string kSecondBytes = FileOf("0800 ", "Filiale ");

// The first file loaded as at start-up; the second one beside it on disk.
struct OpenFixture {
  ProgramState state;
  // Order matters: ReadSettings reads kFirst's path from the settings, OpenSpeedDialFile opens
  // that file, and ShowDirectory reads it into the table and list; a REQUIRE stops the test case
  // if start-up fails.
  OpenFixture() {
    ResetFakeWindow();
    ResetFakeSystem();
    ResetFakeDialogs();
    FakeSystem& s = TheFakeSystem();
    s.files[kFirst] = kFirstBytes;
    s.files[kSecond] = kSecondBytes;
    s.files[kIni] = kFirstIni;
    state.listingPath = "C:\\Arbeit\\_Rufdepot.tmp";
    REQUIRE(ReadSettings(state));
    TextFile file;
    REQUIRE(OpenSpeedDialFile(state, file));
    ShowDirectory(state, file);
  }
  FakeWindow& window() { return TheFakeWindow(); }
  FakeDialogs& dialogs() { return TheFakeDialogs(); }
  // at() throws for a missing path, so the tests use files.count to check that a file was not
  // written.
  std::string onDisk(const std::string& path) { return TheFakeSystem().files.at(path); }
  void Turn(const Event& event) { RunTurn(state, event); }
  void Pick(int row) {
    window().selectedRow = row;
    Turn(kClick);
  }
  // A change: row 3 cleared.
  void ClearRow3() {
    // The REQUIRE checks that the delete really marked the state modified, which the tests below
    // depend on.
    Pick(3);
    Turn(Command(kKeyDelete));
    REQUIRE(state.modified);
  }
  // Everything shows the second file, as after a fresh start with it.
  void CheckShowsSecond() {
    CHECK(SpeedDialPath(state) == kSecond);
    CHECK(window().statusText == kSecond);
    REQUIRE(window().rows.size() == 200u);
    CHECK(window().rows[7][kNumberColumn] == "0800 7");
    CHECK(state.table.slots[7].name == "Filiale 7");
    CheckRowsShowSlots(state);
    // No entry chosen: nothing to move, clear or take typing over into.
    CHECK(state.currentSlot == kNoSlot);
    CHECK(window().selectedRow == -1);
    for (int id : {kIndexField, kNumberField, kNameField}) CHECK(window().fields[id].empty());
    CHECK(window().fieldsReadOnly);
    for (int id : {kCmdMoveUp, kCmdMoveDown, kCmdClear, kCmdApply, kCmdSave})
      CHECK_FALSE(window().buttonEnabled[id]);
    CHECK(window().focus == kEntryList);
    // The list fill was begun at least once, and each begin has its end.
    CHECK(window().fillsBegun == window().fillsEnded);
    CHECK(window().fillsBegun > 0);
    CHECK_FALSE(state.modified);
    // The disk stamp now records the second file, its size equal to that file's byte count.
    CHECK(state.diskStamp.known);
    CHECK(state.diskStamp.size == static_cast<int64_t>(kSecondBytes.size()));
    // Undo steps from the first file are dropped.
    CHECK(state.undo.steps.empty());
    // The settings now name the second file, which stays untouched on disk: opening only reads it.
    CHECK(onDisk(kIni) == kSecondIni);
    CHECK(onDisk(kSecond) == kSecondBytes);
  }
  // The first file is still shown, modified as given; the settings still name it and the second
  // file keeps its bytes.
  void CheckStillFirst(bool modified) {
    CHECK(SpeedDialPath(state) == kFirst);
    CHECK(window().statusText == kFirst);
    CHECK(window().rows[7][kNumberColumn] == "0711 7");
    CHECK(state.modified == modified);
    CHECK(onDisk(kIni) == kFirstIni);
    CHECK(onDisk(kSecond) == kSecondBytes);
  }
};
}  // namespace

TEST_CASE("Ctrl+O settles unsaved changes with the closing question first") {
  struct Case {
    const char* what;
    bool changed;
    std::deque<int> answers;  // the question, then the save's messages
    bool opens;
    bool firstSaved;
  };
  // Nein drops the changes yet leaves the first file as on disk; Abbrechen stops before the file
  // dialog, so that dialog is never shown.
  const Case cases[] = {
      {"nothing unsaved: no question", false, {}, true, false},
      {"Ja saves, then opens", true, {kIdYes, kIdOk}, true, true},
      {"Nein drops the changes and opens", true, {kIdNo}, true, false},
      {"Abbrechen keeps everything", true, {kIdCancel}, false, false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    OpenFixture f;
    if (c.changed) f.ClearRow3();
    f.dialogs().answers = c.answers;
    f.dialogs().openAnswers = {kSecond};
    f.Turn(Command(kKeyOpen));
    // The question is recognised by its prefix; it must not appear when nothing is unsaved.
    const bool asked = !f.dialogs().messages.empty() && f.dialogs().messages[0].text.starts_with(kPrompt);
    CHECK(asked == c.changed);
    // The file dialog appears once unless the closing question was cancelled.
    CHECK(f.dialogs().openCalls.size() == (c.answers.empty() || c.answers[0] != kIdCancel ? 1u : 0u));
    if (c.opens) {
      f.CheckShowsSecond();
    } else {
      f.CheckStillFirst(c.changed);
      CHECK(f.state.table.slots[3].number.empty());
    }
    if (c.firstSaved) {
      // Saving writes the cleared row 3 as "103;;" and leaves the old bytes in the dated backup;
      // without a save no backup appears.
      CHECK(f.onDisk(kFirst).find("103;;\r\n") != std::string::npos);
      CHECK(f.onDisk(kFirstBackup) == kFirstBytes);
    } else {
      CHECK(f.onDisk(kFirst) == kFirstBytes);
      CHECK_FALSE(TheFakeSystem().files.count(kFirstBackup));
    }
  }
}

TEST_CASE_FIXTURE(OpenFixture, "A failed save at Ctrl+O cancels the opening; the retry saves and opens") {
  ClearRow3();
  // kFirst cannot be written, so the Ja save fails with the second message and the opening stops
  // before the file dialog.
  TheFakeSystem().unwritable.insert(kFirst);
  dialogs().answers = {kIdYes, kIdOk};
  dialogs().openAnswers = {kSecond};
  Turn(Command(kKeyOpen));
  REQUIRE(dialogs().messages.size() == 2);
  CHECK(dialogs().messages[1].text ==
        "Kann Kurzwahldatei " + kFirst +
            " nicht schreiben\nDie Kurzwahldatei wurde nicht gespeichert; die \xC4nderungen bleiben im Programm "
            "erhalten.");
  CHECK(dialogs().openCalls.empty());
  CheckStillFirst(true);
  CHECK(onDisk(kFirst) == kFirstBytes);
  CHECK(state.table.slots[3].number.empty());

  // The second attempt reuses the open answer queued before, since the first attempt never showed
  // the file dialog; this time the save succeeds and the second file opens.
  TheFakeSystem().unwritable.clear();
  dialogs().answers = {kIdYes, kIdOk};
  Turn(Command(kKeyOpen));
  CheckShowsSecond();
  CHECK(onDisk(kFirstBackup) == kFirstBytes);
  CHECK(onDisk(kFirst).find("103;;\r\n") != std::string::npos);
}

// Each case answers Nein first, so the only change that could be lost is row 3's clear; a cancel
// or refusal after that keeps it along with its undo step.
TEST_CASE("Ctrl+O cancelled or refused leaves table, changes and files as they were") {
  struct Case {
    const char* what;
    std::string chosen;  // empty: Cancel
    std::string shown;   // the message that explains, if any
  };
  const Case cases[] = {
      {"Cancel", "", ""},
      {"a file of 10 bytes", "D:\\Filiale\\Klein.kw", TooSmallMessage("D:\\Filiale\\Klein.kw")},
      {"an empty file", "D:\\Filiale\\Leer.kw", TooSmallMessage("D:\\Filiale\\Leer.kw")},
      {"a file that cannot be read", "D:\\Filiale\\Gesperrt.kw",
       "Rufdepot darf die Kurzwahldatei D:\\Filiale\\Gesperrt.kw nicht lesen (keine Berechtigung)."},
      {"a file another program holds", "D:\\Filiale\\Offen.kw",
       OpenProblemText("D:\\Filiale\\Offen.kw", FileProblem::InUse)},
      {"a file that is gone", "D:\\Filiale\\Weg.kw", "Kurzwahldatei D:\\Filiale\\Weg.kw nicht gefunden"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    OpenFixture f;
    // Ten bytes, too small for a speed-dial file; Weg.kw is never placed in the fake file system,
    // so it is the missing file.
    TheFakeSystem().files["D:\\Filiale\\Klein.kw"] = "100;1;A\r\n.";
    TheFakeSystem().files["D:\\Filiale\\Leer.kw"] = "";
    TheFakeSystem().files["D:\\Filiale\\Gesperrt.kw"] = kSecondBytes;
    TheFakeSystem().unreadable.insert("D:\\Filiale\\Gesperrt.kw");
    TheFakeSystem().files["D:\\Filiale\\Offen.kw"] = kSecondBytes;
    TheFakeSystem().openProblems["D:\\Filiale\\Offen.kw"] = FileProblem::InUse;
    f.ClearRow3();
    // Nein first: the changes are dropped only when another file replaces them.
    f.dialogs().answers = {kIdNo};
    if (!c.chosen.empty()) f.dialogs().openAnswers = {c.chosen};
    Snapshot before(f.state);
    f.Turn(Command(kKeyOpen));
    before.CheckUnchanged(f.state);
    f.CheckStillFirst(true);
    CHECK(f.onDisk(kFirst) == kFirstBytes);
    // The closing question is always the first message; a refused file adds its explanation as the
    // second.
    REQUIRE(f.dialogs().messages.size() == (c.shown.empty() ? 1u : 2u));
    if (!c.shown.empty()) {
      CHECK(f.dialogs().messages[1].text == c.shown);
      CHECK(f.dialogs().messages[1].title == kWindowTitle);
    }
    // The undo steps stay too.
    f.Turn(Command(kKeyUndo));
    CHECK(f.state.table.slots[3].number == "0711 3");
    CHECK_FALSE(f.state.modified);
  }
}

TEST_CASE_FIXTURE(OpenFixture, "Ctrl+O opens its dialog at the current file, and shows the new file's load warning") {
  // A header line before the entries makes the load show a warning naming the file, and the file
  // still opens.
  TheFakeSystem().files[kSecond] = "Kopfzeile\r\n" + kSecondBytes;
  dialogs().openAnswers = {kSecond};
  Turn(Command(kKeyOpen));
  REQUIRE(dialogs().openCalls.size() == 1);
  CHECK(dialogs().openCalls[0].title == kWindowTitle);
  CHECK(dialogs().openCalls[0].defaultName == kFirst);
  CHECK(dialogs().openCalls[0].pattern == "Kurzwahldatei (*.kw)|*.kw");
  CHECK(dialogs().openCalls[0].patternPosition == 0);
  REQUIRE(dialogs().messages.size() == 1);
  CHECK(dialogs().messages[0].text.find(kSecond) != std::string::npos);
  CHECK(dialogs().messages[0].style == kMbIconWarning);
  CHECK(onDisk(kIni) == kSecondIni);
  // A save now goes to the second file, with its own backup copy.
  Pick(3);
  Turn(Command(kKeyDelete));
  Turn(Command(kKeySave));
  // The save writes only the second file: its backup keeps the header line, the new contents hold
  // the cleared row, and the first file stays as it was.
  CHECK(onDisk(kFirst) == kFirstBytes);
  CHECK(onDisk("D:\\Filiale\\20070309_Zweite.kw") == "Kopfzeile\r\n" + kSecondBytes);
  CHECK(onDisk(kSecond).find("103;;\r\n") != std::string::npos);
}

TEST_CASE_FIXTURE(OpenFixture, "Typing not taken over yet is part of the changes Ctrl+O asks about") {
  // The number is typed into the field but not taken over; the closing question still counts it,
  // and Ja writes it into row 105 beside the file's own name.
  Pick(5);
  window().fields[kNumberField] = "0711 5555";
  dialogs().answers = {kIdYes, kIdOk};
  dialogs().openAnswers = {kSecond};
  Turn(Command(kKeyOpen));
  CHECK(onDisk(kFirst).find("105;0711 5555;Teilnehmer 5\r\n") != std::string::npos);
  CheckShowsSecond();
}

TEST_CASE("A file dropped on the window opens as with Ctrl+O, without the dialog") {
  struct Case {
    const char* what;
    std::string dropped;
    bool opens;
  };
  // The extension is compared without regard to case; any other extension, or an empty drop, opens
  // nothing.
  const Case cases[] = {
      {"a .kw file", kSecond, true},
      {"upper-case extension", "D:\\Filiale\\GROSS.KW", true},
      {"another kind of file", "D:\\Filiale\\Liste.txt", false},
      {"nothing readable was dropped", "", false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    OpenFixture f;
    TheFakeSystem().files["D:\\Filiale\\GROSS.KW"] = kSecondBytes;
    TheFakeSystem().files["D:\\Filiale\\Liste.txt"] = kSecondBytes;
    f.ClearRow3();
    f.window().droppedFile = c.dropped;
    f.dialogs().answers = {kIdNo};
    f.Turn(Command(kDroppedFile));
    CHECK(f.dialogs().openCalls.empty());
    if (c.opens) {
      CHECK(SpeedDialPath(f.state) == c.dropped);
      CHECK_FALSE(f.state.modified);
      CHECK(f.state.table.slots[7].name == "Filiale 7");
    } else {
      f.CheckStillFirst(true);
      const bool explained = !c.dropped.empty();
      // Nein is queued for the closing question, yet a refused drop shows at most the explanation,
      // so the file kind is checked before unsaved changes are settled; an empty drop shows
      // nothing at all.
      REQUIRE(f.dialogs().messages.size() == (explained ? 1u : 0u));
      if (explained) CHECK(f.dialogs().messages[0].text == kOnlySpeedDialFiles);
    }
    CHECK(f.onDisk(kFirst) == kFirstBytes);
  }
}

// Each case starts from a fresh state without the fixture; StartWithFile returns whether the path
// opened, and on success the file is left open at its first line.
TEST_CASE("A path on the command line opens that file for this run only") {
  struct Case {
    const char* what;
    std::string path;
    bool opens;
    std::string shown;
  };
  const Case cases[] = {
      {"a speed-dial file", kSecond, true, ""},
      {"a missing file", "D:\\Weg.kw", false, "Kurzwahldatei D:\\Weg.kw nicht gefunden"},
      {"a file too small", "D:\\Klein.kw", false, TooSmallMessage("D:\\Klein.kw")},
      {"a file of another kind", "D:\\Notizen.txt", false, kOnlySpeedDialFiles},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    ResetFakeSystem();
    ResetFakeDialogs();
    TheFakeSystem().files[kSecond] = kSecondBytes;
    // Ten bytes, refused as too small.
    TheFakeSystem().files["D:\\Klein.kw"] = "1234567890";
    TheFakeSystem().files["D:\\Notizen.txt"] = kSecondBytes;
    TheFakeSystem().files[kIni] = kFirstIni;
    ProgramState state;
    TextFile file;
    CHECK(StartWithFile(state, c.path, file) == c.opens);
    if (c.opens) {
      CHECK(SpeedDialPath(state) == kSecond);
      // The first line read is the second file's first entry; the file is closed afterwards.
      CHECK(ReadTextLine(file) == "100;0800 0;Filiale 0");
      CloseTextFile(file);
      CHECK(TheFakeDialogs().messages.empty());
    } else {
      REQUIRE(TheFakeDialogs().messages.size() == 1);
      CHECK(TheFakeDialogs().messages[0].text == c.shown);
    }
    CHECK(TheFakeSystem().files.at("D:\\Notizen.txt") == kSecondBytes);
    // The settings file is neither rewritten nor deleted.
    CHECK(TheFakeSystem().files.at(kIni) == kFirstIni);
    CHECK(TheFakeDialogs().openCalls.empty());
  }
}

// Start loads kFirst through the fixture; the other two routes first choose row 5 and then load
// kSecond.
TEST_CASE("After every load no entry is chosen: the keys act on nothing until the user selects a row") {
  enum class Route { Start, OpenDialog, Drop };
  for (Route route : {Route::Start, Route::OpenDialog, Route::Drop}) {
    CAPTURE(static_cast<int>(route));
    OpenFixture f;
    if (route == Route::OpenDialog) {
      f.Pick(5);  // a chosen entry in the old file must not carry over
      f.dialogs().openAnswers = {kSecond};
      f.Turn(Command(kKeyOpen));
    } else if (route == Route::Drop) {
      f.Pick(5);
      f.window().droppedFile = kSecond;
      f.Turn(Command(kDroppedFile));
    }
    const std::string path = route == Route::Start ? kFirst : kSecond;
    const std::string bytes = route == Route::Start ? kFirstBytes : kSecondBytes;
    REQUIRE(SpeedDialPath(f.state) == path);
    CHECK(f.state.currentSlot == kNoSlot);
    CHECK(f.window().fields[kIndexField].empty());
    CHECK(f.window().fieldsReadOnly);
    Snapshot before(f.state);
    // Up, Down, Delete and Return each act on the chosen entry, so with none chosen they change
    // nothing.
    for (int id : {kKeyUp, kKeyDown, kKeyDelete, kKeyReturn}) f.Turn(Command(id));
    before.CheckUnchanged(f.state);
    for (int id : {kCmdMoveUp, kCmdMoveDown, kCmdClear, kCmdApply})
      CHECK_FALSE(f.window().buttonEnabled[id]);
    // Text in the fields (which take none while nothing is chosen) goes nowhere.
    f.window().fields[kNumberField] = "0800 999";
    f.window().fields[kNameField] = "Niemand";
    // OK is queued for whatever message the save shows; the file keeps its bytes and nothing is
    // marked modified.
    f.dialogs().answers = {kIdOk};
    f.Turn(Command(kKeySave));
    CHECK(f.onDisk(path) == bytes);
    CHECK_FALSE(f.state.modified);
    // A selected row is chosen, and the keys act on it.
    f.Pick(4);
    CHECK(f.state.currentSlot == 4);
    CHECK_FALSE(f.window().fieldsReadOnly);
    f.Turn(Command(kKeyDelete));
    CHECK(f.state.table.slots[4].number.empty());
  }
}

TEST_CASE("Find with no entry chosen starts at the top") {
  OpenFixture f;
  // Nothing is chosen, so the search for "Teilnehmer" starts at row 0 and the next search
  // continues at row 1.
  f.window().findText = "Teilnehmer";
  f.Turn(Command(kKeyFindNext));
  CHECK(f.state.currentSlot == 0);
  CHECK(f.window().selectedRow == 0);
  CHECK(f.window().shownRow == 0);
  CHECK(f.window().focus == kEntryList);
  f.Turn(Command(kKeyFindNext));
  CHECK(f.state.currentSlot == 1);
}

// BackupCopyOf gives the name of the file a copy was made of: eight digits, an underscore, then
// the name of a file that exists in the given folder; every other name gives an empty result.
TEST_CASE("A dated backup copy is known by its name and the file beside it") {
  ResetFakeSystem();
  TheFakeSystem().files["C:\\Daten\\Telefon.kw"] = kFirstBytes;
  struct Case {
    const char* name;
    const char* original;
  };
  const Case cases[] = {
      {"20261213_Telefon.kw", "Telefon.kw"},
      {"20261213_TELEFON.KW", "TELEFON.KW"},  // the file system ignores the case
      {"20261213_Fehlt.kw", ""},              // nothing of that name beside it
      {"2026121_Telefon.kw", ""},
      {"20261213Telefon.kw", ""},
      {"2026121x_Telefon.kw", ""},
      {"20261213_", ""},
      {"Telefon.kw", ""},
  };
  // TELEFON.KW is added beside Telefon.kw before any lookup, so the upper-case name finds a file
  // of its own spelling.
  TheFakeSystem().files["C:\\Daten\\TELEFON.KW"] = kFirstBytes;
  for (const Case& c : cases) {
    CAPTURE(c.name);
    CHECK(BackupCopyOf("C:\\Daten\\", c.name) == c.original);
  }
}

TEST_CASE("Opening a dated backup copy asks whether to restore it into its file") {
  const std::string copy = "C:\\Daten\\20070301_Default.kw";
  const std::string copyBytes = FileOf("0711 ", "Alt ");
  // Ja takes the copy's entries into the file it was made of, Nein opens the copy itself,
  // Abbrechen keeps everything; the open dialog and a drop ask the same question.
  const std::string question = RestoreQuestion("20070301_Default.kw", "Default.kw");
  enum class Route { OpenDialog, Drop };
  for (Route route : {Route::OpenDialog, Route::Drop}) {
    for (int answer : {static_cast<int>(kIdYes), static_cast<int>(kIdNo), static_cast<int>(kIdCancel)}) {
      CAPTURE(static_cast<int>(route));
      CAPTURE(answer);
      OpenFixture f;
      TheFakeSystem().files[copy] = copyBytes;
      // The answer goes to the restore question, and OK to the message of the save made later in
      // the test.
      f.dialogs().answers = {answer, kIdOk};
      if (route == Route::OpenDialog) {
        f.dialogs().openAnswers = {copy};
        f.Turn(Command(kKeyOpen));
      } else {
        f.window().droppedFile = copy;
        f.Turn(Command(kDroppedFile));
      }
      // Whatever the route, the restore question is the first message shown.
      REQUIRE(!f.dialogs().messages.empty());
      CHECK(f.dialogs().messages[0].text == question);
      CHECK(f.dialogs().messages[0].style == (kMbIconQuestion | kMbYesNoCancel));
      if (answer == kIdCancel) {
        f.CheckStillFirst(false);
        CHECK(f.state.table.slots[7].name == "Teilnehmer 7");
        continue;
      }
      if (answer == kIdYes) {
        // The copy's entries as unsaved changes to the file it was made of.
        CHECK(SpeedDialPath(f.state) == kFirst);
        CHECK(f.state.modified);
        CHECK(f.state.table.slots[7].name == "Alt 7");
        CheckRowsShowSlots(f.state);
        CHECK(f.state.currentSlot == kNoSlot);
        CHECK(f.onDisk(kFirst) == kFirstBytes);  // nothing written before Ctrl+S
        CHECK(f.onDisk(kIni) == kFirstIni);
        f.Turn(Command(kKeySave));
        // Ctrl+S writes the copy's bytes into kFirst and moves kFirst's old bytes into its own
        // backup, while the copy stays as it was.
        CHECK(f.onDisk(kFirst) == copyBytes);
        CHECK(f.onDisk(kFirstBackup) == kFirstBytes);  // the file's own backup
        CHECK(f.onDisk(copy) == copyBytes);
        CHECK_FALSE(f.state.modified);
      } else {
        // The copy itself, for this run only, and never a backup of a backup.
        CHECK(SpeedDialPath(f.state) == copy);
        CHECK_FALSE(f.state.modified);
        CHECK(f.state.table.slots[7].name == "Alt 7");
        CHECK(f.onDisk(kIni) == kFirstIni);
        f.Pick(3);
        f.Turn(Command(kKeyDelete));
        f.Turn(Command(kKeySave));
        CHECK_FALSE(f.state.modified);
        CHECK(f.onDisk(copy).find("103;;\r\n") != std::string::npos);
        // Saving the opened copy writes into the copy itself and makes neither a backup of the
        // copy nor one of kFirst; the message reports the copy as newly created.
        CHECK_FALSE(TheFakeSystem().files.count("C:\\Daten\\20070309_20070301_Default.kw"));
        CHECK_FALSE(TheFakeSystem().files.count(kFirstBackup));
        CHECK(f.dialogs().messages.back().text == "Kurzwahldatei " + copy + " neu angelegt\n");
        CHECK(f.onDisk(kFirst) == kFirstBytes);
      }
    }
  }
}

// The modified flag follows whether the table differs from the file: restoring a copy holding the
// file's own bytes leaves it clear, and undoing the delete brings it back to the copy's state, not
// to clear.
TEST_CASE("Entries restored from a copy stay unsaved, also after a change undone, until the table is the file's") {
  const std::string copy = "C:\\Daten\\20070301_Default.kw";
  struct Case {
    const char* what;
    std::string copyBytes;
    bool modified;
  };
  const Case cases[] = {
      {"a copy of an older state", FileOf("0711 ", "Alt "), true},
      {"a copy holding what the file holds", kFirstBytes, false},
  };
  for (const Case& c : cases) {
    INFO(std::string(c.what));
    OpenFixture f;
    TheFakeSystem().files[copy] = c.copyBytes;
    f.dialogs().answers = {kIdYes};
    f.dialogs().openAnswers = {copy};
    f.Turn(Command(kKeyOpen));
    REQUIRE(SpeedDialPath(f.state) == kFirst);
    CHECK(f.state.modified == c.modified);
    f.Pick(3);
    f.Turn(Command(kKeyDelete));
    CHECK(f.state.modified);
    f.Turn(Command(kKeyUndo));
    // Undo brings row 3 back to the restored entry, "Alt 3" or "Teilnehmer 3" as the copy held.
    CHECK(f.state.table.slots[3].name == (c.modified ? "Alt 3" : "Teilnehmer 3"));
    CHECK(f.state.modified == c.modified);
    // Closing asks while the file would change; Ja writes the copy's entries.
    ResetFakeDialogs();
    f.dialogs().answers = {kIdYes};
    // AskToSave with Ja writes the copy's entries; the question and the saved message appear only
    // when the table differs from the file, and the file ends with the copy's bytes either way.
    AskToSave(f.state);
    CHECK(f.dialogs().messages.size() == (c.modified ? 2u : 0u));  // the question, then the saved message
    CHECK(f.onDisk(kFirst) == c.copyBytes);
    CHECK_FALSE(f.state.modified);
  }
}
