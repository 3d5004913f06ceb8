#include "directory/storage/saving.h"

#include "directory/state/dialogs.h"
#include "directory/storage/save_guard.h"
#include "directory/editing/undo.h"
#include "files/backup_copy.h"
#include "files/disk_stamp.h"
#include "files/safe_file.h"
#include "files/speed_dial_file.h"
#include "system/system.h"
#include "text/date.h"

namespace {
constexpr char kNotSaved[] =
    "Die Kurzwahldatei wurde nicht gespeichert; die \xC4nderungen bleiben im Programm erhalten.";

std::string CopyLine(const std::string& copyPath) {
  return copyPath.empty() ? std::string() : "Bisheriger Inhalt der Datei gesichert in : " + copyPath + "\n";
}
std::string SavedCopyText(const std::string& path) { return "Kurzwahldatei " + path + " neu angelegt\n"; }
std::string SavedText(const std::string& path, const std::string& backupPath) {
  return SavedCopyText(path) + "Sicherungskopie in : " + backupPath + "\n";
}
std::string BackupFailedText(const std::string& path) {
  return "Kann keine Sicherungskopie anlegen von " + path + "\n" + kNotSaved;
}
std::string CopyFailedText(const std::string& path) {
  return "Kann den bisherigen Inhalt der Kurzwahldatei " + path + " nicht sichern.\n" + kNotSaved;
}
std::string WriteFailedText(const std::string& path) {
  return "Kann Kurzwahldatei " + path + " nicht schreiben\n" + kNotSaved;
}
std::string IncompleteText(const std::string& path, const std::string& whole) {
  return "Kann Kurzwahldatei " + path + " nicht vollst\xE4ndig schreiben: Sie ist jetzt m\xF6glicherweise "
         "unvollst\xE4ndig.\nDie vollst\xE4ndige Fassung liegt in : " + whole + "\n" + kNotSaved;
}
std::string MissingWrittenText(const std::string& path) {
  return "Die Kurzwahldatei " + path + " fehlte (gel\xF6scht oder verschoben); sie wurde neu geschrieben.\n";
}
std::string HeldProblemText(const std::string& path, FileProblem problem) {
  switch (problem) {
    case FileProblem::InUse:
      return "Die Kurzwahldatei " + path + " wird gerade von einem anderen Programm benutzt.\n" + kNotSaved;
    case FileProblem::Unreachable:
      return "Der Ordner der Kurzwahldatei " + path + " ist nicht erreichbar.\n" + kNotSaved;
    case FileProblem::NoLock:
      return "Die Kurzwahldatei " + path + " kann nicht zum Speichern gesperrt werden: Ihr Laufwerk "
             "unterst\xFCtzt keine Dateisperren.\n" + kNotSaved;
    default:
      return "Die Kurzwahldatei " + path + " kann nicht gelesen werden.\n" + kNotSaved;
  }
}

// The file is let go before the message shows: while the user reads it,
// other programs may use the file again.
void Refuse(HeldFile& held, const std::string& text) {
  if (IsOpen(held.handle)) SysClose(held.handle);
  held.handle = SysFile{};
  ShowMessage(kWindowTitle, text, kMbIconError);
}

}  // namespace

namespace {
// Held file and decision in hand: the day's backup, a copy where needed,
// the file itself and the message. The new value of the modified flag.
bool WriteHeld(ProgramState& state, HeldFile& held, ReplaceDecision decision, PendingSave& pending) {
  pending.stage = PendingSave::Stage::Writing;
  const std::string path = SpeedDialPath(state);
  const DateValue now = CurrentDate();  // the clock is read once
  const std::string backupPath = DayBackupPath(state.speedDialFolder, state.speedDialFileName, now);
  // Gone since loading: nothing on disk to lose or back up, and the table is
  // the only place the entries are; it is written anew.
  const bool missing = held.problem == FileProblem::Missing;

  // A backup copy opened as itself gets no backup copy of its own.
  const bool isBackupCopy = !BackupCopyOf(state.speedDialFolder, state.speedDialFileName).empty();
  // The copy comes first, so the day's backup holds what was on disk before
  // the day's first save; later saves that day leave it alone.
  DayBackup backup = DayBackup::There;
  if (!isBackupCopy && !missing) {
    backup = KeepDayBackup(state, held, backupPath);
    if (backup == DayBackup::Failed) {
      Refuse(held, BackupFailedText(path));
      return true;
    }
  }
  std::string copyPath;
  // A copy is needed unless the day's backup holds these very bytes; one
  // that cannot be looked at may not be there at all.
  const bool copyNeeded =
      backup == DayBackup::Unknown ||
      (decision == ReplaceDecision::ReplaceKeepingCopy && backup != DayBackup::Made && !missing &&
       (isBackupCopy || !SameStamp(ReadDisk(backupPath).stamp, held.stamp)));
  if (copyNeeded) {
    copyPath = KeepCopy(state.speedDialFolder, state.speedDialFileName, held.bytes, now);
    if (copyPath.empty()) {
      Refuse(held, CopyFailedText(path));
      return true;
    }
  }
  const std::string bytes = DirectoryBytes(state.table);
  std::string keptWhole;
  if (!WriteFileSafely(state.speedDialFolder, path, FreshFileTag(state.speedDialFileName, FreshKind::File), bytes,
                       &held.handle, &keptWhole)) {
    // The changes are still in the table; the flag stays set so closing asks again.
    if (keptWhole.empty()) {
      Refuse(held, WriteFailedText(path));
      return true;
    }
    // What the broken copy left is this program's own: a retry replaces it
    // without asking, and the whole version stays until then.
    state.diskStamp = ReadDisk(path).stamp;
    state.loadDropsLines = false;
    state.restoredFromCopy = false;
    state.wholeVersionKept = keptWhole;
    Refuse(held, IncompleteText(path, keptWhole));
    return true;
  }
  // The stamp of what was written, not of a new reading that another
  // program might already have changed.
  state.diskStamp = StampOfBytes(bytes);
  state.loadDropsLines = false;
  pending.stage = PendingSave::Stage::Written;
  state.restoredFromCopy = false;
  if (!state.wholeVersionKept.empty()) {
    SysDeleteFile(state.wholeVersionKept);  // the file is whole again
    state.wholeVersionKept.clear();
  }
  std::string saved;
  if (missing)
    saved = MissingWrittenText(path);
  else if (isBackupCopy || backup == DayBackup::Unknown)
    saved = SavedCopyText(path);
  else
    saved = SavedText(path, backupPath);
  ShowMessage(kWindowTitle, saved + CopyLine(copyPath), kMbIconInformation);
  return false;
}

// The save that runs is known to the end of the session for as long as it runs.
struct PendingScope {
  ProgramState& state;
  PendingSave* outer;
  PendingScope(ProgramState& s, PendingSave& pending) : state(s), outer(s.pendingSave) { s.pendingSave = &pending; }
  ~PendingScope() { state.pendingSave = outer; }
  PendingScope(const PendingScope&) = delete;
  PendingScope& operator=(const PendingScope&) = delete;
};
}  // namespace

bool SaveDirectory(ProgramState& state) {
  const std::string path = SpeedDialPath(state);
  // Held from here until it is replaced: no other program writes it, and
  // another copy of Rufdepot waits, then finds this save's file.
  HeldFile held;
  HoldForSave(path, held);
  if (held.problem != FileProblem::None && held.problem != FileProblem::Missing) {
    Refuse(held, HeldProblemText(path, held.problem));
    return true;
  }
  PendingSave pending;
  pending.held = &held;
  const PendingScope scope(state, pending);
  const ReplaceDecision decision = DecideReplacing(state, held);
  // The end of the session settled the question meanwhile: it made this
  // save (the flag tells how it went), or ended before it.
  if (pending.stage != PendingSave::Stage::Asking) return state.modified;
  if (decision == ReplaceDecision::Keep) return state.modified;  // nothing written, nothing changed
  return WriteHeld(state, held, decision, pending);
}

bool FinishPendingSaveKeepingCopy(ProgramState& state, PendingSave& pending) {
  if (pending.stage != PendingSave::Stage::Asking) return state.modified;
  return WriteHeld(state, *pending.held, ReplaceDecision::ReplaceKeepingCopy, pending);
}
