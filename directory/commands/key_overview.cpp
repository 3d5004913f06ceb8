#include "directory/commands/key_overview.h"

#include "directory/state/dialogs.h"
#include "directory/commands/key_table.h"

namespace {
// The message box expands tabs to stops eight average characters apart:
// short keys take two, so every action starts at the second stop.
constexpr size_t kShortKey = 8;
// A key longer than this reaches past the second stop: its action goes on
// the next line, at the second stop as every other.
constexpr size_t kLongestKey = 14;
}  // namespace

std::string KeyOverviewText() {
  std::string text;
  KeyGroup group{};
  for (const KeyRow& row : KeyRows()) {
    if (text.empty() || row.group != group) {
      if (!text.empty()) text += '\n';
      text += KeyGroupHeading(row.group);
      text += ":\n";
      group = row.group;
    }
    const std::string keys = KeyText(row, KeyNotation::Overview);
    text += keys;
    text += keys.size() < kShortKey ? "\t\t" : keys.size() > kLongestKey ? "\n\t\t" : "\t";
    text += row.action;
    text += '\n';
  }
  return text;
}

void ShowKeyOverview(ProgramState&) {
  ShowMessage(kWindowTitle, KeyOverviewText(), kMbIconInformation);
}
