// What keeps a save from costing the user a file: the file is held against
// other writers and other copies of the program from the check until it is
// replaced; a file that another program wrote since it was loaded or saved
// here is not replaced without asking; and bytes that Rufdepot did not write
// itself are never replaced without a copy.
#pragma once
#include <string>
#include "directory/state/program_state.h"
#include "files/disk_stamp.h"
#include "system/system.h"

enum class ReplaceDecision {
  Replace,           // the file holds what was loaded or saved here
  ReplaceKeepingCopy,  // its bytes must be kept in a copy first
  Keep,              // the user chose to keep the file as it is
};
// Asks before another program's version, or one of unknown origin, is
// replaced; a file as loaded that the save would cut short is kept too, and
// so is the file under a table restored from a backup copy.
ReplaceDecision DecideReplacing(const ProgramState& state, const HeldFile& held);

enum class DayBackup {
  Made,     // by this save, from held's bytes
  There,    // an earlier save of the day made it
  Unknown,  // whether it is there cannot be told: it is left alone
  Failed,
};
// The day's backup copy: made from held's bytes by the day's first save,
// left alone by later ones.
DayBackup KeepDayBackup(const ProgramState& state, const HeldFile& held, const std::string& backupPath);

// A copy of bytes beside the file fileName in folder, under its name with the
// date and time in front (a number added when that name is taken); the
// copy's path, or empty when it could not be made.
std::string KeepCopy(const std::string& folder, const std::string& fileName, const std::string& bytes,
                     DateValue now);
