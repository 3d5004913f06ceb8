// The one rule by which a contact becomes an entry's number and name: the
// notation a number is stored in, its extension, which of a contact's
// numbers comes, when two numbers are the same, and what a name keeps.
#include <doctest/doctest.h>

#include <string>
#include <vector>
#include "files/contact_rule.h"

namespace {
using K = PhoneKind;
}  // namespace

// NotationOf drops brackets around an area code and a "(0)" after a country code, turns unusual
// spaces and dots into plain spaces, turns an extension word or ";ext=" into "-" plus digits, and
// reports changed only when it rewrote something.
TEST_CASE("number rule: notation and extension, as the row shows and the entry stores them") {
  struct Case {
    std::string written;  // UTF-8, as the file holds it
    std::string number, extension;
    bool changed;
  } cases[] = {
      {"+49 (711) 1234567", "+49 711 1234567", "", true},           // Outlook's own
      {"+49 (0)711 123-45", "+49 711 123-45", "", true},             // users'
      {"+49 (0) 711 123 45", "+49 711 123 45", "", true},
      {"0049(0)711/12345", "0049 711/12345", "", true},
      {"(0711) 12 34 5", "0711 12 34 5", "", true},
      {"0711\xC2\xA0" "1234567", "0711 1234567", "", true},         // no-break space
      {"+49\xE2\x80\xAF" "711\xE2\x80\x89" "1234567", "+49 711 1234567", "", true},  // narrow and thin
      {"0711.123.45.6", "0711 123 45 6", "", true},
      {"+49-711-4567;ext=23", "+49-711-4567-23", "23", true},      // tel: URI of a vCard
      {"0711 4567 App. 23", "0711 4567-23", "23", true},
      {"0711 4567 Durchwahl 23", "0711 4567-23", "23", true},
      {"0711 4567, Dw. 230", "0711 4567-230", "230", true},
      {"0711 1234567", "0711 1234567", "", false},                  // already right: untouched
      {"  0711 / 123 - 45  ", "0711 / 123 - 45", "", false},
      {"0711 (Zentrale) 1", "0711 (Zentrale) 1", "", false},         // no area code in brackets
      {"1,00088004971123E+018", "1,00088004971123E+018", "", false},  // a spreadsheet's figure keeps its form
      {"App. 23", "App. 23", "", false},                             // an extension needs a number
  };
  // Each written number is checked for its stored number, its extension and whether it was
  // changed.
  for (const Case& c : cases) {
    CAPTURE(c.written);
    const NumberNotation notation = NotationOf(c.written);
    CHECK(notation.number == c.number);
    CHECK(notation.extension == c.extension);
    CHECK(notation.changed == c.changed);
  }
}

// ContactOf picks one voice number by label kind in the order office, mobile, home, skipping kinds
// that ring no one; where the first choice cannot be dialled it falls back to the next and keeps
// the refused text.
TEST_CASE("number rule: the office line first, voice numbers only, the next one where the first cannot be dialled") {
  struct Case {
    const char* what;
    std::vector<ContactPhone> phones;
    // Even with an email address, a fax or pager number decides the lack; OnlyEmail only comes up
    // when no such number is present.
    bool hasEmail;
    std::string number;   // Windows-1252
    std::string written;  // the notation the file wrote, where it was changed
    // True only when a later number replaced one that could not be dialled; when none can be
    // dialled, the first is kept without falling back.
    bool fellBack;
    std::string refused;
    NumberLack lack;
  } cases[] = {
      {"office before mobile before home, by their labels",
       {{PhoneKindOfLabel("home"), "07031 1"}, {PhoneKindOfLabel("CELL"), "0170 2"},
        {PhoneKindOfLabel("Zentrale"), "0711 3"}},
       false, "0711 3", "", false, "", NumberLack::None},
      {"B\xC3\xBCro, Arbeit, Gesch\xC3\xA4" "ftlich, Dienstlich, Durchwahl, main, work are the office",
       {{PhoneKindOfLabel("Mobil"), "0170 2"}, {PhoneKindOfLabel("B\xC3\xBCro"), "0711 4"}},
       false, "0711 4", "", false, "", NumberLack::None},
      {"modem, BBS, textphone, ISDN and the router's intern and memo ring no one",
       {{PhoneKindOfLabel("MODEM"), "0711 5"}, {PhoneKindOfLabel("BBS"), "0711 6"},
        {PhoneKindOfLabel("textphone"), "0711 7"}, {PhoneKindOfLabel("intern"), "**600"},
        {PhoneKindOfLabel("memo"), "**605"}, {PhoneKindOfLabel("ISDN"), "0711 8"},
        {PhoneKindOfLabel("Privat"), "07031 9"}},
       false, "07031 9", "", false, "", NumberLack::None},
      {"Outlook's notation is taken, and the row says it was changed",
       {{K::Business, "+49 (711) 1234567"}, {K::Mobile, "0170 1"}},
       false, "+49 711 1234567", "+49 (711) 1234567", false, "", NumberLack::None},
      {"a first choice that cannot be dialled: the mobile number, and why",
       {{K::Business, "0711 ZENTRALE"}, {K::Mobile, "0170\xC2\xA0" "1234"}, {K::Home, "07031 1"}},
       false, "0170 1234", "0170\xA0" "1234", true, "0711 ZENTRALE", NumberLack::None},
      {"a field of several numbers gives its first non-empty line",
       {{K::Business, "\r\n0711 6\r\n0171 7"}}, false, "0711 6", "", false, "", NumberLack::None},
      {"the second of ' ::: ' when the first cannot be dialled",
       {{K::Mobile, "n/a ::: 0170 3"}}, false, "0170 3", "", true, "n/a", NumberLack::None},
      {"none can be dialled: the first, for its verdict",
       {{K::Business, "0711 ABC"}, {K::Home, "unbekannt"}}, false, "0711 ABC", "", false, "", NumberLack::None},
      {"only a fax", {{K::Fax, "0711 9"}, {K::Pager, "0711 8"}}, true, "", "", false, "", NumberLack::OnlyFax},
      {"only a pager", {{K::Pager, "0711 8"}, {K::Home, "  "}}, true, "", "", false, "", NumberLack::OnlyPager},
      {"only a mail address", {{K::NotVoice, "**600"}}, true, "", "", false, "", NumberLack::OnlyEmail},
      {"nothing", {}, false, "", "", false, "", NumberLack::Nothing},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    // The name is fixed, so only the phones and the email flag vary between cases.
    ContactCard card;
    card.fullName = "A";
    card.phones = c.phones;
    card.hasEmail = c.hasEmail;
    const Contact contact = ContactOf(card);
    CHECK(contact.number == c.number);
    CHECK(contact.writtenNumber == c.written);
    CHECK(contact.fellBack == c.fellBack);
    CHECK(contact.refusedNumber == c.refused);
    // The enum is compared as int.
    CHECK(static_cast<int>(contact.lack) == static_cast<int>(c.lack));
  }
}

// PhoneKindOfLabel must recognize labels in upper and lower case, with prefixes and suffixes, in
// English and German, and vCard's wrapped label form.
TEST_CASE("number rule: labels name their kind in every spelling") {
  const std::pair<const char*, PhoneKind> labels[] = {
      {"Work Fax", K::Fax}, {"fax_work", K::Fax}, {"Pager", K::Pager}, {"CELL", K::Mobile},
      {"Handy", K::Mobile}, {"Mobil gesch\xC3\xA4" "ftlich", K::Mobile}, {"WORK,VOICE", K::Business},
      {"Main", K::Business}, {"Zentrale", K::Business}, {"B\xC3\xBCro", K::Business}, {"Arbeit", K::Business},
      {"Gesch\xC3\xA4" "ftlich", K::Business}, {"Dienstlich", K::Business}, {"Durchwahl", K::Business},
      {"switchboard", K::Business}, {"company", K::Business}, {"home", K::Home}, {"Privat", K::Home},
      {"Zuhause", K::Home}, {"MODEM", K::NotVoice}, {"BBS", K::NotVoice}, {"textphone", K::NotVoice},
      {"TTY", K::NotVoice}, {"ISDN", K::NotVoice}, {"intern", K::NotVoice}, {"memo", K::NotVoice},
      {"VOICE", K::Other}, {"_$!<Other>!$_", K::Other},
  };
  // Each label is checked against the kind it must give.
  for (const auto& [label, kind] : labels) {
    CAPTURE(label);
    CHECK(static_cast<int>(PhoneKindOfLabel(label)) == static_cast<int>(kind));
  }
}

// Two numbers count as the same when their keys are equal; the cases show that an explicit country
// code other than 49 is not mapped to a leading 0.
TEST_CASE("same number: digits alike once +49 and 0049 are a leading 0 and + is 00") {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"+49 711 1234567", "0711 1234567", true},
      {"0049 711 1234567", "0711/123 45-67", true},
      {"+49 (0)711 1234567", "0711 1234567", true},
      {"+49 (711) 1234567", "07111234567", true},
      {"+49 0711 1234567", "0711 1234567", true},
      {"+43 1 234567", "0043 1 234567", true},
      {"+43 1 234567", "01 234567", false},
      {"0711 1234567", "0711 1234568", false},
      {"**600", "600", false},
      {"0711 ABC", "0711 ABD", false},
  };
  for (const Case& c : cases) {
    CAPTURE(c.a);
    CAPTURE(c.b);
    // Only whether the two keys are equal is checked, not what a key holds.
    CHECK((SameNumberKey(c.a) == SameNumberKey(c.b)) == c.same);
  }
  // Text with no digits at all gives an empty key.
  CHECK(SameNumberKey("unbekannt").empty());
}

// The name is turned from UTF-8 into Windows-1252: combining marks are merged with their letter, a
// letter with no counterpart is replaced by its nearest, symbols and emoji are dropped, and each
// case records which of the four flags it sets.
TEST_CASE("name rule: letters lost to '?', marks composed, emoji and symbols dropped") {
  struct Case {
    std::string written;  // UTF-8
    std::string name;     // Windows-1252
    bool questionMarks, dropped, transliterated, lost;
  } cases[] = {
      {"Wi?niewska, Ma?gorzata", "Wi?niewska, Ma?gorzata", true, false, false, false},
      {"??????, ????", "??????, ????", true, false, false, false},
      {"Was nun ?", "Was nun ?", false, false, false, false},  // a question is no lost letter
      {"Rene\xCC\x81 Mu\xCC\x88ller", "Ren\xE9 M\xFCller", false, false, false, false},  // macOS's marks
      {"S\xCC\x8Ckoda", "\x8Akoda", false, false, false, false},
      {"Ac\xCC\x8C" "ko", "Acko", false, false, true, false},  // composed, then its nearest letter
      {"Anna \xF0\x9F\x98\x80 Schmidt", "Anna Schmidt", false, true, false, false},
      {"\xE2\x98\x8E Zentrale \xE2\x9C\x93", "Zentrale", false, true, false, false},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "??", false, false, false, true},  // nothing left: refused
      {"\xE7\x8E\x8B", "?", false, false, false, true},
  };
  // CAPTURE shows the expected Windows-1252 name when a check fails.
  for (const Case& c : cases) {
    CAPTURE(c.name);
    ContactCard card;
    card.fullName = c.written;
    // A single dialable office number, so only the name decides the outcome.
    card.phones = {{K::Business, "0711 1"}};
    const Contact contact = ContactOf(card);
    CHECK(contact.name == c.name);
    CHECK(contact.questionMarks == c.questionMarks);
    CHECK(contact.dropped == c.dropped);
    CHECK(contact.transliterated == c.transliterated);
    // lost is set when nothing of the name is left after converting it.
    CHECK(contact.lost == c.lost);
  }
}
