// The user steers the preview with a tick on every row that can be taken:
// ticked at first as the placement takes it (a number a spreadsheet probably
// changed, and an entry the table does not name, unticked). A row left out
// for want of free entries, ticked, takes the next free entry that no ticked
// row holds.
#include "directory/contacts/import_preview.h"

#include "files/entry_table.h"

namespace {
// Verdicts whose row holds its entry while ticked.
bool HoldsEntry(const ContactRow& row) {
  return row.ticked && (row.verdict == ContactVerdict::Taken || row.verdict == ContactVerdict::TickToTake ||
                        row.verdict == ContactVerdict::Changes || row.verdict == ContactVerdict::NotInTable);
}

// An empty entry of its own position, shown in a row, not pinned, that no
// ticked row holds and no unchanged row names.
bool IsFreeFor(const DialTable& table, const ImportPreview& preview, int slot) {
  const DialEntry& entry = table.slots[slot];
  if (!entry.number.empty() || !entry.name.empty() || IsPinned(entry) || SlotOfIndex(entry.index) != slot)
    return false;
  for (const ContactRow& row : preview.rows)
    if (row.slot == slot && (HoldsEntry(row) || row.verdict == ContactVerdict::Unchanged)) return false;
  return true;
}

int NextFree(const DialTable& table, int rowCount, const ImportPreview& preview) {
  for (int slot = 0; slot < rowCount && slot < kFileSlotCount; ++slot)
    if (IsFreeFor(table, preview, slot)) return slot;
  return -1;
}
}  // namespace

bool Tickable(const ContactRow& row) {
  switch (row.verdict) {
    case ContactVerdict::Taken:
    case ContactVerdict::Changes:
    case ContactVerdict::TickToTake:
    case ContactVerdict::NotInTable:
    case ContactVerdict::NoFreeEntry: return true;
    default: return false;
  }
}

void TickAsPlaced(ImportPreview& preview) {
  for (ContactRow& row : preview.rows)
    row.ticked = row.verdict == ContactVerdict::Taken || row.verdict == ContactVerdict::Changes;
  CountTicked(preview);
}

bool TickRow(const DialTable& table, int rowCount, ImportPreview& preview, size_t index, bool ticked,
             std::string& why) {
  ContactRow& row = preview.rows[index];
  if (!Tickable(row) || row.ticked == ticked) return Tickable(row) || !ticked;
  // A contact without an entry of its own, or whose entry another ticked
  // row took meanwhile, takes the next free one.
  const bool needsEntry = row.verdict == ContactVerdict::NoFreeEntry ||
                          (row.verdict == ContactVerdict::Taken && row.wantedEntry.empty() &&
                           !IsFreeFor(table, preview, row.slot));
  if (ticked && needsEntry) {
    const int slot = NextFree(table, rowCount, preview);
    if (slot < 0) {
      why = "Kein freier Eintrag mehr: Alle freien Eintr\xE4ge sind an angehakte Zeilen vergeben. Bitte zuerst "
            "bei einer anderen Zeile den Haken entfernen.";
      return false;
    }
    row.slot = slot;
    row.verdict = ContactVerdict::Taken;
  } else if (ticked && row.verdict == ContactVerdict::Taken && !IsFreeFor(table, preview, row.slot)) {
    why = "Kurzwahl " + table.slots[row.slot].index + " ist schon an eine andere angehakte Zeile vergeben.";
    return false;
  }
  row.ticked = ticked;
  CountTicked(preview);
  return true;
}

void CountTicked(ImportPreview& preview) {
  preview.taken = preview.tickToTake = preview.changes = preview.unchanged = preview.notInTable = 0;
  preview.unticked = preview.cleared = 0;
  for (const ContactRow& row : preview.rows) switch (row.verdict) {
      case ContactVerdict::Taken: ++(row.ticked ? preview.taken : preview.unticked); break;
      case ContactVerdict::Changes: ++(row.ticked ? preview.changes : preview.unticked); break;
      case ContactVerdict::TickToTake: ++preview.tickToTake; break;
      case ContactVerdict::Unchanged: ++preview.unchanged; break;
      case ContactVerdict::NotInTable:
        ++preview.notInTable;
        if (row.ticked) ++preview.cleared;
        break;
      default: break;
    }
}
