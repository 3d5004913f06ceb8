/*
 * Keeps the list of recently opened speed-dial files in the settings tail and opens files from it.
 * WithRecentFile and WithoutRecentFile only change a list; RememberRecentFile and ForgetRecentFile
 * apply them through UpdateSettingsTail. OpenRecentFile reads the list again, so a menu position
 * is checked against the stored list.
 */
#include "directory/recent_files.h"

#include "directory/dialogs.h"
#include "directory/opening.h"
#include "directory/saving.h"
#include "directory/settings_tail.h"
#include "system/system.h"
#include "text/path_text.h"
#include "text/short_path.h"

namespace {
// Long enough for a folder and the name; the menu stays narrow.
constexpr size_t kMenuPathLength = 50;
// FileSizeOf's answer for a path where nothing is.
constexpr int64_t kNothingThere = -1;

void PutFirst(SettingsTail& tail, const std::string& path) { tail.recentFiles = WithRecentFile(tail.recentFiles, path); }
void TakeOff(SettingsTail& tail, const std::string& path) { tail.recentFiles = WithoutRecentFile(tail.recentFiles, path); }
}  // namespace

std::vector<std::string> WithoutRecentFile(std::vector<std::string> files, const std::string& path) {
  // Matching uses SamePathText, and every stored spelling of the path is removed, not only the
  // first.
  std::erase_if(files, [&](const std::string& f) { return SamePathText(f, path); });
  return files;
}

std::vector<std::string> WithRecentFile(std::vector<std::string> files, const std::string& path) {
  // Removing the path first keeps it from appearing twice, so opening a listed file again moves it
  // to the front. For example, with a full list, re-adding the third path keeps the count, while a
  // new path pushes out the last one.
  files = WithoutRecentFile(std::move(files), path);
  files.insert(files.begin(), path);
  if (files.size() > kRecentFileCount) files.resize(kRecentFileCount);
  return files;
}

std::vector<std::string> RecentFiles() {
  std::vector<std::string> files = ReadSettingsTail().recentFiles;
  // The list is trimmed again on reading, because the stored tail may hold more paths than the
  // limit.
  if (files.size() > kRecentFileCount) files.resize(kRecentFileCount);
  return files;
}

bool RememberRecentFile(const std::string& path) { return UpdateSettingsTail(PutFirst, path); }
bool ForgetRecentFile(const std::string& path) { return UpdateSettingsTail(TakeOff, path); }

std::string RecentFileMenuText(int position, const std::string& path) {
  std::string text = "&" + std::to_string(position + 1) + " ";
  // The position becomes a 1-based accelerator, and each '&' in the path is doubled so the menu
  // shows the '&' instead of underlining the next letter.
  for (char c : ShortenedPath(path, kMenuPathLength)) text += c == '&' ? std::string("&&") : std::string(1, c);
  return text;
}

std::string GoneRecentFileMessage(const std::string& path) {
  return "Die Kurzwahldatei " + path + " gibt es nicht mehr (gel\xF6scht, umbenannt oder verschoben).\n\n"
         "Sie wird aus der Liste der zuletzt ge\xF6" "ffneten Dateien genommen.";
}

void OpenRecentFile(ProgramState& state, int position) {
  const std::vector<std::string> files = RecentFiles();
  if (position < 0 || position >= static_cast<int>(files.size())) return;
  const std::string& path = files[position];
  // A missing file is dropped from the list before any question about unsaved changes is asked.
  if (FileSizeOf(path) == kNothingThere) {
    ShowMessage(kWindowTitle, GoneRecentFileMessage(path), kMbIconWarning);
    ForgetRecentFile(path);
    return;
  }
  if (!MayReplaceTable(state)) return;
  OpenSpeedDial(state, path, OpenRoute::OpenDialog);
}
