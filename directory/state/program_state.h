// The program's state: the entry table and everything that lives from
// start-up to exit. One instance per run; tests create fresh ones.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>
#include "files/disk_stamp.h"
#include "files/entry_table.h"

// The current slot while the user has chosen no entry: after every load,
// and after a click that leaves no row selected.
constexpr int kNoSlot = -1;

struct PendingSave;

// One change to the table, as the table and the current slot were before it.
struct UndoStep {
  DialTable table;
  int currentSlot = 0;
};

// The changes since loading, oldest first, and the ones undone since the
// last change, the most recently undone last.
struct UndoHistory {
  std::deque<UndoStep> steps;  // the oldest leaves at the front once the depth is reached
  std::vector<UndoStep> redo;
};

struct ProgramState {
  DialTable table;
  int currentSlot = kNoSlot;
  // Unsaved changes exist: the table differs from savedTable, or what the
  // file on disk holds is not known as a table.
  bool modified = false;
  UndoHistory undo;
  // The entries as the file on disk holds them, as last loaded or saved;
  // none where that is not known (entries restored from a copy of a file
  // that could not be read). The modified flag follows it, so undoing back
  // to it clears the flag and nothing else does.
  std::optional<DialTable> savedTable = DialTable{};

  // Both end in nothing between them: the path is folder + fileName.
  std::string speedDialFolder;
  std::string speedDialFileName;

  DiskStamp diskStamp;
  // The file as loaded holds lines a save drops: its bytes are kept in a
  // copy before the first save replaces them.
  bool loadDropsLines = false;

  std::string listingPath;
  std::vector<std::string> listingLines;

  // The table was restored from a dated backup copy: the file's bytes on
  // disk were never loaded, and are kept in a copy before the next save
  // replaces them.
  bool restoredFromCopy = false;
  // A copy into the file (on a share that cannot rename) broke off: the
  // whole version's path, removed once a save has made the file whole.
  std::string wholeVersionKept;

  // The save that runs (its question or message may be open), for the end
  // of the session; null between saves.
  PendingSave* pendingSave = nullptr;
  // What closing or the end of the session last settled: true when the
  // program may go (nothing unsaved, saved, or the changes declined).
  bool mayLeave = false;
};

inline std::string SpeedDialPath(const ProgramState& state) {
  return state.speedDialFolder + state.speedDialFileName;
}

inline const char kWindowTitle[] = "Tarvo's ETS2106 Kurzwahlnummern verwalten";
