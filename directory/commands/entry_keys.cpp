#include "directory/commands/entry_keys.h"

#include "directory/state/dialogs.h"
#include "directory/editing/editing.h"
#include "directory/editing/field_typing.h"
#include "directory/state/entry_view.h"
#include "directory/state/window_ops.h"
#include "text/text.h"

void StartEditing(ProgramState& state) {
  if (SlotHasRow(state.currentSlot)) FocusField(kNumberField);
}

void ReturnInList(ProgramState& state) {
  // Taken over as one change; typing that cannot be is named in a message.
  if (FieldsHoldTyping(state)) {
    TakeOverTyping(state);
    return;
  }
  StartEditing(state);
}

void ReturnInField(ProgramState& state) {
  if (!SlotHasRow(state.currentSlot)) return;
  const std::string number = GetFieldText(kNumberField);
  const std::string name = GetFieldText(kNameField);
  if (HoldsSeparator(number) || HoldsSeparator(name)) {
    // The box gives the keyboard back to the field that had it.
    ShowMessage(kWindowTitle, UntakenTypingMessage(state.table.slots[state.currentSlot].index, number, name),
                kMbIconWarning);
    return;
  }
  if (FieldsTakeable()) ApplyEntry(state);
}
