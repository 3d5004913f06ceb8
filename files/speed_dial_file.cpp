#include "files/speed_dial_file.h"

#include <algorithm>
#include <array>
#include "files/entry_table.h"
#include "text/text.h"

namespace {
// Keeps the smallest kMaxReportedLines numbers in ascending order and counts
// all of them, so a file of millions of bad lines costs no more memory.
void NoteLine(std::vector<int64_t>& numbers, int64_t& count, int64_t lineNumber) {
  ++count;
  if (numbers.size() == kMaxReportedLines && lineNumber > numbers.back()) return;
  numbers.insert(std::upper_bound(numbers.begin(), numbers.end(), lineNumber), lineNumber);
  if (numbers.size() > kMaxReportedLines) numbers.pop_back();
}

void NoteUntaken(LoadReport& report, int64_t lineNumber) {
  NoteLine(report.lineNumbers, report.droppedCount, lineNumber);
}

// Text after a third ";" is not read, so the next save would drop it.
bool HasTextAfterThirdField(std::string_view line) {
  size_t at = 0;
  for (int separators = 0; separators < 3; ++separators) {
    at = line.find(';', at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return at < line.size();
}

// Empty lines and the ";;" written for never-filled slots carry nothing,
// so losing them is not worth telling the user.
bool CarriesNothing(const std::string& line) { return line.empty() || line == ";;"; }

// A line whose start already names no slot and is longer than ";;" is
// untaken whatever follows, and so is its start alone: the rest of a long
// note need not be kept. The number read from the index stops at the first
// byte that cannot belong to it, so from there on the slot is known.
bool UntakenFromStart(std::string_view start) {
  const size_t numberEnd = start.find_first_not_of(" \t+-0123456789");
  return start.size() > 2 && numberEnd != std::string_view::npos &&
         !IsFileSlot(SlotOfIndex(start.substr(0, numberEnd)));
}
}  // namespace

LoadReport LoadDirectory(DialTable& table, TextFile& file, const AddRowFn& addRow) {
  LoadReport report;
  table = DialTable{};
  std::array<int64_t, kFileSlotCount> lineOfSlot{};  // 0: no line filled the slot
  std::array<bool, kFileSlotCount> cutOfSlot{};      // that line had text after a third ";"
  int highestFilled = -1;
  int64_t lineNumber = 0;

  // One line buffer for the whole file, and the index looked at in place:
  // a file of long lines that have no place costs no copy per line, and of
  // such a line no more than its first block is kept.
  std::string line;
  while (!AtEndOfFile(file)) {
    ReadTextLineInto(file, line, UntakenFromStart);
    ++lineNumber;
    const std::string_view index = std::string_view(line).substr(0, line.find(';'));
    const int slot = SlotOfIndex(index);
    if (!IsFileSlot(slot)) {
      if (!CarriesNothing(line)) NoteUntaken(report, lineNumber);
      continue;
    }
    if (lineOfSlot[slot] != 0) NoteUntaken(report, lineOfSlot[slot]);
    lineOfSlot[slot] = lineNumber;
    cutOfSlot[slot] = HasTextAfterThirdField(line);
    DialEntry& entry = table.slots[slot];
    entry.index.assign(index);
    entry.number = FieldOf(line, 2, ';');
    entry.name = FieldOf(line, 3, ';');
    highestFilled = std::max(highestFilled, slot);
    report.lastSlot = slot;
  }
  report.readFailed = file.readFailed;
  const DiskReading reading = ReadingOf(file);
  report.stamp = reading.stamp;
  report.utf8Text = IsUtf8Text(reading.utf8);
  CloseTextFile(file);

  // Only the lines that stayed in the table: a replaced one is untaken anyway.
  std::vector<int64_t> cutLines;
  for (int slot = 0; slot < kFileSlotCount; ++slot)
    if (cutOfSlot[slot]) cutLines.push_back(lineOfSlot[slot]);
  std::sort(cutLines.begin(), cutLines.end());
  for (int64_t cutLine : cutLines) NoteLine(report.cutLineNumbers, report.cutCount, cutLine);

  // A hole below the highest filled slot gets the index of its position, so
  // its row shows where it stands and a save writes a line a load can place.
  for (int slot = 0; slot <= highestFilled; ++slot) {
    DialEntry& entry = table.slots[slot];
    if (lineOfSlot[slot] == 0) entry.index = std::to_string(100 + slot);
    addRow(entry.index, entry.number, entry.name);
  }
  return report;
}

namespace {
// One line of the file, without its line end.
void AssignLine(std::string& line, const DialEntry& entry) {
  line.assign(entry.index).append(1, ';').append(entry.number).append(1, ';').append(entry.name);
}
}  // namespace

bool HasSpeedDialExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.size() - dot != 3) return false;
  return (path[dot + 1] == 'k' || path[dot + 1] == 'K') && (path[dot + 2] == 'w' || path[dot + 2] == 'W');
}

std::string DirectoryBytes(const DialTable& table) {
  std::string bytes, line;
  for (int slot = 0; slot < kFileSlotCount; ++slot) {
    AssignLine(line, table.slots[slot]);
    bytes.append(line).append("\r\n");
  }
  return bytes;
}
