/*
 * Filters dial entries by their blank-trimmed number and cuts the index down to the code that is
 * dialled.
 */
#include "files/contact_entries.h"

bool IsContactEntry(const DialEntry& entry) {
  const size_t first = entry.number.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  // Trimmed first, so " 112 " is still refused.
  const std::string number = entry.number.substr(first, entry.number.find_last_not_of(' ') - first + 1);
  return number != "110" && number != "112";
}

std::string DialledCode(const DialEntry& entry) {
  return entry.index.size() > 3 ? entry.index.substr(entry.index.size() - 3) : entry.index;
}
