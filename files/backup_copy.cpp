#include "files/backup_copy.h"

#include "files/speed_dial_file.h"
#include "system/system.h"

namespace {
constexpr char kPrefixMask[] = "%yyyy%MM%DD_";
constexpr size_t kDateLength = 8;  // the mask's digits, then "_"
}  // namespace

std::string DayBackupPath(const std::string& folder, const std::string& name, DateValue date) {
  return folder + FormatDateMask(kPrefixMask, date) + name;
}

std::string BackupCopyOf(const std::string& folder, const std::string& name) {
  if (name.size() <= kDateLength + 1 || name[kDateLength] != '_') return {};
  for (size_t i = 0; i < kDateLength; ++i)
    if (name[i] < '0' || name[i] > '9') return {};
  const std::string original = name.substr(kDateLength + 1);
  if (!HasSpeedDialExtension(original) || FileSizeOf(folder + original) < 0) return {};
  return original;
}
