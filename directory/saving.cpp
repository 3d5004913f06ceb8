#include "directory/saving.h"

#include "directory/change_list.h"
#include "directory/dialogs.h"
#include "directory/editing.h"
#include "directory/save_guard.h"
#include "directory/undo.h"
#include "files/backup_copy.h"
#include "files/disk_stamp.h"
#include "files/safe_file.h"
#include "files/speed_dial_file.h"
#include "system/system.h"
#include "text/date.h"

namespace {
constexpr char kClosingPrompt[] = "\xC4nderungen speichern";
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
std::string HeldProblemText(const std::string& path, FileProblem problem) {
  switch (problem) {
    case FileProblem::InUse:
      return "Die Kurzwahldatei " + path + " wird gerade von einem anderen Programm benutzt.\n" + kNotSaved;
    case FileProblem::Unreachable:
      return "Der Ordner der Kurzwahldatei " + path + " ist nicht erreichbar.\n" + kNotSaved;
    default:
      return "Die Kurzwahldatei " + path + " kann nicht gelesen werden.\n" + kNotSaved;
  }
}

void Tell(const std::string& text) { ShowMessage(kWindowTitle, text, kMbIconError); }

// The closing question, with below it a count of what a save writes, and
// the changes window a button away.
int AskClosingQuestion(const ProgramState& state) {
  const DialTable none;  // entries restored from a file that could not be read: all are new
  const DialTable& saved = state.savedTable ? *state.savedTable : none;
  const std::string count = ChangeCountText(CountChanges(ListChanges(saved, state.table)));
  const std::string text = count.empty() ? std::string(kClosingPrompt) : kClosingPrompt + ("\n\n" + count);
  return AskShowingChanges(text, kMbIconQuestion | kMbYesNoCancel, ChangesViewOf(saved, state.table));
}
}  // namespace

bool SaveDirectory(ProgramState& state) {
  const std::string path = SpeedDialPath(state);
  const DateValue now = CurrentDate();  // the clock is read once
  const std::string backupPath = DayBackupPath(state.speedDialFolder, state.speedDialFileName, now);

  // Held from here until it is replaced: no other program writes it, and
  // another copy of Rufdepot waits, then finds this save's file.
  HeldFile held;
  HoldForSave(path, held);
  if (held.problem != FileProblem::None && held.problem != FileProblem::Missing) {
    Tell(HeldProblemText(path, held.problem));
    return true;
  }
  const ReplaceDecision decision = DecideReplacing(state, held);
  if (decision == ReplaceDecision::Keep) return state.modified;  // nothing written, nothing changed

  // A backup copy opened as itself gets no backup copy of its own.
  const bool isBackupCopy = !BackupCopyOf(state.speedDialFolder, state.speedDialFileName).empty();
  // The copy comes first, so the day's backup holds what was on disk before
  // the day's first save; later saves that day leave it alone.
  bool backupMade = false;
  if (!isBackupCopy && !KeepDayBackup(state, held, backupPath, backupMade)) {
    Tell(BackupFailedText(path));
    return true;
  }
  std::string copyPath;
  // A copy is needed unless the day's backup holds these very bytes.
  if (decision == ReplaceDecision::ReplaceKeepingCopy && !backupMade &&
      (isBackupCopy || !SameStamp(ReadDisk(backupPath).stamp, held.stamp))) {
    copyPath = KeepCopy(state.speedDialFolder, state.speedDialFileName, held.bytes, now);
    if (copyPath.empty()) {
      Tell(CopyFailedText(path));
      return true;
    }
  }
  const std::string bytes = DirectoryBytes(state.table);
  if (!WriteFileSafely(state.speedDialFolder, path, FreshFileTag(state.speedDialFileName, FreshKind::File), bytes,
                       &held.handle)) {
    // The changes are still in the table; the flag stays set so closing asks again.
    Tell(WriteFailedText(path));
    return true;
  }
  // The stamp of what was written, not of a new reading that another
  // program might already have changed.
  state.diskStamp = StampOfBytes(bytes);
  state.loadDropsLines = false;
  const std::string saved = isBackupCopy ? SavedCopyText(path) : SavedText(path, backupPath);
  ShowMessage(kWindowTitle, saved + CopyLine(copyPath), kMbIconInformation);
  return false;
}

namespace {
enum class Unsaved { Saved, Declined, Cancelled };

// The closing question while unsaved changes exist, asked again after a
// save that failed. Declined (Nein) leaves the flag to the caller.
Unsaved AskUntilSettled(ProgramState& state) {
  while (state.modified) {
    const int answer = AskClosingQuestion(state);
    if (answer == kIdNo) return Unsaved::Declined;
    // Abbrechen, Escape, or a box that could not be shown: the changes are kept.
    if (answer != kIdYes) return Unsaved::Cancelled;
    state.modified = SaveDirectory(state);
    if (!state.modified) MarkSaved(state);
  }
  return Unsaved::Saved;
}
}  // namespace

ClosingOutcome AskToSave(ProgramState& state) {
  switch (AskUntilSettled(state)) {
    case Unsaved::Cancelled:
      return ClosingOutcome::Stay;  // back to the window
    case Unsaved::Declined:
      state.modified = false;
      return ClosingOutcome::End;
    case Unsaved::Saved:
      break;
  }
  return ClosingOutcome::End;
}

bool MayReplaceTable(ProgramState& state) {
  if (!state.modified) return true;
  const int answer = AskClosingQuestion(state);
  if (answer == kIdNo) return true;
  if (answer != kIdYes) return false;
  state.modified = SaveDirectory(state);
  if (state.modified) return false;
  MarkSaved(state);
  return true;
}

bool MaySessionEnd(ProgramState& state) {
  // Typing that cannot be taken over has been told: the session waits.
  if (!TakeOverTyping(state)) return false;
  return AskUntilSettled(state) != Unsaved::Cancelled;
}
