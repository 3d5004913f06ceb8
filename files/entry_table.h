// The entry table: the speed-dial file's 200 positions, and one spare slot.
#pragma once
#include <array>
#include <string>
#include <string_view>

struct DialEntry {
  std::string index;   // exactly as read, the slot's position in the file
  std::string number;
  std::string name;
  bool operator==(const DialEntry&) const = default;
};

constexpr int kFileSlotCount = 200;  // positions of the speed-dial file
constexpr int kSpareSlot = 200;      // no load fills it and no save writes it
constexpr int kSlotCount = 201;

struct DialTable {
  std::array<DialEntry, kSlotCount> slots;
  bool operator==(const DialTable&) const = default;
};

inline bool IsTableSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

// Slot named by an index text: 100..299 and 1100..1299 give 0..199; 300 and
// 1300 the spare slot; everything else lies outside the table.
int SlotOfIndex(std::string_view indexText);
// Slots of the speed-dial file that a line may fill (0..199).
bool IsFileSlot(int slot);
// Pinned entries (index 1100..1300) never move; moves step over them.
constexpr int kPinnedAbove = 1000;
// An entry's index as a number (ParseNumber's reading of it).
int IndexValue(const DialEntry& entry);
bool IsPinned(const DialEntry& entry);
