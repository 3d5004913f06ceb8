// The ways contacts come in: Ctrl+I's open dialog, which keeps where and
// with which type the user last chose a file in this session, and a contact
// or table file dropped on the window (a .kw file still opens as a
// directory).
#pragma once
#include <string_view>
#include "directory/state/program_state.h"

// The open dialog's types: contacts and tables first, then every file.
extern const char kContactFilePattern[];
// .xlsx, .ods, .csv, .txt, .vcf, .xml, in any case.
bool HasContactExtension(std::string_view path);

// Ctrl+I: the open dialog, then the preview and on confirmation the import.
void ImportContacts(ProgramState& state);
// A contact or table file dropped on the window: the same preview.
void ImportDroppedContacts(ProgramState& state);
