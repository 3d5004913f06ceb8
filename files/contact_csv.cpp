/*
 * Reads a separated-values contact export into contact cards. The separator comes from a leading
 * "sep=" line. Failing that, it is whichever of tab, semicolon and comma makes one of the first
 * rows a header, else GuessSeparator. Rows read before a header is found are held, then listed as
 * rows above it; the header's folded titles pick the column table that knows most of them, and
 * that table fixes which columns give names, numbers, codes and e-mail. With no header in the
 * first rows, each row is read as name then number. A row cap, an overlong record or a header
 * lacking names or numbers sets a fault and ends reading; an unclosed quote lists the rest line by
 * line without taking it.
 */
#include "files/contact_csv.h"

#include <algorithm>
#include <map>
#include <span>
#include "text/find_match.h"
#include "text/separated_values.h"
#include "text/windows1252.h"
#include "text/text.h"

namespace {
// What a column holds. NameOrLast: "Name" in a list, the last name where a
// first-name column stands beside it, else the whole name. PhoneLabel and
// PhoneValue come in numbered pairs (Google: "Phone 1 - Label").
enum class Role { Ignored, FullName, NameOrLast, FirstName, LastName, Company, Entry, Phone, PhoneLabel, PhoneValue,
                  Email };

// The title a table knows: folded is compared whole against a title after Folded, so it must be
// spelled as Folded produces it.
struct ColumnName {
  const char* folded;  // lower case, letters only, every digit run as '#'
  Role role;
  PhoneKind kind = PhoneKind::Other;  // Phone only
};

constexpr PhoneKind kBusiness = PhoneKind::Business, kMobile = PhoneKind::Mobile, kHome = PhoneKind::Home,
                    kOther = PhoneKind::Other, kFax = PhoneKind::Fax, kPager = PhoneKind::Pager,
                    kNotVoice = PhoneKind::NotVoice;

// Rufdepot's own export.
constexpr ColumnName kRufdepot[] = {
    {"kurzwahl", Role::Entry}, {"rufnummer", Role::Phone, kBusiness}, {"name", Role::FullName},
};

// Outlook, "Kommagetrennte Werte" (German). "Privat" is the private flag
// ("Aus"), no number; the columns known but not read tell Outlook apart.
constexpr ColumnName kOutlookGerman[] = {
    {"anrede", Role::Ignored}, {"vorname", Role::FirstName}, {"weiterevornamen", Role::Ignored},
    {"nachname", Role::LastName}, {"suffix", Role::Ignored}, {"firma", Role::Company},
    {"abteilung", Role::Ignored}, {"position", Role::Ignored},
    {"telefongesch\xE4" "ftlich", Role::Phone, kBusiness}, {"telefongesch\xE4" "ftlich#", Role::Phone, kBusiness},
    {"telefonfirma", Role::Phone, kBusiness},
    {"mobiltelefon", Role::Phone, kMobile}, {"mobiltelefon#", Role::Phone, kMobile},
    {"autotelefon", Role::Phone, kMobile},
    {"telefonprivat", Role::Phone, kHome}, {"telefonprivat#", Role::Phone, kHome},
    {"haupttelefon", Role::Phone, kOther}, {"weiterestelefon", Role::Phone, kOther},
    {"r\xFC" "ckmeldung", Role::Phone, kOther}, {"telefonassistent", Role::Phone, kOther}, {"isdn", Role::Phone, kNotVoice},
    {"telefonf\xFC" "rh\xF6" "rbehinderte", Role::Phone, kNotVoice},
    {"faxgesch\xE4" "ftlich", Role::Phone, kFax}, {"faxprivat", Role::Phone, kFax}, {"weiteresfax", Role::Phone, kFax},
    {"pager", Role::Phone, kPager},
    {"privat", Role::Ignored}, {"priorit\xE4t", Role::Ignored}, {"vertraulichkeit", Role::Ignored},
    {"notizen", Role::Ignored}, {"emailadresse", Role::Email}, {"emailtyp", Role::Ignored},
    {"kategorien", Role::Ignored},
};

// Outlook, "Comma Separated Values" (English).
constexpr ColumnName kOutlookEnglish[] = {
    {"title", Role::Ignored}, {"firstname", Role::FirstName}, {"middlename", Role::Ignored},
    {"lastname", Role::LastName}, {"suffix", Role::Ignored}, {"company", Role::Company},
    {"department", Role::Ignored}, {"jobtitle", Role::Ignored},
    {"businessphone", Role::Phone, kBusiness}, {"businessphone#", Role::Phone, kBusiness},
    {"companymainphone", Role::Phone, kBusiness},
    {"mobilephone", Role::Phone, kMobile}, {"carphone", Role::Phone, kMobile},
    {"homephone", Role::Phone, kHome}, {"homephone#", Role::Phone, kHome},
    {"primaryphone", Role::Phone, kOther}, {"otherphone", Role::Phone, kOther}, {"callback", Role::Phone, kOther},
    {"assistantsphone", Role::Phone, kOther}, {"isdn", Role::Phone, kNotVoice}, {"radiophone", Role::Phone, kOther},
    {"ttytddphone", Role::Phone, kNotVoice},
    {"businessfax", Role::Phone, kFax}, {"homefax", Role::Phone, kFax}, {"otherfax", Role::Phone, kFax},
    {"pager", Role::Phone, kPager},
    {"private", Role::Ignored}, {"priority", Role::Ignored}, {"sensitivity", Role::Ignored},
    {"notes", Role::Ignored}, {"emailaddress", Role::Email}, {"emailtype", Role::Ignored},
    {"categories", Role::Ignored},
};

// Google Contacts, its current form ("Phone 1 - Label") and its older one
// ("Phone 1 - Type", "Given Name").
constexpr ColumnName kGoogle[] = {
    {"firstname", Role::FirstName}, {"middlename", Role::Ignored}, {"lastname", Role::LastName},
    {"phoneticfirstname", Role::Ignored}, {"nameprefix", Role::Ignored}, {"namesuffix", Role::Ignored},
    {"fileas", Role::Ignored}, {"organizationname", Role::Company}, {"organizationtitle", Role::Ignored},
    {"labels", Role::Ignored}, {"email#label", Role::Ignored}, {"email#value", Role::Email},
    {"phone#label", Role::PhoneLabel}, {"phone#value", Role::PhoneValue},
    {"name", Role::FullName}, {"givenname", Role::FirstName}, {"additionalname", Role::Ignored},
    {"familyname", Role::LastName}, {"yominame", Role::Ignored}, {"groupmembership", Role::Ignored},
    {"organization#name", Role::Company}, {"organization#type", Role::Ignored},
    {"email#type", Role::Ignored}, {"phone#type", Role::PhoneLabel},
};

// Thunderbird's address book export, German and English. The display name
// is read only where first and last name are missing.
constexpr ColumnName kThunderbirdGerman[] = {
    {"vorname", Role::FirstName}, {"nachname", Role::LastName}, {"anzeigename", Role::FullName},
    {"spitzname", Role::Ignored}, {"prim\xE4reemailadresse", Role::Email}, {"sekund\xE4reemailadresse", Role::Email},
    {"teldienstlich", Role::Phone, kBusiness}, {"mobiltelnr", Role::Phone, kMobile}, {"telprivat", Role::Phone, kHome},
    {"faxnummer", Role::Phone, kFax}, {"pagernummer", Role::Phone, kPager}, {"organisation", Role::Company},
    {"arbeitstitel", Role::Ignored}, {"benutzerdef#", Role::Ignored},
};
constexpr ColumnName kThunderbirdEnglish[] = {
    {"firstname", Role::FirstName}, {"lastname", Role::LastName}, {"displayname", Role::FullName},
    {"nickname", Role::Ignored}, {"primaryemail", Role::Email}, {"secondaryemail", Role::Email},
    {"screenname", Role::Ignored}, {"workphone", Role::Phone, kBusiness}, {"mobilenumber", Role::Phone, kMobile},
    {"homephone", Role::Phone, kHome}, {"faxnumber", Role::Phone, kFax}, {"pagernumber", Role::Phone, kPager},
    {"organization", Role::Company}, {"custom#", Role::Ignored}, {"webpage#", Role::Ignored},
};

// Lists kept in a spreadsheet, German or English; a plain telephone column
// is the office number there.
constexpr ColumnName kList[] = {
    {"name", Role::NameOrLast}, {"anzeigename", Role::FullName}, {"displayname", Role::FullName},
    {"fullname", Role::FullName}, {"kontakt", Role::FullName}, {"nachnamevorname", Role::FullName},
    {"namevorname", Role::FullName}, {"vornamenachname", Role::FullName},
    {"vorname", Role::FirstName}, {"firstname", Role::FirstName}, {"givenname", Role::FirstName},
    {"nachname", Role::LastName}, {"lastname", Role::LastName}, {"familyname", Role::LastName},
    {"surname", Role::LastName}, {"familienname", Role::LastName},
    {"firma", Role::Company}, {"company", Role::Company}, {"unternehmen", Role::Company},
    {"organisation", Role::Company}, {"organization", Role::Company},
    {"rufnummer", Role::Phone, kBusiness}, {"nummer", Role::Phone, kBusiness}, {"telefon", Role::Phone, kBusiness},
    {"telefonnummer", Role::Phone, kBusiness}, {"tel", Role::Phone, kBusiness}, {"number", Role::Phone, kBusiness},
    {"phone", Role::Phone, kBusiness}, {"phonenumber", Role::Phone, kBusiness}, {"telephone", Role::Phone, kBusiness},
    {"telefongesch\xE4" "ftlich", Role::Phone, kBusiness}, {"gesch\xE4" "ftlich", Role::Phone, kBusiness},
    {"businessphone", Role::Phone, kBusiness}, {"teldienstlich", Role::Phone, kBusiness},
    {"telefondienstlich", Role::Phone, kBusiness}, {"workphone", Role::Phone, kBusiness},
    {"durchwahl", Role::Phone, kBusiness}, {"telefon#", Role::Phone, kBusiness}, {"telefonnummer#", Role::Phone, kBusiness},
    {"rufnummer#", Role::Phone, kBusiness}, {"tel#", Role::Phone, kBusiness}, {"phone#", Role::Phone, kBusiness},
    {"telefonarbeit", Role::Phone, kBusiness}, {"telefonb\xFC" "ro", Role::Phone, kBusiness},
    {"telefonzentrale", Role::Phone, kBusiness}, {"zentrale", Role::Phone, kBusiness},
    {"telefonmobil", Role::Phone, kMobile}, {"telefonhandy", Role::Phone, kMobile}, {"handy#", Role::Phone, kMobile},
    {"mobil#", Role::Phone, kMobile}, {"telefonzuhause", Role::Phone, kHome},
    {"mobiltelefon", Role::Phone, kMobile}, {"mobil", Role::Phone, kMobile}, {"mobile", Role::Phone, kMobile},
    {"mobilephone", Role::Phone, kMobile}, {"handy", Role::Phone, kMobile}, {"mobiltelnr", Role::Phone, kMobile},
    {"mobilnummer", Role::Phone, kMobile}, {"cellphone", Role::Phone, kMobile},
    {"telefonprivat", Role::Phone, kHome}, {"homephone", Role::Phone, kHome}, {"telprivat", Role::Phone, kHome},
    {"fax", Role::Phone, kFax}, {"telefax", Role::Phone, kFax}, {"telefonfax", Role::Phone, kFax},
    {"pager", Role::Phone, kPager}, {"funkruf", Role::Phone, kPager},
    {"email", Role::Email}, {"emailadresse", Role::Email}, {"mail", Role::Email},
    // Only the speed-dial code column by its own name: a running "Index" or
    // "Nr." column numbers the rows, it names no entry.
    {"kurzwahl", Role::Entry},
};

struct SourceTable {
  ContactSource source;
  std::span<const ColumnName> names;
};

// On a tie the earlier one: the programs before the plain list.
constexpr SourceTable kSources[] = {
    {ContactSource::Rufdepot, kRufdepot},
    {ContactSource::OutlookGerman, kOutlookGerman},
    {ContactSource::OutlookEnglish, kOutlookEnglish},
    {ContactSource::Google, kGoogle},
    {ContactSource::ThunderbirdGerman, kThunderbirdGerman},
    {ContactSource::ThunderbirdEnglish, kThunderbirdEnglish},
    {ContactSource::List, kList},
};

// Brings a title to the tables' form. It is converted to Windows-1252 and each byte goes through
// FoldGermanLetter. Letters a–z and bytes from 0xC0 up are kept, spaces and punctuation are
// dropped, and each run of digits becomes one '#'. So "phone 1 - label" becomes "phone#label".
std::string Folded(std::string_view utf8) {
  std::string text;
  Windows1252FromUtf8(utf8, text);
  std::string folded;
  for (char c : text) {
    const unsigned char b = FoldGermanLetter(c);
    if (b >= '0' && b <= '9') {
      // Only the first digit of a run adds a '#': "telefon 2" and "telefon 12" both give
      // "telefon#".
      if (folded.empty() || folded.back() != '#') folded += '#';
    } else if ((b >= 'a' && b <= 'z') || b >= 0xC0) {
      folded += static_cast<char>(b);
    }
  }
  return folded;
}

// A linear search for an exact match, where the first entry wins. A title found with Role::Ignored
// still counts as known.
const ColumnName* Find(std::span<const ColumnName> names, const std::string& folded) {
  for (const ColumnName& name : names)
    if (folded == name.folded) return &name;
  return nullptr;
}

// The first number in a title: which pair a Google column belongs to.
int PairOf(std::string_view title) {
  // Reads the first run of digits: "Phone 2 - Label" gives 2 and a title without digits gives 0.
  // Digits stop being taken once n reaches 100000, which keeps n within an int.
  const size_t digit = title.find_first_of("0123456789");
  if (digit == std::string_view::npos) return 0;
  int n = 0;
  for (size_t i = digit; i < title.size() && title[i] >= '0' && title[i] <= '9' && n < 100000; ++i)
    n = n * 10 + (title[i] - '0');
  return n;
}

struct PhoneColumn {
  int column;
  PhoneKind kind;
};

// Column indexes per role in title order, which is the order FirstFilled tries them in. pairs is
// ordered by pair number, so numbered pairs reach a card in that order, after the plain phone
// columns.
struct Columns {
  ContactSource source = ContactSource::NoHeader;
  std::vector<int> fullNames, firstNames, lastNames, companies, entries, emails;
  std::vector<PhoneColumn> phones;
  std::map<int, std::pair<int, int>> pairs;  // pair number -> label column, value column (-1: none)
};

bool Known(const Columns& c) { return c.source != ContactSource::NoHeader; }
// A pair counts as a number only with a value column; a label column alone does not.
bool HasNumber(const Columns& c) {
  return !c.phones.empty() || std::any_of(c.pairs.begin(), c.pairs.end(), [](const auto& p) { return p.second.second >= 0; });
}
// A company column alone is enough for a name.
bool HasName(const Columns& c) {
  return !c.fullNames.empty() || !c.firstNames.empty() || !c.lastNames.empty() || !c.companies.empty();
}

// The source whose table knows most of the titles; NoHeader when none knows one.
Columns ColumnsOf(const std::vector<std::string>& titles) {
  std::vector<std::string> folded;
  for (const std::string& title : titles) folded.push_back(Folded(title));
  const SourceTable* best = nullptr;
  size_t bestCount = 0;
  // Each table counts the titles it knows, Ignored ones too, and only a strictly higher count
  // replaces the best. "Kurzwahl;Rufnummer;Name" is known three times by both kRufdepot and kList,
  // and kRufdepot, being earlier, wins.
  for (const SourceTable& source : kSources) {
    const size_t count = static_cast<size_t>(std::count_if(
        folded.begin(), folded.end(), [&](const std::string& f) { return Find(source.names, f) != nullptr; }));
    if (count > bestCount) {
      best = &source;
      bestCount = count;
    }
  }
  Columns columns;
  // When no table knows any title, the result is an empty Columns with source NoHeader, which
  // Known reads as no header.
  if (!best) return columns;
  columns.source = best->source;
  // Roles come from the winning table only; a title known just to another table takes no role.
  for (int i = 0; i < static_cast<int>(folded.size()); ++i) {
    const ColumnName* name = Find(best->names, folded[i]);
    if (!name) continue;
    switch (name->role) {
      case Role::FullName: columns.fullNames.push_back(i); break;
      // It stays a full name unless the step below finds a first-name column and no last-name one.
      case Role::NameOrLast: columns.fullNames.push_back(i); break;
      case Role::FirstName: columns.firstNames.push_back(i); break;
      case Role::LastName: columns.lastNames.push_back(i); break;
      case Role::Company: columns.companies.push_back(i); break;
      case Role::Entry: columns.entries.push_back(i); break;
      case Role::Email: columns.emails.push_back(i); break;
      case Role::Phone: columns.phones.push_back({i, name->kind}); break;
      case Role::PhoneLabel:
      case Role::PhoneValue: {
        // The pair number comes from the unfolded title, and the side not yet seen stays -1. A
        // second column for the same side of the same pair replaces the first one's index.
        auto& pair = columns.pairs.try_emplace(PairOf(titles[i]), -1, -1).first->second;
        (name->role == Role::PhoneLabel ? pair.first : pair.second) = i;
        break;
      }
      case Role::Ignored: break;
    }
  }
  // An Excel list's "Name" beside "Vorname" is the last name.
  if (columns.lastNames.empty() && !columns.firstNames.empty())
    for (int i = 0; i < static_cast<int>(folded.size()); ++i)
      if (const ColumnName* name = Find(best->names, folded[i]); name && name->role == Role::NameOrLast) {
        // "Name;Vorname;Telefon" thus reads Name as the last name, and it no longer counts as a
        // full name.
        columns.lastNames.push_back(i);
        std::erase(columns.fullNames, i);
      }
  return columns;
}

// The layout used without a header and for rows above one: column 0 is the full name, column 1 a
// business number.
Columns ColumnsWithoutHeader() {
  Columns columns;
  columns.fullNames = {0};
  columns.phones = {{1, PhoneKind::Business}};
  return columns;
}

// A column past the end of a short row reads as an empty string; the static keeps the returned
// reference valid.
const std::string& FieldAt(const std::vector<std::string>& fields, int i) {
  static const std::string kNone;
  return i < static_cast<int>(fields.size()) ? fields[i] : kNone;
}


// The first filled field of those columns.
std::string FirstFilled(const std::vector<std::string>& fields, const std::vector<int>& columns) {
  // Columns are tried in title order. A blank field is skipped, and a filled one is returned as
  // read.
  for (int i : columns)
    if (!IsBlank(FieldAt(fields, i))) return FieldAt(fields, i);
  return {};
}

// Every plain phone column adds a number to the card, blank or not. Then each pair with a value
// column adds one, its kind taken from the label field by PhoneKindOfLabel, or Other when the pair
// has no label column.
ContactCard CardOf(const std::vector<std::string>& fields, const Columns& columns, int64_t line) {
  ContactCard card;
  card.line = line;
  card.fullName = FirstFilled(fields, columns.fullNames);
  card.firstName = FirstFilled(fields, columns.firstNames);
  card.lastName = FirstFilled(fields, columns.lastNames);
  card.company = FirstFilled(fields, columns.companies);
  card.entry = FirstFilled(fields, columns.entries);
  // Only whether some e-mail field is filled is kept, not the address.
  card.hasEmail = !FirstFilled(fields, columns.emails).empty();
  for (const PhoneColumn& phone : columns.phones) card.phones.push_back({phone.kind, FieldAt(fields, phone.column)});
  for (const auto& [n, pair] : columns.pairs) {
    if (pair.second < 0) continue;
    const PhoneKind kind = pair.first < 0 ? PhoneKind::Other : PhoneKindOfLabel(FieldAt(fields, pair.first));
    card.phones.push_back({kind, FieldAt(fields, pair.second)});
  }
  return card;
}

// The lines from the unclosed quote on, each as the row it would have been:
// shown so that the user sees what is missing, never taken.
void AddUnread(std::string_view rest, int64_t line, char separator, const Columns& columns, ContactFile& file) {
  // The rest of the text is cut at each \r, \n or \r\n, and each line is read on its own, so no
  // quote joins lines and each line shows what it holds by itself.
  std::vector<std::string> fields;
  bool first = true;
  for (size_t start = 0; start < rest.size() && static_cast<int64_t>(file.cards.size()) <= kMaxContactRows;) {
    size_t end = rest.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = rest.size();
    // Each line is cut to kMaxContactRecordBytes before reading, so an overlong line cannot stop
    // this listing.
    const std::string_view text = rest.substr(start, std::min(end - start, kMaxContactRecordBytes));
    SeparatedReader reader{text, separator, kMaxContactRecordBytes};
    int64_t ignored = 0;
    ReadRecord(reader, fields, ignored);  // an open quote keeps what it read
    // The line where the quote opened is always listed, marked openQuote. A later line is listed
    // only when some field is filled, marked notRead. Blank lines are skipped, but line still
    // counts them.
    if (!std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return IsBlank(f); }) || first) {
      ContactCard card = CardOf(fields, columns, line);
      card.openQuote = first;
      card.notRead = !first;
      file.cards.push_back(std::move(card));
    }
    first = false;
    // \r\n counts as one line end; a lone \r or \n counts as one each.
    if (end < rest.size() && rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n') ++end;
    start = end + 1;
    ++line;
  }
}
}  // namespace

namespace {
// Rows a header may stand in: a title and a date line above it are common.
constexpr int64_t kHeaderSearchRows = 10;

// A field that holds a telephone number: a row with one is a contact, never
// a header ("Handy;0170 1234567" starts many a list without one).
bool HoldsNumber(const std::vector<std::string>& fields) {
  // Five or more digits in one field count as a number: "0170 1234567" holds eleven, "Tel. 2" only
  // one.
  return std::any_of(fields.begin(), fields.end(), [](const std::string& f) {
    return std::count_if(f.begin(), f.end(), [](char c) { return c >= '0' && c <= '9'; }) >= 5;
  });
}

// Excel's "sep=;" line names the separator of the lines after it.
bool SeparatorLine(std::string_view text, char& separator, size_t& after) {
  // Only "sep=" or "SEP=" exactly, with the separator as the fifth character. The line must end
  // right after it, or the text must, so "sep=;x" is no separator line.
  if (text.size() < 5 || (text.compare(0, 4, "sep=") != 0 && text.compare(0, 4, "SEP=") != 0)) return false;
  if (text.size() > 5 && text[5] != '\r' && text[5] != '\n') return false;
  separator = text[4];
  after = 5;
  // after skips \r, \n or \r\n, so reading starts on the next line.
  if (after < text.size() && text[after] == '\r') ++after;
  if (after < text.size() && text[after] == '\n') ++after;
  return true;
}

// The separator under which one of the first rows is a header; a title
// above it ("Telefonliste, Stand März 2024") may hold another one more
// often. 0 when no separator gives a header.
char HeaderSeparator(std::string_view text, size_t start, int64_t firstLine) {
  char best = 0;
  size_t bestKnown = 0;
  // The separators are tried as tab, semicolon, comma, and a later one replaces the best only with
  // strictly more known columns, so a tie keeps the earlier.
  for (char separator : {'\t', ';', ','}) {
    SeparatedReader reader{text, separator, kMaxContactRecordBytes};
    reader.position = start;
    reader.line = firstLine;
    std::vector<std::string> fields;
    int64_t line = 0;
    // Rows are read only within kHeaderSearchRows lines of firstLine. Rows no table knows, or that
    // hold a number, are passed over.
    while (ReadRecord(reader, fields, line) == RecordRead::Record && line - firstLine < kHeaderSearchRows) {
      const Columns columns = ColumnsOf(fields);
      if (!Known(columns) || HoldsNumber(fields)) continue;
      // Name, company and phone columns and pairs are counted; e-mail and code columns are not.
      const size_t known = columns.fullNames.size() + columns.firstNames.size() + columns.lastNames.size() +
                           columns.companies.size() + columns.phones.size() + columns.pairs.size();
      if (known > bestKnown) {
        best = separator;
        bestKnown = known;
      }
      // The first header-like row settles this separator's score; later rows are not weighed.
      break;
    }
  }
  return best;
}

// A row read before the header is settled, with its first and last line, since a quoted field may
// span lines.
struct HeldRow {
  std::vector<std::string> fields;
  int64_t line, lastLine;
};
}  // namespace

void ReadContactTable(const ContactText& text, ContactFile& file) {
  file.format = ContactFormat::Table;
  size_t start = 0;
  // A "sep=" line wins over any guess. The header search runs only without one, and GuessSeparator
  // is used when no separator yields a header.
  bool separatorLine = SeparatorLine(text.utf8, file.separator, start);
  if (!separatorLine) {
    const char header = HeaderSeparator(text.utf8, 0, 1);
    file.separator = header ? header : GuessSeparator(text.utf8);
  }
  SeparatedReader reader{text.utf8, file.separator, kMaxContactRecordBytes};
  reader.position = start;
  reader.line = separatorLine ? 2 : 1;
  std::vector<std::string> fields;
  Columns columns;
  bool columnsKnown = false;
  std::vector<HeldRow> held;  // rows read while the header is looked for
  int64_t line = 0;
  // Adds one card, or sets TooManyRows and returns false once kMaxContactRows cards exist, which
  // ends the read. Rows above the header use the headerless layout. The Windows-1252 text spans
  // the record's lines, with max keeping the last line from falling before the first.
  const auto add = [&](const std::vector<std::string>& row, int64_t first, int64_t last, bool above) {
    if (static_cast<int64_t>(file.cards.size()) >= kMaxContactRows) {
      file.fault = ContactFileFault::TooManyRows;
      return false;
    }
    file.cards.push_back(CardOf(row, above ? ColumnsWithoutHeader() : columns, first));
    file.cards.back().aboveHeader = above;
    file.cards.back().windows1252Line = ReadAsWindows1252(text, first, std::max(first, last));
    return true;
  };
  // No header among the first rows: each row is a contact, name then number.
  const auto settleWithoutHeader = [&] {
    // Held rows become contacts, not rows above a header. A false return means the row cap was
    // hit.
    columnsKnown = true;
    columns = ColumnsWithoutHeader();
    file.source = ContactSource::NoHeader;
    for (const HeldRow& row : held)
      if (!add(row.fields, row.line, row.lastLine, false)) return false;
    held.clear();
    return true;
  };
  for (;;) {
    const RecordRead read = ReadRecord(reader, fields, line);
    if (read == RecordRead::End) break;
    // An overlong record ends the read with its line noted; the cards made so far stay.
    if (read == RecordRead::TooLong) {
      file.fault = ContactFileFault::LineTooLong;
      file.faultLine = line;
      return;
    }
    if (read == RecordRead::OpenQuote) {
      // An unclosed quote before any header settles the headerless layout first, so the unread
      // lines show with those columns. Everything after the quote goes to AddUnread, and reading
      // ends.
      if (!columnsKnown && !settleWithoutHeader()) return;
      file.openQuoteLine = line;
      AddUnread(std::string_view(text.utf8).substr(reader.position), line, file.separator, columns, file);
      break;
    }
    // Blank rows are counted, never held or taken, yet their lines still count toward the header
    // search limit.
    if (std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return IsBlank(f); })) {
      ++file.emptyRows;
      continue;
    }
    if (!columnsKnown) {
      Columns found = ColumnsOf(fields);
      // A header needs a title some table knows and no field with five digits, so a row such as
      // "Handy;0170 1234567" stays held as data.
      if (Known(found) && !HoldsNumber(fields)) {
        // A recognised header without a name or number column stops the read with a fault on its
        // line; when both are missing, the fault names the name column. A header whose known
        // titles are all Ignored lands here too.
        if (!HasNumber(found) || !HasName(found)) {
          file.fault = HasName(found) ? ContactFileFault::NoNumberColumn : ContactFileFault::NoNameColumn;
          file.faultLine = line;
          return;
        }
        // The header row itself becomes no card.
        columnsKnown = true;
        columns = found;
        file.source = columns.source;
        // Titles and dates above the header are listed, never taken.
        for (const HeldRow& row : held)
          if (!add(row.fields, row.line, row.lastLine, true)) return;
        held.clear();
        continue;
      }
      // Rows before the header wait here, with reader.line - 1 taken as the record's last line.
      held.push_back({fields, line, reader.line - 1});
      if (line - (separatorLine ? 1 : 0) >= kHeaderSearchRows && !settleWithoutHeader()) return;
      continue;
    }
    // After the header, each row that is not blank is a contact read with the header's columns.
    if (!add(fields, line, reader.line - 1, false)) return;
  }
  // A text that ended within the search rows without a header is read headerless too; a cap hit
  // there has already set the fault.
  if (!columnsKnown) settleWithoutHeader();
}
