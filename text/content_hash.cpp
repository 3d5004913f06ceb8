#include "text/content_hash.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
constexpr uint64_t kHashStart = 0xcbf29ce484222325ull;
constexpr uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;

void Mix(uint64_t& hash, uint64_t word) {
  hash = (hash ^ word) * kHashFactor;
  hash ^= hash >> 29;
}

// Eight words are mixed into eight lanes side by side, so their
// multiplications overlap and a large file costs little more than its read.
void HashBlock(uint64_t (&lanes)[kContentHashLanes], const char* block) {
  for (size_t lane = 0; lane < kContentHashLanes; ++lane) {
    uint64_t word;
    std::memcpy(&word, block + lane * 8, 8);
    Mix(lanes[lane], word);
    // Keeps each lane in a general register: packed into vector registers,
    // which have no 64-bit multiply, the lanes hash at half the speed.
    asm("" : "+r"(lanes[lane]));
  }
}
}  // namespace

void StartContentHash(ContentHasher& hasher) {
  for (size_t lane = 0; lane < kContentHashLanes; ++lane) hasher.lanes[lane] = kHashStart + lane;
  hasher.pendingSize = 0;
}

void AddToContentHash(ContentHasher& hasher, std::string_view bytes) {
  const char* data = bytes.data();
  size_t size = bytes.size();
  if (hasher.pendingSize > 0) {
    const size_t taken = std::min(size, kContentHashBlock - hasher.pendingSize);
    std::memcpy(hasher.pending + hasher.pendingSize, data, taken);
    hasher.pendingSize += taken;
    data += taken;
    size -= taken;
    if (hasher.pendingSize < kContentHashBlock) return;
    HashBlock(hasher.lanes, hasher.pending);
    hasher.pendingSize = 0;
  }
  // The lanes in locals: the bytes could alias them, so the compiler would
  // keep them in memory and each lane would wait on a store.
  uint64_t lanes[kContentHashLanes];
  std::copy(std::begin(hasher.lanes), std::end(hasher.lanes), lanes);
  for (; size >= kContentHashBlock; data += kContentHashBlock, size -= kContentHashBlock) HashBlock(lanes, data);
  std::copy(std::begin(lanes), std::end(lanes), hasher.lanes);
  std::memcpy(hasher.pending, data, size);
  hasher.pendingSize = size;
}

uint64_t FinishContentHash(const ContentHasher& hasher) {
  uint64_t hash = kHashStart;
  for (size_t i = 0; i < hasher.pendingSize; ++i) Mix(hash, static_cast<unsigned char>(hasher.pending[i]));
  for (uint64_t lane : hasher.lanes) Mix(hash, lane);
  return hash;
}

uint64_t ContentHashOf(std::string_view bytes) {
  ContentHasher hasher;
  StartContentHash(hasher);
  AddToContentHash(hasher, bytes);
  return FinishContentHash(hasher);
}
