// The Datei menu's speed-dial files opened last, chosen there.
#pragma once
#include <string>
#include "directory/state/program_state.h"

// The item at position (0 for &1): the file opened as with Ctrl+O, unsaved
// changes settled first; a file that is gone is said so and taken off the
// list.
void OpenRecentFile(ProgramState& state, int position);
std::string GoneRecentFileMessage(const std::string& path);
