/*
 * Keeps the list of recently opened speed-dial files in the settings tail, newest first and cut to
 * kRecentFileCount. RememberRecentFile and ForgetRecentFile hand PutFirst or TakeOff to
 * UpdateSettingsTail, which reads the tail, applies the change and writes only when the text
 * differs. RecentFiles only reads, and RecentFileMenuText builds the numbered menu item.
 */
#include "directory/startup/recent_files.h"

#include "directory/startup/settings_tail.h"
#include "system/system.h"
#include "text/path_text.h"
#include "text/short_path.h"

namespace {
// Long enough for a folder and the name; the menu stays narrow.
constexpr size_t kMenuPathLength = 50;

void PutFirst(SettingsTail& tail, const std::string& path) { tail.recentFiles = WithRecentFile(tail.recentFiles, path); }
void TakeOff(SettingsTail& tail, const std::string& path) { tail.recentFiles = WithoutRecentFile(tail.recentFiles, path); }
}  // namespace

std::vector<std::string> WithoutRecentFile(std::vector<std::string> files, const std::string& path) {
  // Every entry SamePathText matches is removed, so a duplicate written in another spelling goes
  // too.
  std::erase_if(files, [&](const std::string& f) { return SamePathText(f, path); });
  return files;
}

std::vector<std::string> WithRecentFile(std::vector<std::string> files, const std::string& path) {
  // Example: {A,B,C,D} with c matching C becomes {A,B,D}, then {c,A,B,D}; a new E gives
  // {E,A,B,C,D}, cut to {E,A,B,C}.
  files = WithoutRecentFile(std::move(files), path);
  files.insert(files.begin(), path);
  if (files.size() > kRecentFileCount) files.resize(kRecentFileCount);
  return files;
}

std::vector<std::string> RecentFiles() {
  std::vector<std::string> files = ReadSettingsTail().recentFiles;
  // A hand-edited file with more Zuletzt= lines still shows only the first four.
  if (files.size() > kRecentFileCount) files.resize(kRecentFileCount);
  return files;
}

bool RememberRecentFile(const std::string& path) { return UpdateSettingsTail(PutFirst, path); }
bool ForgetRecentFile(const std::string& path) { return UpdateSettingsTail(TakeOff, path); }

std::string RecentFileMenuText(int position, const std::string& path) {
  // Position is counted from zero: position 0 gives "&1 ", the digit becoming the item's
  // accelerator.
  std::string text = "&" + std::to_string(position + 1) + " ";
  // A single '&' would mark an accelerator in a Windows menu; doubling it shows the character
  // itself.
  for (char c : ShortenedPath(path, kMenuPathLength)) text += c == '&' ? std::string("&&") : std::string(1, c);
  return text;
}
