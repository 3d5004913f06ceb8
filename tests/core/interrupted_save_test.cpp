// A save that ends at any moment (the program killed, the power gone) never
// costs the file: after each of its steps the speed-dial file holds the old
// or the new bytes, and the next start finds and offers what was left.
#include <doctest/doctest.h>

#include <string>
#include <vector>
#include "directory/commands.h"
#include "directory/dialogs.h"
#include "directory/leftovers.h"
#include "directory/opening.h"
#include "directory/program_flow.h"
#include "directory/saving.h"
#include "directory/settings.h"
#include "files/safe_file.h"
#include "tests/core/expected_file.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_system.h"
#include "tests/fakes/fake_window.h"

namespace {
const std::string kFolder = "C:\\Daten\\";
const std::string kPath = "C:\\Daten\\Default.kw";
const std::string kBackup = "C:\\Daten\\20070309_Default.kw";
const std::string kIni = "Rufdepot.ini";
const std::string kIniBytes = "C:\\Daten\\\r\nDefault.kw\r\n";
constexpr uint32_t kDeadProcess = 4242;  // the fake's own id, until it "ends"
constexpr uint32_t kNextProcess = 5151;

std::string Whole(const std::string& name) {
  std::string bytes;
  for (int k = 0; k < 200; ++k) bytes += std::to_string(100 + k) + ";0711 " + std::to_string(k) + ";" + name + "\r\n";
  return bytes;
}
const std::string kOld = Whole("Alt");

bool Exists(const std::string& path) { return TheFakeSystem().files.count(path) > 0; }
const std::string& Disk(const std::string& path) { return TheFakeSystem().files.at(path); }

// The file loaded as at a start, then one entry changed.
ProgramState LoadedAndEdited(const std::string& onDisk) {
  ResetFakeWindow();
  ProgramState state;
  state.speedDialFolder = kFolder;
  state.speedDialFileName = "Default.kw";
  TheFakeSystem().files[kPath] = onDisk;
  TextFile file;
  REQUIRE(OpenForReading(kPath, file));
  ShowDirectory(state, file);
  state.table.slots[7].name = "Neu";
  state.modified = true;
  return state;
}

// The next start, by a process of another id: what the user is asked is
// answered with answer; true when the file was opened.
bool NextStart(int answer) {
  FakeSystem& s = TheFakeSystem();
  s.changesLeft = -1;
  s.processId = kNextProcess;
  s.failingCall.clear();
  s.calls.clear();
  ResetFakeDialogs();
  TheFakeDialogs().answers = {answer, answer, answer};
  ProgramState state;
  TextFile file;
  const bool opened = StartUp(state, file);
  if (opened) CloseTextFile(file);
  return opened;
}

std::vector<std::string> Leftovers() { return FakeTemporaryFiles(); }

enum class Scenario { FirstSaveOfDay, OtherProgramsVersionKept, FolderCannotRename };
const char* Name(Scenario s) {
  switch (s) {
    case Scenario::FirstSaveOfDay: return "first save of the day";
    case Scenario::OtherProgramsVersionKept: return "another program's version kept in a copy";
    case Scenario::FolderCannotRename: return "a folder that cannot rename over a file";
  }
  return "";
}

// Sets the scene; returns the bytes the file holds before the save.
std::string Prepare(Scenario scenario, ProgramState& state) {
  ResetFakeSystem();
  ResetFakeDialogs();
  TheFakeSystem().files[kIni] = kIniBytes;
  state = LoadedAndEdited(kOld);
  switch (scenario) {
    case Scenario::FirstSaveOfDay:
      return kOld;
    case Scenario::OtherProgramsVersionKept: {
      TheFakeSystem().files[kBackup] = "fr\xFCher";
      const std::string other = Whole("Anderes Programm");
      TheFakeSystem().files[kPath] = other;
      TheFakeDialogs().answers = {kIdYes, kIdOk};
      return other;
    }
    case Scenario::FolderCannotRename:
      TheFakeSystem().renameUnsupported = true;
      return kOld;
  }
  return kOld;
}
}  // namespace

TEST_CASE("A save that ends after any of its steps keeps the old or the new file, and the next start settles the rest") {
  for (Scenario scenario :
       {Scenario::FirstSaveOfDay, Scenario::OtherProgramsVersionKept, Scenario::FolderCannotRename}) {
    const std::string scenarioName = Name(scenario);
    CAPTURE(scenarioName);
    // How many changes to the file system a whole save makes.
    ProgramState state;
    Prepare(scenario, state);
    RunCommand(state, kKeySave);
    REQUIRE_FALSE(state.modified);
    const std::string saved = Disk(kPath);
    const int steps = TheFakeSystem().changesMade;
    REQUIRE(steps >= 6);

    for (int step = 0; step <= steps; ++step) {
      CAPTURE(step);
      const std::string before = Prepare(scenario, state);
      const std::string backupBefore = Exists(kBackup) ? Disk(kBackup) : "-";
      TheFakeSystem().changesLeft = step;
      RunCommand(state, kKeySave);

      // The moment the program ends: the file is there, old or new, unless
      // it was being copied in place, where only the fresh file is whole.
      REQUIRE(Exists(kPath));
      if (scenario != Scenario::FolderCannotRename) CHECK((Disk(kPath) == before || Disk(kPath) == saved));
      const std::string backup = Exists(kBackup) ? Disk(kBackup) : "-";
      CHECK((backup == backupBefore || backup == before));  // never a half copy

      // The next start: told of a save that did not finish, Ja puts the
      // whole fresh file in place; nothing of the save is left behind.
      TheFakeSystem().renameUnsupported = false;
      CHECK(NextStart(kIdYes));
      CHECK((Disk(kPath) == before || Disk(kPath) == saved));
      CHECK(Leftovers().empty());
      CHECK(Disk(kIni) == kIniBytes);
    }
  }
}

TEST_CASE("A missing speed-dial file with a whole fresh file beside it is offered back") {
  const std::string kMine = "C:\\Daten\\~Rufdepot-4242-3-" + FreshFileTag("Default.kw", FreshKind::File) + ".tmp";
  const std::string kNew = Whole("Neu");
  auto scene = [&] {
    ResetFakeSystem();
    ResetFakeDialogs();
    TheFakeSystem().files[kIni] = kIniBytes;
    TheFakeSystem().files[kMine] = kNew;
    TheFakeSystem().writtenAt[kMine] = {2007, 3, 9, 13, 58, 0};
  };

  SUBCASE("Ja: the file is restored from it and opened") {
    scene();
    CHECK(NextStart(kIdYes));
    REQUIRE_FALSE(TheFakeDialogs().messages.empty());
    const ShownMessage& asked = TheFakeDialogs().messages[0];
    CHECK(asked.text ==
          "Die Kurzwahldatei C:\\Daten\\Default.kw fehlt.\n\nIm selben Ordner liegt eine vollst\xE4ndige Fassung, "
          "die Rufdepot am 09.03.2007 um 13:58 Uhr beim Speichern geschrieben hat:\n" + kMine +
          "\n\nSoll die Kurzwahldatei daraus wiederhergestellt werden?");
    CHECK(asked.style == (kMbIconQuestion | kMbYesNo));
    CHECK(Disk(kPath) == kNew);
    CHECK(Leftovers().empty());
    CHECK(Disk(kIni) == kIniBytes);
  }
  SUBCASE("Nein: not found, but the settings and the fresh file stay for the next start") {
    scene();
    CHECK_FALSE(NextStart(kIdNo));
    REQUIRE(TheFakeDialogs().messages.size() == 2);
    CHECK(TheFakeDialogs().messages[1].text == "Kurzwahldatei C:\\Daten\\Default.kw nicht gefunden");
    CHECK(Disk(kIni) == kIniBytes);
    CHECK(Disk(kMine) == kNew);
    CHECK(NextStart(kIdYes));  // asked again, and restored
    CHECK(Disk(kPath) == kNew);
  }
  SUBCASE("a fresh file an older version left, without a tag, is offered too") {
    scene();
    TheFakeSystem().files.erase(kMine);
    TheFakeSystem().files["C:\\Daten\\~Rufdepot-4242-0.tmp"] = kNew;
    CHECK(NextStart(kIdYes));
    CHECK(Disk(kPath) == kNew);
  }
  SUBCASE("the newest of two is offered") {
    scene();
    const std::string older = "C:\\Daten\\~Rufdepot-4000-1-" + FreshFileTag("Default.kw", FreshKind::File) + ".tmp";
    TheFakeSystem().files[older] = Whole("\xC4lter");
    TheFakeSystem().writtenAt[older] = {2007, 3, 8, 9, 0, 0};
    CHECK(NextStart(kIdYes));
    CHECK(Disk(kPath) == kNew);
    CHECK(Leftovers().empty());
  }
  SUBCASE("none that is whole: the not-found flow as before") {
    scene();
    TheFakeSystem().files[kMine] = kNew.substr(0, kNew.size() / 2);
    CHECK_FALSE(NextStart(kIdYes));
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    CHECK(TheFakeDialogs().messages[0].text == "Kurzwahldatei C:\\Daten\\Default.kw nicht gefunden");
    CHECK_FALSE(Exists(kIni));
  }
  SUBCASE("one for another file, or of a copy that still runs, is left alone") {
    scene();
    TheFakeSystem().files.erase(kMine);
    const std::string other = "C:\\Daten\\~Rufdepot-4242-1-" + FreshFileTag("Filiale.kw", FreshKind::File) + ".tmp";
    const std::string running = "C:\\Daten\\~Rufdepot-777-1-" + FreshFileTag("Default.kw", FreshKind::File) + ".tmp";
    TheFakeSystem().files[other] = kNew;
    TheFakeSystem().files[running] = kNew;
    TheFakeSystem().otherProcesses.insert(777);
    CHECK_FALSE(NextStart(kIdYes));
    CHECK(Disk(other) == kNew);
    CHECK(Disk(running) == kNew);
  }
}

TEST_CASE("A file that differs from a whole fresh file left for it: Nein keeps it and removes the fresh file") {
  ResetFakeSystem();
  ResetFakeDialogs();
  const std::string mine = "C:\\Daten\\~Rufdepot-4242-3-" + FreshFileTag("Default.kw", FreshKind::File) + ".tmp";
  const std::string copy = "C:\\Daten\\~Rufdepot-4242-4-" + FreshFileTag("Default.kw", FreshKind::Copy) + ".tmp";
  TheFakeSystem().files[kIni] = kIniBytes;
  TheFakeSystem().files[kPath] = kOld;
  TheFakeSystem().files[mine] = Whole("Neu");
  TheFakeSystem().files[copy] = "100;07";  // a backup copy that broke off
  CHECK(NextStart(kIdNo));
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  CHECK(TheFakeDialogs().messages[0].text.rfind("Rufdepot wurde beim Speichern der Kurzwahldatei C:\\Daten\\Default.kw "
                                                "unterbrochen.", 0) == 0);
  CHECK(Disk(kPath) == kOld);
  CHECK(Leftovers().empty());

  // Ja instead: the file's bytes are kept in a copy before it is replaced.
  ResetFakeSystem();
  TheFakeSystem().files[kIni] = kIniBytes;
  TheFakeSystem().files[kPath] = kOld;
  TheFakeSystem().files[mine] = Whole("Neu");
  CHECK(NextStart(kIdYes));
  CHECK(Disk(kPath) == Whole("Neu"));
  CHECK(Disk("C:\\Daten\\20070309_140507_Default.kw") == kOld);
  CHECK(Leftovers().empty());
}

TEST_CASE("The end of the session asks as closing does") {
  struct Case {
    const char* what;
    bool modified;
    int answer;
    bool mayEnd;
    bool written;
  };
  const Case cases[] = {
      {"nothing unsaved: no question", false, kIdCancel, true, false},
      {"Ja saves", true, kIdYes, true, true},
      {"Nein ends without saving", true, kIdNo, true, false},
      {"Abbrechen keeps the session", true, kIdCancel, false, false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    ResetFakeSystem();
    ResetFakeDialogs();
    ProgramState state = LoadedAndEdited(kOld);
    state.modified = c.modified;
    TheFakeDialogs().answers = {c.answer, kIdOk};
    CHECK(MaySessionEnd(state) == c.mayEnd);
    CHECK(TheFakeDialogs().messages.size() == (c.modified ? (c.written ? 2u : 1u) : 0u));
    if (c.modified) CHECK(TheFakeDialogs().messages[0].text.starts_with("\xC4nderungen speichern"));
    CHECK(Disk(kPath) == (c.written ? ExpectedFile(state) : kOld));
    // Nein and Abbrechen leave the changes flagged: should the session go
    // on after all, closing still asks.
    CHECK(state.modified == (c.modified && !c.written));
  }
}
