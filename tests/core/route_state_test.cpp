// Every way in crossed with the states that lost work before, as tables. A
// state is brought about on a started program through the real commands; a
// route is performed as the user would, with scripted answers. Each cell
// writes down what must follow: the messages, the table, the chosen row and
// its fields, the modified flag, whether the program may end, and every
// file on disk byte for byte.
#include <doctest/doctest.h>

#include <string>
#include <vector>
#include "directory/commands/command_ids.h"
#include "directory/state/dialogs.h"
#include "directory/editing/editing.h"
#include "directory/editing/field_typing.h"
#include "directory/commands/event_loop.h"
#include "directory/storage/opening.h"
#include "directory/state/window_ops.h"
#include "tests/core/editing_fixture.h"
#include "tests/core/expected_file.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_dialogs_import.h"
#include "tests/fakes/fake_system.h"
#include "tests/fakes/fake_window.h"

namespace {
const std::string kFirst = "C:\\Daten\\Default.kw";
const std::string kBackup = "C:\\Daten\\20070309_Default.kw";     // the day's backup
const std::string kKept = "C:\\Daten\\20070309_140507_Default.kw";  // a copy kept at the fake clock's time
const std::string kOlderCopy = "C:\\Daten\\20070301_Default.kw";    // a dated backup of an earlier day
const std::string kSecond = "D:\\Filiale\\Zweite.kw";
const std::string kCsv = "C:\\Daten\\Kontakte.csv";
const std::string kCsvBytes = "Name;Telefon\r\nNeu Eins;0621 501\r\nNeu Zwei;0621 502\r\n";
const std::string kIni = "Rufdepot.ini";

const Event kClick = {kControlEvent, kEntryList, kListClickEvent, 0};
const Event kClose = {kCloseEvent, 0, 0, 0};
Event Command(int id) { return {kCommandEvent, 0, 0, id}; }

// The versions of the directory that a cell finds in the table or on disk.
enum class V { None, Loaded, Cleared, Other, Older, Imported, OlderImported, Second };
const V kVersions[] = {V::Loaded, V::Cleared, V::Other, V::Older, V::Imported, V::OlderImported, V::Second};
const char* Name(V v) {
  switch (v) {
    case V::None: return "absent";
    case V::Loaded: return "as loaded";
    case V::Cleared: return "entry 101 cleared";
    case V::Other: return "another program's";
    case V::Older: return "the older copy's";
    case V::Imported: return "two contacts imported";
    case V::OlderImported: return "the older copy's, two contacts imported";
    case V::Second: return "the second file's";
  }
  return "";
}

struct Line {
  int slot;
  const char* number;
  const char* name;
};
// Each version as the loaded one with a few lines of its own.
std::vector<Line> LinesOf(V v) {
  const Line cleared = {1, "", ""};
  const Line other = {7, "0711 7", "Anderes Programm"};
  const Line older = {2, "0711 2", "Alter Stand"};
  const Line first = {3, "0621 501", "Neu Eins"};
  const Line second = {5, "0621 502", "Neu Zwei"};
  switch (v) {
    case V::Cleared: return {cleared};
    case V::Other: return {other};
    case V::Older: return {older};
    case V::Imported: return {first, second};
    case V::OlderImported: return {older, first, second};
    default: return {};
  }
}

// As loaded, slot k holds "0711 k" and "Teilnehmer k"; slots 3 and 5 are
// free for an import. The second file holds "0800 k" and "Filiale k".
DialTable TableOf(V v) {
  DialTable table;
  for (int k = 0; k < kFileSlotCount; ++k) {
    DialEntry& entry = table.slots[k];
    entry.index = std::to_string(100 + k);
    if (v == V::Second) {
      entry.number = "0800 " + std::to_string(k);
      entry.name = "Filiale " + std::to_string(k);
    } else if (k != 3 && k != 5) {
      entry.number = "0711 " + std::to_string(k);
      entry.name = "Teilnehmer " + std::to_string(k);
    }
  }
  for (const Line& line : LinesOf(v)) {
    table.slots[line.slot].number = line.number;
    table.slots[line.slot].name = line.name;
  }
  return table;
}

std::string BytesOf(V v) {
  ProgramState holding;
  holding.table = TableOf(v);
  return ExpectedFile(holding);
}

// Which version the bytes are, so that a failure reads as one.
std::string VersionOf(const std::string& bytes) {
  for (V v : kVersions)
    if (BytesOf(v) == bytes) return Name(v);
  return "other bytes (" + std::to_string(bytes.size()) + ")";
}

// What the settings file names.
enum class Ini { NamesFirst, NamesSecond, NamesElsewhere };
std::string IniBytes(Ini ini) {
  switch (ini) {
    case Ini::NamesFirst: return "C:\\Daten\\\r\nDefault.kw\r\n";
    case Ini::NamesSecond: return "D:\\Filiale\\\r\nZweite.kw\r\n";
    case Ini::NamesElsewhere: return "E:\\Zentrale\\\r\nHaupt.kw\r\n";
  }
  return "";
}

const std::string kTypedNumber = "0711 999";  // typed on entry 101, its name emptied

// The messages shown, one letter each, in order.
char KindOf(const std::string& text) {
  const std::string saved = "Kurzwahldatei " + kFirst + " neu angelegt\nSicherungskopie in : " + kBackup + "\n";
  if (text.rfind("\xC4nderungen speichern", 0) == 0) return 'Q';  // the closing question
  if (text == UntakenTypingMessage("101", kTypedNumber, "")) return 'T';
  if (text.find(" wurde seit dem \xD6" "ffnen von einem anderen Programm ge\xE4ndert.") != std::string::npos)
    return 'W';  // whether to replace another program's version
  if (text.find(" ist eine Sicherungskopie von Default.kw.") != std::string::npos) return 'R';  // restore it?
  if (text == "Die Kurzwahldatei " + kFirst + " fehlte (gel\xF6scht oder verschoben); sie wurde neu geschrieben.\n")
    return 'M';
  if (text == saved) return 'S';
  if (text == saved + "Bisheriger Inhalt der Datei gesichert in : " + kKept + "\n") return 'K';
  return '?';
}
std::string Said() {
  std::string kinds;
  for (const ShownMessage& m : TheFakeDialogs().messages) kinds += KindOf(m.text);
  return kinds;
}
std::string Texts() {
  std::string texts;
  for (const ShownMessage& m : TheFakeDialogs().messages) texts += "[" + m.text + "] ";
  return texts;
}

// How the program was started.
enum class Start { Settings, CommandLine, FirstStart };

// A started program: the first file loaded as the window's start loads it,
// the second file, an older dated copy and a contact file beside it.
struct Run {
  ProgramState state;
  explicit Run(Start start) {
    ResetFakeWindow();
    ResetFakeSystem();
    ResetFakeDialogs();
    ResetFakeImportDialog();
    FakeSystem& s = TheFakeSystem();
    s.files[kFirst] = BytesOf(V::Loaded);
    s.files[kSecond] = BytesOf(V::Second);
    s.files[kOlderCopy] = BytesOf(V::Older);
    s.files[kCsv] = kCsvBytes;
    TextFile file;
    OpenRoute route = OpenRoute::Settings;
    switch (start) {
      case Start::Settings:
        s.files[kIni] = IniBytes(Ini::NamesFirst);
        REQUIRE(StartUp(state, file));
        break;
      case Start::CommandLine:
        s.files[kIni] = IniBytes(Ini::NamesElsewhere);  // for this run only: left alone
        route = OpenRoute::CommandLine;
        REQUIRE(StartWithFile(state, kFirst, file));
        break;
      case Start::FirstStart:
        TheFakeDialogs().openAnswers = {kFirst};
        REQUIRE(StartUp(state, file));
        break;
    }
    TakeInFile(state, file, route);
    ResetFakeDialogs();  // the first start's message belongs to no cell
  }
  void Turn(const Event& event) { RunTurn(state, event); }
  void Turn(int commandId) { RunTurn(state, Command(commandId)); }
  void Pick(int row) {
    TheFakeWindow().selectedRow = row;
    Turn(kClick);
  }
  // The closing question gets closing, and Abbrechen should it come again
  // after a failed save; replacing another program's version and restoring
  // a copy get Ja; every other box OK.
  void Answer(int closing) {
    TheFakeDialogs().onMessage = [closing, asked = false](const ShownMessage& m) mutable {
      if (KindOf(m.text) == 'Q') {
        TheFakeDialogs().answers.push_front(asked ? kIdCancel : closing);
        asked = true;
      } else if ((m.style & 0xF) != kMbOk) {
        TheFakeDialogs().answers.push_front(kIdYes);
      }
    };
  }
};

// The states, each reached from the program as started.
enum class S {
  NothingChosen, TypingUntakeable, FileVanished, FileVanishedUnchanged, FileChangedOutside, RestoredCopy, RestoredThenUndone,
  TodaysBackupRestored, ImportUnsaved, ChangeUndone, ChangeRedone,
};
struct StateRow {
  S state;
  const char* name;
  void (*bring)(Run&);
};
void ClearEntry101(Run& run) {
  run.Pick(1);
  run.Turn(kKeyDelete);
}
void RestoreOlderCopy(Run& run) {
  TheFakeDialogs().openAnswers = {kOlderCopy};
  run.Turn(kKeyOpen);
}
const StateRow kStates[] = {
    {S::NothingChosen, "nothing chosen", [](Run&) {}},
    {S::TypingUntakeable, "typing that cannot be taken over",
     [](Run& run) {
       run.Pick(1);
       TheFakeWindow().fields[kNumberField] = kTypedNumber;
       TheFakeWindow().fields[kNameField] = "";
     }},
    {S::FileVanished, "a change, the file deleted since loading",
     [](Run& run) {
       ClearEntry101(run);
       TheFakeSystem().files.erase(kFirst);
     }},
    {S::FileVanishedUnchanged, "nothing changed, the file deleted since loading",
     [](Run&) { TheFakeSystem().files.erase(kFirst); }},
    {S::FileChangedOutside, "a change, the file written by another program since",
     [](Run& run) {
       ClearEntry101(run);
       TheFakeSystem().files[kFirst] = BytesOf(V::Other);
     }},
    {S::RestoredCopy, "an older dated copy restored (Ctrl+O, Ja)", RestoreOlderCopy},
    {S::RestoredThenUndone, "an older copy restored, then a change made and undone",
     [](Run& run) {
       RestoreOlderCopy(run);
       run.Pick(4);
       run.Turn(kKeyDelete);
       run.Turn(kKeyUndo);
     }},
    {S::TodaysBackupRestored, "a change saved, then today's own backup restored (Ctrl+O, Ja)",
     [](Run& run) {
       ClearEntry101(run);
       run.Turn(kKeySave);
       TheFakeDialogs().openAnswers = {kBackup};
       run.Turn(kKeyOpen);
     }},
    {S::ImportUnsaved, "contacts imported with nothing chosen, not saved",
     [](Run& run) {
       TheFakeDialogs().openAnswers = {kCsv};
       run.Turn(kKeyImport);
     }},
    {S::ChangeUndone, "a change undone",
     [](Run& run) {
       ClearEntry101(run);
       run.Turn(kKeyUndo);
     }},
    {S::ChangeRedone, "a change undone and redone",
     [](Run& run) {
       ClearEntry101(run);
       run.Turn(kKeyUndo);
       run.Turn(kKeyRedo);
     }},
};

// The ways in. Each gives the closing question its answer (where it comes);
// true when the program may end.
enum class R {
  OpenJa, OpenNein, OpenAbbrechen, DropJa, DropNein, RestoreJa, RestoreNein, Import, Save, Undo,
  CloseJa, CloseNein, CloseAbbrechen, SessionJa, SessionNein, SessionAbbrechen,
};
bool OpenSecond(Run& run) {
  TheFakeDialogs().openAnswers = {kSecond};
  run.Turn(kKeyOpen);
  return false;
}
bool DropSecond(Run& run) {
  TheFakeWindow().droppedFile = kSecond;
  run.Turn(kDroppedFile);
  return false;
}
bool Restore(Run& run) {
  RestoreOlderCopy(run);
  return false;
}
// The window's X: true when the loop ends.
bool CloseWindow(Run& run) { return RunTurn(run.state, kClose) == TurnOutcome::Quit; }
bool EndSession(Run& run) { return MaySessionEnd(run.state); }
struct RouteRow {
  R route;
  const char* name;
  int closing;  // the answer to the closing question
  bool (*perform)(Run&);
};
const RouteRow kRoutes[] = {
    {R::OpenJa, "Ctrl+O, Ja to saving first", kIdYes, OpenSecond},
    {R::OpenNein, "Ctrl+O, Nein to saving first", kIdNo, OpenSecond},
    {R::OpenAbbrechen, "Ctrl+O, Abbrechen", kIdCancel, OpenSecond},
    {R::DropJa, "a dropped file, Ja to saving first", kIdYes, DropSecond},
    {R::DropNein, "a dropped file, Nein to saving first", kIdNo, DropSecond},
    {R::RestoreJa, "Ctrl+O on an older dated copy, Ja to saving first, Ja to restoring", kIdYes, Restore},
    {R::RestoreNein, "Ctrl+O on an older dated copy, Nein to saving first, Ja to restoring", kIdNo, Restore},
    {R::Import, "Ctrl+I, confirmed", kIdCancel,
     [](Run& run) {
       TheFakeDialogs().openAnswers = {kCsv};
       run.Turn(kKeyImport);
       return false;
     }},
    {R::Save, "Ctrl+S", kIdCancel,
     [](Run& run) {
       run.Turn(kKeySave);
       return false;
     }},
    {R::Undo, "Ctrl+Z", kIdCancel,
     [](Run& run) {
       run.Turn(kKeyUndo);
       return false;
     }},
    {R::CloseJa, "closing, Ja", kIdYes, CloseWindow},
    {R::CloseNein, "closing, Nein", kIdNo, CloseWindow},
    {R::CloseAbbrechen, "closing, Abbrechen", kIdCancel, CloseWindow},
    {R::SessionJa, "end of session, Ja", kIdYes, EndSession},
    {R::SessionNein, "end of session, Nein", kIdNo, EndSession},
    {R::SessionAbbrechen, "end of session, Abbrechen", kIdCancel, EndSession},
};

const StateRow& StateOf(S s) {
  for (const StateRow& row : kStates)
    if (row.state == s) return row;
  FAIL_CHECK("no such state");
  return kStates[0];
}
const RouteRow& RouteOf(R r) {
  for (const RouteRow& row : kRoutes)
    if (row.route == r) return row;
  FAIL_CHECK("no such route");
  return kRoutes[0];
}

// What the fields show: the chosen entry as the table holds it (all empty
// while none is chosen), or the typing on entry 101.
enum class Fields { Stored, Typed };
enum class Flag { Off, On };
enum class Program { Runs, Ends };  // Ends: the window closes, or the session may end

// The files that differ between cells; the second file, the older copy and
// the contact file stay as they were in every cell.
struct Disk {
  V file;
  V backup = V::None;
  V kept = V::None;
  Ini ini = Ini::NamesFirst;
};

struct Expect {
  const char* said;  // Q closing question, T typing refused, W replace another program's version?,
                     // R restore the copy?, S saved, K saved keeping a copy, M missing file written anew
  V table;           // Second: the second file was opened, and the program works on it
  int chosen;
  Fields fields;
  Flag modified;
  Disk disk;
  Program program = Program::Runs;
};

// One state and the routes that share one expectation from it.
struct Cell {
  S state;
  std::vector<R> routes;
  Expect after;
};

void CheckFile(const std::string& path, V expected) {
  CAPTURE(path);
  const auto& files = TheFakeSystem().files;
  const auto found = files.find(path);
  CHECK((found == files.end() ? std::string(Name(V::None)) : VersionOf(found->second)) == std::string(Name(expected)));
}

void CheckDisk(const Disk& disk) {
  CheckFile(kFirst, disk.file);
  CheckFile(kBackup, disk.backup);
  CheckFile(kKept, disk.kept);
  CheckFile(kSecond, V::Second);
  CheckFile(kOlderCopy, V::Older);
  const auto& files = TheFakeSystem().files;
  CHECK(files.count(kCsv) == 1);
  if (files.count(kCsv)) CHECK(files.at(kCsv) == kCsvBytes);
  CHECK(files.count(kIni) == 1);
  if (files.count(kIni)) CHECK(files.at(kIni) == IniBytes(disk.ini));
  // Nothing else: no further copy, no fresh file left behind.
  for (const auto& [path, bytes] : files) {
    CAPTURE(path);
    CHECK((path == kFirst || path == kBackup || path == kKept || path == kSecond || path == kOlderCopy ||
           path == kCsv || path == kIni));
  }
}

void CheckAfter(const Run& run, const Expect& after, bool ends) {
  const ProgramState& state = run.state;
  const FakeWindow& window = TheFakeWindow();
  INFO("shown: ", Texts());
  CHECK(Said() == std::string(after.said));
  CHECK(VersionOf(ExpectedFile(state)) == std::string(Name(after.table)));
  CHECK(SpeedDialPath(state) == (after.table == V::Second ? kSecond : kFirst));
  CHECK(window.rows.size() == static_cast<size_t>(kFileSlotCount));
  CheckRowsShowSlots(state);
  CHECK(state.currentSlot == after.chosen);
  CHECK(window.selectedRow == (after.chosen == kNoSlot ? kNoListRow : after.chosen));
  DialEntry shown;
  if (after.fields == Fields::Typed)
    shown = {"101", kTypedNumber, ""};
  else if (after.chosen != kNoSlot)
    shown = TableOf(after.table).slots[after.chosen];
  CHECK(window.fields.at(kIndexField) == shown.index);
  CHECK(window.fields.at(kNumberField) == shown.number);
  CHECK(window.fields.at(kNameField) == shown.name);
  CHECK(state.modified == (after.modified == Flag::On));
  CHECK(ends == (after.program == Program::Ends));
  CheckDisk(after.disk);
}

void RunCells(const std::vector<Cell>& cells, Start start = Start::Settings) {
  for (const Cell& cell : cells) {
    for (R r : cell.routes) {
      const std::string state = StateOf(cell.state).name;
      const std::string route = RouteOf(r).name;
      CAPTURE(state);
      CAPTURE(route);
      Run run(start);
      run.Answer(kIdCancel);  // no state asks to save
      StateOf(cell.state).bring(run);
      ResetFakeDialogs();
      run.Answer(RouteOf(r).closing);
      const bool ends = RouteOf(r).perform(run);
      CheckAfter(run, cell.after, ends);
    }
  }
}

// The cells' own words.
using enum V;
using enum S;
using enum R;
using enum Fields;
using enum Flag;
using enum Ini;
using enum Program;
}  // namespace

// Each cell: the state, the routes from it, then {messages, the table's version,
// the chosen slot, the fields, the modified flag, {the speed-dial file, the
// day's backup, a kept copy, what the settings file names}, and whether the
// program may end}.
TEST_CASE("Routes x states: Ctrl+O, a drop and restoring a copy settle unsaved work first") {
  RunCells({
      {NothingChosen, {OpenJa, DropNein}, {"", Second, kNoSlot, Stored, Off, {Loaded, None, None, NamesSecond}}},
      // Refused with a message before anything is asked or opened.
      {TypingUntakeable, {OpenJa, DropJa, RestoreJa}, {"T", Loaded, 1, Typed, Off, {Loaded}}},
      // The table was the only place the entries were: Ja writes the file anew.
      {FileVanished, {OpenJa, DropJa}, {"QM", Second, kNoSlot, Stored, Off, {Cleared, None, None, NamesSecond}}},
      {FileVanished, {OpenNein}, {"Q", Second, kNoSlot, Stored, Off, {None, None, None, NamesSecond}}},
      {FileVanished, {OpenAbbrechen}, {"Q", Cleared, 1, Stored, On, {None}}},
      // Written anew first, the file is there for the copy to be restored into.
      {FileVanished, {RestoreJa}, {"QMR", Older, kNoSlot, Stored, On, {Cleared}}},
      // Nothing changed, but the table is the only place the entries are.
      {FileVanishedUnchanged, {OpenJa, DropJa}, {"QM", Second, kNoSlot, Stored, Off, {Loaded, None, None, NamesSecond}}},
      {FileVanishedUnchanged, {OpenNein}, {"Q", Second, kNoSlot, Stored, Off, {None, None, None, NamesSecond}}},
      {FileVanishedUnchanged, {OpenAbbrechen}, {"Q", Loaded, kNoSlot, Stored, On, {None}}},
      // Ja replaces the other program's version only after asking, and it
      // is the day's backup then; Nein leaves it in place.
      {FileChangedOutside, {OpenJa}, {"QWS", Second, kNoSlot, Stored, Off, {Cleared, Other, None, NamesSecond}}},
      {FileChangedOutside, {OpenNein}, {"Q", Second, kNoSlot, Stored, Off, {Other, None, None, NamesSecond}}},
      // The file's bytes, never loaded, go into the day's backup.
      {RestoredCopy, {OpenJa, DropJa}, {"QS", Second, kNoSlot, Stored, Off, {Older, Loaded, None, NamesSecond}}},
      {RestoredCopy, {OpenAbbrechen}, {"Q", Older, kNoSlot, Stored, On, {Loaded}}},
      {RestoredThenUndone, {OpenJa}, {"QS", Second, kNoSlot, Stored, Off, {Older, Loaded, None, NamesSecond}}},
      {RestoredThenUndone, {OpenNein}, {"Q", Second, kNoSlot, Stored, Off, {Loaded, None, None, NamesSecond}}},
      // The day's backup holds the morning's file; noon's is kept in a copy.
      {TodaysBackupRestored, {OpenJa}, {"QK", Second, kNoSlot, Stored, Off, {Loaded, Loaded, Cleared, NamesSecond}}},
      {TodaysBackupRestored, {DropNein}, {"Q", Second, kNoSlot, Stored, Off, {Cleared, Loaded, None, NamesSecond}}},
      {ImportUnsaved, {OpenJa, DropJa}, {"QS", Second, kNoSlot, Stored, Off, {Imported, Loaded, None, NamesSecond}}},
      {ImportUnsaved, {OpenNein, DropNein}, {"Q", Second, kNoSlot, Stored, Off, {Loaded, None, None, NamesSecond}}},
      {ImportUnsaved, {OpenAbbrechen}, {"Q", Imported, 3, Stored, On, {Loaded}}},
      {ImportUnsaved, {RestoreNein}, {"QR", Older, kNoSlot, Stored, On, {Loaded}}},
      {ImportUnsaved, {RestoreJa}, {"QSR", Older, kNoSlot, Stored, On, {Imported, Loaded}}},
      // Undone back to the file's entries: nothing to ask.
      {ChangeUndone, {OpenJa}, {"", Second, kNoSlot, Stored, Off, {Loaded, None, None, NamesSecond}}},
      {ChangeRedone, {OpenJa}, {"QS", Second, kNoSlot, Stored, Off, {Cleared, Loaded, None, NamesSecond}}},
      {ChangeRedone, {DropNein}, {"Q", Second, kNoSlot, Stored, Off, {Loaded, None, None, NamesSecond}}},
  });
}

TEST_CASE("Routes x states: closing and the end of the session ask exactly while work is unsaved; Ja writes it") {
  RunCells({
      {NothingChosen, {CloseJa, SessionJa}, {"", Loaded, kNoSlot, Stored, Off, {Loaded}, Ends}},
      {TypingUntakeable, {CloseJa, SessionJa}, {"T", Loaded, 1, Typed, Off, {Loaded}}},
      {FileVanished, {CloseJa, SessionJa}, {"QM", Cleared, 1, Stored, Off, {Cleared}, Ends}},
      // Closing's Nein drops the changes; the session's keeps them flagged
      // in case it does not end after all.
      {FileVanished, {CloseNein}, {"Q", Cleared, 1, Stored, Off, {None}, Ends}},
      {FileVanished, {SessionNein}, {"Q", Cleared, 1, Stored, On, {None}, Ends}},
      {FileVanished, {CloseAbbrechen, SessionAbbrechen}, {"Q", Cleared, 1, Stored, On, {None}}},
      // Nothing changed since loading, but the entries are nowhere else.
      {FileVanishedUnchanged, {CloseJa, SessionJa}, {"QM", Loaded, kNoSlot, Stored, Off, {Loaded}, Ends}},
      {FileVanishedUnchanged, {CloseNein}, {"Q", Loaded, kNoSlot, Stored, Off, {None}, Ends}},
      {FileVanishedUnchanged, {SessionNein}, {"Q", Loaded, kNoSlot, Stored, On, {None}, Ends}},
      {FileVanishedUnchanged, {CloseAbbrechen, SessionAbbrechen}, {"Q", Loaded, kNoSlot, Stored, On, {None}}},
      {FileChangedOutside, {CloseJa}, {"QWS", Cleared, 1, Stored, Off, {Cleared, Other}, Ends}},
      {FileChangedOutside, {SessionNein}, {"Q", Cleared, 1, Stored, On, {Other}, Ends}},
      {RestoredCopy, {CloseJa, SessionJa}, {"QS", Older, kNoSlot, Stored, Off, {Older, Loaded}, Ends}},
      {RestoredCopy, {CloseNein}, {"Q", Older, kNoSlot, Stored, Off, {Loaded}, Ends}},
      // Undoing a change made after the restore does not forget the restore.
      {RestoredThenUndone, {CloseJa}, {"QS", Older, 4, Stored, Off, {Older, Loaded}, Ends}},
      {RestoredThenUndone, {SessionNein}, {"Q", Older, 4, Stored, On, {Loaded}, Ends}},
      {TodaysBackupRestored, {CloseJa, SessionJa},
       {"QK", Loaded, kNoSlot, Stored, Off, {Loaded, Loaded, Cleared}, Ends}},
      {TodaysBackupRestored, {CloseNein}, {"Q", Loaded, kNoSlot, Stored, Off, {Cleared, Loaded}, Ends}},
      {ImportUnsaved, {CloseJa, SessionJa}, {"QS", Imported, 3, Stored, Off, {Imported, Loaded}, Ends}},
      {ImportUnsaved, {CloseNein}, {"Q", Imported, 3, Stored, Off, {Loaded}, Ends}},
      {ImportUnsaved, {CloseAbbrechen, SessionAbbrechen}, {"Q", Imported, 3, Stored, On, {Loaded}}},
      {ChangeUndone, {CloseJa, SessionJa}, {"", Loaded, 1, Stored, Off, {Loaded}, Ends}},
      {ChangeRedone, {CloseJa, SessionJa}, {"QS", Cleared, 1, Stored, Off, {Cleared, Loaded}, Ends}},
      {ChangeRedone, {SessionNein}, {"Q", Cleared, 1, Stored, On, {Loaded}, Ends}},
      {ChangeRedone, {CloseAbbrechen}, {"Q", Cleared, 1, Stored, On, {Loaded}}},
  });
}

TEST_CASE("Routes x states: Ctrl+S, Ctrl+Z and Ctrl+I") {
  RunCells({
      // Ctrl+Z reverts the typing; everything else is refused with a message.
      {TypingUntakeable, {Save, Import}, {"T", Loaded, 1, Typed, Off, {Loaded}}},
      {TypingUntakeable, {Undo}, {"", Loaded, 1, Stored, Off, {Loaded}}},
      {FileVanished, {Save}, {"M", Cleared, 1, Stored, Off, {Cleared}}},
      {FileChangedOutside, {Save}, {"WS", Cleared, 1, Stored, Off, {Cleared, Other}}},
      {RestoredCopy, {Save}, {"S", Older, kNoSlot, Stored, Off, {Older, Loaded}}},
      // The restore is no step to undo.
      {RestoredCopy, {Undo}, {"", Older, kNoSlot, Stored, On, {Loaded}}},
      {RestoredCopy, {Import}, {"", OlderImported, 3, Stored, On, {Loaded}}},
      {TodaysBackupRestored, {Save}, {"K", Loaded, kNoSlot, Stored, Off, {Loaded, Loaded, Cleared}}},
      {TodaysBackupRestored, {Undo}, {"", Loaded, kNoSlot, Stored, On, {Cleared, Loaded}}},
      {NothingChosen, {Import}, {"", Imported, 3, Stored, On, {Loaded}}},
      {ImportUnsaved, {Save}, {"S", Imported, 3, Stored, Off, {Imported, Loaded}}},
      // Made with nothing chosen, undone: nothing chosen again.
      {ImportUnsaved, {Undo}, {"", Loaded, kNoSlot, Stored, Off, {Loaded}}},
      // The key saves whenever it is pressed.
      {ChangeUndone, {Save}, {"S", Loaded, 1, Stored, Off, {Loaded, Loaded}}},
      {ChangeRedone, {Undo}, {"", Loaded, 1, Stored, Off, {Loaded}}},
  });
}

TEST_CASE("Routes x states: a program started from the command line or by the first start") {
  SUBCASE("the command line: its file is for this run, the settings file changes only by Ctrl+O") {
    RunCells({
        {NothingChosen, {OpenNein}, {"", Second, kNoSlot, Stored, Off, {Loaded, None, None, NamesSecond}}},
        {FileVanished, {Save}, {"M", Cleared, 1, Stored, Off, {Cleared, None, None, NamesElsewhere}}},
        {ImportUnsaved, {SessionJa}, {"QS", Imported, 3, Stored, Off, {Imported, Loaded, None, NamesElsewhere}, Ends}},
        // The restore came by Ctrl+O, which remembers the file.
        {RestoredCopy, {CloseJa}, {"QS", Older, kNoSlot, Stored, Off, {Older, Loaded, None, NamesFirst}, Ends}},
    }, Start::CommandLine);
  }
  SUBCASE("the first start: the settings file it wrote names the file") {
    RunCells({
        {NothingChosen, {CloseJa}, {"", Loaded, kNoSlot, Stored, Off, {Loaded}, Ends}},
        {ChangeRedone, {DropJa}, {"QS", Second, kNoSlot, Stored, Off, {Cleared, Loaded, None, NamesSecond}}},
        {TodaysBackupRestored, {SessionJa}, {"QK", Loaded, kNoSlot, Stored, Off, {Loaded, Loaded, Cleared}, Ends}},
    }, Start::FirstStart);
  }
}
