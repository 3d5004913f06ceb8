// The settings file "Rufdepot.ini" and the first start.
#pragma once
#include <string>
#include "directory/state/program_state.h"

// Relative on purpose: it lives in the working folder of the start.
inline const char kSettingsFileName[] = "Rufdepot.ini";

// Folder and file name from the settings file; false when it cannot be
// opened (nothing changed then).
bool ReadSettings(ProgramState& state);
// Explains itself, lets the user choose the speed-dial file and remembers
// it; false when no file was accepted (nothing set, nothing written).
bool FirstStart(ProgramState& state);
// False when the settings file could not be written; it is then as it was.
bool WriteSettings(const ProgramState& state);
// Writes the settings file, and tells the user when it cannot be written.
void RememberSpeedDialFile(const ProgramState& state);
// The open-file dialog, in the folder and with the name of suggested
// (Default.kw when empty); the chosen path, or empty.
std::string AskForSpeedDialFile(const std::string& suggested);
// Smaller files cannot hold a speed-dial directory worth managing.
bool IsLargeEnough(const std::string& path);
// Folder and file name of the speed-dial file from its full path.
void SetSpeedDialPath(ProgramState& state, const std::string& path);
std::string NotFoundMessage(const std::string& path);
