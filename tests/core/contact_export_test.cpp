// Ctrl+E's vCards and router phone book: their bytes, folding and escaping,
// the form chosen by a typed ending, and our own import reading each back
// into an emptied copy of the directory, entry for entry.
#include <doctest/doctest.h>

#include <set>
#include <string>
#include <utility>
#include "directory/commands/commands.h"
#include "directory/contacts/import_preview.h"
#include "directory/output/spreadsheet_export.h"
#include "files/router_phonebook_writer.h"
#include "files/vcard_writer.h"
#include "tests/core/editing_fixture.h"
#include "tests/fakes/fake_dialogs.h"
#include "tests/fakes/fake_system.h"

namespace {
DialTable Directory() {
  DialTable table;
  // Every file slot gets its code, 100 plus its index. The filled slots cover a name with one
  // comma, a name needing escaping, the pinned code 1102, a name without a number, 110 and 112,
  // and a name with two commas. Slot 196, code 296, holds a 100-digit number and a 60-character
  // name long enough to be folded.
  for (int slot = 0; slot < kFileSlotCount; ++slot) table.slots[slot].index = std::to_string(100 + slot);
  table.slots[0] = {"100", "0711 123-45", "M\xFCller, Hans"};
  table.slots[1] = {"101", "+49 30 1234", "Praxis Dr. \x84Wei\xDF\x93 & Co <Nord>"};
  table.slots[2] = {"1102", "**21", "Zentrale"};
  table.slots[3] = {"103", "", "Nur Name"};
  table.slots[4] = {"104", "110", "Polizei"};
  table.slots[5] = {"105", "112", "Feuerwehr"};
  table.slots[6] = {"106", "0711 6", "Schmidt, Anna, Stuttgart"};
  table.slots[196] = {"296", std::string(100, '9'), std::string(60, '\xE4')};
  return table;
}

DialTable Emptied(const DialTable& table) {
  DialTable empty;
  // Keeps the codes of all kSlotCount slots but no numbers or names, so the import finds every
  // code free.
  for (int slot = 0; slot < kSlotCount; ++slot) empty.slots[slot].index = table.slots[slot].index;
  return empty;
}

// Every line ends in CR LF and holds at most 75 octets; unfolded, the
// lines are whole UTF-8.
std::string Unfolded(const std::string& bytes) {
  std::string text;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    REQUIRE(end != std::string::npos);
    CHECK(end - start <= 75);
    const std::string line = bytes.substr(start, end - start);
    // A line starting with a space continues the one before it, with the space dropped. The check
    // on its next byte proves the fold did not start inside a multi-byte UTF-8 character. Lines
    // are joined with a newline and one is added at the end, so every unfolded line, the last
    // included, ends in one.
    if (!line.empty() && line[0] == ' ') {
      CHECK((static_cast<unsigned char>(line[1]) & 0xC0) != 0x80);  // no character split
      text += line.substr(1);
    } else {
      if (!text.empty()) text += "\n";
      text += line;
    }
    start = end + 2;
  }
  return text + "\n";
}
}  // namespace

TEST_CASE("vCard export: one 3.0 card per entry with a number, persons split, 110/112 and empty left out") {
  const std::string bytes = VCardBytes(Directory());
  const std::string text = Unfolded(bytes);
  // A name with one comma splits there into family and given name in N, and FN puts the given name
  // first.
  CHECK(text.find(
            "BEGIN:VCARD\nVERSION:3.0\nN:M\xC3\xBCller;Hans;;;\nFN:Hans M\xC3\xBCller\n"
            "TEL;TYPE=WORK,VOICE:0711 123-45\nNOTE:Kurzwahl 100\nEND:VCARD\n") == 0);
  // A name without a comma fills no N field and appears as both FN and ORG.
  CHECK(text.find("N:;;;;\nFN:Praxis Dr. \xE2\x80\x9EWei\xC3\x9F\xE2\x80\x9C & Co <Nord>\n"
                  "ORG:Praxis Dr. \xE2\x80\x9EWei\xC3\x9F\xE2\x80\x9C & Co <Nord>\n"
                  "TEL;TYPE=WORK,VOICE:+49 30 1234\nNOTE:Kurzwahl 101\n") != std::string::npos);
  CHECK(text.find("NOTE:Kurzwahl 102\n") != std::string::npos);  // the pinned 1102, dialled as 102
  // With two commas the name is not split, and its commas are escaped.
  CHECK(text.find("FN:Schmidt\\, Anna\\, Stuttgart\n") != std::string::npos);
  CHECK(text.find("TEL;TYPE=WORK,VOICE:" + std::string(100, '9') + "\n") != std::string::npos);
  for (const char* absent : {"Nur Name", "Polizei", "Feuerwehr", ":110", ":112"}) {
    CAPTURE(absent);
    CHECK(text.find(absent) == std::string::npos);
  }
  size_t cards = 0;
  for (size_t at = text.find("BEGIN:VCARD"); at != std::string::npos; at = text.find("BEGIN:VCARD", at + 1)) ++cards;
  // Five cards: slots 0, 1, 2, 6 and 196. Slot 3 has no number, and slots 4 and 5 hold 110 and
  // 112.
  CHECK(cards == 5);
  // A directory without usable numbers yields no bytes at all.
  CHECK(VCardBytes(Emptied(Directory())).empty());
}

TEST_CASE("router phone book export: well-formed, one contact per entry with a number, characters escaped") {
  const std::string bytes = RouterPhoneBookBytes(Directory());
  CHECK(bytes.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<phonebooks>\n<phonebook name=\"Kurzwahl\">\n", 0) == 0);
  CHECK(bytes.find("<realName>Praxis Dr. \xE2\x80\x9EWei\xC3\x9F\xE2\x80\x9C &amp; Co &lt;Nord&gt;</realName>") !=
        std::string::npos);
  // Numbers go out unchanged, with a type of work and id 0.
  CHECK(bytes.find("<number type=\"work\" prio=\"1\" id=\"0\">0711 123-45</number>") != std::string::npos);
  CHECK(bytes.find("Polizei") == std::string::npos);
  CHECK(bytes.find("Nur Name") == std::string::npos);
  size_t contacts = 0;
  for (size_t at = bytes.find("<contact>"); at != std::string::npos; at = bytes.find("<contact>", at + 1)) ++contacts;
  // The same five entries as the vCards.
  CHECK(contacts == 5);
  const std::string end = "</contact>\n</phonebook>\n</phonebooks>\n";
  CHECK(bytes.substr(bytes.size() - end.size()) == end);
}

TEST_CASE("vCard and router export: our own import reads every entry back into an emptied copy") {
  const DialTable table = Directory();
  const DialTable empty = Emptied(table);
  std::set<std::pair<std::string, std::string>> exported;
  for (int slot = 0; slot < kFileSlotCount; ++slot) {
    const DialEntry& e = table.slots[slot];
    // The set of number and name pairs each export must bring back, filtered as both exports
    // filter.
    if (!e.number.empty() && e.number != "110" && e.number != "112") exported.insert({e.number, e.name});
  }
  SUBCASE("vCards: each under its own code again") {
    // Each card's NOTE carries its code, so every row is Taken into the very slot it came from.
    const ImportPreview preview = BuildImportPreview(empty, kFileSlotCount, VCardBytes(table), "C:\\K.vcf");
    CHECK(preview.failure.empty());
    REQUIRE(preview.rows.size() == exported.size());
    for (const ContactRow& row : preview.rows) {
      CAPTURE(row.name);
      CHECK(row.verdict == ContactVerdict::Taken);
      REQUIRE(IsFileSlot(row.slot));
      CHECK(row.number == table.slots[row.slot].number);
      CHECK(row.name == table.slots[row.slot].name);
    }
  }
  SUBCASE("router phone book: every name with its number") {
    // The router's book names no code: a number of up to 100 digits, which
    // the system dials from 296 to 299 only, is read but not put elsewhere.
    const ImportPreview preview = BuildImportPreview(empty, kFileSlotCount, RouterPhoneBookBytes(table), "C:\\T.xml");
    CHECK(preview.failure.empty());
    std::set<std::pair<std::string, std::string>> read;
    for (const ContactRow& row : preview.rows) {
      CAPTURE(row.name);
      // Only the 100-digit number is longer than 20 characters; every other row is Taken.
      CHECK(row.verdict == (row.number.size() > 20 ? ContactVerdict::NotDialable : ContactVerdict::Taken));
      read.insert({row.number, row.name});
    }
    CHECK(read == exported);
  }
}

TEST_CASE("export: a name typed with a form's ending is that form, whatever type the dialog shows") {
  ResetFakeWindow();
  ResetFakeSystem();
  ResetFakeDialogs();
  ProgramState state;
  state.speedDialFolder = "C:\\Daten\\";
  state.speedDialFileName = "Default.kw";
  state.table = Directory();
  // One list row and blank fields give the command a window to read, with no entry chosen.
  FakeWindowRows({{"100", "", ""}});
  for (int id : {kIndexField, kNumberField, kNameField}) TheFakeWindow().fields[id] = "";
  const struct {
    const char* typed;
    int shownType;
    std::string bytes;
  } cases[] = {
      {"C:\\Daten\\Kontakte.vcf", 0, VCardBytes(state.table)},
      {"C:\\Daten\\Telefonbuch.XML", 1, RouterPhoneBookBytes(state.table)},
      {"C:\\Daten\\export.csv", 0, ExportBytes(state.table)},
      {"C:\\Daten\\Liste.xlsx", 2, WorkbookExportBytes(state.table)},
      // No ending of a form: the chosen type's is added.
      {"C:\\Daten\\Handy", 2, VCardBytes(state.table)},
  };
  for (const auto& c : cases) {
    CAPTURE(c.typed);
    ResetFakeDialogs();
    // The fake save dialog answers with the typed path and the type index the dialog shows.
    TheFakeDialogs().saveAnswers.push_back(c.typed);
    TheFakeDialogs().saveTypes.push_back(c.shownType);
    RunCommand(state, kKeyExport);
    // Only a name without a dot gets an ending added: Handy with shown type 2 becomes Handy.vcf
    // and holds vCard bytes, while Liste.xlsx with the same type index keeps its own form.
    const std::string path = std::string(c.typed) + (std::string(c.typed).find('.') == std::string::npos ? ".vcf" : "");
    REQUIRE(TheFakeSystem().files.count(path) == 1);
    CHECK(TheFakeSystem().files[path] == c.bytes);
    REQUIRE(TheFakeDialogs().messages.size() == 1);
    // The one message names the path that was written.
    CHECK(TheFakeDialogs().messages[0].text.find(" in " + path + " gespeichert.") != std::string::npos);
  }
  // Five distinct paths, one file each, so no case overwrote another.
  CHECK(TheFakeSystem().files.size() == 5);
}
