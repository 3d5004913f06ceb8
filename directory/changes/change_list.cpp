#include "directory/changes/change_list.h"

#include <cstdlib>

#include "text/text.h"

namespace {
bool Empty(const DialEntry& e) { return e.number.empty() && e.name.empty(); }
bool SameEntry(const DialEntry& a, const DialEntry& b) { return a.number == b.number && a.name == b.name; }
// Still the same entry, edited: its number or its name kept.
bool Related(const DialEntry& a, const DialEntry& b) {
  return (!a.number.empty() && a.number == b.number) || (!a.name.empty() && a.name == b.name);
}

std::string CountWord(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Which entry of the file each entry of the table is: cameFrom[t] is the
// code whose file entry now stands at t (t itself for one edited in
// place); -1 for an entry from nowhere. An entry of the file that no code
// took has left the directory.
struct Pairing {
  std::vector<int> cameFrom = std::vector<int>(kFileSlotCount, -1);
  std::vector<int> wentTo = std::vector<int>(kFileSlotCount, -1);
  std::vector<bool> edited = std::vector<bool>(kFileSlotCount, false);
};

// Pairs each arrival with the nearest unpaired leaver that matches.
template <typename Match>
void PairNearest(const std::vector<int>& differing, const DialTable& saved, const DialTable& now, Pairing& p,
                 Match match, bool edited) {
  for (int to : differing) {
    if (Empty(now.slots[to]) || p.cameFrom[to] >= 0) continue;
    int best = -1;
    for (int from : differing)
      if (from != to && p.wentTo[from] < 0 && !Empty(saved.slots[from]) && match(saved.slots[from], now.slots[to]) &&
          (best < 0 || std::abs(from - to) < std::abs(best - to)))
        best = from;
    if (best < 0) continue;
    p.cameFrom[to] = best;
    p.wentTo[best] = to;
    p.edited[to] = edited;
  }
}

Pairing PairEntries(const std::vector<int>& differing, const DialTable& saved, const DialTable& now) {
  Pairing p;
  // Whole entries first, so that an edit elsewhere cannot take a moved one.
  PairNearest(differing, saved, now, p, SameEntry, false);
  // An entry edited where it stands, before one edited on its way.
  for (int s : differing)
    if (p.cameFrom[s] < 0 && p.wentTo[s] < 0 && Related(saved.slots[s], now.slots[s])) {
      p.cameFrom[s] = p.wentTo[s] = s;
      p.edited[s] = true;
    }
  PairNearest(differing, saved, now, p, Related, true);
  return p;
}

ChangeKind KindAt(int s, const CodeChange& c, const Pairing& p) {
  const bool left = !Empty(c.before) && p.wentTo[s] < 0;  // the file's entry here is nowhere now
  if (Empty(c.after)) return left ? ChangeKind::Cleared : ChangeKind::MovedAway;
  if (left) return ChangeKind::Replaced;
  if (p.cameFrom[s] == s) return ChangeKind::Changed;
  if (p.cameFrom[s] < 0) return ChangeKind::New;
  return p.edited[s] ? ChangeKind::MovedChanged : ChangeKind::Moved;
}
}  // namespace

std::vector<CodeChange> ListChanges(const DialTable& saved, const DialTable& now) {
  std::vector<int> differing;
  for (int s = 0; s < kFileSlotCount; ++s)
    if (!SameEntry(saved.slots[s], now.slots[s])) differing.push_back(s);
  const Pairing p = PairEntries(differing, saved, now);
  std::vector<CodeChange> changes;
  for (int s : differing) {
    CodeChange c;
    c.slot = s;
    c.before = saved.slots[s];
    c.after = now.slots[s];
    c.kind = KindAt(s, c, p);
    if (c.kind == ChangeKind::MovedAway) c.otherSlot = p.wentTo[s];
    else if (p.cameFrom[s] != s) c.otherSlot = p.cameFrom[s];
    c.editedOnWay = c.otherSlot >= 0 && c.kind != ChangeKind::MovedAway && p.edited[s];
    changes.push_back(c);
  }
  return changes;
}

ChangeCounts CountChanges(const std::vector<CodeChange>& changes) {
  ChangeCounts counts;
  for (const CodeChange& c : changes) {
    switch (c.kind) {
      case ChangeKind::Moved: ++counts.moved; break;
      case ChangeKind::MovedChanged:
      case ChangeKind::Changed: ++counts.changed; break;
      case ChangeKind::Cleared: ++counts.cleared; break;
      case ChangeKind::New: ++counts.added; break;
      case ChangeKind::MovedAway: break;  // counted where it stands now
      case ChangeKind::Replaced:
        ++counts.replaced;
        // The entry that came here from another code, besides the one that left.
        if (c.otherSlot >= 0) ++(c.editedOnWay ? counts.changed : counts.moved);
        break;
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
                        {counts.replaced, "ersetzt"},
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
    case ChangeKind::MovedChanged: return "verschoben von " + code(change.otherSlot) + ", ge\xE4ndert";
    case ChangeKind::Replaced:
      return change.otherSlot < 0 ? "ersetzt" : "ersetzt durch den Eintrag von " + code(change.otherSlot);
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
