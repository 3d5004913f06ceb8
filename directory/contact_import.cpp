#include "directory/contact_import.h"

#include <algorithm>
#include <map>

#include "directory/dialogs.h"
#include "directory/editing.h"
#include "directory/entry_view.h"
#include "directory/undo.h"
#include "directory/window_ops.h"
#include "files/entry_table.h"
#include "system/system.h"
#include "text/dialable_number.h"
#include "text/find_match.h"
#include "text/separated_values.h"
#include "text/text.h"
#include "text/utf8.h"
#include "text/windows1252.h"

namespace {
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// What a column of a header row holds. Of several number columns the first
// filled one in this order is taken: a general one, then business, mobile
// and home numbers (the telephone system serves an office).
enum class Column { None, Name, FirstName, LastName, Company, Number, Business, Mobile, Home, Entry };

struct ColumnName {
  const char* folded;  // lower case, letters and digits only
  Column column;
};

// German and English names as spreadsheets and mail programs (Outlook,
// Thunderbird, Google) write them, and this program's own export.
constexpr ColumnName kColumnNames[] = {
    {"name", Column::Name}, {"nameort", Column::Name}, {"anzeigename", Column::Name},
    {"displayname", Column::Name}, {"fullname", Column::Name}, {"kontakt", Column::Name},
    {"vorname", Column::FirstName}, {"firstname", Column::FirstName}, {"givenname", Column::FirstName},
    {"nachname", Column::LastName}, {"lastname", Column::LastName}, {"familyname", Column::LastName},
    {"surname", Column::LastName}, {"familienname", Column::LastName},
    {"firma", Column::Company}, {"company", Column::Company}, {"unternehmen", Column::Company},
    {"organisation", Column::Company}, {"organization", Column::Company},
    {"rufnummer", Column::Number}, {"nummer", Column::Number}, {"telefon", Column::Number},
    {"telefonnummer", Column::Number}, {"tel", Column::Number}, {"number", Column::Number},
    {"phone", Column::Number}, {"phonenumber", Column::Number}, {"telephone", Column::Number},
    {"phone1value", Column::Number},
    {"telefongesch\xE4" "ftlich", Column::Business}, {"gesch\xE4" "ftlich", Column::Business},
    {"businessphone", Column::Business}, {"teldienstlich", Column::Business},
    {"telefondienstlich", Column::Business}, {"workphone", Column::Business},
    {"mobiltelefon", Column::Mobile}, {"mobil", Column::Mobile}, {"mobile", Column::Mobile},
    {"mobilephone", Column::Mobile}, {"handy", Column::Mobile}, {"mobiltelnr", Column::Mobile},
    {"mobilnummer", Column::Mobile}, {"cellphone", Column::Mobile},
    {"telefonprivat", Column::Home}, {"privat", Column::Home}, {"homephone", Column::Home},
    {"telprivat", Column::Home},
    {"kurzwahl", Column::Entry}, {"speeddial", Column::Entry}, {"index", Column::Entry},
};

constexpr Column kNumberOrder[] = {Column::Number, Column::Business, Column::Mobile, Column::Home};

std::string Folded(std::string_view text) {
  std::string folded;
  for (char c : text) {
    const unsigned char b = FoldGermanLetter(c);
    if ((b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b >= 0xC0) folded += static_cast<char>(b);
  }
  return folded;
}

Column ColumnOf(std::string_view title) {
  const std::string folded = Folded(title);
  for (const ColumnName& known : kColumnNames)
    if (folded == known.folded) return known.column;
  return Column::None;
}

// A field as a cell of the row: in Windows-1252, line breaks and tabs as
// blanks, blanks around it gone. Whether characters were lost or control
// characters remain is noted.
struct Cell {
  std::string text;
  bool lost = false;
  bool control = false;
};

Cell CellOf(const std::string& field, bool utf8) {
  Cell cell;
  if (utf8) {
    cell.lost = !Windows1252FromUtf8(field, cell.text);
  } else {
    cell.text = field;
    cell.lost = !IsWindows1252Text(field);
  }
  std::string flat;
  for (size_t i = 0; i < cell.text.size(); ++i) {
    const char c = cell.text[i];
    if (c == '\n' && i > 0 && cell.text[i - 1] == '\r') continue;  // CR LF is one break
    if (c == '\r' || c == '\n' || c == '\t') {
      flat += ' ';
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) cell.control = true;
    flat += c;
  }
  cell.text = std::move(flat);
  const size_t first = cell.text.find_first_not_of(' ');
  if (first == std::string::npos) return Cell{std::string(), cell.lost, cell.control};
  cell.text = cell.text.substr(first, cell.text.find_last_not_of(' ') - first + 1);
  return cell;
}

// Which field feeds what; without a header the first is the name and the
// second the number.
struct Columns {
  std::vector<int> names, firstNames, lastNames, companies, entries;
  std::vector<int> numbers[4];  // in kNumberOrder
};

Columns ColumnsWithoutHeader() {
  Columns columns;
  columns.names = {0};
  columns.numbers[0] = {1};
  return columns;
}

bool IsHeader(const std::vector<Cell>& cells) {
  return std::any_of(cells.begin(), cells.end(), [](const Cell& c) { return ColumnOf(c.text) != Column::None; });
}

Columns ColumnsOfHeader(const std::vector<Cell>& cells) {
  Columns columns;
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    switch (ColumnOf(cells[i].text)) {
      case Column::Name: columns.names.push_back(i); break;
      case Column::FirstName: columns.firstNames.push_back(i); break;
      case Column::LastName: columns.lastNames.push_back(i); break;
      case Column::Company: columns.companies.push_back(i); break;
      case Column::Entry: columns.entries.push_back(i); break;
      case Column::None: break;
      default:
        for (int k = 0; k < 4; ++k)
          if (ColumnOf(cells[i].text) == kNumberOrder[k]) columns.numbers[k].push_back(i);
    }
  }
  return columns;
}

bool HasNumberColumn(const Columns& c) {
  return std::any_of(std::begin(c.numbers), std::end(c.numbers), [](const auto& n) { return !n.empty(); });
}
bool HasNameColumn(const Columns& c) {
  return !c.names.empty() || !c.firstNames.empty() || !c.lastNames.empty() || !c.companies.empty();
}

// The first filled cell of those columns.
const Cell* FirstFilled(const std::vector<Cell>& cells, const std::vector<int>& columns) {
  for (int i : columns)
    if (i < static_cast<int>(cells.size()) && !cells[i].text.empty()) return &cells[i];
  return nullptr;
}

// A row's own faults, before any entry is chosen for it.
struct RowFaults {
  bool lost = false;
  bool control = false;
};

void Note(RowFaults& faults, const Cell* cell) {
  if (!cell) return;
  faults.lost |= cell->lost;
  faults.control |= cell->control;
}

ContactRow RowOf(const std::vector<Cell>& cells, const Columns& columns, int64_t line, RowFaults& faults) {
  ContactRow row;
  row.line = line;
  for (const auto& numbers : columns.numbers)
    if (const Cell* cell = FirstFilled(cells, numbers)) {
      row.number = cell->text;
      Note(faults, cell);
      break;
    }
  const Cell* name = FirstFilled(cells, columns.names);
  const Cell* first = FirstFilled(cells, columns.firstNames);
  const Cell* last = FirstFilled(cells, columns.lastNames);
  const Cell* company = FirstFilled(cells, columns.companies);
  // So the listing, sorted by name, finds people by their last name.
  if (name) {
    row.name = name->text;
    Note(faults, name);
  } else if (first && last) {
    row.name = last->text + ", " + first->text;
    Note(faults, first);
    Note(faults, last);
  } else if (first || last) {
    row.name = (first ? first : last)->text;
    Note(faults, first ? first : last);
  } else if (company) {
    row.name = company->text;
    Note(faults, company);
  }
  if (const Cell* entry = FirstFilled(cells, columns.entries)) {
    row.wantedEntry = entry->text;
    Note(faults, entry);
  }
  return row;
}

bool IsEmptyRow(const std::vector<Cell>& cells) {
  return std::all_of(cells.begin(), cells.end(), [](const Cell& c) { return c.text.empty(); });
}

bool HoldsSeparator(const ContactRow& row) {
  return row.number.find(';') != std::string::npos || row.name.find(';') != std::string::npos;
}

// Verdicts that do not depend on which entry the row would go into; true
// when the row has none of them and waits for an entry.
bool JudgeAlone(ContactRow& row, const RowFaults& faults) {
  if (row.number.empty()) row.verdict = ContactVerdict::NoNumber;
  else if (row.name.empty()) row.verdict = ContactVerdict::NoName;
  else if (faults.lost) row.verdict = ContactVerdict::NotWindows1252;
  else if (faults.control) row.verdict = ContactVerdict::ControlCharacter;
  else if (HoldsSeparator(row)) row.verdict = ContactVerdict::Separator;
  else return true;
  return false;
}

// What the telephone system dials: the same number however it is written.
std::string DialedDigits(std::string_view number) {
  std::string digits;
  for (char c : number)
    if ((c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#') digits += c;
  return digits;
}

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Choosing the entries: first the rows that name theirs, then the others in
// order into the free entries that are left.
struct Placement {
  const DialTable& table;
  int rowCount;
  std::vector<bool> claimed = std::vector<bool>(kFileSlotCount, false);
  std::map<std::string, int> present;     // dialled digits -> slot holding them
  std::map<std::string, int64_t> brought; // dialled digits -> line taken
  int nextFree = 0;

  Placement(const DialTable& t, int rows) : table(t), rowCount(std::min(rows, kFileSlotCount)) {
    for (int s = 0; s < kFileSlotCount; ++s) {
      const std::string digits = DialedDigits(t.slots[s].number);
      if (!digits.empty() && !present.count(digits)) present[digits] = s;
    }
  }

  // A free entry: shown in a row, not pinned, empty, and with the index
  // text of its own position (an entry without one is lost on the next load).
  bool IsFree(int slot) const {
    if (slot < 0 || slot >= rowCount || claimed[slot]) return false;
    const DialEntry& e = table.slots[slot];
    return e.number.empty() && e.name.empty() && SlotOfIndex(e.index) == slot &&
           !IsPinned(e);
  }

  bool AlreadyKnown(ContactRow& row) {
    const std::string digits = DialedDigits(row.number);
    if (auto p = present.find(digits); p != present.end()) {
      row.verdict = ContactVerdict::NumberPresent;
      row.slot = p->second;
      return true;
    }
    if (auto b = brought.find(digits); b != brought.end()) {
      row.verdict = ContactVerdict::NumberTwice;
      row.otherLine = b->second;
      return true;
    }
    return false;
  }

  void Take(ContactRow& row, int slot) {
    if (!IsDialableNumber(row.number, IndexValue(table.slots[slot]))) {
      row.verdict = ContactVerdict::NotDialable;
      row.slot = slot;
      return;
    }
    row.verdict = ContactVerdict::Taken;
    row.slot = slot;
    claimed[slot] = true;
    brought[DialedDigits(row.number)] = row.line;
  }

  void PlaceNamed(ContactRow& row) {
    if (AlreadyKnown(row)) return;
    const int slot = IsDigits(row.wantedEntry) ? SlotOfIndex(row.wantedEntry) : -1;
    if (!IsFileSlot(slot)) {
      row.verdict = ContactVerdict::NoSuchEntry;
      return;
    }
    if (!IsFree(slot)) {
      row.verdict = ContactVerdict::EntryFilled;
      row.slot = slot;
      return;
    }
    Take(row, slot);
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

std::string Quoted(const std::string& text) { return "\x84" + text + "\x93"; }

std::string FileRefusal(const std::string& path, const std::string& why) {
  return "Die Datei " + path + " kann nicht als Kontaktliste gelesen werden: " + why;
}

const char kKnownNames[] =
    "Erkannt werden als Name \x84Name\x93, \x84Vorname\x93, \x84Nachname\x93, \x84" "Firma\x93 und als "
    "Rufnummer \x84Rufnummer\x93, \x84Telefon\x93, \x84Telefon gesch\xE4" "ftlich\x93, \x84Mobiltelefon\x93, "
    "\x84Telefon privat\x93 (auch englisch: Name, First Name, Last Name, Company, Phone, Business Phone, "
    "Mobile Phone, Home Phone).";
}  // namespace

namespace {
// A file that is no text, or text in UTF-16: why it cannot be read, or empty.
std::string NotText(std::string_view bytes) {
  if (bytes.find('\0') == std::string_view::npos) return {};
  const bool utf16 = bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                           (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
  return utf16 ? "Sie ist in UTF-16 (Unicode-Text) gespeichert. Bitte im Tabellenprogramm als "
                 "\x84" "CSV UTF-8\x93 oder \x84" "CSV (Trennzeichen-getrennt)\x93 speichern."
               : "Sie enth\xE4lt Nullbytes und ist keine Textdatei.";
}

// Reads every row of the text into the preview, each judged on its own;
// waiting marks those that still need an entry. Returns why the file
// cannot be imported, or the empty text.
std::string ReadRows(std::string_view text, ImportPreview& preview, std::vector<bool>& waiting) {
  SeparatedReader reader{text, preview.separator, kMaxContactRecordBytes};
  std::vector<std::string> fields;
  std::vector<Cell> cells;
  Columns columns;
  bool columnsKnown = false;
  int64_t line = 0;
  for (;;) {
    const RecordRead read = ReadRecord(reader, fields, line);
    if (read == RecordRead::End) break;
    if (read == RecordRead::TooLong)
      return "Zeile " + std::to_string(line) + " ist l\xE4nger als " + std::to_string(kMaxContactRecordBytes / 1024) +
             " KB; so lange Zeilen hat keine Kontaktliste.";
    cells.clear();
    for (const std::string& field : fields) cells.push_back(CellOf(field, preview.utf8));
    if (IsEmptyRow(cells)) {
      ++preview.emptyRows;
      continue;
    }
    if (!columnsKnown) {
      columnsKnown = true;
      preview.header = IsHeader(cells);
      columns = preview.header ? ColumnsOfHeader(cells) : ColumnsWithoutHeader();
      if (!HasNumberColumn(columns) || !HasNameColumn(columns))
        return "Ihre Kopfzeile (Zeile " + std::to_string(line) + ") nennt keine Spalte f\xFCr " +
               (HasNameColumn(columns) ? "die Rufnummer" : "den Namen") + ". " + kKnownNames;
      if (preview.header) continue;
    }
    if (static_cast<int64_t>(preview.rows.size()) >= kMaxContactRows)
      return "Sie hat mehr als " + std::to_string(kMaxContactRows) + " Zeilen; Rufdepot liest h\xF6" "chstens " +
             std::to_string(kMaxContactRows) + ". Bitte die Liste vorher k\xFC" "rzen.";
    RowFaults faults;
    preview.rows.push_back(RowOf(cells, columns, line, faults));
    waiting.push_back(JudgeAlone(preview.rows.back(), faults));
  }
  if (preview.rows.empty()) return "Sie enth\xE4lt keine Kontakte.";
  return {};
}

void PlaceRows(const DialTable& table, int rowCount, ImportPreview& preview, const std::vector<bool>& waiting) {
  Placement placement(table, rowCount);
  std::vector<ContactRow>& rows = preview.rows;
  for (size_t i = 0; i < rows.size(); ++i)
    if (waiting[i] && !rows[i].wantedEntry.empty()) placement.PlaceNamed(rows[i]);
  for (size_t i = 0; i < rows.size(); ++i)
    if (waiting[i] && rows[i].wantedEntry.empty()) placement.PlaceNext(rows[i]);
  for (const ContactRow& row : rows)
    if (row.verdict == ContactVerdict::Taken) ++preview.taken;
}
}  // namespace

ImportPreview BuildImportPreview(const DialTable& table, int rowCount, std::string_view bytes,
                                 const std::string& path) {
  ImportPreview preview;
  if (const std::string why = NotText(bytes); !why.empty()) {
    preview.failure = FileRefusal(path, why);
    return preview;
  }
  if (bytes.substr(0, 3) == kUtf8Mark) {
    preview.utf8 = true;
    bytes.remove_prefix(3);
  } else {
    preview.utf8 = IsUtf8Text(bytes);
  }
  preview.separator = GuessSeparator(bytes);
  std::vector<bool> waiting;
  if (const std::string why = ReadRows(bytes, preview, waiting); !why.empty()) {
    preview.failure = FileRefusal(path, why);
    preview.rows.clear();
    return preview;
  }
  PlaceRows(table, rowCount, preview, waiting);
  return preview;
}

std::string VerdictText(const DialTable& table, const ContactRow& row) {
  const auto index = [&table](int slot) { return IsTableSlot(slot) ? table.slots[slot].index : std::string(); };
  switch (row.verdict) {
    case ContactVerdict::Taken: return "wird \xFC" "bernommen";
    case ContactVerdict::NoNumber: return "keine Rufnummer";
    case ContactVerdict::NoName: return "kein Name";
    case ContactVerdict::Separator: return "Rufnummer oder Name enth\xE4lt \x84;\x93";
    case ContactVerdict::NotWindows1252:
      return "Zeichen au\xDF" "erhalb von Windows-1252 (als ? gezeigt)";
    case ContactVerdict::ControlCharacter: return "Steuerzeichen in Rufnummer oder Name";
    case ContactVerdict::NotDialable:
      return "Rufnummer nicht w\xE4hlbar (nur Ziffern, Leerzeichen, / - + * #, bis " +
             std::to_string(MaxDialDigits(ParseNumber(index(row.slot)))) + " Ziffern)";
    case ContactVerdict::NoSuchEntry: return "Kurzwahl " + Quoted(row.wantedEntry) + " gibt es nicht";
    case ContactVerdict::EntryFilled: return "Kurzwahl " + index(row.slot) + " ist schon belegt";
    case ContactVerdict::NumberPresent: return "Rufnummer steht schon unter Kurzwahl " + index(row.slot);
    case ContactVerdict::NumberTwice: return "gleiche Rufnummer wie Zeile " + std::to_string(row.otherLine);
    case ContactVerdict::NoFreeEntry: return "kein freier Eintrag mehr";
  }
  return {};
}

std::string PreviewSummary(const ImportPreview& preview, const std::string& path) {
  const int64_t rows = static_cast<int64_t>(preview.rows.size());
  std::string text = path + "\n";
  text += std::string(preview.utf8 ? "UTF-8" : "Windows-1252") + ", getrennt durch \x84" +
          preview.separator + "\x93, " + (preview.header ? "mit Kopfzeile" : "ohne Kopfzeile (1. Spalte Name, 2. Spalte Rufnummer)");
  if (preview.emptyRows > 0) text += ", " + std::to_string(preview.emptyRows) + " leere Zeilen";
  text += ".\n";
  text += std::to_string(preview.taken) + " von " + std::to_string(rows) +
          (rows == 1 ? " Kontakt" : " Kontakten") + " kommen in freie Eintr\xE4ge";
  if (preview.taken < rows) text += "; " + std::to_string(rows - preview.taken) + " werden nicht \xFC" "bernommen (Grund in der Liste)";
  text += ".";
  return text;
}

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
    return FileRefusal(path, "Sie ist gr\xF6\xDF" "er als " + std::to_string(kMaxContactFileBytes / (1024 * 1024)) +
                                 " MB; so gro\xDF ist keine Kontaktliste.");
  return "Die Datei " + path + " kann nicht gelesen werden.";
}

void ApplyImport(ProgramState& state, const ImportPreview& preview) {
  if (preview.taken == 0) return;
  int first = kSlotCount;
  for (const ContactRow& row : preview.rows) {
    if (row.verdict != ContactVerdict::Taken || !IsFileSlot(row.slot)) continue;
    DialEntry& entry = state.table.slots[row.slot];
    entry.number = row.number;
    entry.name = row.name;
    ShowEntryCells(state, row.slot);
    first = std::min(first, row.slot);
  }
  state.currentSlot = first;
  ShowChosenEntry(state);
}

void ImportContacts(ProgramState& state) {
  // The command table has taken the typing over: the free entries are
  // judged on the table as the fields show it.
  const std::string path = ShowOpenFileDialog(kWindowTitle, state.speedDialFolder,
                                              "Kontaktliste (*.csv, *.txt)|*.csv;*.txt|Alle Dateien (*.*)|*.*", 0);
  if (path.empty()) return;
  std::string bytes;
  const ContactFileRead read = ReadContactFile(path, bytes);
  if (read != ContactFileRead::Read) {
    ShowMessage(kWindowTitle, ContactFileMessage(read, path), kMbIconError);
    return;
  }
  const ImportPreview preview = BuildImportPreview(state.table, ListRowCount(), bytes, path);
  bytes = std::string();  // the preview holds what is needed
  if (!preview.failure.empty()) {
    ShowMessage(kWindowTitle, preview.failure, kMbIconError);
    return;
  }
  if (ShowImportPreview(preview, PreviewSummary(preview, path), state.table)) ApplyImport(state, preview);
}
