// Writing the directory for a spreadsheet program (Ctrl+E): every filled
// entry as "Kurzwahl;Rufnummer;Name", UTF-8 with a byte order mark (German
// Excel then opens it by double click with its umlauts, whatever code page
// Windows uses), ';'-separated, CR LF. The speed-dial file is not touched.
#pragma once
#include <string>
#include <vector>
#include "directory/program_state.h"

// The lines in Windows-1252, header first, without line ends.
std::vector<std::string> ExportLines(const DialTable& table);
// The file's bytes: byte order mark, each line in UTF-8 with CR LF.
std::string ExportBytes(const DialTable& table);
// The name the save dialog suggests: the speed-dial file's, ending in .csv.
std::string SuggestedExportPath(const ProgramState& state);
// Ctrl+E: save dialog, then the file; a failure is told.
void ExportDirectory(ProgramState& state);
