// Which rows of the list are chosen: one after a plain click, several after
// Shift or Ctrl with a click or a key, or Ctrl+A.
#pragma once
#include <vector>

// The slots of the rows selected, in order.
std::vector<int> ChosenSlots();
// More than one: no single entry is the fields' or the moves'.
bool SeveralChosen();
