/*
 * Computes the size and content hash of a file's bytes, either by streaming the file from disk in
 * 64 KiB pieces (scanning them as UTF-8 on the way) or from bytes already in memory, so that both
 * kinds of stamp compare with SameStamp. HoldForSave opens the file for replacing, reads it whole
 * through ReadAllBytes and stamps what it read; the handle stays open in HeldFile until the
 * destructor closes it.
 */
#include "files/disk_stamp.h"

#include <vector>
#include "system/system.h"
#include "text/content_hash.h"

namespace {
constexpr size_t kReadSize = 64 * 1024;
}  // namespace

DiskReading ReadDisk(const std::string& path) {
  DiskReading reading;
  SysFile file;
  if (!SysOpenForReading(path, file)) return reading;
  std::vector<char> buffer(kReadSize);
  ContentHasher hasher;
  StartContentHash(hasher);
  int64_t size = 0;
  int64_t got;
  while ((got = SysRead(file, buffer.data(), buffer.size())) > 0) {
    const std::string_view piece(buffer.data(), static_cast<size_t>(got));
    AddToContentHash(hasher, piece);
    ScanUtf8(reading.utf8, piece);
    size += got;
  }
  SysClose(file);
  // A read error discards everything read so far, so the stamp stays unknown.
  if (got < 0) return DiskReading{};
  reading.stamp = {true, size, FinishContentHash(hasher)};
  return reading;
}

DiskStamp StampOfBytes(std::string_view bytes) {
  return {true, static_cast<int64_t>(bytes.size()), ContentHashOf(bytes)};
}

bool ReadAllBytes(SysFile file, std::string& bytes) {
  std::vector<char> buffer(kReadSize);
  int64_t got;
  while ((got = SysRead(file, buffer.data(), buffer.size())) > 0) bytes.append(buffer.data(), static_cast<size_t>(got));
  return got == 0;
}

HeldFile::~HeldFile() {
  if (IsOpen(handle)) SysClose(handle);
}

void HoldForSave(const std::string& path, HeldFile& held) {
  held.problem = SysOpenToReplace(path, held.handle);
  if (held.problem != FileProblem::None) return;
  if (!ReadAllBytes(held.handle, held.bytes)) {
    held.problem = FileProblem::Other;
    return;
  }
  held.stamp = StampOfBytes(held.bytes);
}
