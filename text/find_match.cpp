#include "text/find_match.h"

#include <string>
#include "text/text.h"

unsigned char FoldGermanLetter(char c) {
  switch (static_cast<unsigned char>(c)) {
    case 0xC4: return 0xE4;  // Ä
    case 0xD6: return 0xF6;  // Ö
    case 0xDC: return 0xFC;  // Ü
    default: return FoldAsciiLetter(c);
  }
}

namespace {
// The text as the find command compares it: lower case, each umlaut and ß
// spelt out as a keyboard without them writes it.
std::string SpeltOut(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    switch (FoldGermanLetter(c)) {
      case 0xE4: out += "ae"; break;
      case 0xF6: out += "oe"; break;
      case 0xFC: out += "ue"; break;
      case 0xDF: out += "ss"; break;
      default: out += static_cast<char>(FoldGermanLetter(c)); break;
    }
  }
  return out;
}
}  // namespace

bool ContainsFolded(std::string_view text, std::string_view part) {
  if (part.empty()) return false;
  return SpeltOut(text).find(SpeltOut(part)) != std::string::npos;
}
