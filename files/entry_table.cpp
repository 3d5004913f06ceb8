/*
 * Maps index texts to table slots and tells pinned entries apart by their index value.
 */
#include "files/entry_table.h"

#include "text/text.h"

int SlotOfIndex(std::string_view indexText) {
  // Unsigned steps keep the wrap-around of the 32-bit arithmetic defined.
  uint32_t value = static_cast<uint32_t>(ParseNumber(indexText));
  // E.g. "1105" gives 105 and so slot 5, and "300" gives slot 200; "50" gives -50, which lies
  // outside the table.
  if (static_cast<int32_t>(value) > 1000) value -= 1000;
  return static_cast<int32_t>(value - 100u);
}

bool IsFileSlot(int slot) { return slot >= 0 && slot < kFileSlotCount; }

int IndexValue(const DialEntry& entry) { return ParseNumber(entry.index); }

bool IsPinned(const DialEntry& entry) { return IndexValue(entry) > kPinnedAbove; }
