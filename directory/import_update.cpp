/*
 * Judges an import table that carries entry codes against the present entries. NamesEntries tells
 * whether the table does, and CompareWithEntry classifies a row against the entry at its code.
 * AddEntriesNotInTable appends the filled entries no row names as NotInTable rows, which TakesRow
 * takes (to clear them) only when ticked. VerdictPieces builds the result column's text.
 * MayTakeRow asks number_check's questions before a filled entry is changed or cleared, and
 * UpdateCounts writes the summary.
 */
#include "directory/import_update.h"

#include <set>
#include "directory/number_check.h"
#include "files/entry_table.h"
#include "text/text.h"

namespace {
// A row names a slot only when its wanted entry is all digits; otherwise -1, which matches no slot
// in the named set.
int NamedSlot(const ContactRow& row) { return AllDigits(row.wantedEntry) ? SlotOfIndex(row.wantedEntry) : -1; }

bool Filled(const DialEntry& entry) { return !entry.number.empty() || !entry.name.empty(); }

// "1 ändert seinen Eintrag" / "2 ändern ihren Eintrag": a count with its
// singular or plural words.
std::string Counted(int64_t count, const char* one, const char* many) {
  // Singular only for exactly 1; 0 takes the plural.
  return std::to_string(count) + " " + (count == 1 ? one : many);
}
}  // namespace

bool NamesEntries(const std::vector<ContactRow>& rows) {
  // A single row with a digit code makes the whole import an update.
  for (const ContactRow& row : rows)
    if (AllDigits(row.wantedEntry)) return true;
  return false;
}

EntryChange CompareWithEntry(const DialEntry& entry, const ContactRow& row) {
  // An empty entry is Empty whatever the row holds.
  if (!Filled(entry)) return EntryChange::Empty;
  return SameText(entry.number, row.number) && SameText(entry.name, row.name) ? EntryChange::Same
                                                                              : EntryChange::Differs;
}

void AddEntriesNotInTable(const DialTable& table, int rowCount, ImportPreview& preview) {
  std::set<int> named;
  for (const ContactRow& row : preview.rows) named.insert(NamedSlot(row));
  // Bounded by both rowCount and kFileSlotCount.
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

std::vector<std::string> VerdictPieces(const DialTable& table, const ContactRow& row) {
  // A row changes an entry when its verdict is Changes, or when it is TickToTake and lands on a
  // filled file slot.
  const bool changing = row.verdict == ContactVerdict::Changes ||
                        (row.verdict == ContactVerdict::TickToTake && IsFileSlot(row.slot) &&
                         Filled(table.slots[row.slot]));
  if (!changing) return {VerdictText(table, row)};
  const DialEntry& entry = table.slots[row.slot];
  const bool number = !SameText(entry.number, row.number), name = !SameText(entry.name, row.name);
  // Shows only what differs: the number, the name, or "number, name" when both do; an empty side
  // shows as "(leer)". Example: entry 107 "0711 4711-20" and row "0711 4711-99" under the same
  // name give "ändert 107: 0711 4711-20" and "0711 4711-99".
  const auto side = [&](const std::string& n, const std::string& m) {
    if (number && name) return (n.empty() ? "(leer)" : n) + ", " + (m.empty() ? "(leer)" : m);
    const std::string& text = number ? n : m;
    return text.empty() ? std::string("(leer)") : text;
  };
  std::string before = "\xE4ndert " + entry.index + ": " + side(entry.number, entry.name);
  // A TickToTake row keeps its own verdict text in front of the change.
  if (row.verdict == ContactVerdict::TickToTake) before = VerdictText(table, row) + "; " + before;
  return {before, side(row.number, row.name)};
}

bool TakesRow(const ContactRow& row) {
  switch (row.verdict) {
    case ContactVerdict::Taken:
    case ContactVerdict::Changes:
    case ContactVerdict::TickToTake:
    // These four verdicts are taken only with a tick; every other verdict never is.
    case ContactVerdict::NotInTable: return row.ticked;
    default: return false;
  }
}

bool MayTakeRow(const ProgramState& state, const ContactRow& row) {
  // A non-file slot or an empty entry loses nothing, so nothing is asked.
  if (!IsFileSlot(row.slot) || !Filled(state.table.slots[row.slot])) return true;
  // A ticked NotInTable row clears its entry, so it gets the clearing question; other rows replace
  // the number and get MayApplyNumber's questions.
  if (row.verdict == ContactVerdict::NotInTable) return MayClear(state, row.slot);
  return MayApplyNumber(state, row.slot, row.number);
}

std::string UpdateCounts(const ImportPreview& preview) {
  std::string text = std::to_string(preview.taken) + " neu, " +
                     Counted(preview.changes, "\xE4ndert seinen Eintrag", "\xE4ndern ihren Eintrag") + ", " +
                     std::to_string(preview.unchanged) + " unver\xE4ndert";
  if (preview.tickToTake > 0)
    text += "; " + std::to_string(preview.tickToTake) +
            " nur mit Haken (Rufnummer vermutlich von einem Tabellenprogramm ver\xE4ndert)";
  if (preview.unticked > 0) text += "; " + std::to_string(preview.unticked) + " ohne Haken";
  // Whatever falls under no count is refused; int64_t keeps the subtraction signed. Example: 10
  // rows with 4 taken, 2 changes and 1 unchanged give 3 refused.
  const int64_t refused = static_cast<int64_t>(preview.rows.size()) - preview.taken - preview.tickToTake -
                          preview.changes - preview.unchanged - preview.notInTable - preview.unticked;
  if (refused > 0)
    text += "; " + Counted(refused, "wird nicht \xFC" "bernommen", "werden nicht \xFC" "bernommen") +
            " (Grund in der Liste)";
  text += ".";
  // The second line appears only when there are entries the table does not name.
  if (preview.notInTable == 0) return text;
  text += '\n';
  text += Counted(preview.notInTable, "Eintrag ist nicht in der Tabelle und bleibt",
                  "Eintr\xE4ge sind nicht in der Tabelle und bleiben");
  text += " (mit Haken: wird geleert)";
  if (preview.cleared > 0) text += "; " + Counted(preview.cleared, "wird geleert", "werden geleert");
  return text + ".";
}
