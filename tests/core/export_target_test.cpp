// Where Ctrl+E may write: never over the speed-dial file, however the chosen
// name is spelt, and never over another speed-dial file or a backup copy:
// the table goes beside it, under the ending of its form.
#include <doctest/doctest.h>

#include <string>
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/output/export_target.h"
#include "directory/output/spreadsheet_export.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_system.h"

namespace {
const std::string kKw = "C:\\Daten\\Default.kw";
const std::string kKwBytes = "100;0711 1;M\xFCller\r\n";
const std::string kBackup = "C:\\Daten\\20070309_Default.kw";
const std::string kBackupBytes = "100;0711 1;Morgen\r\n";
const std::string kRefused =
    "Die Tabelle kann nicht unter dem Namen der Kurzwahldatei gespeichert werden. "
    "Bitte einen anderen Namen w\xE4hlen.";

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

TEST_CASE_FIXTURE(TargetFixture, "export: the speed-dial file is refused under every spelling Windows reads as it") {
  for (const char* chosen : {"C:\\Daten\\Default.kw.", "C:\\Daten\\Default.kw. .", "C:\\Daten\\DEFAULT.KW",
                             "c:/daten/default.kw"}) {
    CAPTURE(chosen);
    ResetFakeDialogs();
    CHECK(RefuseSpeedDialFile(state, chosen));
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    CHECK(TheFakeDialogs().messages[0].text == kRefused);
    CHECK(TheFakeDialogs().messages[0].style == kMbIconError);

    // The whole command: the file keeps its bytes and nothing new appears.
    ResetFakeDialogs();
    const size_t files = TheFakeSystem().files.size();
    TheFakeDialogs().saveAnswers.push_back(chosen);
    RunCommand(state, kKeyExport);
    CHECK(TheFakeSystem().files.at(kKw) == kKwBytes);
    CHECK(TheFakeSystem().files.size() == files);
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    CHECK(TheFakeDialogs().messages[0].text == kRefused);
  }
}

TEST_CASE_FIXTURE(TargetFixture, "export: a speed-dial file or backup copy chosen keeps its bytes; the table goes beside it") {
  const std::string kOther = "C:\\Daten\\Filiale.kw";
  const std::string kOtherBytes = "100;0800 1;Filiale\r\n";
  struct Row {
    std::string chosen;
    ExportForm form;
    std::string written;
  };
  const Row rows[] = {
      {kBackup, ExportForm::Workbook, kBackup + ".xlsx"},
      {kBackup, ExportForm::Csv, kBackup + ".csv"},
      {kOther, ExportForm::Workbook, kOther + ".xlsx"},
  };
  for (const Row& row : rows) {
    CAPTURE(row.chosen);
    CAPTURE(row.written);
    ResetFakeSystem();
    ResetFakeDialogs();
    TheFakeSystem().files[kKw] = kKwBytes;
    TheFakeSystem().files[kBackup] = kBackupBytes;
    TheFakeSystem().files[kOther] = kOtherBytes;
    TheFakeDialogs().saveAnswers.push_back(row.chosen);
    TheFakeDialogs().saveTypes.push_back(static_cast<int>(row.form));
    RunCommand(state, kKeyExport);
    CHECK(TheFakeSystem().files.at(kBackup) == kBackupBytes);
    CHECK(TheFakeSystem().files.at(kOther) == kOtherBytes);
    CHECK(TheFakeSystem().files.at(kKw) == kKwBytes);
    CHECK(TheFakeSystem().files.count(row.written) == 1);
    // Nothing else: no copy of anything is needed.
    CHECK(TheFakeSystem().files.size() == 4u);
    CHECK(FakeTemporaryFiles().empty());
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    CHECK(TheFakeDialogs().messages[0].style == kMbIconInformation);
    CHECK(TheFakeDialogs().messages[0].text.find("gesichert") == std::string::npos);
  }
}
