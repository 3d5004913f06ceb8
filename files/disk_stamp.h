// Reading the speed-dial file's bytes once more, for what a save must know
// of the file on disk: whether it is still the one loaded or saved here,
// and whether another editor saved it as UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "system/system.h"
#include "text/utf8.h"

// What the speed-dial file on disk held when it was loaded or last saved,
// so a save can tell that another program has written it meanwhile.
struct DiskStamp {
  bool known = false;  // false: the file could not be read at that moment
  int64_t size = 0;
  uint64_t hash = 0;   // of every byte
};

// Size and hash of the file's bytes, with a check whether they are UTF-8
// text; stamp.known is false when the file cannot be read in full.
struct DiskReading {
  DiskStamp stamp;
  Utf8Scan utf8;
};
DiskReading ReadDisk(const std::string& path);
// Both known and equal.
inline bool SameStamp(const DiskStamp& a, const DiskStamp& b) {
  return a.known && b.known && a.size == b.size && a.hash == b.hash;
}
// The stamp of these bytes: what a file holding them reads as.
DiskStamp StampOfBytes(std::string_view bytes);
// Reads the rest of an open file (from where it stands) into bytes; false on
// a read error.
bool ReadAllBytes(SysFile file, std::string& bytes);

// The speed-dial file as a save finds it, held until the save ends.
struct HeldFile {
  FileProblem problem = FileProblem::None;  // Missing: gone since loading
  SysFile handle;
  std::string bytes;
  DiskStamp stamp;
  HeldFile() = default;
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile();
};

// Opens and reads the file for a save; problem says why it could not be.
void HoldForSave(const std::string& path, HeldFile& held);
