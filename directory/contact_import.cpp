/*
 * Turns the bytes of a contact file into a preview of an import and applies that preview on
 * confirmation. A file the source reader refuses, or one with a fault, ends in a failure text and
 * nothing else. Otherwise each card becomes one row, and the checks that do not depend on any
 * entry already give it a verdict. The rows still waiting are then placed by Placement in two
 * passes: first the rows that name their own code, then the rest into the free entries in turn.
 * Text functions turn the verdicts and counts into the words of the preview, and ApplyImport
 * writes the taken rows into the table.
 */
#include "directory/contact_import.h"

#include <algorithm>
#include <map>

#include "directory/dialogs.h"
#include "directory/editing.h"
#include "directory/import_ticks.h"
#include "directory/import_update.h"
#include "directory/entry_view.h"
#include "directory/undo.h"
#include "directory/workbook_import.h"
#include "directory/window_ops.h"
#include "files/entry_table.h"
#include "system/system.h"
#include "files/contact_file.h"
#include "files/contact_rule.h"
#include "text/dialable_number.h"
#include "text/text.h"

namespace {
// A row is refused when either its number or its name holds the file's separator.
bool RowHoldsSeparator(const ContactRow& row) { return HoldsSeparator(row.number) || HoldsSeparator(row.name); }

// The row of a contact, with the verdicts that do not depend on which entry
// it would go into; waiting tells whether it has none and needs an entry.
ContactRow RowOf(const ContactCard& card, int64_t openQuoteLine, ContactFormat format, bool& waiting) {
  const Contact contact = ContactOf(card);
  ContactRow row;
  row.line = contact.line;
  row.number = contact.number;
  row.name = contact.name;
  row.wantedEntry = contact.entry;
  row.transliterated = contact.transliterated;
  row.windows1252Line = card.windows1252Line;
  // Stays false unless every check below passes; only waiting rows are placed later.
  waiting = false;
  // The checks run in this order and the first one that matches decides; a row with no number and
  // with lost characters gets NoNumber only.
  if (card.openQuote) row.verdict = ContactVerdict::OpenQuote;
  else if (card.notRead) {
    row.verdict = ContactVerdict::NotRead;
    row.otherLine = openQuoteLine;
  // A row with a code of its own may bring back what the directory holds
  // there: a number alone, or a name alone.
  } else if (row.number.empty() && (!AllDigits(row.wantedEntry) || row.name.empty()))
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
  // Held by reference, so the table must outlive the Placement.
  const DialTable& table;
  // Clamped so that no slot beyond the list rows or beyond the file's slots is ever chosen.
  int rowCount;
  bool fromTable;
  bool update;  // the rows name their entries: a filled one is changed
  // Set when a row takes, or leaves unchanged, a slot; a claimed slot is never offered again.
  std::vector<bool> claimed = std::vector<bool>(kFileSlotCount, false);
  // The line of the row that claimed each slot, named when a later row gives the same code
  // (CodeTwice).
  std::vector<int64_t> claimedBy = std::vector<int64_t>(kFileSlotCount, 0);
  // Covers every file slot, not only the shown ones; with the same digits held twice, the lower
  // slot is kept.
  std::map<std::string, int> present;     // dialled digits -> slot holding them
  // Filled by Take, so that a later free-entry row bringing the same digits becomes NumberTwice.
  std::map<std::string, int64_t> brought; // dialled digits -> line taken
  // A cursor that only moves forward: a slot it has passed is claimed or unusable and stays that
  // way.
  int nextFree = 0;

  Placement(const DialTable& t, int rows, ContactFormat format, bool updating)
      : table(t), rowCount(std::min(rows, kFileSlotCount)), fromTable(format == ContactFormat::Table),
        update(updating) {
    for (int s = 0; s < kFileSlotCount; ++s) {
      const std::string digits = DialledForm(t.slots[s].number);
      // An entry without a number adds nothing, so empty digits never match here.
      if (!digits.empty() && !present.count(digits)) present[digits] = s;
    }
  }

  // An entry a contact may go into: shown in a row, empty, not claimed by an
  // earlier row, and with the index text of its own position (an entry
  // without one is lost on the next load).
  bool IsEmpty(int slot) const {
    // Rejects slots beyond the list rows, which also keeps the index into slots in range.
    if (slot < 0 || slot >= rowCount || claimed[slot]) return false;
    const DialEntry& e = table.slots[slot];
    return e.number.empty() && e.name.empty() && SlotOfIndex(e.index) == slot;
  }
  // Does no bounds check; PlaceNamed tests the slot before calling it.
  bool IsFilled(int slot) const {
    const DialEntry& e = table.slots[slot];
    return claimed[slot] || !e.number.empty() || !e.name.empty();
  }
  // Contacts without a code of their own never go into pinned entries.
  bool IsFree(int slot) const { return IsEmpty(slot) && !IsPinned(table.slots[slot]); }

  bool InDirectory(ContactRow& row) {
    // Compares dialled forms, so two numbers written differently but with the same dialled form
    // count as one.
    if (auto p = present.find(DialledForm(row.number)); p != present.end()) {
      row.verdict = ContactVerdict::NumberPresent;
      row.slot = p->second;
      return true;
    }
    return false;
  }

  bool AlreadyKnown(ContactRow& row) {
    // The directory is asked before the rows taken earlier in this import, so a number in both is
    // reported as NumberPresent.
    if (InDirectory(row)) return true;
    if (auto b = brought.find(DialledForm(row.number)); b != brought.end()) {
      row.verdict = ContactVerdict::NumberTwice;
      row.otherLine = b->second;
      return true;
    }
    return false;
  }

  void Take(ContactRow& row, int slot) {
    // The allowed digits depend on the entry's own code. A refused number records the slot but
    // does not claim it, so a later row may still use that slot. A row with no number is not
    // checked.
    if (!row.number.empty() && !IsDialableNumber(row.number, IndexValue(table.slots[slot]))) {
      row.verdict = ContactVerdict::NotDialable;
      row.slot = slot;
      return;
    }
    // A number a spreadsheet probably changed keeps its entry, so that a tick
    // in the preview moves no other row.
    const bool doubtful = fromTable && SpreadsheetTraceOf(row.number) == SpreadsheetTrace::LostPrefix;
    // A doubtful number still claims its slot, so ticking it later moves no other row.
    row.verdict = doubtful ? ContactVerdict::TickToTake : ContactVerdict::Taken;
    row.slot = slot;
    claimed[slot] = true;
    claimedBy[slot] = row.line;
    // A name-only row leaves brought untouched.
    if (!row.number.empty()) brought[DialledForm(row.number)] = row.line;
  }

  // A row with its own code may bring a number another row brings too: a
  // directory may hold one number under two codes, and its export comes back
  // whole.
  // An update: a row for a filled entry of its own code is unchanged or
  // changes it, whatever other entries hold; a second row for the same code
  // is refused.
  bool PlaceUpdate(ContactRow& row, int slot) {
    // A false return lets PlaceNamed handle the row as in an ordinary import: no such slot, a slot
    // beyond the list, or an entry whose index text is not its own.
    if (!IsFileSlot(slot) || slot >= rowCount || SlotOfIndex(table.slots[slot].index) != slot) return false;
    if (claimed[slot]) {
      row.verdict = ContactVerdict::CodeTwice;
      row.slot = slot;
      row.otherLine = claimedBy[slot];
      return true;
    }
    const EntryChange change = CompareWithEntry(table.slots[slot], row);
    // An empty entry is filled like a new one by the steps after this.
    if (change == EntryChange::Empty) return false;
    if (change == EntryChange::Same) {
      row.verdict = ContactVerdict::Unchanged;
      row.slot = slot;
      claimed[slot] = true;
      claimedBy[slot] = row.line;
      return true;
    }
    Take(row, slot);
    // Only a plain Taken becomes Changes; NotDialable and TickToTake stay as they are.
    if (row.verdict == ContactVerdict::Taken) row.verdict = ContactVerdict::Changes;
    return true;
  }

  void PlaceNamed(ContactRow& row) {
    // A code that is not all digits gives -1, and -1 passes none of the slot checks below.
    const int slot = AllDigits(row.wantedEntry) ? SlotOfIndex(row.wantedEntry) : -1;
    if (update && PlaceUpdate(row, slot)) return;
    // The directory is asked before the entry itself, so a number held elsewhere is refused even
    // when its own entry is empty.
    if (InDirectory(row)) return;
    // The code an export wrote goes back to its entry whenever that is
    // empty: pinned entries and the emergency numbers' included.
    if (IsFileSlot(slot) && IsEmpty(slot)) {
      Take(row, slot);
      return;
    }
    // A filled entry beyond the list rows is reported as NoSuchEntry, not as EntryFilled.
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

std::string FileRefusal(const std::string& path, const std::string& why) {
  return "Die Datei " + path + " kann nicht als Kontaktliste gelesen werden: " + why;
}

// Appended after the message when the header names no number column or no name column.
const char kKnownNames[] =
    "Erkannt werden als Name \x84Name\x93, \x84Vorname\x93, \x84Nachname\x93, \x84" "Firma\x93 und als "
    "Rufnummer \x84Rufnummer\x93, \x84Telefon\x93, \x84Telefon gesch\xE4" "ftlich\x93, \x84Mobiltelefon\x93, "
    "\x84Telefon privat\x93 (auch englisch: Name, First Name, Last Name, Company, Phone, Business Phone, "
    "Mobile Phone, Home Phone), dazu die Kopfzeilen von Outlook, Google Kontakte und Thunderbird.";

// Why the file cannot be imported, as the user reads it.
std::string FaultText(const ContactFile& file) {
  const std::string line = std::to_string(file.faultLine);
  switch (file.fault) {
    case ContactFileFault::NotText: return "Sie enth\xE4lt Nullbytes und ist keine Textdatei.";
    case ContactFileFault::LineTooLong:
      // Integer division: the limit is shown in whole kilobytes, rounded down.
      return "Zeile " + line + " ist l\xE4nger als " + std::to_string(kMaxContactRecordBytes / 1024) +
             " KB; so lange Zeilen hat keine Kontaktliste.";
    case ContactFileFault::TooManyRows:
      return "Sie hat mehr als " + std::to_string(kMaxContactRows) + " Zeilen; Rufdepot liest h\xF6" "chstens " +
             std::to_string(kMaxContactRows) + ". Bitte die Liste vorher k\xFC" "rzen.";
    case ContactFileFault::NoNumberColumn:
    case ContactFileFault::NoNameColumn:
      return "Ihre Kopfzeile (Zeile " + line + ") nennt keine Spalte f\xFCr " +
             (file.fault == ContactFileFault::NoNumberColumn ? "die Rufnummer" : "den Namen") + ". " + kKnownNames;
    case ContactFileFault::NoContacts: return "Sie enth\xE4lt keine Kontakte.";
    case ContactFileFault::None: break;
  }
  // Reached for None, which BuildImportPreview never passes here.
  return {};
}
}  // namespace

namespace {
// waiting runs in step with rows. Named rows go first so that their codes are claimed before any
// free entry is handed out; rows that RowOf already judged keep their verdict.
void PlaceRows(const DialTable& table, int rowCount, ImportPreview& preview, const std::vector<bool>& waiting) {
  preview.update = NamesEntries(preview.rows);
  Placement placement(table, rowCount, preview.format, preview.update);
  std::vector<ContactRow>& rows = preview.rows;
  for (size_t i = 0; i < rows.size(); ++i)
    if (waiting[i] && !rows[i].wantedEntry.empty()) placement.PlaceNamed(rows[i]);
  for (size_t i = 0; i < rows.size(); ++i)
    if (waiting[i] && rows[i].wantedEntry.empty()) placement.PlaceNext(rows[i]);
  // Only in an update, and after both passes, so entries that no row named can be found.
  if (preview.update) AddEntriesNotInTable(table, rowCount, preview);
  TickAsPlaced(preview);
}
}  // namespace

ImportPreview BuildImportPreview(const DialTable& table, int rowCount, std::string_view bytes,
                                 const std::string& path) {
  ImportPreview preview;
  ContactSourceRead read = ReadContactSource(bytes);
  // A refusal from reading the source, such as one for a workbook, comes before the file's own
  // faults are looked at.
  if (!read.refusal.empty()) {
    preview.failure = FileRefusal(path, read.refusal);
    return preview;
  }
  const ContactFile& file = read.file;
  preview.workbook = std::move(read.workbook);
  if (file.fault != ContactFileFault::None) {
    preview.failure = FileRefusal(path, FaultText(file));
    return preview;
  }
  preview.encoding = file.encoding;
  preview.windows1252Lines = file.windows1252Lines;
  preview.format = file.format;
  preview.source = file.source;
  preview.separator = file.separator;
  preview.emptyRows = file.emptyRows;
  preview.openQuoteLine = file.openQuoteLine;
  // One flag per row, in the same order, for PlaceRows.
  std::vector<bool> waiting;
  for (const ContactCard& card : file.cards) {
    bool wait = false;
    preview.rows.push_back(RowOf(card, file.openQuoteLine, file.format, wait));
    waiting.push_back(wait);
  }
  PlaceRows(table, rowCount, preview, waiting);
  return preview;
}

namespace {
std::string MainVerdictText(const DialTable& table, const ContactRow& row) {
  // A row without a valid slot gets an empty code here.
  const auto index = [&table](int slot) { return IsTableSlot(slot) ? table.slots[slot].index : std::string(); };
  switch (row.verdict) {
    // A row with its own code goes into its entry.
    case ContactVerdict::Taken: return row.wantedEntry.empty() ? "wird \xFC" "bernommen" : "neu";
    case ContactVerdict::NoNumber: return "keine Rufnummer";
    case ContactVerdict::NoName: return "kein Name";
    case ContactVerdict::Separator: return "Rufnummer oder Name enth\xE4lt \x84;\x93";
    case ContactVerdict::NotWindows1252:
      return "Zeichen au\xDF" "erhalb von Windows-1252 (als ? gezeigt)";
    case ContactVerdict::ControlCharacter: return "Steuerzeichen in Rufnummer oder Name";
    case ContactVerdict::NotDialable:
      return "Rufnummer nicht w\xE4hlbar (nur Ziffern, Leerzeichen, / - + * #, bis " +
             std::to_string(MaxDialDigits(ParseNumber(index(row.slot)))) + " Ziffern)";
    case ContactVerdict::NumberRounded:
      return "Rufnummer in E-Schreibweise: von einem Tabellenprogramm gerundet, Ziffern fehlen";
    case ContactVerdict::TickToTake:
      return "nur mit Haken: Rufnummer vermutlich von einem Tabellenprogramm ver\xE4ndert "
             "(0, 00 oder + am Anfang fehlt)";
    case ContactVerdict::NoSuchEntry: return "Kurzwahl " + Quoted(row.wantedEntry) + " gibt es nicht";
    case ContactVerdict::EntryFilled: {
      // The entry's own code; the file's where the entry has none.
      const std::string code = index(row.slot).empty() ? row.wantedEntry : index(row.slot);
      return "Kurzwahl " + code + " ist schon belegt";
    }
    case ContactVerdict::NumberPresent: return "Rufnummer steht schon unter Kurzwahl " + index(row.slot);
    case ContactVerdict::NumberTwice: return "gleiche Rufnummer wie Zeile " + std::to_string(row.otherLine);
    case ContactVerdict::NoFreeEntry: return "kein freier Eintrag mehr";
    case ContactVerdict::OpenQuote:
      return "Anf\xFChrungszeichen wird nie geschlossen: ab hier nicht gelesen";
    case ContactVerdict::NotRead:
      return "nicht gelesen (offenes Anf\xFChrungszeichen in Zeile " + std::to_string(row.otherLine) + ")";
    case ContactVerdict::Unchanged: return "unver\xE4ndert";
    case ContactVerdict::Changes: return "\xE4ndert " + index(row.slot);
    case ContactVerdict::CodeTwice: return "gleiche Kurzwahl wie Zeile " + std::to_string(row.otherLine);
    case ContactVerdict::NotInTable: return "nicht in der Tabelle: bleibt";
  }
  return {};
}

std::string EncodingText(const ImportPreview& preview) {
  switch (preview.encoding) {
    case ContactEncoding::Utf8: return "UTF-8";
    case ContactEncoding::Windows1252: return "Windows-1252";
    case ContactEncoding::Utf16: return "UTF-16 (Unicode-Text)";
    case ContactEncoding::Mixed: break;
  }
  // Names at most five lines; a longer list ends in the ellipsis character.
  constexpr size_t kNamedLines = 5;
  const std::vector<int64_t>& lines = preview.windows1252Lines;
  std::string text = "gemischt UTF-8 und Windows-1252 (";
  text += lines.size() == 1 ? "Zeile " : "Zeilen ";
  for (size_t i = 0; i < lines.size() && i < kNamedLines; ++i) text += (i ? ", " : "") + std::to_string(lines[i]);
  if (lines.size() > kNamedLines) text += " \x85";
  return text + " in Windows-1252 gelesen)";
}

std::string SourceText(ContactSource source) {
  switch (source) {
    case ContactSource::NoHeader: return "ohne Kopfzeile (1. Spalte Name, 2. Spalte Rufnummer)";
    case ContactSource::Rufdepot: return "mit Kopfzeile des Rufdepot-Exports";
    case ContactSource::OutlookGerman: return "mit Kopfzeile von Outlook (deutsch)";
    case ContactSource::OutlookEnglish: return "mit Kopfzeile von Outlook (englisch)";
    case ContactSource::Google: return "mit Kopfzeile von Google Kontakte";
    case ContactSource::ThunderbirdGerman: return "mit Kopfzeile von Thunderbird (deutsch)";
    case ContactSource::ThunderbirdEnglish: return "mit Kopfzeile von Thunderbird (englisch)";
    case ContactSource::List: return "mit Kopfzeile";
  }
  return {};
}

std::string FormatText(const ImportPreview& preview) {
  switch (preview.format) {
    case ContactFormat::VCard: return "vCard";
    case ContactFormat::RouterPhoneBook: return "Telefonbuch eines Routers (XML)";
    case ContactFormat::Table: break;
  }
  // A tab is named in words, because a tab inside quotes could not be seen.
  const std::string separator = preview.separator == '\t' ? "Tabulator" : Quoted(std::string(1, preview.separator));
  return "getrennt durch " + separator + ", " + SourceText(preview.source);
}
}  // namespace

std::string VerdictText(const DialTable& table, const ContactRow& row) {
  std::string text = MainVerdictText(table, row);
  // These notes are added after whatever the verdict says.
  if (row.transliterated)
    text += "; Name umgeschrieben (Buchstaben au\xDF" "erhalb von Windows-1252)";
  if (row.windows1252Line) text += "; Zeile in Windows-1252 gelesen";
  return text;
}

std::string PreviewSummary(const ImportPreview& preview, const std::string& path) {
  const int64_t rows = static_cast<int64_t>(preview.rows.size());
  std::string text = path + "\n";
  // A workbook's description takes the place of the encoding and the format.
  text += preview.workbook.empty() ? EncodingText(preview) + ", " + FormatText(preview)
                                   : preview.workbook + ", " + SourceText(preview.source);
  if (preview.emptyRows > 0)
    text += ", " + std::to_string(preview.emptyRows) + (preview.emptyRows == 1 ? " leere Zeile" : " leere Zeilen");
  text += ".\n";
  if (preview.openQuoteLine > 0)
    text += "Ab Zeile " + std::to_string(preview.openQuoteLine) +
            " nicht gelesen: Ein Anf\xFChrungszeichen wird dort ge\xF6" "ffnet und nie geschlossen.\n";
  // An update is summed up by its own counts instead of the ones below.
  if (preview.update) return text + UpdateCounts(preview);
  text += std::to_string(preview.taken) + " von " + std::to_string(rows) +
          (rows == 1 ? " Kontakt" : " Kontakten") +
          (preview.taken == 1 ? " kommt in einen freien Eintrag" : " kommen in freie Eintr\xE4ge");
  if (preview.tickToTake > 0)
    text += "; " + std::to_string(preview.tickToTake) +
            " nur mit Haken (Rufnummer vermutlich von einem Tabellenprogramm ver\xE4ndert)";
  if (preview.unticked > 0) text += "; " + std::to_string(preview.unticked) + " ohne Haken";
  // The rows counted in none of the other groups; with 10 rows, 6 taken, 1 only with a tick and 1
  // unticked, 2 are refused.
  const int64_t refused = rows - preview.taken - preview.tickToTake - preview.unticked;
  if (refused > 0)
    text += "; " + std::to_string(refused) + (refused == 1 ? " wird" : " werden") +
            " nicht \xFC" "bernommen (Grund in der Liste)";
  text += ".";
  return text;
}

ContactFileRead ReadContactFile(const std::string& path, std::string& bytes) {
  // Cleared first, so every early return leaves bytes empty.
  bytes.clear();
  const int64_t size = FileSizeOf(path);
  // A negative size means the size could not be read.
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
    // The string is cut back to what the read delivered, and a failed read counts as zero bytes.
    bytes.resize(had + static_cast<size_t>(std::max<int64_t>(got, 0)));
    if (got < 0) result = ContactFileRead::Unreadable;
    if (got <= 0) break;
    // Checked after every chunk, so a file that grew after its size was asked is read at most one
    // chunk past the limit.
    if (static_cast<int64_t>(bytes.size()) > kMaxContactFileBytes) {
      result = ContactFileRead::TooLarge;
      break;
    }
  }
  SysClose(file);
  // A failed or oversized read hands back no partial data.
  if (result != ContactFileRead::Read) bytes.clear();
  return result;
}

std::string ContactFileMessage(ContactFileRead result, const std::string& path) {
  if (result == ContactFileRead::TooLarge)
    return FileRefusal(path, "Sie ist gr\xF6\xDF" "er als " + std::to_string(kMaxContactFileBytes / (1024 * 1024)) +
                                 " MB; so gro\xDF ist keine Kontaktliste.");
  return "Die Datei " + path + " kann nicht gelesen werden.";
}

void ApplyImport(ProgramState& state, const ImportPreview& preview) {
  // kSlotCount stands for no row applied; any slot that is written is lower.
  int first = kSlotCount;
  for (const ContactRow& row : preview.rows) {
    // Skips rows that are not to be taken, rows without a file slot, and rows that MayTakeRow
    // refuses in the current state.
    if (!TakesRow(row) || !IsFileSlot(row.slot) || !MayTakeRow(state, row)) continue;
    DialEntry& entry = state.table.slots[row.slot];
    // An entry that the table does not name, and that reaches this point, is emptied instead of
    // filled.
    const bool clear = row.verdict == ContactVerdict::NotInTable;
    entry.number = clear ? std::string() : row.number;
    entry.name = clear ? std::string() : row.name;
    ShowEntryCells(state, row.slot);
    first = std::min(first, row.slot);
  }
  // When nothing was written, the chosen entry stays as it was.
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
  // Frees the file's bytes before the dialog, which may stay open for a long time.
  bytes = std::string();  // the preview holds what is needed
  if (!preview.failure.empty()) {
    ShowMessage(kWindowTitle, preview.failure, kMbIconError);
    return;
  }
  // The table changes only when the dialog is confirmed; ticks made in the dialog are already in
  // the preview.
  if (ShowImportPreview(preview, PreviewSummary(preview, path), state.table)) ApplyImport(state, preview);
}
