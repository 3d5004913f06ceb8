/*
 * Moves an entry to another speed-dial slot by rotating number and name along a path: the moved
 * entry lands in the target, and each unpinned slot in between takes the entry of its neighbour
 * one place further on, so those entries shift one place towards the source. Pinned slots on the
 * way are skipped and keep their entries; index and pinned state stay with their slots.
 * MoveChosenEntryTo asks for the target, with MoveTargetRefusal as the dialog's check reached
 * through RefusalOf and a TargetQuestion. MoveEntryTo then gets the path from MovePath, asks
 * MayMove for every slot on it, rotates the entries and shows the rows that changed.
 */
#include "directory/editing/move_to.h"

#include <utility>

#include "directory/state/entry_view.h"
#include "directory/finding/navigation.h"
#include "directory/state/navigation_ops.h"
#include "directory/editing/number_check.h"
#include "text/text.h"

namespace {
// Spaces and tabs are dropped before parsing, so a typed "1 07" is read as 107.
std::string Blankless(const std::string& text) {
  std::string kept;
  for (char c : text)
    if (c != ' ' && c != '\t') kept += c;
  return kept;
}

// Carries the state and the source slot through the untyped context pointer that the speed-dial
// check hands back to RefusalOf.
struct TargetQuestion {
  const ProgramState* state;
  int from;
};

// The context points at the TargetQuestion on MoveChosenEntryTo's stack, which lives for the whole
// AskSpeedDialNumber call.
std::string RefusalOf(const void* context, const std::string& typed) {
  const auto& question = *static_cast<const TargetQuestion*>(context);
  return MoveTargetRefusal(*question.state, question.from, typed);
}
}  // namespace

std::vector<int> MovePath(const ProgramState& state, int from, int to) {
  if (from == to || !SlotHasRow(from) || !SlotHasRow(to)) return {};
  const DialEntry& moved = state.table.slots[from];
  if (IsPinned(moved) || moved.number.empty() || IsPinned(state.table.slots[to])) return {};
  // Example: from 5 to 2 gives step -1, and the loop visits 4, 3 and 2, stopping when slot reaches
  // 1 (to + step); with slot 3 pinned the path is {5, 4, 2}.
  const int step = to > from ? +1 : -1;
  std::vector<int> path = {from};
  for (int slot = from + step; slot != to + step; slot += step)
    if (!IsPinned(state.table.slots[slot])) path.push_back(slot);
  return path;
}

std::string MoveTargetRefusal(const ProgramState& state, int from, const std::string& typed) {
  // SpeedDialRefusal first makes sure the text names a row, so `to` is not -1 when the slot is
  // indexed below.
  std::string refusal = SpeedDialRefusal(state, typed);
  if (!refusal.empty()) return refusal;
  const int to = RowOfSpeedDial(state, ParseNumber(Blankless(typed)));
  const DialEntry& target = state.table.slots[to];
  if (to == from) return "Der Eintrag steht schon unter Kurzwahl " + target.index + ".";
  if (IsPinned(target))
    return "Kurzwahl " + target.index + " ist fest: Dorthin kann kein Eintrag verschoben werden.";
  return {};
}

int MoveEntryTo(ProgramState& state, int from, int to) {
  const std::vector<int> path = MovePath(state, from, to);
  // A refused move returns from, so the caller's current slot stays where it was.
  if (path.empty()) return from;
  // Each 110 or 112 on the way leaves its slot: asked about as one move would.
  for (int slot : path)
    if (!MayMove(state, slot, slot)) return from;
  // A copy of the table before the rotation, which ShowChangedRows gets next to the table after
  // it.
  const DialTable before = state.table;
  DialEntry& first = state.table.slots[path.front()];
  // Rotation: the first slot's number and name are held aside, each slot takes the next one's, and
  // the last gets the held pair. Path {2, 3, 5}: 2 gets 3's entry, 3 gets 5's, and 5 gets the
  // entry that stood in 2.
  std::string number = std::move(first.number);
  std::string name = std::move(first.name);
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    DialEntry& here = state.table.slots[path[i]];
    DialEntry& next = state.table.slots[path[i + 1]];
    here.number = std::move(next.number);
    here.name = std::move(next.name);
  }
  DialEntry& last = state.table.slots[path.back()];
  last.number = std::move(number);
  last.name = std::move(name);
  ShowChangedRows(before, state.table);
  return to;
}

void MoveChosenEntryTo(ProgramState& state) {
  const int from = state.currentSlot;
  // No move without a chosen slot that has a row.
  if (!SlotHasRow(from)) return;
  const TargetQuestion question = {&state, from};
  SpeedDialCheck check = {RefusalOf, &question};
  check.title = "Eintrag " + state.table.slots[from].index + " verschieben";
  check.prompt = "Nach Kurzwahl (100 bis 299):";
  const std::string typed = AskSpeedDialNumber(check);
  // An empty answer ends without a move.
  if (typed.empty()) return;
  // The typed text is read the same way the refusal check read it, so this is the row it accepted.
  const int to = RowOfSpeedDial(state, ParseNumber(Blankless(typed)));
  // The chosen slot follows the moved entry, or stays on from when the move was refused or
  // declined.
  state.currentSlot = MoveEntryTo(state, from, to);
  ShowChosenEntry(state);
}
