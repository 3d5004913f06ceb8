// Contacts from a workbook a spreadsheet program saved (.xlsx, .ods) beside
// those from text files: which reader the bytes need, and what the user
// reads when a workbook cannot be read or what was read from it.
#pragma once
#include <string>
#include <string_view>
#include "files/contact_file.h"

struct ContactSourceRead {
  ContactFile file;
  std::string workbook;  // a workbook: what it is and which sheet was read; else empty
  std::string refusal;   // not empty: the file cannot be read as contacts, and this says why
};

// The contacts of a file's bytes: a workbook by its package, any other file
// by the text readers. A text file's fault stays in file.fault.
ContactSourceRead ReadContactSource(std::string_view bytes);
