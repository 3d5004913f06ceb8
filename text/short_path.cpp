#include "text/short_path.h"

#include <vector>

namespace {
// The ellipsis of Windows-1252.
constexpr char kEllipsis = '\x85';

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
}  // namespace

std::string ShortenedPath(std::string_view path, size_t maxLength) {
  if (path.size() <= maxLength) return std::string(path);
  // Where each part after the first ends: the separators.
  std::vector<size_t> separators;
  for (size_t i = 0; i < path.size(); ++i)
    if (IsSeparator(path[i])) separators.push_back(i);
  if (separators.empty()) return std::string(path);
  // "C:\Daten\" or "\\server\share\": the root and the part after it.
  const size_t skip = path.substr(0, 2) == "\\\\" ? 3 : 1;
  const size_t headEnd = separators.size() > skip ? separators[skip] + 1 : separators.front() + 1;
  const std::string_view head = path.substr(0, headEnd);
  // From the name back, folders as long as they fit.
  size_t tailStart = separators.back();
  for (size_t i = separators.size() - 1; i > 0; --i) {
    const size_t earlier = separators[i - 1];
    if (earlier < headEnd || head.size() + 1 + (path.size() - earlier) > maxLength) break;
    tailStart = earlier;
  }
  if (tailStart < headEnd) return std::string(path);
  std::string shortened(head);
  if (shortened.size() + 1 + (path.size() - tailStart) > maxLength) shortened.clear();
  shortened += kEllipsis;
  shortened += path.substr(tailStart);
  return shortened;
}
