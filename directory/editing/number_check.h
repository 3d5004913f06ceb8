// Numbers the telephone system can dial: the questions before an odd number
// is stored or an emergency number is removed, and the check of all entries
// (F7). The telephone system stores up to 20 digits per speed-dial number
// (100 for 296..299) and keeps the emergency numbers 110 and 112 preset.
#pragma once
#include <string>
#include <string_view>
#include "directory/state/program_state.h"
#include "text/dialable_number.h"

// Why the telephone system cannot dial number as stored in the entry of
// indexValue; None for a number it can dial (and for no number at all).
NumberFault FaultOf(std::string_view number, int indexValue);
// 110 or 112, blanks around it aside.
bool IsEmergencyNumber(std::string_view number);

// Each asks with the window title and answers whether to go on; nothing is
// asked where there is nothing to warn about.
// Applying number to slot: a number the system cannot dial, or a preset
// emergency number replaced by another.
bool MayApplyNumber(const ProgramState& state, int slot, const std::string& number);
// Clearing slot while it holds an emergency number.
bool MayClear(const ProgramState& state, int slot);
// A move that takes an emergency number away from its slot (from or to).
bool MayMove(const ProgramState& state, int from, int to);

// The report of the check: every entry the system may not dial as stored,
// and every number stored twice, with their speed-dial numbers.
std::string NumberCheckReport(const ProgramState& state);
// F7: shows the report; changes nothing.
void CheckNumbers(ProgramState& state);
