/*
 * Turns the difference between two tables into a short status-bar line for a command, and sets the
 * modified mark. DescribeChange lists the differing slots with ListChanges and returns nothing
 * when none differ. Otherwise Described picks the wording: a count of taken contacts for an
 * import, one named move, one slot's change, or a count of several. Undo and redo then get a
 * prefix. NoteChange supplies the current table and chosen slot, while ShowModifiedState reads
 * only state.modified.
 */
#include "directory/changes/change_note.h"

#include <cstdlib>
#include "directory/changes/change_list.h"
#include "directory/commands/command_ids.h"
#include "directory/state/window_ops.h"

namespace {
constexpr char kModifiedMark[] = "Ge\xE4ndert";

std::string Code(const DialTable& table, int slot) { return table.slots[slot].index; }

std::string Who(const DialEntry& entry) { return entry.name.empty() ? entry.number : entry.name; }

// This is true for an empty list too, but DescribeChange returns before Described is reached in
// that case.
bool OnlyMoves(const std::vector<CodeChange>& changes) {
  for (const CodeChange& c : changes)
    if (c.kind != ChangeKind::Moved && c.kind != ChangeKind::MovedAway) return false;
  return true;
}

// The move to name: the one that ends at chosenSlot, else the farthest.
const CodeChange* NamedMove(const std::vector<CodeChange>& changes, int chosenSlot) {
  const CodeChange* named = nullptr;
  for (const CodeChange& c : changes) {
    if (c.kind != ChangeKind::Moved) continue;
    if (c.slot == chosenSlot) return &c;
    // Distance is counted in slots, so a move from slot 2 to 9 (7) is named over one from 4 to 5
    // (1), and on a tie the first in slot order stays.
    if (!named || std::abs(c.slot - c.otherSlot) > std::abs(named->slot - named->otherSlot)) named = &c;
  }
  return named;
}

std::vector<std::string> Described(const std::vector<CodeChange>& changes, const DialTable& after,
                                   int commandId, int chosenSlot) {
  if (commandId == kKeyImport) {
    const int taken = CountChanges(changes).added;
    return {std::to_string(taken) + (taken == 1 ? " Kontakt" : " Kontakte") + " \xFC" "bernommen"};
  }
  if (OnlyMoves(changes)) {
    // This is never null: ListChanges marks a slot MovedAway only when the slot it went to is
    // marked Moved.
    const CodeChange& m = *NamedMove(changes, chosenSlot);
    return {Who(m.after) + ": " + Code(after, m.otherSlot), Code(after, m.slot)};
  }
  if (changes.size() == 1) {
    const CodeChange& c = changes.front();
    const std::string code = "Kurzwahl " + Code(after, c.slot);
    switch (c.kind) {
      case ChangeKind::Cleared: return {code + " geleert"};
      case ChangeKind::New: return {code + ": " + Who(c.after) + " eingetragen"};
      default: return {code + " ge\xE4ndert"};
    }
  }
  bool allCleared = true;
  for (const CodeChange& c : changes) allCleared = allCleared && c.kind == ChangeKind::Cleared;
  // The word is "geleert" only when every change is Cleared, so three cleared slots read "3
  // Einträge geleert".
  return {std::to_string(changes.size()) + " Eintr\xE4ge " + (allCleared ? "geleert" : "ge\xE4ndert")};
}
}  // namespace

std::vector<std::string> DescribeChange(const DialTable& before, const DialTable& after, int commandId,
                                        int chosenSlot) {
  const std::vector<CodeChange> changes = ListChanges(before, after);
  if (changes.empty()) return {};
  std::vector<std::string> line = Described(changes, after, commandId, chosenSlot);
  // Only the first piece gets the prefix, so the arrow still stands between the codes of a move.
  if (commandId == kKeyUndo) line.front() = "R\xFC" "ckg\xE4ngig: " + line.front();
  if (commandId == kKeyRedo) line.front() = "Wiederhergestellt: " + line.front();
  return line;
}

void NoteChange(ProgramState& state, int commandId, const DialTable& before) {
  SetStatusNote(DescribeChange(before, state.table, commandId, state.currentSlot));
}

void ShowModifiedState(const ProgramState& state) { SetModifiedMark(state.modified ? kModifiedMark : ""); }
