// Copy and paste in the list (Ctrl+C, Ctrl+V): the chosen entries go on the
// clipboard as lines a spreadsheet pastes into cells, and text on the
// clipboard comes in through the import preview, as Ctrl+I brings a file.
#pragma once
#include <string>
#include <vector>
#include "directory/state/program_state.h"

// One line per slot, "Kurzwahl<Tab>Rufnummer<Tab>Name", each ended by CR LF.
std::string CopiedText(const DialTable& table, const std::vector<int>& slots);
// Text pasted for the import: lines whose first cell is a code, as our own
// copy writes them, get the header naming their columns in front, so they
// go back to their codes; any other text (rows of a spreadsheet: name, then
// number) is read as Ctrl+I reads a file.
std::string PastedTextForImport(const std::string& utf8);
// What the import preview and its messages call the clipboard's text.
inline const char kClipboardSource[] = "Text aus der Zwischenablage";

// Ctrl+C: the chosen entries on the clipboard; a message when that fails.
void CopyChosenEntries(ProgramState& state);
// Ctrl+V: the import preview on the clipboard's text; on confirmation the
// entries change as one step.
void PasteFromClipboard(ProgramState& state);
