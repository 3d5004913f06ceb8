#include "text/path_text.h"

#include <algorithm>
#include <vector>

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

namespace {
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Where the part that names the drive or share ends: after "C:\\" or
// "\\\\server\\share\\"; 0 for a relative path.
size_t RootLength(std::string_view path) {
  if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return 3;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    size_t seen = 0;
    for (size_t i = 2; i < path.size(); ++i)
      if (IsSeparator(path[i]) && ++seen == 2) return i + 1;
  }
  return 0;
}
}  // namespace

std::string ShortenPathInMiddle(std::string_view path, const std::function<bool(const std::string&)>& fits) {
  const std::string whole(path);
  if (fits(whole)) return whole;
  size_t nameStart = path.size();
  while (nameStart > 0 && !IsSeparator(path[nameStart - 1])) --nameStart;
  const std::string name(path.substr(nameStart));
  const size_t root = std::min(RootLength(path), nameStart);
  const std::string head(path.substr(0, root));
  // The folders between, each with its separator: dropped from the front,
  // so that those nearest the file stay longest.
  std::vector<size_t> folderStarts;
  for (size_t i = root; i < nameStart; ++i)
    if (i == root || IsSeparator(path[i - 1])) folderStarts.push_back(i);
  for (size_t drop = 1; drop <= folderStarts.size(); ++drop) {
    const size_t keptFrom = drop < folderStarts.size() ? folderStarts[drop] : nameStart;
    const std::string shortened = head + "\x85\\" + std::string(path.substr(keptFrom));
    if (fits(shortened)) return shortened;
  }
  const std::string nameOnly = "\x85\\" + name;
  if (fits(nameOnly)) return nameOnly;
  return name;
}

std::string DriveAndName(std::string_view path) {
  size_t nameStart = path.size();
  while (nameStart > 0 && !IsSeparator(path[nameStart - 1])) --nameStart;
  const size_t root = std::min(RootLength(path), nameStart);
  if (nameStart == root) return std::string(path);
  return std::string(path.substr(0, root)) + "\x85\\" + std::string(path.substr(nameStart));
}
