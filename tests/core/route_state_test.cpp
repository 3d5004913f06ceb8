// Every way in crossed with the states that lost work before, as tables. A
// state is brought about on a started program through the real commands; a
// route is performed as the user would, with scripted answers. Each cell
// writes down what must follow: the messages, the table, the chosen row and
// its fields, the modified flag, whether the program may end, and every
// file on disk byte for byte.
#include <doctest/doctest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include "directory/commands/command_ids.h"
#include "directory/commands/commands.h"
#include "directory/state/dialogs.h"
#include "directory/editing/editing.h"
#include "directory/editing/field_typing.h"
#include "directory/commands/event_loop.h"
#include "directory/commands/key_table.h"
#include "directory/commands/menu_table.h"
#include "directory/storage/opening.h"
#include "directory/state/window_ops.h"
#include "files/safe_file.h"
#include "tests/core/editing_fixture.h"
#include "tests/core/expected_file.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_dialogs_import.h"
#include "tests/fakes/fake_dialogs_navigation.h"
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
enum class V { None, Loaded, Cleared, Other, Older, Imported, OlderImported, Second, Renumbered, Torn, FarMoved,
               FarMovedCleared };
const V kVersions[] = {V::Loaded,     V::Cleared, V::Other,    V::Older,          V::Imported, V::OlderImported,
                       V::Second,     V::Renumbered, V::Torn,  V::FarMoved, V::FarMovedCleared};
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
    case V::Renumbered: return "entry 299 renumbered";
    case V::Torn: return "half copied: entry 299 with a number nobody typed";
    case V::FarMoved: return "entry 150 moved to 105";
    case V::FarMovedCleared: return "entry 150 moved to 105, then 121 cleared";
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
  const Line renumbered = {199, "0711 277", "Teilnehmer 199"};
  const Line torn = {199, "0711 299", "Teilnehmer 199"};  // the new number's start, the old one's end
  switch (v) {
    case V::Cleared: return {cleared};
    case V::Other: return {other};
    case V::Older: return {older};
    case V::Imported: return {first, second};
    case V::OlderImported: return {older, first, second};
    case V::Renumbered: return {renumbered};
    case V::Torn: return {torn};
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
  if (v == V::FarMoved || v == V::FarMovedCleared) {
    // 150 goes to the free 105; 105 to 149 each move one place on.
    const DialEntry moved = table.slots[50];
    for (int k = 50; k > 5; --k) table.slots[k] = {table.slots[k].index, table.slots[k - 1].number, table.slots[k - 1].name};
    table.slots[5] = {table.slots[5].index, moved.number, moved.name};
  }
  if (v == V::FarMovedCleared) table.slots[21] = {table.slots[21].index, "", ""};  // "Teilnehmer 20"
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
  if (text.rfind("Kann Kurzwahldatei " + kFirst + " nicht vollst\xE4ndig schreiben", 0) == 0) return 'I';
  if (text.rfind("Rufdepot wurde beim Speichern der Kurzwahldatei " + kFirst + " unterbrochen.", 0) == 0)
    return 'F';  // whether to finish the save with the whole version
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
  TodaysBackupRestored, ImportUnsaved, ChangeUndone, ChangeRedone, CopyBrokeOff, CopyBrokeOffFileOlder,
  FarMoveCleared, RestoreUndone,
  TypingTakeable, Searched,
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
// In a folder that cannot rename, Ctrl+S with entry 299's number typed: the
// copy into the file breaks off within that number (a write that failed
// half-way over a network), the whole version stays beside the file, and
// the file was last written to at fileWritten.
constexpr CivilTime kWholeWritten{2007, 3, 9, 14, 0, 0};
void BreakCopy(Run& run, CivilTime fileWritten) {
  FakeSystem& s = TheFakeSystem();
  s.renameUnsupported = true;
  const std::string whole = BytesOf(V::Renumbered);
  const std::string until = "299;0711 2";
  s.writeBreaksAt[kFirst] = whole.find(until) + until.size();
  run.Pick(199);
  TheFakeWindow().fields[kNumberField] = "0711 277";
  run.Turn(kKeySave);
  for (const std::string& path : FakeTemporaryFiles())
    if (s.files.at(path) == whole) s.writtenAt[path] = kWholeWritten;
  s.writtenAt[kFirst] = fileWritten;
}
// Ctrl+M far, 150 to 105, then Delete on 121: the entry cleared stood at 120 in the file.
void FarMoveThenClear(Run& run) {
  run.Pick(50);
  ResetFakeNavigation();
  TheFakeNavigation().typedNumbers = {"105"};
  run.Turn(kKeyMoveTo);
  run.Pick(21);
  run.Turn(kKeyDelete);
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
    {S::FarMoveCleared, "an entry moved far (Ctrl+M 150 to 105), then another cleared", FarMoveThenClear},
    {S::RestoreUndone, "an older copy restored, then Ctrl+Z",
     [](Run& run) {
       run.Pick(4);
       RestoreOlderCopy(run);
       run.Turn(kKeyUndo);
     }},
    {S::ChangeRedone, "a change undone and redone",
     [](Run& run) {
       ClearEntry101(run);
       run.Turn(kKeyUndo);
       run.Turn(kKeyRedo);
     }},
    {S::CopyBrokeOff, "a save's copy into the file broke off, the file written to after the whole version",
     [](Run& run) { BreakCopy(run, {2007, 3, 9, 14, 0, 1}); }},
    {S::CopyBrokeOffFileOlder, "a save's copy into the file broke off, the file's time before the whole version's",
     [](Run& run) { BreakCopy(run, {2007, 3, 9, 13, 59, 0}); }},
    {S::TypingTakeable, "a number typed on entry 101",
     [](Run& run) {
       run.Pick(1);
       TheFakeWindow().fields[kNumberField] = kTypedNumber;
     }},
    {S::Searched, "a search made (Ctrl+F, a hit on entry 104)",
     [](Run& run) {
       TheFakeWindow().findText = "Teilnehmer 4";
       run.Turn(kKeyFindNext);
     }},
};

// The ways in. Each gives the closing question its answer (where it comes);
// true when the program may end.
enum class R {
  OpenJa, OpenNein, OpenAbbrechen, DropJa, DropNein, RestoreJa, RestoreNein, Import, Save, Undo,
  CloseJa, CloseNein, CloseAbbrechen, SessionJa, SessionNein, SessionAbbrechen, StartJa, StartNein,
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
// The program ends as if killed and is started again; answer goes to the
// offer of a save's whole version.
bool StartAgain(Run& run, int answer) {
  FakeProcessEnds();
  ResetFakeWindow();
  TheFakeDialogs().onMessage = [answer](const ShownMessage& m) {
    if (KindOf(m.text) == 'F') TheFakeDialogs().answers.push_front(answer);
  };
  run.state = ProgramState{};
  TextFile file;
  REQUIRE(StartUp(run.state, file));
  TakeInFile(run.state, file, OpenRoute::Settings);
  return false;
}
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
    {R::StartJa, "killed and started again, Ja to a whole version", kIdCancel,
     [](Run& run) { return StartAgain(run, kIdYes); }},
    {R::StartNein, "killed and started again, Nein to a whole version", kIdCancel,
     [](Run& run) { return StartAgain(run, kIdNo); }},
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
  V whole = V::None;  // a save's whole version beside the file, with the mark of its copy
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
  // The settings' first two lines; the recent files and the window's place follow them.
  if (files.count(kIni)) CHECK(files.at(kIni).rfind(IniBytes(disk.ini), 0) == 0);
  std::string whole;
  for (const std::string& path : FakeTemporaryFiles())
    if (!files.at(path).empty()) whole = path;
  CHECK((whole.empty() ? std::string(Name(V::None)) : VersionOf(files.at(whole))) == std::string(Name(disk.whole)));
  // Nothing else: no further copy, no fresh file left behind.
  for (const auto& [path, bytes] : files) {
    CAPTURE(path);
    CHECK((path == kFirst || path == kBackup || path == kKept || path == kSecond || path == kOlderCopy ||
           path == kCsv || path == kIni || (!whole.empty() && (path == whole || path == PlacingMarkOf(whole)))));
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
      {FarMoveCleared, {OpenJa}, {"QS", Second, kNoSlot, Stored, Off, {FarMovedCleared, Loaded, None, NamesSecond}}},
      {FarMoveCleared, {RestoreNein}, {"QR", Older, kNoSlot, Stored, On, {Loaded}}},
      {RestoreUndone, {OpenJa}, {"", Second, kNoSlot, Stored, Off, {Loaded, None, None, NamesSecond}}},
      // Restored again over the entries the undo brought back.
      {RestoreUndone, {RestoreJa}, {"R", Older, kNoSlot, Stored, On, {Loaded}}},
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
      {FarMoveCleared, {CloseJa, SessionJa}, {"QS", FarMovedCleared, 21, Stored, Off, {FarMovedCleared, Loaded}, Ends}},
      {FarMoveCleared, {CloseNein}, {"Q", FarMovedCleared, 21, Stored, Off, {Loaded}, Ends}},
      {FarMoveCleared, {CloseAbbrechen}, {"Q", FarMovedCleared, 21, Stored, On, {Loaded}}},
      {RestoreUndone, {CloseJa, SessionNein}, {"", Loaded, 4, Stored, Off, {Loaded}, Ends}},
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
      // The restore is one step: Ctrl+Z brings back the entries shown before.
      {RestoredCopy, {Undo}, {"", Loaded, kNoSlot, Stored, Off, {Loaded}}},
      {RestoredCopy, {Import}, {"", OlderImported, 3, Stored, On, {Loaded}}},
      {TodaysBackupRestored, {Save}, {"K", Loaded, kNoSlot, Stored, Off, {Loaded, Loaded, Cleared}}},
      {TodaysBackupRestored, {Undo}, {"", Cleared, 1, Stored, Off, {Cleared, Loaded}}},
      // Only the clear is undone; the far move stays, 121 chosen again.
      {FarMoveCleared, {Undo}, {"", FarMoved, 21, Stored, On, {Loaded}}},
      {FarMoveCleared, {Save}, {"S", FarMovedCleared, 21, Stored, Off, {FarMovedCleared, Loaded}}},
      // Back to the entries shown before the restore, the file's: nothing to save.
      // Undone, the table is the file's again: Ctrl+S has nothing to write.
      {RestoreUndone, {Save}, {"", Loaded, 4, Stored, Off, {Loaded}}},
      {RestoreUndone, {Import}, {"", Imported, 3, Stored, On, {Loaded}}},
      {NothingChosen, {Import}, {"", Imported, 3, Stored, On, {Loaded}}},
      {ImportUnsaved, {Save}, {"S", Imported, 3, Stored, Off, {Imported, Loaded}}},
      // Made with nothing chosen, undone: nothing chosen again.
      {ImportUnsaved, {Undo}, {"", Loaded, kNoSlot, Stored, Off, {Loaded}}},
      // Nothing to write: the key does nothing, as its greyed button and
      // menu item say. A file gone is written anew though nothing changed.
      {ChangeUndone, {Save}, {"", Loaded, 1, Stored, Off, {Loaded}}},
      {FileVanishedUnchanged, {Save}, {"M", Loaded, kNoSlot, Stored, Off, {Loaded}}},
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

TEST_CASE("Routes x states: a save's copy into the file that broke off is never trusted; each start offers the whole version") {
  RunCells({
      // A retry, or Ja on leaving, writes the table whole; the whole version and its mark go.
      {CopyBrokeOff, {Save}, {"S", Renumbered, 199, Stored, Off, {Renumbered, Loaded}}},
      {CopyBrokeOff, {CloseJa, SessionJa}, {"QS", Renumbered, 199, Stored, Off, {Renumbered, Loaded}, Ends}},
      // Nein, and another file opened: the whole version stays for the next start.
      {CopyBrokeOff, {CloseNein}, {"Q", Renumbered, 199, Stored, Off, {Torn, Loaded, None, NamesFirst, Renumbered}, Ends}},
      {CopyBrokeOff, {OpenNein}, {"Q", Second, kNoSlot, Stored, Off, {Torn, Loaded, None, NamesSecond, Renumbered}}},
      // The file has 200 lines and its time is after the whole version's:
      // the next start offers the whole version all the same, whichever the times.
      {CopyBrokeOff, {StartJa}, {"F", Renumbered, kNoSlot, Stored, Off, {Renumbered, Loaded, Torn}}},
      {CopyBrokeOffFileOlder, {StartJa}, {"F", Renumbered, kNoSlot, Stored, Off, {Renumbered, Loaded, Torn}}},
      {CopyBrokeOff, {StartNein}, {"F", Torn, kNoSlot, Stored, Off, {Torn, Loaded, None, NamesFirst, Renumbered}}},
      {CopyBrokeOffFileOlder, {StartNein}, {"F", Torn, kNoSlot, Stored, Off, {Torn, Loaded, None, NamesFirst, Renumbered}}},
      // Nothing left by a save: a start asks nothing.
      {NothingChosen, {StartJa}, {"", Loaded, kNoSlot, Stored, Off, {Loaded}}},
  });
}

namespace {
// Every command any way in can carry: keys, buttons, menu items, row menu
// items, and the loop's own.
std::vector<int> AllCommands() {
  std::vector<int> ids;
  auto add = [&ids](int id) {
    if (id != kNoShortcut && id != kMenuSeparator && std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
  };
  for (const KeyRow& row : KeyRows()) add(row.commandId);
  for (const MenuItem& item : MenuItems()) add(item.commandId);
  for (int id : {kDroppedFile, kTypedInList, kReturnInList, kReturnInField, kRowMenu}) add(id);
  return ids;
}

bool HasButton(int id) {
  const KeyRow* row = KeyRowOf(id);
  return row && row->buttonWords;
}

// What a command that cannot act may not touch.
struct Everything {
  DialTable table;
  FakeWindow window;
  int currentSlot;
  bool modified;
  std::map<std::string, std::string> files;
  explicit Everything(const Run& run)
      : table(run.state.table), window(TheFakeWindow()), currentSlot(run.state.currentSlot),
        modified(run.state.modified), files(TheFakeSystem().files) {}
  void CheckUnchanged(const Run& run) const {
    const FakeWindow& now = TheFakeWindow();
    CHECK(run.state.table == table);
    CHECK(now.rows == window.rows);
    CHECK(now.selectedRow == window.selectedRow);
    CHECK(now.fields == window.fields);
    CHECK(now.focus == window.focus);
    CHECK(now.findDialogOpened == window.findDialogOpened);
    CHECK(now.closeRequests == window.closeRequests);
    CHECK(now.rowMenusOpened == window.rowMenusOpened);
    CHECK(run.state.currentSlot == currentSlot);
    CHECK(run.state.modified == modified);
    CHECK(TheFakeSystem().files == files);
    INFO("shown: ", Texts());
    CHECK(TheFakeDialogs().messages.empty());
  }
};
}  // namespace

TEST_CASE("Routes x states: button, menu item, row menu item and key give each command one answer") {
  const std::vector<int> commands = AllCommands();
  for (const StateRow& stateRow : kStates) {
    CAPTURE(stateRow.name);
    Run run(Start::Settings);
    run.Answer(kIdCancel);
    stateRow.bring(run);
    ResetFakeDialogs();
    RefreshAvailability(run.state);
    for (int id : commands) {
      CAPTURE(id);
      const bool available = CommandAvailable(run.state, id);
      if (HasButton(id)) CHECK(TheFakeWindow().buttonEnabled.at(id) == available);
      for (const MenuItem& item : MenuItems())
        if (item.commandId == id) CHECK(MenuItemAvailable(run.state, id) == available);
    }
    // The answers the toolbar and the menus give for what was mended.
    const S s = stateRow.state;
    const bool typing = s == S::TypingUntakeable || s == S::TypingTakeable;
    CHECK(CommandAvailable(run.state, kKeyReturn) == (s == S::TypingTakeable));
    CHECK(CommandAvailable(run.state, kKeyRevert) == typing);
    CHECK(CommandAvailable(run.state, kKeyFindNext) == (s == S::Searched));
    CHECK(CommandAvailable(run.state, kKeySave) ==
          (run.state.modified || typing || s == S::FileVanished || s == S::FileVanishedUnchanged));
    CHECK(CommandAvailable(run.state, kKeySave) == !(s == S::NothingChosen || s == S::ChangeUndone || s == S::Searched || s == S::RestoreUndone));
  }
  // A key whose command is unavailable does nothing at all, whichever way
  // it came in: the greyed button and item tell the truth.
  for (const StateRow& stateRow : kStates) {
    for (int id : commands) {
      Run run(Start::Settings);
      run.Answer(kIdCancel);
      stateRow.bring(run);
      ResetFakeDialogs();
      if (CommandAvailable(run.state, id)) continue;
      CAPTURE(stateRow.name);
      CAPTURE(id);
      const Everything before(run);
      run.Turn(id);
      before.CheckUnchanged(run);
    }
  }
}

TEST_CASE("Routes x states: a right click on another row while the typing cannot be taken over opens no row menu") {
  struct Case {
    const char* what;
    int clicked;     // the row under the right click
    const char* said;
    int chosen;      // afterwards
    int menus;       // row menus opened
  };
  const Case cases[] = {
      // The warning, the selection back on the typed entry, and no menu.
      {"another row", 4, "T", 1, 0},
      // The typed entry's own menu, with Leeren and Rückgängig.
      {"the typed row", 1, "", 1, 1},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    Run run(Start::Settings);
    StateOf(S::TypingUntakeable).bring(run);
    ResetFakeDialogs();
    int menusWhileWarned = -1;
    TheFakeDialogs().onMessage = [&menusWhileWarned](const ShownMessage&) {
      menusWhileWarned = TheFakeWindow().rowMenusOpened;
    };
    // The list selects the row, then asks for the menu: two events.
    TheFakeWindow().selectedRow = c.clicked;
    TheFakeWindow().rowMenuRow = c.clicked;
    run.Turn({kControlEvent, kEntryList, kListSelectEvent, 0});
    run.Turn(kRowMenu);
    CHECK(Said() == std::string(c.said));
    if (menusWhileWarned != -1) CHECK(menusWhileWarned == 0);
    CHECK(run.state.currentSlot == c.chosen);
    CHECK(TheFakeWindow().selectedRow == c.chosen);
    CHECK(TheFakeWindow().fields.at(kNumberField) == kTypedNumber);
    CHECK(TheFakeWindow().rowMenusOpened == c.menus);
  }
}
