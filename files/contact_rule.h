// One contact as any contact file tells it (a row of a spreadsheet or mail
// program's list, a vCard, a router's phone book entry), and the one rule by
// which it becomes a speed-dial entry's number and name: which number, in
// which notation, and when two numbers are the same.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a number of a contact is for. The order is the rule's preference
// among voice numbers: the telephone system serves an office. NotVoice:
// modem, BBS, textphone, ISDN data, a router's internal lines and memos,
// which ring no person.
enum class PhoneKind { Business, Mobile, Home, Other, Fax, Pager, NotVoice };

struct ContactPhone {
  PhoneKind kind = PhoneKind::Other;
  std::string text;  // UTF-8, as the file holds it
};

// Texts in UTF-8, as the file gives them (blanks around them included).
struct ContactCard {
  int64_t line = 0;        // where the contact starts in the file, from 1
  std::string fullName;    // a name as one text (display name, FN, realName)
  std::string firstName, lastName, company;
  std::vector<ContactPhone> phones;  // in the order of the file
  std::string entry;       // a speed-dial code the file names (Kurzwahl)
  bool hasEmail = false;   // a mail address, for saying why no number comes
  bool windows1252Line = false;  // read in Windows-1252 in a file otherwise in UTF-8
  bool notRead = false;    // after a quote that never closes: shown, never taken
  bool openQuote = false;  // the row whose quote never closes
  bool aboveHeader = false;  // a row above a table's header: shown, never taken
  bool cut = false;        // a vCard the file ends in before its END:VCARD
};

// The kind of number a label names ("Work Fax", "CELL", "fax_work",
// "Mobil", "Telefon privat", "Zentrale" ...); voice numbers of no known
// kind are Other.
PhoneKind PhoneKindOfLabel(std::string_view label);

// The system's own country: its numbers are dialled with a leading 0 in
// place of +49 or 0049.
constexpr std::string_view kHomeCountryCode = "49";

// A number as the file wrote it, in the notation the telephone system
// dials: brackets around an area code gone, "(0)" after a country code
// gone, no-break and thin spaces and dots between digit groups as blanks,
// an extension ("tel:...;ext=23", "App. 23", "Durchwahl 23", "Dw. 23")
// appended as "-23". UTF-8 or Windows-1252 in, the same out.
struct NumberNotation {
  std::string number;     // as it will be stored
  std::string extension;  // the digits appended; empty: none
  bool changed = false;   // number differs from what the file wrote
};
NumberNotation NotationOf(std::string_view written);

// What decides whether two numbers are the same: their digits (and * #),
// in the notation above, with +49 and 0049 read as a leading 0 and any
// other + as 00. Empty for a text without a digit.
std::string SameNumberKey(std::string_view number);

// Why a contact brings no number.
enum class NumberLack { None, OnlyFax, OnlyPager, OnlyEmail, Nothing };

// A contact as a speed-dial entry would get it, in Windows-1252.
struct Contact {
  int64_t line = 0;
  std::string number, name, entry;
  bool lost = false;          // the number, name or code holds characters Windows-1252 lacks
  bool control = false;       // control characters in them
  bool transliterated = false;  // letters of the name replaced by their nearest ones
  // The number: the notation the file wrote it in where it was changed.
  std::string writtenNumber;
  std::string extension;      // digits appended as "-..."
  PhoneKind kind = PhoneKind::Other;  // of the number taken
  // The first choice could not be dialled and another voice number came:
  // the first's kind and text.
  bool fellBack = false;
  PhoneKind refusedKind = PhoneKind::Other;
  std::string refusedNumber;
  NumberLack lack = NumberLack::None;  // number empty: why
  // The name: '?' where a program writing Windows-1252 lost a letter; taken
  // only when the user ticks it.
  bool questionMarks = false;
  bool dropped = false;       // characters without a letter near them (emoji, symbols) left out
};

// The rule: the number is the first voice number that can be dialled, by
// kind, office before mobile before home before others, and of a field
// holding several numbers the first; the name is a person's as
// "Nachname, Vorname", else the name as one text, else the company's.
Contact ContactOf(const ContactCard& card);
