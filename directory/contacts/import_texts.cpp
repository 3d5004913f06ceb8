/*
 * Turns an import preview and its rows into the German texts the user reads: a summary above the
 * list, and for each row its place, entry code and verdict. PreviewSummary describes what was
 * read, then hands update previews to UpdateCounts and otherwise counts the rows itself. Rows not
 * counted as taken, ticked or unticked are reported as not taken. VerdictText builds each row's
 * reason from MainVerdictText and its notes, and VerdictPieces splits a changing row into a before
 * piece and an after piece. Every entry code is read from the table at the row's slot.
 */
#include "directory/contacts/import_texts.h"

#include <algorithm>
#include "directory/contacts/contact_notes.h"
#include "text/dialable_number.h"
#include "text/text.h"

namespace {
// Gives one phrase per verdict. The index lambda returns an empty code for a slot outside the
// table, so a row without an entry prints no code instead of reading past the table.
std::string MainVerdictText(const DialTable& table, const ContactRow& row) {
  const auto index = [&table](int slot) { return IsTableSlot(slot) ? table.slots[slot].index : std::string(); };
  switch (row.verdict) {
    // A row with its own code goes into its entry.
    case ContactVerdict::Taken: return row.wantedEntry.empty() ? "wird \xFC" "bernommen" : "neu";
    case ContactVerdict::NoNumber: return NumberLackText(row.rule.lack);
    case ContactVerdict::NoName: return "kein Name";
    case ContactVerdict::Separator: return "Rufnummer oder Name enth\xE4lt \x84;\x93";
    case ContactVerdict::NotWindows1252:
      return "Zeichen au\xDF" "erhalb von Windows-1252 (als ? gezeigt)";
    case ContactVerdict::ControlCharacter: return "Steuerzeichen in Rufnummer oder Name";
    case ContactVerdict::NotDialable:
      // The digit limit comes from MaxDialDigits of the code of the row's entry, so the allowed
      // length can differ from one entry to another. For a slot outside the table the code is
      // empty.
      return "Rufnummer nicht w\xE4hlbar (nur Ziffern, Leerzeichen, / - + * #, bis " +
             std::to_string(MaxDialDigits(ParseNumber(index(row.slot)))) + " Ziffern)";
    case ContactVerdict::NumberRounded:
      return "Rufnummer in E-Schreibweise: von einem Tabellenprogramm gerundet, Ziffern fehlen";
    case ContactVerdict::TickToTake:
      // Lost letters come before the spreadsheet reason here. VerdictText then leaves out the same
      // note for TickToTake rows, so it is not said twice.
      if (row.rule.questionMarks) return std::string("nur mit Haken: ") + kLostLettersNote;
      return "nur mit Haken: Rufnummer vermutlich von einem Tabellenprogramm ver\xE4ndert "
             "(0, 00 oder + am Anfang fehlt)";
    case ContactVerdict::NoSuchEntry: return "Kurzwahl " + Quoted(row.wantedEntry) + " gibt es nicht";
    case ContactVerdict::EntryFilled: {
      // The entry's own code; the file's where the entry has none.
      const std::string code = index(row.slot).empty() ? row.wantedEntry : index(row.slot);
      return "Kurzwahl " + code + " ist schon belegt";
    }
    case ContactVerdict::NumberPresent: return "Rufnummer steht schon unter Kurzwahl " + index(row.slot);
    case ContactVerdict::NumberTwice:
      // Uses the same "Nr." or line form as RowPlace, so the other row can be found in the list.
      return std::string("gleiche Rufnummer wie ") + (row.byOrder ? "Nr. " : "Zeile ") + std::to_string(row.otherLine);
    case ContactVerdict::NoFreeEntry: return "kein freier Eintrag mehr";
    case ContactVerdict::OpenQuote:
      return "Anf\xFChrungszeichen wird nie geschlossen: ab hier nicht gelesen";
    case ContactVerdict::NotRead:
      return "nicht gelesen (offenes Anf\xFChrungszeichen in Zeile " + std::to_string(row.otherLine) + ")";
    case ContactVerdict::AboveHeader: return "nicht gelesen: \xFC" "ber der Kopfzeile";
    case ContactVerdict::CardCut: return "Kontakt ohne Ende (END:VCARD fehlt): Datei abgeschnitten?";
    case ContactVerdict::Unchanged: return "unver\xE4ndert";
    case ContactVerdict::Changes: return "\xE4ndert " + index(row.slot);
    case ContactVerdict::CodeTwice: return "gleiche Kurzwahl wie Zeile " + std::to_string(row.otherLine);
    // A row of the file emptied there, or an entry the file has no row for.
    case ContactVerdict::NotInTable: return row.line != 0 ? "in der Tabelle leer: bleibt" : "nicht in der Tabelle: bleibt";
  }
  // Reached only for a verdict value that no case above names, which gives an empty text.
  return {};
}

std::string EncodingText(const ImportPreview& preview) {
  switch (preview.encoding) {
    case ContactEncoding::Utf8: return "UTF-8";
    case ContactEncoding::Windows1252: return "Windows-1252";
    case ContactEncoding::Utf16: return "UTF-16 (Unicode-Text)";
    case ContactEncoding::Mixed: break;
  }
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
  // A tab is named as a word because a quoted tab would be invisible. Any other separator is shown
  // quoted.
  const std::string separator = preview.separator == '\t' ? "Tabulator" : Quoted(std::string(1, preview.separator));
  return "getrennt durch " + separator + ", " + SourceText(preview.source);
}
}  // namespace

// Rows read by order, where contacts share lines, show "Nr." and their order. Other rows show
// their bare line number.
std::string RowPlace(const ContactRow& row) {
  return row.byOrder ? "Nr. " + std::to_string(row.order) : std::to_string(row.line);
}

// Gives a code only for verdicts that put a row into an entry or compare it with one. A refused
// row gets no code, even when its slot is set.
std::string RowCode(const DialTable& table, const ContactRow& row) {
  switch (row.verdict) {
    case ContactVerdict::Taken:
    case ContactVerdict::TickToTake:
    case ContactVerdict::Changes:
    case ContactVerdict::Unchanged:
    case ContactVerdict::NotInTable: return IsTableSlot(row.slot) ? table.slots[row.slot].index : std::string();
    default: return {};
  }
}

std::string VerdictText(const DialTable& table, const ContactRow& row) {
  std::string text = MainVerdictText(table, row) + ContactNotes(row.rule);
  // Adds the lost-letters note only when MainVerdictText has not already used it as the main
  // reason.
  if (row.rule.questionMarks && row.verdict != ContactVerdict::TickToTake) text += std::string("; ") + kLostLettersNote;
  if (row.transliterated)
    text += "; Name umgeschrieben (Buchstaben au\xDF" "erhalb von Windows-1252)";
  if (row.windows1252Line) text += "; Zeile in Windows-1252 gelesen";
  return text;
}

std::string PreviewSummary(const ImportPreview& preview, const std::string& path) {
  const int64_t rows = static_cast<int64_t>(preview.rows.size());
  std::string text = path + "\n";
  // A workbook's description replaces the encoding and format. Its cells are not read as a
  // separated text.
  text += preview.workbook.empty() ? EncodingText(preview) + ", " + FormatText(preview)
                                   : preview.workbook + ", " + SourceText(preview.source);
  if (preview.emptyRows > 0)
    text += ", " + std::to_string(preview.emptyRows) + (preview.emptyRows == 1 ? " leere Zeile" : " leere Zeilen");
  text += ".\n";
  if (preview.openQuoteLine > 0)
    text += "Ab Zeile " + std::to_string(preview.openQuoteLine) +
            " nicht gelesen: Ein Anf\xFChrungszeichen wird dort ge\xF6" "ffnet und nie geschlossen.\n";
  // An update counts new, changed, unchanged and unnamed entries instead. The free-entry sentence
  // below would be wrong for it.
  if (preview.update) return text + UpdateCounts(preview);
  text += std::to_string(preview.taken) + " von " + std::to_string(rows) + (rows == 1 ? " Kontakt" : " Kontakten") +
          (preview.taken == 1 ? " kommt in einen freien Eintrag" : " kommen in freie Eintr\xE4ge");
  if (preview.tickToTake > 0) {
    // If any tick-to-take row lost letters, the reasons differ between rows, so the summary points
    // to the list instead of naming one reason.
    const bool lostLetters = std::any_of(preview.rows.begin(), preview.rows.end(), [](const ContactRow& row) {
      return row.verdict == ContactVerdict::TickToTake && row.rule.questionMarks;
    });
    text += "; " + std::to_string(preview.tickToTake) +
            (lostLetters ? " nur mit Haken (Grund in der Liste)"
                         : " nur mit Haken (Rufnummer vermutlich von einem Tabellenprogramm ver\xE4ndert)");
  }
  if (preview.unticked > 0) text += "; " + std::to_string(preview.unticked) + " ohne Haken";
  // Not-taken rows are the remainder. With 10 rows, 6 taken, 1 tick-to-take and 1 unticked, 2 are
  // reported as not taken.
  const int64_t refused = rows - preview.taken - preview.tickToTake - preview.unticked;
  if (refused > 0)
    text += "; " + std::to_string(refused) + (refused == 1 ? " wird" : " werden") +
            " nicht \xFC" "bernommen (Grund in der Liste)";
  text += ".";
  return text;
}

namespace {
// "1 ändert seinen Eintrag" / "2 ändern ihren Eintrag": a count with its
// singular or plural words.
std::string Counted(int64_t count, const char* one, const char* many) {
  // Only a count of exactly 1 uses the singular words. 0 reads as plural.
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool Filled(const DialEntry& entry) { return !entry.number.empty() || !entry.name.empty(); }
}  // namespace

std::vector<std::string> VerdictPieces(const DialTable& table, const ContactRow& row) {
  // A row changes an entry if its verdict is Changes, or if it is a tick-to-take row whose file
  // slot already holds a number or a name. A tick-to-take row into an empty entry stays in one
  // piece.
  const bool changing = row.verdict == ContactVerdict::Changes ||
                        (row.verdict == ContactVerdict::TickToTake && IsFileSlot(row.slot) &&
                         Filled(table.slots[row.slot]));
  if (!changing) return {VerdictText(table, row)};
  const DialEntry& entry = table.slots[row.slot];
  // side shows only what differs. If both differ it shows "number, name", otherwise only the
  // differing field, with "(leer)" standing for an empty value.
  const bool number = !SameText(entry.number, row.number), name = !SameText(entry.name, row.name);
  const auto side = [&](const std::string& n, const std::string& m) {
    if (number && name) return (n.empty() ? "(leer)" : n) + ", " + (m.empty() ? "(leer)" : m);
    const std::string& text = number ? n : m;
    return text.empty() ? std::string("(leer)") : text;
  };
  std::string before = "\xE4ndert " + entry.index + ": " + side(entry.number, entry.name);
  // A tick-to-take row keeps its reason in front, so the user still sees why a tick is needed
  // before the old contents.
  if (row.verdict == ContactVerdict::TickToTake) before = VerdictText(table, row) + "; " + before;
  return {before, side(row.number, row.name)};
}

std::string UpdateCounts(const ImportPreview& preview) {
  std::string text = std::to_string(preview.taken) + " neu, " +
                     Counted(preview.changes, "\xE4ndert seinen Eintrag", "\xE4ndern ihren Eintrag") + ", " +
                     std::to_string(preview.unchanged) + " unver\xE4ndert";
  if (preview.tickToTake > 0)
    text += "; " + std::to_string(preview.tickToTake) +
            " nur mit Haken (Rufnummer vermutlich von einem Tabellenprogramm ver\xE4ndert)";
  if (preview.unticked > 0) text += "; " + std::to_string(preview.unticked) + " ohne Haken";
  // The update's remainder also leaves out changed, unchanged and unnamed rows. For 12 rows with 3
  // new, 4 changed, 2 unchanged and 1 unnamed, 2 are reported as not taken.
  const int64_t refused = static_cast<int64_t>(preview.rows.size()) - preview.taken - preview.tickToTake -
                          preview.changes - preview.unchanged - preview.notInTable - preview.unticked;
  if (refused > 0)
    text += "; " + Counted(refused, "wird nicht \xFC" "bernommen", "werden nicht \xFC" "bernommen") +
            " (Grund in der Liste)";
  text += ".";
  // The second line about entries the table does not name appears only when there are any.
  if (preview.notInTable == 0) return text;
  text += '\n';
  text += Counted(preview.notInTable, "Eintrag ist nicht in der Tabelle und bleibt",
                  "Eintr\xE4ge sind nicht in der Tabelle und bleiben");
  text += preview.notInTable == 1 ? " (mit Haken: wird geleert)" : " (mit Haken: werden geleert)";
  // cleared counts the unnamed entries the user has ticked to be emptied.
  if (preview.cleared > 0) text += "; " + Counted(preview.cleared, "wird geleert", "werden geleert");
  return text + ".";
}
