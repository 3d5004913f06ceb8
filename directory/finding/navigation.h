// Finding one's way in the list: a speed-dial number asked for (Ctrl+G),
// letters or digits typed into the list, the next free entry (Ctrl+N).
// Each chooses its entry as a click does.
#pragma once
#include <string>
#include <string_view>
#include "directory/state/program_state.h"

// The row of the entry for a speed-dial number: 100..299 names the entry of
// that index or its pinned form (1000 higher), 1100..1299 a pinned entry
// only; -1 when the list has no such entry or the number is out of range.
int RowOfSpeedDial(const ProgramState& state, int speedDial);
// What is wrong with a text typed as a speed-dial number; empty when it
// names an entry of the list.
std::string SpeedDialRefusal(const ProgramState& state, const std::string& typed);
// The row for letters or digits typed into the list. Digits choose by
// index: a whole speed-dial number its entry, otherwise the next index that
// starts with them. Anything else chooses the next name that starts with it,
// A-Z and umlauts in either case. One character searches from the row after
// the current slot, more from the current slot on; -1 when none matches.
int TypedRow(const ProgramState& state, std::string_view typed);
// The next row after the current slot, wrapping around, whose entry has
// neither number nor name and is not pinned; -1 when there is none.
int NextFreeRow(const ProgramState& state);

inline const char kNoFreeEntry[] =
    "Es gibt keinen freien Eintrag: Jede Kurzwahl hat eine Rufnummer oder einen Namen "
    "oder ist fest.";

// Ctrl+G: asks for a speed-dial number and chooses its entry; the number
// field gets the keyboard, its text selected, so that what is typed next
// goes into that entry and never chooses another one in the list.
void GoToSpeedDial(ProgramState& state);
// Ctrl+N: chooses the next free entry, or says there is none; the number
// field gets the keyboard, as after Ctrl+G.
void ChooseNextFree(ProgramState& state);
// Letters or digits typed into the list choose their entry.
void ChooseTypedEntry(ProgramState& state);
