// Where Ctrl+E may write: never over the speed-dial file, however the chosen
// name is spelt, and over another speed-dial file or a backup copy only with
// its bytes kept in a copy.
#include <doctest/doctest.h>

#include <string>
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/output/export_target.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_system.h"

namespace {
// The speed-dial file that the fixture's folder and file name point at. Every refused attempt is
// checked against these bytes to prove that the file was not touched.
const std::string kKw = "C:\\Daten\\Default.kw";
const std::string kKwBytes = "100;0711 1;M\xFCller\r\n";
// This file exists in the fake file system under a name made of a prefix and the speed-dial file's
// name. The guard must keep its bytes in a copy before export may replace it.
const std::string kBackup = "C:\\Daten\\20070309_Default.kw";
const std::string kBackupBytes = "100;0711 1;Morgen\r\n";
// Both ClearExportTarget and the full Ctrl+E command must show exactly this refusal text.
const std::string kRefused =
    "Die Tabelle kann nicht unter dem Namen der Kurzwahldatei gespeichert werden. "
    "Bitte einen anderen Namen w\xE4hlen.";

// Resets the window, file system and dialog fakes, so each case starts from the same files and an
// empty message list. It makes kKw the speed-dial file and gives slot 0 and its window row the
// same cells, which differ from kKw's bytes.
struct TargetFixture {
  ProgramState state;
  TargetFixture() {
    ResetFakeWindow();
    ResetFakeSystem();
    ResetFakeDialogs();
    state.speedDialFolder = "C:\\Daten\\";
    state.speedDialFileName = "Default.kw";
    state.table.slots[0] = {"100", "0711 9", "Neu"};
    TheFakeSystem().files[kKw] = kKwBytes;
    TheFakeSystem().files[kBackup] = kBackupBytes;
    FakeWindowRows({{"100", "0711 9", "Neu"}});
    for (int id : {kIndexField, kNumberField, kNameField}) TheFakeWindow().fields[id] = "";
  }
};
}  // namespace

// Each spelling differs from kKw only by trailing dots and spaces, by letter case, or by forward
// slashes with a lower-case drive. Windows opens the same file for all of them, so each must be
// refused both by the guard alone and through the whole command.
TEST_CASE_FIXTURE(TargetFixture, "export: the speed-dial file is refused under every spelling Windows reads as it") {
  for (const char* chosen : {"C:\\Daten\\Default.kw.", "C:\\Daten\\Default.kw. .", "C:\\Daten\\DEFAULT.KW",
                             "c:/daten/default.kw"}) {
    CAPTURE(chosen);
    // Only the dialogs are reset for each spelling, so the message count covers this spelling
    // alone. The file map carries over, so kKw must still hold its bytes after every spelling.
    ResetFakeDialogs();
    std::string note;
    CHECK_FALSE(ClearExportTarget(state, chosen, note));
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    CHECK(TheFakeDialogs().messages[0].text == kRefused);
    CHECK(TheFakeDialogs().messages[0].style == kMbIconError);

    // The whole command: the file keeps its bytes and nothing new appears.
    ResetFakeDialogs();
    // The command must add no file at all, neither a workbook nor a copy. Comparing the count
    // before and after shows this.
    const size_t files = TheFakeSystem().files.size();
    // The save dialog fake returns this name when the command asks where to write.
    TheFakeDialogs().saveAnswers.push_back(chosen);
    RunCommand(state, kKeyExport);
    CHECK(TheFakeSystem().files.at(kKw) == kKwBytes);
    CHECK(TheFakeSystem().files.size() == files);
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    CHECK(TheFakeDialogs().messages[0].text == kRefused);
  }
}

TEST_CASE_FIXTURE(TargetFixture, "export: a speed-dial file or backup copy is replaced only with its bytes kept in a copy") {
  // The name expected for the kept copy: the backup's own name with a further prefix in front.
  const std::string copy = "C:\\Daten\\20070309_140507_20070309_Default.kw";
  SUBCASE("the guard: a backup copy's bytes are kept before it is replaced") {
    for (const char* chosen : {"C:\\Daten\\20070309_Default.kw", "C:\\Daten\\20070309_Default.kw."}) {
      CAPTURE(chosen);
      // The copy is erased and the backup restored before each spelling. Otherwise a copy left by
      // the first spelling could satisfy the second spelling's check.
      TheFakeSystem().files.erase(copy);
      TheFakeSystem().files[kBackup] = kBackupBytes;
      ResetFakeDialogs();
      std::string note;
      // True means the target may now be written. The note holds the line that the command adds to
      // its message, naming the copy.
      CHECK(ClearExportTarget(state, chosen, note));
      CHECK(TheFakeSystem().files.at(copy) == kBackupBytes);
      CHECK(note == "\nBisheriger Inhalt der Datei gesichert in : " + copy);
    }
  }
  // Choosing the backup's name sends the workbook to that name plus ".xlsx". So neither the backup
  // nor kKw is overwritten, and a single information message reports the export.
  SUBCASE("Ctrl+E on a backup copy's name writes the workbook beside it; the copy keeps its bytes") {
    TheFakeSystem().files[kBackup] = kBackupBytes;
    TheFakeDialogs().saveAnswers.push_back(kBackup);
    RunCommand(state, kKeyExport);
    CHECK(TheFakeSystem().files.at(kBackup) == kBackupBytes);
    CHECK(TheFakeSystem().files.at(kKw) == kKwBytes);
    CHECK(TheFakeSystem().files.count(kBackup + ".xlsx") == 1);
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    CHECK(TheFakeDialogs().messages[0].style == kMbIconInformation);
  }
  // Neither a new .kw name nor an existing .csv file with other bytes is a speed-dial file or a
  // backup copy. The guard allows both and leaves the note empty.
  SUBCASE("a new name, or one that is no speed-dial file, needs no copy") {
    for (const char* chosen : {"C:\\Daten\\Neu.kw", "C:\\Daten\\Liste.csv"}) {
      TheFakeSystem().files["C:\\Daten\\Liste.csv"] = "alt";
      std::string note;
      CHECK(ClearExportTarget(state, chosen, note));
      CHECK(note.empty());
    }
  }
  SUBCASE("no copy, no export") {
    TheFakeSystem().files.erase(copy);
    TheFakeSystem().files[kBackup] = kBackupBytes;
    TheFakeSystem().calls.clear();
    // The fake's "create temporary" call is made to fail. The copy then cannot be made, so the
    // guard refuses the target, shows one error, and leaves the backup as it was, with no copy and
    // no temporary file.
    TheFakeSystem().failingCall["create temporary"] = 1;
    ResetFakeDialogs();
    std::string note;
    CHECK_FALSE(ClearExportTarget(state, kBackup, note));
    CHECK(TheFakeSystem().files.at(kBackup) == kBackupBytes);
    CHECK(TheFakeSystem().files.count(copy) == 0);
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    CHECK(TheFakeDialogs().messages[0].style == kMbIconError);
    CHECK(FakeTemporaryFiles().empty());
  }

}
