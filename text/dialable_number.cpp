#include "text/dialable_number.h"

#include <cstring>

namespace {
constexpr int32_t kPinnedAbove = 1000;
constexpr int32_t kLongNumbersFrom = 296;
constexpr int32_t kLongNumbersTo = 299;
constexpr int kShortDigits = 20;
constexpr int kLongDigits = 100;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

int MaxDialDigits(int32_t indexValue) {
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
