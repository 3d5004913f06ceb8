// Fresh files that a copy of the program left behind when it ended in the
// middle of a save (killed, a crash, the power gone). One that holds a
// complete speed-dial file may be the only place where the user's last save
// exists: it is offered before the file is opened, and only then removed.
// A fresh file is judged by what is in it and by whether its writer still
// holds it, never by a process id, which comes back.
#pragma once
#include <string>

enum class LeftoverOutcome {
  None,      // nothing offered, nothing kept for a missing file
  Restored,  // the speed-dial file now holds the leftover's bytes
  Declined,  // the file stays as it is; for a missing file, a leftover is kept
};

// Looks at the fresh files in the speed-dial file's folder written for it
// (or by an older version, which did not say for which) that no running
// writer holds; another computer's only once they are a day old. The newest
// whole one is offered: for a missing file, to restore it; for a file it is
// newer than, or one that is not whole, to replace it (its bytes kept in a
// copy). Never over a read-only file, whose saves the program refused. The
// others written for this file are removed, the whole ones only while the
// file itself is whole.
LeftoverOutcome SettleLeftovers(const std::string& folder, const std::string& fileName);

// Whether bytes are a whole speed-dial file as the program writes it: 200
// lines, each ending in CR LF.
bool IsWholeDirectory(const std::string& bytes);
