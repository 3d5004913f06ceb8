// Über Rufdepot: the program's name, its version and where to write.
#pragma once
#include <string>
#include "directory/state/program_state.h"

inline const char kAboutTitle[] = "\xDC" "ber Rufdepot";
// The version is the build's one number (the project's, as in the exe's
// version resource); the address the one the build was made with.
std::string AboutText();
void ShowAbout(ProgramState& state);
