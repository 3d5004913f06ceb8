/*
 * Drives the save of the speed-dial file end to end, through the save commands and through the
 * closing question, against a fake file system and fake message boxes. Every case starts from
 * SaveFixture, which resets the global fakes, puts known bytes on disk and fills the table in
 * memory. Each case then checks the bytes of the speed-dial file and of the day's backup, the
 * messages shown, the modified flag and whether any handles or temporary files are left over. The
 * message fake answers from the queue in TheFakeDialogs().answers in order, so each queue lists
 * the answers in the order the dialogs appear. Failures are injected through the fake system's
 * fields, and those fields have to be cleared again before a retry can succeed.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/state/program_state.h"
#include "directory/storage/closing.h"
#include "directory/storage/saving.h"
#include "files/disk_stamp.h"
#include "tests/core/expected_file.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_system.h"
#include "tests/fakes/fake_window.h"

namespace {
const std::string kFolder = "C:\\Daten\\";
const std::string kPath = "C:\\Daten\\Default.kw";
const std::string kBackup = "C:\\Daten\\20070309_Default.kw";
const std::string kTitle = "Tarvo's ETS2106 Kurzwahlnummern verwalten";
const std::string kSaved =
    "Kurzwahldatei C:\\Daten\\Default.kw neu angelegt\n"
    "Sicherungskopie in : C:\\Daten\\20070309_Default.kw\n";
const std::string kNotSaved =
    "\nDie Kurzwahldatei wurde nicht gespeichert; die \xC4nderungen bleiben im Programm erhalten.";
const std::string kBackupFailed = "Kann keine Sicherungskopie anlegen von C:\\Daten\\Default.kw" + kNotSaved;
const std::string kWriteFailed = "Kann Kurzwahldatei C:\\Daten\\Default.kw nicht schreiben" + kNotSaved;
const std::string kUnreadable = "Die Kurzwahldatei C:\\Daten\\Default.kw kann nicht gelesen werden." + kNotSaved;
const std::string kPrompt = "\xC4nderungen speichern";
const std::string kMissingWritten =
    "Die Kurzwahldatei C:\\Daten\\Default.kw fehlte (gel\xF6scht oder verschoben); sie wurde neu geschrieben.\n";
const std::string kNoLock =
    "Die Kurzwahldatei C:\\Daten\\Default.kw kann nicht zum Speichern gesperrt werden: Ihr Laufwerk "
    "unterst\xFCtzt keine Dateisperren." + kNotSaved;
// What was on disk before the save: no final line end, so a copy that
// "normalised" it would show.
const std::string kOnDisk = "100;0711 1;Alt\r\n1101;112;Notruf";

// Compares index, number and name slot by slot and stops at the first difference; the tests use it
// to show that a save, failed or not, leaves the table in memory as it was.
bool SameTable(const DialTable& a, const DialTable& b) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const DialEntry& x = a.slots[slot];
    const DialEntry& y = b.slots[slot];
    if (x.index != y.index || x.number != y.number || x.name != y.name) return false;
  }
  return true;
}

// Counts the dated copies on the fake disk. A path counts when it is longer than kPath and ends in
// "_Default.kw", whose length is the 11. The day's backup passes both tests, and so does a copy
// whose name carries a time. kPath itself fails both: it is not longer than itself, and it ends in
// "\\Default.kw".
int BackupCount() {
  int count = 0;
  for (const auto& [path, bytes] : TheFakeSystem().files)
    if (path.size() > kPath.size() && path.rfind("_Default.kw") == path.size() - 11) ++count;
  return count;
}

// A loaded file with edits in memory: long names, so the 200 lines need
// several buffer writes and a write can fail in the middle of the file.
struct SaveFixture {
  ProgramState state;
  // The fakes are reset before anything is placed on disk, so that no file or injected failure
  // from an earlier case is still there.
  SaveFixture() {
    ResetFakeSystem();
    ResetFakeDialogs();
    ResetFakeWindow();
    state.speedDialFolder = kFolder;
    state.speedDialFileName = "Default.kw";
    TheFakeSystem().files[kPath] = kOnDisk;
    // Fills every slot the file holds, each with a long name padded by 30 dots.
    for (int slot = 0; slot < kFileSlotCount; ++slot) {
      DialEntry& e = state.table.slots[slot];
      e.index = std::to_string(100 + slot);
      e.number = "0711 " + std::to_string(4000 + slot);
      // The literal is split after each hex escape because the next letter, d or e, is also a hex
      // digit and would otherwise become part of the escape.
      e.name = "M\xFCller-L\xFC" "denscheid, Stra\xDF" "e " + std::to_string(slot) + std::string(30, '.');
    }
    // Slot 1 takes the index and number of the second line of kOnDisk.
    state.table.slots[1].index = "1101";
    state.table.slots[1].number = "112";
    // Slot 7 keeps its index with an empty number and an empty name, so the written file has to
    // cover that entry as well.
    state.table.slots[7] = DialEntry{"107", "", ""};
    state.modified = true;
    // With the stamp equal to the bytes on disk, the save finds the file unchanged since loading
    // and goes ahead without asking.
    state.diskStamp = StampOfBytes(kOnDisk);  // as loaded
    FakeWindowRows({{"100", "0711 4000", "x"}});
  }
  const std::string& Disk(const std::string& path) { return TheFakeSystem().files.at(path); }
  bool Exists(const std::string& path) { return TheFakeSystem().files.count(path) > 0; }
};
}  // namespace

TEST_CASE_FIXTURE(SaveFixture, "A save copies the file on disk, rewrites it and says so") {
  const DialTable before = state.table;
  const std::string expected = ExpectedFile(state);
  REQUIRE(expected.size() > 3 * 4096);  // the writes below really are several

  // Both the menu command and the key run the same save, so every check is repeated for each.
  for (int command : {kCmdSave, kKeySave}) {
    CAPTURE(command);
    // The disk is put back for each pass. Without resetting the stamp as well, the second pass
    // would find bytes that differ from its own first save and would ask before overwriting.
    TheFakeSystem().files[kPath] = kOnDisk;
    // The backup is removed so that the second pass again makes the day's first copy, not keeps
    // the first pass's copy.
    TheFakeSystem().files.erase(kBackup);
    TheFakeDialogs().messages.clear();
    state.diskStamp = StampOfBytes(kOnDisk);  // the file put back is the one this run starts from
    state.modified = true;
    RunCommand(state, command);

    CHECK_FALSE(state.modified);
    CHECK(Disk(kPath) == expected);
    CHECK(Disk(kBackup) == kOnDisk);  // the state before the save, byte for byte
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    const ShownMessage& shown = TheFakeDialogs().messages[0];
    CHECK(shown.title == kTitle);
    CHECK(shown.text == kSaved);
    CHECK(shown.style == kMbIconInformation);
    CHECK(SameTable(state.table, before));
    CHECK(TheFakeWindow().rows.size() == 1);
    // Every handle the save opened has been closed again.
    CHECK(TheFakeSystem().openFiles == 0);
  }
}

TEST_CASE_FIXTURE(SaveFixture, "Ctrl+S without changes still runs a full save") {
  state.modified = false;
  RunCommand(state, kKeySave);
  CHECK_FALSE(state.modified);
  CHECK(Disk(kBackup) == kOnDisk);
  CHECK(Disk(kPath) == ExpectedFile(state));
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  CHECK(TheFakeDialogs().messages[0].text == kSaved);
}

TEST_CASE_FIXTURE(SaveFixture, "A save that fails anywhere leaves both files as they were, and a retry saves") {
  enum class Backup { None, OnDisk };
  struct Case {
    const char* failure;
    void (*inject)();
    const std::string* text;
    Backup backup;
  };
  // failingCall maps a call name to the occurrence of that call that fails, so 1 hits the backup
  // copy and 2 hits the rewrite. Backup::None means no file may be left under the backup's name.
  const Case cases[] = {
      // The backup copy is the first fresh file, the rewrite the second.
      {"backup: fresh file not creatable", [] { TheFakeSystem().failingCall["create temporary"] = 1; },
       &kBackupFailed, Backup::None},
      {"backup: a write fails part-way", [] { TheFakeSystem().failingCall["write"] = 1; },
       &kBackupFailed, Backup::None},
      {"backup: the flush fails", [] { TheFakeSystem().failingCall["flush"] = 1; }, &kBackupFailed,
       Backup::None},
      {"backup: the rename fails", [] { TheFakeSystem().failingCall["rename"] = 1; },
       &kBackupFailed, Backup::None},
      {"backup: the name is a read-only file's", [] { TheFakeSystem().unwritable.insert(kBackup); },
       &kBackupFailed, Backup::None},
      {"speed-dial file unreadable", [] { TheFakeSystem().unreadable.insert(kPath); },
       &kUnreadable, Backup::None},
      {"rewrite: fresh file not creatable", [] { TheFakeSystem().failingCall["create temporary"] = 2; },
       &kWriteFailed, Backup::OnDisk},
      {"rewrite: a write fails part-way", [] { TheFakeSystem().failingCall["write"] = 2; },
       &kWriteFailed, Backup::OnDisk},
      {"rewrite: disk full in the middle", [] { TheFakeSystem().writeLimit = 5000; }, &kWriteFailed,
       Backup::OnDisk},
      {"rewrite: the flush fails", [] { TheFakeSystem().failingCall["flush"] = 2; }, &kWriteFailed,
       Backup::OnDisk},
      {"rewrite: another program holds the file", [] { TheFakeSystem().heldUnshared.insert(kPath); },
       &kWriteFailed, Backup::OnDisk},
      {"speed-dial file read-only", [] { TheFakeSystem().unwritable.insert(kPath); }, &kWriteFailed,
       Backup::OnDisk},
  };
  // These are taken once before the loop; a failed save must not change the table, so the same
  // expected bytes apply to every retry.
  const DialTable before = state.table;
  const std::string expected = ExpectedFile(state);
  for (const Case& c : cases) {
    const std::string failure = c.failure;
    CAPTURE(failure);
    // Resetting clears the disk too, so kPath is put back before the case's failure is injected.
    ResetFakeSystem();
    ResetFakeDialogs();
    TheFakeSystem().files[kPath] = kOnDisk;
    state.diskStamp = StampOfBytes(kOnDisk);  // each case starts as if freshly loaded
    c.inject();
    state.modified = true;
    RunCommand(state, kCmdSave);

    CHECK(state.modified);  // so closing asks again
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    const ShownMessage& shown = TheFakeDialogs().messages[0];
    CHECK(shown.title == kTitle);
    CHECK(shown.text == *c.text);
    CHECK(shown.style == kMbIconError);
    CHECK(Disk(kPath) == kOnDisk);
    if (c.backup == Backup::OnDisk) {
      CHECK(Disk(kBackup) == kOnDisk);
    } else {
      CHECK(TheFakeSystem().files.count(kBackup) == 0);  // no half copy under its name
    }
    // No fresh file is left over, whether it failed part-way or was never renamed.
    CHECK(FakeTemporaryFiles().empty());
    CHECK(SameTable(state.table, before));
    CHECK(TheFakeSystem().openFiles == 0);

    // The cause gone, the same changes are saved in full.
    TheFakeSystem().failingCall.clear();
    TheFakeSystem().unwritable.clear();
    TheFakeSystem().unreadable.clear();
    TheFakeSystem().writeLimit = -1;
    TheFakeSystem().heldUnshared.clear();
    RunCommand(state, kCmdSave);
    CHECK_FALSE(state.modified);
    CHECK(TheFakeDialogs().messages.back().text == kSaved);
    CHECK(Disk(kPath) == expected);
    // This holds for both kinds of case: a copy that already exists is kept, and one that is
    // missing is made now from the same kOnDisk bytes.
    CHECK(Disk(kBackup) == kOnDisk);
    CHECK(FakeTemporaryFiles().empty());
  }
}

TEST_CASE_FIXTURE(SaveFixture, "A full disk at every save: Yes, Yes, No ends with both files as before") {
  // A file of about 8,000 bytes with LF ends: its copy fits into what is
  // free, the same 200 lines with CR LF do not.
  std::string onDisk;
  // Each entry is written both into the table and, with LF line ends, into the bytes on disk.
  for (int slot = 0; slot < kFileSlotCount; ++slot) {
    DialEntry& entry = state.table.slots[slot];
    entry = {std::to_string(100 + slot), "0711 " + std::to_string(4000 + slot),
             "Name " + std::to_string(slot) + std::string(20 - std::to_string(slot).size(), '.')};
    onDisk += entry.index + ";" + entry.number + ";" + entry.name + "\n";
  }
  // These two checks prove that the limit falls between the two sizes: the backup copy of the LF
  // file can be written, but the CR LF rewrite cannot.
  REQUIRE(onDisk.size() < 8192);
  REQUIRE(ExpectedFile(state).size() > 8192);
  TheFakeSystem().files[kPath] = onDisk;
  state.diskStamp = StampOfBytes(onDisk);
  TheFakeSystem().writeLimit = 8192;  // what a 16 KiB file system has left for a file

  // This save fails before any answer is queued, and its error is message 0.
  RunCommand(state, kKeySave);
  // Closing then shows the question, then Yes leads to the same failing save and Ok to its error,
  // and the question comes again, where No ends.
  TheFakeDialogs().answers = {kIdYes, kIdOk, kIdNo};
  AskToSave(state);

  const auto& shown = TheFakeDialogs().messages;
  REQUIRE(shown.size() == 4);
  CHECK(shown[0].text == kWriteFailed);
  CHECK(shown[1].text.starts_with(kPrompt));
  CHECK(shown[2].text == kWriteFailed);
  CHECK(shown[3].text.starts_with(kPrompt));
  // No discards the changes, so the flag is clear although nothing was saved.
  CHECK_FALSE(state.modified);
  CHECK(Disk(kPath) == onDisk);
  CHECK(Disk(kBackup) == onDisk);
  CHECK(FakeTemporaryFiles().empty());
  // Only the speed-dial file and its backup exist; no temporary file or extra copy remains.
  CHECK(TheFakeSystem().files.size() == 2);
}

TEST_CASE_FIXTURE(SaveFixture, "A save with the flag clear that fails sets the flag") {
  // The command row assigns the result: an unsaved table must not pass for saved.
  state.modified = false;
  // A read-only file makes the save fail while the flag is still clear.
  TheFakeSystem().unwritable.insert(kPath);
  RunCommand(state, kKeySave);
  CHECK(state.modified);
}

TEST_CASE_FIXTURE(SaveFixture, "The day's backup copy keeps the file as it was before the day's first save") {
  // The first save of the day makes the backup from kOnDisk.
  RunCommand(state, kCmdSave);
  const std::string first = Disk(kPath);
  CHECK(Disk(kBackup) == kOnDisk);
  state.table.slots[3].name = "Zweiter Stand";
  RunCommand(state, kKeySave);

  // The second save that day adds no second copy.
  CHECK(BackupCount() == 1);
  CHECK(Disk(kBackup) == kOnDisk);  // not the file of the first save
  CHECK(Disk(kPath) == ExpectedFile(state));
  // The saved message still names the day's copy.
  CHECK(TheFakeDialogs().messages.back().text == kSaved);

  // doctest runs the case from its start once for each SUBCASE, so each one begins after the two
  // saves above.
  SUBCASE("a third save that day, with nothing changed, leaves it too") {
    RunCommand(state, kKeySave);
    CHECK(Disk(kBackup) == kOnDisk);
  }
  SUBCASE("the next day adds a second copy and keeps the first") {
    const std::string second = Disk(kPath);
    // The clock moves to the next day, so this save's backup gets a new name.
    TheFakeSystem().clock = {2007, 3, 10, 8, 0, 0};
    state.table.slots[4].name = "Dritter Stand";
    RunCommand(state, kKeySave);
    CHECK(BackupCount() == 2);
    CHECK(Disk(kBackup) == kOnDisk);
    // The new day's copy holds the file as the previous day's last save left it.
    CHECK(Disk("C:\\Daten\\20070310_Default.kw") == second);
    CHECK(TheFakeDialogs().messages.back().text ==
          "Kurzwahldatei C:\\Daten\\Default.kw neu angelegt\n"
          "Sicherungskopie in : C:\\Daten\\20070310_Default.kw\n");
    state.table.slots[5].name = "Vierter Stand";
    RunCommand(state, kKeySave);
    CHECK(Disk("C:\\Daten\\20070310_Default.kw") == second);
  }
  SUBCASE("a copy of that day from an earlier run is kept as well") {
    // The state is copied, disk stamp included, so the copy's save finds the file as it expects
    // and asks nothing.
    ProgramState later = state;
    later.table.slots[6].name = "Nachmittag";
    RunCommand(later, kKeySave);
    CHECK(Disk(kBackup) == kOnDisk);
    CHECK(Disk(kPath) == ExpectedFile(later));
  }
}

TEST_CASE_FIXTURE(SaveFixture, "Saves around midnight give copies with consecutive dates") {
  // The two saves lie one second apart on either side of a change of day, and each backup is named
  // after the day its save ran on.
  TheFakeSystem().clock = {2007, 12, 31, 23, 59, 59};
  RunCommand(state, kCmdSave);
  const std::string afterFirst = Disk(kPath);
  TheFakeSystem().clock = {2008, 1, 1, 0, 0, 0};
  state.table.slots[0].name = "Neujahr";
  RunCommand(state, kKeySave);

  CHECK(Disk("C:\\Daten\\20071231_Default.kw") == kOnDisk);
  CHECK(Disk("C:\\Daten\\20080101_Default.kw") == afterFirst);
  CHECK(BackupCount() == 2);
}

TEST_CASE_FIXTURE(SaveFixture, "Closing asks only while changes are unsaved") {
  SUBCASE("nothing changed: no question, nothing written") {
    state.modified = false;
    AskToSave(state);
    CHECK(TheFakeDialogs().messages.empty());
    CHECK(Disk(kPath) == kOnDisk);
    CHECK(BackupCount() == 0);
  }
  // No clears the flag without saving, and the question carries the question icon with Yes, No and
  // Cancel.
  SUBCASE("No ends without writing") {
    TheFakeDialogs().answers = {kIdNo};
    AskToSave(state);
    CHECK_FALSE(state.modified);
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    const ShownMessage& shown = TheFakeDialogs().messages[0];
    CHECK(shown.title == kTitle);
    CHECK(shown.text.starts_with(kPrompt));
    CHECK(shown.style == (kMbIconQuestion | kMbYesNoCancel));
    CHECK(Disk(kPath) == kOnDisk);
    CHECK(BackupCount() == 0);
  }
  SUBCASE("Yes saves once and ends") {
    TheFakeDialogs().answers = {kIdYes, kIdOk};
    AskToSave(state);
    CHECK_FALSE(state.modified);
    REQUIRE(TheFakeDialogs().messages.size() == 2);
    CHECK(TheFakeDialogs().messages[0].text.starts_with(kPrompt));
    CHECK(TheFakeDialogs().messages[1].text == kSaved);
    CHECK(Disk(kPath) == ExpectedFile(state));
    CHECK(Disk(kBackup) == kOnDisk);
  }
}

TEST_CASE_FIXTURE(SaveFixture, "A failing save at closing asks again after its message, until No") {
  struct Case {
    const char* failure;
    void (*inject)();
    const std::string* text;
  };
  const Case cases[] = {
      {"file unreadable", [] { TheFakeSystem().unreadable.insert(kPath); }, &kUnreadable},
      {"open for writing fails", [] { TheFakeSystem().unwritable.insert(kPath); }, &kWriteFailed},
      {"disk full", [] { TheFakeSystem().writeLimit = 100; }, &kWriteFailed},
      {"its drive cannot lock", [] { TheFakeSystem().lockRefused.insert(kPath); }, &kNoLock},
  };
  for (const Case& c : cases) {
    const std::string failure = c.failure;
    CAPTURE(failure);
    ResetFakeSystem();
    ResetFakeDialogs();
    TheFakeSystem().files[kPath] = kOnDisk;
    c.inject();
    state.modified = true;
    // Question, Yes, error, Ok, question, Yes, error, Ok, question, No: five messages in all.
    TheFakeDialogs().answers = {kIdYes, kIdOk, kIdYes, kIdOk, kIdNo};
    AskToSave(state);

    CHECK_FALSE(state.modified);
    const auto& shown = TheFakeDialogs().messages;
    REQUIRE(shown.size() == 5);
    for (size_t i : {0u, 2u, 4u}) CHECK(shown[i].text.starts_with(kPrompt));
    for (size_t i : {1u, 3u}) {
      CHECK(shown[i].text == *c.text);
      CHECK(shown[i].style == kMbIconError);
    }
    // Every queued answer was used, so no dialog was left out or added.
    CHECK(TheFakeDialogs().answers.empty());
  }
}

TEST_CASE_FIXTURE(SaveFixture, "Closing saves once the cause of a failure is gone") {
  TheFakeSystem().unwritable.insert(kPath);
  // The user frees the file while the error is on screen, then answers Yes again.
  TheFakeDialogs().onMessage = [](const ShownMessage& shown) {
    if (shown.text == kWriteFailed) TheFakeSystem().unwritable.clear();
  };
  TheFakeDialogs().answers = {kIdYes, kIdOk, kIdYes, kIdOk};
  AskToSave(state);

  CHECK_FALSE(state.modified);
  const auto& shown = TheFakeDialogs().messages;
  REQUIRE(shown.size() == 4);
  CHECK(shown[1].text == kWriteFailed);
  CHECK(shown[3].text == kSaved);
  CHECK(Disk(kPath) == ExpectedFile(state));
  CHECK(Disk(kBackup) == kOnDisk);
}

TEST_CASE_FIXTURE(SaveFixture, "A file that vanished since loading is written anew, and the message says so") {
  struct Case {
    const char* what;
    const char* backup;  // the day's backup before and after; null: none
  };
  const Case cases[] = {
      {"no backup of the day yet", nullptr},
      {"the day's backup there from an earlier save", "fr\xFCher"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    const std::string expected = ExpectedFile(state);
    for (bool closing : {false, true}) {
      CAPTURE(closing);
      // After the reset the speed-dial file is gone.
      ResetFakeSystem();
      ResetFakeDialogs();
      if (c.backup) TheFakeSystem().files[kBackup] = c.backup;  // the file itself was deleted or moved
      state.diskStamp = StampOfBytes(kOnDisk);                   // as loaded, before it went
      state.modified = true;
      if (closing) {
        TheFakeDialogs().answers = {kIdYes, kIdOk};
        CHECK(AskToSave(state) == ClosingOutcome::End);
      } else {
        RunCommand(state, kKeySave);
      }
      CHECK_FALSE(state.modified);
      CHECK(Disk(kPath) == expected);
      const ShownMessage& shown = TheFakeDialogs().messages.back();
      // The message for a file written anew has no backup line.
      CHECK(shown.text == kMissingWritten);
      CHECK(shown.style == kMbIconInformation);
      // A missing file leaves nothing to copy: no backup is made, and one from earlier stays as it
      // was.
      CHECK((Exists(kBackup) ? Disk(kBackup) : std::string("-")) == (c.backup ? c.backup : "-"));
      CHECK(FakeTemporaryFiles().empty());
      CHECK(TheFakeSystem().openFiles == 0);
    }
    // The file is back and the program's own: the next save is an ordinary one.
    state.table.slots[2].name = "Danach";
    RunCommand(state, kKeySave);
    CHECK(TheFakeDialogs().messages.back().text == kSaved);
    CHECK(Disk(kBackup) == (c.backup ? c.backup : expected));
    CHECK(Disk(kPath) == ExpectedFile(state));
  }
}

TEST_CASE_FIXTURE(SaveFixture, "A file gone since loading is unsaved work: closing asks, says so, and Ja writes it anew") {
  // Nothing changed, or changed and undone back: the table is still the only
  // place the entries are.
  ResetFakeSystem();
  ResetFakeDialogs();
  // The table equals what was last saved and the flag is clear, yet closing still asks because the
  // file itself is missing.
  state.savedTable = state.table;
  state.modified = false;
  TheFakeDialogs().answers = {kIdCancel};
  // Cancel keeps the program open and sets the flag, so these entries still count as unsaved.
  CHECK(AskToSave(state) == ClosingOutcome::Stay);
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  CHECK(TheFakeDialogs().messages[0].text ==
        "\xC4nderungen speichern\n\nDie Kurzwahldatei " + kPath +
            " fehlt (gel\xF6scht oder verschoben): Ihre Eintr\xE4ge gibt es nur noch hier. Ja schreibt sie neu, "
            "Nein verwirft sie.");
  CHECK(state.modified);
  CHECK_FALSE(Exists(kPath));

  TheFakeDialogs().answers = {kIdYes, kIdOk};
  CHECK(AskToSave(state) == ClosingOutcome::End);
  CHECK(Disk(kPath) == ExpectedFile(state));
  CHECK(TheFakeDialogs().messages.back().text == kMissingWritten);
  CHECK_FALSE(state.modified);

  // Once it is there again, closing with nothing changed asks nothing.
  ResetFakeDialogs();
  CHECK(AskToSave(state) == ClosingOutcome::End);
  CHECK(TheFakeDialogs().messages.empty());
}

TEST_CASE_FIXTURE(SaveFixture, "A save's error shows only once the file is let go") {
  struct Case {
    const char* failure;
    void (*inject)();
  };
  const Case cases[] = {
      {"the day's backup cannot be made", [] { TheFakeSystem().failingCall["create temporary"] = 1; }},
      {"the rewrite fails", [] { TheFakeSystem().failingCall["write"] = 2; }},
      {"the file is read-only", [] { TheFakeSystem().unwritable.insert(kPath); }},
      {"a copy of another program's version cannot be made", [] {
         // With the day's backup already there and a file that differs from the stamp, the save
         // asks first; Yes is used up there, and the copy of the other program's version then
         // fails.
         TheFakeSystem().files[kBackup] = "fr\xFCher";
         TheFakeSystem().files[kPath] = "anders";
         TheFakeSystem().failingCall["create temporary"] = 1;
       }},
  };
  for (const Case& c : cases) {
    CAPTURE(c.failure);
    ResetFakeSystem();
    ResetFakeDialogs();
    TheFakeSystem().files[kPath] = kOnDisk;
    state.diskStamp = StampOfBytes(kOnDisk);
    c.inject();
    std::vector<int> heldWhileShown;
    // For each error message the hook records how many files were open at that moment.
    TheFakeDialogs().onMessage = [&heldWhileShown](const ShownMessage& shown) {
      if (shown.style == kMbIconError) heldWhileShown.push_back(TheFakeSystem().openFiles);
    };
    TheFakeDialogs().answers = {kIdYes, kIdOk};
    RunCommand(state, kKeySave);
    CHECK(state.modified);
    REQUIRE(heldWhileShown.size() == 1);
    CHECK(heldWhileShown[0] == 0);  // other programs may use the file while the user reads
  }
}

TEST_CASE_FIXTURE(SaveFixture, "A close that fails after the fresh file is flushed and in place loses nothing") {
  // Only the close fails; the save is counted as done because the fresh file is already flushed
  // and in place.
  TheFakeSystem().closeFails = true;
  RunCommand(state, kKeySave);
  CHECK_FALSE(state.modified);
  CHECK(Disk(kPath) == ExpectedFile(state));
  CHECK(Disk(kBackup) == kOnDisk);
  CHECK(FakeTemporaryFiles().empty());
}

TEST_CASE_FIXTURE(SaveFixture, "A day's backup whose size cannot be read is not rewritten; the file is kept in a copy") {
  const std::string copy = "C:\\Daten\\20070309_140507_Default.kw";
  TheFakeSystem().files[kBackup] = "fr\xFCher";
  // Even though a backup of the day exists, its size cannot be read, so the save does not write it
  // again. The file as it was before the save goes instead into a copy whose name carries the
  // time.
  TheFakeSystem().sizeUnknown.insert(kBackup);
  RunCommand(state, kKeySave);
  CHECK_FALSE(state.modified);
  CHECK(Disk(kBackup) == "fr\xFCher");
  CHECK(Disk(copy) == kOnDisk);
  CHECK(Disk(kPath) == ExpectedFile(state));
  CHECK(TheFakeDialogs().messages.back().text ==
        "Kurzwahldatei C:\\Daten\\Default.kw neu angelegt\nBisheriger Inhalt der Datei gesichert in : " + copy + "\n");
}
