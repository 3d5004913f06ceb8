#include "directory/output/export_target.h"

#include "directory/state/dialogs.h"
#include "system/system.h"
#include "text/path_text.h"

namespace {
constexpr char kNotTheSpeedDialFile[] =
    "Die Tabelle kann nicht unter dem Namen der Kurzwahldatei gespeichert werden. "
    "Bitte einen anderen Namen w\xE4hlen.";
}  // namespace

bool RefuseSpeedDialFile(const ProgramState& state, const std::string& path) {
  // The table in place of the directory would lose it at the next load.
  const std::string speedDial = SpeedDialPath(state);
  if (!SamePathText(path, speedDial) && !SysSameFile(path, speedDial)) return false;
  ShowMessage(kWindowTitle, kNotTheSpeedDialFile, kMbIconError);
  return true;
}
