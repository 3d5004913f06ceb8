#include "directory/storage/opening.h"

#include "directory/state/dialogs.h"
#include "directory/editing/editing.h"
#include "directory/storage/open_check.h"
#include "directory/startup/program_flow.h"
#include "directory/storage/closing.h"
#include "directory/storage/saving.h"
#include "directory/startup/settings.h"
#include "directory/editing/undo.h"
#include "directory/state/window_ops.h"
#include "files/backup_copy.h"
#include "files/speed_dial_file.h"
#include "files/disk_stamp.h"
#include "system/system.h"
#include "text/path_text.h"

std::string TooSmallMessage(const std::string& path) {
  return "Die Datei " + path + " ist zu klein f\xFC" "r eine Kurzwahldatei und wird nicht ge\xF6" "ffnet.";
}

namespace {
// What each route checks and keeps. The settings file names a file that
// passed these checks when it was chosen, and a file it names is opened
// whatever its size. A file refused at start-up from the settings file is
// forgotten there, so that the next start asks again.
struct RouteRow {
  OpenRoute route;
  bool checksExtension;
  bool checksSize;
  bool forgetsSettingsOnRefusal;
  bool remembered;  // the settings file names it afterwards
};
// In the order of OpenRoute, one row each: a route is its row's position.
constexpr RouteRow kRoutes[] = {
    {OpenRoute::FirstStart, true, true, true, false},  // the first start has written it already
    {OpenRoute::Settings, false, false, true, false},
    {OpenRoute::CommandLine, true, true, false, false},
    {OpenRoute::OpenDialog, true, true, false, true},
    {OpenRoute::Drop, true, true, false, true},
};
constexpr bool RoutesInOrder() {
  for (size_t i = 0; i < std::size(kRoutes); ++i)
    if (static_cast<size_t>(kRoutes[i].route) != i) return false;
  return std::size(kRoutes) == static_cast<size_t>(OpenRoute::Drop) + 1;
}
static_assert(RoutesInOrder());

const RouteRow& RouteRowOf(OpenRoute route) { return kRoutes[static_cast<size_t>(route)]; }

// why: what the user reads about a refusal.
OpenRefusal Check(const std::string& path, const RouteRow& row, TextFile& file, std::string& why) {
  if (row.checksExtension && !HasSpeedDialExtension(path)) {
    why = kOnlySpeedDialFiles;
    return OpenRefusal::NotSpeedDialFile;
  }
  // A missing file has no size (-1) and is reported as not found.
  if (row.checksSize && !IsLargeEnough(path) && FileSizeOf(path) >= 0) {
    why = TooSmallMessage(path);
    return OpenRefusal::TooSmall;
  }
  switch (OpenSpeedDialForReading(path, file, why)) {
    case OpenResult::Opened:
      return OpenRefusal::None;
    case OpenResult::Missing:
      why = NotFoundMessage(path);
      return OpenRefusal::NotFound;
    case OpenResult::MissingLeftoverKept:
      // The file can still be restored from what its last save left.
      why = NotFoundMessage(path);
      return OpenRefusal::Unavailable;
    case OpenResult::Refused:
      return OpenRefusal::Unavailable;
  }
  return OpenRefusal::Unavailable;
}

// The route's checks and what a refusal does to the settings; the user has
// not been told yet.
OpenRefusal CheckForRoute(const std::string& path, OpenRoute route, TextFile& file, std::string& why) {
  const RouteRow& row = RouteRowOf(route);
  const OpenRefusal refusal = Check(path, row, file, why);
  // A file that is there but cannot be opened now keeps the settings: the
  // cause (another program, a drive not yet connected) may soon be gone.
  if (refusal != OpenRefusal::None && refusal != OpenRefusal::Unavailable && row.forgetsSettingsOnRefusal)
    SysDeleteFile(kSettingsFileName);
  return refusal;
}
}  // namespace

OpenRefusal OpenChecked(const std::string& path, OpenRoute route, TextFile& file) {
  std::string why;
  const OpenRefusal refusal = CheckForRoute(path, route, file, why);
  if (refusal != OpenRefusal::None) ShowMessage(kWindowTitle, why, kMbIconError);
  return refusal;
}

LoadReport TakeInFile(ProgramState& state, TextFile& file, OpenRoute route) {
  FillList(ListFilling::Begin);
  state.table = DialTable{};
  state.restoredFromCopy = false;
  state.wholeVersionKept.clear();  // the last file's whole version stays on disk for its next opening
  ForgetUndoSteps(state);
  ClearList();
  const LoadReport report = ShowDirectory(state, file);
  // A backup copy opened as itself is for this run: the next start opens
  // the file it was made of.
  if (RouteRowOf(route).remembered && BackupCopyOf(state.speedDialFolder, state.speedDialFileName).empty())
    RememberSpeedDialFile(state);
  FillList(ListFilling::End);
  FocusList();
  return report;
}

std::string RestoreQuestion(const std::string& copyName, const std::string& originalName) {
  return "Die Datei " + copyName + " ist eine Sicherungskopie von " + originalName +
         ".\n\nSoll " + originalName + " auf den Stand dieser Kopie zur\xFC" "ckgesetzt werden?\n\n"
         "Ja: Ihre Eintr\xE4ge werden als \xC4nderungen in " + originalName +
         " geladen;\ngespeichert wird erst mit Strg+S, mit einer eigenen Sicherungskopie.\n"
         "Nein: Die Sicherungskopie selbst wird ge\xF6" "ffnet.";
}

namespace {
// The entries a file holds; none when it cannot be read.
std::optional<DialTable> EntriesOnDisk(const std::string& path) {
  TextFile file;
  if (!OpenForReading(path, file)) return std::nullopt;
  DialTable table;
  const LoadReport report = LoadDirectory(table, file, [](const std::string&, const std::string&, const std::string&) {});
  if (report.readFailed) return std::nullopt;
  return table;
}

// Ja to the question: the copy's entries, loaded as unsaved changes to the
// file it was made of. The stamp is the original's, which a save replaces.
// Unsaved they stay until the table is what the original holds.
bool RestoreFromCopy(ProgramState& state, const std::string& copyPath, const std::string& originalPath,
                     OpenRoute route) {
  TextFile file;
  if (OpenChecked(copyPath, route, file) != OpenRefusal::None) return false;
  SetSpeedDialPath(state, originalPath);
  const LoadReport report = TakeInFile(state, file, route);
  MarkUnsaved(state, EntriesOnDisk(originalPath));
  // The stamp is of the file the copy goes into, whose bytes were not
  // loaded: they are kept in a copy before a save replaces them.
  state.diskStamp = ReadDisk(originalPath).stamp;
  state.restoredFromCopy = true;
  WarnAboutLoad(state, report);
  return true;
}
}  // namespace

bool OpenSpeedDial(ProgramState& state, const std::string& path, OpenRoute route) {
  const std::string folder = FolderPart(path);
  const std::string name = RemoveText(path, folder);
  const std::string original = BackupCopyOf(folder, name);
  if (!original.empty()) {
    const int answer =
        ShowMessage(kWindowTitle, RestoreQuestion(name, original), kMbIconQuestion | kMbYesNoCancel);
    if (answer == kIdYes) return RestoreFromCopy(state, path, folder + original, route);
    if (answer != kIdNo) return false;
  }
  TextFile file;
  if (OpenChecked(path, route, file) != OpenRefusal::None) return false;
  SetSpeedDialPath(state, path);
  const LoadReport report = TakeInFile(state, file, route);
  WarnAboutLoad(state, report);
  return true;
}

void OpenAnotherFile(ProgramState& state) {
  if (!MayReplaceTable(state)) return;
  const std::string chosen = AskForSpeedDialFile(SpeedDialPath(state));
  if (chosen.empty()) return;
  OpenSpeedDial(state, chosen, OpenRoute::OpenDialog);
}

void OpenDroppedFile(ProgramState& state) {
  const std::string dropped = DroppedFilePath();
  if (dropped.empty()) return;
  if (!HasSpeedDialExtension(dropped)) {
    // Refused before the unsaved changes are asked about.
    ShowMessage(kWindowTitle, kOnlySpeedDialFiles, kMbIconError);
    return;
  }
  if (!MayReplaceTable(state)) return;
  OpenSpeedDial(state, dropped, OpenRoute::Drop);
}

bool StartWithAnotherFile(ProgramState& state, TextFile& file, std::string why) {
  while (AskAfterStartFailure(kWindowTitle, why) == StartChoice::ChooseAnother) {
    const std::string chosen = AskForSpeedDialFile(SpeedDialPath(state));
    if (chosen.empty()) continue;  // cancelled: back to the choice
    if (CheckForRoute(chosen, OpenRoute::OpenDialog, file, why) != OpenRefusal::None) continue;
    SetSpeedDialPath(state, chosen);
    // As Ctrl+O keeps it; a backup copy opened as itself is for this run.
    if (BackupCopyOf(state.speedDialFolder, state.speedDialFileName).empty()) RememberSpeedDialFile(state);
    return true;
  }
  return false;
}

namespace {
// The file of a start-up route, or what the user chooses after its refusal.
bool OpenAtStart(ProgramState& state, const std::string& path, OpenRoute route, TextFile& file) {
  std::string why;
  if (CheckForRoute(path, route, file, why) == OpenRefusal::None) return true;
  return StartWithAnotherFile(state, file, why);
}
}  // namespace

bool OpenSpeedDialFile(ProgramState& state, TextFile& file) {
  return OpenAtStart(state, SpeedDialPath(state), OpenRoute::Settings, file);
}

bool StartUp(ProgramState& state, TextFile& file) {
  if (ReadSettings(state)) return OpenSpeedDialFile(state, file);
  if (!FirstStart(state)) return false;
  return OpenAtStart(state, SpeedDialPath(state), OpenRoute::FirstStart, file);
}

bool StartWithFile(ProgramState& state, const std::string& path, TextFile& file) {
  SetSpeedDialPath(state, path);
  return OpenAtStart(state, path, OpenRoute::CommandLine, file);
}
