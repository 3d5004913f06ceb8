#include "directory/changes/change_list.h"

#include "text/text.h"

namespace {
bool Empty(const DialEntry& e) { return e.number.empty() && e.name.empty(); }
bool SameEntry(const DialEntry& a, const DialEntry& b) { return a.number == b.number && a.name == b.name; }

std::string CountWord(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}
}  // namespace

std::vector<CodeChange> ListChanges(const DialTable& saved, const DialTable& now) {
  std::vector<int> differing;
  for (int s = 0; s < kFileSlotCount; ++s)
    if (!SameEntry(saved.slots[s], now.slots[s])) differing.push_back(s);
  // Entries that left their code and entries that came to one are paired by
  // number and name, each at most once, nearest first in slot order.
  std::vector<int> cameFrom(kFileSlotCount, -1), wentTo(kFileSlotCount, -1);
  for (int to : differing) {
    if (Empty(now.slots[to])) continue;
    for (int from : differing)
      if (from != to && wentTo[from] < 0 && SameEntry(saved.slots[from], now.slots[to])) {
        cameFrom[to] = from;
        wentTo[from] = to;
        break;
      }
  }
  std::vector<CodeChange> changes;
  for (int s : differing) {
    CodeChange c;
    c.slot = s;
    c.before = saved.slots[s];
    c.after = now.slots[s];
    const bool emptyNow = Empty(c.after);
    if (cameFrom[s] >= 0) {
      c.kind = ChangeKind::Moved;
      c.otherSlot = cameFrom[s];
    } else if (emptyNow && wentTo[s] >= 0) {
      c.kind = ChangeKind::MovedAway;
      c.otherSlot = wentTo[s];
    } else if (emptyNow) {
      c.kind = ChangeKind::Cleared;
    } else if (Empty(c.before) || wentTo[s] >= 0) {
      c.kind = ChangeKind::New;
    } else {
      c.kind = ChangeKind::Changed;
    }
    changes.push_back(c);
  }
  return changes;
}

namespace {
// An entry moved onto a code whose own entry went nowhere: that one is
// gone, and counts as a change of the code.
bool MovedOverAnother(const CodeChange& c, const std::vector<CodeChange>& changes) {
  if (c.kind != ChangeKind::Moved || Empty(c.before)) return false;
  for (const CodeChange& other : changes)
    if (other.kind == ChangeKind::Moved && other.otherSlot == c.slot) return false;
  return true;
}
}  // namespace

ChangeCounts CountChanges(const std::vector<CodeChange>& changes) {
  ChangeCounts counts;
  for (const CodeChange& c : changes) {
    if (MovedOverAnother(c, changes)) ++counts.changed;
    switch (c.kind) {
      case ChangeKind::Moved: ++counts.moved; break;
      case ChangeKind::Changed: ++counts.changed; break;
      case ChangeKind::Cleared: ++counts.cleared; break;
      case ChangeKind::New: ++counts.added; break;
      case ChangeKind::MovedAway: break;  // counted where it stands now
    }
  }
  return counts;
}

std::string ChangeCountText(const ChangeCounts& counts) {
  struct Part {
    int count;
    const char* words;
  };
  const Part parts[] = {{counts.moved, "verschoben"},
                        {counts.changed, "ge\xE4ndert"},
                        {counts.cleared, "geleert"},
                        {counts.added, "neu"}};
  std::string text;
  for (const Part& p : parts) {
    if (p.count == 0) continue;
    // The first count names what is counted: "1 Eintrag geleert, 2 neu".
    if (text.empty())
      text = CountWord(p.count, "Eintrag ", "Eintr\xE4ge ") + p.words;
    else
      text += ", " + std::to_string(p.count) + " " + p.words;
  }
  return text;
}

std::string EntryText(const DialEntry& entry) {
  if (entry.number.empty()) return entry.name;
  if (entry.name.empty()) return entry.number;
  return entry.number + "  " + entry.name;
}

std::string ChangeKindText(const CodeChange& change, const DialTable& now) {
  const auto code = [&](int slot) { return now.slots[slot].index; };
  switch (change.kind) {
    case ChangeKind::Moved: return "verschoben von " + code(change.otherSlot);
    case ChangeKind::MovedAway: return "verschoben nach " + code(change.otherSlot);
    case ChangeKind::Changed: return "ge\xE4ndert";
    case ChangeKind::Cleared: return "geleert";
    case ChangeKind::New: return "neu";
  }
  return {};
}

ChangesView ChangesViewOf(const DialTable& saved, const DialTable& now) {
  const std::vector<CodeChange> changes = ListChanges(saved, now);
  ChangesView view;
  view.summary = changes.empty()
                     ? "Keine \xC4nderungen seit dem Laden oder Speichern der Kurzwahldatei."
                     : "Seit dem Laden oder Speichern: " + ChangeCountText(CountChanges(changes)) + ".";
  for (const CodeChange& c : changes)
    view.rows.push_back({now.slots[c.slot].index, EntryText(c.before), EntryText(c.after), ChangeKindText(c, now)});
  return view;
}

void ShowChanges(ProgramState& state) {
  // Entries restored from a copy of a file that could not be read: every
  // filled entry is what a save would write.
  const DialTable none;
  ShowChangesWindow(ChangesViewOf(state.savedTable ? *state.savedTable : none, state.table));
}
