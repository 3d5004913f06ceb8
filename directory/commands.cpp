/*
 * Dispatches commands through a fixed table, where each row pairs a command id with a guard and a
 * handler that takes the program state. RunCommand runs the first row with the id when its guard
 * holds, and does nothing for an unknown id. Saving, undoing and printing first take over the
 * fields' pending typing and stop when that fails.
 */
#include "directory/commands.h"

#include "directory/contact_import.h"
#include "directory/editing.h"
#include "directory/entry_keys.h"
#include "directory/finding.h"
#include "directory/key_overview.h"
#include "directory/listing.h"
#include "directory/navigation.h"
#include "directory/number_check.h"
#include "directory/opening.h"
#include "directory/saving.h"
#include "directory/spreadsheet_export.h"
#include "directory/undo.h"

namespace {
// None always passes; each other guard needs one state flag to be clear: moveBlocked,
// editIncomplete or applyBlocked.
enum class Guard { None, MoveAvailable, EditAvailable, ApplyAvailable };

struct CommandRow {
  int id;
  Guard guard;
  void (*run)(ProgramState&);
};

void MoveCurrent(ProgramState& state, int direction) {
  // MoveEntry returns the slot the entry ends in. Getting the same slot back means it did not
  // move, so the modified flag and the current slot stay as they were.
  int moved = MoveEntry(state, state.currentSlot, direction);
  if (moved == state.currentSlot) return;
  state.modified = true;
  state.currentSlot = moved;
}

void MoveUp(ProgramState& state) { MoveCurrent(state, -1); }
void MoveDown(ProgramState& state) { MoveCurrent(state, +1); }
void Save(ProgramState& state) {
  if (!TakeOverTyping(state)) return;
  // SaveDirectory's answer becomes the modified flag, so only a false answer marks the directory
  // saved.
  state.modified = SaveDirectory(state);
  if (!state.modified) MarkSaved(state);
}
// Typing not yet taken over is the last change, and the first one undone.
// Typing that cannot be taken over is undone as a whole.
void Undo(ProgramState& state) {
  // Either a revert or a failed takeover ends the command, so the table's history is stepped back
  // only once the fields hold nothing pending.
  if (RevertUntakeableTyping(state) || !TakeOverTyping(state)) return;
  UndoLastChange(state);
}
void Print(ProgramState& state) {
  if (TakeOverTyping(state)) PrintListing(state);
}

// Toolbar buttons deliver no command while disabled, so only the shortcuts
// carry a guard.
constexpr CommandRow kCommandTable[] = {
    {kCmdMoveUp, Guard::None, MoveUp},
    {kCmdMoveDown, Guard::None, MoveDown},
    {kCmdClear, Guard::None, ClearEntry},
    {kCmdApply, Guard::None, ApplyEntry},
    {kCmdListing, Guard::None, Print},
    {kCmdSave, Guard::None, Save},
    {kKeyUp, Guard::MoveAvailable, MoveUp},
    {kKeyDown, Guard::MoveAvailable, MoveDown},
    {kKeyDelete, Guard::EditAvailable, ClearEntry},
    {kKeyReturn, Guard::ApplyAvailable, ApplyEntry},
    {kKeyPrint, Guard::None, Print},
    {kKeySave, Guard::None, Save},
    {kKeyUndo, Guard::None, Undo},
    {kKeyRevert, Guard::None, RevertTyping},
    {kKeyOpen, Guard::None, OpenAnotherFile},
    {kDroppedFile, Guard::None, OpenDroppedFile},
    {kKeyFind, Guard::None, OpenFind},
    {kKeyFindNext, Guard::None, FindNext},
    {kKeyHelp, Guard::None, ShowKeyOverview},
    {kKeyExport, Guard::None, ExportDirectory},
    {kKeyImport, Guard::None, ImportContacts},
    {kKeyGoTo, Guard::None, GoToSpeedDial},
    {kKeyNextFree, Guard::None, ChooseNextFree},
    {kKeyCheckNumbers, Guard::None, CheckNumbers},
    {kTypedInList, Guard::None, ChooseTypedEntry},
    {kKeyEditEntry, Guard::None, StartEditing},
    {kReturnInList, Guard::None, ReturnInList},
    {kReturnInField, Guard::None, ReturnInField},
};

bool GuardHolds(const ProgramState& state, Guard guard) {
  switch (guard) {
    case Guard::MoveAvailable: return !state.moveBlocked;
    case Guard::EditAvailable: return !state.editIncomplete;
    case Guard::ApplyAvailable: return !state.applyBlocked;
    case Guard::None: return true;
  }
  // Reached only for a value outside the enum, which then blocks the command.
  return false;
}
}  // namespace

void RunCommand(ProgramState& state, int commandId) {
  for (const CommandRow& row : kCommandTable)
    if (row.id == commandId) {
      // A failing guard still returns, so no later row with the same id is tried.
      if (GuardHolds(state, row.guard)) row.run(state);
      return;
    }
}
