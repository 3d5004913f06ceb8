// One contact as any contact file tells it (a row of a spreadsheet or mail
// program's list, a vCard, a router's phone book entry), and the one rule by
// which it becomes a speed-dial entry's number and name.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a number of a contact is for. The order is the rule's preference
// among voice numbers: the telephone system serves an office.
enum class PhoneKind { Business, Mobile, Home, Other, Fax, Pager };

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
  bool windows1252Line = false;  // read in Windows-1252 in a file otherwise in UTF-8
  bool notRead = false;    // after a quote that never closes: shown, never taken
  bool openQuote = false;  // the row whose quote never closes
};

// The kind of number a label names ("Work Fax", "CELL", "fax_work",
// "Mobil", "Telefon privat" ...); voice numbers of no known kind are Other.
PhoneKind PhoneKindOfLabel(std::string_view label);

// A contact as a speed-dial entry would get it, in Windows-1252.
struct Contact {
  int64_t line = 0;
  std::string number, name, entry;
  bool lost = false;          // the number, name or code holds characters Windows-1252 lacks
  bool control = false;       // control characters in them
  bool transliterated = false;  // letters of the name replaced by their nearest ones
};

// The rule: the number is the first voice number (never fax or pager) by
// kind, business before mobile before home before others, and of a field
// holding several numbers the first; the name is a person's as
// "Nachname, Vorname", else the name as one text, else the company's.
Contact ContactOf(const ContactCard& card);
