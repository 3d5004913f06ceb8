/*
 * Reads and rewrites the lines of Rufdepot.ini after its first two. The whole file is read as
 * bytes, SplitSettingsHead cuts off the two head lines with their line ends, ParseSettingsTail
 * sorts the rest into recent files, window place and other lines, and SettingsTailText writes them
 * back in that order. UpdateSettingsTail puts the unchanged head bytes before the new tail and
 * writes through WriteFileSafely only when the tail text differs.
 */
#include "directory/startup/settings_tail.h"

#include "files/disk_stamp.h"
#include "files/safe_file.h"
#include "system/system.h"

namespace {
constexpr std::string_view kRecentKey = "Zuletzt=";
constexpr std::string_view kWindowKey = "Fenster=";

// substr clamps to the text's length, so a text shorter than start compares unequal.
bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// The end of the line that starts at start, and where the next begins:
// CR LF, CR or LF end a line, as the settings are read.
size_t NextLine(std::string_view bytes, size_t start, size_t& end) {
  // Example "a\r\nb\nc" from 0: end 1, next 3; from 3: end 4, next 5; from 5: no line end, end and
  // next both 6.
  end = bytes.find_first_of("\r\n", start);
  if (end == std::string_view::npos) {
    end = bytes.size();
    return bytes.size();
  }
  if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') return end + 2;
  return end + 1;
}

bool ReadSettingsBytes(std::string& bytes) {
  SysFile file;
  if (!SysOpenForReading(kSettingsFileName, file)) return false;
  const bool read = ReadAllBytes(file, bytes);
  SysClose(file);
  return read;
}
}  // namespace

SettingsTail ParseSettingsTail(std::string_view tail) {
  SettingsTail parsed;
  for (size_t start = 0, end = 0; start < tail.size();) {
    const size_t next = NextLine(tail, start, end);
    const std::string_view line = tail.substr(start, end - start);
    // Start moves on before the blank-line check, so an empty line is skipped without stalling the
    // loop; blank lines are not written back.
    start = next;
    if (line.empty()) continue;
    // Zuletzt= lines keep their file order; of several Fenster= lines the last wins.
    if (StartsWith(line, kRecentKey))
      parsed.recentFiles.emplace_back(line.substr(kRecentKey.size()));
    else if (StartsWith(line, kWindowKey))
      parsed.windowPlace = line.substr(kWindowKey.size());
    else
      parsed.otherLines.emplace_back(line);
  }
  return parsed;
}

std::string SettingsTailText(const SettingsTail& tail) {
  std::string text;
  for (const std::string& path : tail.recentFiles) text += std::string(kRecentKey) + path + "\r\n";
  if (!tail.windowPlace.empty()) text += std::string(kWindowKey) + tail.windowPlace + "\r\n";
  for (const std::string& line : tail.otherLines) text += line + "\r\n";
  return text;
}

bool SplitSettingsHead(std::string_view bytes, std::string_view& head, std::string_view& tail) {
  size_t end = 0;
  const size_t second = NextLine(bytes, 0, end);
  const size_t rest = NextLine(bytes, second, end);
  // The second line needs its line end before anything can follow it.
  if (second >= bytes.size() || end == bytes.size()) return false;
  head = bytes.substr(0, rest);
  tail = bytes.substr(rest);
  return true;
}

SettingsTail ReadSettingsTail() {
  std::string bytes;
  std::string_view head, tail;
  if (!ReadSettingsBytes(bytes) || !SplitSettingsHead(bytes, head, tail)) return {};
  return ParseSettingsTail(tail);
}

bool UpdateSettingsTail(void (*change)(SettingsTail&, const std::string&), const std::string& value) {
  std::string bytes;
  std::string_view head, tail;
  // No file or no two-line head is not a failed write: true, nothing written.
  if (!ReadSettingsBytes(bytes) || !SplitSettingsHead(bytes, head, tail)) return true;
  SettingsTail parsed = ParseSettingsTail(tail);
  change(parsed, value);
  const std::string newTail = SettingsTailText(parsed);
  // The text is compared with the tail as read, so remembering the file already first writes
  // nothing; a tail ended by LF alone differs and is rewritten with CR LF.
  if (newTail == tail) return true;
  const std::string written = std::string(head) + newTail;
  return WriteFileSafely("", kSettingsFileName, FreshFileTag(kSettingsFileName, FreshKind::Settings), written);
}
