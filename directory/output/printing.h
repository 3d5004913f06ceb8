// Datei > Drucken (Ctrl+Shift+P): the list printed by the program itself,
// through the system's print dialog; the directory is only read.
#pragma once
#include <vector>
#include "directory/output/print_layout.h"
#include "directory/state/program_state.h"

// Every entry of the file with a number, 110 and 112 included, in slot order.
std::vector<PrintRow> PrintRowsOf(const DialTable& table);
// Prints the list; a print that fails or stops half-way is told.
void PrintDirectory(ProgramState& state);
