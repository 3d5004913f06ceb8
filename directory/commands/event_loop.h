// Events that the window hands to the loop, and the loop's turn: the
// availability refresh for every event, then the event's own handling.
#pragma once
#include "directory/state/program_state.h"

enum EventKind : int {
  kCloseEvent = 16,  // the number of the close request message
  kControlEvent = 13100,
  kCommandEvent = 13101,
};

// Event types of the entry list that the loop uses: a left click (also one
// that leaves no row selected), and any other change of the selection that
// leaves a row selected (keys, a typed letter, a right click).
constexpr int kListClickEvent = 0;
constexpr int kListSelectEvent = 1;

struct Event {
  int kind = 0;  // an EventKind, or the number of any other message taken
  int controlId = 0;
  int eventType = 0;
  int commandId = 0;
};

enum class TurnOutcome { Continue, Quit };

TurnOutcome RunTurn(ProgramState& state, const Event& event);
// Takes one event after the other from wait until a close request is
// settled: the closing question (typing taken over first, as the command
// table does for every command) answered so that the program may end. The
// loop goes on when the user goes back or typing cannot be taken over.
void RunUntilClosed(ProgramState& state, Event (*wait)());
// Log-off or shut-down: the closing question through the command table, the
// typing taken over first. True when the session may end (nothing unsaved,
// saved with Ja, or Nein); false after Abbrechen, or while typing cannot be
// taken over (the user is told). See AnswerSessionEnd.
bool MaySessionEnd(ProgramState& state);
