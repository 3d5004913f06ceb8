#include "directory/opening.h"

#include "directory/dialogs.h"
#include "directory/editing.h"
#include "directory/program_flow.h"
#include "directory/saving.h"
#include "directory/settings.h"
#include "directory/undo.h"
#include "directory/window_ops.h"
#include "system/system.h"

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
constexpr RouteRow kRoutes[] = {
    {OpenRoute::FirstStart, true, true, true, false},  // the first start has written it already
    {OpenRoute::Settings, false, false, true, false},
    {OpenRoute::CommandLine, true, true, false, false},
    {OpenRoute::OpenDialog, true, true, false, true},
    {OpenRoute::Drop, true, true, false, true},
};

const RouteRow& RowOf(OpenRoute route) {
  for (const RouteRow& row : kRoutes)
    if (row.route == route) return row;
  return kRoutes[0];
}

bool HasSpeedDialExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.size() - dot != 3) return false;
  return (path[dot + 1] == 'k' || path[dot + 1] == 'K') && (path[dot + 2] == 'w' || path[dot + 2] == 'W');
}

OpenRefusal Check(const std::string& path, const RouteRow& row, TextFile& file) {
  if (row.checksExtension && !HasSpeedDialExtension(path)) {
    ShowMessage(kWindowTitle, kOnlySpeedDialFiles, kMbIconError);
    return OpenRefusal::NotSpeedDialFile;
  }
  // A missing file has no size (-1) and is reported as not found.
  if (row.checksSize && !IsLargeEnough(path) && FileSizeOf(path) >= 0) {
    ShowMessage(kWindowTitle, TooSmallMessage(path), kMbIconError);
    return OpenRefusal::TooSmall;
  }
  if (OpenForReading(path, file)) return OpenRefusal::None;
  ShowMessage(kWindowTitle, NotFoundMessage(path), kMbIconError);
  return OpenRefusal::NotFound;
}
}  // namespace

OpenRefusal OpenChecked(const std::string& path, OpenRoute route, TextFile& file) {
  const RouteRow& row = RowOf(route);
  const OpenRefusal refusal = Check(path, row, file);
  if (refusal != OpenRefusal::None && row.forgetsSettingsOnRefusal) SysDeleteFile(kSettingsFileName);
  return refusal;
}

LoadReport TakeInFile(ProgramState& state, TextFile& file, OpenRoute route) {
  FillList(ListFilling::Begin);
  state.table = DialTable{};
  state.modified = false;
  state.unfinishedBackupPath.clear();
  ForgetUndoSteps(state);
  ClearList();
  const LoadReport report = ShowDirectory(state, file);
  RefreshAvailability(state);
  if (RowOf(route).remembered) WriteSettings(state);
  FillList(ListFilling::End);
  FocusList();
  return report;
}

bool OpenSpeedDial(ProgramState& state, const std::string& path, OpenRoute route) {
  TextFile file;
  if (OpenChecked(path, route, file) != OpenRefusal::None) return false;
  SetSpeedDialPath(state, path);
  const LoadReport report = TakeInFile(state, file, route);
  WarnAboutLoad(state, report);
  return true;
}

void OpenAnotherFile(ProgramState& state) {
  if (!TakeOverTyping(state) || !MayReplaceTable(state)) return;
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
  if (!TakeOverTyping(state) || !MayReplaceTable(state)) return;
  OpenSpeedDial(state, dropped, OpenRoute::Drop);
}

bool StartWithFile(ProgramState& state, const std::string& path, TextFile& file) {
  if (OpenChecked(path, OpenRoute::CommandLine, file) != OpenRefusal::None) return false;
  SetSpeedDialPath(state, path);
  return true;
}
