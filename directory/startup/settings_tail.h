// What Rufdepot.ini keeps after its first two lines: the speed-dial files
// opened last and the window's place. The two lines stay exactly as they
// are, byte for byte: other programs read them, and only them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Relative on purpose: it lives in the working folder of the start.
inline const char kSettingsFileName[] = "Rufdepot.ini";

// The lines after the first two, in their parts. Lines of another kind are
// kept as they are, behind ours.
struct SettingsTail {
  std::vector<std::string> recentFiles;  // newest first
  std::string windowPlace;               // empty: none kept
  std::vector<std::string> otherLines;
};

SettingsTail ParseSettingsTail(std::string_view tail);
// Recent files first, then the window's place, each line ended by CR LF.
std::string SettingsTailText(const SettingsTail& tail);
// The bytes of the first two lines of an ini, line ends included; false
// when it has no second line ended by a line end (nothing may be added then).
bool SplitSettingsHead(std::string_view bytes, std::string_view& head, std::string_view& tail);

// The settings file's tail as it stands; empty when it cannot be read.
SettingsTail ReadSettingsTail();
// Changes the tail of the settings file through change, the first two
// lines kept as they are; nothing is written where nothing changes, or
// where there is no settings file with two lines. False when a write failed.
bool UpdateSettingsTail(void (*change)(SettingsTail&, const std::string&), const std::string& value);
