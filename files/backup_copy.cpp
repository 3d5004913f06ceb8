/*
 * Builds and reads the name form of the day's backup: an eight-digit date and "_" before the
 * original name. The readers check only this form, not that the digits make a real date.
 */
#include "files/backup_copy.h"

#include "files/speed_dial_file.h"
#include "system/system.h"
#include "text/text.h"

namespace {
constexpr char kPrefixMask[] = "%yyyy%MM%DD_";
constexpr size_t kDateLength = 8;  // the mask's digits, then "_"
}  // namespace

std::string DayBackupPath(const std::string& folder, const std::string& name, DateValue date) {
  return folder + FormatDateMask(kPrefixMask, date) + name;
}

std::string DatedCopyOriginal(const std::string& name) {
  // At least one character must follow the "_", so "12345678_" alone gives empty.
  if (name.size() <= kDateLength + 1 || name[kDateLength] != '_') return {};
  if (!AllDigits(std::string_view(name).substr(0, kDateLength))) return {};
  return name.substr(kDateLength + 1);
}

std::string DatedCopyDay(const std::string& name) {
  if (DatedCopyOriginal(name).empty()) return {};
  // Characters 6–7, 4–5 and 0–3 become day, month and year.
  return name.substr(6, 2) + "." + name.substr(4, 2) + "." + name.substr(0, 4);
}

std::string BackupCopyOf(const std::string& folder, const std::string& name) {
  const std::string original = DatedCopyOriginal(name);
  if (original.empty() || !HasSpeedDialExtension(original) || FileSizeOf(folder + original) < 0) return {};
  return original;
}
