// The preview of an import (Ctrl+I): the contacts a file brings, each
// judged against the table (which entry it goes into, or why it is not
// taken). Its words for the user are directory/contacts/import_texts.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "files/contact_file.h"
#include "files/contact_rule.h"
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
  AboveHeader,      // a title or date row above a table's header
  CardCut,          // a vCard the file ends in before its END:VCARD
  // A table that carries the directory's codes updates the entries it names
  // (import_preview_update.cpp).
  Unchanged,        // the entry at its code holds the same number and name
  Changes,          // the entry at its code holds others: taken like a new one
  CodeTwice,        // an earlier row names the same code
  NotInTable,       // an entry the table does not name, or whose row it emptied: kept, cleared only when ticked
};

struct ContactRow {
  int64_t line = 0;          // where the row starts in the file, from 1
  std::string number;        // as the entry would get them (Windows-1252)
  std::string name;
  std::string wantedEntry;   // the Kurzwahl column's text; empty: the next free entry
  ContactVerdict verdict = ContactVerdict::NoFreeEntry;
  int slot = -1;             // Taken, TickToTake: the entry; EntryFilled, NumberPresent, NotDialable: the one meant
  int64_t otherLine = 0;     // NumberTwice: the row that brings the number; NotRead: the open quote's
  // A file that holds its contacts on one line (a router's XML) names them
  // by their order: otherLine is then that order, not the line.
  int64_t order = 0;         // from 1
  bool byOrder = false;
  Contact rule;              // what the rule found: notation, fallback, why no number
  bool transliterated = false;   // letters of the name replaced by their nearest ones
  bool windows1252Line = false;  // read in Windows-1252 in a file otherwise in UTF-8
  bool ticked = false;           // TickToTake: the user wants it taken all the same; NotInTable: cleared
};

struct ImportPreview {
  std::string failure;  // not empty: nothing can be imported, and this says why
  ContactEncoding encoding = ContactEncoding::Windows1252;
  std::vector<int64_t> windows1252Lines;  // Mixed: the lines read in Windows-1252
  ContactFormat format = ContactFormat::Table;
  ContactSource source = ContactSource::NoHeader;
  char separator = ';';
  std::string workbook;  // read from a workbook: what it is and which sheet
  int64_t emptyRows = 0;      // rows without any text, passed over
  int64_t openQuoteLine = 0;  // the reading stopped there; 0: it did not
  std::vector<ContactRow> rows;  // every other row, in the order of the file
  int taken = 0;
  int tickToTake = 0;  // rows taken only when ticked
  bool update = false; // the rows name the entries they belong to (a Kurzwahl column)
  int changes = 0, unchanged = 0, notInTable = 0;
  int unticked = 0;  // rows that could be taken, their tick taken away
  int cleared = 0;   // entries not in the table, ticked to be cleared
};

// The preview of importing the file's bytes into the table, of whose slots
// the first rowCount have list rows. path names the file in messages; a
// file that cannot be imported at all leaves its reason in failure.
ImportPreview BuildImportPreview(const DialTable& table, int rowCount, std::string_view bytes,
                                 const std::string& path);

// A table that carries the directory's codes updates the entries it names
// (import_preview_update.cpp): rows are judged against the entry at their
// code, and the filled entries it does not name are listed after its rows.
// Whether rows name their entries by a code: the import updates.
bool NamesEntries(const std::vector<ContactRow>& rows);

enum class EntryChange { Empty, Same, Differs };
// The row against the entry at its code.
EntryChange CompareWithEntry(const DialEntry& entry, const ContactRow& row);

// Appends, as NotInTable rows, the filled entries of the first rowCount
// slots that no row names.
void AddEntriesNotInTable(const DialTable& table, int rowCount, ImportPreview& preview);

// Whether Übernehmen puts the row into its entry (or clears it).
bool TakesRow(const ContactRow& row);

// The user steers the preview with a tick on every row that can be taken
// (import_preview_ticks.cpp); Übernehmen takes exactly the ticked rows.
// Whether the row has a tick box.
bool Tickable(const ContactRow& row);
// The placement's ticks, and the counts of what is ticked.
void TickAsPlaced(ImportPreview& preview);
// Ticks or unticks the row. False when the tick cannot be set (no free
// entry is left): why then says so, and nothing changes.
bool TickRow(const DialTable& table, int rowCount, ImportPreview& preview, size_t row, bool ticked,
             std::string& why);
// The counts of the preview (taken, changes, tickToTake ...) after ticks.
void CountTicked(ImportPreview& preview);
