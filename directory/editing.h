// Editing the entries: selection, availability, moving, clearing, applying,
// undoing.
// Only a current slot that a list row shows can be moved, cleared or applied
// to; a slot without a row would hold edits nobody sees and no save writes.
#pragma once
#include <string>
#include "directory/program_state.h"

// What the editing commands need, read from the state and the fields (the
// command table adds that an entry must be chosen). Moving: the chosen
// entry has a number and is not pinned. Clearing: neither field is empty.
// Applying: neither is empty and neither holds a ';'.
bool EntryMovable(const ProgramState& state);
bool FieldsFilled();
bool FieldsTakeable();
// The fields hold typing that is not yet the chosen entry's.
bool FieldsHoldTyping(const ProgramState& state);
// Selection step: the selected row becomes the current slot; fields show it.
// With no row selected, or several, no single entry is chosen: the fields
// are empty and take no typing, and the commands for one entry are
// unavailable.
void SelectCurrentSlot(ProgramState& state);
// Moves number and name one position (direction -1 or +1), stepping over a
// pinned entry; returns the slot they now stand in, or slot when refused.
// Refused: a pinned or numberless entry, a target that is no row, a step over
// a pinned entry onto another pinned entry or out of the list.
int MoveEntry(ProgramState& state, int slot, int direction);
void ClearEntry(ProgramState& state);
// Copies both fields into the current slot when either differs; never a ';'.
void ApplyEntry(ProgramState& state);
// Ctrl+Z: the table as it was before the last change, with its rows, the
// current slot, its selection and the fields showing its entry; the
// modified flag says whether the file on disk differs. False when there is
// nothing to undo.
bool UndoLastChange(ProgramState& state);
// Ctrl+Y: the change undone last made again, in the same way.
bool RedoLastChange(ProgramState& state);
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
