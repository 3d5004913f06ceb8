// Editing the entries: selection, moving, clearing, applying, undoing.
// Typing in the fields is directory/editing/field_typing.h.
// Only a current slot that a list row shows can be moved, cleared or applied
// to; a slot without a row would hold edits nobody sees and no save writes.
#pragma once
#include <string>
#include "directory/state/program_state.h"

// What moving needs: the chosen entry has a number and is not pinned.
bool EntryMovable(const ProgramState& state);
// Selection step: the selected row becomes the current slot; fields show it.
// With no row selected no entry is chosen: the fields are empty and take no
// typing, and every editing command is unavailable.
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
// The first selected row of the list, or kNoSlot.
int SelectedListRow();
