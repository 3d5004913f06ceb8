#include "directory/contacts/contact_import.h"

#include <algorithm>

#include "directory/contacts/contact_file_refusal.h"
#include "directory/contacts/import_texts.h"
#include "directory/state/dialogs.h"
#include "directory/state/entry_view.h"
#include "directory/state/window_ops.h"
#include "files/entry_table.h"
#include "system/system.h"

ContactFileRead ReadContactFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int64_t size = FileSizeOf(path);
  if (size < 0) return ContactFileRead::Unreadable;
  if (size > kMaxContactFileBytes) return ContactFileRead::TooLarge;
  SysFile file;
  if (!SysOpenForReading(path, file)) return ContactFileRead::Unreadable;
  // The size may have changed since it was asked: the limit holds whatever
  // the reads deliver.
  constexpr size_t kChunk = 64 * 1024;
  ContactFileRead result = ContactFileRead::Read;
  for (;;) {
    const size_t had = bytes.size();
    bytes.resize(had + kChunk);
    const int64_t got = SysRead(file, bytes.data() + had, kChunk);
    bytes.resize(had + static_cast<size_t>(std::max<int64_t>(got, 0)));
    if (got < 0) result = ContactFileRead::Unreadable;
    if (got <= 0) break;
    if (static_cast<int64_t>(bytes.size()) > kMaxContactFileBytes) {
      result = ContactFileRead::TooLarge;
      break;
    }
  }
  SysClose(file);
  if (result != ContactFileRead::Read) bytes.clear();
  return result;
}

std::string ContactFileMessage(ContactFileRead result, const std::string& path) {
  if (result == ContactFileRead::TooLarge)
    return TooLargeRefusal(path);
  return "Die Datei " + path + " kann nicht gelesen werden.";
}

void ApplyImport(ProgramState& state, const ImportPreview& preview) {
  int first = kSlotCount;
  for (const ContactRow& row : preview.rows) {
    const bool taken = row.verdict == ContactVerdict::Taken || (row.verdict == ContactVerdict::TickToTake && row.ticked);
    if (!taken || !IsFileSlot(row.slot)) continue;
    DialEntry& entry = state.table.slots[row.slot];
    entry.number = row.number;
    entry.name = row.name;
    ShowEntryCells(state, row.slot);
    first = std::min(first, row.slot);
  }
  if (first == kSlotCount) return;
  state.currentSlot = first;
  ShowChosenEntry(state);
}

void ImportContacts(ProgramState& state) {
  // The command table has taken the typing over: the free entries are
  // judged on the table as the fields show it.
  const std::string path = ShowOpenFileDialog(kWindowTitle, state.speedDialFolder,
                                              "Kontakte (*.csv, *.txt, *.vcf, *.xml)|*.csv;*.txt;*.vcf;*.xml|Alle Dateien (*.*)|*.*", 0);
  if (path.empty()) return;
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
