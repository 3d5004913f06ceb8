#include "directory/startup/program_flow.h"
#include "directory/editing/undo.h"

#include "directory/state/dialogs.h"
#include "directory/state/entry_view.h"
#include "directory/storage/load_warning.h"
#include "directory/state/window_ops.h"
#include "files/disk_stamp.h"
#include "files/speed_dial_file.h"
#include "system/system.h"

void SettleListingPath(ProgramState& state) {
  state.listingPath = CurrentFolder() + kListingFileName;
  SysDeleteFile(state.listingPath);
}

static void AddRow(const std::string& index, const std::string& number, const std::string& name) {
  AddListRow(index + '\n' + number + '\n' + name);
}

LoadReport ShowDirectory(ProgramState& state, TextFile& file) {
  SetStatusText(SpeedDialPath(state));
  SetStatusNote({});  // what happened to the file before
  // The stamp is that of the very bytes loaded, from the load's one reading.
  LoadReport report = LoadDirectory(state.table, file, AddRow);
  state.diskStamp = report.stamp;
  state.loadDropsLines = report.droppedCount > 0 || report.cutCount > 0 || report.readFailed;
  MarkSaved(state);
  // No entry is chosen after a load, not even the one of its last line.
  state.currentSlot = kNoSlot;
  ShowEntryFields(state, kNoSlot);
  return report;
}

void WarnAboutLoad(const ProgramState& state, const LoadReport& report) {
  const std::string warning = LoadWarningMessage(SpeedDialPath(state), report);
  if (!warning.empty()) ShowMessage(kWindowTitle, warning, kMbIconWarning);
}
