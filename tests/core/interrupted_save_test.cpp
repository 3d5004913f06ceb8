// A save that ends at any moment (the program killed, the power gone) never
// costs the file: after each of its steps the speed-dial file holds the old
// or the new bytes, and the next start finds and offers what was left.
#include <doctest/doctest.h>

#include <functional>
#include <string>
#include <vector>
#include "directory/commands/event_loop.h"
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/storage/leftovers.h"
#include "directory/storage/opening.h"
#include "directory/startup/program_flow.h"
#include "directory/storage/saving.h"
#include "directory/startup/settings.h"
#include "files/fresh_name.h"
#include "files/safe_file.h"
#include "tests/core/expected_file.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_system.h"
#include "tests/fakes/fake_window.h"

namespace {
const std::string kFolder = "C:\\Daten\\";
const std::string kPath = "C:\\Daten\\Default.kw";
// The day's backup of the file; the first-save scenario starts without it and checks that it is
// never left half copied.
const std::string kBackup = "C:\\Daten\\20070309_Default.kw";
const std::string kIni = "Rufdepot.ini";
// Settings as two lines, folder then file name; a start may append recent files after them, so
// some checks compare only this prefix.
const std::string kIniBytes = "C:\\Daten\\\r\nDefault.kw\r\n";

std::string Whole(const std::string& name) {
  std::string bytes;
  // Each call gives 200 lines, keys 100 to 299 with number 0711 k; for k = 0 the line is 100;0711
  // 0;Alt. Two calls therefore differ only in the name column, and every result is a whole file.
  for (int k = 0; k < 200; ++k) bytes += std::to_string(100 + k) + ";0711 " + std::to_string(k) + ";" + name + "\r\n";
  return bytes;
}
// What the speed-dial file holds before the save in most scenes.
const std::string kOld = Whole("Alt");

bool Exists(const std::string& path) { return TheFakeSystem().files.count(path) > 0; }
// at() throws for a missing path, so a check on a file that is gone fails loudly instead of
// comparing an empty string.
const std::string& Disk(const std::string& path) { return TheFakeSystem().files.at(path); }

// The file loaded as at a start, then one entry changed.
ProgramState LoadedAndEdited(const std::string& onDisk) {
  ResetFakeWindow();
  ProgramState state;
  state.speedDialFolder = kFolder;
  state.speedDialFileName = "Default.kw";
  // The bytes are placed at kPath and read through the normal open path, so the state holds what a
  // start would show.
  TheFakeSystem().files[kPath] = onDisk;
  TextFile file;
  REQUIRE(OpenForReading(kPath, file));
  ShowDirectory(state, file);
  // One name is changed and the modified flag set by hand, so a save has bytes to write that
  // differ from onDisk.
  state.table.slots[7].name = "Neu";
  state.modified = true;
  return state;
}

// The next start, after the last process ended (whatever id the new one
// gets): what the user is asked is answered with answer; true when the file
// was opened.
bool NextStart(int answer) {
  FakeSystem& s = TheFakeSystem();
  // The clears after this drop any fault the save was given, so the start runs without injected
  // failures.
  FakeProcessEnds();
  // -1 is the value under which a save runs to its end, as brokenSave(-1) shows below, so the
  // start may change files freely.
  s.changesLeft = -1;
  s.failingCall.clear();
  s.calls.clear();
  ResetFakeDialogs();
  // The same answer three times, so every question this start asks gets it.
  TheFakeDialogs().answers = {answer, answer, answer};
  ProgramState state;
  TextFile file;
  const bool opened = StartUp(state, file);
  // Closed so the open file does not carry into a later start in the same test.
  if (opened) CloseTextFile(file);
  return opened;
}

std::vector<std::string> Leftovers() { return FakeTemporaryFiles(); }

// The first save of the day writes the day's backup. The second scenario already has a backup, and
// another program rewrote the file after loading. The third makes renames over a file fail, so the
// save copies its bytes in place.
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
      // A backup already exists and the file holds other bytes than were loaded. Yes and ok are
      // queued for the save's question and the message after it. These other bytes are returned
      // because they are what the save starts from.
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
    // One full save first, to count its file-system changes and take the bytes it writes; each
    // later pass stops the save earlier.
    Prepare(scenario, state);
    RunCommand(state, kKeySave);
    REQUIRE_FALSE(state.modified);
    const std::string saved = Disk(kPath);
    const int steps = TheFakeSystem().changesMade;
    REQUIRE(steps >= 6);

    for (int step = 0; step <= steps; ++step) {
      CAPTURE(step);
      // Prepare resets the fakes and reloads, so each step starts from the same scene.
      const std::string before = Prepare(scenario, state);
      const std::string backupBefore = Exists(kBackup) ? Disk(kBackup) : "-";
      // Allows step changes and then stops, as if the program ended there. Step 0 stops the save
      // before any change; step equal to steps lets it finish.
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
      // Whatever was left, recovery ends with one of the two versions in place, even where the
      // in-place copy had torn the file.
      CHECK((Disk(kPath) == before || Disk(kPath) == saved));
      // No fresh file, mark or other temporary file may survive the recovery.
      CHECK(Leftovers().empty());
      CHECK(Disk(kIni).rfind(kIniBytes, 0) == 0);  // the recent files follow the two lines
    }
  }
}

TEST_CASE("A missing speed-dial file with a whole fresh file beside it is offered back") {
  // A fresh file tagged for Default.kw in the older name form; the scene has no speed-dial file,
  // only settings that point at it.
  const std::string kMine = "C:\\Daten\\~Rufdepot-4242-3-" + FreshFileTag("Default.kw", FreshKind::File) + ".tmp";
  const std::string kNew = Whole("Neu");
  auto scene = [&] {
    ResetFakeSystem();
    ResetFakeDialogs();
    TheFakeSystem().files[kIni] = kIniBytes;
    TheFakeSystem().files[kMine] = kNew;
    // This write time is what the question quotes back.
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
    // A yes/no question with the question icon; the row-based test later uses this exact style to
    // tell an offer from a notice.
    CHECK(asked.style == (kMbIconQuestion | kMbYesNo));
    CHECK(Disk(kPath) == kNew);
    CHECK(Leftovers().empty());
    // Restoring leaves the settings byte for byte as they were, with no recent file added.
    CHECK(Disk(kIni) == kIniBytes);
  }
  SUBCASE("Nein: not found, but the settings and the fresh file stay for the next start") {
    scene();
    CHECK_FALSE(NextStart(kIdNo));
    // First the question, then the not-found notice.
    REQUIRE(TheFakeDialogs().messages.size() == 2);
    CHECK(TheFakeDialogs().messages[1].text == "Kurzwahldatei C:\\Daten\\Default.kw nicht gefunden");
    CHECK(Disk(kIni) == kIniBytes);
    // Nein touches neither the settings nor the fresh file, so the next start can ask again.
    CHECK(Disk(kMine) == kNew);
    CHECK(NextStart(kIdYes));  // asked again, and restored
    CHECK(Disk(kPath) == kNew);
  }
  SUBCASE("a fresh file an older version left, without a tag, is offered too") {
    scene();
    TheFakeSystem().files.erase(kMine);
    // A name with no tag part; it is still offered when its bytes are whole and the file is
    // missing.
    TheFakeSystem().files["C:\\Daten\\~Rufdepot-4242-0.tmp"] = kNew;
    CHECK(NextStart(kIdYes));
    CHECK(Disk(kPath) == kNew);
  }
  SUBCASE("the newest of two is offered") {
    scene();
    const std::string older = "C:\\Daten\\~Rufdepot-4000-1-" + FreshFileTag("Default.kw", FreshKind::File) + ".tmp";
    TheFakeSystem().files[older] = Whole("\xC4lter");
    // The older of the two is not the one restored, yet it is removed along with the other.
    TheFakeSystem().writtenAt[older] = {2007, 3, 8, 9, 0, 0};
    CHECK(NextStart(kIdYes));
    CHECK(Disk(kPath) == kNew);
    CHECK(Leftovers().empty());
  }
  SUBCASE("none that is whole: the not-found flow as before") {
    scene();
    // Half the lines make it not whole, so nothing is offered and the not-found flow removes the
    // settings.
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
    // Held open by a writer, as a running copy's save would be; neither this file nor the other
    // one is offered or removed.
    TheFakeSystem().heldByWriter.insert(running);
    CHECK_FALSE(NextStart(kIdYes));
    CHECK(Disk(other) == kNew);
    CHECK(Disk(running) == kNew);
  }
}

TEST_CASE("A file that differs from a whole fresh file left for it: Nein keeps it and removes the fresh file") {
  ResetFakeSystem();
  ResetFakeDialogs();
  const std::string mine = "C:\\Daten\\~Rufdepot-4242-3-" + FreshFileTag("Default.kw", FreshKind::File) + ".tmp";
  // The Copy kind tags a backup copy made during the save, as opposed to the File kind of the
  // whole version.
  const std::string copy = "C:\\Daten\\~Rufdepot-4242-4-" + FreshFileTag("Default.kw", FreshKind::Copy) + ".tmp";
  TheFakeSystem().files[kIni] = kIniBytes;
  TheFakeSystem().files[kPath] = kOld;
  TheFakeSystem().files[mine] = Whole("Neu");
  TheFakeSystem().files[copy] = "100;07";  // a backup copy that broke off
  // The file exists and differs from the whole fresh file, so the question is about an interrupted
  // save; Nein keeps the old bytes and clears both leftovers.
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
  // The replaced bytes go to a name with a time stamp before the file name, not to the day's
  // backup name.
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
    // The second answer acknowledges the message a completed save shows, which is why a save
    // counts two messages.
    TheFakeDialogs().answers = {c.answer, kIdOk};
    CHECK(MaySessionEnd(state) == c.mayEnd);
    CHECK(TheFakeDialogs().messages.size() == (c.modified ? (c.written ? 2u : 1u) : 0u));
    if (c.modified) CHECK(TheFakeDialogs().messages[0].text.starts_with("\xC4nderungen speichern"));
    // ExpectedFile gives the bytes a save of this state writes; without a save the file keeps
    // kOld.
    CHECK(Disk(kPath) == (c.written ? ExpectedFile(state) : kOld));
    // Nein and Abbrechen leave the changes flagged: should the session go
    // on after all, closing still asks.
    CHECK(state.modified == (c.modified && !c.written));
  }
}

namespace {
const std::string kFileTag = FreshFileTag("Default.kw", FreshKind::File);
const std::string kCopyTag = FreshFileTag("Default.kw", FreshKind::Copy);
// An order value for present-form names; a later save gets a larger one, as with kOrder + 1000
// below.
constexpr uint64_t kOrder = 0x01C7626D3A1B2C00ull;
const std::string kNotFound = "Kurzwahldatei C:\\Daten\\Default.kw nicht gefunden";

// A fresh file of the present form, by this computer unless another is named.
std::string Fresh(uint64_t order, const std::string& tag, const std::string& computer = "EMPFANG") {
  return kFolder + FreshFileName(order, ComputerNumber(computer), tag);
}
// Sets the bytes and the write time together, since the rules below compare write times.
void Put(const std::string& path, const std::string& bytes, CivilTime written) {
  TheFakeSystem().files[path] = bytes;
  TheFakeSystem().writtenAt[path] = written;
}
constexpr CivilTime kAnHourAgo{2007, 3, 9, 13, 5, 7};
constexpr CivilTime kWeekAgo{2007, 3, 2, 9, 0, 0};
constexpr CivilTime kTwoDaysAgo{2007, 3, 7, 9, 0, 0};
}  // namespace

TEST_CASE("Leftovers are judged by what is in them and who holds them, never by a process id") {
  const std::string kNew = Whole("Neu");
  struct Row {
    const char* what;
    std::function<void()> scene;
    bool offered;
    std::string fileAfter;  // "-": missing
    bool iniKept;
    std::vector<std::string> left;  // the fresh files afterwards
  };
  // The older name form, with an id the fake process has again; it is judged like any other
  // leftover.
  const std::string olderForm = kFolder + "~Rufdepot-4242-7-" + kFileTag + ".tmp";
  const std::string untagged = kFolder + "~Rufdepot-12-0.tmp";
  const std::string otherComputer = Fresh(kOrder, kFileTag, "BUERO-2");
  // partialCopy is one order after partial and tagged as a copy, like the backup copy a broken
  // save leaves.
  const std::string partial = Fresh(kOrder, kFileTag), partialCopy = Fresh(kOrder + 1, kCopyTag);
  const Row rows[] = {
      {"a killed save's whole file, whatever id the next process gets",
       [&] {
         Put(kPath, kOld, kAnHourAgo);
         Put(olderForm, kNew, {2007, 3, 9, 14, 0, 0});  // by the id the fake process has again
       },
       true, kNew, true, {}},
      {"one older than the file is not offered: the file has gone past it",
       [&] {
         Put(kPath, kOld, kAnHourAgo);
         // A week older than the file, so the file was saved after it; it is removed without an
         // offer.
         Put(Fresh(kOrder, kFileTag), kNew, kWeekAgo);
       },
       false, kOld, true, {}},
      {"one written within the file's second but before it is not offered",
       [&] {
         Put(kPath, kOld, kAnHourAgo);
         Put(Fresh(kOrder, kFileTag), kNew, kAnHourAgo);
         // Both fall in the same whole second, so the fractions decide; the file's is larger, so
         // the fresh file was written before it.
         TheFakeSystem().writtenFractionAt[kPath] = 8000000;
         TheFakeSystem().writtenFractionAt[Fresh(kOrder, kFileTag)] = 3000000;
       },
       false, kOld, true, {}},
      {"one written within the file's second and after it is offered",
       [&] {
         Put(kPath, kOld, kAnHourAgo);
         Put(Fresh(kOrder, kFileTag), kNew, kAnHourAgo);
         // The reverse: the fresh file's fraction is larger, so it was written after the file and
         // is offered.
         TheFakeSystem().writtenFractionAt[kPath] = 3000000;
         TheFakeSystem().writtenFractionAt[Fresh(kOrder, kFileTag)] = 8000000;
       },
       true, kNew, true, {}},
      {"the newest is judged alone: one made before it, written to after the file, is not offered",
       [&] {
         Put(kPath, kOld, kAnHourAgo);
         // The larger order value makes this one the newest. It is a week older than the file, so
         // nothing is offered, even though the other was written after the file, and both are
         // removed.
         Put(Fresh(kOrder + 1000, kFileTag), Whole("Neuer"), kWeekAgo);
         Put(Fresh(kOrder, kFileTag), kNew, {2007, 3, 9, 14, 0, 0});
       },
       false, kOld, true, {}},
      {"one whose copy into the file began is offered though the file was written after it",
       [&] {
         Put(kPath, kOld, kAnHourAgo);
         Put(Fresh(kOrder, kFileTag), kNew, kTwoDaysAgo);
         // An empty placing mark says a copy into the file began, so the fresh file is offered
         // even though the file was written later.
         Put(PlacingMarkOf(Fresh(kOrder, kFileTag)), "", kTwoDaysAgo);
       },
       true, kNew, true, {}},
      {"one whose copy the file holds byte for byte goes with its mark",
       [&] {
         // The file already holds the fresh bytes, so there is nothing to offer; the fresh file
         // and the mark are removed.
         Put(kPath, kNew, kAnHourAgo);
         Put(Fresh(kOrder, kFileTag), kNew, kTwoDaysAgo);
         Put(PlacingMarkOf(Fresh(kOrder, kFileTag)), "", kTwoDaysAgo);
       },
       false, kNew, true, {}},
      {"a mark left without its fresh file is removed",
       [&] {
         Put(kPath, kOld, kAnHourAgo);
         // A mark without its fresh file leaves nothing to restore; the mark is removed and the
         // file left untouched.
         Put(PlacingMarkOf(Fresh(kOrder, kFileTag)), "", kTwoDaysAgo);
       },
       false, kOld, true, {}},
      {"a save refused by a read-only file is not finished over it",
       [&] {
         Put(kPath, kOld, kWeekAgo);
         // The file cannot be written, so the newer fresh file is neither put in place nor
         // removed.
         TheFakeSystem().unwritable.insert(kPath);
         Put(Fresh(kOrder, kFileTag), kNew, kAnHourAgo);
       },
       false, kOld, true, {Fresh(kOrder, kFileTag)}},
      {"an untagged one holding another file's entries does not stand in for a missing file",
       [&] {
         Put(kFolder + "Filiale.kw", Whole("Filiale"), kWeekAgo);
         // It has no tag and its lines match Filiale.kw, not the missing file. It stays, and the
         // not-found flow removes the settings.
         Put(untagged, Whole("Filiale"), kAnHourAgo);
       },
       false, "-", false, {untagged}},
      {"another computer's save of the last hour is left to it",
       [&] { Put(otherComputer, kNew, kAnHourAgo); }, false, "-", true, {otherComputer}},
      {"another computer's of two days ago is offered",
       [&] { Put(otherComputer, kNew, kTwoDaysAgo); }, true, kNew, true, {}},
      {"a save in progress keeps its file and the settings",
       [&] {
         Put(partial, kNew.substr(0, 100), kAnHourAgo);
         // Held by a writer means a save still running, so its partial file and the settings stay.
         TheFakeSystem().heldByWriter.insert(partial);
       },
       false, "-", true, {partial}},
      {"partial leftovers of a missing file are removed",
       [&] {
         Put(partial, kNew.substr(0, 100), kAnHourAgo);
         // Neither is whole and nothing holds them, so both are removed, and the settings go as in
         // the not-found flow.
         Put(partialCopy, "100;07", kAnHourAgo);
       },
       false, "-", false, {}},
  };
  for (const Row& row : rows) {
    CAPTURE(row.what);
    ResetFakeSystem();
    ResetFakeDialogs();
    TheFakeSystem().files[kIni] = kIniBytes;
    row.scene();
    const bool opened = NextStart(kIdYes);
    const auto& shown = TheFakeDialogs().messages;
    // Only a yes/no question counts as an offer; a not-found notice is a plain message.
    const bool asked = !shown.empty() && shown[0].style == (kMbIconQuestion | kMbYesNo);
    CHECK(asked == row.offered);
    CHECK(opened == (row.fileAfter != "-"));
    if (row.fileAfter == "-") {
      CHECK_FALSE(Exists(kPath));
      REQUIRE_FALSE(shown.empty());
      CHECK(shown.back().text == kNotFound);
    } else {
      CHECK(Disk(kPath) == row.fileAfter);
    }
    CHECK(Exists(kIni) == row.iniKept);
    // The exact list of fresh files, in the order Leftovers() gives.
    CHECK(Leftovers() == row.left);
  }
}

TEST_CASE("Of many leftovers written in one second, the newest is offered") {
  ResetFakeSystem();
  ResetFakeDialogs();
  TheFakeSystem().files[kIni] = kIniBytes;
  // Fifty saves in one second, each by a process that ended; written in
  // another order than made, so neither the names nor the second tell.
  constexpr int kSaves = 50;
  for (int k = 0; k < kSaves; ++k) {
    // 17 and 50 share no factor, so made visits 0 to 49 once each, out of order: k = 1 gives 17, k
    // = 2 gives 34, k = 3 gives 1.
    const int made = (k * 17) % kSaves;
    Put(Fresh(kOrder + static_cast<uint64_t>(made) * 1000, kFileTag), Whole("Fassung " + std::to_string(made)),
        kAnHourAgo);
  }
  // made = 49 is put at k = 47, since 47 × 17 = 799 and 799 mod 50 = 49, so the newest is neither
  // the last put nor later in time.
  const std::string newest = Fresh(kOrder + (kSaves - 1) * 1000, kFileTag);
  CHECK(NextStart(kIdYes));
  REQUIRE_FALSE(TheFakeDialogs().messages.empty());
  CHECK(TheFakeDialogs().messages[0].text.find(newest) != std::string::npos);
  CHECK(Disk(kPath) == Whole("Fassung " + std::to_string(kSaves - 1)));
  CHECK(Leftovers().empty());
}

TEST_CASE("Of two leftovers, the one made later is offered, though the other was written to last") {
  ResetFakeSystem();
  ResetFakeDialogs();
  TheFakeSystem().files[kIni] = kIniBytes;
  // A slow save still writing when a later one had finished: the later
  // save holds the later entries.
  const std::string slow = Fresh(kOrder, kFileTag), later = Fresh(kOrder + 1000, kFileTag);
  // The slow one's write time is a second later than the later one's, yet the larger order value
  // wins.
  Put(slow, Whole("Langsam"), {2007, 3, 9, 13, 5, 9});
  Put(later, Whole("Sp\xE4ter"), {2007, 3, 9, 13, 5, 8});
  CHECK(NextStart(kIdYes));
  REQUIRE_FALSE(TheFakeDialogs().messages.empty());
  CHECK(TheFakeDialogs().messages[0].text.find(later) != std::string::npos);
  CHECK(Disk(kPath) == Whole("Sp\xE4ter"));
  CHECK(Leftovers().empty());
}

TEST_CASE("A copy into a file that cannot be renamed over never empties it, and the whole version stays until the file is whole") {
  ResetFakeSystem();
  ResetFakeDialogs();
  TheFakeSystem().files[kIni] = kIniBytes;
  ProgramState state = LoadedAndEdited(kOld);
  state.table.slots[3].name = "Ein l\xE4ngerer Name";
  TheFakeSystem().files[kBackup] = "fr\xFCher";  // a later save of the day: no backup to write
  TheFakeSystem().renameUnsupported = true;
  TheFakeSystem().failingCall["write"] = 2;  // the copy into the file breaks off half-way
  // The bytes a whole save of this state writes, taken before the save changes anything.
  const std::string saved = ExpectedFile(state);
  RunCommand(state, kKeySave);

  CHECK(state.modified);
  // The whole version and its placing mark stay beside the cut file, so nothing is lost.
  REQUIRE(Leftovers().size() == 2);
  const std::string whole = Leftovers()[0];
  CHECK(Disk(whole) == saved);
  CHECK(Leftovers()[1] == PlacingMarkOf(whole));  // the mark that its copy began
  CHECK(Disk(Leftovers()[1]).empty());
  const size_t half = saved.size() / 2;
  // The result keeps kOld's length, with half of saved at the front and kOld's bytes after it;
  // IsWholeDirectory rejects this.
  CHECK(Disk(kPath) == saved.substr(0, half) + kOld.substr(half));  // written over, never emptied first
  REQUIRE_FALSE(IsWholeDirectory(Disk(kPath)));
  REQUIRE(TheFakeDialogs().messages.size() == 1);
  CHECK(TheFakeDialogs().messages[0].text ==
        "Kann Kurzwahldatei C:\\Daten\\Default.kw nicht vollst\xE4ndig schreiben: Sie ist jetzt m\xF6glicherweise "
        "unvollst\xE4ndig.\nDie vollst\xE4ndige Fassung liegt in : " + whole +
        "\nDie Kurzwahldatei wurde nicht gespeichert; die \xC4nderungen bleiben im Programm erhalten.");
  CHECK(TheFakeDialogs().messages[0].style == kMbIconError);
  // Faults lifted so the subcases' saves and starts run without injected failures.
  TheFakeSystem().failingCall.clear();
  TheFakeSystem().calls.clear();

  SUBCASE("a retry replaces the program's own cut file without asking") {
    ResetFakeDialogs();
    RunCommand(state, kKeySave);
    CHECK_FALSE(state.modified);
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    // An information message confirms the save; no question was asked before replacing the cut
    // file.
    CHECK(TheFakeDialogs().messages[0].style == kMbIconInformation);
    CHECK(Disk(kPath) == saved);
    CHECK(Leftovers().empty());
  }
  SUBCASE("the next start: Nein keeps both, Ja puts the whole version in place") {
    CHECK(NextStart(kIdNo));
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    // The question points out that the file no longer has its 200 lines.
    CHECK(TheFakeDialogs().messages[0].text.find("nicht die 200 Zeilen") != std::string::npos);
    CHECK(Disk(whole) == saved);
    CHECK(NextStart(kIdYes));
    CHECK(Disk(kPath) == saved);
    // The torn file goes to the time-stamped copy before the whole version replaces it.
    CHECK(Disk("C:\\Daten\\20070309_140507_Default.kw") == saved.substr(0, half) + kOld.substr(half));
    CHECK(Leftovers().empty());
  }
  SUBCASE("Nein at the next start, then a whole save: the file's time tells again, and the start after removes the whole version") {
    CHECK(NextStart(kIdNo));
    CHECK(Disk(whole) == saved);
    // The cut file is loaded as it is and saved whole, so the file is now written after the whole
    // version.
    ProgramState later = LoadedAndEdited(Disk(kPath));  // the cut file taken as it is, and saved
    TheFakeSystem().failingCall.clear();
    RunCommand(later, kKeySave);
    CHECK_FALSE(later.modified);
    const std::string savedLater = ExpectedFile(later);
    CHECK(Disk(kPath) == savedLater);
    REQUIRE(Leftovers() == std::vector<std::string>{whole});  // its mark went with the save
    // Backdating the whole version below the file's new write time lets the start see that the
    // file has gone past it, so it is removed unasked.
    TheFakeSystem().writtenAt[whole] = {2007, 3, 9, 14, 0, 0};  // before the later save
    CHECK(NextStart(kIdYes));
    CHECK(TheFakeDialogs().messages.empty());
    CHECK(Disk(kPath) == savedLater);
    CHECK(Leftovers().empty());
  }
}

TEST_CASE("A copy into the file that breaks off after any of its writes is never trusted: every start offers the whole version until Ja") {
  // Entries changed all through the file, each to text of the same length:
  // wherever the copy breaks off, the file has 200 lines, new and old mixed.
  auto brokenSave = [](int changes, ProgramState& state) {
    ResetFakeSystem();
    ResetFakeDialogs();
    TheFakeSystem().files[kIni] = kIniBytes;
    state = LoadedAndEdited(kOld);
    // Both numbers have eight characters, as each 0711 k with a three-digit k in Whole does, so
    // the file keeps its length.
    state.table.slots[100].number = "0711 999";
    state.table.slots[199].number = "0711 345";
    TheFakeSystem().renameUnsupported = true;
    TheFakeSystem().writePiece = 700;  // as a network share takes a copy
    TheFakeSystem().changesLeft = changes;
    RunCommand(state, kKeySave);
  };
  ProgramState state;
  // -1 lets the save run to its end, to take the whole bytes and count its changes.
  brokenSave(-1, state);
  REQUIRE_FALSE(state.modified);
  const std::string saved = Disk(kPath);
  const int steps = TheFakeSystem().changesMade;
  const std::string kept = "C:\\Daten\\20070309_140507_Default.kw";
  constexpr CivilTime kWholeWritten{2007, 3, 9, 14, 0, 0};
  constexpr CivilTime kBefore{2007, 3, 9, 13, 59, 0}, kAfter{2007, 3, 9, 14, 0, 1};

  int broken = 0;
  for (int step = 0; step <= steps; ++step) {
    for (CivilTime fileWritten : {kBefore, kAfter}) {
      CAPTURE(step);
      CAPTURE(fileWritten.second);
      brokenSave(step, state);
      const std::string torn = Disk(kPath);
      if (torn == kOld || torn == saved) continue;  // the copy had not begun, or was whole
      ++broken;
      // The torn file passes the line check, so a start cannot tell it from its bytes alone.
      REQUIRE(IsWholeDirectory(torn));
      std::string whole;
      for (const std::string& path : Leftovers())
        if (Disk(path) == saved) whole = path;
      REQUIRE_FALSE(whole.empty());
      // The whole version's time is fixed and the file's time is set a minute before or a second
      // after it, so the offer must not depend on which was written last.
      TheFakeSystem().writtenAt[whole] = kWholeWritten;
      TheFakeSystem().writtenAt[kPath] = fileWritten;
      // A snapshot of every file, to show that Nein changes nothing.
      const auto before = TheFakeSystem().files;

      // Nein, at one start after another: every file stays byte for byte.
      for (int start = 0; start < 2; ++start) {
        CHECK(NextStart(kIdNo));
        REQUIRE_FALSE(TheFakeDialogs().messages.empty());
        const ShownMessage& asked = TheFakeDialogs().messages[0];
        CHECK(asked.style == (kMbIconQuestion | kMbYesNo));
        CHECK(asked.text.find(" Das Kopieren in die Datei wurde nicht abgeschlossen: Sie ist jetzt "
                              "m\xF6glicherweise unvollst\xE4ndig.") != std::string::npos);
        CHECK(asked.text.find("\n" + whole + "\n") != std::string::npos);
        CHECK(asked.text.find("(Nein: Beide bleiben, wie sie sind.)") != std::string::npos);
        CHECK(TheFakeSystem().files == before);
      }
      // Ja: the whole version in place, the torn file kept in a copy, no
      // fresh file or mark left; nothing else changed.
      CHECK(NextStart(kIdYes));
      // Expected after Ja: every fresh file and mark gone, the file holding the whole bytes, and
      // the torn bytes in the time-stamped copy.
      auto after = before;
      for (const auto& [path, bytes] : before)
        if (path.find("~Rufdepot-") != std::string::npos) after.erase(path);
      after[kPath] = saved;
      after[kept] = torn;
      CHECK(TheFakeSystem().files == after);
    }
  }
  CHECK(broken >= 8);  // the copy broke off after each of its pieces, with either time
}
