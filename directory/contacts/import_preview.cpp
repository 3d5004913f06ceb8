#include "directory/contacts/import_preview.h"

#include <map>

#include "directory/contacts/contact_file_refusal.h"
#include "directory/contacts/import_preview.h"
#include "directory/contacts/workbook_import.h"
#include "files/contact_rule.h"
#include "text/dialable_number.h"
#include "text/text.h"

namespace {
bool RowHoldsSeparator(const ContactRow& row) { return HoldsSeparator(row.number) || HoldsSeparator(row.name); }

// The row of a contact, with the verdicts that do not depend on which entry
// it would go into; waiting tells whether it has none and needs an entry.
ContactRow ContactRowOf(const ContactCard& card, int64_t openQuoteLine, ContactFormat format, bool& waiting) {
  const Contact contact = ContactOf(card);
  ContactRow row;
  row.line = contact.line;
  row.number = contact.number;
  row.name = contact.name;
  row.wantedEntry = contact.entry;
  row.transliterated = contact.transliterated;
  row.windows1252Line = card.windows1252Line;
  row.rule = contact;
  waiting = false;
  if (card.openQuote) row.verdict = ContactVerdict::OpenQuote;
  else if (card.aboveHeader) row.verdict = ContactVerdict::AboveHeader;
  else if (card.cut) row.verdict = ContactVerdict::CardCut;
  else if (card.notRead) {
    row.verdict = ContactVerdict::NotRead;
    row.otherLine = openQuoteLine;
  // A row with a code of its own may bring back what the directory holds
  // there: a number alone, or a name alone; with neither, the user emptied
  // it in the sheet, and it is judged against its entry.
  } else if (AllDigits(row.wantedEntry) && row.number.empty() && row.name.empty())
    waiting = true;
  else if (row.number.empty() && !AllDigits(row.wantedEntry))
    row.verdict = ContactVerdict::NoNumber;
  else if (row.name.empty() && !AllDigits(row.wantedEntry))
    row.verdict = ContactVerdict::NoName;
  else if (contact.lost) row.verdict = ContactVerdict::NotWindows1252;
  else if (contact.control) row.verdict = ContactVerdict::ControlCharacter;
  else if (RowHoldsSeparator(row)) row.verdict = ContactVerdict::Separator;
  // Only a table passes through a spreadsheet program.
  else if (format == ContactFormat::Table && SpreadsheetTraceOf(row.number) == SpreadsheetTrace::Rounded)
    row.verdict = ContactVerdict::NumberRounded;
  else waiting = true;
  return row;
}

// Choosing the entries: first the rows that name theirs, then the others in
// order into the free entries that are left.
struct Placement {
  const DialTable& table;
  int rowCount;
  bool fromTable;
  bool update;  // the rows name their entries: a filled one is changed
  std::vector<bool> claimed = std::vector<bool>(kFileSlotCount, false);
  std::vector<int64_t> claimedBy = std::vector<int64_t>(kFileSlotCount, 0);
  std::map<std::string, int> present;     // same-number key -> slot holding it
  std::map<std::string, int64_t> brought; // same-number key -> line (or order) taken
  int nextFree = 0;

  Placement(const DialTable& t, int rows, ContactFormat format, bool updating)
      : table(t), rowCount(std::min(rows, kFileSlotCount)), fromTable(format == ContactFormat::Table),
        update(updating) {
    for (int s = 0; s < kFileSlotCount; ++s) {
      const std::string digits = SameNumberKey(t.slots[s].number);
      if (!digits.empty() && !present.count(digits)) present[digits] = s;
    }
  }

  // An entry a contact may go into: shown in a row, empty, not claimed by an
  // earlier row, and with the index text of its own position (an entry
  // without one is lost on the next load).
  bool IsEmpty(int slot) const {
    if (slot < 0 || slot >= rowCount || claimed[slot]) return false;
    const DialEntry& e = table.slots[slot];
    return e.number.empty() && e.name.empty() && SlotOfIndex(e.index) == slot;
  }
  bool IsFilled(int slot) const {
    const DialEntry& e = table.slots[slot];
    return claimed[slot] || !e.number.empty() || !e.name.empty();
  }
  // Contacts without a code of their own never go into pinned entries.
  bool IsFree(int slot) const { return IsEmpty(slot) && !IsPinned(table.slots[slot]); }

  bool InDirectory(ContactRow& row) {
    if (auto p = present.find(SameNumberKey(row.number)); p != present.end()) {
      row.verdict = ContactVerdict::NumberPresent;
      row.slot = p->second;
      return true;
    }
    return false;
  }

  bool AlreadyKnown(ContactRow& row) {
    if (InDirectory(row)) return true;
    if (auto b = brought.find(SameNumberKey(row.number)); b != brought.end()) {
      row.verdict = ContactVerdict::NumberTwice;
      row.otherLine = b->second;
      return true;
    }
    return false;
  }

  void Take(ContactRow& row, int slot) {
    if (!row.number.empty() && !IsDialableNumber(row.number, IndexValue(table.slots[slot]))) {
      row.verdict = ContactVerdict::NotDialable;
      row.slot = slot;
      return;
    }
    // A number a spreadsheet probably changed keeps its entry, so that a tick
    // in the preview moves no other row.
    // A name with letters an export lost waits for a tick likewise.
    const bool doubtful =
        (fromTable && SpreadsheetTraceOf(row.number) == SpreadsheetTrace::LostPrefix) || row.rule.questionMarks;
    row.verdict = doubtful ? ContactVerdict::TickToTake : ContactVerdict::Taken;
    row.slot = slot;
    claimed[slot] = true;
    claimedBy[slot] = row.byOrder ? row.order : row.line;
    if (!row.number.empty()) brought[SameNumberKey(row.number)] = row.byOrder ? row.order : row.line;
  }

  // A row with its own code may bring a number another row brings too: a
  // directory may hold one number under two codes, and its export comes back
  // whole.
  // An update: a row for a filled entry of its own code is unchanged or
  // changes it, whatever other entries hold; a second row for the same code
  // is refused.
  bool PlaceUpdate(ContactRow& row, int slot) {
    if (!IsFileSlot(slot) || slot >= rowCount || SlotOfIndex(table.slots[slot].index) != slot) return false;
    if (claimed[slot]) {
      row.verdict = ContactVerdict::CodeTwice;
      row.slot = slot;
      row.otherLine = claimedBy[slot];
      return true;
    }
    const EntryChange change = CompareWithEntry(table.slots[slot], row);
    if (change == EntryChange::Empty) return false;
    if (change == EntryChange::Same) {
      row.verdict = ContactVerdict::Unchanged;
      row.slot = slot;
      claimed[slot] = true;
      claimedBy[slot] = row.line;
      return true;
    }
    Take(row, slot);
    if (row.verdict == ContactVerdict::Taken) row.verdict = ContactVerdict::Changes;
    return true;
  }

  // A row emptied in the sheet: the entry stays (cleared only when the
  // user ticks the row, as one the table lacks); an empty entry is unchanged.
  void PlaceEmptied(ContactRow& row, int slot) {
    if (!IsFileSlot(slot) || slot >= rowCount || SlotOfIndex(table.slots[slot].index) != slot) {
      row.verdict = ContactVerdict::NoNumber;
      return;
    }
    row.slot = slot;
    if (claimed[slot]) {
      row.verdict = ContactVerdict::CodeTwice;
      row.otherLine = claimedBy[slot];
      return;
    }
    const DialEntry& entry = table.slots[slot];
    row.verdict = IsFilled(slot) ? ContactVerdict::NotInTable : ContactVerdict::Unchanged;
    row.number = entry.number;
    row.name = entry.name;
    claimed[slot] = true;
    claimedBy[slot] = row.line;
  }

  void PlaceNamed(ContactRow& row) {
    const int slot = AllDigits(row.wantedEntry) ? SlotOfIndex(row.wantedEntry) : -1;
    if (row.number.empty() && row.name.empty()) {
      PlaceEmptied(row, slot);
      return;
    }
    if (update && PlaceUpdate(row, slot)) return;
    if (InDirectory(row)) return;
    // The code an export wrote goes back to its entry whenever that is
    // empty: pinned entries and the emergency numbers' included.
    if (IsFileSlot(slot) && IsEmpty(slot)) {
      Take(row, slot);
      return;
    }
    if (IsFileSlot(slot) && slot < rowCount && IsFilled(slot)) {
      row.verdict = ContactVerdict::EntryFilled;
      row.slot = slot;
      return;
    }
    row.verdict = ContactVerdict::NoSuchEntry;
  }

  void PlaceNext(ContactRow& row) {
    if (AlreadyKnown(row)) return;
    while (nextFree < rowCount && !IsFree(nextFree)) ++nextFree;
    if (nextFree >= rowCount) {
      row.verdict = ContactVerdict::NoFreeEntry;
      return;
    }
    Take(row, nextFree);
  }
};
}  // namespace

namespace {
void PlaceRows(const DialTable& table, int rowCount, ImportPreview& preview, const std::vector<bool>& waiting) {
  preview.update = NamesEntries(preview.rows);
  Placement placement(table, rowCount, preview.format, preview.update);
  std::vector<ContactRow>& rows = preview.rows;
  for (size_t i = 0; i < rows.size(); ++i)
    if (waiting[i] && !rows[i].wantedEntry.empty()) placement.PlaceNamed(rows[i]);
  for (size_t i = 0; i < rows.size(); ++i)
    if (waiting[i] && rows[i].wantedEntry.empty()) placement.PlaceNext(rows[i]);
  if (preview.update) AddEntriesNotInTable(table, rowCount, preview);
  TickAsPlaced(preview);
}
}  // namespace

ImportPreview BuildImportPreview(const DialTable& table, int rowCount, std::string_view bytes,
                                 const std::string& path) {
  ImportPreview preview;
  ContactSourceRead read = ReadContactSource(bytes);
  if (!read.refusal.empty()) {
    preview.failure = FileRefusal(path, read.refusal);
    return preview;
  }
  const ContactFile& file = read.file;
  preview.workbook = std::move(read.workbook);
  if (file.fault != ContactFileFault::None) {
    preview.failure = ContactFileRefusal(path, file);
    return preview;
  }
  preview.encoding = file.encoding;
  preview.windows1252Lines = file.windows1252Lines;
  preview.format = file.format;
  preview.source = file.source;
  preview.separator = file.separator;
  preview.emptyRows = file.emptyRows;
  preview.openQuoteLine = file.openQuoteLine;
  std::vector<bool> waiting;
  // Contacts that share a line are named by their order.
  bool byOrder = false;
  for (size_t i = 1; i < file.cards.size(); ++i) byOrder |= file.cards[i].line == file.cards[i - 1].line;
  for (const ContactCard& card : file.cards) {
    bool wait = false;
    preview.rows.push_back(ContactRowOf(card, file.openQuoteLine, file.format, wait));
    preview.rows.back().order = static_cast<int64_t>(preview.rows.size());
    preview.rows.back().byOrder = byOrder;
    waiting.push_back(wait);
  }
  PlaceRows(table, rowCount, preview, waiting);
  return preview;
}
