// Where Ctrl+E may write the table: never over the speed-dial file, however
// its name is spelt (compared as the same file on the same volume, not as
// text). Its path always ends in the ending of the form chosen, so no other
// speed-dial file is written over either.
#pragma once
#include <string>
#include "directory/state/program_state.h"

// True when path is the speed-dial file, by text or as the same file; the
// user has been told that the table cannot go there.
bool RefuseSpeedDialFile(const ProgramState& state, const std::string& path);
