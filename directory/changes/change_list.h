// What the table holds that the file on disk does not: every code whose
// entry differs from the file as it was loaded or last saved.
#pragma once
#include <string>
#include <vector>
#include "directory/state/program_state.h"

// What happened at one code, exactly one per code. An entry keeps being
// itself while its number or its name stays: edited at its code it is
// changed, found at another code it moved (and may have changed on the
// way). An entry of the file found nowhere in the table, neither whole nor
// edited, left the directory: its code is cleared, or replaced when another
// entry stands there now, whatever else moved.
enum class ChangeKind {
  Moved,         // the entry here came unchanged from otherSlot
  MovedAway,     // the entry here went to otherSlot, and none took its place
  Changed,       // the entry here has another number or name
  Cleared,       // the entry here left the directory; the code is free
  New,           // an entry from nowhere, where the file has none or its entry moved on
  MovedChanged,  // the entry here came from otherSlot, with another number or name
  Replaced,      // the entry here left the directory; another stands here, from otherSlot or typed (-1)
};

struct CodeChange {
  int slot = 0;
  ChangeKind kind = ChangeKind::Changed;
  int otherSlot = -1;  // where the entry here came from, or (MovedAway) where it went
  bool editedOnWay = false;  // the entry that came from otherSlot has another number or name
  DialEntry before;    // as the file holds it
  DialEntry after;     // as the table holds it
};

// Every code of the file whose number or name differs between saved and
// now, in slot order, each with the one change it names.
std::vector<CodeChange> ListChanges(const DialTable& saved, const DialTable& now);

struct ChangeCounts {
  int moved = 0;
  int changed = 0;  // edited in place or on the way
  int cleared = 0;
  int added = 0;
  int replaced = 0;
};
// Each entry counted once, where it stands now; an entry of the file that
// left counts as cleared or replaced, and an entry typed over it is that
// replacement, not new besides.
ChangeCounts CountChanges(const std::vector<CodeChange>& changes);
// "3 Einträge verschoben, 1 geändert, 1 geleert, 1 ersetzt, 2 neu"; empty
// when nothing changed.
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
