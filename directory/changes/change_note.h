// What the user is told after a change to the table: the status bar says
// what happened, in one short line, and that unsaved changes exist
// ("Geändert").
#pragma once
#include <string>
#include <vector>
#include "directory/state/program_state.h"

// The line for a command that turned before into after. Its pieces stand
// with an arrow between them, a character Windows-1252 lacks:
// {"Müller, Hans: 103", "104"} reads "Müller, Hans: 103 → 104". Of several
// entries moved, the one at chosenSlot now is named (the chosen entry, which
// the user moved or whose move was undone), else the one moved farthest.
// Empty when nothing differs.
std::vector<std::string> DescribeChange(const DialTable& before, const DialTable& after, int commandId,
                                        int chosenSlot);
// After the command commandId left the table different from before.
void NoteChange(ProgramState& state, int commandId, const DialTable& before);
// Every turn: "Geändert" in the status bar while unsaved changes exist.
void ShowModifiedState(const ProgramState& state);
