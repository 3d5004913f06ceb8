#include "directory/contacts/import_texts.h"

#include "text/dialable_number.h"
#include "text/text.h"

namespace {
std::string MainVerdictText(const DialTable& table, const ContactRow& row) {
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
  const std::string separator = preview.separator == '\t' ? "Tabulator" : Quoted(std::string(1, preview.separator));
  return "getrennt durch " + separator + ", " + SourceText(preview.source);
}
}  // namespace

std::string VerdictText(const DialTable& table, const ContactRow& row) {
  std::string text = MainVerdictText(table, row);
  if (row.transliterated)
    text += "; Name umgeschrieben (Buchstaben au\xDF" "erhalb von Windows-1252)";
  if (row.windows1252Line) text += "; Zeile in Windows-1252 gelesen";
  return text;
}

std::string PreviewSummary(const ImportPreview& preview, const std::string& path) {
  const int64_t rows = static_cast<int64_t>(preview.rows.size());
  std::string text = path + "\n";
  text += EncodingText(preview) + ", " + FormatText(preview);
  if (preview.emptyRows > 0) text += ", " + std::to_string(preview.emptyRows) + " leere Zeilen";
  text += ".\n";
  if (preview.openQuoteLine > 0)
    text += "Ab Zeile " + std::to_string(preview.openQuoteLine) +
            " nicht gelesen: Ein Anf\xFChrungszeichen wird dort ge\xF6" "ffnet und nie geschlossen.\n";
  text += std::to_string(preview.taken) + " von " + std::to_string(rows) +
          (rows == 1 ? " Kontakt" : " Kontakten") + " kommen in freie Eintr\xE4ge";
  if (preview.tickToTake > 0)
    text += "; " + std::to_string(preview.tickToTake) +
            " nur mit Haken (Rufnummer vermutlich von einem Tabellenprogramm ver\xE4ndert)";
  const int64_t refused = rows - preview.taken - preview.tickToTake;
  if (refused > 0) text += "; " + std::to_string(refused) + " werden nicht \xFC" "bernommen (Grund in der Liste)";
  text += ".";
  return text;
}

