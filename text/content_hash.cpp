#include "text/content_hash.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr uint64_t kHashStart = 0xcbf29ce484222325ull;
constexpr uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;

void Mix(uint64_t& hash, uint64_t word) {
  hash = (hash ^ word) * kHashFactor;
  hash ^= hash >> 29;
}

// A lane's step: the rotation brings the product's high bits down as the
// shift of Mix does, in one instruction less, which on a large file is a
// fifth of the hash's time. Both steps are bijective, so a word that differs
// always leaves its lane different.
void MixLane(uint64_t& lane, uint64_t word) {
  const uint64_t product = (lane ^ word) * kHashFactor;
  lane = (product << 31) | (product >> 33);
}

// Keeps a lane in a general register: packed into vector registers, which
// have no 64-bit multiply, the lanes hash at half the speed.
inline void InRegister(uint64_t& lane) { asm("" : "+r"(lane)); }

uint64_t Word(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

// Eight words are mixed into eight lanes side by side, so their
// multiplications overlap and a large file costs little more than its read.
// The lanes are eight locals, written out: in an array looped over, the
// compiler keeps them in memory, and every lane waits on its own store.
void HashBlocks(uint64_t (&lanes)[kContentHashLanes], const char* data, size_t blocks) {
  uint64_t l0 = lanes[0], l1 = lanes[1], l2 = lanes[2], l3 = lanes[3];
  uint64_t l4 = lanes[4], l5 = lanes[5], l6 = lanes[6], l7 = lanes[7];
  for (; blocks > 0; --blocks, data += kContentHashBlock) {
    MixLane(l0, Word(data));
    MixLane(l1, Word(data + 8));
    MixLane(l2, Word(data + 16));
    MixLane(l3, Word(data + 24));
    MixLane(l4, Word(data + 32));
    MixLane(l5, Word(data + 40));
    MixLane(l6, Word(data + 48));
    MixLane(l7, Word(data + 56));
    InRegister(l0);
    InRegister(l1);
    InRegister(l2);
    InRegister(l3);
    InRegister(l4);
    InRegister(l5);
    InRegister(l6);
    InRegister(l7);
  }
  lanes[0] = l0, lanes[1] = l1, lanes[2] = l2, lanes[3] = l3;
  lanes[4] = l4, lanes[5] = l5, lanes[6] = l6, lanes[7] = l7;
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
    HashBlocks(hasher.lanes, hasher.pending, 1);
    hasher.pendingSize = 0;
  }
  const size_t blocks = size / kContentHashBlock;
  HashBlocks(hasher.lanes, data, blocks);
  data += blocks * kContentHashBlock;
  size -= blocks * kContentHashBlock;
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
