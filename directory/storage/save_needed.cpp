#include "directory/storage/save_needed.h"

#include "files/disk_stamp.h"
#include "files/speed_dial_file.h"
#include "system/system.h"

bool SaveWouldWrite(const ProgramState& state) {
  if (state.modified) return true;
  // Before any file is loaded there is none to write.
  if (state.speedDialFileName.empty()) return false;
  // A file whose bytes could not be read at load is judged by the save.
  if (state.diskStamp.known && !SameStamp(state.diskStamp, StampOfBytes(DirectoryBytes(state.table)))) return true;
  return FileSizeOf(SpeedDialPath(state)) == -1;
}
