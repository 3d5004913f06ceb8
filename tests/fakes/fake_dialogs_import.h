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
};

FakeImportDialog& TheFakeImportDialog();
void ResetFakeImportDialog();
