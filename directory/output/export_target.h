// Where Ctrl+E may write the table: never over the speed-dial file, however
// its name is spelt (compared as the same file on the same volume, not as
// text), and over any other speed-dial file, a dated backup copy included,
// only once its bytes are kept in a copy beside it.
#pragma once
#include <string>
#include "directory/state/program_state.h"

// True when path is the speed-dial file, by text or as the same file; the
// user has been told that the table cannot go there.
bool RefuseSpeedDialFile(const ProgramState& state, const std::string& path);
// True when the table may be written to path; otherwise the user has been
// told why. keptNote receives the line that tells of the copy kept, for the
// message that reports the export (empty when none was needed).
bool ClearExportTarget(const ProgramState& state, const std::string& path, std::string& keptNote);
