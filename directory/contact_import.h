// Filling free entries from a contact file that a spreadsheet, mail program,
// address book or router saved (Ctrl+I). The file is read whole, within
// fixed limits (files/contact_file.h); a preview says which contact goes
// into which entry and why any row is not taken; only the user's
// confirmation changes the table, as one change.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "directory/program_state.h"
#include "files/contact_file.h"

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
  // A table that carries the directory's codes updates the entries it names
  // (directory/import_update.h).
  Unchanged,        // the entry at its code holds the same number and name
  Changes,          // the entry at its code holds others: taken like a new one
  CodeTwice,        // an earlier row names the same code
  NotInTable,       // an entry the table does not name: kept, cleared only when ticked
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
  int unticked = 0;  // rows that could be taken, their tick taken away (directory/import_ticks.h)
  int cleared = 0;   // entries not in the table, ticked to be cleared
};

// The preview of importing the file's bytes into the table, of whose slots
// the first rowCount have list rows. path names the file in messages.
ImportPreview BuildImportPreview(const DialTable& table, int rowCount, std::string_view bytes,
                                 const std::string& path);
// Why a row is not taken (or where it goes), as the preview says it.
std::string VerdictText(const DialTable& table, const ContactRow& row);
// The lines above the preview's list: what was read and what will happen.
std::string PreviewSummary(const ImportPreview& preview, const std::string& path);

enum class ContactFileRead { Read, Unreadable, TooLarge };
// The file's bytes, at most kMaxContactFileBytes of them.
ContactFileRead ReadContactFile(const std::string& path, std::string& bytes);
std::string ContactFileMessage(ContactFileRead result, const std::string& path);

// Puts the taken rows and the ticked ones into their entries as one change
// (one undo step), sets the modified flag and shows the first of them.
void ApplyImport(ProgramState& state, const ImportPreview& preview);
// Reads the file, shows the preview, and on confirmation imports (Ctrl+I
// and a contact file dropped on the window: directory/import_ways.h).
void ImportContactFile(ProgramState& state, const std::string& path);

// The preview dialog; true when the user confirms. The rows the user ticks
// there come back with ticked set. Implemented by window/ and by a scripted
// stand-in in the tests.
bool ShowImportPreview(ImportPreview& preview, const std::string& summary, const DialTable& table);
