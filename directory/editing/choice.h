// Several entries chosen at once in the list (Shift or Ctrl with a click,
// Shift with Page Up/Down, Home or End, Ctrl+A), as in any Windows list.
// While more than one is chosen no single entry is: the fields are empty
// and take no typing, and the commands for one entry are unavailable.
#pragma once
#include "directory/state/list_choice.h"
#include "directory/state/program_state.h"

// Clearing can act: on the one chosen entry while both fields hold text,
// or on several chosen entries of which one holds something.
bool ChoiceClearable(const ProgramState& state);
// Entf, the button and the menus: the chosen entry cleared, or every
// chosen entry; a 110 or 112 among them after the question clearing it
// alone asks. The undo step is the dispatch's, so one Ctrl+Z takes all back.
void ClearChosenEntries(ProgramState& state);
// Ctrl+A: every row chosen.
void ChooseAllEntries(ProgramState& state);
