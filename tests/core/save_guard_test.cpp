// What keeps a save from costing the user a file: the day's backup copy
// keeps the morning's file, and another program's changes are not replaced
// without asking. Bytes of the speed-dial file and the backup copy are
// checked after every step.
#include <doctest/doctest.h>

#include <string>
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/storage/opening.h"
#include "directory/startup/program_flow.h"
#include "directory/storage/save_guard.h"
#include "directory/storage/closing.h"
#include "directory/storage/saving.h"
#include "files/disk_stamp.h"
#include "files/speed_dial_file.h"
#include "tests/core/expected_file.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_system.h"
#include "tests/fakes/fake_window.h"

namespace {
const std::string kPath = "C:\\Daten\\Default.kw";
const std::string kBackup = "C:\\Daten\\20070309_Default.kw";
const std::string kTitle = "Tarvo's ETS2106 Kurzwahlnummern verwalten";
const std::string kSaved =
    "Kurzwahldatei C:\\Daten\\Default.kw neu angelegt\n"
    "Sicherungskopie in : C:\\Daten\\20070309_Default.kw\n";
const std::string kNotSaved =
    "\nDie Kurzwahldatei wurde nicht gespeichert; die \xC4nderungen bleiben im Programm erhalten.";
const std::string kBackupFailed = "Kann keine Sicherungskopie anlegen von C:\\Daten\\Default.kw" + kNotSaved;
const std::string kInUse =
    "Die Kurzwahldatei C:\\Daten\\Default.kw wird gerade von einem anderen Programm benutzt." + kNotSaved;
const std::string kUnreadable = "Die Kurzwahldatei C:\\Daten\\Default.kw kann nicht gelesen werden." + kNotSaved;
const std::string kWriteFailed = "Kann Kurzwahldatei C:\\Daten\\Default.kw nicht schreiben" + kNotSaved;
const std::string kChanged =
    "Die Kurzwahldatei C:\\Daten\\Default.kw wurde seit dem \xD6" "ffnen von einem anderen "
    "Programm ge\xE4ndert.\nSoll sie trotzdem \xFC" "berschrieben werden?";
const std::string kMorning = "100;0711 1;Morgen\r\n101;0711 2;Fr\xFCh\r\n";
// Another program's save: the same size as the morning's file.
const std::string kOther = "100;0711 1;Morgen\r\n101;0711 3;Fr\xFCh\r\n";
// The copy of a version this program did not write, made at 14:05:07.
const std::string kCopy = "C:\\Daten\\20070309_140507_Default.kw";
const std::string kSavedWithCopy = kSaved + "Bisheriger Inhalt der Datei gesichert in : " + kCopy + "\n";

// The file as loaded at start-up, then an edit in memory.
struct LoadedFixture {
  ProgramState state;
  LoadedFixture() {
    ResetFakeSystem();
    ResetFakeDialogs();
    ResetFakeWindow();
    state.speedDialFolder = "C:\\Daten\\";
    state.speedDialFileName = "Default.kw";
    TheFakeSystem().files[kPath] = kMorning;
    TextFile file;
    REQUIRE(OpenForReading(kPath, file));
    ShowDirectory(state, file);
    Edit("Erste \xC4nderung");
  }
  void Edit(const std::string& name) {
    state.table.slots[0].name = name;
    state.modified = true;
  }
  const std::string& Disk(const std::string& path) { return TheFakeSystem().files.at(path); }
  bool Exists(const std::string& path) { return TheFakeSystem().files.count(path) > 0; }
  const ShownMessage& LastMessage() { return TheFakeDialogs().messages.back(); }
};
}  // namespace

TEST_CASE_FIXTURE(LoadedFixture, "A failed first copy of the day is made by the next save") {
  TheFakeSystem().failingCall["create temporary"] = 1;  // the backup copy's fresh file
  RunCommand(state, kKeySave);
  CHECK(state.modified);
  CHECK(LastMessage().text == kBackupFailed);
  CHECK(Disk(kPath) == kMorning);
  CHECK_FALSE(Exists(kBackup));

  TheFakeSystem().failingCall.clear();
  RunCommand(state, kKeySave);
  CHECK_FALSE(state.modified);
  CHECK(LastMessage().text == kSaved);
  CHECK(Disk(kBackup) == kMorning);
  CHECK(Disk(kPath) == ExpectedFile(state));

  // From now on the day's copy stays.
  Edit("Zweite \xC4nderung");
  RunCommand(state, kCmdSave);
  CHECK(Disk(kBackup) == kMorning);
  CHECK(Disk(kPath) == ExpectedFile(state));
  CHECK(LastMessage().text == kSaved);
}

TEST_CASE_FIXTURE(LoadedFixture, "A folder under the day's backup name is no backup copy") {
  TheFakeSystem().folders.insert(kBackup);
  TheFakeSystem().unwritable.insert(kBackup);
  RunCommand(state, kKeySave);
  CHECK(state.modified);
  CHECK(LastMessage().text == kBackupFailed);
  CHECK(Disk(kPath) == kMorning);
}

TEST_CASE_FIXTURE(LoadedFixture, "A file unchanged since loading or saving is saved without a question") {
  RunCommand(state, kKeySave);
  Edit("Zweite \xC4nderung");
  RunCommand(state, kKeySave);
  REQUIRE(TheFakeDialogs().messages.size() == 2);
  CHECK(TheFakeDialogs().messages[0].text == kSaved);
  CHECK(TheFakeDialogs().messages[1].text == kSaved);
  CHECK(Disk(kPath) == ExpectedFile(state));
}

TEST_CASE_FIXTURE(LoadedFixture, "A file another program wrote is replaced only after Yes") {
  // Changed after loading, or after this program's own first save.
  enum class When { AfterLoad, AfterSave };
  for (When when : {When::AfterLoad, When::AfterSave}) {
    CAPTURE(static_cast<int>(when));
    LoadedFixture f;
    std::string backupBefore = "-";
    if (when == When::AfterSave) {
      RunCommand(f.state, kKeySave);
      f.Edit("Zweite \xC4nderung");
      backupBefore = kMorning;
    }
    TheFakeSystem().files[kPath] = kOther;
    const DialTable table = f.state.table;
    TheFakeDialogs().messages.clear();

    // No, twice: nothing written or copied, the changes kept for later.
    for (int attempt = 0; attempt < 2; ++attempt) {
      TheFakeDialogs().answers = {kIdNo};
      RunCommand(f.state, kKeySave);
      CHECK(f.state.modified);
      REQUIRE(TheFakeDialogs().messages.size() == static_cast<size_t>(attempt + 1));
      const ShownMessage& asked = TheFakeDialogs().messages.back();
      CHECK(asked.title == kTitle);
      CHECK(asked.text == kChanged);
      CHECK(asked.style == (kMbIconWarning | kMbYesNo));
      CHECK(f.Disk(kPath) == kOther);
      CHECK((f.Exists(kBackup) ? f.Disk(kBackup) : "-") == backupBefore);
      CHECK(f.state.table.slots[0].name == table.slots[0].name);
    }

    // Yes: the save goes through, and the other program's file is kept: in
    // the day's backup when this is the day's first save, else in a copy
    // of its own that the message names.
    TheFakeDialogs().answers = {kIdYes, kIdOk};
    RunCommand(f.state, kKeySave);
    CHECK_FALSE(f.state.modified);
    CHECK(f.Disk(kPath) == ExpectedFile(f.state));
    if (when == When::AfterLoad) {
      CHECK(f.LastMessage().text == kSaved);
      CHECK(f.Disk(kBackup) == kOther);
      CHECK_FALSE(f.Exists(kCopy));
    } else {
      CHECK(f.LastMessage().text == kSavedWithCopy);
      CHECK(f.Disk(kBackup) == kMorning);
      CHECK(f.Disk(kCopy) == kOther);
    }
    CHECK(FakeTemporaryFiles().empty());
  }
}

TEST_CASE_FIXTURE(LoadedFixture, "No to overwriting another program's file leaves the modified flag as it was") {
  RunCommand(state, kKeySave);
  REQUIRE_FALSE(state.modified);
  TheFakeSystem().files[kPath] = kOther;
  TheFakeDialogs().answers = {kIdNo};
  RunCommand(state, kKeySave);  // Ctrl+S with nothing changed
  CHECK(LastMessage().text == kChanged);
  CHECK_FALSE(state.modified);
  CHECK(Disk(kPath) == kOther);
}

TEST_CASE_FIXTURE(LoadedFixture, "A copy that cannot be made stops the save before the file is touched") {
  RunCommand(state, kKeySave);
  Edit("Zweite \xC4nderung");
  TheFakeSystem().files[kPath] = kOther;
  TheFakeSystem().calls.clear();
  TheFakeSystem().failingCall["create temporary"] = 1;  // the copy of the other program's file
  TheFakeDialogs().answers = {kIdYes, kIdOk};
  RunCommand(state, kKeySave);
  CHECK(state.modified);
  CHECK(LastMessage().text ==
        "Kann den bisherigen Inhalt der Kurzwahldatei C:\\Daten\\Default.kw nicht sichern." + kNotSaved);
  CHECK(Disk(kPath) == kOther);
  CHECK_FALSE(Exists(kCopy));
  CHECK(FakeTemporaryFiles().empty());
}

TEST_CASE_FIXTURE(LoadedFixture, "The check never switches itself off: a retry after Yes asks again") {
  TheFakeSystem().files[kPath] = kOther;
  TheFakeSystem().unwritable.insert(kPath);
  TheFakeDialogs().answers = {kIdYes, kIdOk};
  RunCommand(state, kKeySave);
  CHECK(state.modified);
  CHECK(LastMessage().text == kWriteFailed);
  CHECK(Disk(kPath) == kOther);
  CHECK(Disk(kBackup) == kOther);

  TheFakeSystem().unwritable.clear();
  TheFakeDialogs().messages.clear();
  TheFakeDialogs().answers = {kIdYes, kIdOk};
  RunCommand(state, kKeySave);
  REQUIRE(TheFakeDialogs().messages.size() == 2);
  CHECK(TheFakeDialogs().messages[0].text == kChanged);
  CHECK(LastMessage().text == kSaved);
  CHECK(Disk(kPath) == ExpectedFile(state));
  CHECK(Disk(kBackup) == kOther);
}

TEST_CASE_FIXTURE(LoadedFixture, "A stamp that could not be taken at loading makes the next save ask") {
  state.diskStamp = DiskStamp{};  // the file was held by another program while it loaded
  RunCommand(state, kKeySave);
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  const ShownMessage& asked = TheFakeDialogs().messages[0];
  CHECK(asked.text.find("l\xE4\xDFt sich nicht feststellen") != std::string::npos);
  CHECK(asked.style == (kMbIconWarning | kMbYesNo));
  CHECK(state.modified);  // No, the stand-in's answer
  CHECK(Disk(kPath) == kMorning);

  TheFakeSystem().files[kBackup] = "fr\xFCher";  // a backup from earlier that day
  TheFakeDialogs().answers = {kIdYes, kIdOk};
  RunCommand(state, kKeySave);
  CHECK_FALSE(state.modified);
  CHECK(LastMessage().text == kSavedWithCopy);
  CHECK(Disk(kCopy) == kMorning);
  CHECK(Disk(kPath) == ExpectedFile(state));
  // The stamp is that of the bytes written: the next save asks nothing.
  CHECK(state.diskStamp.known);
  CHECK(state.diskStamp.hash == StampOfBytes(ExpectedFile(state)).hash);
  TheFakeDialogs().messages.clear();
  Edit("Dritte");
  RunCommand(state, kKeySave);
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  CHECK(LastMessage().text == kSaved);
}

TEST_CASE("A file as loaded that a save cuts short is kept in a copy, even after the day's backup") {
  // Two lines for one position and a line of no position: the save drops them.
  const std::string loaded = "100;0711 1;Morgen\r\n100;0711 9;Doppelt\r\n999;x;y\r\n";
  ResetFakeSystem();
  ResetFakeDialogs();
  ResetFakeWindow();
  ProgramState state;
  state.speedDialFolder = "C:\\Daten\\";
  state.speedDialFileName = "Default.kw";
  TheFakeSystem().files[kPath] = loaded;
  TheFakeSystem().files[kBackup] = "fr\xFCher";  // the day's backup exists already
  TextFile file;
  REQUIRE(OpenForReading(kPath, file));
  ShowDirectory(state, file);
  CHECK(state.loadDropsLines);

  RunCommand(state, kKeySave);
  CHECK_FALSE(state.modified);
  CHECK(TheFakeDialogs().messages.back().text == kSavedWithCopy);
  CHECK(TheFakeSystem().files.at(kCopy) == loaded);
  CHECK(TheFakeSystem().files.at(kBackup) == "fr\xFCher");

  // The file is now the program's own: later saves keep no further copy.
  TheFakeSystem().clock.second = 30;
  RunCommand(state, kKeySave);
  CHECK(TheFakeDialogs().messages.back().text == kSaved);
  CHECK(TheFakeSystem().files.count("C:\\Daten\\20070309_140530_Default.kw") == 0);
}

TEST_CASE_FIXTURE(LoadedFixture, "A second copy saving the same file meanwhile: this save is told and keeps its changes") {
  TheFakeSystem().heldByOtherCopy.insert(kPath);
  RunCommand(state, kKeySave);
  CHECK(state.modified);
  CHECK(LastMessage().text == kInUse);
  CHECK(LastMessage().style == kMbIconError);
  CHECK(Disk(kPath) == kMorning);
  CHECK_FALSE(Exists(kBackup));

  // The other copy has saved its own change and let go: this save asks.
  TheFakeSystem().heldByOtherCopy.clear();
  TheFakeSystem().files[kPath] = kOther;
  TheFakeDialogs().answers = {kIdNo};
  RunCommand(state, kKeySave);
  CHECK(LastMessage().text == kChanged);
  CHECK(state.modified);
  CHECK(Disk(kPath) == kOther);
}

TEST_CASE("A file that cannot be read at saving is reported, not asked about") {
  struct Case {
    const char* what;
    void (*inject)();
    const std::string* text;
    const char* disk;  // the speed-dial file afterwards; null when gone
  };
  const Case cases[] = {
      {"no permission", [] { TheFakeSystem().unreadable.insert(kPath); }, &kUnreadable, kOther.c_str()},
      {"held by another copy", [] { TheFakeSystem().heldByOtherCopy.insert(kPath); }, &kInUse, kOther.c_str()},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    LoadedFixture f;
    TheFakeSystem().files[kPath] = kOther;
    c.inject();
    for (int attempt = 0; attempt < 2; ++attempt) {  // the same after a retry
      TheFakeDialogs().messages.clear();
      RunCommand(f.state, kKeySave);
      REQUIRE(TheFakeDialogs().messages.size() == 1);
      CHECK(f.LastMessage().text == *c.text);
      CHECK(f.state.modified);
      CHECK(f.state.table.slots[0].name == "Erste \xC4nderung");
      if (c.disk)
        CHECK(f.Disk(kPath) == c.disk);
      else
        CHECK_FALSE(f.Exists(kPath));
      CHECK_FALSE(f.Exists(kBackup));
    }
  }
}

TEST_CASE_FIXTURE(LoadedFixture, "Closing with Ja on a changed file: No to overwriting asks the closing question again") {
  TheFakeSystem().files[kPath] = kOther;
  TheFakeDialogs().answers = {kIdYes, kIdNo, kIdCancel};
  CHECK(AskToSave(state) == ClosingOutcome::Stay);
  const auto& shown = TheFakeDialogs().messages;
  REQUIRE(shown.size() == 3);
  CHECK(shown[1].text == kChanged);
  CHECK(shown[2].text.starts_with("\xC4nderungen speichern"));
  CHECK(state.modified);
  CHECK(Disk(kPath) == kOther);
  CHECK_FALSE(Exists(kBackup));
}

TEST_CASE("The stamp of a file: size and a hash of every byte") {
  ResetFakeSystem();
  TheFakeSystem().files["a"] = kMorning;
  TheFakeSystem().files["b"] = kOther;
  TheFakeSystem().files["c"] = kMorning;
  TheFakeSystem().readChunk = 7;  // pieces split everywhere
  const DiskStamp a = ReadDisk("a").stamp;
  CHECK(a.known);
  CHECK(a.size == static_cast<int64_t>(kMorning.size()));
  CHECK(a.hash != ReadDisk("b").stamp.hash);
  CHECK(a.hash == ReadDisk("c").stamp.hash);
  // Read in pieces, the stamp is that of the bytes whole, as a save compares them.
  CHECK(a.hash == StampOfBytes(kMorning).hash);
  CHECK_FALSE(ReadDisk("missing").stamp.known);
  TheFakeSystem().readFailsAfter = 10;
  CHECK_FALSE(ReadDisk("a").stamp.known);
  CHECK(TheFakeSystem().openFiles == 0);
}

TEST_CASE_FIXTURE(LoadedFixture, "Restoring today's own backup copy keeps what the file held before the save replaces it") {
  // Morning: the day's first save keeps the morning's file in the day's backup.
  RunCommand(state, kKeySave);
  const std::string noon = Disk(kPath);
  REQUIRE(Disk(kBackup) == kMorning);

  // Strg+O on that backup copy, Ja: its entries come in as changes to the file.
  TheFakeDialogs().answers = {kIdYes};
  REQUIRE(OpenSpeedDial(state, kBackup, OpenRoute::OpenDialog));
  CHECK(SpeedDialPath(state) == kPath);
  CHECK(state.modified);
  CHECK(state.table.slots[0].name == "Morgen");

  TheFakeDialogs().messages.clear();
  RunCommand(state, kKeySave);
  CHECK_FALSE(state.modified);
  CHECK(Disk(kPath) == ExpectedFile(state));
  CHECK(Disk(kBackup) == kMorning);
  CHECK(Disk(kCopy) == noon);  // noon's version still exists
  CHECK(LastMessage().text == kSavedWithCopy);

  // Saved once, the file is the program's own again: no further copy.
  TheFakeSystem().clock.second = 30;
  Edit("Nachmittag");
  RunCommand(state, kKeySave);
  CHECK(LastMessage().text == kSaved);
  CHECK_FALSE(Exists("C:\\Daten\\20070309_140530_Default.kw"));
}
