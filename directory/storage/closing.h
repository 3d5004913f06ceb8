// The closing question: asked while unsaved changes exist (or the file is
// gone since loading), with below it what a save would write.
#pragma once
#include "directory/state/program_state.h"

enum class ClosingOutcome { End, Stay };
// Closing step: asks while unsaved changes exist, with Ja, Nein, Abbrechen;
// Stay when the user went back to the window.
ClosingOutcome AskToSave(ProgramState& state);
// Before another file replaces the table: the closing question while unsaved
// changes exist. True when the table may go: nothing unsaved, saved with Ja,
// or Nein (the flag stays set until the table is replaced). False after
// Abbrechen or a failed save; the changes are kept.
bool MayReplaceTable(ProgramState& state);
// The window closes (the command table has taken the typing over): the
// closing question; mayLeave tells whether the program may end.
void AskToClose(ProgramState& state);
// Log-off or shut-down (the command table has taken the typing over): the
// closing question while unsaved changes exist. A question of our own that
// is open is settled by its answer (see SaveDirectory's PendingSave); a
// save whose message is open has nothing left to ask. mayLeave is true when
// the session may end (nothing unsaved, saved with Ja, or Nein), false
// after Abbrechen. Nein leaves the changes flagged, in case the session
// does not end after all.
void AnswerSessionEnd(ProgramState& state);
