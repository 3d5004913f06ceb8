// What the telephone system can dial from a speed-dial entry: only digits,
// blanks and the characters / - + * #, at least one digit, and no more
// digits than the entry's speed-dial number allows.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Why the telephone system cannot dial a number; None when it can.
enum class NumberFault { None, Characters, NoDigit, TooManyDigits };

// Most digits a number may hold for the entry of indexValue (pinned entries
// count as the speed-dial number 1000 lower): 100 for 296..299, 20 for all
// other speed-dial numbers.
int MaxDialDigits(int32_t indexValue);
NumberFault NumberFaultOf(std::string_view number, int32_t indexValue);
bool IsDialableNumber(std::string_view number, int32_t indexValue);
// The number as the system dials it: blanks, '/' and '-' only group digits,
// so two numbers with the same dialled form are the same number.
std::string DialledForm(std::string_view number);

// What a spreadsheet program may have done to a number it took for a figure
// (a CSV file opened and saved again). LostPrefix: 9 to 15 digits alone,
// longer than any German local number (at most 8 digits) and yet without
// the 0, 00 or + that every longer number starts with, as "07111234567"
// comes back as "7111234567" (a spreadsheet keeps 15 digits of a figure).
// Rounded: written in E-notation ("1,23457E+19"), its last digits gone.
enum class SpreadsheetTrace { None, LostPrefix, Rounded };
SpreadsheetTrace SpreadsheetTraceOf(std::string_view number);
