// Properties of reading any bytes as a contact file: every reader (table,
// vCard, router phone book) takes the bytes, whatever their content says,
// within the limits; the preview only ever places a contact the speed-dial
// file can hold into a free entry, each entry at most once, and a number a
// spreadsheet probably changed only with a tick; taking it over (ticked rows
// included) is one step that undo takes back; and what the export writes
// comes back through the import unchanged.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>
#include "directory/contacts/contact_import.h"
#include "directory/editing/editing.h"
#include "directory/output/spreadsheet_export.h"
#include "directory/editing/undo.h"
#include "files/contact_csv.h"
#include "files/contact_file.h"
#include "files/contact_rule.h"
#include "files/entry_table.h"
#include "files/router_phonebook.h"
#include "files/vcard.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_window.h"
#include "text/dialable_number.h"
#include "text/text.h"
#include "text/windows1252.h"

#define REQUIRE(condition) \
  do {                     \
    if (!(condition)) std::abort(); \
  } while (0)

namespace {
// Every third entry filled, every seventh pinned, the rest free.
ProgramState MixedState() {
  ProgramState state;
  std::vector<std::array<std::string, 3>> rows;
  for (int s = 0; s < kFileSlotCount; ++s) {
    DialEntry& e = state.table.slots[s];
    e.index = std::to_string((s % 7 == 6 ? 1100 : 100) + s);
    if (s % 3 == 0) e = {e.index, "0711 " + std::to_string(s), "Name " + std::to_string(s)};
    rows.push_back({e.index, e.number, e.name});
  }
  FakeWindowRows(rows);
  return state;
}

bool SameTable(const DialTable& a, const DialTable& b) {
  for (int s = 0; s < kSlotCount; ++s)
    if (a.slots[s].index != b.slots[s].index || a.slots[s].number != b.slots[s].number ||
        a.slots[s].name != b.slots[s].name)
      return false;
  return true;
}

bool Storable(const std::string& text) {
  return !text.empty() && IsWindows1252Text(text) &&
         text.find_first_of(std::string("\r\n;\0", 4)) == std::string::npos;
}

bool Placed(const ContactRow& row) {
  return row.verdict == ContactVerdict::Taken || row.verdict == ContactVerdict::TickToTake;
}

void CheckPreview(const ProgramState& state, const ImportPreview& preview) {
  if (!preview.failure.empty()) {
    REQUIRE(preview.rows.empty() && preview.taken == 0);
    return;
  }
  REQUIRE(!preview.rows.empty());
  REQUIRE(static_cast<int64_t>(preview.rows.size()) <= kMaxContactRows);
  std::set<int> slots;
  int64_t lastLine = 0;
  int taken = 0, tickToTake = 0;
  for (const ContactRow& row : preview.rows) {
    // An update lists the entries the file does not name after its rows.
    if (row.verdict == ContactVerdict::NotInTable && row.line == 0) {
      REQUIRE(preview.update && IsFileSlot(row.slot) && slots.insert(row.slot).second);
      lastLine = INT64_MAX;
      continue;
    }
    REQUIRE(row.line >= 1 && row.line >= lastLine);  // a router's contacts may share a line
    lastLine = row.line;
    // A change goes into a filled entry of its own code, each at most once;
    // a row emptied in the sheet names its entry likewise.
    if (row.verdict == ContactVerdict::Changes || row.verdict == ContactVerdict::Unchanged ||
        row.verdict == ContactVerdict::NotInTable) {
      REQUIRE(preview.update && IsFileSlot(row.slot) && slots.insert(row.slot).second);
      REQUIRE(SlotOfIndex(row.wantedEntry) == row.slot);
      continue;
    }
    if (!Placed(row)) continue;
    const SpreadsheetTrace trace = SpreadsheetTraceOf(row.number);
    if (row.verdict == ContactVerdict::Taken) {
      ++taken;
      REQUIRE(preview.format != ContactFormat::Table || trace == SpreadsheetTrace::None);
      REQUIRE(!row.rule.questionMarks);
    } else {
      // A tick for a number a spreadsheet changed, or for letters an export lost.
      ++tickToTake;
      REQUIRE((preview.format == ContactFormat::Table && trace == SpreadsheetTrace::LostPrefix) ||
              row.rule.questionMarks);
    }
    REQUIRE(IsFileSlot(row.slot));
    REQUIRE(slots.insert(row.slot).second);
    const DialEntry& entry = state.table.slots[row.slot];
    // A filled entry only by an update naming its position (106 names the
    // pinned 1106 too).
    REQUIRE((entry.number.empty() && entry.name.empty()) ||
            (preview.update && SlotOfIndex(row.wantedEntry) == row.slot));
    // Only a row with a code of its own goes into a pinned entry, or brings
    // back a number alone or a name alone.
    const bool ownCode = !row.wantedEntry.empty();
    REQUIRE(ownCode || ParseNumber(entry.index) < 1000);
    REQUIRE(!row.number.empty() || !row.name.empty());
    REQUIRE(ownCode || (!row.number.empty() && !row.name.empty()));
    REQUIRE(row.number.empty() || Storable(row.number));
    REQUIRE(row.name.empty() || Storable(row.name));
    REQUIRE(row.number.empty() || IsDialableNumber(row.number, ParseNumber(entry.index)));
  }
  REQUIRE(taken == preview.taken && tickToTake == preview.tickToTake);
}
// Each reader on the decoded text, not only the one its content chooses.
void CheckReaders(const std::string& bytes) {
  ContactText text;
  if (!DecodeContactText(bytes, text)) return;
  // vCards are read from their bytes, the others from the decoded text.
  const auto vcards = [&bytes](const ContactText&, ContactFile& file) { ReadVCards(bytes, file); };
  using Reader = std::function<void(const ContactText&, ContactFile&)>;
  for (const Reader& read : {Reader(ReadContactTable), Reader(vcards), Reader(ReadRouterPhoneBook)}) {
    ContactFile file;
    read(text, file);
    REQUIRE(static_cast<int64_t>(file.cards.size()) <= kMaxContactRows + 1);
    int64_t lastLine = 0;
    for (const ContactCard& card : file.cards) {
      REQUIRE(card.line >= 1 && card.line >= lastLine);
      lastLine = card.line;
      const Contact contact = ContactOf(card);
      REQUIRE(contact.line == card.line);
      // Whatever is kept is Windows-1252, or said to be lost.
      REQUIRE(contact.lost || (IsWindows1252Text(contact.number) && IsWindows1252Text(contact.name)));
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ResetFakeWindow();
  ResetFakeDialogs();
  ProgramState state = MixedState();
  state.savedTable = state.table;  // as loaded
  const DialTable before = state.table;
  CheckReaders(bytes);
  ImportPreview preview = BuildImportPreview(state.table, kFileSlotCount, bytes, "in.csv");
  CheckPreview(state, preview);
  if (preview.taken + preview.tickToTake == 0) return 0;
  for (ContactRow& row : preview.rows) row.ticked = true;  // as a user may

  // As the command table runs it: one undo step, the flag following the table.
  RecordUndoStep(state, {state.table, state.currentSlot});
  // "Ja" to the question before pinned entries and 110/112 change.
  TheFakeDialogs().answers.push_back(kIdYes);
  ApplyImport(state, preview);
  UpdateModified(state);
  REQUIRE(state.modified);
  for (const ContactRow& row : preview.rows)
    if (Placed(row))
      REQUIRE(state.table.slots[row.slot].number == row.number && state.table.slots[row.slot].name == row.name);

  // The export of the filled table, imported into the same table emptied,
  // puts every entry back where it was.
  ProgramState empty;
  for (int s = 0; s < kFileSlotCount; ++s) empty.table.slots[s].index = std::to_string(100 + s);
  const ImportPreview again = BuildImportPreview(empty.table, kFileSlotCount, ExportBytes(state.table), "out.csv");
  REQUIRE(again.failure.empty());
  // A number without its 0 comes back waiting for a tick, at its own code.
  for (const ContactRow& row : again.rows) {
    if (!Placed(row)) continue;
    REQUIRE(state.table.slots[row.slot].number == row.number && state.table.slots[row.slot].name == row.name);
  }
  for (const ContactRow& row : preview.rows)
    if (Placed(row)) {
      bool found = false;
      for (const ContactRow& back : again.rows) found |= Placed(back) && back.slot == row.slot;
      REQUIRE(found);
    }

  REQUIRE(UndoLastChange(state));
  REQUIRE(SameTable(state.table, before));
  REQUIRE(!state.modified);
  return 0;
}
