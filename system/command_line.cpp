/*
 * Tells whether a Windows command line holds anything after the program's name, reading it with
 * the name rules CommandLineToArgvW uses and skipping blanks and tabs.
 */
#include "system/command_line.h"

namespace {
bool IsSeparatingBlank(wchar_t unit) { return unit == L' ' || unit == L'\t'; }
}  // namespace

bool CommandLineHasArguments(const wchar_t* line) {
  if (!line) return false;
  const wchar_t* next = line;
  if (*next == L'"') {
    ++next;
    while (*next && *next != L'"') ++next;
    if (*next) ++next;
  } else {
    while (*next && !IsSeparatingBlank(*next)) ++next;
  }
  while (IsSeparatingBlank(*next)) ++next;
  return *next != L'\0';
}
