// The closing question: before the program ends, before the session ends,
// and before another file replaces the table.
#include "directory/storage/closing.h"

#include "directory/changes/change_list.h"
#include "directory/editing/undo.h"
#include "directory/state/dialogs.h"
#include "directory/storage/saving.h"
#include "system/system.h"

namespace {
constexpr char kClosingPrompt[] = "\xC4nderungen speichern";

std::string GoneText(const std::string& path) {
  return "Die Kurzwahldatei " + path + " fehlt (gel\xF6scht oder verschoben): Ihre Eintr\xE4ge gibt es nur noch "
         "hier. Ja schreibt sie neu, Nein verwirft sie.";
}

// The file was deleted or moved since it was loaded or saved: the table is
// the only place its entries are, so leaving them is unsaved work whatever
// the undo steps say.
bool NoteGoneFile(ProgramState& state) {
  // Before any file is loaded there is none to miss.
  if (state.speedDialFileName.empty() || FileSizeOf(SpeedDialPath(state)) != -1) return false;
  state.savedTable.reset();
  UpdateModified(state);
  return true;
}

// The closing question, with below it a count of what a save writes (or
// that the file is gone), and the changes window a button away.
int AskClosingQuestion(const ProgramState& state, bool fileGone = false) {
  const DialTable none;  // entries restored from a file that could not be read: all are new
  const DialTable& saved = state.savedTable ? *state.savedTable : none;
  const std::string count = fileGone ? GoneText(SpeedDialPath(state))
                                     : ChangeCountText(CountChanges(ListChanges(saved, state.table)));
  const std::string text = count.empty() ? std::string(kClosingPrompt) : kClosingPrompt + ("\n\n" + count);
  return AskShowingChanges(text, kMbIconQuestion | kMbYesNoCancel, ChangesViewOf(saved, state.table));
}
}  // namespace

namespace {
enum class Unsaved { Saved, Declined, Cancelled };

// The closing question while unsaved changes exist, asked again after a
// save that failed. Declined (Nein) leaves the flag to the caller.
Unsaved AskUntilSettled(ProgramState& state) {
  const bool gone = NoteGoneFile(state);
  while (state.modified) {
    const int answer = AskClosingQuestion(state, gone);
    // Saved meanwhile by the end of the session, which asked the same.
    if (!state.modified) break;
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
  const bool gone = NoteGoneFile(state);
  if (!state.modified) return true;
  const int answer = AskClosingQuestion(state, gone);
  if (!state.modified) return true;  // saved meanwhile by the end of the session
  if (answer == kIdNo) return true;
  if (answer != kIdYes) return false;
  state.modified = SaveDirectory(state);
  if (state.modified) return false;
  MarkSaved(state);
  return true;
}

namespace {
// The session ends while a save asks whether to replace the file: the
// session's question settles it. Ja makes that save with the file still
// held; Nein ends without it; Abbrechen keeps both, the save's question
// still open.
bool SettlePendingSave(ProgramState& state, PendingSave& pending) {
  const int answer = AskClosingQuestion(state);
  if (answer == kIdNo) return true;
  if (answer != kIdYes || pending.stage != PendingSave::Stage::Asking) return false;
  // Ja to the session is Ja to replacing: the file's bytes are kept in a copy.
  state.modified = FinishPendingSaveKeepingCopy(state, pending);
  if (!state.modified) MarkSaved(state);
  return !state.modified;  // a failed save has been told: the session waits
}
}  // namespace

void AskToClose(ProgramState& state) { state.mayLeave = AskToSave(state) == ClosingOutcome::End; }

void AnswerSessionEnd(ProgramState& state) {
  PendingSave* pending = state.pendingSave;
  // Its message is open: the file holds the table, nothing is unsaved.
  if (pending && pending->stage == PendingSave::Stage::Written)
    state.mayLeave = true;
  else if (pending && pending->stage == PendingSave::Stage::Asking)
    state.mayLeave = SettlePendingSave(state, *pending);
  else
    state.mayLeave = AskUntilSettled(state) != Unsaved::Cancelled;
}
