// Filling free entries from a contact file that a spreadsheet, mail program,
// address book or router saved (Ctrl+I). The file is read whole, within
// fixed limits (files/contact_file.h); a preview says which contact goes
// into which entry and why any row is not taken; only the user's
// confirmation changes the table, as one change.
#pragma once
#include <string>
#include "directory/contacts/import_preview.h"
#include "directory/state/program_state.h"

enum class ContactFileRead { Read, Unreadable, TooLarge };
// The file's bytes, at most kMaxContactFileBytes of them.
ContactFileRead ReadContactFile(const std::string& path, std::string& bytes);
std::string ContactFileMessage(ContactFileRead result, const std::string& path);

// Puts the taken rows and the ticked ones into their entries as one change
// (one undo step), sets the modified flag and shows the first of them.
void ApplyImport(ProgramState& state, const ImportPreview& preview);
// Ctrl+I: open dialog, preview, and on confirmation the import.
void ImportContacts(ProgramState& state);

// The preview dialog; true when the user confirms. The rows the user ticks
// there come back with ticked set. Implemented by window/ and by a scripted
// stand-in in the tests.
bool ShowImportPreview(ImportPreview& preview, const std::string& summary, const DialTable& table);
