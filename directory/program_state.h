// The program's state: the entry table and everything that lives from
// start-up to exit. One instance per run; tests create fresh ones.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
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

// The changes since loading, oldest first; savedDepth is how many of them
// the file on disk holds (-1: a state no undo can reach any more).
struct UndoHistory {
  std::deque<UndoStep> steps;  // the oldest leaves at the front once the depth is reached
  int savedDepth = 0;
};

struct ProgramState {
  DialTable table;
  int currentSlot = kNoSlot;
  bool modified = false;
  UndoHistory undo;

  // Both end in nothing between them: the path is folder + fileName.
  std::string speedDialFolder;
  std::string speedDialFileName;

  DiskStamp diskStamp;
  // The file as loaded holds lines a save drops: its bytes are kept in a
  // copy before the first save replaces them.
  bool loadDropsLines = false;

  std::string listingPath;
  std::vector<std::string> listingLines;

  // Availability, held in the disabling sense; recomputed every turn.
  bool moveBlocked = false;
  bool editIncomplete = false;
  // Applying also refuses a field holding a ";"; clearing reads no field.
  bool applyBlocked = false;

  // The save that runs (its question or message may be open), for the end
  // of the session; null between saves.
  PendingSave* pendingSave = nullptr;
};

inline std::string SpeedDialPath(const ProgramState& state) {
  return state.speedDialFolder + state.speedDialFileName;
}

inline const char kWindowTitle[] = "Tarvo's ETS2106 Kurzwahlnummern verwalten";
