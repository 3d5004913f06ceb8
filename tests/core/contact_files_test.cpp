// The readers of contact files, each with a small file written as the
// program that makes it writes it, read through the one rule: which contact
// comes, with which name and which number.
#include <doctest/doctest.h>

#include <map>
#include <string>
#include <vector>
#include "files/contact_file.h"
#include "files/contact_rule.h"
#include "text/text.h"

namespace {
struct Expected {
  int64_t line;
  std::string name, number;  // Windows-1252
  bool transliterated = false;
};

void CheckContacts(const ContactFile& file, const std::vector<Expected>& expected) {
  // The reader must report no fault before any card is checked. Compared sizes let the loop below
  // index `file.cards` directly.
  REQUIRE(static_cast<int>(file.fault) == static_cast<int>(ContactFileFault::None));
  REQUIRE(file.cards.size() == expected.size());
  // Cards must come in file order. Each card goes through `ContactOf`, the same rule the program
  // uses. Field by field it must give the line where the contact starts, its name and its one
  // chosen number in Windows-1252, and the transliterated flag.
  for (size_t i = 0; i < expected.size(); ++i) {
    CAPTURE(i);
    const Contact contact = ContactOf(file.cards[i]);
    CHECK(contact.line == expected[i].line);
    CHECK(contact.name == expected[i].name);
    CHECK(contact.number == expected[i].number);
    CHECK(contact.transliterated == expected[i].transliterated);
    // Every contact in these files must survive the rule. Only the rule test further down expects
    // `lost`.
    CHECK_FALSE(contact.lost);
  }
}

// Outlook's German export ("Kommagetrennte Werte"): every field in quotes,
// Windows-1252, CR LF, the header row in full.
const std::string kOutlookHeader =
    "Anrede|Vorname|Weitere Vornamen|Nachname|Suffix|Firma|Abteilung|Position|"
    "Stra\xDF" "e gesch\xE4" "ftlich|Stra\xDF" "e gesch\xE4" "ftlich 2|"
    "Stra\xDF" "e gesch\xE4" "ftlich 3|Ort gesch\xE4" "ftlich|Region gesch\xE4" "ftlich|"
    "Postleitzahl gesch\xE4" "ftlich|Land/Region gesch\xE4" "ftlich|Stra\xDF" "e privat|"
    "Stra\xDF" "e privat 2|Stra\xDF" "e privat 3|Ort privat|Bundesland/Kanton privat|"
    "Postleitzahl privat|Land/Region privat|Weitere Stra\xDF" "e|Weitere Stra\xDF" "e 2|"
    "Weitere Stra\xDF" "e 3|Weiterer Ort|Weiteres/r Bundesland/Kanton|Weitere Postleitzahl|"
    "Weiteres/e Land/Region|Telefon Assistent|Fax gesch\xE4" "ftlich|Telefon gesch\xE4" "ftlich|"
    "Telefon gesch\xE4" "ftlich 2|R\xFC" "ckmeldung|Autotelefon|Telefon Firma|Fax privat|"
    "Telefon privat|Telefon privat 2|ISDN|Mobiltelefon|Weiteres Fax|Weiteres Telefon|Pager|"
    "Haupttelefon|Mobiltelefon 2|Telefon f\xFC" "r H\xF6" "rbehinderte|Telex|"
    "Abrechnungsinformationen|Benutzer 1|Benutzer 2|Benutzer 3|Benutzer 4|Beruf|B\xFC" "ro|"
    "E-Mail-Adresse|E-Mail-Typ|E-Mail: Angezeigter Name|E-Mail 2: Adresse|E-Mail 2: Typ|"
    "E-Mail 2: Angezeigter Name|E-Mail 3: Adresse|E-Mail 3: Typ|E-Mail 3: Angezeigter Name|"
    "Geburtstag|Geschlecht|Hobby|Initialen|Internet-Frei/Gebucht|Jahrestag|Kategorien|Kinder|Konto|"
    "Name des/der Vorgesetzten|Notizen|Organisations-Nr.|Ort|Partner|Postfach gesch\xE4" "ftlich|"
    "Postfach privat|Priorit\xE4" "t|Privat|Regierungs-Nr.|Reisekilometer|Sprache|Stichw\xF6" "rter|"
    "Vertraulichkeit|Verzeichnisserver|Webseite|Weiteres Postfach|";

// The English export ("Comma Separated Values"), as Outlook writes it.
const std::string kOutlookEnglishHeader =
    "Title|First Name|Middle Name|Last Name|Suffix|Company|Department|Job Title|Business Street|"
    "Business Street 2|Business Street 3|Business City|Business State|Business Postal Code|"
    "Business Country/Region|Home Street|Home Street 2|Home Street 3|Home City|Home State|Home Postal Code|"
    "Home Country/Region|Other Street|Other Street 2|Other Street 3|Other City|Other State|"
    "Other Postal Code|Other Country/Region|Assistant's Phone|Business Fax|Business Phone|Business Phone 2|"
    "Callback|Car Phone|Company Main Phone|Home Fax|Home Phone|Home Phone 2|ISDN|Mobile Phone|Other Fax|"
    "Other Phone|Pager|Primary Phone|Radio Phone|TTY/TDD Phone|Telex|Account|Anniversary|Assistant's Name|"
    "Billing Information|Birthday|Business Address PO Box|Categories|Children|Directory Server|"
    "E-mail Address|E-mail Type|E-mail Display Name|E-mail 2 Address|E-mail 2 Type|E-mail 2 Display Name|"
    "E-mail 3 Address|E-mail 3 Type|E-mail 3 Display Name|Gender|Government ID Number|Hobby|"
    "Home Address PO Box|Initials|Internet Free Busy|Keywords|Language|Location|Manager's Name|Mileage|"
    "Notes|Office Location|Organizational ID Number|Other Address PO Box|Priority|Private|Profession|"
    "Referred By|Sensitivity|Spouse|User 1|User 2|User 3|User 4|Web Page|";

using OutlookContact = std::map<std::string, std::string>;

// Every field in quotes, the header row in full, the flag columns filled
// in every row as Outlook fills them.
std::string OutlookFile(const std::string& header, const OutlookContact& always,
                        const std::vector<OutlookContact>& contacts) {
  // Splits the bar-separated header into column titles. A title is only taken when a bar follows
  // it, which is why both header constants end in '|'. For example, "A|B|" gives A and B.
  std::vector<std::string> titles;
  for (size_t start = 0, bar; (bar = header.find('|', start)) != std::string::npos; start = bar + 1)
    titles.push_back(header.substr(start, bar - start));
  // Builds one CSV row from a title-to-value function. Every value is wrapped in double quotes,
  // joined by commas and ended with CR LF. For example, titles A and B with values x and "" give
  // "\"x\",\"\"\r\n".
  const auto line = [&titles](const auto& valueOf) {
    std::string text;
    for (size_t i = 0; i < titles.size(); ++i) text += (i ? ",\"" : "\"") + valueOf(titles[i]) + "\"";
    return text + "\r\n";
  };
  // The first row is the header itself: each title written as its own value.
  std::string file = line([](const std::string& title) { return title; });
  for (const auto& contact : contacts)
    file += line([&](const std::string& title) {
      if (const auto v = contact.find(title); v != contact.end()) return v->second;
      if (const auto v = always.find(title); v != always.end()) return v->second;
      return std::string();
    });
  return file;
}

// German defaults for the date, gender, priority, private and sensitivity columns. They fill every
// row so the reader has to see past filled flag columns that carry no contact data.
std::string OutlookFile(const std::vector<OutlookContact>& contacts) {
  return OutlookFile(kOutlookHeader,
                     {{"Geburtstag", "0.0.00"}, {"Jahrestag", "0.0.00"}, {"Geschlecht", "Nicht angegeben"},
                      {"Priorit\xE4t", "Normal"}, {"Privat", "Aus"}, {"Vertraulichkeit", "Normal"}},
                     contacts);
}

// The same flag columns with their English titles and values, for the English header.
std::string OutlookEnglishFile(const std::vector<OutlookContact>& contacts) {
  return OutlookFile(kOutlookEnglishHeader,
                     {{"Birthday", "0/0/00"}, {"Anniversary", "0/0/00"}, {"Gender", "Unspecified"},
                      {"Priority", "Normal"}, {"Private", "False"}, {"Sensitivity", "Normal"}},
                     contacts);
}

// Excel's "Unicode-Text": UTF-16 little endian with its byte order mark.
std::string Utf16LittleEndian(const std::u16string& text) {
  // The output starts with the FF FE byte order mark. Each UTF-16 code unit is then written low
  // byte first, so 'K' (0x004B) becomes 4B 00. A character outside the BMP arrives here as two
  // surrogate units and is written as two pairs.
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    // `c >> 8` keeps the high byte of the 16-bit unit; the cast to char keeps only its low 8 bits.
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}
}  // namespace

TEST_CASE("contact files: each source as its program writes it, through the one rule") {
  // One file per source. The reader gets only the bytes, and from them alone must find the layout,
  // source program and encoding before the contacts are compared.
  struct Case {
    const char* what;
    std::string bytes;
    // Table, VCard or RouterPhoneBook, as the reader must detect it.
    ContactFormat format;
    // `NoHeader` is the expected source for the vCard and XML files, which have no column header
    // to recognize.
    ContactSource source;
    // `Utf16` is expected only for the file built by `Utf16LittleEndian`.
    ContactEncoding encoding;
    std::vector<Expected> contacts;
  } cases[] = {
      {"Outlook, German: flag columns, Telefon Firma, Haupttelefon, a note over two lines",
       OutlookFile({
           {{"Vorname", "Hans"}, {"Nachname", "M\xFCller"}, {"Firma", "Acme GmbH"}, {"Telefon Firma", "0711 2000"},
            {"Mobiltelefon", "0170 1234567"}, {"Notizen", "Bitte nur\r\nvormittags anrufen"}},
           {{"Vorname", "Eva"}, {"Nachname", "Schmidt"}, {"Haupttelefon", "0711 3000"}},
           {{"Vorname", "Karl"}, {"Nachname", "Klein"}, {"Fax gesch\xE4" "ftlich", "0711 9"}, {"Autotelefon", "0171 555"}},
           {{"Firma", "B\xE4" "ckerei Gro\xDF"}, {"Weiteres Telefon", "07031 44"}, {"Telefon privat", "07031 45"}},
           {{"Vorname", "Nur"}, {"Nachname", "Fax"}, {"Fax privat", "0711 8"}, {"Pager", "0711 7"}},
       }),
       ContactFormat::Table, ContactSource::OutlookGerman, ContactEncoding::Windows1252,
       {{2, "M\xFCller, Hans", "0711 2000"},
        {4, "Schmidt, Eva", "0711 3000"},
        {5, "Klein, Karl", "0171 555"},
        {6, "B\xE4" "ckerei Gro\xDF", "07031 45"},
        {7, "Fax, Nur", ""}}},
      {"Outlook, English: the Private flag, Company Main Phone, Car Phone, a company alone",
       OutlookEnglishFile({
           {{"First Name", "John"}, {"Last Name", "Doe"}, {"Company", "Acme Ltd"},
            {"Business Phone", "+44 20 7946 0000"}, {"Mobile Phone", "+44 7700 900000"}},
           {{"First Name", "Jane"}, {"Last Name", "Roe"}, {"Company Main Phone", "+44 20 7946 0001"}},
           {{"First Name", "Al"}, {"Last Name", "Smith"}, {"Car Phone", "+44 7700 900001"}},
           {{"Company", "Widget GmbH"}, {"Other Phone", "0711 77"}, {"Home Phone", "0711 78"}},
           {{"First Name", "Only"}, {"Last Name", "Fax"}, {"Business Fax", "0711 8"}, {"Pager", "0711 7"}},
       }),
       ContactFormat::Table, ContactSource::OutlookEnglish, ContactEncoding::Windows1252,
       {{2, "Doe, John", "+44 20 7946 0000"},
        {3, "Roe, Jane", "+44 20 7946 0001"},
        {4, "Smith, Al", "+44 7700 900001"},
        {5, "Widget GmbH", "0711 78"},
        {6, "Fax, Only", ""}}},
      {"Google Contacts: labels, a work fax, numbers joined by ' ::: ', a company, letters beyond 1252",
       "First Name,Middle Name,Last Name,Phonetic First Name,Phonetic Middle Name,Phonetic Last Name,"
       "Name Prefix,Name Suffix,Nickname,File As,Organization Name,Organization Title,Organization Department,"
       "Birthday,Notes,Photo,Labels,E-mail 1 - Label,E-mail 1 - Value,Phone 1 - Label,Phone 1 - Value,"
       "Phone 2 - Label,Phone 2 - Value,Phone 3 - Label,Phone 3 - Value\r\n"
       "Ay\xC5\x9F" "e,,Y\xC4\xB1lmaz,,,,,,,,,,,,,,* myContacts,* Work,a@y.de,Work Fax,+49 711 999,"
       "Mobile,+49 170 111 ::: +49 170 222,Home,+49 711 333\r\n"
       ",,,,,,,,,,Sch\xC3\xA4" "fer & Co,,,,,,* myContacts,,,Main,0711 5,,,,\r\n"
       "J\xC3\xB6rg,,Sch\xC3\xA4uble,,,,,,,,,,,,,,* myContacts,,,Pager,0711 6,,,,\r\n",
       ContactFormat::Table, ContactSource::Google, ContactEncoding::Utf8,
       {{2, "Yilmaz, Ayse", "+49 170 111", true}, {3, "Sch\xE4" "fer & Co", "0711 5"},
        {4, "Sch\xE4uble, J\xF6rg", ""}}},
      {"Google Contacts, the older form: Phone 1 - Type, a full name beside given and family name",
       "Name,Given Name,Additional Name,Family Name,Yomi Name,Given Name Yomi,Additional Name Yomi,"
       "Family Name Yomi,Name Prefix,Name Suffix,Initials,Nickname,Short Name,Maiden Name,Birthday,Gender,"
       "Location,Billing Information,Directory Server,Mileage,Occupation,Hobby,Sensitivity,Priority,Subject,"
       "Notes,Language,Photo,Group Membership,E-mail 1 - Type,E-mail 1 - Value,Phone 1 - Type,Phone 1 - Value,"
       "Phone 2 - Type,Phone 2 - Value,Organization 1 - Type,Organization 1 - Name,Organization 1 - Yomi Name,"
       "Organization 1 - Title\r\n"
       "J\xC3\xB6rg Sch\xC3\xA4uble,J\xC3\xB6rg,,Sch\xC3\xA4uble,,,,,,,,,,,,,,,,,,,,,,,,,* myContacts,* Home,"
       "j@x.de,Home,07031 1,Mobile,0170 2 ::: 0170 3,,,,\r\n"
       "Stadtwerke,,,,,,,,,,,,,,,,,,,,,,,,,,,,* myContacts,,,Work Fax,0711 90,Work,0711 91,,Stadtwerke,,\r\n",
       ContactFormat::Table, ContactSource::Google, ContactEncoding::Utf8,
       {{2, "Sch\xE4uble, J\xF6rg", "0170 2"}, {3, "Stadtwerke", "0711 91"}}},
      {"Thunderbird, German: last and first name before the display name",
       "Vorname,Nachname,Anzeigename,Spitzname,Prim\xC3\xA4re E-Mail-Adresse,Sekund\xC3\xA4re E-Mail-Adresse,"
       "Messenger-Name,Tel. dienstlich,Tel. privat,Fax-Nummer,Pager-Nummer,Mobil-Tel.-Nr.,Privat: Adresse,"
       "Privat: Adresse 2,Privat: Ort,Privat: Bundesland,Privat: PLZ,Privat: Land,Dienstlich: Adresse,"
       "Dienstlich: Adresse 2,Dienstlich: Ort,Dienstlich: Bundesland,Dienstlich: PLZ,Dienstlich: Land,"
       "Arbeitstitel,Abteilung,Organisation,Webseite 1,Webseite 2,Geburtsjahr,Geburtsmonat,Geburtstag,"
       "Benutzerdef. 1,Benutzerdef. 2,Benutzerdef. 3,Benutzerdef. 4,Notizen,\r\n"
       "J\xC3\xB6rg,Sch\xC3\xA4uble,J\xC3\xB6rg Sch\xC3\xA4uble,,j@x.de,,,,07031 3,0711 9,,0171 4,,,,,,,,,,,,,,,,,,,,,,,,,,\r\n"
       ",,Empfang,,,,,0711 12,,,,,,,,,,,,,,,,,,,Acme,,,,,,,,,,,\r\n",
       ContactFormat::Table, ContactSource::ThunderbirdGerman, ContactEncoding::Utf8,
       {{2, "Sch\xE4uble, J\xF6rg", "0171 4"}, {3, "Empfang", "0711 12"}}},
      {"Thunderbird, English",
       "First Name,Last Name,Display Name,Nickname,Primary Email,Secondary Email,Screen Name,Work Phone,"
       "Home Phone,Fax Number,Pager Number,Mobile Number,Home Address,Home Address 2,Home City,Home State,"
       "Home ZipCode,Home Country,Work Address,Work Address 2,Work City,Work State,Work ZipCode,Work Country,"
       "Job Title,Department,Organization,Web Page 1,Web Page 2,Birth Year,Birth Month,Birth Day,Custom 1,"
       "Custom 2,Custom 3,Custom 4,Notes,\r\n"
       "John,Doe,John Doe,,j@doe.com,,,+1 555 0100,+1 555 0101,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\r\n",
       ContactFormat::Table, ContactSource::ThunderbirdEnglish, ContactEncoding::Windows1252,
       {{2, "Doe, John", "+1 555 0100"}}},
      {"an Excel list, CSV (Trennzeichen-getrennt): Name beside Vorname is the last name",
       "Name;Vorname;Telefon;Handy;Fax\r\nM\xFCller;Hans;0711 1;0170 1;0711 19\r\nSchmidt;;;0170 2;\r\n"
       "Wei\xDF;Anna;;;0711 39\r\n",
       ContactFormat::Table, ContactSource::List, ContactEncoding::Windows1252,
       {{2, "M\xFCller, Hans", "0711 1"}, {3, "Schmidt", "0170 2"}, {4, "Wei\xDF, Anna", ""}}},
      {"Excel, Unicode-Text: UTF-16 with byte order mark, tabs",
       Utf16LittleEndian(u"Name\tVorname\tTelefon\r\nK\u00FChn\t\u00D6zlem\t0711 7\r\n"
                         u"Y\u0131ld\u0131z\tAy\u015Fe\t0711 8\r\n\"Meier\t& Co\"\t\t0711 9\r\n"),
       ContactFormat::Table, ContactSource::List, ContactEncoding::Utf16,
       {{2, "K\xFChn, \xD6zlem", "0711 7"}, {3, "Yildiz, Ayse", "0711 8", true}, {4, "Meier & Co", "0711 9"}}},
      {"Excel, Text (Tabstopp-getrennt): Windows-1252, tabs",
       "Vorname\tNachname\tFirma\tTelefon\r\nJ\xFCrgen\tB\xE4" "cker\t\t0711 55\r\n\t\tStadtk\xE4mmerei\t0711 56\r\n",
       ContactFormat::Table, ContactSource::List, ContactEncoding::Windows1252,
       {{2, "B\xE4" "cker, J\xFCrgen", "0711 55"}, {3, "Stadtk\xE4mmerei", "0711 56"}}},
      {"vCard 2.1 from a phone: quoted-printable UTF-8 with soft line breaks",
       "BEGIN:VCARD\r\nVERSION:2.1\r\n"
       "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=53=63=68=C3=A4=66=65=72=2D=4C=C3=BC=64=65=6E=73=63=68=65=69=64=74;=\r\n"
       "=4B=6C=61=75=73;;;\r\n"
       "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=4B=6C=61=75=73=20=53=63=68=C3=A4=66=65=72=2D=4C=C3=BC=64=65=6E=\r\n"
       "=73=63=68=65=69=64=74\r\n"
       "TEL;HOME:07031 1\r\nTEL;CELL:0170 2\r\nTEL;WORK;FAX:0711 9\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Klein;Eva;;;\r\nFN:Eva Klein\r\nTEL;WORK;VOICE:0711 3\r\n"
       "TEL;PREF;HOME:0711 4\r\nEND:VCARD\r\n",
       ContactFormat::VCard, ContactSource::NoHeader, ContactEncoding::Windows1252,
       {{1, "Sch\xE4" "fer-L\xFC" "denscheidt, Klaus", "0170 2"}, {11, "Klein, Eva", "0711 3"}}},
      {"vCard 3.0 from an address book: groups with labels, folded lines, TYPE= twice",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Apple Inc.//macOS 13.5//EN\r\n"
       "N:Sch\xC3\xA4uble;J\xC3\xB6rg;;;\r\nFN:J\xC3\xB6rg Sch\xC3\xA4uble\r\nORG:Acme GmbH;Vertrieb\r\n"
       "item1.TEL;type=pref:+49 711 123\r\nitem1.X-ABLabel:_$!<Mobile>!$_\r\n"
       "TEL;type=WORK;type=VOICE:+49 711 5\r\n 55 0\r\n"
       "NOTE:Eine lange Notiz\\, die gefaltet\r\n  wird\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nFN:Stadtwerke\r\nORG:Stadtwerke;\r\nX-ABShowAs:COMPANY\r\n"
       "item1.TEL:0711 3\r\nitem1.X-ABLabel:_$!<HomeFAX>!$_\r\nTEL;TYPE=MAIN:0711 4\r\nEND:VCARD\r\n",
       ContactFormat::VCard, ContactSource::NoHeader, ContactEncoding::Utf8,
       {{1, "Sch\xE4uble, J\xF6rg", "+49 711 555 0"}, {14, "Stadtwerke", "0711 4"}}},
      {"vCard 4.0: tel: URIs, TYPE in quotes and as a list",
       "BEGIN:VCARD\nVERSION:4.0\nN:Kova\xC4\x8D;Ivana;;;\nFN:Ivana Kova\xC4\x8D\n"
       "TEL;VALUE=uri;TYPE=\"fax,work\":tel:+49-711-1234568\n"
       "TEL;VALUE=uri;TYPE=cell:tel:+49-170-7654321\n"
       "TEL;VALUE=uri;PREF=1;TYPE=\"voice,work\":tel:+49-711-1234567;ext=12\nEND:VCARD\n",
       ContactFormat::VCard, ContactSource::NoHeader, ContactEncoding::Utf8,
       {{1, "Kovac, Ivana", "+49-711-1234567-12", true}}},
      {"the router's phone book: one line, entities, a work fax and the main number",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?><phonebooks><phonebook owner=\"1\" name=\"Telefonbuch\">"
       "<contact><category>0</category><person><realName>M\xC3\xBCller &amp; S\xC3\xB6hne</realName></person>"
       "<telephony nid=\"3\"><number type=\"fax_work\" vanity=\"\" prio=\"0\" id=\"0\">0711 9</number>"
       "<number type=\"home\" vanity=\"\" prio=\"1\" id=\"1\">0711 2</number>"
       "<number type=\"work\" vanity=\"\" prio=\"0\" id=\"2\">0711 1</number></telephony><services />"
       "<setup /><features doorphone=\"0\" /><mod_time>1702000000</mod_time><uniqueid>1</uniqueid></contact>"
       "<contact><category>0</category><person><realName>Dr. K&#246;hler &lt;Praxis&gt;</realName></person>"
       "<telephony nid=\"2\"><number type=\"intern\" prio=\"0\" id=\"0\">**610</number>"
       "<number type=\"mobile\" prio=\"1\" id=\"1\">0171 3</number></telephony><services /><setup />"
       "<mod_time>1702000001</mod_time><uniqueid>2</uniqueid></contact></phonebook></phonebooks>\n",
       ContactFormat::RouterPhoneBook, ContactSource::NoHeader, ContactEncoding::Utf8,
       {{1, "M\xFCller & S\xF6hne", "0711 1"}, {1, "Dr. K\xF6hler <Praxis>", "0171 3"}}},
      {"Rufdepot's own export, UTF-8 with byte order mark",
       "\xEF\xBB\xBF" "Kurzwahl;Rufnummer;Name\r\n1101;110;Notruf\r\n105;0711 5;\"Gro\xC3\x9F; Klein\"\r\n",
       ContactFormat::Table, ContactSource::Rufdepot, ContactEncoding::Utf8,
       {{2, "Notruf", "110"}, {3, "Gro\xDF; Klein", "0711 5"}}},
  };
  // `CAPTURE` names the case in any failure. Detection is checked before the contacts, so a wrong
  // source shows as such rather than as wrong names.
  for (const Case& c : cases) {
    CAPTURE(c.what);
    const ContactFile file = ReadContactFileBytes(c.bytes);
    CHECK(static_cast<int>(file.format) == static_cast<int>(c.format));
    CHECK(static_cast<int>(file.source) == static_cast<int>(c.source));
    CHECK(static_cast<int>(file.encoding) == static_cast<int>(c.encoding));
    // Across the cases, the expected numbers follow one preference: a work or main number before a
    // mobile or car phone, a mobile before a home number, home before "other". A fax, pager or
    // internal number is never chosen. A contact with only those keeps its name with an empty
    // number.
    CheckContacts(file, c.contacts);
  }
}

TEST_CASE("contact files: a quote that never closes stops the reading on its line") {
  std::string bytes = "Name;Telefon\r\nA;0711 1\r\n\"B;0711 2\r\n";
  for (int i = 0; i < 56; ++i) bytes += "Kontakt " + std::to_string(i) + ";0711 " + std::to_string(100 + i) + "\r\n";
  const ContactFile file = ReadContactFileBytes(bytes);
  REQUIRE(file.fault == ContactFileFault::None);
  // The reading stops at the line where the unclosed quote begins, not where the file ends.
  CHECK(file.openQuoteLine == 3);
  // 58 cards: "A", the open-quote line and the 56 rows after it.
  REQUIRE(file.cards.size() == 58);  // every line listed, the unread ones as such
  CHECK_FALSE(file.cards[0].openQuote);
  CHECK(file.cards[1].openQuote);
  CHECK(file.cards[1].line == 3);
  CHECK(file.cards[2].notRead);
  CHECK(file.cards[2].line == 4);
  CHECK(ContactOf(file.cards[2]).name == "Kontakt 0");
  CHECK(file.cards[57].notRead);
  CHECK(file.cards[57].line == 59);
}

TEST_CASE("contact files: lines of UTF-8 and of Windows-1252 in one file, each read in its own") {
  const ContactFile file =
      ReadContactFileBytes("Name;Telefon\r\nM\xC3\xBCller;0711 1\r\nM\xFCller;0711 2\r\n\"B\xE4\r\ncker\";0711 3\r\n");
  CHECK(file.encoding == ContactEncoding::Mixed);
  // The multi-line record is listed once, by the line it starts on, so the list holds 3 and 4
  // rather than 3, 4 and 5.
  CHECK(file.windows1252Lines == std::vector<int64_t>{3, 4});
  REQUIRE(file.cards.size() == 3);
  CHECK(ContactOf(file.cards[0]).name == "M\xFCller");
  CHECK_FALSE(file.cards[0].windows1252Line);
  CHECK(ContactOf(file.cards[1]).name == "M\xFCller");
  CHECK(file.cards[1].windows1252Line);
  // The line break inside the quoted cell becomes a single space in the name.
  CHECK(ContactOf(file.cards[2]).name == "B\xE4 cker");
  CHECK(file.cards[2].windows1252Line);
}

TEST_CASE("contact rule: the nearest letter in names, never in numbers") {
  struct Case {
    std::string name, number;  // UTF-8
    std::string expectedName;
    // `transliterated` is set when a letter outside Windows-1252 was replaced by a near Latin
    // letter. `lost` is set when something could not be carried over.
    bool transliterated, lost;
  } cases[] = {
      {"Y\xC4\xB1lmaz \xC5\x9E" "ahin", "0711 1", "Yilmaz Sahin", true, false},
      {"\xC5\x81" "ukasz Wa\xC5\x82\xC4\x99sa", "0711 1", "Lukasz Walesa", true, false},
      {"Dvo\xC5\x99\xC3\xA1k \xC4\x8C" "ech", "0711 1", "Dvor\xE1k Cech", true, false},
      {"Erd\xC5\x91s \xC5\xB0r", "0711 1", "Erd\xF6s \xDCr", true, false},
      {"Mu\xCC\x88ller", "0711 1", "M\xFCller", false, false},  // u and a combining diaeresis: composed
      {"\xC5\xA0koda \xC5\xBD" "ak", "0711 1", "\x8A" "koda \x8E" "ak", false, false},  // in Windows-1252
      {"\xE7\x8E\x8B", "0711 1", "?", false, true},  // no Latin letter near
      {"Kaya", "0711 \xC4\xB1", "Kaya", false, true},  // a number is never guessed
  };
  // Each case builds a card by hand with only a full name and one phone of kind Other, so only the
  // conversion itself is tested. A combining diaeresis is composed without counting as
  // transliteration. Letters that Windows-1252 has keep their own byte. A name with no near Latin
  // letter becomes "?" and is lost. A letter inside a number is not replaced, so that contact is
  // lost while its name stays.
  for (const Case& c : cases) {
    CAPTURE(c.expectedName);
    ContactCard card;
    card.fullName = c.name;
    card.phones = {{PhoneKind::Other, c.number}};
    const Contact contact = ContactOf(card);
    CHECK(contact.name == c.expectedName);
    CHECK(contact.transliterated == c.transliterated);
    CHECK(contact.lost == c.lost);
  }
}

namespace {
// A row of a file as the rule reads it, with what the reader marked on it.
struct Read {
  int64_t line;
  std::string name, number;  // Windows-1252
  // `AboveHeader` marks a row found before the header row, such as a title line. `Cut` marks a
  // vCard that ends without END:VCARD.
  enum Mark { Plain, AboveHeader, Cut } mark = Plain;
};

// Works like `CheckContacts`, but also checks the marks the reader set on each card instead of the
// transliterated flag.
void CheckRead(const std::string& bytes, const std::vector<Read>& expected) {
  const ContactFile file = ReadContactFileBytes(bytes);
  REQUIRE(static_cast<int>(file.fault) == static_cast<int>(ContactFileFault::None));
  REQUIRE(file.cards.size() == expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    CAPTURE(i);
    const ContactCard& card = file.cards[i];
    const Contact contact = ContactOf(card);
    CHECK(contact.line == expected[i].line);
    CHECK(contact.name == expected[i].name);
    CHECK(contact.number == expected[i].number);
    CHECK_FALSE(contact.lost);
    // A card that should be plain must carry neither mark, so a wrong mark fails even when name
    // and number match.
    CHECK(card.aboveHeader == (expected[i].mark == Read::AboveHeader));
    CHECK(card.cut == (expected[i].mark == Read::Cut));
  }
}
}  // namespace

TEST_CASE("contact files as the programs really write them: notations, folds, nesting, titles") {
  struct Case {
    const char* what;
    std::string bytes;
    // The Outlook numbers show the clean-up expected. Parentheses and a "(0)" after +49 are
    // dropped, and a no-break space becomes a plain space. "App. 23" becomes "-23" on the number.
    // A number with letters in it is passed over for the next one, here the mobile.
    std::vector<Read> contacts;
  } cases[] = {
      {"Outlook: its own notation, users' notations, a no-break space, an extension, a number not dialled",
       OutlookFile({
           {{"Vorname", "Hans"}, {"Nachname", "M\xFCller"}, {"Telefon gesch\xE4" "ftlich", "+49 (711) 1234567"}},
           {{"Vorname", "Eva"}, {"Nachname", "Schmidt"}, {"Telefon gesch\xE4" "ftlich", "+49 (0)711 123-45"}},
           {{"Vorname", "Karl"}, {"Nachname", "Klein"}, {"Telefon privat", "(0711) 12 34 5"}},
           {{"Vorname", "Anna"}, {"Nachname", "Wei\xDF"}, {"Mobiltelefon", "0170\xA0" "1234567"}},
           {{"Vorname", "J\xF6rg"}, {"Nachname", "Berg"}, {"Telefon gesch\xE4" "ftlich", "0711 ZENTRALE"},
            {"Mobiltelefon", "0171 2"}},
           {{"Firma", "Acme"}, {"Telefon gesch\xE4" "ftlich", "0711 4567 App. 23"}, {"ISDN", "0711 4568"}},
       }),
       {{2, "M\xFCller, Hans", "+49 711 1234567"}, {3, "Schmidt, Eva", "+49 711 123-45"},
        {4, "Klein, Karl", "0711 12 34 5"}, {5, "Wei\xDF, Anna", "0170 1234567"},
        {6, "Berg, J\xF6rg", "0171 2"}, {7, "Acme", "0711 4567-23"}}},
      {"vCard: 75-octet folding through a UTF-8 letter, quoted-printable before END, AGENT, a cut card",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:M\xC3\r\n \xBC" "ller;Hans;;;\r\nFN:Hans M\xC3\xBC\r\n ller\r\n"
       "TEL;TYPE=MODEM:0711 9\r\nTEL;TYPE=main:+49 (711) 55\r\n 5-0\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Klein;Eva\r\nTEL;CELL:0170 1\r\n"
       "NOTE;ENCODING=QUOTED-PRINTABLE:Bitte r=C3=BCckrufen=\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Chef;Carl\r\nAGENT:\r\nBEGIN:VCARD\r\nVERSION:2.1\r\nN:Friday;Fred\r\n"
       "TEL;WORK;VOICE:+1-213-555-1234\r\nEND:VCARD\r\nTEL;HOME:07031 2\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Rene\xCC\x81 Roth\r\nTEL;VALUE=uri;TYPE=work:tel:+49-711-4567;ext=23\r\n"
       "END:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Abgeschnitten;Anna;;;\r\nTEL:0711 3\r\n",
       {{1, "M\xFCller, Hans", "+49 711 555-0"}, {11, "Klein, Eva", "0170 1"}, {17, "Chef, Carl", "07031 2"},
        {28, "Ren\xE9 Roth", "+49-711-4567-23"}, {33, "Abgeschnitten, Anna", "0711 3", Read::Cut}}},
      {"the router's XML: CDATA, entities, comments, the answering machine",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<phonebooks>\n<phonebook name=\"Telefonbuch\">\n"
       "<!-- <contact><person><realName>Alt</realName></person><telephony><number type=\"home\">0711 1"
       "</number></telephony></contact> -->\n"
       "<contact>\n<person><realName><![CDATA[M\xC3\xBCller & S\xC3\xB6hne]]></realName></person>\n"
       "<telephony><!-- <number type=\"work\">0711 2</number> -->\n"
       "<number type=\"intern\">**600</number><number type=\"home\">&#x30;711 3</number></telephony>\n"
       "</contact>\n<contact><person><realName>Dr. K&#246;hler &amp; Partner</realName></person>\n"
       "<telephony><number type=\"memo\">**605</number><number type=\"work\"><![CDATA[0711 4]]></number>"
       "</telephony></contact>\n</phonebook>\n</phonebooks>\n",
       {{5, "M\xFCller & S\xF6hne", "0711 3"}, {10, "Dr. K\xF6hler & Partner", "0711 4"}}},
      {"a list with a title and a date above its header, Telefon 1 and Telefon 2",
       "Telefonliste der Firma M\xFCller, Stand M\xE4rz 2024\r\n\r\nName;Telefon 1;Telefon 2\r\n"
       "Berg;;0711 2\r\nSchmidt;0711 3;0711 4\r\n",
       {{1, "Telefonliste der Firma M\xFCller, Stand M\xE4rz 2024", "", Read::AboveHeader},
        {4, "Berg", "0711 2"}, {5, "Schmidt", "0711 3"}}},
      {"Excel's sep= line, a header \"Nachname, Vorname\", Telefon (Arbeit), an Index column",
       "sep=;\r\nIndex;\"Nachname, Vorname\";Telefon (Arbeit);Handy\r\n1;\"M\xFCller, Hans\";0711 1;0170 1\r\n"
       "2;\"Klein, Eva\";;0170 2\r\n",
       {{3, "M\xFCller, Hans", "0711 1"}, {4, "Klein, Eva", "0170 2"}}},
      {"a list without a header that begins with Handy",
       "Handy;0170 1234567\r\nB\xFCro;0711 1234567\r\n", {{1, "Handy", "0170 1234567"}, {2, "B\xFCro", "0711 1234567"}}},
      {"a number cell beginning with a line break",
       "Name;Telefon\r\nA;\"\r\n0711 6\r\n0171 7\"\r\nB;0711 8\r\n", {{2, "A", "0711 6"}, {5, "B", "0711 8"}}},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    CheckRead(c.bytes, c.contacts);
  }
  // A running Index column numbers the rows; it names no speed-dial code.
  const ContactFile indexed = ReadContactFileBytes(cases[4].bytes);
  REQUIRE(indexed.cards.size() == 2);
  CHECK(indexed.cards[0].entry.empty());
  // The separator is ';', as its first line declares, even though the quoted header itself
  // contains a comma.
  CHECK(indexed.separator == ';');
  // `cases[1]` is the vCard file, read as UTF-8 even though a fold splits one of its letters
  // across two lines.
  CHECK(ReadContactFileBytes(cases[1].bytes).encoding == ContactEncoding::Utf8);
}

TEST_CASE("contact files: an address book exported with photos is judged by its contacts, not its bytes") {
  // 60 contacts with a photo of about 150 KB each, base64 folded at 75
  // octets, as an iPhone or macOS export writes them: 9 MB and more.
  std::string photo;
  // Each photo line is one leading fold space, 70 base64 characters and CR LF: 73 bytes. 2100 of
  // them make about 153,300 bytes per photo.
  for (int i = 0; i < 2100; ++i) photo += " /9j/4AAQSkZJRgABAQEASABIAAD/2wBDAAMCAgMCAgMDAwMEAwMEBQgFBQQEBQoHBwYIDA\r\n";
  std::string bytes;
  // Each card has BEGIN, VERSION, N, TEL, PHOTO, 2100 folded photo lines, LOGO and END: 2107
  // lines.
  for (int i = 0; i < 60; ++i)
    bytes += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kontakt" + std::to_string(i) + ";Anna;;;\r\n"
             "TEL;TYPE=WORK:0711 " + std::to_string(1000 + i) + "\r\nPHOTO;ENCODING=b;TYPE=JPEG:\r\n" + photo +
             "LOGO;ENCODING=b;TYPE=PNG:iVBORw0KGgo\r\nEND:VCARD\r\n";
  REQUIRE(bytes.size() > 9000000);  // 9.2 MB, as such an export of 60 contacts
  // The whole file is over the file limit, yet it must still be read, because each card stays
  // within the per-contact limit.
  REQUIRE(static_cast<int64_t>(bytes.size()) > kMaxContactFileBytes);
  const ContactFile file = ReadContactFileBytes(bytes);
  REQUIRE(file.fault == ContactFileFault::None);
  REQUIRE(file.cards.size() == 60);
  CHECK(ContactOf(file.cards[59]).name == "Kontakt59, Anna");
  CHECK(ContactOf(file.cards[59]).number == "0711 1059");

  // One contact above its limit refuses the file, naming the contact.
  std::string large = "BEGIN:VCARD\r\nN:Gross;;;;\r\nTEL:0711 1\r\nPHOTO;ENCODING=b:\r\n";
  while (static_cast<int64_t>(large.size()) <= kMaxVCardBytesPerContact) large += photo;
  const ContactFile refused = ReadContactFileBytes(bytes + large + "END:VCARD\r\n");
  CHECK(refused.fault == ContactFileFault::CardTooLarge);
  CHECK(refused.faultLine == 60 * 2107 + 1);
  // A refused file gives no cards at all, not even the 60 valid ones before the large card.
  CHECK(refused.cards.empty());
  // Any other list stays within its limit.
  CHECK(ReadContactFileBytes("Name;Telefon\r\n" + std::string(kMaxContactFileBytes, 'x')).fault ==
        ContactFileFault::TooLarge);
}
