// Rows the program selects itself (a move selects its target): no choice of
// the user's, so the loop records no selection event for them.
#pragma once
#include <windows.h>

// Sets the selection and focus mark of row (-1: of every row) to state,
// without a selection event.
void SelectListRowQuietly(HWND list, int row, UINT state);
// True while such a selection is being made.
bool ListSelectedByProgram();
