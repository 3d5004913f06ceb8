// File names as both platforms' file systems compare them for the program's
// own purposes: plain letters without regard to case.
#pragma once
#include <string_view>
#include "text/text.h"

// Whether name starts with prefix and ends with suffix, letters in either case.
inline bool HasNameEnds(std::string_view name, std::string_view prefix, std::string_view suffix) {
  if (name.size() < prefix.size() + suffix.size()) return false;
  auto same = [](std::string_view a, std::string_view b) {
    for (size_t i = 0; i < a.size(); ++i)
      if (FoldAsciiLetter(a[i]) != FoldAsciiLetter(b[i]))
        return false;
    return true;
  };
  return same(name.substr(0, prefix.size()), prefix) && same(name.substr(name.size() - suffix.size()), suffix);
}
