// The hash behind the file stamp: the same bytes give the same hash however
// they arrive, and any change of a byte gives another.
#include <doctest/doctest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include "text/content_hash.h"

namespace {
// Whole blocks and a rest.
std::string Sample() {
  std::string bytes;
  for (int i = 0; i < 203; ++i) bytes += static_cast<char>('a' + i % 23);
  return bytes;
}

uint64_t HashInPieces(std::string_view bytes, size_t piece) {
  ContentHasher hasher;
  StartContentHash(hasher);
  for (size_t at = 0; at < bytes.size(); at += piece) AddToContentHash(hasher, bytes.substr(at, piece));
  return FinishContentHash(hasher);
}
}  // namespace

TEST_CASE("The content hash does not depend on the pieces the bytes come in, and any byte changes it") {
  const std::string bytes = Sample();
  const uint64_t whole = ContentHashOf(bytes);
  for (size_t piece : {1, 7, 8, 63, 64, 65, 130}) {
    CAPTURE(piece);
    CHECK(HashInPieces(bytes, piece) == whole);
  }
  {
    // Empty pieces between others change nothing.
    ContentHasher hasher;
    StartContentHash(hasher);
    AddToContentHash(hasher, "");
    AddToContentHash(hasher, std::string_view(bytes).substr(0, 100));
    AddToContentHash(hasher, "");
    AddToContentHash(hasher, std::string_view(bytes).substr(100));
    CHECK(FinishContentHash(hasher) == whole);
  }
  std::set<uint64_t> seen = {whole};
  for (size_t at = 0; at < bytes.size(); ++at) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 0x20);  // an umlaut-like change of case
    CAPTURE(at);
    CHECK(seen.insert(ContentHashOf(changed)).second);
  }
  // Two words that trade places, in one block and across blocks.
  for (auto [first, second] : {std::pair<size_t, size_t>{0, 8}, {8, 72}}) {
    std::string swapped = bytes;
    std::swap_ranges(swapped.begin() + first, swapped.begin() + first + 8, swapped.begin() + second);
    CHECK(ContentHashOf(swapped) != whole);
  }
}
