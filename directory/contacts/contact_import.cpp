#include "directory/contacts/contact_import.h"

#include <algorithm>
#include <vector>

#include "directory/contacts/contact_file_refusal.h"
#include "directory/contacts/import_question.h"
#include "directory/contacts/import_texts.h"
#include "directory/state/dialogs.h"
#include "directory/state/entry_view.h"
#include "directory/state/window_ops.h"
#include "files/contact_file.h"
#include "files/entry_table.h"
#include "system/system.h"

ContactFileRead ReadContactFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int64_t size = FileSizeOf(path);
  if (size < 0) return ContactFileRead::Unreadable;
  if (size > kMaxVCardFileBytes) return ContactFileRead::TooLargeVCards;
  SysFile file;
  if (!SysOpenForReading(path, file)) return ContactFileRead::Unreadable;
  // The size may have changed since it was asked: the limit holds whatever
  // the reads deliver.
  constexpr size_t kChunk = 64 * 1024;
  ContactFileRead result = ContactFileRead::Read;
  bytes.reserve(static_cast<size_t>(size));
  int64_t limit = kMaxVCardFileBytes;
  for (;;) {
    const size_t had = bytes.size();
    bytes.resize(had + kChunk);
    const int64_t got = SysRead(file, bytes.data() + had, kChunk);
    bytes.resize(had + static_cast<size_t>(std::max<int64_t>(got, 0)));
    if (got < 0) result = ContactFileRead::Unreadable;
    if (got <= 0) break;
    // Only vCards, which carry photos, may be larger than any list.
    if (had == 0) limit = ContactFileLimit(bytes);
    if (static_cast<int64_t>(bytes.size()) > limit) {
      result = limit == kMaxVCardFileBytes ? ContactFileRead::TooLargeVCards : ContactFileRead::TooLarge;
      break;
    }
  }
  SysClose(file);
  if (result != ContactFileRead::Read) bytes.clear();
  return result;
}

std::string ContactFileMessage(ContactFileRead result, const std::string& path) {
  if (result == ContactFileRead::TooLargeVCards) return TooLargeVCardsRefusal(path);
  if (result == ContactFileRead::TooLarge)
    return TooLargeRefusal(path);
  return "Die Datei " + path + " kann nicht gelesen werden.";
}

void ApplyImport(ProgramState& state, const ImportPreview& preview) {
  // Asked before anything changes: "Nein" leaves those entries and takes the
  // rest, still as one undo step.
  std::vector<bool> guarded;
  for (const ContactRow& row : preview.rows) guarded.push_back(ChangesGuardedEntry(state.table, row));
  const bool guardedToo = MayChangeGuardedEntries(state, preview);
  int first = kSlotCount;
  for (size_t i = 0; i < preview.rows.size(); ++i) {
    const ContactRow& row = preview.rows[i];
    if (!TakesRow(row) || !IsFileSlot(row.slot) || (guarded[i] && !guardedToo)) continue;
    DialEntry& entry = state.table.slots[row.slot];
    const bool clear = row.verdict == ContactVerdict::NotInTable;
    entry.number = clear ? std::string() : row.number;
    entry.name = clear ? std::string() : row.name;
    ShowEntryCells(state, row.slot);
    first = std::min(first, row.slot);
  }
  if (first == kSlotCount) return;
  state.currentSlot = first;
  ShowChosenEntry(state);
}

void ImportContactFile(ProgramState& state, const std::string& path) {
  // The command table has taken the typing over: the free entries are
  // judged on the table as the fields show it.
  std::string bytes;
  const ContactFileRead read = ReadContactFile(path, bytes);
  if (read != ContactFileRead::Read) {
    ShowMessage(kWindowTitle, ContactFileMessage(read, path), kMbIconError);
    return;
  }
  ImportPreview preview = BuildImportPreview(state.table, ListRowCount(), bytes, path);
  bytes = std::string();  // the preview holds what is needed
  if (!preview.failure.empty()) {
    ShowMessage(kWindowTitle, preview.failure, kMbIconError);
    return;
  }
  if (ShowImportPreview(preview, PreviewSummary(preview, path), state.table)) ApplyImport(state, preview);
}
