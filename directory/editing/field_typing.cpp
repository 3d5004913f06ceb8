// Typing in the fields, and taking it over into the chosen entry.
#include "directory/editing/field_typing.h"

#include <string>

#include "directory/commands/command_ids.h"
#include "directory/editing/change_step.h"
#include "directory/editing/editing.h"
#include "directory/state/dialogs.h"
#include "directory/state/entry_view.h"
#include "directory/state/window_ops.h"
#include "text/text.h"

namespace {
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
}  // namespace

bool FieldsFilled() { return !ReadFieldState().incomplete; }

bool FieldsTakeable() {
  const FieldState fields = ReadFieldState();
  return !fields.incomplete && !fields.separator;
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

bool LeaveForChosenRow(ProgramState& state) {
  // A click on the entry being typed leaves nothing: the typing stays. So
  // does the click that follows a refused selection, which is put back.
  if (SelectedListRow() == state.currentSlot && RefusesTakeOver(state)) return false;
  if (TakeOverTyping(state)) return true;
  SelectListRow(state.currentSlot);
  return false;
}
