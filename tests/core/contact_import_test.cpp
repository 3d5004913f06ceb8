// Importing contacts: a table of input files against the preview (which
// row goes into which entry, and why any row is not taken), then the
// import itself against the table, the list, the flag and undo.
#include <doctest/doctest.h>

#include <algorithm>
#include <string>
#include <vector>
#include "directory/commands/commands.h"
#include "directory/contacts/contact_import.h"
#include "directory/contacts/import_texts.h"
#include "directory/state/dialogs.h"
#include "directory/editing/editing.h"
#include "directory/editing/undo.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_dialogs_import.h"
#include "tests/fakes/fake_system.h"

namespace {
using V = ContactVerdict;
// Path passed as the file name to every preview, and the key under which the import tests put the
// file into the fake file system; the failure cases check that each message names it.
const std::string kCsv = "C:\\Daten\\Kontakte.csv";

// Ten rows. Free: 1, 3, 6, 9. Not free: filled (0, 5), pinned (2, and 7
// although empty), a name without number (4), no index of its own (8).
struct ImportFixture {
  // Program state whose first ten table slots the constructor fills; Preview reads its table, and
  // the import tests run commands against it.
  ProgramState state;
  // Every fake is global, so each fixture resets all of them before filling the table and the
  // list; a test that writes a fake file must do it after constructing its fixture, or the reset
  // clears it.
  ImportFixture() {
    ResetFakeWindow();
    ResetFakeSystem();
    ResetFakeDialogs();
    ResetFakeImportDialog();
    // Index, number, name per slot; with this layout the free slots come out as 1, 3, 6, 9, which
    // is why every expected Taken row below lands on one of them, in that order.
    const std::vector<DialEntry> entries = {
        {"100", "0711 100", "Zentrale"}, {"101", "", ""}, {"1102", "0711 102", "Notruf"},
        {"103", "", ""}, {"104", "", "Nur Name"}, {"105", "0711 105", "Empfang"},
        {"106", "", ""}, {"1107", "", ""}, {"", "", ""}, {"109", "", ""},
    };
    // The fake list gets the same three columns per row as the table, so list and table start
    // alike.
    std::vector<std::array<std::string, 3>> rows;
    for (size_t s = 0; s < entries.size(); ++s) {
      // Only slots 0 to 9 are set here; the remaining slots keep their default contents.
      state.table.slots[s] = entries[s];
      rows.push_back({entries[s].index, entries[s].number, entries[s].name});
    }
    FakeWindowRows(rows);
    // Empty edit fields mean no typed text waits to be taken over; the typing test sets them
    // afterwards on purpose.
    for (int id : {kIndexField, kNumberField, kNameField}) TheFakeWindow().fields[id] = "";
    state.speedDialFolder = "C:\\Daten\\";
    state.speedDialFileName = "Default.kw";
    // The import tests expect modified to be false again once undo has restored this table.
    state.savedTable = state.table;  // as loaded
  }
  // Passes 10, the number of slots the constructor fills, so the preview only considers those ten
  // entries; Preview is const and leaves the state as it is.
  ImportPreview Preview(const std::string& bytes) const {
    return BuildImportPreview(state.table, 10, bytes, kCsv);
  }
};

struct Expected {
  int64_t line;
  V verdict;
  // For EntryFilled and NumberPresent the slot is the entry that blocks the row, not a
  // destination, e.g. slot 0 for the number already under entry 100.
  int slot;  // -1: none
  std::string number, name;
};

// Fails at once on a failure text or a wrong row count, then compares each row field by field and
// counts Taken rows to check preview.taken.
void CheckRows(const ImportPreview& preview, const std::vector<Expected>& expected) {
  REQUIRE(preview.failure == "");
  // REQUIRE stops here so the loop below never indexes past the preview's rows.
  REQUIRE(preview.rows.size() == expected.size());
  int taken = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    // Makes a failing check report which row index it was on.
    CAPTURE(i);
    const ContactRow& row = preview.rows[i];
    CHECK(row.line == expected[i].line);
    CHECK(static_cast<int>(row.verdict) == static_cast<int>(expected[i].verdict));
    CHECK(row.slot == expected[i].slot);
    CHECK(row.number == expected[i].number);
    CHECK(row.name == expected[i].name);
    if (row.verdict == V::Taken) ++taken;
  }
  // Only Taken rows count; TickToTake rows do not, as the spreadsheet test shows with two of them
  // and a taken count of 2.
  CHECK(preview.taken == taken);
}
}  // namespace

// Each case gives raw file bytes plus the encoding, header and separator the preview must detect,
// and the rows it must produce; expected names are in Windows-1252 even where the file was UTF-8,
// a first and last name become "last, first", and a company stands in where no person name is
// given.
TEST_CASE("import preview: separators, quoting, encodings and header names") {
  struct Case {
    const char* what;
    std::string bytes;
    ContactEncoding encoding;
    bool header;
    char separator;
    std::vector<Expected> rows;
  } cases[] = {
      {"a German mail program's export, UTF-8 with byte order mark",
       "\xEF\xBB\xBF" "Anrede;Vorname;Nachname;Firma;Telefon gesch\xC3\xA4" "ftlich;Mobiltelefon;E-Mail-Adresse\r\n"
       "Herr;Hans;M\xC3\xBCller;Acme;0711 1234;0170 1;h@acme.de\r\n"
       ";;;B\xC3\xA4" "ckerei Gro\xC3\x9F;;0170 2;\r\n"
       "Frau;Eva;\xC5\x90sz;;0711 5;;\r\n"
       "Herr;Karl;Klein;;;;k@x.de\r\n"
       ";Ute;;;0711 6;;\r\n",
       ContactEncoding::Utf8, true, ';',
       {{2, V::Taken, 1, "0711 1234", "M\xFCller, Hans"},
        {3, V::Taken, 3, "0170 2", "B\xE4" "ckerei Gro\xDF"},
        {4, V::Taken, 6, "0711 5", "\xD6sz, Eva"},
        {5, V::NoNumber, -1, "", "Klein, Karl"},
        {6, V::Taken, 9, "0711 6", "Ute"}}},
      {"an English export with commas and quotes",
       "First Name,Last Name,Company,Business Phone,Mobile Phone,Home Phone\r\n"
       "John,\"Doe, Jr.\",,+1 555 0100,,\r\n"
       ",,\"Smith & Co\",,,030 99\r\n",
       ContactEncoding::Windows1252, true, ',',
       {{2, V::Taken, 1, "+1 555 0100", "Doe, Jr., John"}, {3, V::Taken, 3, "030 99", "Smith & Co"}}},
      {"Windows-1252 without a header: name, then number",
       "M\xFCller;0711 1\r\nSch\xE4" "fer;0711 2\r\n\r\n;;\r\nOhne Nummer\r\n;0711 3\r\n",
       ContactEncoding::Windows1252, false, ';',
       {{1, V::Taken, 1, "0711 1", "M\xFCller"}, {2, V::Taken, 3, "0711 2", "Sch\xE4" "fer"},
        {5, V::NoNumber, -1, "", "Ohne Nummer"}, {6, V::NoName, -1, "0711 3", ""}}},
      {"UTF-8 without byte order mark, LF line ends, blanks around fields",
       "  J\xC3\xBCrgen  ;  0711 3 \n\xE2\x82\xAC-Stelle;0711 4\n", ContactEncoding::Utf8, false, ';',
       {{1, V::Taken, 1, "0711 3", "J\xFCrgen"}, {2, V::Taken, 3, "0711 4", "\x80-Stelle"}}},
      {"Windows-1252 bytes that are no character", "Gut;0711 1\r\nA\x81" "B;0711 2\r\n", ContactEncoding::Windows1252,
       false, ';', {{1, V::Taken, 1, "0711 1", "Gut"}, {2, V::NotWindows1252, -1, "0711 2", "A?B"}}},
      {"separator, quotes and line breaks inside quoted fields",
       "Name;Telefon;Notiz\r\n"
       "\"Firma; Zweig\";0711 4;x\r\n"
       "\"Meier\r\nGmbH\";0711 5;\"zwei\r\nZeilen\"\r\n"  // lines 3 to 5
       "\"Sagt \"\"Hallo\"\"\";0711 6;\r\n"
       "Steuer\x01zeichen;0711 7;\r\n",
       ContactEncoding::Windows1252, true, ';',
       {{2, V::Separator, -1, "0711 4", "Firma; Zweig"},
        {3, V::Taken, 1, "0711 5", "Meier GmbH"},
        {6, V::Taken, 3, "0711 6", "Sagt \"Hallo\""},
        {7, V::ControlCharacter, -1, "0711 7", "Steuer\x01zeichen"}}},
      {"the number check: characters, and at most 20 digits here",
       "Name;Telefon\r\nKlammer;+49 (711) 1\r\nLang;012345678901234567890\r\nGenau;01234567890123456789\r\nStern;*31#\r\n",
       ContactEncoding::Windows1252, true, ';',
       {{2, V::NotDialable, 1, "+49 (711) 1", "Klammer"},
        {3, V::NotDialable, 1, "012345678901234567890", "Lang"},
        {4, V::Taken, 1, "01234567890123456789", "Genau"},
        {5, V::Taken, 3, "*31#", "Stern"}}},
      {"a Kurzwahl column: named entries first, also pinned ones when empty; the others in order",
       "Kurzwahl;Rufnummer;Name\r\n"
       ";0711 11;Automatisch\r\n"
       "106;0711 12;Sechs\r\n"
       "100;0711 13;Belegt\r\n"
       "1102;0711 14;Fest\r\n"
       "1107;110;Notruf\r\n"
       "104;0711 16;Nur Name\r\n"
       "999;0711 17;Gibt es nicht\r\n"
       "1a;0711 18;Kein Index\r\n"
       "108;0711 21;Eintrag ohne Index\r\n"
       "101;0711 19;Eins\r\n"
       "101;0711 20;Eins noch mal\r\n"
       "109;0711 19;Eins unter 109\r\n",
       ContactEncoding::Windows1252, true, ';',
       {{2, V::Taken, 3, "0711 11", "Automatisch"},
        {3, V::Taken, 6, "0711 12", "Sechs"},
        {4, V::EntryFilled, 0, "0711 13", "Belegt"},
        {5, V::EntryFilled, 2, "0711 14", "Fest"},
        {6, V::Taken, 7, "110", "Notruf"},
        {7, V::EntryFilled, 4, "0711 16", "Nur Name"},
        {8, V::NoSuchEntry, -1, "0711 17", "Gibt es nicht"},
        {9, V::NoSuchEntry, -1, "0711 18", "Kein Index"},
        {10, V::NoSuchEntry, -1, "0711 21", "Eintrag ohne Index"},
        {11, V::Taken, 1, "0711 19", "Eins"},
        {12, V::EntryFilled, 1, "0711 20", "Eins noch mal"},
        {13, V::Taken, 9, "0711 19", "Eins unter 109"}}},
      {"a Kurzwahl column brings an entry with a number alone or a name alone back to its code",
       "Kurzwahl;Rufnummer;Name\r\n103;0711 31;\r\n106;;Nur ein Name\r\n;0711 32;\r\n;;Ohne Code\r\n",
       ContactEncoding::Windows1252, true, ';',
       {{2, V::Taken, 3, "0711 31", ""},
        {3, V::Taken, 6, "", "Nur ein Name"},
        {4, V::NoName, -1, "0711 32", ""},
        {5, V::NoNumber, -1, "", "Ohne Code"}}},
      {"numbers the directory or the file has already; no free entry left",
       "Name;Telefon\r\nSchon da;0711-100\r\nA;0711 1\r\nB;0711 2\r\nA doppelt;07111\r\nC;0711 3\r\nD;0711 4\r\nE;0711 5\r\n",
       ContactEncoding::Windows1252, true, ';',
       {{2, V::NumberPresent, 0, "0711-100", "Schon da"},
        {3, V::Taken, 1, "0711 1", "A"},
        {4, V::Taken, 3, "0711 2", "B"},
        {5, V::NumberTwice, -1, "07111", "A doppelt"},
        {6, V::Taken, 6, "0711 3", "C"},
        {7, V::Taken, 9, "0711 4", "D"},
        {8, V::NoFreeEntry, -1, "0711 5", "E"}}},
  };
  // One fixture serves all cases, because building a preview does not change the table, so every
  // case finds the same free slots 1, 3, 6, 9.
  ImportFixture f;
  for (const Case& c : cases) {
    CAPTURE(c.what);
    const ImportPreview preview = f.Preview(c.bytes);
    CHECK(preview.encoding == c.encoding);
    // A preview has a header exactly when its source is anything but NoHeader.
    CHECK((preview.source != ContactSource::NoHeader) == c.header);
    CHECK(preview.separator == c.separator);
    CheckRows(preview, c.rows);
  }
}

// Each case must fail as a whole: the failure text names the reason and the file, and there are
// neither rows nor taken contacts.
TEST_CASE("import preview: files that cannot be imported say why") {
  std::string tooManyRows;
  // Runs from 0 through kMaxContactRows, i.e. kMaxContactRows + 1 lines, one more than is read.
  for (int i = 0; i <= kMaxContactRows; ++i) tooManyRows += "Name " + std::to_string(i) + ";0711 " + std::to_string(i) + "\r\n";
  const std::string longLine = "Name;Telefon\r\nA;0711 1\r\n" + std::string(1 << 20, 'x') + "\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    // Substring the failure text must contain.
    const char* says;
  } cases[] = {
      {"header without a number column", "Name;E-Mail\r\nA;a@b.de\r\n", "keine Spalte f\xFCr die Rufnummer"},
      {"header without a name column", "Telefon;E-Mail\r\n0711;a@b.de\r\n", "keine Spalte f\xFCr den Namen"},
      {"a binary file", std::string("MZ\x90\0\x03\0\0\0", 8) + "Name;0711\r\n", "Nullbytes"},
      {"UTF-16 text with a NUL character", std::string("\xFF\xFEN\0\0\0a\0", 8), "Nullbytes"},
      {"nothing but empty rows", "\r\n;;\r\n ; \r\n", "keine Kontakte"},
      {"only a header", "Name;Telefon\r\n", "keine Kontakte"},
      {"more rows than are read", tooManyRows, "mehr als 5000 Zeilen"},
      {"a line of 1 MB", longLine, "Zeile 3 ist l\xE4nger als 64 KB"},
  };
  // One fixture is enough, since previews leave the state untouched.
  ImportFixture f;
  for (const Case& c : cases) {
    CAPTURE(c.what);
    const ImportPreview preview = f.Preview(c.bytes);
    CHECK(preview.failure.find(c.says) != std::string::npos);
    CHECK(preview.failure.find(kCsv) != std::string::npos);
    CHECK(preview.rows.empty());
    CHECK(preview.taken == 0);
  }
}

// Uses a full table of kFileSlotCount slots, where slot s carries code 100 + s, to show that how
// many digits a number may have depends on the entry it would go to.
TEST_CASE("import preview: up to 100 digits for the speed-dial numbers 296 to 299") {
  DialTable table;
  // Every slot gets a number and a name, so none is free except the two emptied below.
  for (int s = 0; s < kFileSlotCount; ++s) table.slots[s] = {std::to_string(100 + s), "x", "y"};
  table.slots[195] = {"295", "", ""};
  table.slots[196] = {"296", "", ""};
  // 30 digits: above the 20 that code 295 allows, within the 100 that code 296 allows.
  const std::string digits30(30, '5');
  const ImportPreview preview =
      BuildImportPreview(table, kFileSlotCount, "Kurzwahl;Telefon;Name\r\n295;" + digits30 + ";A\r\n;" + digits30 + ";B\r\n", kCsv);
  REQUIRE(preview.rows.size() == 2);
  CHECK(preview.rows[0].verdict == V::NotDialable);
  // The reason the user reads names the 20-digit limit of this entry.
  CHECK(VerdictText(table, preview.rows[0]).find("bis 20 Ziffern") != std::string::npos);
  CHECK(preview.rows[1].verdict == V::NotDialable);  // the next free entry is 295 as well
  // A name alone makes slot 195 filled, so the next free slot is 196, code 296.
  table.slots[195].name = "belegt";
  // With no header a line is name then number, and the contact goes to the first free slot, now
  // 196.
  CHECK(BuildImportPreview(table, kFileSlotCount, "B;" + digits30 + "\r\n", kCsv).rows[0].slot == 196);
  // Naming code 296 in the Kurzwahl column takes the 30-digit number.
  CHECK(BuildImportPreview(table, kFileSlotCount, "Kurzwahl;Telefon;Name\r\n296;" + digits30 + ";A\r\n", kCsv).taken == 1);
}

TEST_CASE("import preview: the summary and every reason a user reads") {
  ImportFixture f;
  // One taken row, one row of empty fields counted as an empty line, and one row without a number,
  // so the summary speaks of 2 contacts, 1 taken.
  const ImportPreview preview = f.Preview("\xEF\xBB\xBFName;Telefon\r\nA;0711 1\r\n;;\r\nB;\r\n");
  CHECK(PreviewSummary(preview, kCsv) ==
        kCsv + "\nUTF-8, getrennt durch \x84;\x93, mit Kopfzeile, 1 leere Zeilen.\n"
               "1 von 2 Kontakten kommen in freie Eintr\xE4ge; 1 werden nicht \xFC" "bernommen (Grund in der Liste).");
  // A single hand-built row: texts with an entry code read slot 5 from the table (code 105),
  // NumberTwice and NotRead use otherLine 7, NoSuchEntry uses wantedEntry.
  ContactRow row;
  row.slot = 5;
  row.otherLine = 7;
  row.wantedEntry = "999";
  const std::pair<V, const char*> texts[] = {
      {V::Taken, "wird \xFC" "bernommen"},
      {V::NoNumber, "keine Rufnummer"},
      {V::NoName, "kein Name"},
      {V::Separator, "Rufnummer oder Name enth\xE4lt \x84;\x93"},
      {V::NotWindows1252, "Zeichen au\xDF" "erhalb von Windows-1252 (als ? gezeigt)"},
      {V::ControlCharacter, "Steuerzeichen in Rufnummer oder Name"},
      {V::NotDialable, "Rufnummer nicht w\xE4hlbar (nur Ziffern, Leerzeichen, / - + * #, bis 20 Ziffern)"},
      {V::NoSuchEntry, "Kurzwahl \x84" "999\x93 gibt es nicht"},
      {V::EntryFilled, "Kurzwahl 105 ist schon belegt"},
      {V::NumberPresent, "Rufnummer steht schon unter Kurzwahl 105"},
      {V::NumberTwice, "gleiche Rufnummer wie Zeile 7"},
      {V::NoFreeEntry, "kein freier Eintrag mehr"},
      {V::NumberRounded, "Rufnummer in E-Schreibweise: von einem Tabellenprogramm gerundet, Ziffern fehlen"},
      {V::TickToTake, "nur mit Haken: Rufnummer vermutlich von einem Tabellenprogramm ver\xE4ndert "
                      "(0, 00 oder + am Anfang fehlt)"},
      {V::OpenQuote, "Anf\xFChrungszeichen wird nie geschlossen: ab hier nicht gelesen"},
      {V::NotRead, "nicht gelesen (offenes Anf\xFChrungszeichen in Zeile 7)"},
  };
  // Only the verdict changes between checks, so each text has to pick just the fields it needs.
  for (const auto& [verdict, text] : texts) {
    row.verdict = verdict;
    CHECK(VerdictText(f.state.table, row) == text);
  }
  // An entry without a code of its own is named by the file's code, never
  // by an empty one.
  row.verdict = V::EntryFilled;
  // Slot 8 has an empty index in the fixture, so the text falls back to wantedEntry.
  row.slot = 8;
  row.wantedEntry = "108";
  CHECK(VerdictText(f.state.table, row) == "Kurzwahl 108 ist schon belegt");
  // What was done to a row's text is said on that row.
  row.verdict = V::Taken;
  // Both flags add a note after the verdict, separated by "; ", the name note first and the
  // encoding note second.
  row.transliterated = true;
  row.windows1252Line = true;
  CHECK(VerdictText(f.state.table, row) ==
        "wird \xFC" "bernommen; Name umgeschrieben (Buchstaben au\xDF" "erhalb von Windows-1252); "
        "Zeile in Windows-1252 gelesen");
}

TEST_CASE("import preview: an unclosed quote, mixed encodings and the source are said, on the rows and above") {
  ImportFixture f;
  std::string unclosed = "Name;Telefon\r\nA;0711 1\r\n\"B;0711 2\r\n";
  // 56 more rows, so together with A and B the file has 58 contact rows.
  for (int i = 0; i < 56; ++i) unclosed += "K " + std::to_string(i) + ";0711 " + std::to_string(100 + i) + "\r\n";
  const ImportPreview open = f.Preview(unclosed);
  // Everything after the open quote still shows up as a row, 1 + 1 + 56 = 58.
  REQUIRE(open.rows.size() == 58);
  // Only A, before the quote, is taken.
  CHECK(open.taken == 1);
  CHECK(open.rows[1].verdict == V::OpenQuote);
  CHECK(open.rows[2].verdict == V::NotRead);
  CHECK(open.rows[57].verdict == V::NotRead);
  // A NotRead row names the line where the quote opened, not its own line.
  CHECK(VerdictText(f.state.table, open.rows[57]) == "nicht gelesen (offenes Anf\xFChrungszeichen in Zeile 3)");
  // No UTF-8 is seen, so the summary says Windows-1252; it adds the unread part, and 57 = 1
  // OpenQuote + 56 NotRead rows are not taken.
  CHECK(PreviewSummary(open, kCsv) ==
        kCsv + "\nWindows-1252, getrennt durch \x84;\x93, mit Kopfzeile.\n"
               "Ab Zeile 3 nicht gelesen: Ein Anf\xFChrungszeichen wird dort ge\xF6" "ffnet und nie geschlossen.\n"
               "1 von 58 Kontakten kommen in freie Eintr\xE4ge; 57 werden nicht \xFC" "bernommen (Grund in der Liste).");

  const ImportPreview mixed = f.Preview("Name;Telefon\r\nM\xC3\xBCller;0711 1\r\nSch\xE4" "fer;0711 2\r\n");
  REQUIRE(mixed.rows.size() == 2);
  // The name keeps its byte as it stands and the row is still taken.
  CHECK(mixed.rows[1].name == "Sch\xE4" "fer");
  CHECK(mixed.rows[1].verdict == V::Taken);
  CHECK(VerdictText(f.state.table, mixed.rows[1]) == "wird \xFC" "bernommen; Zeile in Windows-1252 gelesen");
  CHECK(PreviewSummary(mixed, kCsv).find("gemischt UTF-8 und Windows-1252 (Zeile 3 in Windows-1252 gelesen), "
                                         "getrennt durch \x84;\x93, mit Kopfzeile.") != std::string::npos);

  // File bytes and a piece the summary must contain: the preview also recognizes vCards, a router
  // phone book in XML, UTF-16 text with tabs, and a mail program's header by its German column
  // names; the UTF-16 bytes are given with an explicit length of 24 because they contain NUL
  // bytes, where construction from a C string would stop.
  const std::pair<std::string, const char*> summaries[] = {
      {"BEGIN:VCARD\r\nN:A;B\r\nTEL:1\r\nEND:VCARD\r\n", "\nWindows-1252, vCard.\n"},
      {"<phonebooks><phonebook><contact><person><realName>A</realName></person><telephony>"
       "<number type=\"home\">1</number></telephony></contact></phonebook></phonebooks>",
       "\nWindows-1252, Telefonbuch eines Routers (XML).\n"},
      {std::string("\xFF\xFE" "N\0a\0m\0e\0\t\0T\0e\0l\0\n\0A\0\t\0001\0", 24),
       "\nUTF-16 (Unicode-Text), getrennt durch Tabulator, mit Kopfzeile.\n"},
      {"Vorname,Nachname,Anzeigename,Tel. dienstlich,Mobil-Tel.-Nr.\r\nA,B,A B,1,\r\n",
       "getrennt durch \x84,\x93, mit Kopfzeile von Thunderbird (deutsch).\n"},
  };
  for (const auto& [bytes, says] : summaries) {
    CAPTURE(says);
    CHECK(PreviewSummary(f.Preview(bytes), kCsv).find(says) != std::string::npos);
  }
}

// Runs the whole command: the open dialog returns kCsv, the fake import dialog is shown once and
// confirms, and the rows with numbers fill slots 1 and 3 as one undoable change.
TEST_CASE("import: confirmed, the rows go into the table as one change") {
  ImportFixture f;
  // The row without a number is not taken, so Schmidt goes into slot 3, the next free slot after
  // 1.
  TheFakeSystem().files[kCsv] = "Name;Telefon\r\nM\xFCller;0711 1\r\nOhne;\r\nSchmidt;0711 2\r\n";
  // Copy of the fake files, to show below that importing writes nothing.
  const auto filesBefore = TheFakeSystem().files;
  const DialTable tableBefore = f.state.table;
  // Answer the fake open dialog will give.
  TheFakeDialogs().openAnswers.push_back(kCsv);
  RunCommand(f.state, kKeyImport);

  REQUIRE(TheFakeImportDialog().shown.size() == 1);
  // The open dialog starts in the folder the fixture set as speedDialFolder.
  CHECK(TheFakeDialogs().openCalls.at(0).defaultName == "C:\\Daten\\");
  CHECK(TheFakeDialogs().openCalls.at(0).pattern.find("*.csv;*.txt") != std::string::npos);
  CHECK(f.state.table.slots[1].number == "0711 1");
  CHECK(f.state.table.slots[1].name == "M\xFCller");
  CHECK(f.state.table.slots[3].number == "0711 2");
  CHECK(f.state.table.slots[3].name == "Schmidt");
  CHECK(f.state.modified);
  // After importing, the first filled entry becomes current, and list selection, shown row and
  // edit fields follow it.
  CHECK(f.state.currentSlot == 1);
  CHECK(TheFakeWindow().selectedRow == 1);
  CHECK(TheFakeWindow().shownRow == 1);
  CHECK(TheFakeWindow().fields[kNumberField] == "0711 1");
  CheckRowsShowSlots(f.state);
  CHECK(TheFakeSystem().files == filesBefore);  // nothing written until saved
  CHECK(TheFakeDialogs().messages.empty());

  // One undo must restore all kSlotCount slots, not just the ten the fixture set.
  RunCommand(f.state, kKeyUndo);
  for (int s = 0; s < kSlotCount; ++s) {
    CAPTURE(s);
    CHECK(f.state.table.slots[s].number == tableBefore.slots[s].number);
    CHECK(f.state.table.slots[s].name == tableBefore.slots[s].name);
  }
  CheckRowsShowSlots(f.state);
  // After undo the table matches the saved one again, so it no longer counts as modified.
  CHECK_FALSE(f.state.modified);
  CHECK_FALSE(UndoLastChange(f.state));  // the import was one step
}

// For each case the command must leave the state as it was and leave no undo step; read errors
// show one error message and never reach the import dialog.
TEST_CASE("import: cancelled, refused or unreadable, nothing changes") {
  ImportFixture f;
  TheFakeSystem().files[kCsv] = "Name;Telefon\r\nA;0711 1\r\n";
  // One byte above kMaxContactFileBytes.
  TheFakeSystem().files["C:\\Daten\\gross.csv"] = std::string(kMaxContactFileBytes + 1, 'x');
  // Only a header, so the preview finds no contacts.
  TheFakeSystem().files["C:\\Daten\\leer.csv"] = "Name;Telefon\r\n";
  struct Case {
    const char* what;
    std::string chosen;    // empty: the open dialog is cancelled
    bool confirm;
    const char* message;   // empty: none
  } cases[] = {
      {"open dialog cancelled", "", true, ""},
      {"preview cancelled", kCsv, false, ""},
      {"missing file", "C:\\Daten\\fehlt.csv", true, "Die Datei C:\\Daten\\fehlt.csv kann nicht gelesen werden."},
      {"file above the size limit", "C:\\Daten\\gross.csv", true, "gr\xF6\xDF" "er als 8 MB"},
      {"no contacts", "C:\\Daten\\leer.csv", true, "keine Kontakte"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    // The fixture is shared, so queued answers, recorded messages and the import dialog record are
    // reset before each case.
    ResetFakeDialogs();
    ResetFakeImportDialog();
    // A false confirm makes the import dialog cancel for the "preview cancelled" case.
    TheFakeImportDialog().confirm = c.confirm;
    if (!c.chosen.empty()) TheFakeDialogs().openAnswers.push_back(c.chosen);
    // Snapshot of the state to compare with after the command.
    const Snapshot before(f.state);
    RunCommand(f.state, kKeyImport);
    before.CheckUnchanged(f.state);
    // Nothing was recorded, so there is nothing to undo.
    CHECK_FALSE(UndoLastChange(f.state));
    if (*c.message) {
      REQUIRE(TheFakeDialogs().messages.size() == 1);
      CHECK(TheFakeDialogs().messages[0].text.find(c.message) != std::string::npos);
      CHECK(TheFakeDialogs().messages[0].style == kMbIconError);
      // The error comes before the import dialog, so it was never shown.
      CHECK(TheFakeImportDialog().shown.empty());
    } else {
      CHECK(TheFakeDialogs().messages.empty());
    }
  }
}

// ReadContactFile accepts a file of exactly kMaxContactFileBytes, refuses one byte more and
// reports a file that cannot be read.
TEST_CASE("import: a file above the size limit is not read") {
  // No fixture here, so only the fake file system is reset.
  ResetFakeSystem();
  TheFakeSystem().files["a.csv"] = std::string(kMaxContactFileBytes, 'x');
  std::string bytes;
  CHECK(ReadContactFile("a.csv", bytes) == ContactFileRead::Read);
  CHECK(bytes.size() == static_cast<size_t>(kMaxContactFileBytes));
  // Brings the size to kMaxContactFileBytes + 1.
  TheFakeSystem().files["a.csv"] += "y";
  CHECK(ReadContactFile("a.csv", bytes) == ContactFileRead::TooLarge);
  // A refused read leaves bytes empty, even though the previous call filled it.
  CHECK(bytes.empty());
  TheFakeSystem().files["a.csv"] = "Name;Telefon\r\n";
  // Marks the file as failing to read although it exists.
  TheFakeSystem().unreadable.insert("a.csv");
  CHECK(ReadContactFile("a.csv", bytes) == ContactFileRead::Unreadable);
}

// Text typed into slot 1's fields but not yet taken over is applied first as its own undo step,
// and the import then treats slot 1 as filled.
TEST_CASE("import: typing not yet taken over counts as filled, and stays one undo step of its own") {
  ImportFixture f;
  TheFakeSystem().files[kCsv] = "Name;Telefon\r\nA;0711 1\r\n";
  TheFakeWindow().selectedRow = 1;
  f.state.currentSlot = 1;
  TheFakeWindow().fields[kNumberField] = "0711 99";
  TheFakeWindow().fields[kNameField] = "Getippt";
  TheFakeDialogs().openAnswers.push_back(kCsv);
  // Row A cannot use slot 1 now, so it goes into slot 3.
  RunCommand(f.state, kKeyImport);
  CHECK(f.state.table.slots[1].name == "Getippt");
  CHECK(f.state.table.slots[3].name == "A");
  // Undo removes only the import; the typed text stays because it was recorded as a separate step.
  RunCommand(f.state, kKeyUndo);
  CHECK(f.state.table.slots[1].name == "Getippt");
  CHECK(f.state.table.slots[3].name == "");
}

TEST_CASE("import: a number a spreadsheet probably changed waits for a tick; one it rounded is refused") {
  // As LibreOffice or Excel save a CSV file they opened: 07111234567 lost
  // its 0, +4930123456789 its +, a 20-digit number came out rounded.
  const std::string saved =
      "Kurzwahl;Rufnummer;Name\r\n"
      "101;7111234567;M\xFCller\r\n"
      ";4930123456789;Sch\xE4uble\r\n"
      ";1,23456789012346E+19;Zwanzig\r\n"
      ";0711 5;Mit Leerzeichen\r\n"
      ";12345678;Ortsnetz\r\n";
  ImportFixture f;
  const ImportPreview preview = f.Preview(saved);
  // Rows that wait for a tick still hold their slot (1 by its Kurzwahl, 3 as the next free), so
  // later rows take 6 and 9; a rounded number in E notation is refused outright, while a plain
  // 8-digit number is taken.
  CheckRows(preview, {{2, V::TickToTake, 1, "7111234567", "M\xFCller"},
                      {3, V::TickToTake, 3, "4930123456789", "Sch\xE4uble"},
                      {4, V::NumberRounded, -1, "1,23456789012346E+19", "Zwanzig"},
                      {5, V::Taken, 6, "0711 5", "Mit Leerzeichen"},
                      {6, V::Taken, 9, "12345678", "Ortsnetz"}});
  // Rows that wait for a tick are counted apart from the taken ones.
  CHECK(preview.tickToTake == 2);
  CHECK(PreviewSummary(preview, kCsv).find(
            "2 von 5 Kontakten kommen in freie Eintr\xE4ge; 2 nur mit Haken (Rufnummer vermutlich von einem "
            "Tabellenprogramm ver\xE4ndert); 1 werden nicht \xFC" "bernommen (Grund in der Liste).") !=
        std::string::npos);

  // Never from a file no spreadsheet wrote: a vCard's number is the card's.
  const ImportPreview card = f.Preview("BEGIN:VCARD\r\nN:M\xFCller;Hans\r\nTEL:7111234567\r\nEND:VCARD\r\n");
  REQUIRE(card.rows.size() == 1);
  CHECK(card.rows[0].verdict == V::Taken);

  // ticks are file line numbers the fake import dialog ticks before confirming.
  struct Case {
    const char* what;
    std::vector<int64_t> ticks;
    std::vector<int> filled;  // the entries the import fills
  } cases[] = {
      {"nothing ticked: only the others", {}, {6, 9}},
      {"one ticked", {3}, {3, 6, 9}},
      {"both ticked, and a tick on a refused row does nothing", {2, 3, 4}, {1, 3, 6, 9}},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    // A fresh fixture per case because each import changes the table; its constructor resets the
    // fakes, so the file and the open answer are set after it.
    ImportFixture g;
    TheFakeSystem().files[kCsv] = saved;
    TheFakeDialogs().openAnswers.push_back(kCsv);
    TheFakeImportDialog().tickLines = c.ticks;
    RunCommand(g.state, kKeyImport);
    // Only the four free slots can change; each must be filled exactly when the case lists it.
    for (int s : {1, 3, 6, 9}) {
      CAPTURE(s);
      const bool filled = std::find(c.filled.begin(), c.filled.end(), s) != c.filled.end();
      CHECK(g.state.table.slots[s].number.empty() == !filled);
    }
    // The current slot is the first filled entry; the filled lists are in ascending order.
    CHECK(g.state.currentSlot == c.filled.front());
    CheckRowsShowSlots(g.state);
    RunCommand(g.state, kKeyUndo);  // the whole import, ticked rows included
    for (int s : {1, 3, 6, 9}) CHECK(g.state.table.slots[s].number.empty());
    // The undo returns to the saved table, so it is no longer modified.
    CHECK_FALSE(g.state.modified);
  }

  // Only rows waiting for a tick: confirmed without one, nothing changes.
  ImportFixture h;
  // The only contact waits for a tick, and none is given, so the confirmed import has nothing to
  // write and records no undo step.
  TheFakeSystem().files[kCsv] = "Name;Telefon\r\nA;7111234567\r\n";
  TheFakeDialogs().openAnswers.push_back(kCsv);
  const Snapshot before(h.state);
  RunCommand(h.state, kKeyImport);
  before.CheckUnchanged(h.state);
  CHECK_FALSE(UndoLastChange(h.state));
}
