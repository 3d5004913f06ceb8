// Editing the entries. Every change goes to the table slot and to the list
// row of the same number together, so that row r keeps showing slot r.
#include "directory/editing.h"

#include <optional>
#include <string>
#include <utility>

#include "directory/change_note.h"
#include "directory/change_step.h"
#include "directory/choice.h"
#include "directory/command_ids.h"
#include "directory/dialogs.h"
#include "directory/entry_view.h"
#include "directory/number_check.h"
#include "directory/undo.h"
#include "directory/window_ops.h"
#include "text/text.h"

namespace {
// Pinned entries as seen by the availability of moving.
constexpr int kMoveBlockedAbove = 999;

struct FieldState {
  bool incomplete;  // a field is empty
  bool separator;   // a field holds a ';'
};

FieldState ReadFieldState() {
  const std::string number = GetFieldText(kNumberField);
  if (number.empty()) return {true, false};
  const std::string name = GetFieldText(kNameField);
  return {name.empty(), HoldsSeparator(number) || HoldsSeparator(name)};
}

// Return has nothing to take over with an empty field, a ';' or no row.
bool ApplyBlocked(const ProgramState& state, const FieldState& fields) {
  return fields.incomplete || fields.separator || !SlotHasRow(state.currentSlot);
}

// The slot a move from s in direction d lands in, or s when it is refused:
// the target must be a row, and a single step over a pinned entry must not
// land on another pinned entry or leave the list.
int MoveTarget(const ProgramState& state, int s, int d) {
  int t = s + d;
  if (!SlotHasRow(t)) return s;
  if (!IsPinned(state.table.slots[t])) return t;
  t += d;
  if (!SlotHasRow(t) || IsPinned(state.table.slots[t])) return s;
  return t;
}
}  // namespace

bool EntryMovable(const ProgramState& state) {
  if (!SlotHasRow(state.currentSlot)) return false;
  const DialEntry& entry = state.table.slots[state.currentSlot];
  return !entry.number.empty() && IndexValue(entry) <= kMoveBlockedAbove;
}

bool FieldsFilled() { return !ReadFieldState().incomplete; }

bool FieldsTakeable() {
  const FieldState fields = ReadFieldState();
  return !fields.incomplete && !fields.separator;
}

namespace {
// The first selected row of the list, or kNoSlot.
int SelectedRow() {
  const int rows = ListRowCount();
  int r = 0;
  while (r < rows && !IsRowSelected(r)) ++r;
  return r < rows ? r : kNoSlot;
}
}  // namespace

void SelectCurrentSlot(ProgramState& state) {
  // Of several chosen entries none is the one the fields and moves act on.
  state.currentSlot = SeveralChosen() ? kNoSlot : SelectedRow();
  ShowEntryFields(state, state.currentSlot);
}

int MoveEntry(ProgramState& state, int slot, int direction) {
  if (direction != -1 && direction != +1) return slot;
  if (!SlotHasRow(slot)) return slot;
  DialEntry& from = state.table.slots[slot];
  if (IsPinned(from) || from.number.empty()) return slot;
  int target = MoveTarget(state, slot, direction);
  if (target == slot || !MayMove(state, slot, target)) return slot;
  DialEntry& to = state.table.slots[target];
  std::swap(from.number, to.number);
  std::swap(from.name, to.name);
  ShowMovedEntry(state, slot, target);
  return target;
}

void ClearEntry(ProgramState& state) {
  int c = state.currentSlot;
  if (!SlotHasRow(c) || !MayClear(state, c)) return;
  DialEntry& entry = state.table.slots[c];
  entry.number.clear();
  entry.name.clear();
  ShowEntryCells(state, c);
  SetFieldText(kNumberField, "");
  SetFieldText(kNameField, "");
}

void ApplyEntry(ProgramState& state) {
  int c = state.currentSlot;
  if (!SlotHasRow(c)) return;
  std::string number = GetFieldText(kNumberField);
  std::string name = GetFieldText(kNameField);
  if (HoldsSeparator(number) || HoldsSeparator(name)) return;
  DialEntry& entry = state.table.slots[c];
  // Taken over, the typing is the entry's: Ctrl+Z now undoes the change.
  ForgetFieldUndo();
  if (SameText(entry.number, number) && SameText(entry.name, name)) return;
  if (!MayApplyNumber(state, c, number)) return;
  entry.number = number;
  entry.name = name;
  ShowEntryCells(state, c);
}

std::string UntakenTypingMessage(const std::string& index, const std::string& number,
                                 const std::string& name) {
  std::string missing;
  if (number.empty() && name.empty())
    missing = "Rufnummer und Name fehlen.";
  else if (number.empty())
    missing = "Die Rufnummer fehlt.";
  else if (name.empty())
    missing = "Der Name fehlt.";
  else
    missing = "Ein \";\" oder ein Zeichen, das die Kurzwahldatei nicht aufnehmen kann, steht in " +
              std::string(HoldsSeparator(number) ? "der Rufnummer." : "dem Namen.");
  return "Die Eingabe f\xFCr Eintrag " + index + " kann nicht \xFC" "bernommen werden: " + missing +
         "\n\nBitte erg\xE4nzen oder korrigieren Sie die Eingabe, oder stellen Sie mit Esc den "
         "gespeicherten Eintrag wieder her. Leeren l\xE4sst sich ein Eintrag mit Entf in der Liste.";
}

namespace {
// The field that keeps typing from being taken over.
int FaultyField(const std::string& number, const std::string& name) {
  if (number.empty()) return kNumberField;
  if (name.empty()) return kNameField;
  return HoldsSeparator(number) ? kNumberField : kNameField;
}

bool HasTyping(const ProgramState& state, const std::string& number, const std::string& name) {
  if (!SlotHasRow(state.currentSlot)) return false;
  const DialEntry& entry = state.table.slots[state.currentSlot];
  return !SameText(entry.number, number) || !SameText(entry.name, name);
}
}  // namespace

bool FieldsHoldTyping(const ProgramState& state) {
  return HasTyping(state, GetFieldText(kNumberField), GetFieldText(kNameField));
}

bool TakeOverTyping(ProgramState& state) {
  const std::string number = GetFieldText(kNumberField);
  const std::string name = GetFieldText(kNameField);
  if (!HasTyping(state, number, name)) return true;
  if (!ApplyBlocked(state, ReadFieldState())) {
    ChangeAsOneStep(state, kKeyReturn, ApplyEntry);
    // Nein to a question about the number leaves the typing in the fields:
    // the command that would leave it does not go on.
    return !HasTyping(state, number, name);
  }
  const std::string& index = state.table.slots[state.currentSlot].index;
  ShowMessage(kWindowTitle, UntakenTypingMessage(index, number, name), kMbIconWarning);
  FocusField(FaultyField(number, name));
  return false;
}

void RevertTyping(ProgramState& state) {
  if (SlotHasRow(state.currentSlot)) ShowEntryFields(state, state.currentSlot);
}

namespace {
bool RefusesTakeOver(const ProgramState& state) {
  return HasTyping(state, GetFieldText(kNumberField), GetFieldText(kNameField)) &&
         ApplyBlocked(state, ReadFieldState());
}
}  // namespace

bool RevertUntakeableTyping(ProgramState& state) {
  if (!RefusesTakeOver(state)) return false;
  RevertTyping(state);
  return true;
}

namespace {
bool ShowRestored(ProgramState& state, int commandId, const std::optional<DialTable>& replaced) {
  if (!replaced) return false;
  ShowChangedRows(*replaced, state.table);
  // A chain of moves may have carried the entry out of view.
  ShowChosenEntry(state);
  NoteChange(state, commandId, *replaced);
  return true;
}
}  // namespace

bool UndoLastChange(ProgramState& state) {
  return ShowRestored(state, kKeyUndo, RestoreUndoStep(state));
}

bool RedoLastChange(ProgramState& state) {
  return ShowRestored(state, kKeyRedo, RestoreRedoStep(state));
}

bool LeaveForChosenRow(ProgramState& state) {
  // A click on the entry being typed leaves nothing: the typing stays. So
  // does the click that follows a refused selection, which is put back.
  if (!SeveralChosen() && SelectedRow() == state.currentSlot && RefusesTakeOver(state)) return false;
  if (TakeOverTyping(state)) return true;
  SelectListRow(state.currentSlot);
  return false;
}
