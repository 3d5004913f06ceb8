#include "directory/commands/commands.h"

#include "directory/commands/about.h"
#include "directory/changes/change_list.h"
#include "directory/editing/change_step.h"
#include "directory/contacts/contact_import.h"
#include "directory/editing/editing.h"
#include "directory/editing/field_typing.h"
#include "directory/commands/entry_keys.h"
#include "directory/state/entry_view.h"
#include "directory/finding/finding.h"
#include "directory/commands/key_overview.h"
#include "directory/output/listing.h"
#include "directory/editing/move_to.h"
#include "directory/finding/navigation.h"
#include "directory/editing/number_check.h"
#include "directory/storage/opening.h"
#include "directory/output/printing.h"
#include "directory/storage/closing.h"
#include "directory/storage/saving.h"
#include "directory/output/spreadsheet_export.h"
#include "directory/editing/undo.h"
#include "directory/state/window_ops.h"

namespace {
// What happens to typing in the fields that is not yet the entry's.
enum class Typing : unsigned char {
  Stays,     // the command works on the fields or leaves them alone
  TakeOver,  // taken over first, as Return would; the command stops when it cannot be
  UndoFirst, // Ctrl+Z: typing that cannot be taken over is what it undoes
  // A row chosen in the list, which has already moved: the typing on the
  // entry it leaves is taken over, or the selection goes back to it.
  LeaveEntry,
};
// What the command needs beyond the dispatch's own columns.
enum class Needs : unsigned char {
  Nothing,
  MovableEntry,    // a number, not pinned
  FilledFields,    // clearing: both fields hold text
  TakeableFields,  // applying: both fields filled, no ';'
  UnsavedChanges,
  UndoStep,        // a change, or typing, to take back
  RedoStep,
};
// What the command does to the table.
enum class Effect : unsigned char {
  None,     // reads it, or replaces it by loading another file
  Change,   // one undo step, and the modified flag follows the table
  History,  // steps through the undo history itself
};

struct CommandRow {
  int id;
  Typing typing;
  bool needsEntry;  // acts on the chosen entry only
  Needs needs;
  Effect effect;
  void (*run)(ProgramState&);
};

void MoveCurrent(ProgramState& state, int direction) {
  state.currentSlot = MoveEntry(state, state.currentSlot, direction);
}
void MoveUp(ProgramState& state) { MoveCurrent(state, -1); }
void MoveDown(ProgramState& state) { MoveCurrent(state, +1); }
void Save(ProgramState& state) {
  state.modified = SaveDirectory(state);
  if (!state.modified) MarkSaved(state);
}
void Quit(ProgramState&) { RequestClose(); }
void Undo(ProgramState& state) { UndoLastChange(state); }
void Redo(ProgramState& state) { RedoLastChange(state); }

using enum Typing;
using enum Needs;
using enum Effect;

constexpr CommandRow kCommandTable[] = {
    {kCmdMoveUp, Stays, true, MovableEntry, Change, MoveUp},
    {kCmdMoveDown, Stays, true, MovableEntry, Change, MoveDown},
    {kCmdClear, Stays, true, FilledFields, Change, ClearEntry},
    {kCmdApply, Stays, true, TakeableFields, Change, ApplyEntry},
    {kCmdListing, TakeOver, false, Nothing, None, PrintListing},
    {kCmdSave, TakeOver, false, UnsavedChanges, None, Save},
    {kKeyUp, Stays, true, MovableEntry, Change, MoveUp},
    {kKeyDown, Stays, true, MovableEntry, Change, MoveDown},
    {kKeyDelete, Stays, true, FilledFields, Change, ClearEntry},
    {kKeyReturn, Stays, true, TakeableFields, Change, ApplyEntry},
    {kKeyPrint, TakeOver, false, Nothing, None, PrintListing},
    // The key saves whenever it is pressed, also to write a file again.
    {kKeySave, TakeOver, false, Nothing, None, Save},
    {kKeyUndo, UndoFirst, false, UndoStep, History, Undo},
    // Typing is a change of its own: taken over, it leaves nothing to redo.
    {kKeyRedo, TakeOver, false, RedoStep, History, Redo},
    {kKeyRevert, Stays, false, Nothing, None, RevertTyping},
    {kKeyOpen, TakeOver, false, Nothing, None, OpenAnotherFile},
    {kDroppedFile, TakeOver, false, Nothing, None, OpenDroppedFile},
    {kKeyFind, Stays, false, Nothing, None, OpenFind},
    {kKeyFindNext, TakeOver, false, Nothing, None, FindNext},
    {kKeyHelp, Stays, false, Nothing, None, ShowKeyOverview},
    {kKeyPrintOnPaper, TakeOver, false, Nothing, None, PrintDirectory},
    {kKeyExport, TakeOver, false, Nothing, None, ExportDirectory},
    {kKeyImport, TakeOver, false, Nothing, Change, ImportContacts},
    {kKeyGoTo, TakeOver, false, Nothing, None, GoToSpeedDial},
    {kKeyNextFree, TakeOver, false, Nothing, None, ChooseNextFree},
    {kKeyCheckNumbers, TakeOver, false, Nothing, None, CheckNumbers},
    {kKeyMoveTo, TakeOver, true, MovableEntry, Change, MoveChosenEntryTo},
    // The close request is the loop's: it asks whether to save.
    {kKeyQuit, Stays, false, Nothing, None, Quit},
    {kCmdAbout, Stays, false, Nothing, None, ShowAbout},
    {kTypedInList, TakeOver, false, Nothing, None, ChooseTypedEntry},
    {kKeyEditEntry, Stays, true, Nothing, None, StartEditing},
    // Enter: where it is pressed decides (directory/commands/entry_keys.h).
    {kReturnInList, Stays, true, Nothing, None, ReturnInList},
    {kReturnInField, Stays, true, Nothing, Change, ReturnInField},
    {kShowChanges, TakeOver, false, Nothing, None, ShowChanges},
    {kRowChosen, LeaveEntry, false, Nothing, None, SelectCurrentSlot},
    // Closing and the end of the session ask whether to save what the
    // fields hold as well; their answer is left in mayLeave.
    {kCloseRequest, TakeOver, false, Nothing, None, AskToClose},
    {kSessionEnd, TakeOver, false, Nothing, None, AnswerSessionEnd},
};

const CommandRow* RowOf(int commandId) {
  for (const CommandRow& row : kCommandTable)
    if (row.id == commandId) return &row;
  return nullptr;
}

bool NeedsMet(const ProgramState& state, Needs needs) {
  switch (needs) {
    case Nothing: return true;
    case MovableEntry: return EntryMovable(state);
    case FilledFields: return FieldsFilled();
    case TakeableFields: return FieldsTakeable();
    // Typing not yet taken over is a change as well: it is saved with the rest.
    case UnsavedChanges: return state.modified || FieldsHoldTyping(state);
    case UndoStep: return CanUndo(state) || FieldsHoldTyping(state);
    case RedoStep: return CanRedo(state);
  }
  return false;
}

bool Available(const ProgramState& state, const CommandRow& row) {
  return (!row.needsEntry || SlotHasRow(state.currentSlot)) && NeedsMet(state, row.needs);
}

bool TypingSettled(ProgramState& state, Typing typing) {
  switch (typing) {
    case Stays: return true;
    case TakeOver: return TakeOverTyping(state);
    // Reverting typing that cannot be taken over is the whole undo.
    case UndoFirst: return !RevertUntakeableTyping(state) && TakeOverTyping(state);
    case LeaveEntry: return LeaveForChosenRow(state);
  }
  return false;
}

constexpr int kButtons[] = {kCmdMoveUp, kCmdMoveDown, kCmdClear, kCmdApply, kCmdListing, kCmdSave};
}  // namespace

bool CommandAvailable(const ProgramState& state, int commandId) {
  const CommandRow* row = RowOf(commandId);
  return row && Available(state, *row);
}

void RefreshAvailability(ProgramState& state) {
  for (int button : kButtons) EnableButton(button, CommandAvailable(state, button));
}

void RunCommand(ProgramState& state, int commandId) {
  const CommandRow* row = RowOf(commandId);
  if (!row || !Available(state, *row)) return;
  if (!TypingSettled(state, row->typing)) return;
  // Taking the typing over may have changed what the command finds.
  if (row->typing != Stays && !Available(state, *row)) return;
  if (row->effect == Change)
    ChangeAsOneStep(state, row->id, row->run);
  else
    row->run(state);
  // The buttons show at once what the command left available.
  RefreshAvailability(state);
}
