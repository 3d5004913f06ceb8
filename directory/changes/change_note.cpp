#include "directory/changes/change_note.h"

#include <cstdlib>
#include "directory/changes/change_list.h"
#include "directory/commands/command_ids.h"
#include "directory/state/window_ops.h"
#include "files/backup_copy.h"

namespace {
constexpr char kModifiedMark[] = "Ge\xE4ndert";

std::string Code(const DialTable& table, int slot) { return table.slots[slot].index; }

bool Empty(const DialEntry& e) { return e.number.empty() && e.name.empty(); }

std::string Who(const DialEntry& entry) { return entry.name.empty() ? entry.number : entry.name; }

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
    if (!named || std::abs(c.slot - c.otherSlot) > std::abs(named->slot - named->otherSlot)) named = &c;
  }
  return named;
}

std::vector<std::string> Described(const std::vector<CodeChange>& changes, const DialTable& after,
                                   int commandId, int chosenSlot) {
  // An import fills free codes only: each code filled is a contact taken.
  // Pasted text comes in through the import's preview, as contacts do.
  if (commandId == kKeyImport || commandId == kKeyPaste) {
    int taken = 0;
    for (const CodeChange& c : changes) taken += Empty(c.after) ? 0 : 1;
    return {std::to_string(taken) + (taken == 1 ? " Kontakt" : " Kontakte") + " \xFC" "bernommen"};
  }
  if (OnlyMoves(changes)) {
    const CodeChange& m = *NamedMove(changes, chosenSlot);
    return {Who(m.after) + ": " + Code(after, m.otherSlot), Code(after, m.slot)};
  }
  if (changes.size() == 1) {
    const CodeChange& c = changes.front();
    const std::string code = "Kurzwahl " + Code(after, c.slot);
    switch (c.kind) {
      case ChangeKind::Cleared: return {code + " geleert"};
      case ChangeKind::Replaced: return {code + " ersetzt"};
      case ChangeKind::New: return {code + ": " + Who(c.after) + " eingetragen"};
      default: return {code + " ge\xE4ndert"};
    }
  }
  // Several: counted as the changes window and the closing question count.
  return {ChangeCountText(CountChanges(changes))};
}
}  // namespace

std::vector<std::string> DescribeChange(const DialTable& before, const DialTable& after, int commandId,
                                        int chosenSlot) {
  const std::vector<CodeChange> changes = ListChanges(before, after);
  if (changes.empty()) return {};
  std::vector<std::string> line = Described(changes, after, commandId, chosenSlot);
  if (commandId == kKeyUndo) line.front() = "R\xFC" "ckg\xE4ngig: " + line.front();
  if (commandId == kKeyRedo) line.front() = "Wiederhergestellt: " + line.front();
  return line;
}

void NoteChange(ProgramState& state, int commandId, const DialTable& before) {
  SetStatusNote(DescribeChange(before, state.table, commandId, state.currentSlot));
}

std::string RestoredCopyNote(const std::string& copyName, const std::vector<CodeChange>& changes) {
  const size_t count = changes.size();
  const std::string differing = count == 0   ? std::string("keine Eintr\xE4ge anders")
                                : count == 1 ? std::string("1 Eintrag anders")
                                             : std::to_string(count) + " Eintr\xE4ge anders";
  return "Sicherungskopie vom " + DatedCopyDay(copyName) + " geladen: " + differing;
}

void NoteRestoredCopy(ProgramState& state, const std::string& copyName) {
  // Entries restored over a file that could not be read: every filled one differs.
  const DialTable none;
  SetStatusNote({RestoredCopyNote(copyName, ListChanges(state.savedTable ? *state.savedTable : none, state.table))});
}

void ShowModifiedState(const ProgramState& state) { SetModifiedMark(state.modified ? kModifiedMark : ""); }
