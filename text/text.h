// Helpers on single-byte texts (Windows-1252). Bytes pass through unchanged:
// nothing here converts, trims or folds case except where a helper says so.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The n-th field (1-based; n below 1 counts as 1) between separators.
std::string FieldOf(std::string_view text, int n, char separator);

// Leading blanks and tabs, one sign, decimal digits; wraps in 32 bits.
int32_t ParseNumber(std::string_view text);

// Exactly width characters: cut, or filled with fill on the right.
std::string PadRight(std::string_view text, int width, char fill);

// The last n characters, or the whole text when it is shorter.
std::string RightPart(std::string_view text, int n);

// Byte-for-byte equality; an absent text equals the empty one.
bool SameText(std::string_view a, std::string_view b);
// A ';' in an entry's text would split its line when the saved file is
// loaded again.
inline bool HoldsSeparator(std::string_view text) { return text.find(';') != std::string_view::npos; }
// Not empty, and only the digits 0-9.
bool AllDigits(std::string_view text);

// The byte with A-Z mapped to a-z; every other byte, umlauts included, as it
// is. Date masks hold ASCII letters only; the listing orders umlauts as
// their letters (text/german_order.h), and what a user types to find an
// entry folds umlauts too (text/find_match.h).
inline unsigned char FoldAsciiLetter(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + 32) : byte;
}
// A-Z for a-z; every other byte as it is.
inline unsigned char UpperAsciiLetter(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte - 32) : byte;
}
// The value of a hexadecimal digit (either case), -1 for any other byte.
int HexDigitValue(char c);
// Empty, or only blanks, tabs and line ends.
bool IsBlank(std::string_view text);

// A-Z folded to a-z, every other byte unsigned.
int CompareNoCase(std::string_view a, std::string_view b);

// The text in German quotation marks („…“), as messages name what a user
// typed or a file holds.
std::string Quoted(std::string_view text);
