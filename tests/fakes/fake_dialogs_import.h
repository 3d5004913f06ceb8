// Scripted stand-in for the import preview: records what it was shown and
// answers as the test says.
#pragma once
#include <string>
#include <vector>
#include "directory/contacts/contact_import.h"

struct FakeImportDialog {
  std::vector<ImportPreview> shown;
  std::vector<std::string> summaries;
  bool confirm = true;
  std::vector<int64_t> tickLines;  // the file's lines whose rows the user ticks
  std::vector<int> tickSlots;      // entries not in the table the user ticks to clear
  std::vector<int64_t> untickLines;  // the file's lines whose ticks the user takes away
  std::vector<std::string> refusals;  // why a tick could not be set, as the user reads it
};

FakeImportDialog& TheFakeImportDialog();
void ResetFakeImportDialog();
