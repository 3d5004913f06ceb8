// Reading a contact file of any kind the user may pick, recognised by its
// content: a table (CSV or tab-separated text of a spreadsheet or mail
// program), vCards, or a router's phone book (XML). Each contact comes as a
// ContactCard; files/contact_rule.h makes it an entry's number and name.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "files/contact_rule.h"
#include "files/contact_text.h"

// Hostile or mistaken files are refused before they cost much memory: no
// contact list comes near these.
constexpr int64_t kMaxContactFileBytes = 8 * 1024 * 1024;
constexpr size_t kMaxContactRecordBytes = 64 * 1024;
constexpr int64_t kMaxContactRows = 5000;
// vCards carry photos (and logos, sounds, keys), which are passed over
// unread: an address book exported with them is judged by its contacts,
// at most kMaxContactRows of at most 1 MB each, photo included, and 64 MB
// in all.
constexpr int64_t kMaxVCardBytesPerContact = 1024 * 1024;
constexpr int64_t kMaxVCardFileBytes = 64 * 1024 * 1024;

enum class ContactFormat { Table, VCard, RouterPhoneBook };

// Which program's header row a table has: each has its table of column names.
enum class ContactSource { NoHeader, Rufdepot, OutlookGerman, OutlookEnglish, Google, ThunderbirdGerman,
                           ThunderbirdEnglish, List };

enum class ContactFileFault {
  None,
  NotText,         // NUL bytes: no text file
  LineTooLong,     // a record (or a vCard property, a router contact) over kMaxContactRecordBytes
  CardTooLarge,    // a vCard over kMaxVCardBytesPerContact
  TooLarge,        // a file other than vCards over kMaxContactFileBytes
  TooManyRows,     // more than kMaxContactRows contacts
  NoNumberColumn,  // a header row without a column for the number
  NoNameColumn,    // ... or for the name
  NoContacts,
};

struct ContactFile {
  ContactFileFault fault = ContactFileFault::None;
  int64_t faultLine = 0;  // LineTooLong, CardTooLarge, NoNumberColumn, NoNameColumn: the line meant
  ContactEncoding encoding = ContactEncoding::Windows1252;
  std::vector<int64_t> windows1252Lines;  // Mixed: the lines read in Windows-1252
  ContactFormat format = ContactFormat::Table;
  ContactSource source = ContactSource::NoHeader;  // Table only
  char separator = ';';                            // Table only
  int64_t emptyRows = 0;       // rows without any text, passed over
  int64_t openQuoteLine = 0;   // a quote opened there never closes; 0: none
  std::vector<ContactCard> cards;  // in the order of the file
};

// Everything the bytes hold, within the limits above (a fault empties the
// cards).
ContactFile ReadContactFileBytes(std::string_view bytes);
// The most bytes a file beginning with these may have: vCards may carry
// photos.
int64_t ContactFileLimit(std::string_view firstBytes);
