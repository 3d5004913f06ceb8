#include "tests/fakes/fake_dialogs_import.h"

FakeImportDialog& TheFakeImportDialog() {
  static FakeImportDialog dialog;
  return dialog;
}

void ResetFakeImportDialog() { TheFakeImportDialog() = FakeImportDialog{}; }

bool ShowImportPreview(const ImportPreview& preview, const std::string& summary, const DialTable&) {
  FakeImportDialog& d = TheFakeImportDialog();
  d.shown.push_back(preview);
  d.summaries.push_back(summary);
  return d.confirm;
}
