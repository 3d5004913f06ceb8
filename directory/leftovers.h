// Fresh files that a copy of the program left behind when it ended in the
// middle of a save (killed, a crash, the power gone). One that holds a
// complete speed-dial file may be the only place where the user's last save
// exists: it is offered before the file is opened, and only then removed.
#pragma once
#include <string>

enum class LeftoverOutcome {
  None,      // nothing offered
  Restored,  // the speed-dial file now holds the leftover's bytes
  Declined,  // the user kept things as they are; a leftover for a missing file stays
};

// Looks at the fresh files in the speed-dial file's folder that no running
// copy of the program owns. For a missing file, the newest complete one
// written for it is offered to restore it; for a file that differs from it,
// to replace it (its bytes kept in a copy). Others written for this file are
// removed.
LeftoverOutcome SettleLeftovers(const std::string& folder, const std::string& fileName);

// Whether bytes are a whole speed-dial file as the program writes it: 200
// lines, each ending in CR LF.
bool IsWholeDirectory(const std::string& bytes);
