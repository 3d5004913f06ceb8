#include "directory/disk_stamp.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>
#include "system/system.h"

namespace {
constexpr size_t kReadSize = 64 * 1024;
constexpr uint64_t kHashStart = 0xcbf29ce484222325ull;
constexpr uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;
constexpr size_t kLanes = 8;
constexpr size_t kBlockSize = kLanes * 8;

// Eight words are mixed into eight lanes side by side, so their
// multiplications overlap and a large file costs little more than its read.
// Bytes go in by whole blocks, whatever pieces the reads deliver: the same
// bytes always give the same hash. With the size beside it, any change of a
// byte shows.
struct Hasher {
  uint64_t lanes[kLanes];
  char pending[kBlockSize];
  size_t pendingSize = 0;
};

void Mix(uint64_t& hash, uint64_t word) {
  hash = (hash ^ word) * kHashFactor;
  hash ^= hash >> 29;
}

void StartHash(Hasher& hasher) {
  for (size_t lane = 0; lane < kLanes; ++lane) hasher.lanes[lane] = kHashStart + lane;
}

void HashBlock(uint64_t (&lanes)[kLanes], const char* block) {
  for (size_t lane = 0; lane < kLanes; ++lane) {
    uint64_t word;
    std::memcpy(&word, block + lane * 8, 8);
    Mix(lanes[lane], word);
    // Keeps each lane in a general register: packed into vector registers,
    // which have no 64-bit multiply, the lanes hash at half the speed.
    asm("" : "+r"(lanes[lane]));
  }
}

void HashBytes(Hasher& hasher, const char* data, size_t size) {
  if (hasher.pendingSize > 0) {
    const size_t taken = std::min(size, kBlockSize - hasher.pendingSize);
    std::memcpy(hasher.pending + hasher.pendingSize, data, taken);
    hasher.pendingSize += taken;
    data += taken;
    size -= taken;
    if (hasher.pendingSize < kBlockSize) return;
    HashBlock(hasher.lanes, hasher.pending);
    hasher.pendingSize = 0;
  }
  // The lanes in locals: the bytes could alias them, so the compiler would
  // keep them in memory and each lane would wait on a store.
  uint64_t lanes[kLanes];
  std::copy(std::begin(hasher.lanes), std::end(hasher.lanes), lanes);
  for (; size >= kBlockSize; data += kBlockSize, size -= kBlockSize) HashBlock(lanes, data);
  std::copy(std::begin(lanes), std::end(lanes), hasher.lanes);
  std::memcpy(hasher.pending, data, size);
  hasher.pendingSize = size;
}

uint64_t FinishHash(const Hasher& hasher) {
  uint64_t hash = kHashStart;
  for (size_t i = 0; i < hasher.pendingSize; ++i) Mix(hash, static_cast<unsigned char>(hasher.pending[i]));
  for (uint64_t lane : hasher.lanes) Mix(hash, lane);
  return hash;
}
}  // namespace

DiskReading ReadDisk(const std::string& path) {
  DiskReading reading;
  SysFile file;
  if (!SysOpenForReading(path, file)) return reading;
  std::vector<char> buffer(kReadSize);
  Hasher hasher;
  StartHash(hasher);
  int64_t size = 0;
  int64_t got;
  while ((got = SysRead(file, buffer.data(), buffer.size())) > 0) {
    HashBytes(hasher, buffer.data(), static_cast<size_t>(got));
    ScanUtf8(reading.utf8, std::string_view(buffer.data(), static_cast<size_t>(got)));
    size += got;
  }
  SysClose(file);
  if (got < 0) return DiskReading{};
  reading.stamp = {true, size, FinishHash(hasher)};
  return reading;
}

DiskStamp StampOfBytes(std::string_view bytes) {
  Hasher hasher;
  StartHash(hasher);
  HashBytes(hasher, bytes.data(), bytes.size());
  return {true, static_cast<int64_t>(bytes.size()), FinishHash(hasher)};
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
