// A 64-bit hash of a run of bytes that may come in pieces of any size: the
// same bytes always give the same hash, however they were split. With the
// length beside it, any change of a byte shows; it is no defence against
// bytes made to collide.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr size_t kContentHashLanes = 8;
constexpr size_t kContentHashBlock = kContentHashLanes * 8;

// The bytes go in by whole blocks of eight words, one word to a lane; a
// block's rest waits in pending for the next piece.
struct ContentHasher {
  uint64_t lanes[kContentHashLanes];
  char pending[kContentHashBlock];
  size_t pendingSize = 0;
};

void StartContentHash(ContentHasher& hasher);
void AddToContentHash(ContentHasher& hasher, std::string_view bytes);
uint64_t FinishContentHash(const ContentHasher& hasher);
// The hash of bytes given whole.
uint64_t ContentHashOf(std::string_view bytes);
