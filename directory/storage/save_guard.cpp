/*
 * Guards a save from losing bytes on disk, working from a HeldFile the caller has already taken.
 * DecideReplacing compares its stamp with the one the state recorded and asks before another
 * version is replaced. KeepDayBackup writes the day's backup from the held bytes only when nothing
 * of that name is seen. KeepCopy writes a time-stamped copy under the first free name.
 */
#include "directory/storage/save_guard.h"

#include "directory/state/dialogs.h"
#include "files/disk_stamp.h"
#include "files/safe_file.h"
#include "text/date.h"

namespace {
constexpr char kCopyPrefixMask[] = "%yyyy%MM%DD_%hh%ii%ss_";
constexpr int kCopyNameAttempts = 100;

std::string ChangedOnDiskText(const std::string& path) {
  return "Die Kurzwahldatei " + path +
         " wurde seit dem \xD6" "ffnen von einem anderen Programm ge\xE4ndert.\n"
         "Soll sie trotzdem \xFC" "berschrieben werden?";
}

std::string UnknownOriginText(const std::string& path) {
  return "Ob die Kurzwahldatei " + path +
         " seit dem \xD6" "ffnen von einem anderen Programm ge\xE4ndert wurde, l\xE4\xDF" "t sich nicht "
         "feststellen: Sie konnte beim \xD6" "ffnen nicht gelesen werden.\n"
         "Soll sie trotzdem \xFC" "berschrieben werden? Ihr jetziger Inhalt wird vorher gesichert.";
}

// A name whose file cannot be looked at counts as taken.
bool Taken(const std::string& path) { return FileSizeOf(path) != -1; }
}  // namespace

ReplaceDecision DecideReplacing(const ProgramState& state, const HeldFile& held) {
  if (held.problem == FileProblem::Missing) return ReplaceDecision::Replace;  // nothing there to lose
  const std::string path = SpeedDialPath(state);
  // With the same stamp, the disk holds what was last loaded or written here. Only a load that
  // dropped lines, or a table restored from a backup copy, makes those bytes worth a copy.
  if (SameStamp(held.stamp, state.diskStamp))
    return state.loadDropsLines || state.restoredFromCopy ? ReplaceDecision::ReplaceKeepingCopy
                                                          : ReplaceDecision::Replace;
  const std::string question = state.diskStamp.known ? ChangedOnDiskText(path) : UnknownOriginText(path);
  // Any answer but Ja, including a closed box, leaves the file untouched.
  if (ShowMessage(kWindowTitle, question, kMbIconWarning | kMbYesNo) != kIdYes) return ReplaceDecision::Keep;
  return ReplaceDecision::ReplaceKeepingCopy;
}

DayBackup KeepDayBackup(const ProgramState& state, const HeldFile& held, const std::string& backupPath) {
  // A folder of that name (size -2) is no backup copy; the copy then fails.
  const int64_t size = FileSizeOf(backupPath);
  // Any size, even 0, means a file of that name exists, so a later save the same day finds it and
  // leaves it alone.
  if (size >= 0) return DayBackup::There;
  if (size == -3) return DayBackup::Unknown;  // it may be there: never written over unseen
  if (held.problem != FileProblem::None) return DayBackup::Failed;  // nothing on disk to copy
  if (!WriteFileSafely(state.speedDialFolder, backupPath, FreshFileTag(state.speedDialFileName, FreshKind::Copy),
                       held.bytes))
    return DayBackup::Failed;
  return DayBackup::Made;
}

std::string KeepCopy(const std::string& folder, const std::string& fileName, const std::string& bytes,
                     DateValue now) {
  const std::string stem = folder + FormatDateMask(kCopyPrefixMask, now);
  std::string path = stem + fileName;
  // At most kCopyNameAttempts names are tried: the plain one, then n from 2 to 100. For those, the
  // stem's last "_" becomes "-n_", as in prefix_Telefon.kw, then prefix-2_Telefon.kw. When the
  // 100th name is taken too, the result is empty.
  for (int n = 2; Taken(path); ++n) {
    if (n > kCopyNameAttempts) return {};
    path = stem.substr(0, stem.size() - 1) + "-" + std::to_string(n) + "_" + fileName;
  }
  const std::string tag = FreshFileTag(fileName, FreshKind::Copy);
  return WriteFileSafely(folder, path, tag, bytes) ? path : std::string();
}
