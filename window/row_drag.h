// Dragging a row of the entry list with the left mouse button to another
// row: a line shows where the entry will land, the list scrolls near its top
// and bottom edges, Esc or letting go outside the list cancels.
#pragma once
#include <windows.h>

struct ProgramState;

// The state whose entries may be dragged; null: none may.
void SetDragState(const ProgramState* state);
// The list began a drag on row (LVN_BEGINDRAG): follows the mouse until the
// button is let go. True when it was let go on a row: LastRowDrop then
// names both rows.
bool FollowRowDrag(HWND list, int row);
