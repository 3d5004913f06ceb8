/*
 * Checks a path before the table is exported to it. The speed-dial file itself is refused, whether
 * named by the same text or found to be the same file. An existing file with the speed-dial
 * extension is overwritten only after its bytes are kept in a dated copy beside it, and the copy's
 * name is passed back in keptNote for the export message.
 */
#include "directory/output/export_target.h"

#include "directory/state/dialogs.h"
#include "directory/storage/save_guard.h"
#include "files/disk_stamp.h"
#include "files/speed_dial_file.h"
#include "system/system.h"
#include "text/path_text.h"

namespace {
constexpr char kNotTheSpeedDialFile[] =
    "Die Tabelle kann nicht unter dem Namen der Kurzwahldatei gespeichert werden. "
    "Bitte einen anderen Namen w\xE4hlen.";

std::string NotKeptText(const std::string& path) {
  return "Kann den bisherigen Inhalt der Datei " + path +
         " nicht sichern. Die Tabelle wurde nicht gespeichert; die Datei ist unver\xE4ndert.";
}

// The name as Windows takes it: trailing dots and blanks are dropped.
std::string ResolvedName(std::string name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name;
}
}  // namespace

bool RefuseSpeedDialFile(const ProgramState& state, const std::string& path) {
  // The table in place of the directory would lose it at the next load.
  const std::string speedDial = SpeedDialPath(state);
  // The text comparison comes first; the same-file check also catches other spellings of the path.
  if (!SamePathText(path, speedDial) && !SysSameFile(path, speedDial)) return false;
  ShowMessage(kWindowTitle, kNotTheSpeedDialFile, kMbIconError);
  return true;
}

bool ClearExportTarget(const ProgramState& state, const std::string& path, std::string& keptNote) {
  keptNote.clear();
  if (RefuseSpeedDialFile(state, path)) return false;
  const std::string folder = FolderPart(path);
  // The name is taken as Windows would open it, so a trailing dot or blank cannot slip past the
  // extension check.
  const std::string name = ResolvedName(RemoveText(path, folder));
  if (!HasSpeedDialExtension(name)) return true;
  SysFile file;
  const FileProblem problem = SysOpenToRead(folder + name, file);
  // A missing target needs no copy. Any other open problem leaves nothing read, so no copy is made
  // and the export is refused.
  if (problem == FileProblem::Missing) return true;  // nothing there to keep
  std::string bytes;
  const bool read = problem == FileProblem::None && ReadAllBytes(file, bytes);
  // The file is closed only when it was opened.
  if (problem == FileProblem::None) SysClose(file);
  const std::string copy = read ? KeepCopy(folder, name, bytes, CurrentDate()) : std::string();
  if (copy.empty()) {
    ShowMessage(kWindowTitle, NotKeptText(path), kMbIconError);
    return false;
  }
  keptNote = "\nBisheriger Inhalt der Datei gesichert in : " + copy;
  return true;
}
