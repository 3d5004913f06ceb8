#include "text/path_text.h"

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
