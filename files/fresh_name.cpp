/*
 * Builds and reads the names of fresh files. FreshFileName writes a fixed-width hex layout, and
 * ParseFreshFileName reads it back, falling back to the older decimal layout when the fixed one
 * does not fit. ComputerNumber hashes a computer's name into the 8-digit part, and NextFreshOrder
 * hands out strictly increasing orders within one process through a static counter.
 */
#include "files/fresh_name.h"

#include <cstdio>
#include "system/system.h"
#include "text/text.h"

namespace {
constexpr size_t kOrderDigits = 16;
constexpr size_t kComputerDigits = 8;

bool ReadHex(const std::string& text, size_t at, size_t digits, uint64_t& value) {
  if (at + digits > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + digits; ++i) {
    const char c = text[i];
    const int digit = HexDigitValue(c);
    if (digit < 0) return false;
    value = value * 16 + static_cast<uint64_t>(digit);
  }
  return true;
}

bool ReadDecimal(const std::string& text, size_t& at, size_t end, uint64_t& value) {
  const size_t start = at;
  value = 0;
  while (at < end && text[at] >= '0' && text[at] <= '9' && at - start < 10)
    value = value * 10 + static_cast<uint64_t>(text[at++] - '0');
  return at > start;
}

// "<process>-<number>[-<tag>]" between prefix and suffix.
FreshName ParseOlder(const std::string& name, size_t at, size_t end) {
  FreshName parsed;
  uint64_t process = 0, number = 0;
  if (!ReadDecimal(name, at, end, process) || at >= end || name[at++] != '-' || !ReadDecimal(name, at, end, number))
    return parsed;
  if (at < end) {
    if (name[at++] != '-') return parsed;
    parsed.tag = name.substr(at, end - at);
  }
  // A process number beyond 32 bits leaves the name invalid, though it is still marked as older.
  parsed.valid = process <= UINT32_MAX;
  parsed.older = true;
  return parsed;
}
}  // namespace

std::string FreshFileName(uint64_t order, uint32_t computer, const std::string& tag) {
  char middle[32];
  // The formats pad with zeros and write capital letters: order 0x1A, computer 0x2B and tag "x"
  // give "~Rufdepot-000000000000001A-0000002B-x.tmp".
  std::snprintf(middle, sizeof middle, "%016llX-%08X-", static_cast<unsigned long long>(order),
                static_cast<unsigned>(computer));
  return kFreshPrefix + std::string(middle) + tag + kFreshSuffix;
}

FreshName ParseFreshFileName(const std::string& name) {
  const size_t prefix = sizeof kFreshPrefix - 1, suffix = sizeof kFreshSuffix - 1;
  if (name.size() < prefix + suffix) return {};
  const size_t end = name.size() - suffix;
  FreshName parsed;
  uint64_t order = 0, computer = 0;
  const size_t computerAt = prefix + kOrderDigits + 1;
  const size_t tagAt = computerAt + kComputerDigits + 1;
  // The new layout needs both dashes at their fixed places, 24 hex digits, and a tag of at least
  // one character before the suffix; anything else is tried as the older layout.
  if (tagAt < end && name[computerAt - 1] == '-' && name[tagAt - 1] == '-' &&
      ReadHex(name, prefix, kOrderDigits, order) && ReadHex(name, computerAt, kComputerDigits, computer)) {
    parsed.valid = true;
    parsed.order = order;
    parsed.computer = static_cast<uint32_t>(computer);
    parsed.tag = name.substr(tagAt, end - tagAt);
    return parsed;
  }
  return ParseOlder(name, prefix, end);
}

uint32_t ComputerNumber(const std::string& computerName) {
  // FNV-1a over the name with its letters folded: the network's names are
  // the same in either case.
  uint32_t hash = 0x811C9DC5u;
  for (char c : computerName) {
    hash = (hash ^ UpperAsciiLetter(c)) * 0x01000193u;
  }
  return hash;
}

uint32_t ThisComputer() { return ComputerNumber(SysComputerName()); }

uint64_t NextFreshOrder() {
  static uint64_t last = 0;
  const uint64_t now = SysClockTicks();
  // E.g. two calls with the clock standing at 500 give 500, then 501.
  last = now > last ? now : last + 1;
  return last;
}
