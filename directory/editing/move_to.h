// Moving an entry to another speed-dial number in one step (Ctrl+M, the
// menus): the entries between move one place towards where it came from,
// as if it had been moved there with the arrows one place at a time.
#pragma once
#include <string>
#include <vector>
#include "directory/state/program_state.h"

// The slots whose entries change when the entry in from goes to to, from
// first and to last: every row between that is not pinned. Empty when the
// move is refused: from or to without a row, from pinned or without a
// number, to pinned, or both the same.
std::vector<int> MovePath(const ProgramState& state, int from, int to);
// What is wrong with a text typed as the target for the entry in from;
// empty when it names an entry the move may go to.
std::string MoveTargetRefusal(const ProgramState& state, int from, const std::string& typed);
// Moves the entry in from to to: a 110 or 112 on the way is moved only
// after the question a move asks. The rows show the result. Returns the
// slot the entry stands in, from when refused or declined. The undo step
// is the dispatch's.
int MoveEntryTo(ProgramState& state, int from, int to);
// Asks for the speed-dial number and moves the chosen entry there; the
// moved entry stays chosen, in view.
void MoveChosenEntryTo(ProgramState& state);
