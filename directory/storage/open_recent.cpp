/*
 * Opens a file picked from the recent list. A path where nothing is gets reported and dropped from
 * the list. Otherwise unsaved changes are settled first, then the file opens as if chosen with
 * Ctrl+O.
 */
#include "directory/storage/open_recent.h"

#include <vector>
#include "directory/startup/recent_files.h"
#include "directory/state/dialogs.h"
#include "directory/storage/closing.h"
#include "directory/storage/opening.h"
#include "system/system.h"

namespace {
// FileSizeOf's answer for a path where nothing is.
constexpr int64_t kNothingThere = -1;
}  // namespace

std::string GoneRecentFileMessage(const std::string& path) {
  return "Die Kurzwahldatei " + path + " gibt es nicht mehr (gel\xF6scht, umbenannt oder verschoben).\n\n"
         "Sie wird aus der Liste der zuletzt ge\xF6" "ffneten Dateien genommen.";
}

void OpenRecentFile(ProgramState& state, int position) {
  const std::vector<std::string> files = RecentFiles();
  // A position outside the current list returns without a message.
  if (position < 0 || position >= static_cast<int>(files.size())) return;
  const std::string& path = files[position];
  // Only -1 counts as gone. Other negative sizes go on to the opening, which reports them. This
  // check comes before MayReplaceTable, so no changes are asked about for a missing file.
  if (FileSizeOf(path) == kNothingThere) {
    ShowMessage(kWindowTitle, GoneRecentFileMessage(path), kMbIconWarning);
    ForgetRecentFile(path);
    return;
  }
  if (!MayReplaceTable(state)) return;
  OpenSpeedDial(state, path, OpenRoute::OpenDialog);
}
