// Typing in the fields: what it allows, taking it over into the chosen
// entry before anything leaves that entry or reads the table, and putting
// it back. Only the command table's dispatch takes typing over.
#pragma once
#include <string>
#include "directory/state/program_state.h"

// What clearing and applying need of the fields (the command table adds
// that an entry must be chosen). Clearing: neither field is empty.
// Applying: neither is empty and neither holds a ';'.
bool FieldsFilled();
bool FieldsTakeable();
// The fields hold typing that is not yet the chosen entry's.
bool FieldsHoldTyping(const ProgramState& state);
// Typed changes are taken over, as Return would, before anything leaves the
// entry or reads the table, so none is lost. Typing that cannot be taken
// over (a field empty, a ';') is not dropped either: a message names the
// entry and what is missing, the field gets the keyboard, and false tells
// the caller not to go on; so does Nein to a question about the number.
bool TakeOverTyping(ProgramState& state);
// The message for typing on the entry with index that cannot be taken over.
std::string UntakenTypingMessage(const std::string& index, const std::string& number,
                                 const std::string& name);
// Esc: the fields show the chosen entry as stored again.
void RevertTyping(ProgramState& state);
// Typing that could not be taken over is reverted, as the last change that
// Ctrl+Z undoes; false when there was none.
bool RevertUntakeableTyping(ProgramState& state);
// A row was chosen in the list: the typing on the entry it leaves is taken
// over first. False when it cannot be (the selection goes back to that
// entry) or when the click was on the entry being typed.
bool LeaveForChosenRow(ProgramState& state);
