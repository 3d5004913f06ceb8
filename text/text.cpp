/*
 * Small stateless helpers on byte strings, each standing on its own; CompareNoCase folds case
 * through FoldAsciiLetter from the header.
 */
#include "text/text.h"

std::string FieldOf(std::string_view text, int n, char separator) {
  if (n < 1) n = 1;
  size_t start = 0;
  for (int field = 1; field < n; ++field) {
    size_t next = text.find(separator, start);
    // Fewer than n fields: "a;b" with n 3 gives an empty string, the same as an empty third field
    // would.
    if (next == std::string_view::npos) return {};
    start = next + 1;
  }
  size_t end = text.find(separator, start);
  if (end == std::string_view::npos) end = text.size();
  return std::string(text.substr(start, end - start));
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int32_t ParseNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Unsigned arithmetic gives the two's-complement wrap without overflow.
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

std::string PadRight(std::string_view text, int width, char fill) {
  size_t size = width < 0 ? 0 : static_cast<size_t>(width);
  std::string result(text.substr(0, size));
  // substr clamps to the text's size, so resize either fills a shorter text with fill or leaves a
  // cut one as it is.
  result.resize(size, fill);
  return result;
}

std::string RightPart(std::string_view text, int n) {
  size_t count = n < 0 ? 0 : static_cast<size_t>(n);
  // n 0 gives an empty string, and a negative n counts as 0.
  if (count >= text.size()) return std::string(text);
  return std::string(text.substr(text.size() - count));
}

bool SameText(std::string_view a, std::string_view b) { return a == b; }

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    unsigned char x = FoldAsciiLetter(a[i]), y = FoldAsciiLetter(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // When all shared bytes match, the shorter text comes first: "ab" before "abc".
  return a.size() < b.size() ? -1 : 1;
}

std::string Quoted(std::string_view text) { return "\x84" + std::string(text) + "\x93"; }
