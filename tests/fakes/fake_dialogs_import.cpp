#include "tests/fakes/fake_dialogs_import.h"

#include <cstdint>
#include "directory/contacts/import_preview.h"
#include "directory/state/window_ops.h"

FakeImportDialog& TheFakeImportDialog() {
  static FakeImportDialog dialog;
  return dialog;
}

void ResetFakeImportDialog() { TheFakeImportDialog() = FakeImportDialog{}; }

bool ShowImportPreview(ImportPreview& preview, const std::string& summary, const DialTable& table) {
  FakeImportDialog& d = TheFakeImportDialog();
  d.shown.push_back(preview);
  // As the window's list: the ticks go through the same rule, in the order
  // the test gives them: first those taken away, then those set.
  const auto tick = [&](size_t row, bool ticked) {
    std::string why;
    if (!TickRow(table, ListRowCount(), preview, row, ticked, why) && !why.empty()) d.refusals.push_back(why);
  };
  for (int64_t line : d.untickLines)
    for (size_t r = 0; r < preview.rows.size(); ++r)
      if (preview.rows[r].line == line) tick(r, false);
  for (int64_t line : d.tickLines)
    for (size_t r = 0; r < preview.rows.size(); ++r)
      if (preview.rows[r].line == line) tick(r, true);
  for (int slot : d.tickSlots)
    for (size_t r = 0; r < preview.rows.size(); ++r)
      if (preview.rows[r].slot == slot && preview.rows[r].verdict == ContactVerdict::NotInTable) tick(r, true);
  d.summaries.push_back(summary);
  return d.confirm;
}
