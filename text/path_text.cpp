#include "text/path_text.h"

#include "text/text.h"

namespace {
// A separator or letter in the one form a path comparison sees: beyond
// A-Z, every letter of Windows-1252 that has two cases.
unsigned char PathFolded(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u == '/') return '\\';
  // \xC0-\xDE but \xD7 (the multiplication sign) are the capitals of \xE0-\xFE.
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return u + 0x20;
  switch (u) {  // S and Z with caron, the OE ligature, Y with diaeresis
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
  }
  return FoldAsciiLetter(c);
}
}  // namespace

std::string FolderPart(std::string_view path) {
  const size_t start = !path.empty() && path.front() == '"' ? 1 : 0;
  size_t end = start;  // one past the last separator seen
  for (size_t i = start; i < path.size() && path[i] != '|'; ++i)
    if (path[i] == '\\' || path[i] == '/') end = i + 1;
  return std::string(path.substr(start, end - start));
}

std::string RemoveText(std::string_view text, std::string_view part) {
  if (text.empty() || part.empty()) return {};
  std::string result;
  result.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, part.size()) == part) {
      i += part.size();
    } else {
      result += text[i++];
    }
  }
  return result;
}

bool SamePathText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (PathFolded(a[i]) != PathFolded(b[i])) return false;
  return true;
}
