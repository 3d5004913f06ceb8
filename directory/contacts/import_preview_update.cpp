// A table that carries the directory's codes (its Kurzwahl column: our
// export, or a sheet made from it) is an update: each row is judged against
// the entry at its code, and entries the table does not name are listed and
// kept unless the user ticks them to be cleared. Deleting a row in the sheet
// never clears an entry by itself.
#include "directory/contacts/import_preview.h"

#include <set>
#include "text/text.h"

namespace {
int NamedSlot(const ContactRow& row) { return AllDigits(row.wantedEntry) ? SlotOfIndex(row.wantedEntry) : -1; }

bool Filled(const DialEntry& entry) { return !entry.number.empty() || !entry.name.empty(); }
}  // namespace

bool NamesEntries(const std::vector<ContactRow>& rows) {
  for (const ContactRow& row : rows)
    if (AllDigits(row.wantedEntry)) return true;
  return false;
}

EntryChange CompareWithEntry(const DialEntry& entry, const ContactRow& row) {
  if (!Filled(entry)) return EntryChange::Empty;
  return SameText(entry.number, row.number) && SameText(entry.name, row.name) ? EntryChange::Same
                                                                              : EntryChange::Differs;
}

void AddEntriesNotInTable(const DialTable& table, int rowCount, ImportPreview& preview) {
  std::set<int> named;
  for (const ContactRow& row : preview.rows) named.insert(NamedSlot(row));
  for (int slot = 0; slot < rowCount && slot < kFileSlotCount; ++slot) {
    const DialEntry& entry = table.slots[slot];
    if (!Filled(entry) || named.count(slot)) continue;
    ContactRow row;
    row.number = entry.number;
    row.name = entry.name;
    row.wantedEntry = entry.index;
    row.verdict = ContactVerdict::NotInTable;
    row.slot = slot;
    preview.rows.push_back(row);
  }
}

bool TakesRow(const ContactRow& row) {
  switch (row.verdict) {
    case ContactVerdict::Taken:
    case ContactVerdict::Changes:
    case ContactVerdict::TickToTake:
    case ContactVerdict::NotInTable: return row.ticked;
    default: return false;
  }
}
