// One question for all such rows of an import, naming them, rather than one
// box per row: the user has just looked through the preview and ticked what
// to take, and a sheet that renumbers the pinned entries would otherwise
// ask a dozen times in a row. "Nein" leaves just these entries; the rest of
// the import is still taken.
#include "directory/contacts/import_question.h"

#include "directory/editing/number_check.h"
#include "directory/state/dialogs.h"
#include "text/text.h"

namespace {
// A long list is cut: a message box taller than the screen hides its buttons.
constexpr size_t kMostLines = 20;
// Return answers "Nein", as the editing commands' questions do.
constexpr unsigned kQuestion = kMbYesNo | kMbIconWarning | kMbDefaultSecond;

bool Clears(const ContactRow& row) { return row.verdict == ContactVerdict::NotInTable; }

std::string Shown(const std::string& number, const std::string& name) {
  if (number.empty() && name.empty()) return "(leer)";
  return (number.empty() ? "(leer)" : number) + ", " + (name.empty() ? "(leer)" : name);
}
}  // namespace

bool ChangesGuardedEntry(const DialTable& table, const ContactRow& row) {
  if (!TakesRow(row) || !IsFileSlot(row.slot)) return false;
  const DialEntry& entry = table.slots[row.slot];
  // An empty pinned entry has nothing to lose: a whole export taken back
  // into an emptied directory fills it without a question.
  const bool clears = Clears(row), filled = !entry.number.empty() || !entry.name.empty();
  if (IsPinned(entry) && filled &&
      (clears || !SameText(entry.number, row.number) || !SameText(entry.name, row.name)))
    return true;
  return IsEmergencyNumber(entry.number) && (clears || !SameText(entry.number, row.number));
}

std::string GuardedEntriesQuestion(const DialTable& table, const std::vector<const ContactRow*>& rows) {
  bool pinned = false, emergency = false;
  std::string lines;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ContactRow& row = *rows[i];
    const DialEntry& entry = table.slots[row.slot];
    pinned = pinned || IsPinned(entry);
    emergency = emergency || IsEmergencyNumber(entry.number);
    if (i == kMostLines) {
      lines += "\x85 und " + std::to_string(rows.size() - kMostLines) + " weitere\r\n";
      continue;
    }
    if (i > kMostLines) continue;
    lines += entry.index + (IsPinned(entry) ? " (fest)" : "") + (IsEmergencyNumber(entry.number) ? " (Notruf)" : "") +
             ": " + Shown(entry.number, entry.name) + " \xBB " +
             (Clears(row) ? std::string("wird geleert") : Shown(row.number, row.name)) + "\r\n";
  }
  std::string text = rows.size() == 1 ? "Die \xDC" "bernahme \xE4ndert diesen Eintrag:\r\n"
                                      : "Die \xDC" "bernahme \xE4ndert diese Eintr\xE4ge:\r\n";
  text += lines;
  if (pinned)
    text += "\r\nFeste Eintr\xE4ge (1100 bis 1299) werden nie verschoben; ihr Inhalt soll nicht nebenbei "
            "ge\xE4ndert werden.";
  if (emergency)
    text += std::string(pinned ? " " : "\r\n") +
            "Die Telefonanlage hat die Notrufnummern 110 und 112 voreingestellt; sie sollen nicht entfernt werden.";
  return text + "\r\n\r\nTrotzdem \xFC" "bernehmen? Mit \x84Nein\x93 " +
         (rows.size() == 1 ? "bleibt dieser Eintrag, wie er ist" : "bleiben diese Eintr\xE4ge, wie sie sind") +
         "; alles andere wird \xFC" "bernommen.";
}

bool MayChangeGuardedEntries(const ProgramState& state, const ImportPreview& preview) {
  std::vector<const ContactRow*> rows;
  for (const ContactRow& row : preview.rows)
    if (ChangesGuardedEntry(state.table, row)) rows.push_back(&row);
  if (rows.empty()) return true;
  return ShowMessage(kWindowTitle, GuardedEntriesQuestion(state.table, rows), kQuestion) == kIdYes;
}
