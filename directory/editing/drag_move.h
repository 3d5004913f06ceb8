// A row dragged with the mouse and let go on another: the entry moves to
// that speed-dial number exactly as Ctrl+M moves it there.
#pragma once
#include "directory/state/program_state.h"

// Whether a drag may begin on row: an entry with a number, not pinned (the
// window asks before it shows the drag).
bool RowDraggable(const ProgramState& state, int row);
// The drop: the entries between move one place, pinned entries stay, a 110
// or 112 on the way only after the question. The moved entry is chosen and
// in view. A drop onto itself, onto a pinned entry or from an entry that
// cannot move does nothing. The undo step is the dispatch's.
void MoveDraggedEntry(ProgramState& state);
