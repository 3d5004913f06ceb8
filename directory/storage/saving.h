// Saving with a dated backup copy. The question before closing is
// directory/storage/closing.h.
#pragma once
#include "directory/state/program_state.h"

// A save from its hold on the file to its end, as the end of the session
// finds it: asking whether to replace the file, writing, or written (its
// message open).
struct HeldFile;
struct PendingSave {
  enum class Stage { Asking, Writing, Written };
  Stage stage = Stage::Asking;
  HeldFile* held = nullptr;
};

// The new value of the modified flag: false when the file was rewritten.
bool SaveDirectory(ProgramState& state);
// The end of the session answered Ja while the save still asked whether to
// replace the file: that save is made, the file's bytes kept in a copy. The
// new value of the modified flag.
bool FinishPendingSaveKeepingCopy(ProgramState& state, PendingSave& pending);
