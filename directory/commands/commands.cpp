#include "directory/commands/commands.h"

#include "directory/changes/change_list.h"
#include "directory/commands/about.h"
#include "directory/commands/entry_keys.h"
#include "directory/commands/key_overview.h"
#include "directory/contacts/contact_import.h"
#include "directory/editing/change_step.h"
#include "directory/editing/choice.h"
#include "directory/editing/clipboard.h"
#include "directory/editing/drag_move.h"
#include "directory/editing/editing.h"
#include "directory/editing/field_typing.h"
#include "directory/commands/key_table.h"
#include "directory/contacts/import_ways.h"
#include "directory/editing/move_to.h"
#include "directory/editing/number_check.h"
#include "directory/storage/save_needed.h"
#include "directory/output/printing.h"
#include "directory/editing/undo.h"
#include "directory/finding/finding.h"
#include "directory/finding/navigation.h"
#include "directory/output/listing.h"
#include "directory/output/spreadsheet_export.h"
#include "directory/storage/open_recent.h"
#include "directory/state/entry_view.h"
#include "directory/state/window_ops.h"
#include "directory/storage/closing.h"
#include "directory/storage/opening.h"
#include "directory/storage/saving.h"

namespace {
// What happens to typing in the fields that is not yet the entry's.
enum class Typing : unsigned char {
  Stays,     // the command works on the fields or leaves them alone
  TakeOver,  // taken over first, as Return would; the command stops when it cannot be
  // Enter in the list: typing is taken over, and that is all it does; the
  // command runs only where there is none.
  TakeOverInstead,
  // Ctrl+Z: the field's own typing, then typing that cannot be taken over,
  // is what it undoes.
  UndoFirst,
  // A row chosen in the list, which has already moved: the typing on the
  // entry it leaves is taken over, or the selection goes back to it.
  LeaveEntry,
};
// What the command needs beyond the dispatch's own columns.
enum class Needs : unsigned char {
  Nothing,
  MovableEntry,    // a number, not pinned
  TakeableTyping,  // applying: typing on the entry, both fields filled, no ';'
  FieldTyping,     // reverting: typing on the entry
  SomethingToWrite,  // a save would change the file, or typing to save
  UndoStep,        // a change, or typing, to take back
  RedoStep,
  SearchMade,      // a text to search for again
  MenuOnChosenRow, // the row menu was asked for on the chosen entry's row
  ClearableChoice,  // the chosen entry, or several chosen with one not empty
  ChosenRows,       // one row or more chosen in the list
  TextToPaste,      // text on the clipboard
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
  // The file was put on the recent list when it was opened; a save writes
  // no settings, so a save killed half-way leaves nothing of them behind.
  if (!state.modified) MarkSaved(state);
}
void Quit(ProgramState&) { RequestClose(); }
template <int kPosition>
void OpenRecent(ProgramState& state) {
  OpenRecentFile(state, kPosition);
}
void Undo(ProgramState& state) { UndoLastChange(state); }
void Redo(ProgramState& state) { RedoLastChange(state); }
void RowMenu(ProgramState&) { OpenRowMenu(); }

using enum Typing;
using enum Needs;
using enum Effect;

// One row per command, whichever way it comes in: key, button, menu item or
// row menu item all get the one answer of CommandAvailable.
constexpr CommandRow kCommandTable[] = {
    {kKeyUp, Stays, true, MovableEntry, Change, MoveUp},
    {kKeyDown, Stays, true, MovableEntry, Change, MoveDown},
    {kKeyDelete, Stays, false, ClearableChoice, Change, ClearChosenEntries},
    {kKeyReturn, Stays, true, TakeableTyping, Change, ApplyEntry},
    {kKeyPrint, TakeOver, false, Nothing, None, PrintListing},
    {kKeySave, TakeOver, false, SomethingToWrite, None, Save},
    {kKeyUndo, UndoFirst, false, UndoStep, History, Undo},
    // Typing is a change of its own: taken over, it leaves nothing to redo.
    {kKeyRedo, TakeOver, false, RedoStep, History, Redo},
    {kKeyRevert, Stays, false, FieldTyping, None, RevertTyping},
    {kKeyOpen, TakeOver, false, Nothing, None, OpenAnotherFile},
    {kDroppedFile, TakeOver, false, Nothing, None, OpenDroppedFile},
    {kDroppedContacts, TakeOver, false, Nothing, Change, ImportDroppedContacts},
    {kKeyFind, Stays, false, Nothing, None, OpenFind},
    {kKeyFindNext, TakeOver, false, SearchMade, None, FindNext},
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
    // In the list it takes typing over, or without typing starts editing as F2.
    {kReturnInList, TakeOverInstead, true, Nothing, None, StartEditing},
    {kReturnInField, Stays, true, Nothing, Change, ReturnInField},
    // Asked for with the row's choice still to settle: the loop takes that
    // first, and a choice refused (the warning about the typing) opens none.
    {kRowMenu, Stays, false, MenuOnChosenRow, None, RowMenu},
    {kShowChanges, TakeOver, false, Nothing, None, ShowChanges},
    {kRowChosen, LeaveEntry, false, Nothing, None, SelectCurrentSlot},
    // Closing and the end of the session ask whether to save what the
    // fields hold as well; their answer is left in mayLeave.
    {kCloseRequest, TakeOver, false, Nothing, None, AskToClose},
    {kSessionEnd, TakeOver, false, Nothing, None, AnswerSessionEnd},
    {kKeyChooseAll, TakeOver, false, Nothing, None, ChooseAllEntries},
    {kKeyCopy, TakeOver, false, ChosenRows, None, CopyChosenEntries},
    {kKeyPaste, TakeOver, false, TextToPaste, Change, PasteFromClipboard},
    {kRowDropped, TakeOver, false, Nothing, Change, MoveDraggedEntry},
    {kRecentFile1, TakeOver, false, Nothing, None, OpenRecent<0>},
    {kRecentFile1 + 1, TakeOver, false, Nothing, None, OpenRecent<1>},
    {kRecentFile1 + 2, TakeOver, false, Nothing, None, OpenRecent<2>},
    {kRecentFile4, TakeOver, false, Nothing, None, OpenRecent<3>},
};

const CommandRow* CommandRowOf(int commandId) {
  for (const CommandRow& row : kCommandTable)
    if (row.id == commandId) return &row;
  return nullptr;
}

bool NeedsMet(const ProgramState& state, Needs needs) {
  switch (needs) {
    case Nothing: return true;
    case MovableEntry: return EntryMovable(state);
    case TakeableTyping: return FieldsHoldTyping(state) && FieldsTakeable();
    case FieldTyping: return FieldsHoldTyping(state);
    // Typing not yet taken over is a change as well: it is saved with the rest.
    case SomethingToWrite: return SaveWouldWrite(state) || FieldsHoldTyping(state);
    case UndoStep: return CanUndo(state) || FieldsHoldTyping(state) || FieldCanUndoTyping();
    case RedoStep: return CanRedo(state);
    case ClearableChoice: return ChoiceClearable(state);
    case ChosenRows: return !ChosenSlots().empty();
    case TextToPaste: return ClipboardHoldsText();
    case SearchMade: return !FindDialogText().empty();
    case MenuOnChosenRow: return RowMenuRow() == (SlotHasRow(state.currentSlot) ? state.currentSlot : kNoListRow);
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
    case TakeOverInstead:
      if (!FieldsHoldTyping(state)) return true;
      TakeOverTyping(state);
      return false;
    case UndoFirst:
      // As in any edit control; then reverting typing that cannot be taken
      // over is the whole undo.
      if (FieldCanUndoTyping()) {
        UndoFieldTyping();
        return false;
      }
      return !RevertUntakeableTyping(state) && TakeOverTyping(state);
    case LeaveEntry: return LeaveForChosenRow(state);
  }
  return false;
}
}  // namespace

bool CommandAvailable(const ProgramState& state, int commandId) {
  const CommandRow* row = CommandRowOf(commandId);
  return row && Available(state, *row);
}

void RefreshAvailability(ProgramState& state) {
  for (const KeyRow& row : KeyRows())
    if (row.buttonWords) EnableButton(row.commandId, CommandAvailable(state, row.commandId));
}

void RunCommand(ProgramState& state, int commandId) {
  const CommandRow* row = CommandRowOf(commandId);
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
