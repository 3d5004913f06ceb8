/*
 * Judges a speed-dial entry's number for the telephone system and looks for marks a spreadsheet
 * left on it. NumberFaultOf rejects any byte other than digits, blank and / - + * #, then compares
 * the digit count with MaxDialDigits; IsDialableNumber reads only that result. SpreadsheetTraceOf
 * works apart from these, testing first for E-notation, then for a bare run of digits.
 */
#include "text/dialable_number.h"

#include <cstring>

namespace {
constexpr int32_t kPinnedAbove = 1000;
constexpr int32_t kLongNumbersFrom = 296;
constexpr int32_t kLongNumbersTo = 299;
constexpr int kShortDigits = 20;
constexpr int kLongDigits = 100;
constexpr size_t kLongestLocalNumber = 8;
// A spreadsheet keeps 15 digits of a figure; longer ones come back in
// E-notation.
constexpr size_t kFigureDigits = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

int MaxDialDigits(int32_t indexValue) {
  // Example: indexValue 1297 is above 1000, so it counts as 297 and allows 100 digits; 1000 itself
  // is not above and stays 1000, allowing 20.
  const int32_t speedDial = indexValue > kPinnedAbove ? indexValue - kPinnedAbove : indexValue;
  return speedDial >= kLongNumbersFrom && speedDial <= kLongNumbersTo ? kLongDigits : kShortDigits;
}

NumberFault NumberFaultOf(std::string_view number, int32_t indexValue) {
  int digits = 0;
  for (char c : number) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '\0' || !std::strchr(" /-+*#", c)) {
      return NumberFault::Characters;
    }
  }
  if (digits == 0) return NumberFault::NoDigit;
  return digits <= MaxDialDigits(indexValue) ? NumberFault::None : NumberFault::TooManyDigits;
}

bool IsDialableNumber(std::string_view number, int32_t indexValue) {
  return NumberFaultOf(number, indexValue) == NumberFault::None;
}

std::string DialledForm(std::string_view number) {
  std::string dialled;
  for (char c : number)
    if (c != ' ' && c != '/' && c != '-') dialled += c;
  return dialled;
}

namespace {
// Digits from at, at least one; at moves past them.
bool SkipDigits(std::string_view text, size_t& at) {
  const size_t from = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at > from;
}

// "1.00088004971123E+018", "1,23456789012346E+19", "5E7": a mantissa with
// a decimal point or comma, E, a signed exponent.
bool IsENotation(std::string_view number) {
  size_t at = 0;
  if (!SkipDigits(number, at)) return false;
  if (at < number.size() && (number[at] == '.' || number[at] == ',')) {
    ++at;
    if (!SkipDigits(number, at)) return false;
  }
  if (at >= number.size() || (number[at] != 'E' && number[at] != 'e')) return false;
  ++at;
  if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
  return SkipDigits(number, at) && at == number.size();
}
}  // namespace

SpreadsheetTrace SpreadsheetTraceOf(std::string_view number) {
  if (IsENotation(number)) return SpreadsheetTrace::Rounded;
  size_t digits = 0;
  if (!SkipDigits(number, digits) || digits != number.size()) return SpreadsheetTrace::None;
  // Example: "7111234567" has 10 digits, within 9..15, and no leading 0, so LostPrefix;
  // "07111234567" starts with 0 and gives None, as does any digit run of 16 or more.
  const bool figureLength = number.size() > kLongestLocalNumber && number.size() <= kFigureDigits;
  return number[0] != '0' && figureLength ? SpreadsheetTrace::LostPrefix : SpreadsheetTrace::None;
}
