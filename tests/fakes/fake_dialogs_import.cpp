#include "tests/fakes/fake_dialogs_import.h"

#include <cstdint>

FakeImportDialog& TheFakeImportDialog() {
  static FakeImportDialog dialog;
  return dialog;
}

void ResetFakeImportDialog() { TheFakeImportDialog() = FakeImportDialog{}; }

bool ShowImportPreview(ImportPreview& preview, const std::string& summary, const DialTable&) {
  FakeImportDialog& d = TheFakeImportDialog();
  d.shown.push_back(preview);
  // As the window's list: only a row waiting for a tick takes one.
  for (ContactRow& row : preview.rows)
    for (int64_t line : d.tickLines)
      if (row.line == line && row.verdict == ContactVerdict::TickToTake) row.ticked = true;
  d.summaries.push_back(summary);
  return d.confirm;
}
