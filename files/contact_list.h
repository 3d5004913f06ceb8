// What a contact file holds once read, whichever kind it is: the limits
// every reader keeps, and the contacts in the order of the file. The readers
// (files/contact_csv.h, files/vcard.h, files/router_phonebook.h) fill it;
// files/contact_file.h chooses the reader.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "files/contact_rule.h"
#include "files/contact_text.h"

// Hostile or mistaken files are refused before they cost much memory: no
// contact list comes near these.
constexpr int64_t kMaxContactFileBytes = 8 * 1024 * 1024;
constexpr size_t kMaxContactRecordBytes = 64 * 1024;
constexpr int64_t kMaxContactRows = 5000;

enum class ContactFormat { Table, VCard, RouterPhoneBook };

// Which program's header row a table has: each has its table of column names.
enum class ContactSource { NoHeader, Rufdepot, OutlookGerman, OutlookEnglish, Google, ThunderbirdGerman,
                           ThunderbirdEnglish, List };

enum class ContactFileFault {
  None,
  NotText,         // NUL bytes: no text file
  LineTooLong,     // a record (or a vCard property, a router contact) over kMaxContactRecordBytes
  TooManyRows,     // more than kMaxContactRows contacts
  NoNumberColumn,  // a header row without a column for the number
  NoNameColumn,    // ... or for the name
  NoContacts,
};

struct ContactFile {
  ContactFileFault fault = ContactFileFault::None;
  int64_t faultLine = 0;  // LineTooLong, NoNumberColumn, NoNameColumn: the line meant
  ContactEncoding encoding = ContactEncoding::Windows1252;
  std::vector<int64_t> windows1252Lines;  // Mixed: the lines read in Windows-1252
  ContactFormat format = ContactFormat::Table;
  ContactSource source = ContactSource::NoHeader;  // Table only
  char separator = ';';                            // Table only
  int64_t emptyRows = 0;       // rows without any text, passed over
  int64_t openQuoteLine = 0;   // a quote opened there never closes; 0: none
  std::vector<ContactCard> cards;  // in the order of the file
};
