// What the table holds that the file on disk does not: every code whose
// entry differs from the file as it was loaded or last saved.
#pragma once
#include <string>
#include <vector>
#include "directory/state/program_state.h"

enum class ChangeKind {
  Moved,      // the entry now here left another code (otherSlot) for this one
  MovedAway,  // the entry here moved to otherSlot, and none took its place
  Changed,    // another number or name
  Cleared,
  New,        // filled where the file has none
};

struct CodeChange {
  int slot = 0;
  ChangeKind kind = ChangeKind::Changed;
  int otherSlot = -1;  // Moved: where it came from; MovedAway: where it went
  DialEntry before;    // as the file holds it
  DialEntry after;     // as the table holds it
};

// Every slot of the file whose number or name differs between saved and
// now, in slot order. An entry (number and name) that left one code and
// stands at another now is recognised as moved, also when typed there anew.
std::vector<CodeChange> ListChanges(const DialTable& saved, const DialTable& now);

struct ChangeCounts {
  int moved = 0;
  int changed = 0;
  int cleared = 0;
  int added = 0;
};
// Each entry counted once: a move by where it stands now.
ChangeCounts CountChanges(const std::vector<CodeChange>& changes);
// "3 Einträge verschoben, 1 geändert, 1 geleert"; empty when nothing changed.
std::string ChangeCountText(const ChangeCounts& counts);
// An entry's number and name as one cell: "0711 1234  Müller, Hans".
std::string EntryText(const DialEntry& entry);
// What the changes window's row says happened at the code.
std::string ChangeKindText(const CodeChange& change, const DialTable& now);

// The changes window's content: a line over the list, and a row per code
// (code, before, now, what happened).
struct ChangesView {
  std::string summary;
  std::vector<std::vector<std::string>> rows;
};
ChangesView ChangesViewOf(const DialTable& saved, const DialTable& now);
// F8: the window listing every change not saved yet.
void ShowChanges(ProgramState& state);
// A question (the closing one) with a fourth button, "Änderungen …", that
// shows the changes window over it; the question stays until answered.
int AskShowingChanges(const std::string& text, unsigned style, const ChangesView& view);
// The window listing every change not saved yet, closed with Esc or OK.
// Implemented by window/ and by a recording stand-in in the tests.
void ShowChangesWindow(const ChangesView& view);
