// The preview of an import (Ctrl+I): the contacts a file brings, each
// judged against the table (which entry it goes into, or why it is not
// taken). Its words for the user are directory/contacts/import_texts.h.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "files/contact_file.h"
#include "files/entry_table.h"

enum class ContactVerdict {
  Taken,
  NoNumber,
  NoName,
  Separator,        // number or name holds a ';'
  NotWindows1252,   // characters the speed-dial file cannot hold
  ControlCharacter,
  NotDialable,
  NumberRounded,    // in E-notation: a spreadsheet dropped digits
  // Probably changed by a spreadsheet (its 0, 00 or + lost): it has an entry
  // but goes into it only when the user ticks the row.
  TickToTake,
  NoSuchEntry,      // the Kurzwahl column names no entry shown with that code
  EntryFilled,      // the entry it names is filled, or taken by an earlier row
  NumberPresent,    // an entry holds the number already
  NumberTwice,      // an earlier row of the file brings the number
  NoFreeEntry,
  OpenQuote,        // a quote opens here and never closes: the reading stops
  NotRead,          // after such a quote
};

struct ContactRow {
  int64_t line = 0;          // where the row starts in the file, from 1
  std::string number;        // as the entry would get them (Windows-1252)
  std::string name;
  std::string wantedEntry;   // the Kurzwahl column's text; empty: the next free entry
  ContactVerdict verdict = ContactVerdict::NoFreeEntry;
  int slot = -1;             // Taken, TickToTake: the entry; EntryFilled, NumberPresent, NotDialable: the one meant
  int64_t otherLine = 0;     // NumberTwice: the row that brings the number; NotRead: the open quote's
  bool transliterated = false;   // letters of the name replaced by their nearest ones
  bool windows1252Line = false;  // read in Windows-1252 in a file otherwise in UTF-8
  bool ticked = false;           // TickToTake: the user wants it taken all the same
};

struct ImportPreview {
  std::string failure;  // not empty: nothing can be imported, and this says why
  ContactEncoding encoding = ContactEncoding::Windows1252;
  std::vector<int64_t> windows1252Lines;  // Mixed: the lines read in Windows-1252
  ContactFormat format = ContactFormat::Table;
  ContactSource source = ContactSource::NoHeader;
  char separator = ';';
  int64_t emptyRows = 0;      // rows without any text, passed over
  int64_t openQuoteLine = 0;  // the reading stopped there; 0: it did not
  std::vector<ContactRow> rows;  // every other row, in the order of the file
  int taken = 0;
  int tickToTake = 0;  // rows taken only when ticked
};

// The preview of importing the file's bytes into the table, of whose slots
// the first rowCount have list rows. path names the file in messages; a
// file that cannot be imported at all leaves its reason in failure.
ImportPreview BuildImportPreview(const DialTable& table, int rowCount, std::string_view bytes,
                                 const std::string& path);
