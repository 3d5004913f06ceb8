// What the telephone system can dial from a speed-dial entry: only digits,
// blanks and the characters / - + * #, at least one digit, and no more
// digits than the entry's speed-dial number allows.
#pragma once
#include <cstdint>
#include <string_view>

// Most digits a number may hold for the entry of indexValue (pinned entries
// count as the speed-dial number 1000 lower): 100 for 296..299, 20 for all
// other speed-dial numbers.
int MaxDialDigits(int32_t indexValue);
bool IsDialableNumber(std::string_view number, int32_t indexValue);
