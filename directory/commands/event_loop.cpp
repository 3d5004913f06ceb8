#include "directory/commands/event_loop.h"

#include "directory/changes/change_note.h"
#include "directory/commands/commands.h"
#include "directory/state/window_ops.h"

namespace {
bool ListEventSelects(const Event& event) {
  if (event.controlId != kEntryList) return false;
  if (event.eventType == kListClickEvent) return true;
  if (event.eventType != kListSelectEvent) return false;
  // Only a change that leaves a row selected; a left click that selects
  // nothing comes as its own event.
  for (int row = 0, rows = ListRowCount(); row < rows; ++row)
    if (IsRowSelected(row)) return true;
  return false;
}
}  // namespace

TurnOutcome RunTurn(ProgramState& state, const Event& event) {
  // Availability follows every message, so the buttons track each keystroke.
  RefreshAvailability(state);
  switch (event.kind) {
    case kCommandEvent:
      RunCommand(state, event.commandId);
      break;
    case kControlEvent:
      if (ListEventSelects(event)) RunCommand(state, kRowChosen);
      break;
    case kCloseEvent:
      state.mayLeave = false;
      RunCommand(state, kCloseRequest);
      if (state.mayLeave) return TurnOutcome::Quit;
      break;
    default:
      break;
  }
  ShowModifiedState(state);
  return TurnOutcome::Continue;
}

void RunUntilClosed(ProgramState& state, Event (*wait)()) {
  while (RunTurn(state, wait()) == TurnOutcome::Continue) {
  }
}

bool MaySessionEnd(ProgramState& state) {
  state.mayLeave = false;
  RunCommand(state, kSessionEnd);
  return state.mayLeave;
}
